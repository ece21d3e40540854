#pragma once
// A small race for the scoring tests: pilots with one plane each, class
// matrices built round by round, lanes filled by hand, and a director who
// plays the forms from a script.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "race/HALVORaceDoc.h"
#include "scoring/EnterResults.h"
#include "support/FixedClock.h"
#include "support/FormDirector.h"
#include "support/MessageNumbers.h"

namespace zelta {

constexpr int kBronze = 0, kSilver = 1, kGold = 2;

class RecordingObserver : public RaceObserver {
 public:
  void RaceChanged(ViewTarget target, int hint) override { seen.push_back({target, hint}); }
  bool Saw(ViewTarget target) const {
    for (const auto& s : seen) {
      if (s.first == target) return true;
    }
    return false;
  }
  std::vector<std::pair<ViewTarget, int>> seen;
};

class ScoringRace {
 public:
  static constexpr int32_t kNow = 1'700'000'000;

  ScoringRace() {
    race.saveReminder = 0;  // no save question in the middle of a test
    race.awardPlaces = 3;
    race.breakout[kBronze].SetParts(2, 5, 0);  // 2:05.00
    race.breakout[kSilver].SetParts(1, 45, 0);
    race.breakout[kGold].SetParts(1, 25, 0);
    race.AddObserver(&observer);
  }
  ~ScoringRace() { race.RemoveObserver(&observer); }

  // Adds a pilot with one primary plane ("Red Racer"); returns the pilot number.
  int32_t AddPilot(int cls, int32_t channel, const std::string& first = "", const std::string& last = "",
                   bool multiEngine = false) {
    const int32_t n = static_cast<int32_t>(race.pilots.size()) + 1;
    auto p = std::make_unique<HALVOPilot>(n);
    p->firstName = first.empty() ? "First" + std::to_string(n) : first;
    p->lastName = last.empty() ? "Last" + std::to_string(n) : last;
    p->cls = cls;
    p->classIndex = cls;
    p->channel = channel;
    auto plane = std::make_unique<HALVOPlane>();
    plane->number = static_cast<int32_t>(race.planes.size()) + 1;
    plane->pilot = n;
    plane->colour = "Red";
    plane->type = "Racer";
    plane->multiEngine = multiEngine ? 1 : 0;
    p->planeSlots[0] = plane->number;
    p->planeCount = 1;
    race.planes.push_back(std::move(plane));
    race.pilots.push_back(std::move(p));
    if (cls >= 0 && cls <= 2) race.classUsed[static_cast<size_t>(cls)] = 1;
    return n;
  }

  // Adds a round to the class matrix, one heat per entry (lane pilots, 0 = empty).
  HALVORound* AddRound(int cls, std::vector<std::array<int32_t, 4>> heats, int32_t lanes = 4) {
    HALVOMatrix& m = race.matrix.ClassMatrix(cls);
    if (m.classIndex != cls) m.SetClass(cls);
    race.matrix.matrixed[static_cast<size_t>(cls)] = 1;
    HALVORound* r = m.AddRound(std::make_unique<HALVORound>());
    r->valueD = lanes;
    for (const auto& pilots : heats) {
      auto h = std::make_unique<HALVOHeat>();
      for (int i = 0; i < 4; ++i) h->lanePilot[i] = pilots[static_cast<size_t>(i)];
      r->AddHeat(std::move(h));
    }
    return r;
  }

  HALVOHeat* HeatAt(int cls, int round, int heat) {
    return race.matrix.ClassMatrix(cls)
        .RoundAt(static_cast<size_t>(round))
        ->HeatAt(static_cast<size_t>(heat));
  }

  // Writes a lane result by hand.
  static void SetLane(HALVOHeat& h, int lane, int32_t points, int32_t time = 0, int32_t cuts = 0,
                      int32_t breakout = 0) {
    h.lanePoints[lane] = points;
    h.laneTime[lane].SetTotal(time);
    h.laneCuts[lane] = cuts;
    h.laneBreakout[lane] = breakout;
  }
  void Complete(HALVOHeat& h) { h.complete = kNow; }

  // One complete round whose heats seat the pilots four by four (pilot k of
  // the list in lane k % 4) with the points given.
  HALVORound* RoundWithPoints(int cls, const std::vector<std::pair<int32_t, int32_t>>& pilotPoints) {
    std::vector<std::array<int32_t, 4>> heats;
    for (size_t k = 0; k < pilotPoints.size(); ++k) {
      if (k % 4 == 0) heats.push_back({0, 0, 0, 0});
      heats.back()[k % 4] = pilotPoints[k].first;
    }
    HALVORound* r = AddRound(cls, heats);
    for (size_t k = 0; k < pilotPoints.size(); ++k) {
      SetLane(*r->heats[k / 4], static_cast<int>(k % 4), pilotPoints[k].second);
    }
    for (auto& h : r->heats) Complete(*h);
    return r;
  }

  FixedClock clock{kNow};
  ScopedClock scopedClock{clock};
  HALVORaceDoc race;
  NumberCheckingPrompter prompter;
  RecordingObserver observer;
};

// Plays the director: each showing of a form takes the next scripted step.
struct Director : FormDirector {
  FormSteps<EnterResultsForm> results;
  FormSteps<VerifyPilotScoresForm> verify;
  FormSteps<EnterPilotScoresForm> scores;
  int resultsShown = 0;
  // What the director saw when each Enter Results showing opened.
  std::vector<int> focusSeen;  // the control with the focus

  EnterResultsUi Ui() {
    EnterResultsUi ui;
    ui.enterResults = Player(results, [this](EnterResultsForm& f) {
      ++resultsShown;
      focusSeen.push_back(f.Focus());
    });
    ui.verifyScores = Player(verify);
    ui.enterScores = Player(scores);
    return ui;
  }
};

// Types a lane's time as "m", "s", "h".
inline void TypeTime(EnterResultsForm& f, int lane, int m, int s, int h) {
  f.EditMinutes(lane, std::to_string(m));
  f.EditSeconds(lane, std::to_string(s));
  f.EditHundredths(lane, std::to_string(h));
}

}  // namespace zelta
