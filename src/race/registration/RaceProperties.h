#pragma once
// New Race (57600) and Properties (32853): the Race Properties dialog, its
// Set Channel Limits dialog, the race's settings and the stored defaults.
#include <functional>
#include <memory>
#include <string>

#include "common/Files.h"
#include "race/registration/RacePropertiesForm.h"
#include "race/registration/Registration.h"

namespace zelta {

class HALVORaceDoc;
class Prompter;
class SettingsStore;

struct PropertiesContext {
  SettingsStore& settings;
  Prompter& prompter;
  FileOps& fileOps = RealFileOps();  // for writing the new race file
};

using ShowRacePropertiesForm = std::function<DialogResult(RacePropertiesForm&)>;
using ShowChannelLimitsForm = std::function<DialogResult(ChannelLimitsForm&)>;

// New Race: the dialog opens with the stored defaults and a file name for
// today in folder (an absolute path). The name typed must be a plain file name
// in the form's folder; ".rwr" is added when it does not end so. The race file
// is made empty first (so no other race can take the name), then the race is
// filled from the dialog and written to it at once. Returns the new race, its
// path and file name set and not modified; null when the director cancelled,
// with nothing made on disk and the defaults as they were. A file that cannot
// be made or written is reported and the dialog shown again.
std::unique_ptr<HALVORaceDoc> NewRace(PropertiesContext& ctx, const std::string& folder,
                                      const ShowRacePropertiesForm& show,
                                      const ShowChannelLimitsForm& showLimits);

// Properties: the dialog opens with the race's settings; on OK they go into
// the race (marked modified, not saved), the windows are refreshed and the
// settings become the defaults for the next new race.
FlowResult RaceProperties(PropertiesContext& ctx, HALVORaceDoc& race, const ShowRacePropertiesForm& show,
                          const ShowChannelLimitsForm& showLimits);

// The file name a typed race file name stands for ("Spring" -> "Spring.rwr"),
// or empty when the text is not a plain file name (a folder part, "." or
// "..", control characters).
std::string RaceFileNameFromEntry(const std::string& typed);

}  // namespace zelta
