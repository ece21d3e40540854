#pragma once
// How the Pilots window shows and ranks pilots; the pilot listing and the
// pilot cards follow the same order.
#include <cstdint>
#include <string>
#include <vector>

#include "race/records/HALVOHeatTime.h"

namespace zelta {

class HALVORaceDoc;

// Columns of the Pilots window.
enum PilotColumn {
  kColName = 0,
  kColNumber,
  kColClass,
  kColPoints,
  kColLowTime,
  kColChannel,
  kColOrg,
  kColLane
};

// Cell texts of the scoring columns for pilot n.
std::string PilotPointsText(const HALVORaceDoc& race, int32_t pilotNumber);   // column 3
std::string PilotLowTimeText(const HALVORaceDoc& race, int32_t pilotNumber);  // column 4
std::string PilotLaneText(const HALVORaceDoc& race, int32_t pilotNumber);     // column 7

// Sort order of a column over pilot numbers. Points, low times and lanes are
// worked out once when the order is made, not on every comparison.
//
// Sorted by points the order is the finish order: class, points (highest
// first), fly-off points when in effect, then low time. Compared pair by pair
// that rule can go round in a circle when pilots on equal points mix fly-off
// points with none (-1): A beats C on fly-off points, C beats B and B beats A
// on low time. So within equal points the pilots with fly-off points keep
// their fly-off order, those without keep their low-time order, and the two
// runs are merged by low time. Wherever the pairwise rule has no circle this
// gives the same answer for every pair; otherwise it still gives one order.
// Pilots that compare equal are ranked by pilot number, so every order is total.
class PilotListOrder {
 public:
  PilotListOrder(const HALVORaceDoc& race, int column);
  // Strict weak ordering over pilot numbers of the race.
  bool operator()(int32_t a, int32_t b) const;

 private:
  struct Key {
    int32_t number = 0;
    int32_t classIndex = -1;
    int32_t cls = -1;
    int32_t points = 0;
    int32_t flyOff = -1;
    int32_t lowTime = 0;  // total hundredths; 0 = none
    int32_t channel = -1;
    int32_t lane = -1;
    std::string name;  // PersonSortKey
    std::string org;   // lower case
  };
  const Key* KeyOf(int32_t n) const;
  bool Less(const Key& a, const Key& b) const;
  void RankByFinish(bool flyOffInEffect);

  int column_;
  std::vector<Key> keys_;           // pilot n at [n - 1]
  std::vector<size_t> finishRank_;  // column 3: rank of pilot n at [n - 1]
};

// Sorts pilot numbers by a column, as the Pilots window does.
void SortPilots(const HALVORaceDoc& race, std::vector<int32_t>& numbers, int column);

// The pilots the Pilots window lists for a class filter (-1 all): those whose
// class index is a class the race uses, in pilot-list order.
std::vector<int32_t> ListedPilots(const HALVORaceDoc& race, int classFilter = -1);

// The listed pilots in finish order (the Pilots window sorted by points).
std::vector<int32_t> FinishOrder(const HALVORaceDoc& race, int classFilter = -1);

}  // namespace zelta
