#pragma once
// A small race for the live results' tests: Bronze with five pilots (one
// named as markup), two rounds of two heats; round 1 stored, heat 2.1 stored
// later than any other, heat 2.2 and round 3 still to fly. Silver has two
// pilots and no heat flown.
#include <memory>
#include <string>

#include "common/Clock.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"

namespace zelta {

inline constexpr char kMarkupName[] = "<img src=x onerror=alert(1)>";

inline std::unique_ptr<HALVORaceDoc> MakeLiveRace() {
  FixedClock clock(1'700'000'000);
  ScopedClock scoped(clock);
  auto race = std::make_unique<HALVORaceDoc>();
  race->title = "Club Cup";
  race->classUsed = {1, 1, 0};
  const char* names[] = {"Anna", "Bert", "Cleo", "Dirk", kMarkupName, "Fay", "Gus"};
  for (int i = 0; i < 7; ++i) {
    auto p = std::make_unique<HALVOPilot>(i + 1);
    p->firstName = names[i];
    p->lastName = "Racer";
    p->SetClass(i < 5 ? 0 : 1);
    p->channel = 11 + i;
    race->pilots.push_back(std::move(p));
  }
  for (int c = 0; c < 2; ++c) {
    HALVOMatrix& m = race->matrix.ClassMatrix(c);
    m.SetClass(c);
    race->matrix.matrixed[static_cast<size_t>(c)] = 1;
  }
  // Bronze: heats of up to three lanes over pilots 1-5.
  HALVOMatrix& bronze = race->matrix.ClassMatrix(0);
  const int seats[3][2][3] = {{{1, 2, 3}, {4, 5, 0}}, {{5, 1, 2}, {3, 4, 0}}, {{2, 4, 5}, {1, 3, 0}}};
  for (int r = 0; r < 3; ++r) {
    HALVORound* round = bronze.AddRound(std::make_unique<HALVORound>());
    round->valueD = 3;
    for (int h = 0; h < 2; ++h) {
      auto heat = std::make_unique<HALVOHeat>();
      for (int l = 0; l < 3; ++l) heat->lanePilot[l] = seats[r][h][l];
      HALVOHeat* added = round->AddHeat(std::move(heat));
      if (r == 0 || (r == 1 && h == 0)) {
        for (int l = 0; l < 3; ++l) {
          if (added->lanePilot[l] == 0) continue;
          added->laneFinish[l] = l + 1;
          added->laneTime[l].SetTotal(6000 + 150 * l + 10 * r);
          added->lanePoints[l] = 3 - l;
        }
        added->complete = 1;
        // 2.1 is stored last, after both heats of round 1.
        added->changeTime = r == 1 ? 1'700'000'900 : 1'700'000'100 + h;
      }
    }
  }
  // Heat 2.1: lane 3 did not finish.
  HALVOHeat* h21 = bronze.rounds[1]->heats[0].get();
  h21->laneFinished[2] = 0;
  h21->lanePoints[2] = 0;
  HALVOMatrix& silver = race->matrix.ClassMatrix(1);
  HALVORound* round = silver.AddRound(std::make_unique<HALVORound>());
  auto heat = std::make_unique<HALVOHeat>();
  heat->lanePilot[0] = 6;
  heat->lanePilot[1] = 7;
  round->AddHeat(std::move(heat));
  race->ComputeClassStatistics();
  return race;
}

}  // namespace zelta
