#pragma once
// The class standings: pilots ranked by total points, the ties that touch the
// award places, and whether tied pilots share a channel or a lane.
#include <array>
#include <cstdint>
#include <vector>

namespace zelta {

class HALVORaceDoc;
class Prompter;

struct StandingsRow {
  int32_t pilot = 0;  // 0 in an empty row
  int32_t points = 0;
  int32_t channel = -1;
  int32_t lane = -1;  // 0-3 in the last round that seats the pilot
  bool channelConflict = false;
  bool laneConflict = false;
  bool tie = false;
};

struct ClassStandings {
  // Room for the race's pilots + 1 rows; the class's pilots come first, the
  // rest are empty. Empty for a class without a matrix.
  std::vector<StandingsRow> rows;
  int tieGroups = 0;
  int channelConflicts = 0;
  int laneConflicts = 0;
  int pilotsInvolved = 0;
  int pilotsInClass = 0;
};

struct Standings {
  int32_t tieGroups = 0;  // over the whole race
  std::array<ClassStandings, 3> classes;
  // Fly-off points of pilot n at [n - 1] as the refresh leaves them: -1 not
  // in a tie, 0 open for fly-off points. Pilots keep theirs when no class has
  // a matrix.
  std::vector<int32_t> flyOff;
};

// Ranks and walks the ties without touching the race.
Standings ComputeStandings(const HALVORaceDoc& race);

// The standings refresh: stores the race's tie groups and every pilot's
// fly-off points, shows the tie summary when withMessages is set, and updates
// the race's windows when fly-off points are in play.
Standings RefreshStandings(HALVORaceDoc& race, Prompter& prompter, bool withMessages);

// The tie summary of a refresh (messages 292, 282, or one question per class).
void ShowStandingsMessages(const HALVORaceDoc& race, const Standings& standings, Prompter& prompter);

}  // namespace zelta
