#pragma once
// The Enter Results form (dialog 185): one heat's lanes as the director types
// them, the rules that act while typing, and the checks on OK.
#include <array>
#include <cstdint>
#include <string>

#include "scoring/FormSupport.h"

class HALVORaceDoc;
class HALVOHeat;
class Prompter;

class EnterResultsForm {
 public:
  static constexpr int kLanes = 4;
  static constexpr const char* kCaption = "Enter Results";

  enum class Field { None, Finish, Minutes, Seconds, Hundredths, Cuts };
  struct Focus {
    Field field = Field::None;
    int lane = 0;  // 0-3
    bool operator==(const Focus&) const = default;
  };
  enum class Mark { None = -1, Dns = 0, Dnf = 1 };

  // One lane row. The numbers are held as the texts of their fields, since the
  // director may type anything; the checks read them.
  struct Lane {
    bool hasPilot = false;
    int32_t pilot = 0;
    std::string pilotLabel, planeLabel;
    std::string finish = "0", minutes = "0", seconds = "0", hundredths = "0", cuts = "0";
    Mark mark = Mark::None;
    bool breakout = false;  // set by the checks on OK
    int32_t points = 0;     // set by the checks on OK
  };

  // What is stored for a lane after OK; every number is 0 for a marked lane.
  struct LaneResult {
    int32_t finish = 0, cuts = 0, minutes = 0, seconds = 0, hundredths = 0;
    bool dns = false, dnf = false;
    int32_t points = 0;
    bool breakout = false;
  };

  // Spinner ranges (the finish spinner's upper end is FinishUpper()).
  static constexpr int kMinutesMax = 9, kSecondsMax = 59, kHundredthsMax = 99, kCutsMax = 2;

  // Builds the lanes from the heat: stored results of a complete heat, else
  // the class's proposed time. The heat must belong to a round of a class matrix.
  EnterResultsForm(const HALVORaceDoc& race, const HALVOHeat& heat, Prompter& prompter);

  // Proposed time of a heat without results, per class index.
  static int32_t ProposedTime(int classIndex);

  // --- showing ---
  // The full caption: "Enter Results Round %d Heat %d".
  std::string Caption() const;
  int FinishUpper() const { return pilotsPresent_; }
  int PilotsPresent() const { return pilotsPresent_; }
  // While the dialog puts its own values into its fields no rule acts.
  void SetFilling(bool filling) { filling_ = filling; }
  bool Filling() const { return filling_; }
  // The field to focus when the form is shown; None for the default focus.
  Focus FocusField() const { return focus_; }

  const Lane& LaneAt(int lane) const { return lanes_.at(static_cast<size_t>(lane)); }
  int ScoringMode() const { return mode_; }
  int ClassIndex() const { return classIndex_; }

  // --- the director types (lane 0-3) ---
  void EditFinish(int lane, const std::string& text);
  void EditMinutes(int lane, const std::string& text);
  void EditSeconds(int lane, const std::string& text);
  void EditHundredths(int lane, const std::string& text);
  void EditCuts(int lane, const std::string& text);
  void ClickDns(int lane);
  void ClickDnf(int lane);

  // --- OK ---
  FormVerdict CheckOnOk();
  // Valid after CheckOnOk accepted.
  LaneResult Result(int lane) const;

 private:
  struct Read {
    int32_t finish = 0, minutes = 0, seconds = 0, hundredths = 0, cuts = 0;
  };
  Lane& L(int lane) { return lanes_.at(static_cast<size_t>(lane)); }
  void FinishChanged(int lane);
  void CutsChanged(int lane);
  void SetFinishZero(int lane);
  void SetMark(int lane, Mark mark);
  bool IsBreakout(int32_t total) const { return total < breakoutTotal_; }
  FormVerdict Reopen(Focus focus);
  FormVerdict Reopen() { return FormVerdict::Reopen; }
  bool ReadFields(std::array<Read, kLanes>& read);

  Prompter& prompter_;
  std::array<Lane, kLanes> lanes_;
  int pilotsPresent_ = 0;
  int mode_ = 0;  // heat scoring: 0 "1 Cut = 1 Point", 1 "Manual"
  int classIndex_ = -1;
  int32_t lanesInRound_ = 0;  // N
  int32_t breakoutTotal_ = 0;
  int32_t roundNumber_ = 0, heatNumber_ = 0;
  Focus focus_;
  bool filling_ = false;
};
