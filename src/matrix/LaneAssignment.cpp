#include "matrix/LaneAssignment.h"

#include <algorithm>
#include <string>

#include "common/Texts.h"
#include "matrix/MatrixTrace.h"

namespace zelta {

namespace {

struct Groups {
  std::vector<int> sizes;
  std::vector<int> channels;
};

Groups FindConflictGroups(const LaneAssignmentInput& in) {
  Groups g;
  const auto& quan = *in.classChannelQuan;
  for (int ch = 0; ch <= in.maxChannelInUse && ch < static_cast<int>(quan.size()); ++ch) {
    if (quan[static_cast<size_t>(ch)] > 1) {
      g.channels.push_back(ch);
      g.sizes.push_back(quan[static_cast<size_t>(ch)]);
    }
  }
  return g;
}

// Exchange sort that restarts after every swap: falling sizes, and equal sizes
// keep their rising channel order.
void SortBySize(Groups& g) {
  const size_t n = g.sizes.size();
  size_t k = 0;
  while (k + 1 < n) {
    if (g.sizes[k] < g.sizes[k + 1]) {
      std::swap(g.sizes[k], g.sizes[k + 1]);
      std::swap(g.channels[k], g.channels[k + 1]);
      k = 0;
    } else {
      ++k;
    }
  }
}

// The lane a serpentine restarts from after a change of direction. Going left
// to right only lanes 2 to L-1 are looked at, never the last one.
int StartLane(bool leftToRight, const int (&load)[kMaxLanes], int lanes) {
  if (leftToRight) {
    int lane = 0;
    for (int i = 1; i <= lanes - 2; ++i)
      if (load[i] < load[i - 1]) lane = i;
    return lane;
  }
  int lane = lanes - 1;
  for (int i = lanes - 2; i >= 0; --i)
    if (load[i] < load[i + 1]) lane = i;
  return lane;
}

int Step(int lane, bool leftToRight, int lanes) {
  return leftToRight ? (lane + 1) % lanes : (lane + lanes - 1) % lanes;
}

void TraceLaneTable(MatrixTrace& trace, const LaneAssignmentInput& in, const LaneColumns& columns,
                    int heats) {
  const auto& ready = *in.ready;
  trace.Line("  Heat    L1      L2      L3      L4");
  trace.Line("  ----  ------  ------  ------  ------");
  for (int k = 1; k <= heats; ++k) {
    std::string line = Format("   %02d  ", k);
    for (int l = 0; l < in.lanes; ++l) {
      const auto& column = columns[static_cast<size_t>(l)];
      const size_t at = static_cast<size_t>(k - 1);
      if (at >= column.size()) {
        line += "        ";
      } else if (column[at] == kEmptySlot) {
        line += "  NULL  ";
      } else {
        const ReadyPilot& p = ready[static_cast<size_t>(column[at])];
        line += Format(" %02d  %02d ", p.number, p.channel);
      }
    }
    trace.Line(line);
  }
}

int ColumnSize(const LaneColumns& columns, int lane) {
  return static_cast<int>(columns[static_cast<size_t>(lane)].size());
}

// Largest group first, traced when there is more than one group.
void SortGroups(Groups& groups, MatrixTrace& trace) {
  const int groupQuan = static_cast<int>(groups.sizes.size());
  if (groupQuan <= 1) return;
  SortBySize(groups);
  trace.Line("Conflicts After Size Sort");
  std::string sizes = "  - ConflictQuans    ";
  std::string channels = "  - ConflictChannels ";
  for (int g = 0; g < groupQuan; ++g) {
    if (g > 0) {
      sizes += ",";
      channels += ",";
    }
    sizes += Format("[ %d]", groups.sizes[static_cast<size_t>(g)]);
    channels += Format("[%d]", groups.channels[static_cast<size_t>(g)]);
  }
  trace.Line(sizes);
  trace.Line(channels);
}

// The planning pass: spreads the group sizes over the lanes in a serpentine
// and grows heatsPerRound to the heaviest lane's load.
void PlanConflictLoads(const Groups& groups, int lanes, int& heatsPerRound, MatrixTrace& trace) {
  int load[kMaxLanes] = {0, 0, 0, 0};
  int lane = 0, step = 0;
  bool leftToRight = true;
  for (int size : groups.sizes) {
    load[lane] += size;
    trace.Line(Format("Add %d Conflicts to Lane %d", size, lane + 1));
    if (++step == lanes) {
      step = 0;
      leftToRight = !leftToRight;
      lane = StartLane(leftToRight, load, lanes);
      trace.Line(Format(leftToRight ? "ChangingDirection - LeftToRight Start Lane %d"
                                    : "ChangingDirection - RightToLeft Start Lane %d",
                        lane + 1));
    } else {
      lane = Step(lane, leftToRight, lanes);
    }
  }

  trace.Line("Conflicted Pilots in Lanes after spread");
  std::string laneLine = "  - Lane                ";
  std::string quanLine = "  - ConflictedPilotQuan ";
  int largest = 0;
  for (int l = 0; l < lanes; ++l) {
    laneLine += Format(" %d ", l + 1);
    quanLine += Format(" %d ", load[l]);
    largest = std::max(largest, load[l]);
  }
  trace.Line(laneLine);
  trace.Line(quanLine);
  heatsPerRound = std::max(heatsPerRound, largest);
  trace.Value("HeatsPerRound after Lane Conflict Assignment=", heatsPerRound);
}

// The adding pass: the same serpentine with the ready pilots themselves,
// except that pairs follow the pair rule.
void AddConflictGroups(const LaneAssignmentInput& in, const Groups& groups, int H, MatrixTrace& trace,
                       LaneColumns& columns) {
  const auto& ready = *in.ready;
  const int lanes = in.lanes;
  int load[kMaxLanes] = {0, 0, 0, 0};
  int lane = 0, step = 0;
  bool leftToRight = true;
  bool pendingChange = false, firstPair = false;
  for (size_t g = 0; g < groups.sizes.size(); ++g) {
    const int size = groups.sizes[g];
    const int channel = groups.channels[g];
    for (size_t i = 0; i < ready.size(); ++i)
      if (ready[i].channel == channel) columns[static_cast<size_t>(lane)].push_back(static_cast<int>(i));
    load[lane] += size;
    trace.Line(Format("Adding Pilots - Add %d Conflicts to Lane %d", size, lane + 1));
    if (++step == lanes) {
      pendingChange = true;
      step = 0;
    }
    if (size == 2) {
      if (!firstPair) {
        firstPair = true;
        int chosen = 0;
        if (ColumnSize(columns, 0) == H) {
          chosen = -1;
          for (int i = 1; i < lanes; ++i) {
            if (ColumnSize(columns, i) != H) {
              chosen = i;
              break;
            }
          }
        }
        // No column other than H: every column is exactly full. The planning
        // pass made H at least every lane's load, so the groups placed so far
        // hold all the class's shared-channel pilots and no group with a
        // pilot follows; the lane is kept. (Were one to follow, the
        // overflow rule below would still seat it.)
        if (chosen >= 0) lane = chosen;
      } else if (ColumnSize(columns, lane) >= H - 1) {
        lane = (lane + 1) % lanes;
      }
    } else if (pendingChange) {
      leftToRight = !leftToRight;
      lane = StartLane(leftToRight, load, lanes);
      trace.Line(Format(leftToRight ? "Adding Pilots - ChangingDirection - LeftToRight Start Lane %d"
                                    : "Adding Pilots - ChangingDirection - RightToLeft Start Lane %d",
                        lane + 1));
      pendingChange = false;
    } else {
      lane = Step(lane, leftToRight, lanes);
    }
  }
}

// The pair rule can put more pilots into a column than a round has heats;
// a round then gets as many heats as the longest column, so everyone flies.
void GrowForPairOverflow(const LaneColumns& columns, int lanes, int& heatsPerRound, MatrixTrace& trace) {
  int longest = 0;
  for (int l = 0; l < lanes; ++l) longest = std::max(longest, ColumnSize(columns, l));
  if (longest > heatsPerRound) {
    heatsPerRound = longest;
    trace.Value("HeatsPerRound after Pair Overflow=", heatsPerRound);
  }
}

// The other pilots fill the columns one after another, from the first column
// that is not yet full.
void AddOtherPilots(const LaneAssignmentInput& in, const Groups& groups, int H, MatrixTrace& trace,
                    LaneColumns& columns) {
  const auto& ready = *in.ready;
  const int lanes = in.lanes;
  int d = 0;
  if (ColumnSize(columns, 0) == H) {
    d = lanes - 1;
    for (int l = 1; l < lanes; ++l) {
      if (ColumnSize(columns, l) != H) {
        d = l;
        break;
      }
    }
  }
  int loaded = 0;
  for (size_t i = 0; i < ready.size(); ++i) {
    if (std::find(groups.channels.begin(), groups.channels.end(), ready[i].channel) != groups.channels.end())
      continue;
    for (int moves = 0; moves < 8 && ColumnSize(columns, d) >= H; ++moves) d = (d + 1) % lanes;
    columns[static_cast<size_t>(d)].push_back(static_cast<int>(i));
    ++loaded;
  }
  trace.Line("\nAll Pilot Numbers and Channels Now Assiged to Lanes");
  trace.Line(Format("NonConflictPilotsLoadedQuan=%02d \n", loaded));
  TraceLaneTable(trace, in, columns, H);
}

}  // namespace

void AssignLanes(const LaneAssignmentInput& in, int& heatsPerRound, MatrixTrace& trace,
                 LaneColumns& columns) {
  for (auto& c : columns) c.clear();

  Groups groups = FindConflictGroups(in);
  trace.Value("PilotConflictGroupQuan=", static_cast<int>(groups.sizes.size()));
  SortGroups(groups, trace);
  PlanConflictLoads(groups, in.lanes, heatsPerRound, trace);

  AddConflictGroups(in, groups, heatsPerRound, trace, columns);
  GrowForPairOverflow(columns, in.lanes, heatsPerRound, trace);
  trace.Line("Conflicted Pilot Numbers and Channels Now Assiged to Lanes");
  TraceLaneTable(trace, in, columns, heatsPerRound);

  AddOtherPilots(in, groups, heatsPerRound, trace, columns);

  for (auto& column : columns)
    while (static_cast<int>(column.size()) < heatsPerRound) column.push_back(kEmptySlot);
  trace.Line("Add NULLs to Empty SLots");
  TraceLaneTable(trace, in, columns, heatsPerRound);
}

}  // namespace zelta
