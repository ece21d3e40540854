#pragma once
// The race-property defaults kept in the settings section "Defaults": read
// when a new race's Race Properties dialog opens, written whenever the dialog
// is confirmed, so the last settings confirmed start the next new race.
#include <array>
#include <string>

#include "race/records/Classes.h"

namespace zelta {

class SettingsStore;

struct RaceDefaults {
  int limitChannels = 1;
  std::array<int, kClassCount> channelLimits{3, 3, 3};
  int limit3Lanes = 0;
  int fastPilotRegister = 0;
  int heatScoring = 0;
  int resolveTies = 0;  // 0 fast time, 1 fly off
  int saveReminder = 10;
  int colorPrinter = 1;
  int heatCardLaneColors = 1;
  int heatCardPageBreak = 0;
  std::string printFont = "Verdana";
  std::string printTitleFont = "Verdana";
  int printResolution = 96;
  int awardPlaces = 3;
  int multipleEngineBonus = 0;
};

inline constexpr const char* kDefaultsSection = "Defaults";

// Every value as stored; a missing one gives the default above.
RaceDefaults ReadRaceDefaults(const SettingsStore& settings);
// Writes every value (first start writes RaceDefaults{} this way).
void WriteRaceDefaults(SettingsStore& settings, const RaceDefaults& defaults);

}  // namespace zelta
