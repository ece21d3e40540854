#pragma once
// What the scoring forms share: how a shown form ended, what its check on OK
// decided, and reading a field's text as a whole number.
#include <cstdint>
#include <string>

class Prompter;

// How the director left a shown form.
enum class FormEnd { Ok, Cancel };

// The check on OK: accept the values, or show the form again with every value
// kept and the focus on the field the form names.
enum class FormVerdict { Accept, Reopen };

// Reads a field's text as the dialog fields do: optional blanks around an
// optional sign and decimal digits that fit an int. Anything else is not a number.
bool ReadWholeNumber(const std::string& text, int32_t& value);
// The value of a field for the rules that act while typing: 0 when not a number.
int32_t NumberOrZero(const std::string& text);

// The standard field messages: "Please enter an integer." and
// "Please enter an integer between %1 and %2.", shown as errors.
void ShowNotAnInteger(Prompter& prompter);
void ShowNotInRange(Prompter& prompter, int32_t low, int32_t high);
