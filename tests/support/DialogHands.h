#pragma once
// The director's hands in a dialog: controls found by their Designer object
// names, typed into with key events, clicked, checked and closed by the
// dialog's own buttons, as a director at the keyboard would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <string>

namespace zelta {

// A control of a dialog (or any window) by its object name; a missing one
// fails the test, naming it.
template <class W>
W* Control(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << parent->objectName().toStdString() << " has no " << name;
  return w;
}

// A numbered control's object name: Named("spin", 1052) is "spin1052".
inline std::string Named(const char* kind, int number) { return kind + std::to_string(number); }

// The edit a control types into: the edit itself, an editable drop-down's or
// an edit-with-arrows' line.
inline QLineEdit* EditOf(QWidget* parent, const char* name) {
  QWidget* w = Control<QWidget>(parent, name);
  if (!w) return nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit;
  return w->findChild<QLineEdit*>();
}

// One key pressed and let go on a widget.
inline void Key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Characters typed on a widget.
inline void Keys(QWidget* w, const QString& text) {
  for (QChar c : text) Key(w, 0, QString(c));
}

// Keys pressed on whatever has the focus as each comes: digits, '\t' Tab,
// ' ' Space and '\n' Enter.
inline void KeysToFocus(const QString& keys) {
  for (QChar c : keys) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr) << "no focus before key " << int(c.unicode());
    if (c == QLatin1Char('\t'))
      Key(w, Qt::Key_Tab);
    else if (c == QLatin1Char('\n'))
      Key(w, Qt::Key_Return, QStringLiteral("\r"));
    else if (c == QLatin1Char(' '))
      Key(w, Qt::Key_Space, QStringLiteral(" "));
    else
      Key(w, c.unicode(), QString(c));
  }
}

// Keys typed ahead of the program: each waits in the event queue behind what
// the program has still to do, and goes to the widget that has the keyboard
// when its turn comes, as the window system delivers keys typed on. Digits
// and Enter carry their text.
inline void TypeAhead(std::initializer_list<int> keys) {
  for (int key : keys) {
    QString text;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) text = QString(QChar(key));
    if (key == Qt::Key_Return) text = QStringLiteral("\r");
    QMetaObject::invokeMethod(
        qApp,
        [key, text] {
          // A modal box that is up has the keyboard, whether or not the
          // platform has told the program yet.
          QWidget* w = QApplication::activeModalWidget();
          if (w && w->focusWidget()) w = w->focusWidget();
          if (!w) w = QApplication::focusWidget();
          if (w) Key(w, key, text);
        },
        Qt::QueuedConnection);
  }
}

// Leaving a field, as Tab does.
inline void Leave(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}

// Replaces what an edit holds by typing, without entering or leaving it.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  Key(edit, Qt::Key_Delete);
  Keys(edit, text);
}

// Clicks into a field, replaces what it holds by typing, and leaves it.
inline void Type(QDialog* dlg, const char* name, const QString& text) {
  QLineEdit* edit = EditOf(dlg, name);
  if (!edit) return;
  QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(edit, &in);
  Type(edit, text);
  Leave(edit);
}

inline void Check(QDialog* dlg, const char* name, bool on) {
  auto* b = Control<QAbstractButton>(dlg, name);
  if (b && b->isChecked() != on) b->click();
}
inline void ClickOn(QDialog* dlg, const char* name) {
  if (auto* b = Control<QAbstractButton>(dlg, name)) b->click();
}

// A standard button of the dialog's button box.
inline void Press(QDialog* dlg, QDialogButtonBox::StandardButton which) {
  auto* box = dlg->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr) << dlg->objectName().toStdString();
  ASSERT_NE(box->button(which), nullptr) << dlg->objectName().toStdString();
  box->button(which)->click();
}
// A message box's button.
inline void Press(QMessageBox* box, QMessageBox::StandardButton which) {
  QAbstractButton* b = box->button(which);
  ASSERT_NE(b, nullptr) << box->text().toStdString();
  b->click();
}
inline void Ok(QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); }

}  // namespace zelta
