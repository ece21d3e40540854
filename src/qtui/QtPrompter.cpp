/*
 * Shows a modal message box and turns the button pressed into a MsgAnswer, throwing away keys
 * typed before the box appeared so that they cannot answer it. Message chooses the parent, fills
 * the box, has DropQueuedKeys empty the event queue, and only then runs the box.
 */
#include "qtui/QtPrompter.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace zelta {

namespace {

// Swallows every key event while the queue is emptied.
class KeyEater : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      // Qt sends this ahead of a key press to settle whether the key is a shortcut, so it has to
      // be dropped along with the press.
      case QEvent::ShortcutOverride:
        return true;
      default:
        return false;
    }
  }
};

QMessageBox::StandardButton ButtonOf(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Ok:
      return QMessageBox::Ok;
    case MsgAnswer::Cancel:
      return QMessageBox::Cancel;
    case MsgAnswer::Yes:
      return QMessageBox::Yes;
    case MsgAnswer::No:
      return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

}  // namespace

// Handlers of other waiting events run inside this call, so a caller must expect program state to
// change across it.
void DropQueuedKeys() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  KeyEater eater;
  app->installEventFilter(&eater);
  // Everything else waiting runs as it would have: only keys are lost.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  app->removeEventFilter(&eater);
}

MsgAnswer QtPrompter::Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) {
  // An open dialog comes first, so that the box belongs to the window the user is working in. With
  // no parent_ and no active window, over stays null and the box has no parent.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = parent_ ? parent_.data() : QApplication::activeWindow();
  QMessageBox box(over);
  box.setWindowTitle(caption_);
  box.setText(QString::fromStdString(msg.text));
  switch (icon) {
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  // The set chosen here also decides the fallback answer at the end: a new set would get Cancel
  // there unless added.
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  if (msg.defaultButton) box.setDefaultButton(ButtonOf(*msg.defaultButton));
  // Kept directly before exec, so that keys pressed while the box was being set up are dropped
  // too.
  DropQueuedKeys();
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Ok:
      return MsgAnswer::Ok;
    default:
      // Closing the box answers as its escape button would.
      return buttons == MsgButtons::YesNo ? MsgAnswer::No
             : buttons == MsgButtons::Ok  ? MsgAnswer::Ok
                                          : MsgAnswer::Cancel;
  }
}

}  // namespace zelta
