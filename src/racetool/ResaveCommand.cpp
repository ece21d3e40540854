#include "common/CommonTexts.h"
#include "common/Files.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"
#include "racetool/Commands.h"

namespace zelta {

// The input's name decides the kind; the output is written in that kind
// whatever its own name.
int RunResave(const CommandArgs& args) {
  if (args.size() != 2) return kExitUsage;
  const std::string& in = args[0];
  const std::string& out = args[1];
  const bool roster = IsRosterFileName(in);
  // The input named again as a file of the other kind is a slip, not an upgrade in place.
  if (roster != IsRosterFileName(out) && SameFile(in, out)) {
    const std::string reason = FormatText(common_text::kIsTheInput, in.c_str());
    return Fail(roster ? "cannot write " + out + ": " + reason
                       : FormatText(race_text::kRaceNotSaved, out.c_str(), reason.c_str()));
  }
  return roster ? ResaveRoster(in, out) : ResaveRace(in, out);
}

}  // namespace zelta
