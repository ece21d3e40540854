#pragma once
// A small race for the Matrix command and Swap Pilots tests: pilots with one
// safety-checked plane each, class matrices seated by hand, a fixed clock,
// and an observer that records every refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"
#include "support/MessageNumbers.h"

namespace zelta {

namespace cmdtest {

constexpr int kBronze = 0, kSilver = 1, kGold = 2;

class RecordingObserver : public RaceObserver {
 public:
  void RaceChanged(ViewTarget target, int hint) override { seen.push_back({target, hint}); }
  std::vector<std::pair<ViewTarget, int>> seen;
};

struct Pilot {
  int cls = kBronze;
  int channel = 11;
  int paid = 1;
  int waiver = 1;
  int active = 1;
  int dq = 0;
  int plane = 1;  // 0: no plane, 1: safety checked, 2: not checked
};

class TestRace {
 public:
  static constexpr int32_t kStart = 1'600'000'000;

  TestRace() : scoped_(clock_) {
    race.saveReminder = 0;  // no save question in the middle of a test
    race.AddObserver(&observer);
  }
  ~TestRace() { race.RemoveObserver(&observer); }
  TestRace(const TestRace&) = delete;
  TestRace& operator=(const TestRace&) = delete;

  // Adds a pilot (and his plane unless plane is 0); returns his number.
  int32_t Add(const Pilot& s) {
    const int32_t n = static_cast<int32_t>(race.pilots.size()) + 1;
    auto p = std::make_unique<HALVOPilot>(n);
    p->firstName = "First" + std::to_string(n);
    p->lastName = "Last" + std::to_string(n);
    p->SetClass(s.cls);
    p->channel = s.channel;
    p->paid = s.paid;
    p->waiver = s.waiver;
    p->active = s.active;
    p->dq = s.dq;
    if (s.plane != 0) {
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = static_cast<int32_t>(race.planes.size()) + 1;
      plane->pilot = n;
      plane->safetyChecked = s.plane == 1 ? 1 : 0;
      p->planeSlots[0] = plane->number;
      p->planeCount = 1;
      race.planes.push_back(std::move(plane));
    }
    race.pilots.push_back(std::move(p));
    return n;
  }
  // One ready pilot with a checked plane on each channel given.
  void AddMany(int cls, const std::vector<int>& channels) {
    for (int ch : channels) Add({cls, ch});
  }

  // Replaces a class matrix by rounds seated as given: each round a list of
  // heats, each heat its lane pilots (0 for an empty lane).
  HALVOMatrix& Seat(int cls, int lanes, const std::vector<std::vector<std::vector<int32_t>>>& rounds) {
    HALVOMatrix& m = race.matrix.ClassMatrix(cls);
    m.Reset();
    m.SetClass(cls);
    m.lanesPerHeat = lanes;
    m.buildTime = Now();
    for (const auto& heats : rounds) {
      HALVORound* round = m.AddRound(std::make_unique<HALVORound>());
      round->valueD = lanes;
      for (const auto& seats : heats) {
        HALVOHeat* heat = round->AddHeat(std::make_unique<HALVOHeat>());
        for (size_t l = 0; l < seats.size() && l < 4; ++l) heat->lanePilot[l] = seats[l];
      }
    }
    race.matrix.matrixed[static_cast<size_t>(cls)] = 1;
    return m;
  }

  // Marks a heat complete (its results entered).
  void Complete(int cls, int round, int heat) {
    race.matrix.ClassMatrix(cls)
        .RoundAt(static_cast<size_t>(round - 1))
        ->HeatAt(static_cast<size_t>(heat - 1))
        ->complete = Now();
  }

  HALVOHeat& Heat(int cls, int round, int heat) {
    return *race.matrix.ClassMatrix(cls)
                .RoundAt(static_cast<size_t>(round - 1))
                ->HeatAt(static_cast<size_t>(heat - 1));
  }

  // The lane pilots of every heat of a round: "1 2 3 0 | 4 5 6 0".
  std::string Seating(int cls, int round) {
    const HALVORound* r = race.matrix.ClassMatrix(cls).RoundAt(static_cast<size_t>(round - 1));
    if (r == nullptr) return "<none>";
    std::string out;
    for (const auto& h : r->heats) {
      if (!out.empty()) out += " | ";
      for (int l = 0; l < 4; ++l) out += (l ? " " : "") + std::to_string(h->lanePilot[l]);
    }
    return out;
  }

  void Advance(int32_t seconds) { clock_.Advance(seconds); }

  HALVORaceDoc race;
  RecordingObserver observer;
  NumberCheckingPrompter prompter;

 private:
  FixedClock clock_{kStart};
  ScopedClock scoped_;
};

}  // namespace cmdtest

}  // namespace zelta
