#pragma once
// Puts every ready pilot of a class into a lane column. Entry k of column l
// flies lane l+1 in heat k+1 of the first round; pilots sharing a channel stay
// in one column so that they never meet in a heat.
#include <array>
#include <cstdint>
#include <vector>

namespace zelta {

class MatrixTrace;

struct ReadyPilot {
  int32_t number = 0;   // pilot number (position in the race's pilot list + 1)
  int32_t channel = 0;  // 0-199
};

// A column entry is an index into the ready list, or kEmptySlot.
inline constexpr int kEmptySlot = -1;
inline constexpr int kMaxLanes = 4;
using LaneColumns = std::array<std::vector<int>, kMaxLanes>;

struct LaneAssignmentInput {
  const std::vector<ReadyPilot>* ready = nullptr;  // in race pilot-list order
  int lanes = 0;                                   // ActualLaneQuan, 1-4
  int maxChannelInUse = 0;
  const std::vector<int32_t>* classChannelQuan = nullptr;  // ChannelQuan of the class, 200 entries
};

// Fills columns (four, each exactly heatsPerRound long). heatsPerRound
// grows when the conflict groups need more heats, and when the pair rule puts
// more pilots into a column than a round has heats, so that no pilot is left out.
void AssignLanes(const LaneAssignmentInput& in, int& heatsPerRound, MatrixTrace& trace, LaneColumns& columns);

}  // namespace zelta
