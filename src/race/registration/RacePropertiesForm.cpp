/*
 * Carries race settings into the Race Properties dialog and back out. The two factories each
 * gather a RaceSettingsEntry, one from the stored defaults and one from an existing race, and hand
 * it to Fill, which writes the fields. On confirmation Validate trims and checks those fields, and
 * Values reads them into a fresh entry; Values reports no errors itself, so it relies on a
 * Validate that passed. The matrix type, the folder and the channel limits are held beside the
 * fields, as members of the form.
 */
#include "race/registration/RacePropertiesForm.h"

#include <ctime>

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "race/HALVORaceDoc.h"
#include "race/registration/RaceDefaults.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {

constexpr const char* kRaceFileExtension = ".rwr";

// The per-class tables share one order, Bronze, Silver, Gold, which must also be that of
// kMaxBreakoutMinutes and the arrays in RaceSettingsEntry, since one class index is used for them
// all.
constexpr int kClassControls[kClassCount] = {RacePropertiesForm::kBronze, RacePropertiesForm::kSilver,
                                             RacePropertiesForm::kGold};
constexpr int kMinutesControls[kClassCount] = {
    RacePropertiesForm::kBronzeMinutes, RacePropertiesForm::kSilverMinutes, RacePropertiesForm::kGoldMinutes};
constexpr int kSecondsControls[kClassCount] = {
    RacePropertiesForm::kBronzeSeconds, RacePropertiesForm::kSilverSeconds, RacePropertiesForm::kGoldSeconds};
// The dialog's own breakout times for a new race: 2:30, 2:00 and 1:30.
constexpr int kNewBreakoutMinutes[kClassCount] = {2, 2, 1};
constexpr int kNewBreakoutSeconds[kClassCount] = {30, 0, 30};

constexpr int kAwardPlacesMin = 1, kAwardPlacesMax = 10;
// The spin range starts at 0, but Validate checks against kAwardPlacesMin, so a 0 in the field is
// refused on confirmation.
constexpr int kAwardSpinMin = 0, kAwardSpinMax = 10;
constexpr int kBonusMax = 100;
constexpr int kSaveReminderMax = 99;
constexpr int kSecondsMax = 59;

// Values a radio group may hold: 1 picks the second button, anything else the first.
int ZeroOrOne(int v) { return v == 1 ? 1 : 0; }

}  // namespace

RacePropertiesForm::RacePropertiesForm(Purpose purpose) : purpose_(purpose) {
  caption_ = zelta::Text(registration_text::kRacePropertiesCaption);
  focus_ = kTitle;
  SetSelectAllOnFocus(kTitle);
  // The first button of each group is the one Fill later passes to StoreRadioValue to address the
  // whole group.
  AddRadioGroup({kPilotsStayInLane, kPilotsChangeLanes});
  AddRadioGroup({kOneCutOnePoint, kManualScoring});
  AddRadioGroup({kTiesByFastTime, kTiesByFlyOff});
  // The matrix type is kept as stored: the race's matrix was built for it.
  SetEnabled(kPilotsStayInLane, false);
  SetEnabled(kPilotsChangeLanes, false);
  SetSpinRange(kAwardPlaces, kAwardSpinMin, kAwardSpinMax);
  // Fill and Values still handle the file name field while it is hidden.
  if (purpose == Purpose::Properties) {
    SetVisible(kFileName, false);
    SetVisible(kFileLabel, false);
  }
}

// The index goes straight into the table, so it must be from 0 to kClassCount - 1.
int RacePropertiesForm::ClassControl(int classIndex) { return kClassControls[classIndex]; }
int RacePropertiesForm::MinutesControl(int classIndex) { return kMinutesControls[classIndex]; }
int RacePropertiesForm::SecondsControl(int classIndex) { return kSecondsControls[classIndex]; }

