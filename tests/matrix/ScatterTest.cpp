/*
 * Checks how pilots given as one column per lane are spread over heats, roll by roll. Each roll
 * turns the lanes' columns against each other, and the written rolls become rounds of the class
 * matrix and lines of the trace. Most expectations are seatings worked out by hand; the last test
 * drives the search directly and compares it with a count over all candidates. Every roll builds
 * on the meetings of the rolls before it, so their order matters.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "MatrixFixture.h"
#include "matrix/Scatter.h"
#include "race/records/HALVORaceMatrix.h"
#include "support/FixedClock.h"

namespace zelta {

using namespace matrixtest;

namespace {

// The matrix outlives a call, so a second Run works on the rounds the first one left, which the
// tests of later begin rounds and rewritten rounds depend on. The round count and begin round are
// set before the call because they decide which rounds get written.
struct ScatterRun {
  HALVORaceMatrix rm;
  std::string trace;

  // Builds rounds begin..rounds of Bronze from the columns.
  void Run(int lanes, int heats, const PilotColumns& columns, int rounds, int startRoll, int begin = 1,
           ScatterEngine engine = ScatterEngine::Fast) {
    MatrixTrace t;
    t.CaptureTo(&trace);
    rm.roundQuan = rounds;
    rm.beginRound[0] = begin;
    EXPECT_TRUE(ScatterPilotsInSameLanes(rm, t, lanes, 0, heats, columns, startRoll, engine).ok());
  }
  const HALVOMatrix& M() const { return rm.ClassMatrix(0); }
};

// Each inner list is a lane and each position in it a heat, so unturned columns seat 1 3 5 in heat
// 1. The zeros are the empty fourth lane.
const PilotColumns kThreeByTwo = {std::vector<int32_t>{1, 2}, {3, 4}, {5, 6}, {0, 0}};

// Worked by hand: roll 2 ties its two candidates and keeps the first; roll 3
// prefers the candidate that leaves no pair meeting a third time.
TEST(ScatterTest, ThreeLanesTwoHeatsRollByRoll) {
  for (ScatterEngine engine : {ScatterEngine::Fast, ScatterEngine::Literal}) {
    ScatterRun s;
    s.Run(3, 2, kThreeByTwo, 3, 1, 1, engine);
    EXPECT_EQ(Seating(s.M(), 0), "1 3 5 0 | 2 4 6 0");
    EXPECT_EQ(Seating(s.M(), 1), "1 4 5 0 | 2 3 6 0");
    // Pilots 1 and 5 shared a heat in rolls 1 and 2. Leaving lane 3 unturned would bring them
    // together a third time, so it moves one place and pilot 6 joins 1 and 3.
    EXPECT_EQ(Seating(s.M(), 2), "1 3 6 0 | 2 4 5 0");
    EXPECT_EQ(Lines(s.trace), (std::vector<std::string>{
                                  "ScatterPilotsInSameLanes()",
                                  "StartRollCount=1",
                                  "Output Scattered Array - Round=1 RollCount=1",
                                  "  - [00][00][00]",
                                  "  - [01][01][01]",
                                  "Output Scattered Array - Round=2 RollCount=2",
                                  "  - [00][01][00]",
                                  "  - [01][00][01]",
                                  "Output Scattered Array - Round=3 RollCount=3",
                                  "  - [00][00][01]",
                                  "  - [01][01][00]",
                              }));
  }
}

TEST(ScatterTest, SkippedRollsAreComputedButNotWritten) {
  ScatterRun s;
  // One round from start roll 3: rolls 1 and 2 still have to run, because their meetings decide
  // what roll 3 chooses.
  s.Run(3, 2, kThreeByTwo, 1, 3);
  ASSERT_EQ(s.M().rounds.size(), 1u);
  EXPECT_EQ(Seating(s.M(), 0), "1 3 6 0 | 2 4 5 0");  // roll 3 above
  auto lines = Lines(s.trace);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Skip output - RollCount=1");
  EXPECT_EQ(lines[3], "Skip output - RollCount=2");
  EXPECT_EQ(lines[4], "Output Scattered Array - Round=1 RollCount=3");
}

TEST(ScatterTest, OneHeatPerRoundRepeatsTheColumnsHeads) {
  ScatterRun s;
  s.Run(3, 1, {std::vector<int32_t>{7}, {8}, {9}, {0}}, 3, 2);
  ASSERT_EQ(s.M().rounds.size(), 3u);
  for (size_t r = 0; r < 3; ++r) EXPECT_EQ(Seating(s.M(), r), "7 8 9 0");
}

TEST(ScatterTest, TwoLanesTurnLaneTwoThreePlacesPerRoll) {
  ScatterRun three;
  // Three places in a column of three is a full turn, so the rounds repeat. With four heats below,
  // roll 2 starts lane 2 at position 3 (pilot 8) and roll 3 at 6 mod 4 = 2 (pilot 7).
  three.Run(2, 3, {std::vector<int32_t>{1, 2, 3}, {4, 5, 6}, {0, 0, 0}, {0, 0, 0}}, 3, 1);
  for (size_t r = 0; r < 3; ++r) EXPECT_EQ(Seating(three.M(), r), "1 4 0 0 | 2 5 0 0 | 3 6 0 0");

  ScatterRun four;
  four.Run(2, 4, {std::vector<int32_t>{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 3, 1);
  EXPECT_EQ(Seating(four.M(), 1), "1 8 0 0 | 2 5 0 0 | 3 6 0 0 | 4 7 0 0");
  EXPECT_EQ(Seating(four.M(), 2), "1 7 0 0 | 2 8 0 0 | 3 5 0 0 | 4 6 0 0");
}

TEST(ScatterTest, ALaterBeginRoundStartsAgainAtRollOneAndLeavesEarlierRoundsAlone) {
  ScatterRun s;
  s.Run(3, 2, kThreeByTwo, 3, 2);
  const std::string round1 = Seating(s.M(), 0);
  const PilotColumns other = {std::vector<int32_t>{6, 5}, {4, 3}, {2, 1}, {0, 0}};
  // Emptied so that the trace check at the end can match only the second run.
  s.trace.clear();
  s.Run(3, 2, other, 4, 1, 4);
  ASSERT_EQ(s.M().rounds.size(), 4u);
  EXPECT_EQ(Seating(s.M(), 0), round1);
  EXPECT_EQ(Seating(s.M(), 3), "6 4 2 0 | 5 3 1 0");
  EXPECT_EQ(s.M().rounds[3]->number, 4);
  EXPECT_TRUE(HasLine(s.trace, "Output Scattered Array - Round=4 RollCount=1"));
}

TEST(ScatterTest, RewritingARoundClearsItsHeatsAndStampsIt) {
  FixedClock clock(5000);
  ScopedClock scoped(clock);
  ScatterRun s;
  // An earlier build with four lanes and three heats, one heat with a result
  // entered but not complete.
  s.Run(4, 3, {std::vector<int32_t>{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}, 1, 1);
  // This reference is read again after the second Run, so the round has to be rewritten in place
  // and not replaced by a new object.
  HALVORound& round = *s.rm.ClassMatrix(0).rounds[0];
  round.heats[0]->laneFinish[0] = 1;
  clock.Set(6000);
  s.Run(3, 2, kThreeByTwo, 1, 1);
  EXPECT_EQ(Seating(round, 4), "1 3 5 0 | 2 4 6 0 | 0 0 0 0");  // heat 3 stays until the driver trims it
  EXPECT_EQ(round.heats[0]->laneFinish[0], 0);
  EXPECT_EQ(round.valueD, 3);
  EXPECT_EQ(round.valueB, 6000);
  EXPECT_EQ(round.heats[1]->changeTime, 6000);
  EXPECT_EQ(round.heatCount, 3);
}

// Once most pairs have met, no candidate may have 64 or fewer entries at the
// high mark (four lanes of six heats: roll 13). The roll then takes the first
// candidate with the fewest, as it would had the marks started higher.
// Checked against every candidate by brute force.
TEST(ScatterTest, ARollWhereNoCandidateBeatsTheStartingMarksTakesTheFewest) {
  const int L = 4, H = 6, N = L * H;
  auto search = MakeRollSearch(ScatterEngine::Fast);
  search->Start(L, H);
  bool sawNoCandidateBeatingTheMarks = false;
  for (int roll = 2; roll <= 16; ++roll) {
    std::vector<int32_t> saved(static_cast<size_t>(N * N));
    for (int i = 0; i < N; ++i)
      for (int j = 0; j < N; ++j) saved[static_cast<size_t>(i * N + j)] = search->Meetings(i, j);
    int shift[4];
    for (int l = 0; l < 4; ++l) shift[l] = search->Order(l, 0);

    // Every candidate's table: lane 2 one further, lanes 3 and 4 in the search's order.
    std::vector<std::array<int, 4>> candidates;
    // Lane 4 moves fastest, and lane 3 steps when lane 4 reaches 0, not when it is back at its
    // starting place. From places 2 and 4 the order is (2,4), (2,5), (3,0) and so on through all
    // 36. The order matters because a tie goes to the earlier candidate.
    int s2 = shift[2], s3 = shift[3];
    for (int k = 0; k < H * H; ++k) {
      if (k > 0) {
        s3 = (s3 + 1) % H;
        if (s3 == 0) s2 = (s2 + 1) % H;
      }
      candidates.push_back({shift[0], (shift[1] + 1) % H, s2, s3});
    }
    std::vector<std::vector<int32_t>> tables;
    int low = H * H, high = 0;
    for (const auto& c : candidates) {
      auto t = saved;
      // Both directions of a pair are raised. With places 0 and 1 in lanes 1 and 2, heat 1 adds
      // one to entry (0,7) and one to (7,0).
      for (int h = 0; h < H; ++h)
        for (int a = 0; a < L; ++a)
          for (int b = 0; b < L; ++b)
            if (a != b) ++t[static_cast<size_t>((a * H + (h + c[a]) % H) * N + b * H + (h + c[b]) % H)];
      for (int32_t v : t)
        if (v != -1) low = std::min(low, v), high = std::max(high, v);
      tables.push_back(std::move(t));
    }
    size_t best = 0;
    std::pair<int, int> bestCounts{1 << 30, 1 << 30};
    for (size_t k = 0; k < tables.size(); ++k) {
      std::pair<int, int> counts{0, 0};
      for (int32_t v : tables[k]) {
        if (v == high) ++counts.first;
        if (v == low) ++counts.second;
      }
      // Pairs compare by their first number and then the second: fewest entries at the high mark,
      // then fewest at the low one. The strict comparison keeps the first of equals.
      if (counts < bestCounts) bestCounts = counts, best = k;
    }
    if (bestCounts.first > 64) sawNoCandidateBeatingTheMarks = true;

    search->NextRoll();
    for (int l = 0; l < L; ++l)
      EXPECT_EQ(search->Order(l, 0), candidates[best][static_cast<size_t>(l)]) << "roll " << roll;
  }
  // Without this check the test could pass without having met the case it is there for.
  EXPECT_TRUE(sawNoCandidateBeatingTheMarks);
}

}  // namespace

}  // namespace zelta
