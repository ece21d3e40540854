#include "racetool/Commands.h"

namespace zelta {

// The input's name decides the kind; the output is written in that kind
// whatever its own name.
int RunResave(const CommandArgs& args) {
  if (args.size() != 2) return kExitUsage;
  return IsRosterFileName(args[0]) ? ResaveRoster(args[0], args[1]) : ResaveRace(args[0], args[1]);
}

}  // namespace zelta
