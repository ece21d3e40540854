/*
 * Fills the rounds of one class with pilots who keep their lanes, taking the heat orders from a
 * roll search. ScatterPilotsInSameLanes asks the search for one roll after another, and WriteRound
 * turns each roll that is kept into pilot numbers in the heats. The search carries its meeting
 * counts from roll to roll, so rolls must be computed in sequence even when they are not written.
 */
#include "matrix/Scatter.h"

#include <algorithm>
#include <string>

#include "common/Clock.h"
#include "common/Texts.h"
#include "matrix/MatrixTrace.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORaceMatrix.h"
#include "race/records/HALVORound.h"

namespace zelta {

std::unique_ptr<RollSearch> MakeRollSearch(ScatterEngine engine) {
  return engine == ScatterEngine::Literal ? MakeLiteralRollSearch() : MakeFastRollSearch();
}

namespace {

// order[l][h] is a position in lane column l, not a pilot number.
struct Orders {
  int order[4][kMaxHeatsPerRound] = {};
};

void WriteRound(HALVOMatrix& matrix, MatrixTrace& trace, int roundIndex, int rollCount, int lanes, int heats,
                const Orders& o, const PilotColumns& columns) {
  trace.Line(Format("Output Scattered Array - Round=%d RollCount=%d", roundIndex + 1, rollCount));
  for (int h = 0; h < heats; ++h) {
    std::string line = "  - ";
    for (int l = 0; l < lanes; ++l) line += Format("[%02d]", o.order[l][h]);
    trace.Line(line);
  }

  HALVORound* round = matrix.RoundAt(static_cast<size_t>(roundIndex));
  if (round == nullptr) {
    round = matrix.AddRound(std::make_unique<HALVORound>());
  } else if (!round->IsComplete()) {
    // Clears heats past the new heat count too, which the loop below does not reach.
    for (auto& heat : round->heats) heat->Clear();
  }
  // Swap Pilots reads this as the round's lane count when it checks a lane number.
  round->valueD = lanes;
  round->valueB = Now();

  for (int h = 0; h < heats; ++h) {
    HALVOHeat* heat = round->HeatAt(static_cast<size_t>(h));
    if (heat == nullptr) {
      heat = round->AddHeat(std::make_unique<HALVOHeat>());
    } else if (!heat->IsComplete()) {
      heat->Clear();
    }
    for (int l = 0; l < lanes; ++l) {
      // If order[1][0] is 2, the third entry of the second column flies lane 2 in heat 1.
      heat->lanePilot[l] = columns[static_cast<size_t>(l)][static_cast<size_t>(o.order[l][h])];
      heat->changeTime = Now();
    }
  }
}

}  // namespace

Status ScatterPilotsInSameLanes(HALVORaceMatrix& raceMatrix, MatrixTrace& trace, int lanes, int classIndex,
                                int heatsPerRound, const PilotColumns& columns, int startRollCount,
                                ScatterEngine engine) {
  const int H = heatsPerRound;
  const int L = lanes;
  HALVOMatrix& matrix = raceMatrix.ClassMatrix(classIndex);

  trace.Line("ScatterPilotsInSameLanes()");
  trace.Value("StartRollCount=", startRollCount);

  std::unique_ptr<RollSearch> search;
  if (H > 1) {
    search = MakeRollSearch(engine);
    search->Start(L, H);
  }

  Orders o;
  int rollCount = 1;
  int r = std::max(0, raceMatrix.beginRound[static_cast<size_t>(classIndex)] - 1);
  // The round advances when a roll is written, the roll count every time. With begin round 2, 4
  // rounds and start roll count 3, rolls 1 and 2 are skipped and rolls 3, 4 and 5 fill rounds 2, 3
  // and 4.
  while (r < raceMatrix.roundQuan) {
    if (H <= 1) {
      for (auto& lane : o.order) lane[0] = 0;
    } else {
      // Start has already produced roll 1.
      if (rollCount > 1) search->NextRoll();
      for (int l = 0; l < 4; ++l)
        for (int h = 0; h < H; ++h) o.order[l][h] = search->Order(l, h);
    }
    if (rollCount < startRollCount) {
      trace.Value("Skip output - RollCount=", rollCount);
    } else {
      WriteRound(matrix, trace, r, rollCount, L, H, o, columns);
      ++r;
    }
    ++rollCount;
  }
  return Status::OK();
}

}  // namespace zelta
