/*
 * Builds a race in memory, class by class: pilots and planes are appended first, then rounds of
 * four-lane heats refer to those pilots by number, and the statistics are computed last.
 */
#pragma once
// A large race for the benchmarks: three classes of pilots with a plane each,
// every round seated (a different seating each round) and scored.
#include <cstdint>
#include <memory>
#include <string>

#include "race/HALVORaceDoc.h"

namespace zelta {

// Everything but the class derives from n, so repeated runs get equal data; channels cycle through
// 11 to 60 (49 gives 60, 50 gives 11).
inline std::unique_ptr<HALVOPilot> BenchPilot(int32_t n, int cls) {
  auto p = std::make_unique<HALVOPilot>(n);
  p->firstName = "Pilot";
  p->lastName = "Number" + std::to_string(n);
  p->ama = std::to_string(500000 + n);
  p->SetClass(cls);
  p->channel = 11 + n % 50;
  p->paid = p->waiver = 1;
  return p;
}

inline void FillLargeRace(HALVORaceDoc& race, int pilotsPerClass, int rounds) {
  for (int cls = 0; cls < 3; ++cls) {
    race.classUsed[static_cast<size_t>(cls)] = 1;
    // Taken before this class's pilots are appended: with 256 per class in an empty race, 1, 257
    // and 513.
    const int32_t first = static_cast<int32_t>(race.pilots.size()) + 1;
    for (int i = 0; i < pilotsPerClass; ++i) {
      const int32_t n = first + i;
      auto p = BenchPilot(n, cls);
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = static_cast<int32_t>(race.planes.size()) + 1;
      plane->pilot = n;
      plane->safetyChecked = 1;
      p->planeSlots[0] = plane->number;
      p->planeCount = 1;
      race.planes.push_back(std::move(plane));
      race.pilots.push_back(std::move(p));
    }
    HALVOMatrix& m = race.matrix.ClassMatrix(cls);
    m.SetClass(cls);
    race.matrix.matrixed[static_cast<size_t>(cls)] = 1;
    for (int r = 0; r < rounds; ++r) {
      HALVORound* round = m.AddRound(std::make_unique<HALVORound>());
      // Whole heats only: 10 pilots give two heats, leaving two unseated each round.
      for (int h = 0; h < pilotsPerClass / 4; ++h) {
        auto heat = std::make_unique<HALVOHeat>();
        for (int lane = 0; lane < 4; ++lane) {
          // Consecutive offsets seat nobody twice in a round; the first heat takes offsets 0-3,
          // then 5-8 next round.
          heat->lanePilot[lane] = first + (h * 4 + lane + r * 5) % pilotsPerClass;
          heat->laneFinish[lane] = lane + 1;
          heat->laneTime[lane].SetTotal(9000 + 100 * lane + h + r);
          heat->lanePoints[lane] = 4 - lane;
        }
        heat->complete = 1;
        round->AddHeat(std::move(heat));
      }
    }
  }
  race.ComputeClassStatistics();
}

}  // namespace zelta
