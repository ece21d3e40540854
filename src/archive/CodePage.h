#pragma once
// Text on disk is Windows-1252; text in memory is UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace zelta {

// Windows-1252 bytes -> UTF-8. Every byte maps to a character (the five bytes
// the code page leaves undefined map to the C1 controls, as Windows does), so
// the conversion back is exact.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 -> Windows-1252, or nothing when some character has no Windows-1252 form
// or the text is not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// UTF-16LE bytes (2 per unit) -> UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

// UTF-8 -> UTF-16LE bytes; invalid sequences become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);

// Appends one character's UTF-8 form.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace zelta
