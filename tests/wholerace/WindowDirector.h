#pragma once
// The contest director at the keyboard for the whole-race test: every modal
// dialog and message box the program opens is met here. Dialogs come in the
// order the script expects them; a message box is answered by a standing
// rule when one matches its text (the save reminder can come after any
// change), otherwise it is the next scripted step. Anything unexpected is
// cancelled and reported, so the test never hangs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class WindowDirector {
 public:
  using Step = std::function<void(QDialog*)>;
  // A standing answer: the button to press on a box whose text starts so.
  using Rule = std::function<QMessageBox::StandardButton(const QString& text)>;

  WindowDirector() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(2);
  }
  ~WindowDirector() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted dialogs never showed"; }

  // The next dialog must be this one (a Designer dialog's object name, or
  // "QMessageBox").
  WindowDirector& Then(const std::string& name, Step step) {
    steps_.push_back({name, std::move(step)});
    return *this;
  }
  // The next message box must carry this text; press the button.
  WindowDirector& Answer(const QString& text, QMessageBox::StandardButton button) {
    return Then("QMessageBox", [text, button](QDialog* dlg) {
      auto* box = qobject_cast<QMessageBox*>(dlg);
      EXPECT_EQ(box->text().toStdString(), text.toStdString());
      Click(box, button);
    });
  }
  void Standing(Rule rule) { rules_.push_back(std::move(rule)); }
  size_t Left() const { return steps_.size(); }
  // Every message box text seen, in order.
  const std::vector<QString>& Messages() const { return messages_; }

  static void Click(QMessageBox* box, QMessageBox::StandardButton button) {
    QAbstractButton* b = box->button(button);
    ASSERT_NE(b, nullptr) << box->text().toStdString();
    b->click();
  }

 private:
  void Poll() {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || dlg->property("directed").toBool()) return;
    dlg->setProperty("directed", true);
    // A form shown again is the same dialog shown anew.
    QObject::connect(dlg, &QDialog::finished, dlg, [dlg] { dlg->setProperty("directed", false); });
    if (auto* box = qobject_cast<QMessageBox*>(dlg)) {
      messages_.push_back(box->text());
      for (const Rule& rule : rules_) {
        if (const auto button = rule(box->text()); button != QMessageBox::NoButton) {
          QTimer::singleShot(0, box, [box, button] { Click(box, button); });
          return;
        }
      }
    }
    if (steps_.empty()) {
      ADD_FAILURE() << "unexpected dialog " << Name(dlg).toStdString();
      QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
      return;
    }
    Scripted step = std::move(steps_.front());
    steps_.pop_front();
    if (step.name != (qobject_cast<QMessageBox*>(dlg) ? "QMessageBox" : dlg->objectName().toStdString())) {
      ADD_FAILURE() << "expected " << step.name << ", got " << Name(dlg).toStdString();
      QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
      return;
    }
    // After the poll: a step that opens another dialog must not block the
    // timer that drives it.
    QTimer::singleShot(0, dlg, [run = std::move(step.run), dlg] { run(dlg); });
  }
  static QString Name(QDialog* dlg) {
    if (auto* box = qobject_cast<QMessageBox*>(dlg))
      return QStringLiteral("QMessageBox \"") + box->text() + QStringLiteral("\"");
    return dlg->objectName();
  }

  struct Scripted {
    std::string name;
    Step run;
  };
  std::deque<Scripted> steps_;
  std::vector<Rule> rules_;
  std::vector<QString> messages_;
  QTimer timer_;
};

// --- the director's hands in a dialog ---

template <class W>
W* Control(QDialog* dlg, const char* name) {
  W* w = dlg->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << dlg->objectName().toStdString() << " has no " << name;
  return w;
}

// The edit a control types into: the edit itself, an editable drop-down's or
// an edit-with-arrows' line.
inline QLineEdit* EditOf(QDialog* dlg, const char* name) {
  QWidget* w = Control<QWidget>(dlg, name);
  if (!w) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit;
  return w->findChild<QLineEdit*>();
}

inline void Keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// Clicks into a field, replaces what it holds by typing, and leaves it.
inline void Type(QDialog* dlg, const char* name, const QString& text) {
  QLineEdit* edit = EditOf(dlg, name);
  if (!edit) return;
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(edit, &in);
  edit->selectAll();
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(edit, &del);
  Keys(edit, text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

inline void Check(QDialog* dlg, const char* name, bool on) {
  auto* b = Control<QAbstractButton>(dlg, name);
  if (b && b->isChecked() != on) b->click();
}
inline void ClickOn(QDialog* dlg, const char* name) {
  if (auto* b = Control<QAbstractButton>(dlg, name)) b->click();
}
inline void PressButton(QDialog* dlg, QDialogButtonBox::StandardButton which) {
  auto* box = dlg->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr) << dlg->objectName().toStdString();
  ASSERT_NE(box->button(which), nullptr) << dlg->objectName().toStdString();
  box->button(which)->click();
}
inline void Ok(QDialog* dlg) { PressButton(dlg, QDialogButtonBox::Ok); }
