#pragma once
// What the scoring forms share: how a shown form ended, what its check on OK
// decided, and reading a field's text as a whole number.
#include <cstdint>
#include <string>

#include "forms/Form.h"

class Prompter;

// How the director left a shown form.
using FormEnd = DialogResult;

// The check on OK: accept the values, or show the form again with every value
// kept and the focus on the field the form names.
enum class FormVerdict { Accept, Reopen };

// Reads a field's text as the dialog fields do: optional blanks around an
// optional sign and decimal digits that fit an int. Anything else is not a number.
bool ReadWholeNumber(const std::string& text, int32_t& value);
// The value of a field for the rules that act while typing: 0 when not a number.
int32_t NumberOrZero(const std::string& text);

// Takes a field over as the dialogs do on OK: a text that is not a whole
// number shows "Please enter an integer.", one outside low..high "Please enter
// an integer between %1 and %2."; either way value keeps what it held.
bool ReadField(Prompter& prompter, const std::string& text, int32_t& value);
bool ReadFieldInRange(Prompter& prompter, const std::string& text, int32_t low, int32_t high, int32_t& value);
// The range message alone, for a value read earlier.
void ShowNotInRange(Prompter& prompter, int32_t low, int32_t high);
