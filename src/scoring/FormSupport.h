#pragma once
// Reading a scoring field's number for the rules that act while typing and
// for the values taken over after a passing check.
#include <cstdint>
#include <string>

namespace zelta {

// The field's whole number (optional blanks around an optional sign and
// decimal digits that fit an int); 0 when the text is not one.
int32_t NumberOrZero(const std::string& text);

}  // namespace zelta
