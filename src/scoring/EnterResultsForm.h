#pragma once
// The Enter Results form (dialog 185): one heat's lanes as the director types
// them, the rules that act while typing, and the checks on OK.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/Form.h"

namespace zelta {

class HALVORaceDoc;
class HALVOHeat;
class Prompter;

class EnterResultsForm : public Form {
 public:
  static constexpr int kLanes = 4;

  // Controls of lane 1; lane n (0-3) adds n. Every field is a plain edit: any
  // text can be typed, and its spin writes its number into it.
  enum Control : int {
    kFinish = 1155,      // spin 1159
    kMinutes = 1089,     // spin 1094
    kSeconds = 1099,     // spin 1104
    kHundredths = 1499,  // spin 1504
    kCuts = 1079,        // spin 1084
    kDns = 1109,
    kDnf = 1114,
    kLaneLabel = 1124,
    kPilotLabel = 1069,
    kPlaneLabel = 1074,
  };
  enum class Field { Finish, Minutes, Seconds, Hundredths, Cuts };
  // The control of a lane's field.
  static int ControlOf(Field field, int lane);

  enum class Mark { None = -1, Dns = 0, Dnf = 1 };

  // One lane row as the form holds it. The numbers are the texts of their
  // fields, since the director may type anything; the checks read them.
  struct Lane {
    bool hasPilot = false;
    int32_t pilot = 0;
    std::string pilotLabel, planeLabel;
    std::string finish, minutes, seconds, hundredths, cuts;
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
  // the class's proposed time. The heat must belong to a round of a class
  // matrix. prompter shows the warning of the rules while typing.
  EnterResultsForm(const HALVORaceDoc& race, const HALVOHeat& heat, Prompter& prompter);

  // Proposed time of a heat without results, per class index.
  static int32_t ProposedTime(int classIndex);

  int FinishUpper() const { return pilotsPresent_; }
  int PilotsPresent() const { return pilotsPresent_; }
  // While a window puts the form's own values into its fields through the
  // edit calls, no rule acts.
  void SetFilling(bool filling) { filling_ = filling; }
  bool Filling() const { return filling_; }

  Lane LaneAt(int lane) const;
  int ScoringMode() const { return mode_; }
  int ClassIndex() const { return classIndex_; }

  // The director types (lane 0-3): the edits of the lane's controls.
  void EditFinish(int lane, std::string_view text) { SetText(ControlOf(Field::Finish, lane), text); }
  void EditMinutes(int lane, std::string_view text) { SetText(ControlOf(Field::Minutes, lane), text); }
  void EditSeconds(int lane, std::string_view text) { SetText(ControlOf(Field::Seconds, lane), text); }
  void EditHundredths(int lane, std::string_view text) { SetText(ControlOf(Field::Hundredths, lane), text); }
  void EditCuts(int lane, std::string_view text) { SetText(ControlOf(Field::Cuts, lane), text); }
  // A click on the box: it turns over, and the rule then settles it.
  void ClickDns(int lane) { SetChecked(kDns + lane, !Checked(kDns + lane)); }
  void ClickDnf(int lane) { SetChecked(kDnf + lane, !Checked(kDnf + lane)); }

  // The checks on OK, in their fixed order.
  FormCheck Validate(Prompter& prompter) override;
  // Valid after Validate accepted.
  LaneResult Result(int lane) const;

 protected:
  void TextChanged(int control) override;
  void CheckChanged(int control) override;

 private:
  struct Read {
    int32_t finish = 0, minutes = 0, seconds = 0, hundredths = 0, cuts = 0;
  };
  bool HasPilot(int lane) const { return pilot_.at(static_cast<size_t>(lane)) != 0; }
  Mark MarkOf(int lane) const { return mark_.at(static_cast<size_t>(lane)); }
  int32_t Number(Field field, int lane) const;
  void Zero(Field field, int lane) { Store(ControlOf(field, lane), "0"); }
  void FinishChanged(int lane);
  void CutsChanged(int lane);
  void SetFinishZero(int lane);
  void SetMark(int lane, Mark mark);
  bool IsBreakout(int32_t total) const { return total < breakoutTotal_; }
  using Reads = std::array<Read, kLanes>;
  using Times = std::array<int32_t, kLanes>;  // in hundredths; 0 for none
  struct TimesFound {
    bool any = false;   // some placed lane has a time
    int zeroLane = -1;  // the first placed lane without time or cuts
  };
  // The checks on OK, one step each, in Validate's order.
  FormCheck ReadFields(Prompter& prompter, Reads& read) const;
  FormCheck CheckRanges(Prompter& prompter, const Reads& read) const;
  int ScoreLanes(const Reads& read, Times& time);
  FormCheck CheckTimes(Prompter& prompter, const Times& time, const Reads& read, const FormCheck& reopen,
                       TimesFound& found);
  FormCheck CheckFinishes(Prompter& prompter, const Reads& read, int placedCount,
                          const FormCheck& reopen) const;
  FormCheck CheckDidNotLanes(Prompter& prompter, const Reads& read) const;
  FormCheck ConfirmProposedTimes(Prompter& prompter, const Times& time) const;
  FormCheck ConfirmZeroTimes(Prompter& prompter, const TimesFound& found) const;
  FormCheck ConfirmOrderAgainstTimes(Prompter& prompter, const Reads& read, const Times& time) const;

  Prompter& prompter_;
  std::array<int32_t, kLanes> pilot_{};  // 0: the row has no pilot
  // The did-not marks; the DNS and DNF boxes show them.
  std::array<Mark, kLanes> mark_{Mark::None, Mark::None, Mark::None, Mark::None};
  std::array<bool, kLanes> breakout_{};
  std::array<int32_t, kLanes> points_{};
  int pilotsPresent_ = 0;
  int mode_ = 0;  // heat scoring: 0 "1 Cut = 1 Point", 1 "Manual"
  int classIndex_ = -1;
  int32_t lanesInRound_ = 0;  // N
  int32_t breakoutTotal_ = 0;
  // The time a heat without results opened with in every lane; 0 for a heat
  // that had results.
  int32_t proposedTotal_ = 0;
  bool filling_ = false;
};

}  // namespace zelta
