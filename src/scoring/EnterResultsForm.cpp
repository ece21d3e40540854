#include "scoring/EnterResultsForm.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "scoring/ScoringTexts.h"

namespace {

constexpr int32_t kProposed[3] = {16050, 13050, 10050};  // 2:40.50, 2:10.50, 1:40.50

std::string PlaneLabel(const HALVORaceDoc& race, const HALVOPilot& pilot) {
  int32_t m = pilot.PrimaryPlaneNumber(race.planes);
  if (m == 0) m = pilot.BackupPlaneNumber(race.planes);
  const HALVOPlane* plane = race.PlaneByNumber(m);
  return plane ? plane->colour + " " + plane->type : std::string();
}

std::string Zero() { return "0"; }

}  // namespace

int32_t EnterResultsForm::ProposedTime(int classIndex) {
  return classIndex >= 0 && classIndex < 3 ? kProposed[classIndex] : 0;
}

EnterResultsForm::EnterResultsForm(const HALVORaceDoc& race, const HALVOHeat& heat, Prompter& prompter)
    : prompter_(prompter) {
  mode_ = race.heatScoring;
  heatNumber_ = heat.number;
  if (const HALVORound* round = heat.round) {
    roundNumber_ = round->number;
    lanesInRound_ = round->valueD;
    if (round->matrix) classIndex_ = round->matrix->classIndex;
  }
  const bool known = classIndex_ >= 0 && classIndex_ < 3;
  const int32_t maxLanes = known ? race.maxLanes[static_cast<size_t>(classIndex_)] : HALVOHeat::kLanes;
  breakoutTotal_ = known ? race.breakout[static_cast<size_t>(classIndex_)].total : 0;
  HALVOHeatTime proposed;
  proposed.SetTotal(ProposedTime(classIndex_));

  for (int l = 0; l < kLanes && l < maxLanes; ++l) {
    const int32_t n = heat.lanePilot[l];
    if (n == 0) continue;
    Lane& lane = L(l);
    lane.hasPilot = true;
    lane.pilot = n;
    ++pilotsPresent_;
    if (const HALVOPilot* pilot = race.PilotByNumber(n)) {
      lane.pilotLabel = pilot->firstName + " " + pilot->lastName;
      lane.planeLabel = PlaneLabel(race, *pilot);
    }
    if (heat.IsComplete()) {
      if (heat.laneStarted[l] == 0) {
        lane.mark = Mark::Dns;
      } else if (heat.laneFinished[l] == 0) {
        lane.mark = Mark::Dnf;
      } else {
        lane.finish = std::to_string(heat.laneFinish[l]);
        lane.cuts = std::to_string(heat.laneCuts[l]);
        lane.minutes = std::to_string(heat.laneTime[l].minutes);
        lane.seconds = std::to_string(heat.laneTime[l].seconds);
        lane.hundredths = std::to_string(heat.laneTime[l].hundredths);
      }
    } else {
      lane.minutes = std::to_string(proposed.minutes);
      lane.seconds = std::to_string(proposed.seconds);
      lane.hundredths = std::to_string(proposed.hundredths);
    }
  }
}

std::string EnterResultsForm::Caption() const {
  return std::string(kCaption) + " " + FormatText(scoring_text::kRoundHeat, roundNumber_, heatNumber_);
}

// --- rules while typing ---

void EnterResultsForm::EditFinish(int lane, const std::string& text) {
  L(lane).finish = text;
  if (!filling_) FinishChanged(lane);
}

void EnterResultsForm::EditMinutes(int lane, const std::string& text) { L(lane).minutes = text; }
void EnterResultsForm::EditSeconds(int lane, const std::string& text) { L(lane).seconds = text; }
void EnterResultsForm::EditHundredths(int lane, const std::string& text) { L(lane).hundredths = text; }

void EnterResultsForm::EditCuts(int lane, const std::string& text) {
  L(lane).cuts = text;
  if (!filling_) CutsChanged(lane);
}

void EnterResultsForm::ClickDns(int lane) {
  if (!filling_) SetMark(lane, Mark::Dns);
}

void EnterResultsForm::ClickDnf(int lane) {
  if (!filling_) SetMark(lane, Mark::Dnf);
}

// Setting the finish field is an edit of it like any other, so its rule runs.
void EnterResultsForm::SetFinishZero(int lane) {
  L(lane).finish = Zero();
  FinishChanged(lane);
}

void EnterResultsForm::FinishChanged(int lane) {
  Lane& l = L(lane);
  l.mark = Mark::None;
  if (NumberOrZero(l.finish) == 0) return;
  // Hundredths are left out: a finish is refused only for a time clearly below breakout.
  const int64_t t = int64_t{NumberOrZero(l.minutes)} * 6000 + int64_t{NumberOrZero(l.seconds)} * 100;
  if (t != 0 && t < breakoutTotal_) {
    prompter_.Warning(FormatText(scoring_text::kMustFinishZero, lane + 1));
    SetFinishZero(lane);
  }
}