void RacePropertiesForm::Fill(const RaceSettingsEntry& v) {
  Store(kFileName, v.fileName);
  Store(kTitle, v.title);
  // Stored as it is, without ZeroOrOne: these buttons are for display, and Values returns
  // matrixType_ rather than reading them.
  StoreRadioValue(kPilotsStayInLane, v.matrixType);
  for (int c = 0; c < kClassCount; ++c) {
    StoreChecked(kClassControls[c], v.classes[c]);
    StoreInt(kMinutesControls[c], v.breakoutMinutes[c]);
    StoreInt(kSecondsControls[c], v.breakoutSeconds[c]);
  }
  StoreChecked(kLimitChannels, v.limitChannels);
  // The limits are handed over even when the box above is cleared, so Values returns them either
  // way.
  channelLimits_.SetLimits(v.channelLimits);
  StoreChecked(kFastPilotRegistration, v.fastPilotRegistration);
  StoreChecked(kMax3Lanes, v.max3Lanes);
  StoreRadioValue(kOneCutOnePoint, ZeroOrOne(v.heatScoring));
  StoreInt(kAwardPlaces, v.awardPlaces);
  StoreRadioValue(kTiesByFastTime, ZeroOrOne(v.resolveTies));
  StoreInt(kMultiEngineBonus, v.multiEngineBonus);
  // One number stands for both controls: 25 ticks the box and shows 25, while 0 clears the box and
  // disables the field.
  StoreInt(kSaveReminderChanges, v.saveReminder);
  StoreChecked(kSaveReminder, v.saveReminder > 0);
  SetEnabled(kSaveReminderChanges, v.saveReminder > 0);
  Store(kPrintFont, v.printFont);
  Store(kPrintTitleFont, v.printTitleFont);
  StoreInt(kPrintResolution, v.printResolution);
  StoreChecked(kColour, v.colour);
  StoreChecked(kLaneColours, v.laneColours);
  StoreChecked(kPageBreak, v.pageBreak);
}

RacePropertiesForm RacePropertiesForm::ForNewRace(const RaceDefaults& d, int32_t now,
                                                  const std::string& folder) {
  RacePropertiesForm form(Purpose::NewRace);
  // The folder is not part of RaceSettingsEntry, so Fill cannot set it.
  form.folder_ = folder;
  RaceSettingsEntry v;
  v.fileName = OfferedRaceFileName(now);
  v.title = zelta::Text(registration_text::kDefaultRaceTitle);
  for (int c = 0; c < kClassCount; ++c) {
    v.breakoutMinutes[c] = kNewBreakoutMinutes[c];
    v.breakoutSeconds[c] = kNewBreakoutSeconds[c];
    // A stored 0 leaves the dialog's own limit.
    v.channelLimits[c] = d.channelLimits[c] != 0 ? d.channelLimits[c] : ChannelLimitsForm::kDefault;
  }
  // Here the tick has a stored flag of its own; ForRace has to derive it from the limits.
  v.limitChannels = d.limitChannels != 0;
  v.fastPilotRegistration = d.fastPilotRegister != 0;
  v.max3Lanes = d.limit3Lanes != 0;
  v.heatScoring = d.heatScoring;
  v.awardPlaces = d.awardPlaces;
  v.resolveTies = d.resolveTies;
  v.multiEngineBonus = d.multipleEngineBonus;
  v.saveReminder = d.saveReminder;
  v.printFont = d.printFont;
  v.printTitleFont = d.printTitleFont;
  v.printResolution = d.printResolution;
  v.colour = d.colorPrinter != 0;
  v.laneColours = d.heatCardLaneColors != 0;
  v.pageBreak = d.heatCardPageBreak != 0;
  form.Fill(v);
  return form;
}

RacePropertiesForm RacePropertiesForm::ForRace(const HALVORaceDoc& race) {
  RacePropertiesForm form(Purpose::Properties);
  RaceSettingsEntry v;
  v.fileName = race.raceFileName;
  v.title = race.title;
  v.matrixType = race.matrixType;
  // One class with a limit is enough to tick the box: limits of 0, 8 and 0 tick it, three zeros
  // leave it cleared.
  bool anyLimit = false;
  for (int c = 0; c < kClassCount; ++c) {
    v.classes[c] = race.classUsed[c] != 0;
    v.breakoutMinutes[c] = race.breakout[c].minutes;
    v.breakoutSeconds[c] = race.breakout[c].seconds;
    anyLimit = anyLimit || race.channelLimit[c] != 0;
  }
  v.limitChannels = anyLimit;
  // The limits dialog holds the race's own limits, 0 included; they are what
  // a confirmed dialog stores as the next race's defaults.
  for (int c = 0; c < kClassCount; ++c) v.channelLimits[c] = race.channelLimit[c];
  v.fastPilotRegistration = race.fastPilotRegistration != 0;
  v.max3Lanes = race.max3Lanes != 0;
  v.heatScoring = race.heatScoring;
  v.awardPlaces = race.awardPlaces;
  v.resolveTies = race.resolveTiesByFlyOff;
  v.multiEngineBonus = race.multiEngineBonus;
  v.saveReminder = race.saveReminder;
  v.printFont = race.printFont;
  v.printTitleFont = race.printTitleFont;
  v.printResolution = race.printResolution;
  v.colour = race.colourPrinting != 0;
  v.laneColours = race.heatCardLaneColours != 0;
  v.pageBreak = race.heatCardPageBreak != 0;
  form.Fill(v);
  // Fill sets only the buttons. Without this line Values would report matrix type 0 whatever the
  // race holds.
  form.matrixType_ = race.matrixType;
  // A class can be added to a race but not taken away.
  for (int c = 0; c < kClassCount; ++c) {
    // Only classes already in use are locked: with Bronze alone in the race, Silver and Gold can
    // still be ticked.
    if (v.classes[c]) form.SetEnabled(kClassControls[c], false);
  }
  return form;
}

