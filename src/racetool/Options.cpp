/*
 * Takes command words apart and checks the simple value forms: comma lists, class names and whole
 * numbers. A command loops on Next, which sets the word and name the accessors return, and calls
 * Value at most once per option, because without an inline value each call uses up another word.
 */
#include "racetool/Options.h"

#include <iostream>
#include <utility>

#include "race/records/Classes.h"

namespace zelta {

OptionReader::OptionReader(const CommandArgs& args, std::string command, size_t first)
    : args_(args), command_(std::move(command)), next_(first) {}

bool OptionReader::Next() {
  if (next_ >= args_.size()) return false;
  at_ = next_++;
  const std::string& word = args_[at_];
  option_ = word.rfind("--", 0) == 0;
  inlineValue_.reset();
  name_ = word;
  // Only the first '=' splits, so "--date=a=b" gives "--date" and "a=b"; a plain word keeps its
  // '='.
  if (const size_t eq = word.find('='); option_ && eq != std::string::npos) {
    inlineValue_ = word.substr(eq + 1);
    name_ = word.substr(0, eq);
  }
  return true;
}

std::optional<std::string> OptionReader::Value() {
  if (inlineValue_) return inlineValue_;
  if (next_ >= args_.size()) return std::nullopt;
  return args_[next_++];
}

int OptionReader::Usage(const std::string& what) const { return UsageError(command_, what); }

int UsageError(const std::string& command, const std::string& what) {
  std::cerr << "RaceTool " << command << ": " << what << "\n\n";
  return kExitUsage;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    out.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return out;
    at = comma + 1;
  }
}

int ClassByName(const std::string& name) {
  for (int c = 0; c < kClassCount; ++c) {
    std::string lower = ClassName(c);
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    if (name == lower) return c;
  }
  return -1;
}

std::optional<int> WholeNumber(const std::string& text) {
  // Nine digits stay below 1,000,000,000, which fits a 32-bit int, so stoi cannot throw
  // out_of_range.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char ch : text)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoi(text);
}

}  // namespace zelta
