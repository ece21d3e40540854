// Alt and a letter reaches one control of a dialog: no two controls of one
// Designer file take the same letter (Alt+B ticks Bronze, it does not jump
// to a field whose label also underlines a B).
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>
#include <map>
#include <string>
#include <vector>

namespace zelta {

namespace {

// The letter after a single "&", in lower case; "&&" is an ampersand shown
// as it is. Empty when the text has none.
QString MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// A control of a Designer file as far as its Alt key goes.
struct Control {
  QString cls, name;
  std::map<QString, QString> properties;  // text, title, buddy
};

// Whether the control takes an Alt key: buttons of every kind by their
// text, group boxes by their title, labels only with a buddy to send it to.
QString KeyOf(const Control& c) {
  auto property = [&c](const char* name) {
    auto it = c.properties.find(QLatin1String(name));
    return it == c.properties.end() ? QString() : it->second;
  };
  static const QStringList kButtons = {"QPushButton", "QToolButton", "QCheckBox", "QRadioButton"};
  if (kButtons.contains(c.cls)) return MnemonicOf(property("text"));
  if (c.cls == QLatin1String("QGroupBox")) return MnemonicOf(property("title"));
  if (c.cls == QLatin1String("QLabel") && !property("buddy").isEmpty()) return MnemonicOf(property("text"));
  return {};
}

// The letters more than one control of the file takes, each as
// "b: check1048 label1300"; an error text when the file does not parse.
std::vector<std::string> Clashes(const QByteArray& ui) {
  QXmlStreamReader xml(ui);
  std::vector<Control> open;      // the widgets the reader is inside
  std::vector<QString> elements;  // every element the reader is inside
  QString property;               // a widget's property being read
  std::map<QString, QStringList> takers;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QString element = xml.name().toString();
      const QString parent = elements.empty() ? QString() : elements.back();
      if (element == QLatin1String("widget")) {
        open.push_back(
            {xml.attributes().value("class").toString(), xml.attributes().value("name").toString(), {}});
      } else if (element == QLatin1String("property") && parent == QLatin1String("widget")) {
        property = xml.attributes().value("name").toString();
      } else if ((element == QLatin1String("string") || element == QLatin1String("cstring")) &&
                 parent == QLatin1String("property") && !property.isEmpty() && !open.empty()) {
        open.back().properties[property] = xml.readElementText();
        continue;  // its end was read with its text
      }
      elements.push_back(element);
    } else if (xml.isEndElement()) {
      if (!elements.empty()) elements.pop_back();
      if (xml.name() == QLatin1String("property")) property.clear();
      if (xml.name() == QLatin1String("widget") && !open.empty()) {
        if (const QString key = KeyOf(open.back()); !key.isEmpty()) takers[key] << open.back().name;
        open.pop_back();
      }
    }
  }
  if (xml.hasError()) return {"unreadable: " + xml.errorString().toStdString()};
  std::vector<std::string> clashes;
  for (const auto& [key, names] : takers) {
    if (names.size() > 1) clashes.push_back((key + ": " + names.join(QLatin1Char(' '))).toStdString());
  }
  return clashes;
}

QByteArray Dialog(const char* widgets) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>D</class>)"
                    R"(<widget class="QDialog" name="D"><layout class="QVBoxLayout" name="v">)"
                    R"(<property name="spacing"><number>6</number></property>)") +
         widgets + "</layout></widget></ui>";
}

TEST(Mnemonics, TheScanFindsALetterTakenTwice) {
  struct Case {
    const char* what;
    const char* widgets;
    std::vector<std::string> clashes;
  };
  const Case cases[] = {
      {"a check box and a label with a buddy",
       R"(<item><widget class="QCheckBox" name="check1048"><property name="text"><string>&amp;Bronze</string></property></widget></item>
          <item><widget class="QLabel" name="label1300"><property name="text"><string>&amp;begin Round</string></property>
            <property name="buddy"><cstring>spin1511</cstring></property></widget></item>)",
       {"b: check1048 label1300"}},
      {"a label without a buddy takes no key",
       R"(<item><widget class="QCheckBox" name="check1048"><property name="text"><string>&amp;Bronze</string></property></widget></item>
          <item><widget class="QLabel" name="label1300"><property name="text"><string>&amp;Begin Round</string></property></widget></item>)",
       {}},
      {"&& is an ampersand, and the letter after the single & counts",
       R"(<item><widget class="QPushButton" name="button1"><property name="text"><string>B&amp;&amp;B &amp;Cut</string></property></widget></item>
          <item><widget class="QRadioButton" name="radio2"><property name="text"><string>&amp;Bronze</string></property></widget></item>)",
       {}},
      {"a group box by its title, around the control it clashes with",
       R"(<item><widget class="QGroupBox" name="groupWing"><property name="title"><string>&amp;Wing Flags</string></property>
            <layout class="QVBoxLayout" name="w"><item><widget class="QRadioButton" name="radio1352">
              <property name="text"><string>Nose &amp;Left</string></property></widget></item>
            <item><widget class="QRadioButton" name="radio1353"><property name="text"><string>&amp;Wide</string></property></widget></item>
            </layout></widget></item>)",
       {"w: radio1353 groupWing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Clashes(Dialog(c.widgets)), c.clashes);
  }
}

TEST(Mnemonics, NoDialogGivesALetterToTwoControls) {
  int files = 0;
  QDirIterator it(QStringLiteral(ZELTA_SOURCE_DIR), {QStringLiteral("*.ui")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ++files;
    EXPECT_EQ(Clashes(file.readAll()), std::vector<std::string>{}) << path.toStdString();
  }
  // Every dialog of the race program at least: the folder was found.
  EXPECT_GE(files, 20);
}

}  // namespace

}  // namespace zelta
