#pragma once
// How the Heats window shows a heat: its round and heat numbers, its running
// number in the class, and each lane as a heat sheet or a heat card shows it.
#include <string>
#include <vector>

namespace zelta {

class HALVOHeat;
class HALVORaceDoc;

// Where a heat stands in the race matrix: its class index and the positions
// of its round and of the heat in the round (0-based). A window row names its
// heat so, not by address: a new matrix replaces heats, and until the window
// hears of it a place only finds a heat that is there now, or none.
struct HeatPlace {
  int classIndex = -1;
  int round = -1;
  int heat = -1;
  bool operator==(const HeatPlace&) const = default;
};

// The heats the Heats window lists for a class filter (-1 all), in class,
// round and heat order.
std::vector<HeatPlace> ListedHeats(const HALVORaceDoc& race, int classFilter);
// The heat at a place; null when the matrix has none there.
const HALVOHeat* HeatAt(const HALVORaceDoc& race, const HeatPlace& place);
HALVOHeat* HeatAt(HALVORaceDoc& race, const HeatPlace& place);

// Column 0: "1.1 Bronze" on the first heat of a class's first round; on every
// other heat the round and heat numbers followed by `blanks` blanks (at most
// 31), which the window measures to be about as wide as the class name so the
// numbers line up under the first row's.
std::string HeatIdText(const HALVOHeat& heat, int blanks);

// Column 1: the heat's number counted through the class's earlier rounds.
int HeatRunningNumber(const HALVOHeat& heat);

// Columns 2-5 (lane 0-3): empty for an empty lane; in heat sheets mode (0)
// who flies it ("JQ Smith Expert Ch22"), in heat cards mode (1) its result,
// DNF before DNS before Max Cuts before the placing.
std::string HeatLaneText(const HALVORaceDoc& race, const HALVOHeat& heat, int lane, int displayMode);

}  // namespace zelta
