/*
 * Holds a dialog's state in maps and sets keyed by control number, where a control without an
 * entry reads as empty, unchecked, enabled, visible and writable. Edits by the director pass the
 * Editable test, are stored, and then reach the TextChanged or CheckChanged hook, so a derived
 * form's rules see the new value. The Store functions skip both the test and the hooks. On OK, the
 * Check functions record a failure in the exchange, which Verdict turns into the answer for the
 * caller.
 */
#include "forms/Form.h"

#include <algorithm>
#include <climits>

#include "common/Prompter.h"
#include "kel/KelValidate.h"

namespace zelta {

namespace {

// Text and Items return references, so their fallbacks for an unknown control must outlive the
// call.
const std::string kEmpty;
const std::vector<std::string> kNoItems;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

const std::string& Form::Text(int control) const {
  auto it = text_.find(control);
  return it == text_.end() ? kEmpty : it->second;
}

bool Form::SetText(int control, std::string_view text) {
  if (!Editable(control)) return false;
  text_[control] = Filter(control, text);
  TextChanged(control);
  return true;
}

bool Form::Checked(int control) const {
  auto it = checked_.find(control);
  return it != checked_.end() && it->second;
}

bool Form::SetChecked(int control, bool on) {
  if (!Editable(control)) return false;
  // A radio button is turned off only by choosing another of its group.
  if (GroupOf(control) != nullptr && !on) return false;
  StoreChecked(control, on);
  CheckChanged(control);
  return true;
}

void Form::StoreChecked(int control, bool on) {
  // Clearing the group includes the control itself, so its own mark has to be set afterwards.
  // Storing false leaves the other buttons alone, which can leave a group with none chosen.
  if (const std::vector<int>* group = GroupOf(control); group != nullptr && on) {
    for (int c : *group) checked_[c] = false;
  }
  checked_[control] = on;
}

void Form::SetEnabled(int control, bool on) {
  if (on)
    disabled_.erase(control);
  else
    disabled_.insert(control);
}

void Form::SetVisible(int control, bool on) {
  if (on)
    hidden_.erase(control);
  else
    hidden_.insert(control);
}

void Form::SetReadOnly(int control, bool on) {
  if (on)
    readOnly_.insert(control);
  else
    readOnly_.erase(control);
}

const std::vector<std::string>& Form::Items(int control) const {
  auto it = items_.find(control);
  return it == items_.end() ? kNoItems : it->second;
}

int DropDownRows(int entries) {
  // The last row count a drop-down list opens to, header row included.
  constexpr int kMaxDropDownRows = 9;
  // 3 entries give 4 rows; 20 entries give 21, cut to 9.
  return entries > 0 ? std::min(entries + 1, kMaxDropDownRows) : 0;
}

int Form::DropDownRows(int control) const {
  // The qualifier is needed because the member of the same name hides the free function.
  return zelta::DropDownRows(static_cast<int>(Items(control).size()));
}

int Form::SpinStep(int control, int heldMs) const {
  int step = 1;
  auto it = accel_.find(control);
  if (it == accel_.end()) return step;
  // The last step whose time has been reached wins, so the list must be in ascending time order.
  // With {1000, 5} and {3000, 20}, 2000 ms gives 5 and 3000 ms gives 20.
  for (const auto& [afterMs, size] : it->second) {
    if (heldMs >= afterMs) step = size;
  }
  return step;
}

bool Form::Spin(int control, int direction, int heldMs) {
  auto range = spin_.find(control);
  if (range == spin_.end() || !Editable(control) || direction == 0) return false;
  const auto [lo, hi] = range->second;
  // A field that holds no number starts from the bottom of the range, as the
  // spin control's own position would.
  int value = lo;
  // A typed number outside the range is pulled in before the step is applied: in 0 to 100, 250 and
  // one step down gives 99.
  if (ParseFieldInt(Text(control), value)) value = std::clamp(value, lo, hi);
  const long long step = static_cast<long long>(SpinStep(control, heldMs)) * (direction > 0 ? 1 : -1);
  // The sum is made in long long so that a step near the limits of int cannot overflow before the
  // clamp. At the end of the range the number stays, yet TextChanged still runs and the result is
  // true.
  const long long next = std::clamp<long long>(value + step, lo, hi);
  text_[control] = std::to_string(next);
  TextChanged(control);
  return true;
}

std::string Form::Filter(int control, std::string_view text) const {
  (void)control;
  return std::string(text);
}

void Form::AddRadioGroup(std::vector<int> controls) { radioGroups_.push_back(std::move(controls)); }

// The pointer leads into radioGroups_, so it must not be kept across AddRadioGroup, which may move
// the groups.
const std::vector<int>* Form::GroupOf(int control) const {
  for (const auto& g : radioGroups_) {
    if (std::find(g.begin(), g.end(), control) != g.end()) return &g;
  }
  return nullptr;
}

int Form::RadioValue(int anyControlOfGroup) const {
  const std::vector<int>* group = GroupOf(anyControlOfGroup);
  if (group == nullptr) return -1;
  for (size_t i = 0; i < group->size(); ++i) {
    if (Checked((*group)[i])) return static_cast<int>(i);
  }
  return -1;
}

void Form::StoreRadioValue(int anyControlOfGroup, int value) {
  const std::vector<int>* group = GroupOf(anyControlOfGroup);
  if (group == nullptr) return;
  // A value outside the group's indexes, such as -1, clears every button.
  for (size_t i = 0; i < group->size(); ++i) checked_[(*group)[i]] = static_cast<int>(i) == value;
}

bool Form::CheckInt(Prompter& prompter, KelDataExchange& dx, int control, int& out) const {
  return KelFieldInt(prompter, &dx, control, Text(control), out);
}

bool Form::CheckIntRange(Prompter& prompter, KelDataExchange& dx, int control, int lo, int hi,
                         int& out) const {
  return KelFieldIntRange(prompter, &dx, control, Text(control), lo, hi, out);
}

bool Form::CheckMaxChars(Prompter& prompter, KelDataExchange& dx, int control, int maxChars) const {
  return KelFieldMaxChars(prompter, &dx, control, Text(control), maxChars);
}

FormCheck Form::Verdict(const KelDataExchange& dx) {
  return dx.Failed() ? FormCheck::Reopen(dx.FocusCtrl()) : FormCheck::Accept();
}

void Form::TrimText(int control) {
  // The lookup avoids creating an entry for a control that has no text.
  auto it = text_.find(control);
  if (it != text_.end()) it->second = TrimWhite(it->second);
}

std::string TrimWhite(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string UpperCaseText(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // Latin-1 small letters U+00E0-U+00FE (but U+00F7, the division sign)
      // are two bytes C3 A0-BE; their capitals sit 0x20 lower.
      auto d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      // Steps over the second byte, changed or not. For example, C3 A9 becomes C3 89, and the
      // length of the text never changes.
      ++i;
    }
  }
  return out;
}

bool ParseFieldInt(std::string_view text, int& out) {
  long long v = 0;
  // The range test must precede the narrowing cast. On failure out keeps its value, which Spin
  // relies on to start from the bottom of its range.
  if (!KelParseInt(text, v) || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace zelta
