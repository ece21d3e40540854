#pragma once
// Plays the contest director on the dialogs a flow shows through a callback
// (the core's forms, with no window behind them): each showing of a form
// takes the next step scripted for that form, which may look at the form and
// edit it before it answers. A showing with no step left fails the test,
// naming the dialog, and is answered with Cancel, so a flow never waits on
// an answer that will not come. A test that means a showing to go
// unanswered says so beforehand (ExpectOverruns).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/Form.h"

namespace zelta {

// The scripted steps for one kind of form, in the order of its showings. R is
// what a showing answers: DialogResult, a form's own answer (a question's
// button), or void for a notice whose one button only closes it.
template <typename F, typename R = DialogResult>
class FormSteps {
 public:
  using Step = std::function<R(F&)>;

  FormSteps() = default;
  FormSteps(std::initializer_list<Step> steps) : steps_(steps) {}

  FormSteps& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  void push_back(Step step) { Then(std::move(step)); }
  bool empty() const { return steps_.empty(); }
  size_t size() const { return steps_.size(); }
  Step Take() {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
  }

 private:
  std::deque<Step> steps_;
};

class FormDirector {
 public:
  // The caption of every form shown, in order.
  std::vector<std::string> shown;
  // Showings that found no step.
  int overruns = 0;

  // The number of showings this test means to leave unscripted; each one
  // beyond it fails the test.
  void ExpectOverruns(int n) { expectedOverruns_ = n; }

  // The callback a flow takes for one kind of form. onShow sees each showing
  // as it opens, before its step. A form whose answers have no Cancel names
  // the answer that stands for it (unanswered).
  template <typename F, typename R = DialogResult>
  std::function<R(F&)> Player(FormSteps<F, R>& steps,
                              std::type_identity_t<std::function<void(F&)>> onShow = {},
                              std::type_identity_t<R> unanswered = R::Cancel) {
    return [this, &steps, onShow = std::move(onShow), unanswered](F& form) {
      shown.push_back(form.Caption());
      if (onShow) onShow(form);
      if (steps.empty()) {
        Overrun(form.Caption());
        return unanswered;
      }
      return steps.Take()(form);
    };
  }

  // The callback for a notice: it only closes, so an unscripted showing is
  // closed as it came, and still fails the test.
  template <typename F>
  std::function<void(F&)> Player(FormSteps<F, void>& steps,
                                 std::type_identity_t<std::function<void(F&)>> onShow = {}) {
    return [this, &steps, onShow = std::move(onShow)](F& form) {
      shown.push_back(form.Caption());
      if (onShow) onShow(form);
      if (steps.empty()) {
        Overrun(form.Caption());
        return;
      }
      steps.Take()(form);
    };
  }

 private:
  void Overrun(const std::string& caption) {
    if (++overruns > expectedOverruns_)
      ADD_FAILURE() << "the dialog \"" << caption << "\" was shown once more than scripted";
  }

  int expectedOverruns_ = 0;
};

}  // namespace zelta
