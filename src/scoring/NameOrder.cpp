#include "scoring/NameOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace zelta {

namespace {

// The locale's name as ICU takes it: "de_DE.UTF-8@euro" -> "de_DE"; the C
// locale has no language and gets the root collation.
std::string FromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string name(v);
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return {};
    return name;
  }
  return {};
}

std::mutex gMutex;
std::string gLocale = FromEnvironment();
int gGeneration = 0;  // changes with the locale, so each thread makes its collator again

// Collators are not shared between threads: each has its own.
struct ThreadCollator {
  std::unique_ptr<icu::Collator> collator;
  int generation = -1;
};

icu::Collator* Collator() {
  thread_local ThreadCollator mine;
  std::lock_guard<std::mutex> lock(gMutex);
  if (mine.generation != gGeneration) {
    UErrorCode status = U_ZERO_ERROR;
    mine.collator.reset(icu::Collator::createInstance(icu::Locale(gLocale.c_str()), status));
    if (U_FAILURE(status)) mine.collator.reset();
    mine.generation = gGeneration;
  }
  return mine.collator.get();
}

}  // namespace

std::string NameSortKey(std::string_view name) {
  std::string key;
  if (icu::Collator* collator = Collator()) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    std::vector<uint8_t> bytes(64);
    int32_t length = collator->getSortKey(text, bytes.data(), static_cast<int32_t>(bytes.size()));
    if (length > static_cast<int32_t>(bytes.size())) {
      bytes.resize(static_cast<size_t>(length));
      length = collator->getSortKey(text, bytes.data(), length);
    }
    // The key ends in its only zero byte, so the name's bytes after it only
    // ever break a tie.
    key.assign(bytes.begin(), bytes.begin() + length);
  } else {
    key.push_back('\0');
  }
  key.append(name);
  return key;
}

std::string PersonSortKey(std::string_view last, std::string_view first) {
  // A tab sorts below every letter, so a shorter last name comes first.
  std::string name(last);
  name += '\t';
  name += first;
  return NameSortKey(name);
}

std::string NameCollationLocale() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gLocale;
}

void SetNameCollationLocale(const std::string& locale) {
  std::lock_guard<std::mutex> lock(gMutex);
  gLocale = locale;
  ++gGeneration;
}

}  // namespace zelta
