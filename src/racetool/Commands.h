#pragma once
// RaceTool's commands. Each takes the words after its name and returns the
// exit status. Adding a command: its Run function in a .cpp of its own, its
// declaration here and one line in the table in Commands.cpp.
#include <string>
#include <vector>

namespace zelta {

using CommandArgs = std::vector<std::string>;

inline constexpr int kExitOk = 0;
// A file could not be read or written, or was written by a newer program.
inline constexpr int kExitFailed = 1;
// A wrong command line; the usage is printed.
inline constexpr int kExitUsage = 2;

struct Command {
  const char* name;
  int (*run)(const CommandArgs& args);
  const char* arguments;    // for the usage text, e.g. "IN OUT"
  const char* description;  // one line
};
const std::vector<Command>& AllCommands();

int RunDump(const CommandArgs& args);
int RunResave(const CommandArgs& args);
int RunMatrix(const CommandArgs& args);  // MatrixCommand.cpp
int RunReport(const CommandArgs& args);  // ReportCommand.cpp
int RunDemo(const CommandArgs& args);    // DemoCommand.cpp
// Writes a report as `report` does, naming `command` in its messages;
// `printNow` answers the disposition question "Print Now and Keep Files".
// The pages written, in order, go to `written`.
int WriteReport(const CommandArgs& args, const char* command, bool printNow,
                std::vector<std::string>& written);
#ifdef ZELTA_RACETOOL_PRINT
int RunPrint(const CommandArgs& args);  // print/PrintCommand.cpp
#endif
#ifdef ZELTA_RACETOOL_SERVE
int RunServe(const CommandArgs& args);  // serve/ServeCommand.cpp
#endif

// --- files by kind ---
// A name ending in ".hlv", in any letter case, is a roster; any other a race file.
bool IsRosterFileName(const std::string& path);
// RosterFiles.cpp
int DumpRoster(const std::string& path);
int ResaveRoster(const std::string& in, const std::string& out);
// Race files (RaceCommands.cpp)
int DumpRace(const std::string& path);
int ResaveRace(const std::string& in, const std::string& out);

// Prints "RaceTool: <what>" on standard error; returns kExitFailed.
int Fail(const std::string& what);

}  // namespace zelta
