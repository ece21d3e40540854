#pragma once
// Names sort the way the director reads them: by the user's locale collation
// (Ó Briain and Østergaard with the O's, Ćwik with the C's), not by bytes.
#include <string>
#include <string_view>

namespace zelta {

// A key whose byte order is the name order: the collation key for the
// locale in LC_ALL, LC_COLLATE or LANG (the root collation when none is set
// or it is C), followed by the name's own bytes, so names that collate alike
// still come in one fixed order. Names are UTF-8; stray bytes collate as
// replacement characters.
std::string NameSortKey(std::string_view name);

// The key of a person: last name, then first name, compared level by level
// over the whole name, so letter case or accents decide only between names
// that are otherwise alike ("de Vries Anna" before "De Vries Zoë").
std::string PersonSortKey(std::string_view last, std::string_view first);

// The locale the keys follow; for tests, which set another.
std::string NameCollationLocale();
void SetNameCollationLocale(const std::string& locale);

}  // namespace zelta
