#pragma once

namespace zelta {

// Resource numbers of the Kel library's texts (the texts are in common/Texts.cpp).
namespace kel_text {
constexpr int kMustEnter = 61204;      // "You must enter\n%s"
constexpr int kFirstName = 61206;      // "First Name"
constexpr int kLastName = 61207;       // "Last Name"
constexpr int kAtLeastChars = 61212;   // "%s must be at least\n%d characters "
constexpr int kExactlyChars = 61214;   // "%s must be %d characters"
constexpr int kAtMostChars = 61215;    // "%s must be no more than\n%d characters "
constexpr int kCantOpenFile = 61220;   // "Can't open file %s, error = %u\n"
constexpr int kCantWriteFile = 61221;  // "Can't write file %s, error = %u\n"
// The standard dialog-field texts; %1 and %2 are positional, not printf.
constexpr int kParseInt = 61712;         // "Please enter an integer."
constexpr int kParseIntRange = 61714;    // "Please enter an integer between %1 and %2."
constexpr int kParseStringSize = 61716;  // "Please enter no more than %1 characters."
}  // namespace kel_text

}  // namespace zelta
