#pragma once
// What the live results show of a race, taken from the race as plain data:
// per class used, the standings as the Pilots window ranks and shows them,
// the last stored heat and the next heats not yet flown. Once taken it holds
// no reference into the race, so another thread may render and serve it
// while the race changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scoring/Standings.h"

namespace zelta {

class HALVORaceDoc;

struct LiveLane {
  int lane = 0;  // 1-4
  std::string colour;
  int32_t pilot = 0;
  std::string name;  // short name, as the heat texts show it
  int32_t channel = -1;
  // Results (a stored heat only).
  int32_t finish = 0;
  std::string time;  // "1:02.34"; empty without a time
  int32_t cuts = 0;
  int32_t points = 0;
  std::string result;  // "DNF", "DNS", "Max Cuts" or empty
  // The Heats window's text of the lane: who flies it (a heat to come) or its
  // result (a stored heat).
  std::string text;
};

struct LiveHeat {
  int32_t round = 0;
  int32_t heat = 0;
  std::string id;  // "2.3"
  bool stored = false;
  std::vector<LiveLane> lanes;  // seated lanes only
};

struct LiveStandingRow {
  int place = 0;  // 1-based position in the finish order of the class
  int32_t pilot = 0;
  std::string name;     // full name, as the Pilots window shows it
  std::string points;   // "18", "F3 18" with fly-off points, "0" disqualified
  std::string lowTime;  // "* 1:01.23", "B 0:59.80", ...
  bool tie = false;
};

struct LiveClass {
  int classIndex = 0;  // 0 Bronze, 1 Silver, 2 Gold
  std::string name;
  int heats = 0;
  int heatsStored = 0;
  std::vector<LiveStandingRow> standings;
  std::optional<LiveHeat> lastHeat;
  std::vector<LiveHeat> nextHeats;  // at most kLiveNextHeats
};

inline constexpr size_t kLiveNextHeats = 3;

struct LiveSnapshot {
  std::string title;
  bool finished = false;
  std::vector<LiveClass> classes;  // the classes the race uses, in class order
  // For the standings JSON, which has RaceTool's keys.
  Standings standings;
  std::vector<int32_t> finishOrder;
};

LiveSnapshot TakeLiveSnapshot(const HALVORaceDoc& race);

}  // namespace zelta
