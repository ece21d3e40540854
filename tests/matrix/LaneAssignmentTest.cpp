/*
 * Checks how the ready pilots of a class are spread over the lane columns of a round, given their
 * channels, the lanes and the heats asked for. A LaneCase turns a list of channels into input,
 * runs AssignLanes and reads the columns back as pilot numbers. Pilots who share a channel form a
 * conflict group: the trace shows groups first counted onto lanes to find the loads, then placed,
 * after which the pilots without a conflict fill the gaps. The heat count goes in as a wish and
 * can come back higher. Pilot numbers follow the order of the channel list, so reordering a list
 * changes the expected columns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MatrixFixture.h"
#include "matrix/LaneAssignment.h"
#include "matrix/MatrixTrace.h"

namespace zelta {

using namespace matrixtest;

namespace {

// Ready pilots numbered 1.. on the channels given; the class counts equal the
// ready counts unless extra (excluded) pilots are added to a channel.
struct LaneCase {
  std::vector<ReadyPilot> ready;
  // Indexed by channel number, so the channels of a case must lie between 0 and 199.
  std::vector<int32_t> classQuan = std::vector<int32_t>(200, 0);
  int maxChannel = 0;

  explicit LaneCase(const std::vector<int>& channels) {
    for (int ch : channels) {
      // The size is read before the push, so the first pilot gets number 1 and sits at index 0.
      ready.push_back({static_cast<int32_t>(ready.size() + 1), ch});
      ++classQuan[static_cast<size_t>(ch)];
      maxChannel = std::max(maxChannel, ch);
    }
  }

  // heats is both input and result: the caller sets the number wanted and reads the number the
  // assignment ended with.
  void Run(int lanes, int& heats, LaneColumns& columns, std::string* trace = nullptr) {
    MatrixTrace t;
    std::string captured;
    // The capture has to be set up before AssignLanes writes its lines. It is made on each run and
    // copied out only when the caller asks for it.
    t.CaptureTo(&captured);
    LaneAssignmentInput in;
    in.ready = &ready;
    in.lanes = lanes;
    in.maxChannelInUse = maxChannel;
    in.classChannelQuan = &classQuan;
    AssignLanes(in, heats, t, columns);
    if (trace) *trace = captured;
  }

  // Pilot numbers of a column, 0 for an empty entry.
  std::vector<int> Column(const LaneColumns& columns, int lane) const {
    // The entries are indexes into ready, not pilot numbers; entry 0 is pilot 1. Numbers start at
    // 1, which leaves 0 free to mark a gap.
    std::vector<int> out;
    for (int e : columns[static_cast<size_t>(lane)])
      out.push_back(e == kEmptySlot ? 0 : ready[static_cast<size_t>(e)].number);
    return out;
  }
};

using Col = std::vector<int>;

TEST(LaneAssignmentTest, WithoutConflictsPilotsFillColumnsInTurn) {
  LaneCase c({11, 12, 13, 14, 15});
  // Three lanes of two heats make six places for five pilots. Columns fill from the top, so the
  // one gap is at the end of the third.
  int heats = 2;
  LaneColumns columns;
  c.Run(3, heats, columns);
  EXPECT_EQ(heats, 2);
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 2}));
  EXPECT_EQ(c.Column(columns, 1), (Col{3, 4}));
  EXPECT_EQ(c.Column(columns, 2), (Col{5, 0}));
  EXPECT_EQ(c.Column(columns, 3), (Col{0, 0}));  // always four columns of H entries
}

TEST(LaneAssignmentTest, GroupsSortLargestFirstAndEqualSizesKeepChannelOrder) {
  struct Case {
    std::vector<int> channels;
    std::string sizes, groupChannels;
  } cases[] = {
      {{14, 14, 14, 20, 20, 20, 31, 31, 40, 41, 42, 43}, "[ 3],[ 3],[ 2]", "[14],[20],[31]"},
      {{5, 5, 9, 9, 9, 9, 12, 12, 12, 40, 41, 42}, "[ 4],[ 3],[ 2]", "[9],[12],[5]"},
  };
  // Channels with a single pilot form no group. In the first case 14 and 20 both have three pilots
  // and stay in channel order; in the second the order by size is 9 with four, 12 with three, 5
  // with two.
  for (const auto& k : cases) {
    LaneCase c(k.channels);
    int heats = 3;
    LaneColumns columns;
    std::string trace;
    c.Run(4, heats, columns, &trace);
    EXPECT_EQ(TraceValue(trace, "  - ConflictQuans    "), k.sizes);
    EXPECT_EQ(TraceValue(trace, "  - ConflictChannels "), k.groupChannels);
  }
}

TEST(LaneAssignmentTest, HalfOnOneChannelPairsEveryHeatAcrossChannels) {
  // 4 on channel 5, 3 on channel 7, 1 on channel 9; two lanes, four heats.
  LaneCase c({5, 7, 5, 9, 7, 5, 7, 5});
  int heats = 4;
  LaneColumns columns;
  c.Run(2, heats, columns);
  EXPECT_EQ(heats, 4);
  // The four pilots of channel 5 (1, 3, 6 and 8) take up the whole first column, so each heat sets
  // one of them against a pilot from channel 7 or 9.
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 3, 6, 8}));
  EXPECT_EQ(c.Column(columns, 1), (Col{2, 5, 7, 4}));
}

TEST(LaneAssignmentTest, ExcludedPilotsCountInTheLoadsButOnlyReadyPilotsArePlaced) {
  // Channel 20 has 4 pilots in the class, of whom only 2 are ready.
  LaneCase c({20, 20, 21, 21, 30, 31});
  // Raises the class count above the two ready pilots, as if two more on channel 20 had been left
  // out.
  c.classQuan[20] = 4;
  int heats = 2;
  LaneColumns columns;
  std::string trace;
  c.Run(3, heats, columns, &trace);
  EXPECT_TRUE(HasLine(trace, "Add 4 Conflicts to Lane 1"));
  EXPECT_EQ(TraceValue(trace, "HeatsPerRound after Lane Conflict Assignment="), "4");
  // The load of 4 on lane 1 raises the two heats asked for to four. The two ready pilots of
  // channel 20 use half of that column, and pilots 5 and 6, who share no channel, take the places
  // left.
  EXPECT_EQ(heats, 4);
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 2, 5, 6}));
  EXPECT_EQ(c.Column(columns, 1), (Col{3, 4, 0, 0}));
}

// A pair that the pair rule sends into a full column: the round gets a heat
// more instead of a pilot being left out. The trace shows each step.
TEST(LaneAssignmentTest, PairOverflowRaisesHeatsSoEveryPilotIsSeated) {
  LaneCase c({20, 20, 20, 21, 21, 22, 22, 23, 23, 30, 31, 32});
  // Twelve pilots fit three heats of four lanes exactly, so there is no spare place when a pair
  // lands in the wrong column.
  int heats = 3;
  LaneColumns columns;
  std::string trace;
  c.Run(4, heats, columns, &trace);
  // Lane 2 holds pair 4 and 5 when pair 6 and 7 is sent there too: four pilots in a column of
  // three. A fourth heat makes room, and the four gaps this opens all end up in lane 4.
  EXPECT_EQ(heats, 4);
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 2, 3, 10}));
  EXPECT_EQ(c.Column(columns, 1), (Col{4, 5, 6, 7}));
  EXPECT_EQ(c.Column(columns, 2), (Col{8, 9, 11, 12}));
  EXPECT_EQ(c.Column(columns, 3), (Col{0, 0, 0, 0}));

  // As wide as one lane cell, which stands for a place not yet filled.
  const std::string blank(8, ' ');
  // The whole trace is compared, spelling and spacing included, so a change to a trace text has to
  // be made here as well.
  std::vector<std::string> expected = {
      "PilotConflictGroupQuan=4",
      "Conflicts After Size Sort",
      "  - ConflictQuans    [ 3],[ 2],[ 2],[ 2]",
      "  - ConflictChannels [20],[21],[22],[23]",
      "Add 3 Conflicts to Lane 1",
      "Add 2 Conflicts to Lane 2",
      "Add 2 Conflicts to Lane 3",
      "Add 2 Conflicts to Lane 4",
      "ChangingDirection - RightToLeft Start Lane 4",
      "Conflicted Pilots in Lanes after spread",
      "  - Lane                 1  2  3  4 ",
      "  - ConflictedPilotQuan  3  2  2  2 ",
      "HeatsPerRound after Lane Conflict Assignment=3",
      "Adding Pilots - Add 3 Conflicts to Lane 1",
      "Adding Pilots - Add 2 Conflicts to Lane 2",
      "Adding Pilots - Add 2 Conflicts to Lane 2",
      "Adding Pilots - Add 2 Conflicts to Lane 3",
      "HeatsPerRound after Pair Overflow=4",
      "Conflicted Pilot Numbers and Channels Now Assiged to Lanes",
      "  Heat    L1      L2      L3      L4",
      "  ----  ------  ------  ------  ------",
      "   01   01  20  04  21  08  23 " + blank,
      "   02   02  20  05  21  09  23 " + blank,
      "   03   03  20  06  22 " + blank + blank,
      "   04  " + blank + " 07  22 " + blank + blank,
      "",
      "All Pilot Numbers and Channels Now Assiged to Lanes",
      "NonConflictPilotsLoadedQuan=03 ",
      "",
      "  Heat    L1      L2      L3      L4",
      "  ----  ------  ------  ------  ------",
      "   01   01  20  04  21  08  23 " + blank,
      "   02   02  20  05  21  09  23 " + blank,
      "   03   03  20  06  22  11  31 " + blank,
      "   04   10  30  07  22  12  32 " + blank,
      "Add NULLs to Empty SLots",
      "  Heat    L1      L2      L3      L4",
      "  ----  ------  ------  ------  ------",
      "   01   01  20  04  21  08  23   NULL  ",
      "   02   02  20  05  21  09  23   NULL  ",
      "   03   03  20  06  22  11  31   NULL  ",
      "   04   10  30  07  22  12  32   NULL  ",
  };
  EXPECT_EQ(Lines(trace), expected);
}

// After the last pair every column is exactly full, so the first-pair search
// finds no column; nothing is left to place and nobody is lost.
TEST(LaneAssignmentTest, APairThatFillsTheLastColumnLeavesNobodyOut) {
  LaneCase c({11, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14});
  int heats = 6;
  LaneColumns columns;
  c.Run(2, heats, columns);
  EXPECT_EQ(heats, 6);
  // Lane 1 gets the four pilots of channel 11 and lane 2 the two groups of three. The pair on
  // channel 14, pilots 11 and 12, then brings lane 1 to six as well.
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 2, 3, 4, 11, 12}));
  EXPECT_EQ(c.Column(columns, 1), (Col{5, 6, 7, 8, 9, 10}));
}

TEST(LaneAssignmentTest, SerpentineTurnsAtTheEndOfEachSweepAndPairsFollowThePairRule) {
  // Groups 4, 3, 3, 2, 2, 2, 2 over three lanes.
  LaneCase c({11, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17});
  int heats = 6;
  LaneColumns columns;
  std::string trace;
  c.Run(3, heats, columns, &trace);
  // Keeps the lines that tell where groups go and drops the tables. The prefix Add also lets
  // through the Adding Pilots lines and the closing line about NULLs.
  std::vector<std::string> steps;
  for (const auto& line : Lines(trace))
    if (line.rfind("Add", 0) == 0 || line.rfind("ChangingDirection", 0) == 0) steps.push_back(line);
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "Add 4 Conflicts to Lane 1",
                       "Add 3 Conflicts to Lane 2",
                       "Add 3 Conflicts to Lane 3",
                       "ChangingDirection - RightToLeft Start Lane 3",
                       "Add 2 Conflicts to Lane 3",
                       "Add 2 Conflicts to Lane 2",
                       "Add 2 Conflicts to Lane 1",
                       "ChangingDirection - LeftToRight Start Lane 2",
                       "Add 2 Conflicts to Lane 2",
                       "Adding Pilots - Add 4 Conflicts to Lane 1",
                       "Adding Pilots - Add 3 Conflicts to Lane 2",
                       "Adding Pilots - Add 3 Conflicts to Lane 3",
                       "Adding Pilots - ChangingDirection - RightToLeft Start Lane 3",
                       "Adding Pilots - Add 2 Conflicts to Lane 3",
                       "Adding Pilots - Add 2 Conflicts to Lane 1",
                       "Adding Pilots - Add 2 Conflicts to Lane 2",
                       "Adding Pilots - Add 2 Conflicts to Lane 2",
                       "Add NULLs to Empty SLots",
                   }));
  // The count gives lane 1 4 + 2 = 6, lane 2 3 + 2 + 2 = 7 and lane 3 3 + 2 = 5, and the largest
  // load sets the heats. Six would have been enough for 18 pilots in three lanes.
  EXPECT_EQ(heats, 7);
  EXPECT_EQ(c.Column(columns, 0), (Col{1, 2, 3, 4, 13, 14, 0}));
  EXPECT_EQ(c.Column(columns, 1), (Col{5, 6, 7, 15, 16, 17, 18}));
  EXPECT_EQ(c.Column(columns, 2), (Col{8, 9, 10, 11, 12, 0, 0}));
}

}  // namespace

}  // namespace zelta
