#pragma once
// Whether a message carries the number of its text: the shown text must begin
// with the table's text for that number, each placeholder filled with
// anything. A message made of several texts goes by its first.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

inline bool TextFitsNumber(int id, const std::string& text) {
  const std::string form = Text(id);
  if (form.empty()) return false;
  std::string pattern;
  for (size_t i = 0; i < form.size(); ++i) {
    const char c = form[i];
    if (c == '%' && i + 1 < form.size()) {
      size_t j = i + 1;
      if (form[j] == '%') {
        pattern += '%';
        i = j;
        continue;
      }
      while (j < form.size() && std::isdigit(static_cast<unsigned char>(form[j]))) ++j;
      // printf's %d, %02d, %u, %s; or a positional %1 of the field checks.
      const bool conversion = j < form.size() && std::isalpha(static_cast<unsigned char>(form[j]));
      if (conversion && (form[j] == 'd' || form[j] == 'u')) {
        pattern += "-?[0-9]+";
      } else {
        pattern += "[\\s\\S]*";
      }
      i = conversion ? j : j - 1;
      continue;
    }
    if (std::string("\\^$.|?*+()[]{}/").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return std::regex_search(text, std::regex("^" + pattern));
}

// A scripted prompter that, when it goes, checks every message it showed
// against the number it carried (0: a text that has none).
class NumberCheckingPrompter : public ScriptedPrompter {
 public:
  ~NumberCheckingPrompter() override {
    for (const auto& s : Transcript()) {
      if (s.id != 0) {
        EXPECT_TRUE(TextFitsNumber(s.id, s.text)) << "message " << s.id << " showed: " << s.text;
      }
    }
  }
};

}  // namespace zelta
