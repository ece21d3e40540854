#pragma once
// The core side of a dialog: its fields by control number, the rules that act
// while the director types, and the check on OK. A window binds each control
// number to a widget, forwards the director's edits here and shows what the
// form holds; it keeps no rule of its own.
//
// A command flow shows a form through a callback that answers OK or Cancel.
// After OK the flow runs the form's Validate; a field that does not pass has
// its message shown and the form is shown again with the entries kept and the
// focus on that field (ShowUntilAccepted in forms/ShowUntilAccepted.h is that
// loop). A window may also call Validate itself before closing, so that it
// stays open; Validate on a form that passes shows nothing.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

class KelDataExchange;
class Prompter;

enum class DialogResult { Ok, Cancel };

// What a check on OK decided: go on, or show the dialog again with the entries
// kept and the focus on one control.
struct FormCheck {
  bool accepted = true;
  int focus = 0;
  static FormCheck Accept() { return {true, 0}; }
  static FormCheck Reopen(int control) { return {false, control}; }
  explicit operator bool() const { return accepted; }
};

class Form {
 public:
  virtual ~Form() = default;

  const std::string& Caption() const { return caption_; }
  // The control that has the focus when the dialog is shown.
  int Focus() const { return focus_; }
  void SetFocus(int control) { focus_ = control; }

  // The text of an edit field or of the edit part of a drop-down list.
  const std::string& Text(int control) const;
  // An edit by the director. Refused (false) for a control that cannot be
  // edited now: disabled, hidden or read-only.
  bool SetText(int control, std::string_view text);
  bool Checked(int control) const;
  // Clicks a check box on or off, or a radio button on (which clears the
  // other buttons of its group). Refused like SetText.
  bool SetChecked(int control, bool on);

  bool Enabled(int control) const { return !disabled_.count(control); }
  bool Visible(int control) const { return !hidden_.count(control); }
  bool ReadOnly(int control) const { return readOnly_.count(control) != 0; }
  bool Editable(int control) const { return Enabled(control) && Visible(control) && !ReadOnly(control); }

  // The choices of a drop-down list (empty for other controls) and the rows
  // its list opens to.
  const std::vector<std::string>& Items(int control) const;
  int DropDownRows(int control) const;
  // Fields whose whole text is selected when they get the focus.
  bool SelectsAllOnFocus(int control) const { return selectAll_.count(control) != 0; }

  // The arrows of a spin control: moves the number by steps (negative: down),
  // staying within the spin's range. heldMs is how long the arrow has been
  // held; controls with an acceleration step faster the longer it is held.
  bool Spin(int control, int direction, int heldMs = 0);
  // The step a held arrow takes for a control (1 unless accelerated).
  int SpinStep(int control, int heldMs) const;

  // The check on OK: takes over the dialog's data, showing a message through
  // prompter for the first field that does not pass.
  virtual FormCheck Validate(Prompter& prompter) = 0;

 protected:
  // A rule that reshapes typed text (upper case, say); the default keeps it.
  virtual std::string Filter(int control, std::string_view text) const;
  // Called after an edit by the director was taken.
  virtual void TextChanged(int control) { (void)control; }
  virtual void CheckChanged(int control) { (void)control; }

  // Setting values and states, for the form's own rules (no edit check).
  void Store(int control, std::string text) { text_[control] = std::move(text); }
  void StoreChecked(int control, bool on);
  void StoreInt(int control, int value) { Store(control, std::to_string(value)); }
  void SetEnabled(int control, bool on);
  void SetVisible(int control, bool on);
  void SetReadOnly(int control, bool on);
  void SetItems(int control, std::vector<std::string> items) { items_[control] = std::move(items); }
  void SetSelectAllOnFocus(int control) { selectAll_.insert(control); }
  void SetSpinRange(int control, int lo, int hi) { spin_[control] = {lo, hi}; }
  // Steps of a held arrow: after each listed time (ms) the step grows to the
  // listed size.
  void SetSpinAcceleration(int control, std::vector<std::pair<int, int>> steps) {
    accel_[control] = std::move(steps);
  }
  // Radio buttons that belong together; value i is the i-th control.
  void AddRadioGroup(std::vector<int> controls);
  // The index of the checked button of the group holding control, -1 for none.
  int RadioValue(int anyControlOfGroup) const;
  void StoreRadioValue(int anyControlOfGroup, int value);

  // Checks for Validate, through the Kel field checks: each shows its
  // message and fails the exchange at the control when the field does not pass.
  bool CheckInt(Prompter& prompter, KelDataExchange& dx, int control, int& out) const;
  bool CheckIntRange(Prompter& prompter, KelDataExchange& dx, int control, int lo, int hi, int& out) const;
  bool CheckMaxChars(Prompter& prompter, KelDataExchange& dx, int control, int maxChars) const;
  // The check's verdict: accepted, or re-open at the control that failed.
  static FormCheck Verdict(const KelDataExchange& dx);
  // Loses leading and trailing blanks, tabs and line ends.
  void TrimText(int control);

  std::string caption_;
  int focus_ = 0;

 private:
  const std::vector<int>* GroupOf(int control) const;

  std::map<int, std::string> text_;
  std::map<int, bool> checked_;
  std::set<int> disabled_, hidden_, readOnly_, selectAll_;
  std::map<int, std::vector<std::string>> items_;
  std::map<int, std::pair<int, int>> spin_;
  std::map<int, std::vector<std::pair<int, int>>> accel_;
  std::vector<std::vector<int>> radioGroups_;
};

// --- helpers shared by the forms ---

// The rows a drop-down list opens to for its entries: one more than the
// entries, at most 9; 0 for an empty list.
int DropDownRows(int entries);

// Without leading and trailing blanks, tabs and line ends.
std::string TrimWhite(std::string_view text);
// Upper case as an upper-case edit field makes it: ASCII and Latin-1 letters.
std::string UpperCaseText(std::string_view text);
// A whole number as a number field holds it; false for anything else or a
// number beyond int.
bool ParseFieldInt(std::string_view text, int& out);

}  // namespace zelta
