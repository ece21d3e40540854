#pragma once
// Plays the user on modal dialogs: while a flow runs its dialogs' exec(), a
// timer looks for each new modal dialog and runs the next scripted step on it.
// A dialog nobody scripted is cancelled and reported, so a test never hangs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

class ModalDriver {
 public:
  using Step = std::function<void(QDialog*)>;

  ModalDriver() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
    // A dialog shown again (a form that did not pass comes back in the same
    // dialog) is a new step, even when no poll saw it hidden.
    qApp->installEventFilter(&shown_);
  }

  // The next dialog must be of this class (its C++ class name or object name).
  ModalDriver& Then(const char* className, Step step) {
    steps_.push_back({className, std::move(step)});
    return *this;
  }
  size_t Left() const { return steps_.size(); }

 private:
  void Poll() {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible()) return;
    if (dlg->property("rtDriven").toBool()) {
      // A step that left its dialog open: give up on it rather than hang.
      if (dlg == current_ && since_.elapsed() > 10000) {
        ADD_FAILURE() << "dialog " << dlg->metaObject()->className() << " was left open";
        dlg->reject();
      }
      return;
    }
    dlg->setProperty("rtDriven", true);
    current_ = dlg;
    since_.start();
    if (steps_.empty()) {
      ADD_FAILURE() << "unexpected dialog " << dlg->metaObject()->className();
      dlg->reject();
      return;
    }
    auto step = std::move(steps_.front());
    steps_.pop_front();
    // A dialog is known by its C++ class or, for a Designer dialog, its object name.
    if (step.className != dlg->metaObject()->className() &&
        step.className != dlg->objectName().toStdString()) {
      ADD_FAILURE() << "expected dialog " << step.className << ", got " << dlg->metaObject()->className();
      dlg->reject();
      return;
    }
    // Run the step after this poll returns: a step that opens another modal
    // dialog must not block the timer that drives that dialog.
    QTimer::singleShot(0, dlg, [run = std::move(step.run), dlg] { run(dlg); });
  }

  struct Scripted {
    std::string className;
    Step run;
  };
  struct ShowWatcher : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
        watched->setProperty("rtDriven", false);
      return false;
    }
  };
  std::deque<Scripted> steps_;
  ShowWatcher shown_;
  QTimer timer_;
  QPointer<QDialog> current_;
  QElapsedTimer since_;
};

// Types text into an edit as the keyboard would, replacing what it holds.
inline void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  if (text.isEmpty()) {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &del);
  }
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

inline void Press(QDialog* dlg, QDialogButtonBox::StandardButton which) {
  auto* box = dlg->findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}
