/*
 * Prints a roster or a race file, chosen by its name.
 */
#include "racetool/Commands.h"

namespace zelta {

int RunDump(const CommandArgs& args) {
  if (args.size() != 1) return kExitUsage;
  return IsRosterFileName(args[0]) ? DumpRoster(args[0]) : DumpRace(args[0]);
}

}  // namespace zelta
