#pragma once
// RosterTool for scripts:
//   RosterTool export IN.hlv OUT.csv [--force]
//   RosterTool import IN.csv OUT.hlv [--force] [--stop-on-error]
// The table (OUT of an export, IN of an import) is CSV, or a workbook when
// its name ends in .xlsx or .ods. Options may stand anywhere; "--" ends them. Every message, and every
// question with the answer taken, goes to the error stream.
#include <ostream>
#include <string>
#include <vector>

#include "common/Prompter.h"
#include "common/Status.h"
#include "rostertool/core/RosterToolForms.h"

namespace zelta {

namespace rostertool {

// Exit statuses.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitNothingWritten = 1;
inline constexpr int kExitUsage = 2;

// The exit status of a run of the dialogs or of one operation: 0 when a file
// was written, 1 otherwise.
inline int ExitStatus(const Status& run) { return run.ok() ? kExitWritten : kExitNothingWritten; }

struct CommandLine {
  Operation operation = Operation::Export;
  // The file names as given.
  std::string input;
  std::string output;
  bool force = false;        // replace an existing output
  bool stopOnError = false;  // answer No to the first line question
  bool help = false;
  std::string error;  // set when the command line is wrong
};

// args excludes the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Writes each box as its text; a question gets the answer set beforehand.
class StreamPrompter : public Prompter {
 public:
  explicit StreamPrompter(std::ostream& out) : out_(out) {}
  void SetAnswer(bool yes) { yes_ = yes; }
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override;

 private:
  std::ostream& out_;
  bool yes_ = true;
};

// Runs a command line; the file names reach the files through absolute
// (as given when unset) and messages name them as given. Returns the exit
// status.
int RunCommandLine(const CommandLine& cmd, std::ostream& out, std::ostream& err,
                   const PathResolver& absolute = {});

// The usage text.
std::string Usage();

}  // namespace rostertool

}  // namespace zelta