void EnterResultsForm::CutsChanged(int lane) {
  Lane& l = L(lane);
  const int32_t cuts = NumberOrZero(l.cuts);
  if (cuts >= 2 || (cuts == 1 && mode_ == 0)) {
    SetFinishZero(lane);
    l.minutes = l.seconds = l.hundredths = Zero();
  }
}

void EnterResultsForm::SetMark(int lane, Mark mark) {
  Lane& l = L(lane);
  l.minutes = l.seconds = l.hundredths = Zero();
  l.cuts = Zero();
  SetFinishZero(lane);
  l.mark = mark;
}

// --- checks on OK ---

FormVerdict EnterResultsForm::Reopen(Focus focus) {
  focus_ = focus;
  return FormVerdict::Reopen;
}

bool EnterResultsForm::ReadFields(std::array<Read, kLanes>& read) {
  for (int i = 0; i < kLanes; ++i) {
    const Lane& l = lanes_[static_cast<size_t>(i)];
    if (!l.hasPilot) continue;
    const std::pair<const std::string*, std::pair<int32_t*, Field>> fields[] = {
        {&l.finish, {&read[i].finish, Field::Finish}},
        {&l.minutes, {&read[i].minutes, Field::Minutes}},
        {&l.seconds, {&read[i].seconds, Field::Seconds}},
        {&l.hundredths, {&read[i].hundredths, Field::Hundredths}},
        {&l.cuts, {&read[i].cuts, Field::Cuts}},
    };
    for (const auto& [textOf, target] : fields) {
      if (!ReadField(prompter_, *textOf, *target.first)) {
        // Stay in the dialog rather than score the heat with stale values.
        focus_ = {target.second, i};
        return false;
      }
    }
  }
  return true;
}

