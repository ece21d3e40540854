#include "scoring/FormSupport.h"

#include <cctype>
#include <limits>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelTexts.h"

bool ReadWholeNumber(const std::string& text, int32_t& value) {
  size_t i = 0, n = text.size();
  auto blank = [&](size_t k) { return std::isspace(static_cast<unsigned char>(text[k])) != 0; };
  while (i < n && blank(i)) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  size_t digits = 0;
  int64_t v = 0;
  for (; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    v = v * 10 + (text[i] - '0');
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  while (i < n && blank(i)) ++i;
  if (digits == 0 || i != n) return false;
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t NumberOrZero(const std::string& text) {
  int32_t v = 0;
  return ReadWholeNumber(text, v) ? v : 0;
}

void ShowNotAnInteger(Prompter& prompter) { prompter.Error(Text(kel_text::kParseInt)); }

void ShowNotInRange(Prompter& prompter, int32_t low, int32_t high) {
  // The range text numbers its placeholders (%1, %2) instead of printf's %d.
  std::string text = Text(kel_text::kParseIntRange);
  auto put = [&text](const std::string& mark, int32_t v) {
    auto at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), std::to_string(v));
  };
  put("%1", low);
  put("%2", high);
  prompter.Error(text);
}
