#pragma once
// The one loop by which a command flow shows a form: show it, run its check on
// OK, and show it again at the control at fault until the check accepts it or
// the director cancels. Entries are kept between showings.
#include <functional>
#include <type_traits>

#include "forms/Form.h"

namespace zelta {

class Prompter;

// How a flow shows a form: the program binds a dialog to it, a test plays the
// director. An unset callback answers Cancel.
template <class F>
using ShowForm = std::function<DialogResult(F&)>;

// Shows the form until its own check passes and then confirm() passes too:
// true on such an OK, false on Cancel. confirm is the flow's step after a
// passing check (one more check, or the work the OK stands for, such as
// making a file); its Reopen shows the form again at its control.
template <class F, class Confirm>
bool ShowUntilConfirmed(F& form, const std::type_identity_t<ShowForm<F>>& show, Prompter& prompter,
                        Confirm&& confirm) {
  for (;;) {
    if (!show || show(form) != DialogResult::Ok) return false;
    FormCheck check = form.Validate(prompter);
    if (check) check = confirm();
    if (check) return true;
    form.SetFocus(check.focus);
  }
}

// Shows the form until its check on OK accepts it: true then, false on Cancel.
template <class F>
bool ShowUntilAccepted(F& form, const std::type_identity_t<ShowForm<F>>& show, Prompter& prompter) {
  return ShowUntilConfirmed(form, show, prompter, [] { return FormCheck::Accept(); });
}

}  // namespace zelta
