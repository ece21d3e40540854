/*
 * Keeps the race-property defaults in one settings section, one key per value. Reading and writing
 * share the key constants below, so what WriteRaceDefaults stores is what ReadRaceDefaults looks
 * up. Neither checks ranges: a stored number is handed on as it is.
 */
#include "race/registration/RaceDefaults.h"

#include "common/SettingsStore.h"

namespace zelta {

namespace {

// The keys are the stored format: after renaming one, values saved under the old key are no longer
// found and the default comes back.
constexpr const char* kLimitChannels = "LimitChannels";
// In class index order, in step with channelLimits.
constexpr const char* kClassLimits[kClassCount] = {"LimitChannelsBronze", "LimitChannelsSilver",
                                                   "LimitChannelsGold"};
constexpr const char* kLimit3Lanes = "Limit3Lanes";
constexpr const char* kFastPilotRegister = "FastPilotRegister";
constexpr const char* kHeatScoring = "HeatScoring";
constexpr const char* kResolveTies = "ResolveTies";
constexpr const char* kSaveReminder = "SaveReminder";
constexpr const char* kColorPrinter = "ColorPrinter";
constexpr const char* kHeatCardLaneColors = "HeatCardLaneColors";
constexpr const char* kHeatCardPageBreak = "HeatCardPageBreak";
constexpr const char* kPrintFont = "PrintFont";
constexpr const char* kPrintTitleFont = "PrintTitleFont";
constexpr const char* kPrintResolution = "PrintResolution";
constexpr const char* kAwardPlaces = "AwardPlaces";
constexpr const char* kMultipleEngineBonus = "MultipleEngineBonus";

}  // namespace

RaceDefaults ReadRaceDefaults(const SettingsStore& s) {
  // An untouched struct supplies the fallbacks, so each default is stated once, in RaceDefaults:
  // without a stored SaveReminder the result is 10.
  const RaceDefaults d;
  RaceDefaults r;
  auto get = [&](const char* key, int fallback) { return s.GetInt(kDefaultsSection, key, fallback); };
  r.limitChannels = get(kLimitChannels, d.limitChannels);
  // Read even when limitChannels is 0, so limits that are switched off are still there to offer.
  for (int c = 0; c < kClassCount; ++c) r.channelLimits[c] = get(kClassLimits[c], d.channelLimits[c]);
  r.limit3Lanes = get(kLimit3Lanes, d.limit3Lanes);
  r.fastPilotRegister = get(kFastPilotRegister, d.fastPilotRegister);
  r.heatScoring = get(kHeatScoring, d.heatScoring);
  r.resolveTies = get(kResolveTies, d.resolveTies);
  r.saveReminder = get(kSaveReminder, d.saveReminder);
  r.colorPrinter = get(kColorPrinter, d.colorPrinter);
  r.heatCardLaneColors = get(kHeatCardLaneColors, d.heatCardLaneColors);
  r.heatCardPageBreak = get(kHeatCardPageBreak, d.heatCardPageBreak);
  r.printFont = s.GetString(kDefaultsSection, kPrintFont, d.printFont);
  r.printTitleFont = s.GetString(kDefaultsSection, kPrintTitleFont, d.printTitleFont);
  r.printResolution = get(kPrintResolution, d.printResolution);
  r.awardPlaces = get(kAwardPlaces, d.awardPlaces);
  r.multipleEngineBonus = get(kMultipleEngineBonus, d.multipleEngineBonus);
  return r;
}

// A field added to RaceDefaults needs a line both here and in ReadRaceDefaults; with either
// missing, the next read gives its default again.
void WriteRaceDefaults(SettingsStore& s, const RaceDefaults& r) {
  auto set = [&](const char* key, int value) { s.SetInt(kDefaultsSection, key, value); };
  set(kLimitChannels, r.limitChannels);
  // Written whatever limitChannels says, so turning limits off does not lose the numbers.
  for (int c = 0; c < kClassCount; ++c) set(kClassLimits[c], r.channelLimits[c]);
  set(kLimit3Lanes, r.limit3Lanes);
  set(kFastPilotRegister, r.fastPilotRegister);
  set(kHeatScoring, r.heatScoring);
  set(kResolveTies, r.resolveTies);
  set(kSaveReminder, r.saveReminder);
  set(kColorPrinter, r.colorPrinter);
  set(kHeatCardLaneColors, r.heatCardLaneColors);
  set(kHeatCardPageBreak, r.heatCardPageBreak);
  s.SetString(kDefaultsSection, kPrintFont, r.printFont);
  s.SetString(kDefaultsSection, kPrintTitleFont, r.printTitleFont);
  set(kPrintResolution, r.printResolution);
  set(kAwardPlaces, r.awardPlaces);
  set(kMultipleEngineBonus, r.multipleEngineBonus);
}

}  // namespace zelta