FormVerdict EnterResultsForm::CheckOnOk() {
  // 1. Read every field.
  std::array<Read, kLanes> read{};
  if (!ReadFields(read)) return Reopen();

  // 2. Ranges.
  for (int i = 0; i < kLanes; ++i) {
    if (!lanes_[static_cast<size_t>(i)].hasPilot) continue;
    const Read& r = read[static_cast<size_t>(i)];
    const bool badMinutes = r.minutes < 0 || r.minutes > kMinutesMax;
    const bool badSeconds = r.seconds < 0 || r.seconds > kSecondsMax;
    const bool badHundredths = r.hundredths < 0 || r.hundredths > kHundredthsMax;
    if (badMinutes || badSeconds || badHundredths) {
      prompter_.Error(FormatText(scoring_text::kInvalidTime, i + 1));
      return Reopen({badMinutes ? Field::Minutes : badSeconds ? Field::Seconds : Field::Hundredths, i});
    }
    if (r.cuts > kCutsMax) {
      prompter_.Error(FormatText(scoring_text::kTooManyCuts, i + 1));
      return Reopen({Field::Cuts, i});
    }
    if (r.cuts < 0) {
      // A negative count would be stored as it stands and scored as a clean lap.
      ShowNotInRange(prompter_, 0, kCutsMax);
      return Reopen({Field::Cuts, i});
    }
  }

  // 3. Lane scoring.
  std::array<int32_t, kLanes> time{};
  std::array<bool, kLanes> placed{};
  int placedCount = 0;
  for (int i = 0; i < kLanes; ++i) {
    Lane& l = L(i);
    if (!l.hasPilot) continue;
    const Read& r = read[static_cast<size_t>(i)];
    time[i] = r.minutes * 6000 + r.seconds * 100 + r.hundredths;
    l.breakout = false;
    l.points = 0;
    if (l.mark != Mark::None) continue;
    if (r.cuts == 2 || (r.cuts == 1 && mode_ == 0)) {
      l.points = r.cuts == 2 ? 0 : 1;
      l.finish = l.minutes = l.seconds = l.hundredths = Zero();
      time[i] = 0;
    } else {
      placed[i] = true;
      ++placedCount;
      l.points = r.finish > 0 ? lanesInRound_ - r.finish + 1 : 0;
    }
  }

  // 4. Nothing placed: nothing to check against.
  if (placedCount == 0) return FormVerdict::Accept;

  // 5. Times.
  bool hasTimes = false;
  int zeroTimeLane = -1;
  for (int i = 0; i < kLanes; ++i) {
    Lane& l = L(i);
    if (!l.hasPilot || l.mark != Mark::None) continue;
    if (time[i] != 0) {
      hasTimes = true;
      if (IsBreakout(time[i])) {
        l.breakout = true;
      } else {
        HALVOHeatTime t;
        t.SetTotal(time[i]);
        if (!t.PlausibleForClass(classIndex_) &&
            !prompter_.AskYesNo(FormatText(scoring_text::kTimeTooLow, t.Text().c_str(), i + 1))) {
          return Reopen();
        }
      }
    } else if (zeroTimeLane < 0 && read[static_cast<size_t>(i)].cuts < 1) {
      zeroTimeLane = i;
    }
  }

  // 6. Finish positions.
  for (int i = 0; i < kLanes; ++i) {
    const Lane& l = lanes_[static_cast<size_t>(i)];
    if (!l.hasPilot) continue;
    const Read& r = read[static_cast<size_t>(i)];
    const int32_t f = r.finish;
    if (l.mark == Mark::None) {
      const bool ok = (f >= 1 && f <= placedCount && !l.breakout) ||
                      (f == 0 && (r.cuts == 1 || r.cuts == 2 || l.breakout));
      if (!ok) {
        if (l.breakout && f > 0) {
          prompter_.Error(FormatText(scoring_text::kBreakoutWithFinish, i + 1));
        } else {
          prompter_.Error(FormatText(scoring_text::kFinishRange, 1, placedCount));
        }
        return Reopen({Field::Finish, i});
      }
    }
    if (f > 0) {
      if (r.cuts >= 2) {
        prompter_.Error(FormatText(scoring_text::kMaxCutsWithFinish, i + 1));
        return Reopen({Field::Finish, i});
      }
      for (int j = 0; j < kLanes; ++j) {
        const Lane& o = lanes_[static_cast<size_t>(j)];
        if (j != i && o.hasPilot && o.mark == Mark::None && read[static_cast<size_t>(j)].finish == f) {
          prompter_.Error(Text(scoring_text::kFinishesDiffer));
          return Reopen();
        }
      }
    }
  }

  // 7. A did-not lane has no time.
  for (int i = 0; i < kLanes; ++i) {
    const Lane& l = lanes_[static_cast<size_t>(i)];
    if (!l.hasPilot || l.mark == Mark::None) continue;
    const Read& r = read[static_cast<size_t>(i)];
    if (r.minutes > 0) {
      prompter_.Error(FormatText(scoring_text::kInvalidMinutes, i + 1));
      return Reopen({Field::Minutes, i});
    }
    if (r.seconds > 0) {
      prompter_.Error(FormatText(scoring_text::kInvalidSeconds, i + 1));
      return Reopen({Field::Seconds, i});
    }
    if (r.hundredths > 0) {
      prompter_.Error(FormatText(scoring_text::kInvalidHundredths, i + 1));
      return Reopen({Field::Hundredths, i});
    }
  }

  // 8. Zero times.
  if (hasTimes && zeroTimeLane >= 0) {
    if (!prompter_.AskYesNo(Text(scoring_text::kSomeTimesZero)))
      return Reopen({Field::Minutes, zeroTimeLane});
  } else if (!hasTimes) {
    if (!prompter_.AskYesNo(Text(scoring_text::kAllTimesZero))) return Reopen({Field::Minutes, 0});
  }

  // 9. Finish order against the times.
  for (int i = 0; i < kLanes; ++i) {
    const int32_t fi = read[static_cast<size_t>(i)].finish;
    if (!lanes_[static_cast<size_t>(i)].hasPilot || fi <= 0) continue;
    for (int j = 0; j < kLanes; ++j) {
      const int32_t fj = read[static_cast<size_t>(j)].finish;
      if (j == i || !lanes_[static_cast<size_t>(j)].hasPilot || fj <= 0) continue;
      if (fi < fj && time[i] != 0 && time[j] != 0 && time[i] > time[j] &&
          !prompter_.AskYesNo(FormatText(scoring_text::kOrderAgainstTime, i + 1, j + 1))) {
        return Reopen({Field::Minutes, i});
      }
    }
  }
  return FormVerdict::Accept;
}

EnterResultsForm::LaneResult EnterResultsForm::Result(int lane) const {
  const Lane& l = LaneAt(lane);
  LaneResult r;
  if (!l.hasPilot) return r;
  r.dns = l.mark == Mark::Dns;
  r.dnf = l.mark == Mark::Dnf;
  if (l.mark != Mark::None) return r;
  r.finish = NumberOrZero(l.finish);
  r.cuts = NumberOrZero(l.cuts);
  r.minutes = NumberOrZero(l.minutes);
  r.seconds = NumberOrZero(l.seconds);
  r.hundredths = NumberOrZero(l.hundredths);
  r.points = l.points;
  r.breakout = l.breakout;
  return r;
}
