#pragma once
// Checks of dialog fields while a form's values are taken over on OK. A check
// that fails shows its message and fails the exchange, so the form re-opens
// with the focus on the field at fault and the values as entered.
#include <initializer_list>
#include <string>
#include <string_view>

#include "kel/KelExport.h"

namespace zelta {

class Prompter;

// The state of one take-over of a form's fields: which control is being
// checked and whether (and where) a check failed.
class KEL_API KelDataExchange {
 public:
  // Makes the control the current one, so a failure puts the focus on it.
  void PrepareCtrl(int control) { current_ = control; }
  int CurrentCtrl() const { return current_; }

  // Marks the take-over as failed at the current control. The first failure
  // keeps the focus; later ones do not move it.
  void Fail() {
    if (!failed_) focus_ = current_;
    failed_ = true;
  }
  bool Failed() const { return failed_; }
  // The control to put the focus on after a failure (0 when none failed).
  int FocusCtrl() const { return failed_ ? focus_ : 0; }

 private:
  int current_ = 0;
  int focus_ = 0;
  bool failed_ = false;
};

// Check types of KelValidateStr.
enum KelCheck : int {
  KelCheckNotEmpty = 1,  // the text is not empty
  KelCheckAtLeast = 2,   // at least n characters
  KelCheckAtMost = 3,    // at most n characters
  KelCheckExactly = 4,   // exactly n characters
};

// Checks the text of one field (characters are counted, not bytes). With an
// exchange, the control becomes its current control and a failure fails the
// exchange; without one (nullptr) only the message is shown. Any other check
// type passes. Returns whether the text passed.
KEL_API bool KelValidateStr(Prompter& prompter, int checkType, KelDataExchange* dx, std::string_view text,
                            int n, int control, std::string_view label);

// Number of characters in UTF-8 text.
KEL_API size_t KelCharCount(std::string_view text);

// The standard texts of number and length fields, filled in.
KEL_API std::string KelFormatPositional(std::string_view text, std::initializer_list<std::string_view> args);
KEL_API std::string KelParseIntMessage();                               // "Please enter an integer."
KEL_API std::string KelIntRangeMessage(long long low, long long high);  // "... between %1 and %2."
KEL_API std::string KelMaxCharsMessage(int maxChars);                   // "... no more than %1 characters."

// A whole number as typed in a field: optional blanks, an optional sign and
// decimal digits. False for anything else or a number beyond long long.
KEL_API bool KelParseInt(std::string_view text, long long& value);

// Take a number field's value over. A text that is not a whole number shows
// "Please enter an integer."; one outside low-high shows the range text. On
// failure the value keeps what it held and the exchange (if any) fails at the control.
KEL_API bool KelFieldInt(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text,
                         int& value);
KEL_API bool KelFieldIntRange(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text,
                              int low, int high, int& value);
// A text field limited to maxChars characters.
KEL_API bool KelFieldMaxChars(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text,
                              int maxChars);

}  // namespace zelta
