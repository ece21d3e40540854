/*
 * Holds the lanes of one heat as editable texts, keeps them consistent while the director types,
 * and checks and scores them on OK. The constructor fills the rows from the heat; TextChanged and
 * CheckChanged then apply the rules for finishes, cuts and the two marks. Validate turns the texts
 * into numbers once, scores them into points_ and breakout_, and stops at the first check that
 * wants the form shown again. Result joins those two arrays with the current texts, so it is meant
 * to be read after Validate has accepted.
 */
#include "scoring/EnterResultsForm.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelTexts.h"
#include "kel/KelValidate.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "scoring/FormSupport.h"
#include "scoring/ScoringTexts.h"

namespace zelta {

namespace {

// Indexed by class and counted in hundredths of a second: 2 * 6000 + 40 * 100 + 50 = 16050.
constexpr int32_t kProposed[3] = {16050, 13050, 10050};  // 2:40.50, 2:10.50, 1:40.50

using Field = EnterResultsForm::Field;
constexpr Field kFields[] = {Field::Finish, Field::Minutes, Field::Seconds, Field::Hundredths, Field::Cuts};

std::string PlaneLabel(const HALVORaceDoc& race, const HALVOPilot& pilot) {
  int32_t m = pilot.PrimaryPlaneNumber(race.planes);
  // The backup plane is used when the primary number is 0; a number without a plane record gives
  // an empty label.
  if (m == 0) m = pilot.BackupPlaneNumber(race.planes);
  const HALVOPlane* plane = race.PlaneByNumber(m);
  return plane ? plane->colour + " " + plane->type : std::string();
}

// The lane (0-3) of a control in the row block starting at first, or -1.
int LaneOf(int control, int first) {
  // With first at 100, control 103 is lane 3, while 99 and 104 both give -1.
  const int lane = control - first;
  return lane >= 0 && lane < EnterResultsForm::kLanes ? lane : -1;
}

}  // namespace

int32_t EnterResultsForm::ProposedTime(int classIndex) {
  return classIndex >= 0 && classIndex < 3 ? kProposed[classIndex] : 0;
}

int EnterResultsForm::ControlOf(Field field, int lane) {
  switch (field) {
    case Field::Finish:
      return kFinish + lane;
    case Field::Minutes:
      return kMinutes + lane;
    case Field::Seconds:
      return kSeconds + lane;
    case Field::Hundredths:
      return kHundredths + lane;
    case Field::Cuts:
      return kCuts + lane;
  }
  return 0;
}

EnterResultsForm::EnterResultsForm(const HALVORaceDoc& race, const HALVOHeat& heat, Prompter& prompter)
    : prompter_(prompter) {
  mode_ = race.heatScoring;
  int32_t roundNumber = 0;
  // A heat may have no round, and a round no matrix; lanesInRound_ and classIndex_ then keep their
  // initial values.
  if (const HALVORound* round = heat.round) {
    roundNumber = round->number;
    lanesInRound_ = round->valueD;
    if (round->matrix) classIndex_ = round->matrix->classIndex;
  }
  caption_ = std::string(zelta::Text(scoring_text::kEnterResultsCaption)) + " " +
             FormatText(scoring_text::kRoundHeat, roundNumber, heat.number);
  // Guards the index into the race's per-class tables. An unknown class is offered every lane and
  // gets a breakout total of 0.
  const bool known = classIndex_ >= 0 && classIndex_ < 3;
  const int32_t maxLanes = known ? race.maxLanes[static_cast<size_t>(classIndex_)] : HALVOHeat::kLanes;
  breakoutTotal_ = known ? race.breakout[static_cast<size_t>(classIndex_)].total : 0;
  HALVOHeatTime proposed;
  proposed.SetTotal(ProposedTime(classIndex_));
  // Set only while the heat is still open; at 0 ConfirmProposedTimes skips its question.
  if (!heat.IsComplete()) proposedTotal_ = proposed.total;

  for (int l = 0; l < kLanes; ++l) {
    for (Field f : kFields) Zero(f, l);
    // A lane beyond the class's maximum is treated as empty even if the heat names a pilot there.
    const int32_t n = l < maxLanes ? heat.lanePilot[l] : 0;
    if (n == 0) {
      // Every control of a row without a pilot is hidden.
      for (int c : {kFinish, kMinutes, kSeconds, kHundredths, kCuts, kDns, kDnf, kLaneLabel, kPilotLabel,
                    kPlaneLabel})
        SetVisible(c + l, false);
      continue;
    }
    // Stored and counted before the pilot is looked up, so a number without a pilot record still
    // gets an editable row, just without labels.
    pilot_[static_cast<size_t>(l)] = n;
    ++pilotsPresent_;
    if (const HALVOPilot* pilot = race.PilotByNumber(n)) {
      Store(kPilotLabel + l, pilot->firstName + " " + pilot->lastName);
      Store(kPlaneLabel + l, PlaneLabel(race, *pilot));
    }
    if (heat.IsComplete()) {
      // Not started is tested before not finished, so a lane with both flags at 0 is shown as DNS.
      if (heat.laneStarted[l] == 0) {
        SetMark(l, Mark::Dns);
      } else if (heat.laneFinished[l] == 0) {
        SetMark(l, Mark::Dnf);
      } else {
        StoreInt(kFinish + l, heat.laneFinish[l]);
        StoreInt(kCuts + l, heat.laneCuts[l]);
        StoreInt(kMinutes + l, heat.laneTime[l].minutes);
        StoreInt(kSeconds + l, heat.laneTime[l].seconds);
        StoreInt(kHundredths + l, heat.laneTime[l].hundredths);
      }
    } else {
      StoreInt(kMinutes + l, proposed.minutes);
      StoreInt(kSeconds + l, proposed.seconds);
      StoreInt(kHundredths + l, proposed.hundredths);
    }
  }

  // A second pass, because the upper limit of the finish is the number of pilots, known only after
  // the first.
  for (int l = 0; l < kLanes; ++l) {
    if (!HasPilot(l)) continue;
    SetSpinRange(kFinish + l, 0, pilotsPresent_);
    SetSpinRange(kMinutes + l, 0, kMinutesMax);
    SetSpinRange(kSeconds + l, 0, kSecondsMax);
    SetSpinAcceleration(kSeconds + l, {{0, 1}, {1000, 2}, {2000, 5}});
    SetSpinRange(kHundredths + l, 0, kHundredthsMax);
    SetSpinAcceleration(kHundredths + l, {{0, 1}, {1000, 5}, {2000, 10}});
    SetSpinRange(kCuts + l, 0, kCutsMax);
    for (Field f : kFields) SetSelectAllOnFocus(ControlOf(f, l));
  }
}

// The texts are those on the form now, whereas breakout and points are as the last validation left
// them.
EnterResultsForm::Lane EnterResultsForm::LaneAt(int lane) const {
  Lane l;
  const auto i = static_cast<size_t>(lane);
  l.hasPilot = HasPilot(lane);
  l.pilot = pilot_.at(i);
  l.pilotLabel = Text(kPilotLabel + lane);
  l.planeLabel = Text(kPlaneLabel + lane);
  l.finish = Text(kFinish + lane);
  l.minutes = Text(kMinutes + lane);
  l.seconds = Text(kSeconds + lane);
  l.hundredths = Text(kHundredths + lane);
  l.cuts = Text(kCuts + lane);
  l.mark = MarkOf(lane);
  l.breakout = breakout_.at(i);
  l.points = points_.at(i);
  return l;
}

// Serves the typing rules and Result. ReadFields does its own parsing, because on OK a text that
// is not a whole number must be refused.
int32_t EnterResultsForm::Number(Field field, int lane) const {
  return NumberOrZero(Text(ControlOf(field, lane)));
}

// --- rules while typing ---

void EnterResultsForm::TextChanged(int control) {
  // While filling_ is set, changes to the controls do not run the rules.
  if (filling_) return;
  if (const int lane = LaneOf(control, kFinish); lane >= 0) FinishChanged(lane);
  if (const int lane = LaneOf(control, kCuts); lane >= 0) CutsChanged(lane);
}

void EnterResultsForm::CheckChanged(int control) {
  if (filling_) return;
  // A click on a box that is already checked leaves it checked.
  if (const int lane = LaneOf(control, kDns); lane >= 0) SetMark(lane, Mark::Dns);
  if (const int lane = LaneOf(control, kDnf); lane >= 0) SetMark(lane, Mark::Dnf);
}

// Setting the finish field is an edit of it like any other, so its rule runs.
void EnterResultsForm::SetFinishZero(int lane) {
  Zero(Field::Finish, lane);
  FinishChanged(lane);
}

void EnterResultsForm::FinishChanged(int lane) {
  // Any edit of the finish, even to 0, takes the lane out of DNS or DNF. SetMark depends on
  // knowing this.
  mark_.at(static_cast<size_t>(lane)) = Mark::None;
  StoreChecked(kDns + lane, false);
  StoreChecked(kDnf + lane, false);
  // Also ends the recursion: a refusal below calls SetFinishZero, which comes back here with a
  // finish of 0.
  if (Number(Field::Finish, lane) == 0) return;
  // Hundredths are left out: a finish is refused only for a time clearly below breakout.
  const int64_t t =
      int64_t{Number(Field::Minutes, lane)} * 6000 + int64_t{Number(Field::Seconds, lane)} * 100;
  // A t of 0 means no time has been entered yet, and the finish may be typed first. The sum is 64
  // bits wide because the ranges are checked only on OK, and large typed minutes times 6000 would
  // overflow 32 bits.
  if (t != 0 && t < breakoutTotal_) {
    prompter_.Warning(Msg(scoring_text::kMustFinishZero, lane + 1));
    SetFinishZero(lane);
  }
}

void EnterResultsForm::CutsChanged(int lane) {
  const int32_t cuts = Number(Field::Cuts, lane);
  // Two cuts cost the lane its finish and time in either mode, a single cut only in mode 0.
  // ScoreLanes applies the same distinction when it gives the points.
  if (cuts >= 2 || (cuts == 1 && mode_ == 0)) {
    SetFinishZero(lane);
    for (Field f : {Field::Minutes, Field::Seconds, Field::Hundredths}) Zero(f, lane);
  }
}

void EnterResultsForm::SetMark(int lane, Mark mark) {
  for (Field f : {Field::Minutes, Field::Seconds, Field::Hundredths, Field::Cuts}) Zero(f, lane);
  SetFinishZero(lane);
  // Has to follow SetFinishZero, which runs FinishChanged and so clears the mark and both boxes.
  // Storing both boxes here also makes DNS and DNF exclude each other.
  mark_.at(static_cast<size_t>(lane)) = mark;
  StoreChecked(kDns + lane, mark == Mark::Dns);
  StoreChecked(kDnf + lane, mark == Mark::Dnf);
}

// --- checks on OK ---

FormCheck EnterResultsForm::Validate(Prompter& prompter) {
  // A check that re-opens without naming a field keeps the focus where it was.
  const FormCheck reopen = FormCheck::Reopen(Focus());

  // One snapshot of the numbers serves all the checks. ScoreLanes empties some of the controls,
  // but read keeps what was typed.
  Reads read{};
  if (FormCheck c = ReadFields(prompter, read); !c) return c;
  if (FormCheck c = CheckRanges(prompter, read); !c) return c;

  Times time{};
  // Runs before the checks below because they need the lane times and the number of placed lanes.
  const int placedCount = ScoreLanes(read, time);
  // Nothing placed: nothing to check against.
  if (placedCount == 0) return FormCheck::Accept();

  if (FormCheck c = ConfirmProposedTimes(prompter, time); !c) return c;
  TimesFound found;
  // Must come before CheckFinishes, which relies on the breakout_ flags set in here.
  if (FormCheck c = CheckTimes(prompter, time, read, reopen, found); !c) return c;
  if (FormCheck c = CheckFinishes(prompter, read, placedCount, reopen); !c) return c;
  if (FormCheck c = CheckDidNotLanes(prompter, read); !c) return c;
  if (FormCheck c = ConfirmZeroTimes(prompter, found); !c) return c;
  return ConfirmOrderAgainstTimes(prompter, read, time);
}

FormCheck EnterResultsForm::ReadFields(Prompter& prompter, Reads& read) const {
  for (int i = 0; i < kLanes; ++i) {
    if (!HasPilot(i)) continue;
    Read& r = read[static_cast<size_t>(i)];
    const std::pair<Field, int32_t*> fields[] = {
        {Field::Finish, &r.finish},         {Field::Minutes, &r.minutes}, {Field::Seconds, &r.seconds},
        {Field::Hundredths, &r.hundredths}, {Field::Cuts, &r.cuts},
    };
    for (const auto& [field, target] : fields) {
      const int control = ControlOf(field, i);
      // Parsed into a wider type so that a number outside 32 bits can be refused before the cast
      // below would change it.
      long long v = 0;
      // Stay in the dialog rather than score the heat with stale values; the
      // message says which of the twenty fields it is.
      if (!KelParseInt(Text(control), v) || v < INT32_MIN || v > INT32_MAX) {
        static constexpr int kFieldNames[] = {scoring_text::kFieldFinish, scoring_text::kFieldMinutes,
                                              scoring_text::kFieldSeconds, scoring_text::kFieldHundredths,
                                              scoring_text::kFieldCuts};
        // The table is indexed by the value of Field, so its entries must stay in the order of
        // that enum.
        const std::string name = FormatText(kFieldNames[static_cast<int>(field)]);
        prompter.Warning(Msg(scoring_text::kLaneFieldInteger, i + 1, name.c_str()));
        return FormCheck::Reopen(control);
      }
      *target = static_cast<int32_t>(v);
    }
  }
  return FormCheck::Accept();
}

FormCheck EnterResultsForm::CheckRanges(Prompter& prompter, const Reads& read) const {
  for (int i = 0; i < kLanes; ++i) {
    if (!HasPilot(i)) continue;
    const Read& r = read[static_cast<size_t>(i)];
    const bool badMinutes = r.minutes < 0 || r.minutes > kMinutesMax;
    const bool badSeconds = r.seconds < 0 || r.seconds > kSecondsMax;
    const bool badHundredths = r.hundredths < 0 || r.hundredths > kHundredthsMax;
    if (badMinutes || badSeconds || badHundredths) {
      prompter.Error(Msg(scoring_text::kInvalidTime, i + 1));
      // The focus goes to the first bad part in reading order: with both minutes and hundredths
      // out of range, it lands on the minutes.
      const Field f = badMinutes ? Field::Minutes : badSeconds ? Field::Seconds : Field::Hundredths;
      return FormCheck::Reopen(ControlOf(f, i));
    }
    if (r.cuts > kCutsMax) {
      prompter.Error(Msg(scoring_text::kTooManyCuts, i + 1));
      return FormCheck::Reopen(kCuts + i);
    }
    if (r.cuts < 0) {
      // A negative count would be stored as it stands and scored as a clean lap.
      prompter.Warning(MsgText(kel_text::kParseIntRange, KelIntRangeMessage(0, kCutsMax)));
      return FormCheck::Reopen(kCuts + i);
    }
  }
  return FormCheck::Accept();
}

// Each lane's time and points; a lane cut out of the heat loses its finish
// and time. Returns how many lanes are placed.
int EnterResultsForm::ScoreLanes(const Reads& read, Times& time) {
  int placedCount = 0;
  for (int i = 0; i < kLanes; ++i) {
    if (!HasPilot(i)) continue;
    const auto li = static_cast<size_t>(i);
    const Read& r = read[li];
    // In hundredths of a second: 2:10.50 becomes 12000 + 1000 + 50 = 13050.
    time[li] = r.minutes * 6000 + r.seconds * 100 + r.hundredths;
    // Both results are reset first, since an earlier OK that failed a later check may have left
    // values behind.
    breakout_[li] = false;
    points_[li] = 0;
    // A marked lane keeps 0 points and is not counted as placed. Its time stays in the array, but
    // CheckDidNotLanes refuses one above 0.
    if (MarkOf(i) != Mark::None) continue;
    if (r.cuts == 2 || (r.cuts == 1 && mode_ == 0)) {
      // In mode 0 a single cut still earns 1 point; two cuts earn none in either mode.
      points_[li] = r.cuts == 2 ? 0 : 1;
      // Empties the controls, so Result later reports no finish or time for this lane.
      for (Field f : {Field::Finish, Field::Minutes, Field::Seconds, Field::Hundredths}) Zero(f, i);
      time[li] = 0;
    } else {
      ++placedCount;
      // With lanesInRound_ at 4, first place earns 4 points and fourth place 1; a finish of 0
      // earns none.
      points_[li] = r.finish > 0 ? lanesInRound_ - r.finish + 1 : 0;
    }
  }
  return placedCount;
}

// Breakouts are marked; a time too low for the class needs the director's yes.
FormCheck EnterResultsForm::CheckTimes(Prompter& prompter, const Times& time, const Reads& read,
                                       const FormCheck& reopen, TimesFound& found) {
  for (int i = 0; i < kLanes; ++i) {
    if (!HasPilot(i) || MarkOf(i) != Mark::None) continue;
    const auto li = static_cast<size_t>(i);
    if (time[li] != 0) {
      found.any = true;
      // A breakout is only flagged here, and CheckFinishes then insists on a finish of 0. The
      // question about a low time is for the lanes that are not breakouts.
      if (IsBreakout(time[li])) {
        breakout_[li] = true;
      } else {
        HALVOHeatTime t;
        t.SetTotal(time[li]);
        if (!t.PlausibleForClass(classIndex_) &&
            !prompter.AskYesNo(Msg(scoring_text::kTimeTooLow, t.Text().c_str(), i + 1))) {
          return reopen;
        }
      }
    } else if (found.zeroLane < 0 && read[li].cuts < 1) {
      // Remembers the first unmarked lane with neither a time nor a cut; ConfirmZeroTimes puts the
      // focus there. A lane with a cut may have no time without being asked about.
      found.zeroLane = i;
    }
  }
  return FormCheck::Accept();
}

// Finish positions: in range, none for a breakout or two cuts, no two alike.
FormCheck EnterResultsForm::CheckFinishes(Prompter& prompter, const Reads& read, int placedCount,
                                          const FormCheck& reopen) const {
  for (int i = 0; i < kLanes; ++i) {
    if (!HasPilot(i)) continue;
    const auto li = static_cast<size_t>(i);
    const Read& r = read[li];
    const int32_t f = r.finish;
    if (MarkOf(i) == Mark::None) {
      // With three placed lanes, an ordinary lane must have a finish from 1 to 3. A finish of 0 is
      // accepted only for a breakout or for one or two cuts.
      const bool ok = (f >= 1 && f <= placedCount && !breakout_[li]) ||
                      (f == 0 && (r.cuts == 1 || r.cuts == 2 || breakout_[li]));
      if (!ok) {
        if (breakout_[li] && f > 0) {
          prompter.Error(Msg(scoring_text::kBreakoutWithFinish, i + 1));
        } else {
          prompter.Error(Msg(scoring_text::kFinishRange, 1, placedCount));
        }
        return FormCheck::Reopen(kFinish + i);
      }
    }
    if (f > 0) {
      if (r.cuts >= 2) {
        prompter.Error(Msg(scoring_text::kMaxCutsWithFinish, i + 1));
        return FormCheck::Reopen(kFinish + i);
      }
      // Two lanes that both say 2 are refused. Either could be the wrong one, so the focus stays
      // where it was instead of going to one of them.
      for (int j = 0; j < kLanes; ++j) {
        if (j != i && HasPilot(j) && MarkOf(j) == Mark::None && read[static_cast<size_t>(j)].finish == f) {
          prompter.Error(Msg(scoring_text::kFinishesDiffer));
          return reopen;
        }
      }
    }
  }
  return FormCheck::Accept();
}

// A did-not lane has no time.
FormCheck EnterResultsForm::CheckDidNotLanes(Prompter& prompter, const Reads& read) const {
  for (int i = 0; i < kLanes; ++i) {
    // SetMark clears the time, but typing a new time does not take the mark off again, so the
    // contradiction can still arise and is caught here.
    if (!HasPilot(i) || MarkOf(i) == Mark::None) continue;
    const Read& r = read[static_cast<size_t>(i)];
    if (r.minutes > 0) {
      prompter.Error(Msg(scoring_text::kInvalidMinutes, i + 1));
      return FormCheck::Reopen(kMinutes + i);
    }
    if (r.seconds > 0) {
      prompter.Error(Msg(scoring_text::kInvalidSeconds, i + 1));
      return FormCheck::Reopen(kSeconds + i);
    }
    if (r.hundredths > 0) {
      prompter.Error(Msg(scoring_text::kInvalidHundredths, i + 1));
      return FormCheck::Reopen(kHundredths + i);
    }
  }
  return FormCheck::Accept();
}

// A placed lane that still shows the time the heat opened with was most
// likely never timed: one question for all of them, No by default.
FormCheck EnterResultsForm::ConfirmProposedTimes(Prompter& prompter, const Times& time) const {
  if (proposedTotal_ == 0) return FormCheck::Accept();
  std::vector<int> lanes;
  for (int i = 0; i < kLanes; ++i) {
    // The match is exact: a time one hundredth away from the proposal counts as entered by the
    // director.
    if (HasPilot(i) && MarkOf(i) == Mark::None && time[static_cast<size_t>(i)] == proposedTotal_)
      lanes.push_back(i);
  }
  if (lanes.empty()) return FormCheck::Accept();
  HALVOHeatTime proposed;
  proposed.SetTotal(proposedTotal_);
  MsgText question;
  if (lanes.size() == 1) {
    question = Msg(scoring_text::kProposedTimeOne, lanes[0] + 1, proposed.Text().c_str());
  } else {
    std::string names = FormatText(scoring_text::kLaneListFirst, lanes[0] + 1);
    for (size_t k = 1; k < lanes.size(); ++k) {
      // Lanes 1, 2 and 4 are built from the first, next and last texts in turn; two lanes use only
      // the first and last.
      const int id = k + 1 == lanes.size() ? scoring_text::kLaneListLast : scoring_text::kLaneListNext;
      names += FormatText(id, lanes[k] + 1);
    }
    question = Msg(scoring_text::kProposedTimeMany, names.c_str(), proposed.Text().c_str());
  }
  if (prompter.AskYesNo(std::move(question).WithDefault(MsgAnswer::No))) return FormCheck::Accept();
  return FormCheck::Reopen(kMinutes + lanes[0]);
}

FormCheck EnterResultsForm::ConfirmZeroTimes(Prompter& prompter, const TimesFound& found) const {
  // Asks when some lanes have a time and another has none, and with a different text when no lane
  // has one. If every lane that needs a time has it, nothing is asked.
  if (found.any && found.zeroLane >= 0) {
    if (!prompter.AskYesNo(Msg(scoring_text::kSomeTimesZero)))
      return FormCheck::Reopen(kMinutes + found.zeroLane);
  } else if (!found.any) {
    if (!prompter.AskYesNo(Msg(scoring_text::kAllTimesZero))) return FormCheck::Reopen(kMinutes);
  }
  return FormCheck::Accept();
}

// A better finish with a slower time needs the director's yes.
FormCheck EnterResultsForm::ConfirmOrderAgainstTimes(Prompter& prompter, const Reads& read,
                                                     const Times& time) const {
  for (int i = 0; i < kLanes; ++i) {
    const auto li = static_cast<size_t>(i);
    const int32_t fi = read[li].finish;
    if (!HasPilot(i) || fi <= 0) continue;
    for (int j = 0; j < kLanes; ++j) {
      const auto lj = static_cast<size_t>(j);
      const int32_t fj = read[lj].finish;
      if (j == i || !HasPilot(j) || fj <= 0) continue;
      // The test fi < fj holds from one side of a pair only, so each pair is asked about at most
      // once. If lane 1 is first with 13050 and lane 3 second with 12000, the question comes up; a
      // lane without a time is left out. A yes moves on to the next pair.
      if (fi < fj && time[li] != 0 && time[lj] != 0 && time[li] > time[lj] &&
          !prompter.AskYesNo(Msg(scoring_text::kOrderAgainstTime, i + 1, j + 1))) {
        return FormCheck::Reopen(kMinutes + i);
      }
    }
  }
  return FormCheck::Accept();
}

EnterResultsForm::LaneResult EnterResultsForm::Result(int lane) const {
  LaneResult r;
  if (!HasPilot(lane)) return r;
  const Mark mark = MarkOf(lane);
  r.dns = mark == Mark::Dns;
  r.dnf = mark == Mark::Dnf;
  // A marked lane reports its mark alone; the other values stay as a new LaneResult has them.
  if (mark != Mark::None) return r;
  // Read from the controls and not from the numbers Validate worked with, so what ScoreLanes
  // emptied comes out as zero.
  r.finish = Number(Field::Finish, lane);
  r.cuts = Number(Field::Cuts, lane);
  r.minutes = Number(Field::Minutes, lane);
  r.seconds = Number(Field::Seconds, lane);
  r.hundredths = Number(Field::Hundredths, lane);
  r.points = points_.at(static_cast<size_t>(lane));
  r.breakout = breakout_.at(static_cast<size_t>(lane));
  return r;
}

}  // namespace zelta
