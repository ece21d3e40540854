#pragma once
// Reads the words of a RaceTool command one at a time: options written
// "--name VALUE" or "--name=VALUE", flags, and the plain words (the files)
// between them. What each option means, and every message about it, stays
// with its command; the reader only takes the words apart.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "racetool/Commands.h"

namespace zelta {

class OptionReader {
 public:
  // `command` names the command in the usage messages. Reading starts at
  // args[first].
  OptionReader(const CommandArgs& args, std::string command, size_t first = 0);

  // Moves to the next word; false after the last.
  bool Next();
  // The word as given.
  const std::string& Word() const { return args_[at_]; }
  // Whether the word is an option: it starts with "--".
  bool IsOption() const { return option_; }
  // The option without any "=VALUE"; a plain word as given.
  const std::string& Name() const { return name_; }
  // Whether the value was written after '='.
  bool HasInlineValue() const { return inlineValue_.has_value(); }
  // The option's value: the text after '=', else the next word, which is
  // then used up whatever it looks like. Nothing when there is neither.
  std::optional<std::string> Value();
  // False when the option was met before; each call notes it as met.
  bool FirstTime() { return seen_.insert(name_).second; }
  // Whether FirstTime was called for the option.
  bool Seen(const std::string& name) const { return seen_.count(name) != 0; }

  // Says what is wrong with the command line; returns kExitUsage.
  int Usage(const std::string& what) const;

 private:
  const CommandArgs& args_;
  const std::string command_;
  size_t next_;
  size_t at_ = 0;
  bool option_ = false;
  std::string name_;
  std::optional<std::string> inlineValue_;
  std::set<std::string> seen_;
};

// Prints "RaceTool <command>: <what>" and a blank line on standard error
// (main adds the usage text); returns kExitUsage.
int UsageError(const std::string& command, const std::string& what);

// --- option values ---
// The pieces of a comma list, empty ones kept: "a,,b" has three.
std::vector<std::string> SplitList(const std::string& text);
// The class of a lower-case class name ("bronze"), or -1.
int ClassByName(const std::string& name);
// One to nine decimal digits and nothing else, so no sign, blank or overflow.
std::optional<int> WholeNumber(const std::string& text);

}  // namespace zelta
