/*
 * Ties each command word to its run function and usage texts in one table, where the print and
 * serve rows exist only when their build macros are defined. Two helpers are shared by the
 * commands: one tells rosters from race files by name, the other prints a failure and returns its
 * exit status.
 */
#include "racetool/Commands.h"

#include <iostream>

namespace zelta {

const std::vector<Command>& AllCommands() {
  static const std::vector<Command> commands = {
      {"dump", RunDump, "FILE", "print a roster (*.hlv) or race file as JSON on standard output"},
      {"resave", RunResave, "IN OUT", "read IN and write it to OUT in the current layout"},
      {"matrix", RunMatrix, "FILE --classes LIST --rounds N [OPTIONS]",
       "build the heat matrix of classes of a race file"},
      {"report", RunReport, "KIND FILE [OPTIONS]",
       "write a report's HTML pages into the race file's html folder"},
#ifdef ZELTA_RACETOOL_PRINT
      {"print", RunPrint, "KIND FILE [OPTIONS] [--printer NAME | --pdf FILE]",
       "write a report's pages and print them, or into one PDF file"},
#endif
#ifdef ZELTA_RACETOOL_SERVE
      {"serve", RunServe, "FILE [--port N] [--bind ADDR]",
       "serve the race's live results over HTTP, read again whenever the file is saved"},
#endif
      {"demo", RunDemo, "FOLDER", "write a demo roster and a race in its third round into FOLDER"},
  };
  return commands;
}

bool IsRosterFileName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // Folds only ASCII letters, so the locale plays no part: "Club.HLV" gives ".hlv" and counts as a
  // roster.
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".hlv";
}

int Fail(const std::string& what) {
  std::cerr << "RaceTool: " << what << '\n';
  return kExitFailed;
}

}  // namespace zelta
