#pragma once
// Spreads the lane columns of a class over its rounds ("Pilots stay in Lane").
// Every pilot keeps his lane; what changes from round to round is the heat in
// which each column's entries fly. Each computed set of orders is one roll;
// rolls before the start roll count are computed but not written.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/Status.h"

namespace zelta {

class HALVORaceMatrix;
class MatrixTrace;

inline constexpr int kMaxHeatsPerRound = 64;
inline constexpr int kMaxSlots = 4 * kMaxHeatsPerRound;

// Pilot numbers of each lane column (0 for an empty entry), each at least
// heatsPerRound long.
using PilotColumns = std::array<std::vector<int32_t>, 4>;

// The rolls of one class: order(l, h) is the position in lane column l of the
// pilot who flies lane l+1 in heat h+1. Slot s = l * H + position; the meeting
// count of two slots is how often their pilots have met (-1 in the same lane).
class RollSearch {
 public:
  virtual ~RollSearch() = default;
  // Roll 1: identity orders; slots at the same position of different lanes have met once.
  virtual void Start(int lanes, int heats) = 0;
  // Picks the orders of the next roll and counts its meetings.
  virtual void NextRoll() = 0;
  virtual int Order(int lane, int heat) const = 0;
  virtual int32_t Meetings(int slotA, int slotB) const = 0;
};

// Literal: the search as first written, copying and rescanning the whole
// meeting table for every candidate; kept as the reference for the fast one.
// Fast: the same choices from a histogram of the table, touching only the
// entries each candidate changes.
enum class ScatterEngine { Fast, Literal };

std::unique_ptr<RollSearch> MakeRollSearch(ScatterEngine engine);
std::unique_ptr<RollSearch> MakeLiteralRollSearch();
std::unique_ptr<RollSearch> MakeFastRollSearch();

// Builds rounds BeginRound[c] to RoundQuan of the class matrix. Nothing in it
// can fail, so the result is OK.
Status ScatterPilotsInSameLanes(HALVORaceMatrix& raceMatrix, MatrixTrace& trace, int lanes, int classIndex,
                                int heatsPerRound, const PilotColumns& columns, int startRollCount,
                                ScatterEngine engine = ScatterEngine::Fast);

}  // namespace zelta