// Ticking the reminder puts in kSaveReminderOn, not the earlier count: a race with 25 that is
// cleared and ticked again shows 10.
void RacePropertiesForm::CheckChanged(int control) {
  if (control != kSaveReminder) return;
  const bool on = Checked(kSaveReminder);
  if (on)
    StoreInt(kSaveReminderChanges, kSaveReminderOn);
  else
    Store(kSaveReminderChanges, std::string());
  SetEnabled(kSaveReminderChanges, on);
}

FormCheck RacePropertiesForm::Validate(Prompter& prompter) {
  for (int c : {kFileName, kTitle, kPrintFont, kPrintTitleFont}) TrimText(c);
  // dx gathers the outcome for Verdict, while v is only scratch space; Values parses the fields
  // again.
  KelDataExchange dx;
  int v = 0;
  bool ok = true;
  // The checks stop at the first failure, so later fields are not checked in that round. Times are
  // checked for every class, ticked or not: Gold may have 7:59 but not 8:00.
  for (int c = 0; ok && c < kClassCount; ++c) {
    ok = CheckIntRange(prompter, dx, kMinutesControls[c], 0, kMaxBreakoutMinutes[c], v) &&
         CheckIntRange(prompter, dx, kSecondsControls[c], 0, kSecondsMax, v);
  }
  ok = ok && CheckIntRange(prompter, dx, kAwardPlaces, kAwardPlacesMin, kAwardPlacesMax, v) &&
       CheckIntRange(prompter, dx, kMultiEngineBonus, 0, kBonusMax, v);
  // The changes field is empty and off while the reminder is cleared.
  if (ok && Checked(kSaveReminder))
    ok = CheckIntRange(prompter, dx, kSaveReminderChanges, 0, kSaveReminderMax, v);
  // The result is not kept because no check follows; Verdict learns of a failure through dx.
  if (ok) CheckInt(prompter, dx, kPrintResolution, v);
  return Verdict(dx);
}

RaceSettingsEntry RacePropertiesForm::Values() const {
  // The parse result is ignored here, since Validate has already checked the numbers.
  auto number = [this](int control) {
    int v = 0;
    ParseFieldInt(Text(control), v);
    return v;
  };
  RaceSettingsEntry v;
  v.fileName = Text(kFileName);
  v.title = Text(kTitle);
  v.matrixType = matrixType_;
  for (int c = 0; c < kClassCount; ++c) {
    v.classes[c] = Checked(kClassControls[c]);
    v.breakoutMinutes[c] = number(kMinutesControls[c]);
    v.breakoutSeconds[c] = number(kSecondsControls[c]);
  }
  v.limitChannels = Checked(kLimitChannels);
  // Returned whether or not the limits are switched on, so a caller must look at limitChannels as
  // well.
  v.channelLimits = channelLimits_.Limits();
  v.fastPilotRegistration = Checked(kFastPilotRegistration);
  v.max3Lanes = Checked(kMax3Lanes);
  v.heatScoring = Checked(kManualScoring) ? 1 : 0;
  v.awardPlaces = number(kAwardPlaces);
  v.resolveTies = Checked(kTiesByFlyOff) ? 1 : 0;
  v.multiEngineBonus = number(kMultiEngineBonus);
  // A ticked box with a count of 0 passes Validate and gives the same value as a cleared box: no
  // reminder.
  v.saveReminder = Checked(kSaveReminder) ? number(kSaveReminderChanges) : 0;
  v.printFont = Text(kPrintFont);
  v.printTitleFont = Text(kPrintTitleFont);
  v.printResolution = number(kPrintResolution);
  v.colour = Checked(kColour);
  v.laneColours = Checked(kLaneColours);
  v.pageBreak = Checked(kPageBreak);
  return v;
}

std::string OfferedRaceFileName(int32_t now) {
  // localtime_r takes a pointer to time_t, so the 32-bit value is widened first.
  const std::time_t t = now;
  std::tm local{};
  localtime_r(&t, &local);
  // tm_mon counts from 0 and tm_year from 1900: 5 March 2024 has 2, 5 and 124, which gives
  // RC030524.rwr.
  return Format("RC%02d%02d%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100) + kRaceFileExtension;
}

}  // namespace zelta
