#pragma once
// The contest director at the keyboard for the window tests: while a flow
// runs its dialogs' exec(), a timer looks for each new modal dialog or message
// box and plays the next scripted step on it.
//
// - A step names the dialog it expects: its C++ class name or, for a Designer
//   dialog, its object name ("QMessageBox" for a message box).
// - A message box may instead be answered by a standing rule that matches its
//   text (the save reminder can come after any change).
// - A dialog shown again (a form that did not pass comes back) is a new step.
// - A showing with no step left fails the test, naming the dialog, and is
//   cancelled, so a flow never waits on an answer that will not come; a test
//   that means a showing to go unanswered says so beforehand
//   (ExpectOverruns). A dialog of another name than the step's is cancelled
//   the same way.
// - A step that leaves its dialog open is given up on after a while rather
//   than hang the test.
// - Steps scripted and never used fail the test when the director goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/DialogHands.h"

namespace zelta {

class WindowDirector {
 public:
  using Step = std::function<void(QDialog*)>;
  // A standing answer: the button to press on a box with this text, or
  // QMessageBox::NoButton when the rule does not answer it.
  using Rule = std::function<QMessageBox::StandardButton(const QString& text)>;

  WindowDirector() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(2);
    qApp->installEventFilter(&shown_);
  }
  ~WindowDirector() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " scripted dialogs never showed"; }
  WindowDirector(const WindowDirector&) = delete;
  WindowDirector& operator=(const WindowDirector&) = delete;

  // The next dialog must be this one.
  WindowDirector& Then(const std::string& name, Step step) {
    steps_.push_back({name, std::move(step)});
    return *this;
  }
  // The next dialog must be a message box with this text; press the button.
  WindowDirector& Answer(const QString& text, QMessageBox::StandardButton button) {
    return Then("QMessageBox", [text, button](QDialog* dlg) {
      auto* box = qobject_cast<QMessageBox*>(dlg);
      EXPECT_EQ(box->text().toStdString(), text.toStdString());
      Press(box, button);
    });
  }
  void Standing(Rule rule) { rules_.push_back(std::move(rule)); }
  // The number of showings this test means to leave unscripted; each one
  // beyond it fails the test.
  void ExpectOverruns(int n) { expectedOverruns_ = n; }

  size_t Left() const { return steps_.size(); }
  // Every message box text seen, in order.
  const std::vector<QString>& Messages() const { return messages_; }

 private:
  static constexpr qint64 kGiveUpMs = 10000;

  void Poll() {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible()) return;
    if (dlg->property(kDirected).toBool()) {
      if (dlg == current_ && since_.elapsed() > kGiveUpMs) {
        ADD_FAILURE() << Name(dlg) << " was left open";
        dlg->reject();
      }
      return;
    }
    dlg->setProperty(kDirected, true);
    current_ = dlg;
    since_.start();
    if (auto* box = qobject_cast<QMessageBox*>(dlg)) {
      messages_.push_back(box->text());
      for (const Rule& rule : rules_) {
        if (const auto button = rule(box->text()); button != QMessageBox::NoButton) {
          QTimer::singleShot(0, box, [box, button] { Press(box, button); });
          return;
        }
      }
    }
    if (steps_.empty()) {
      if (++overruns_ > expectedOverruns_) ADD_FAILURE() << Name(dlg) << " was shown once more than scripted";
      Cancel(dlg);
      return;
    }
    Scripted step = std::move(steps_.front());
    steps_.pop_front();
    if (step.name != ClassName(dlg) && step.name != dlg->objectName().toStdString()) {
      ADD_FAILURE() << "expected " << step.name << ", got " << Name(dlg);
      Cancel(dlg);
      return;
    }
    // After the poll: a step that opens another dialog must not block the
    // timer that drives it.
    QTimer::singleShot(0, dlg, [run = std::move(step.run), dlg] { run(dlg); });
  }

  static void Cancel(QDialog* dlg) {
    QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
  }
  // A dialog as a failure names it: its kind and what it says.
  static std::string Name(QDialog* dlg) {
    if (auto* box = qobject_cast<QMessageBox*>(dlg))
      return "the message box \"" + box->text().toStdString() + "\"";
    const std::string kind = dlg->objectName().isEmpty() ? ClassName(dlg) : dlg->objectName().toStdString();
    return "the dialog " + kind + " \"" + dlg->windowTitle().toStdString() + "\"";
  }
  // A dialog's class without its namespace, as a test names it.
  static std::string ClassName(const QDialog* dlg) {
    const std::string name = dlg->metaObject()->className();
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
  }

  // Every showing of a dialog clears its mark, so it is directed anew.
  struct ShowWatcher : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched))
        watched->setProperty(kDirected, false);
      return false;
    }
  };
  static constexpr const char* kDirected = "directed";

  struct Scripted {
    std::string name;
    Step run;
  };
  std::deque<Scripted> steps_;
  std::vector<Rule> rules_;
  std::vector<QString> messages_;
  int overruns_ = 0;
  int expectedOverruns_ = 0;
  ShowWatcher shown_;
  QTimer timer_;
  QPointer<QDialog> current_;
  QElapsedTimer since_;
};

}  // namespace zelta
