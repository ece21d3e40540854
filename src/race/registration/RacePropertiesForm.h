#pragma once
// The Race Properties dialog (140) of New Race and Properties, with the Set
// Channel Limits dialog it opens.
#include <array>
#include <cstdint>
#include <string>

#include "forms/Form.h"
#include "race/records/Classes.h"
#include "race/registration/ChannelLimitsForm.h"

namespace zelta {

class HALVORaceDoc;
struct RaceDefaults;

// The dialog's values once taken over.
struct RaceSettingsEntry {
  std::string fileName;  // as typed (New Race only)
  std::string title;
  int matrixType = 0;
  std::array<bool, kClassCount> classes{};
  std::array<int, kClassCount> breakoutMinutes{};
  std::array<int, kClassCount> breakoutSeconds{};
  bool limitChannels = false;
  std::array<int, kClassCount> channelLimits{};  // as the Set Channel Limits dialog holds them
  bool fastPilotRegistration = false;
  bool max3Lanes = false;
  int heatScoring = 0;  // 0 one cut one point, 1 manual
  int awardPlaces = 0;
  int resolveTies = 0;  // 0 fast time, 1 fly off
  int multiEngineBonus = 0;
  int saveReminder = 0;  // changes between reminders, 0 none
  std::string printFont, printTitleFont;
  int printResolution = 0;
  bool colour = false;
  bool laneColours = false;
  bool pageBreak = false;
};

class RacePropertiesForm : public Form {
 public:
  enum Control : int {
    kFileName = 1000,
    kFileLabel = 1259,
    kTitle = 1001,
    kPilotsStayInLane = 1242,  // matrix type radio buttons, both disabled
    kPilotsChangeLanes = 1243,
    kBronze = 1240,  // class check boxes
    kSilver = 1216,
    kGold = 1217,
    kBronzeMinutes = 1333,
    kSilverMinutes = 1334,
    kGoldMinutes = 1335,
    kBronzeSeconds = 1336,
    kSilverSeconds = 1337,
    kGoldSeconds = 1338,
    kLimitChannels = 1255,
    kFastPilotRegistration = 1260,
    kMax3Lanes = 1319,
    kOneCutOnePoint = 1310,  // heat scoring radio buttons
    kManualScoring = 1311,
    kAwardPlaces = 1244,     // spin 1245
    kTiesByFastTime = 1292,  // resolve ties radio buttons
    kTiesByFlyOff = 1293,
    kMultiEngineBonus = 1342,
    kSaveReminder = 1317,
    kSaveReminderChanges = 1318,
    kPrintFont = 1223,
    kPrintTitleFont = 1225,
    kPrintResolution = 1271,
    kColour = 1272,
    kLaneColours = 1345,
    kPageBreak = 1344,
  };
  // The highest breakout minutes of Bronze, Silver and Gold.
  static constexpr int kMaxBreakoutMinutes[kClassCount] = {9, 8, 7};
  static constexpr int kSaveReminderOn = 10;

  enum class Purpose { NewRace, Properties };

  // New Race: the stored defaults, the dialog's breakout times, no class, and
  // the file name offered for today (now) in folder.
  static RacePropertiesForm ForNewRace(const RaceDefaults& defaults, int32_t now, const std::string& folder);
  // Properties: the race's own settings; its classes cannot be taken away.
  static RacePropertiesForm ForRace(const HALVORaceDoc& race);

  Purpose GetPurpose() const { return purpose_; }
  // The folder the new race file goes into (New Race). The window may let the
  // director choose another; the file name field names a file in it.
  const std::string& Folder() const { return folder_; }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  static int ClassControl(int classIndex);
  static int MinutesControl(int classIndex);
  static int SecondsControl(int classIndex);

  // The limits of the Set Channel Limits dialog; they stay with this dialog
  // while it is shown again.
  ChannelLimitsForm& ChannelLimits() { return channelLimits_; }
  const ChannelLimitsForm& ChannelLimits() const { return channelLimits_; }

  // Takes the fields over: trims the texts and checks every number's range.
  FormCheck Validate(Prompter& prompter) override;
  // The values (after a passing Validate).
  RaceSettingsEntry Values() const;

 protected:
  void CheckChanged(int control) override;

 private:
  explicit RacePropertiesForm(Purpose purpose);
  void Fill(const RaceSettingsEntry& values);

  Purpose purpose_;
  int matrixType_ = 0;  // kept as stored, whatever the buttons can show
  std::string folder_;
  ChannelLimitsForm channelLimits_;
};

// The race file name offered for a new race: "RC" with month, day and
// two-digit year of the local date at now, and ".rwr".
std::string OfferedRaceFileName(int32_t now);

}  // namespace zelta
