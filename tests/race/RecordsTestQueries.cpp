// Behaviour of heat times, heats, rounds, class matrices and the race matrix.
#include <gtest/gtest.h>

#include <array>

#include "common/Clock.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORaceMatrix.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"

namespace zelta {

namespace {

// One pilot as a test table writes it. The two defaults make a short entry a ready pilot, so {0,
// 12} is class 0 on channel 12, while {0, 30, 1, 1} is active but disqualified.
struct PilotSpec {
  int32_t cls;
  int32_t channel;
  int32_t active = 1;
  int32_t dq = 0;
};

// Pilot n is element n-1, as in the race's pilot list.
PilotList Pilots(std::initializer_list<PilotSpec> specs) {
  PilotList list;
  for (const auto& s : specs) {
    // The number is taken before the push, so the first pilot gets 0 + 1 = 1. Heats seat pilots by
    // this number, which has to stay one above the list index.
    auto p = std::make_unique<HALVOPilot>(static_cast<int32_t>(list.size() + 1));
    p->cls = s.cls;
    // A class outside 0 to 2 keeps its raw value in cls but gets classIndex -1, so both fields
    // agree that such a pilot belongs to no class.
    p->classIndex = s.cls >= 0 && s.cls <= 2 ? s.cls : -1;
    p->channel = s.channel;
    p->active = s.active;
    p->dq = s.dq;
    list.push_back(std::move(p));
  }
  return list;
}

// Bronze pilots on channels: 1 and 2 on 12, 3 and 4 on 20, 5 on 30.
PilotList FivePilots() { return Pilots({{0, 12}, {0, 12}, {0, 20}, {0, 20}, {0, 30}}); }

// Builds a heat that belongs to no round yet. Lane values are pilot numbers, with 0 for an empty
// lane.
std::unique_ptr<HALVOHeat> Heat(std::array<int32_t, 4> pilots, bool complete = false) {
  auto h = std::make_unique<HALVOHeat>();
  for (int i = 0; i < 4; ++i) h->lanePilot[i] = pilots[i];
  h->complete = complete ? 1 : 0;
  return h;
}

// The matrix takes ownership of the still empty round, and the heats are then added through the
// raw pointer it returns. The pointer is for use only while the matrix holds the round.
HALVORound* AddRound(HALVOMatrix& m, std::initializer_list<std::pair<std::array<int32_t, 4>, bool>> heats) {
  HALVORound* r = m.AddRound(std::make_unique<HALVORound>());
  for (const auto& [pilots, complete] : heats) r->AddHeat(Heat(pilots, complete));
  return r;
}

// Goes through SetTotal so that minutes, seconds and hundredths match the total. It touches
// neither the seat nor the complete flag, which lets a test leave a result in an empty lane or an
// open heat.
void SetLane(HALVOHeat& h, int lane, int32_t total, int32_t points, int32_t cuts = 0, int32_t breakout = 0) {
  h.laneTime[lane].SetTotal(total);
  h.lanePoints[lane] = points;
  h.laneCuts[lane] = cuts;
  h.laneBreakout[lane] = breakout;
}

// --- heat time ---

TEST(HeatTimeTest, TotalAndPartsAgree) {
  // A total counts hundredths of a second: 65432 is 10 * 6000 + 54 * 100 + 32, written 10:54.32.
  // 5999 is the largest total below a full minute, and 6107 needs leading zeros in both the
  // seconds and the hundredths.
  struct Case {
    int32_t total;
    int32_t m, s, h;
    const char* text;
  } cases[] = {
      {.total = 6107, .m = 1, .s = 1, .h = 7, .text = "1:01.07"},
      {.total = 0, .m = 0, .s = 0, .h = 0, .text = "0:00.00"},
      {.total = 12000, .m = 2, .s = 0, .h = 0, .text = "2:00.00"},
      {.total = 5999, .m = 0, .s = 59, .h = 99, .text = "0:59.99"},
      {.total = 65432, .m = 10, .s = 54, .h = 32, .text = "10:54.32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    HALVOHeatTime fromTotal;
    fromTotal.SetTotal(c.total);
    EXPECT_EQ(fromTotal.minutes, c.m);
    EXPECT_EQ(fromTotal.seconds, c.s);
    EXPECT_EQ(fromTotal.hundredths, c.h);
    EXPECT_EQ(fromTotal.Text(), c.text);
    // The way back: the same three parts must build the same total, so neither setter can round or
    // drop a hundredth.
    HALVOHeatTime fromParts;
    fromParts.SetParts(c.m, c.s, c.h);
    EXPECT_EQ(fromParts.total, c.total);
  }
}

TEST(HeatTimeTest, PlausibleForClassAndOrder) {
  // The limits are inclusive: 12000 passes for class 0, 10000 for class 1 and 8000 for class 2,
  // and one hundredth less fails. Classes 3 and -1 have no limit here, so even a total of 1
  // passes.
  struct Case {
    int32_t total, cls;
    bool plausible;
  } cases[] = {
      {12000, 0, true}, {11999, 0, false}, {10000, 1, true}, {9999, 1, false},
      {8000, 2, true},  {7999, 2, false},  {1, 3, true},     {1, -1, true},
  };
  for (const auto& c : cases) {
    HALVOHeatTime t;
    t.SetTotal(c.total);
    EXPECT_EQ(t.PlausibleForClass(c.cls), c.plausible) << c.total << " class " << c.cls;
  }
  HALVOHeatTime a, b;
  a.SetTotal(7000);
  // 1:10.01 is 6000 + 1000 + 1 = 7001, a single hundredth above 7000. One time is set by total and
  // the other by parts, so the comparison must not depend on how a time was set.
  b.SetParts(1, 10, 1);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
}

// --- heat ---

TEST(HeatTest, NewHeatResetAndClear) {
  // The clock has to be in place before the heat is built, because the constructor already stamps
  // changeTime from it.
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  HALVOHeat h;
  EXPECT_EQ(h.changeTime, 1000);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(h.lanePilot[i], 0);
    EXPECT_EQ(h.laneStarted[i], 1);
    EXPECT_EQ(h.laneFinished[i], 1);
  }

  // Fills the lanes with values that a reset has to change, so that a field it forgets shows up.
  // The exception is the cuts of lanes 0 and 2, where i % 2 is already 0.
  for (int i = 0; i < 4; ++i) {
    h.lanePilot[i] = i + 1;
    SetLane(h, i, 7000 + i, 4 - i, i % 2, 1);
    h.laneFinish[i] = i + 1;
    h.laneStarted[i] = 0;
    h.laneFinished[i] = 0;
  }
  h.complete = 5000;
  // A later time, so that the stamp left by ResetResults can be told from the one left by the
  // constructor.
  clock.Set(2000);
  h.ResetResults();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(h.lanePilot[i], i + 1);  // seats stay
    EXPECT_EQ(h.laneTime[i].total, 0);
    EXPECT_EQ(h.laneTime[i].minutes, 0);
    EXPECT_EQ(h.laneCuts[i], 0);
    EXPECT_EQ(h.lanePoints[i], 0);
    EXPECT_EQ(h.laneFinish[i], 0);
    EXPECT_EQ(h.laneStarted[i], 1);
    EXPECT_EQ(h.laneFinished[i], 1);
    EXPECT_EQ(h.laneBreakout[i], 0);
  }
  EXPECT_FALSE(h.IsComplete());
  EXPECT_EQ(h.changeTime, 2000);

  // Clear goes further than ResetResults: it also empties the seats, which the loop above found
  // still taken.
  h.Clear();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.lanePilot[i], 0);
}

TEST(HeatTest, LaneQueriesFindTheFirstLaneOfThePilot) {
  HALVOHeat h;
  h.lanePilot[0] = 7;
  h.lanePilot[2] = 9;
  SetLane(h, 0, 6107, 3, /*cuts=*/1);
  SetLane(h, 2, 7000, 4, 0, /*breakout=*/1);

  // The flag separates a seated pilot with 0 points from a pilot who is not in the heat, since
  // both give 0 as the result.
  bool found = false;
  EXPECT_EQ(h.LanePoints(9, &found), 4);
  EXPECT_TRUE(found);
  EXPECT_EQ(h.LanePoints(8, &found), 0);
  EXPECT_FALSE(found);

  HALVOHeatTime t;
  // A recognisable start value shows that a failed look-up leaves the caller's time as it was. The
  // matrix's TimeOfPilotInRound behaves differently and sets it to 0.
  t.SetTotal(123);
  EXPECT_FALSE(h.LaneTime(8, t));
  EXPECT_EQ(t.total, 123);
  ASSERT_TRUE(h.LaneTime(7, t));
  EXPECT_EQ(t.Text(), "1:01.07");

  EXPECT_TRUE(h.LaneHasCuts(7));
  // Pilot 9 has a breakout but no cuts and pilot 7 the reverse, so the two queries cannot be
  // reading the same field.
  EXPECT_FALSE(h.LaneHasCuts(9));
  EXPECT_FALSE(h.LaneHasCuts(8));
  EXPECT_EQ(h.LaneBreakout(9), 1);
  EXPECT_EQ(h.LaneBreakout(7), 0);
  EXPECT_EQ(h.LaneOf(9), 2);
  EXPECT_EQ(h.LaneOf(8), -1);
}

TEST(HeatTest, BestCleanTimeSkipsCutsEmptyLanesAndNoTime) {
  HALVOHeat h;
  h.lanePilot[0] = 1;
  SetLane(h, 0, 6500, 4, /*cuts=*/1);
  h.lanePilot[1] = 2;
  SetLane(h, 1, 0, 0);
  h.lanePilot[2] = 3;
  SetLane(h, 2, 7000, 3);
  SetLane(h, 3, 5000, 0);  // an empty lane keeps a stale time

  // A given total of 0 means no time yet, so 7000 replaces it. 6000 is faster and stays, and 8000
  // gives way to 7000. Lane 0's 6500 is barred by its cut, lane 1 has no time, and lane 3's 5000
  // has no pilot.
  struct Case {
    int32_t given, expected;
  } cases[] = {{0, 7000}, {6000, 6000}, {8000, 7000}};
  for (const auto& c : cases) {
    HALVOHeatTime best;
    best.SetTotal(c.given);
    h.BestCleanTime(best);
    EXPECT_EQ(best.total, c.expected) << "given " << c.given;
    // The parts must follow the total when a better time is taken over: 7000 has to read as 1
    // minute, 10 seconds and 0 hundredths.
    EXPECT_EQ(best.minutes * 6000 + best.seconds * 100 + best.hundredths, best.total);
  }
}

TEST(HeatTest, ChangesStampTheHeatExceptExchange) {
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  HALVOHeat h;
  h.lanePilot[0] = 4;
  h.lanePilot[1] = 5;
  h.lanePilot[3] = 4;

  clock.Set(1100);
  // Lanes 4, 5, 0, 4 must become 5, 4, 0, 5. Both lanes of pilot 4 change, and a lane that has
  // just become 5 must not be turned back to 4 in the same call.
  h.ExchangeNumbers(4, 5);
  EXPECT_EQ((std::array<int32_t, 4>{h.lanePilot[0], h.lanePilot[1], h.lanePilot[2], h.lanePilot[3]}),
            (std::array<int32_t, 4>{5, 4, 0, 5}));
  EXPECT_EQ(h.changeTime, 1000);

  // Pilot 9 has no seat here, so the stamp stays at 1000 although the clock reads 1100. Pilot 4
  // still has one after the exchange, so touching him moves it.
  h.Touch(9);
  EXPECT_EQ(h.changeTime, 1000);
  h.Touch(4);
  EXPECT_EQ(h.changeTime, 1100);

  clock.Set(1200);
  h.RemovePilot(9);
  EXPECT_EQ(h.changeTime, 1100);
  h.RemovePilot(0);  // an empty lane is no pilot: nothing changes, nothing is stamped
  EXPECT_EQ(h.changeTime, 1100);
  // After the exchange pilot 5 sits in lanes 0 and 3. One call empties lane 0 and leaves lane 3.
  h.RemovePilot(5);
  EXPECT_EQ(h.lanePilot[0], 0);
  EXPECT_EQ(h.lanePilot[3], 5);  // only the first lane
  EXPECT_EQ(h.changeTime, 1200);
}

TEST(HeatTest, WouldClashLooksAtTheOtherSeatedPilots) {
  PilotList pilots = FivePilots();
  HALVOHeat h;
  h.lanePilot[0] = 1;
  h.lanePilot[1] = 3;
  h.lanePilot[2] = 9;  // not in the list
  // The channel asked about is the one passed in, not the one in the pilot's record. Pilot 1 sits
  // on 12 and pilot 3 on 20, so {3, 12} clashes with pilot 1. Pilot 9 has no record and is passed
  // over.
  struct Case {
    int32_t pilot, channel;
    bool clash;
  } cases[] = {
      {1, 20, true},                   // meets pilot 3
      {1, 12, false},                  // its own channel does not count
      {1, 30, false},                  // pilot 5 is not in the heat
      {5, 20, false},                  // pilot 5 is not in the heat
      {3, 12, true},  {0, 12, false},  // an empty lane is no pilot
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.WouldClash(c.pilot, c.channel, pilots), c.clash) << c.pilot << " on " << c.channel;
  }
}

// --- round ---

TEST(RoundTest, HeatsAreNumberedStampedAndPointBack) {
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  HALVORound r;
  // A round without heats is neither started nor complete, unlike an empty matrix, which reports
  // its rounds as complete.
  EXPECT_FALSE(r.HasStarted());
  EXPECT_FALSE(r.IsComplete());

  auto heat = Heat({1, 2, 0, 0});
  // A wrong number and a heat built at 1000 show that AddHeat sets both itself: the number becomes
  // 1 and the stamp 1500.
  heat->number = 99;
  clock.Set(1500);
  HALVOHeat* h1 = r.AddHeat(std::move(heat));
  HALVOHeat* h2 = r.AddHeat(Heat({3, 0, 0, 4}));
  EXPECT_EQ(h1->number, 1);
  EXPECT_EQ(h2->number, 2);
  EXPECT_EQ(r.heatCount, 2);
  EXPECT_EQ(h1->changeTime, 1500);
  EXPECT_EQ(h1->round, &r);
  EXPECT_EQ(r.HeatAt(1), h2);
  EXPECT_EQ(r.HeatAt(2), nullptr);

  // Positions and lanes count from 0, although heat numbers count from 1: pilot 4 is in heat
  // number 2, position 1, lane 3.
  EXPECT_EQ(r.HeatPositionOf(4), 1);
  EXPECT_EQ(r.LaneOf(4), 3);
  EXPECT_EQ(r.HeatPositionOf(7), -1);
  EXPECT_EQ(r.LaneOf(7), -1);

  // One flown heat is enough for a started round, but completeness needs both.
  h1->complete = 1;
  EXPECT_TRUE(r.HasStarted());
  EXPECT_FALSE(r.IsComplete());
  h2->complete = 1;
  EXPECT_TRUE(r.IsComplete());

  // Four different nonzero values show which ones Reset touches: valueB and valueC go to 0, while
  // valueA and valueD stay.
  r.valueA = 1;
  r.valueB = 2;
  r.valueC = 3;
  r.valueD = 4;
  r.Reset();
  EXPECT_FALSE(r.HasStarted());
  EXPECT_EQ(r.valueA, 1);
  EXPECT_EQ(r.valueB, 0);
  EXPECT_EQ(r.valueC, 0);
  EXPECT_EQ(r.valueD, 4);
}

// --- class matrix ---

TEST(MatrixTest, EmptyMatrix) {
  HALVOMatrix m;
  PilotList pilots;
  HALVOHeatTime t;
  // With no rounds, the question about all rounds is true and the questions about any round are
  // false. Callers that need a flown round therefore cannot rely on AllRoundsComplete alone.
  // PilotInEveryOpenRound below is true for the same reason.
  EXPECT_TRUE(m.AllRoundsComplete());
  EXPECT_FALSE(m.AnyRoundComplete());
  EXPECT_FALSE(m.AnyRoundStarted());
  EXPECT_EQ(m.CompletedRoundCount(), 0);
  EXPECT_EQ(m.FirstChannelClashRound(pilots), 0);
  EXPECT_EQ(m.LargestHeatCount(), 0);
  // The second argument is a starting count to which heats of earlier rounds are added; with none,
  // it comes back unchanged.
  EXPECT_EQ(m.HeatsBeforeRound(1, 7), 7);
  EXPECT_EQ(m.PointsOfPilotInRound(0, 1), 0);
  EXPECT_EQ(m.TimeOfPilotInRound(0, 1, t), 0);
  EXPECT_EQ(m.BestCleanTime().total, 0);
  EXPECT_TRUE(m.PilotInEveryOpenRound(1));
}

TEST(MatrixTest, RoundsAreNumberedAndCounted) {
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  HALVOMatrix m;
  AddRound(m, {{{1, 2, 0, 0}, true}, {{3, 4, 0, 0}, true}});
  AddRound(m, {{{1, 3, 0, 0}, true}, {{2, 4, 0, 0}, false}, {{5, 0, 0, 0}, false}});
  AddRound(m, {{{1, 4, 0, 0}, false}});
  EXPECT_EQ(m.roundCount, 3);
  EXPECT_EQ(m.RoundAt(2)->number, 3);
  EXPECT_EQ(m.RoundAt(2)->matrix, &m);
  EXPECT_EQ(m.RoundAt(3), nullptr);

  EXPECT_FALSE(m.AllRoundsComplete());
  EXPECT_TRUE(m.AnyRoundComplete());
  EXPECT_TRUE(m.AnyRoundStarted());
  EXPECT_EQ(m.CompletedRoundCount(), 1);
  EXPECT_EQ(m.LargestHeatCount(), 3);
  EXPECT_EQ(m.HeatsBeforeRound(1, 0), 0);
  EXPECT_EQ(m.HeatsBeforeRound(2, 0), 2);
  // The round is given by its number, counted from 1, unlike the index RoundAt takes. Before round
  // 3 there are 2 + 3 heats, and the starting count of 10 makes 15.
  EXPECT_EQ(m.HeatsBeforeRound(3, 10), 15);

  m.lanesPerHeat = 4;
  m.buildTime = m.heatSheetsPrinted = m.heatCardsPrinted = 900;
  clock.Set(2000);
  m.Reset();
  EXPECT_TRUE(m.rounds.empty());
  EXPECT_EQ(m.roundCount, 0);
  EXPECT_EQ(m.lanesPerHeat, 0);
  EXPECT_EQ(m.buildTime, 0);
  EXPECT_EQ(m.heatSheetsPrinted, 0);
  EXPECT_EQ(m.heatCardsPrinted, 0);
  EXPECT_EQ(m.changeTime, 2000);
  // Numbering follows the emptied list, so the first round after a reset is number 1 again and not
  // 4.
  EXPECT_EQ(m.AddRound(std::make_unique<HALVORound>())->number, 1);
}

// Round 1: heat 1 complete (pilots 1, 2), heat 2 not complete (3, 4) with a
// stale result, heat 3 complete (5). Round 2 has no results.
HALVOMatrix ScoredMatrix() {
  HALVOMatrix m;
  HALVORound* r = AddRound(m, {{{1, 2, 0, 0}, true}, {{3, 4, 0, 0}, false}, {{5, 0, 0, 0}, true}});
  SetLane(*r->heats[0], 0, 7000, 4, /*cuts=*/1);
  SetLane(*r->heats[0], 1, 7100, 3, 0, /*breakout=*/1);
  SetLane(*r->heats[1], 0, 7200, 2);
  SetLane(*r->heats[1], 1, 6000, 0);
  SetLane(*r->heats[2], 0, 6900, 4);
  HALVORound* r2 = AddRound(m, {{{1, 2, 0, 0}, false}});
  // A fast time in a heat that is not complete. It would win as best time if the scan read a round
  // whose first heat is still open.
  SetLane(*r2->heats[0], 0, 5000, 4);
  return m;
}

TEST(MatrixTest, PointsAndTimeOfPilotScanFromTheFirstHeatThroughTheFirstOpenOne) {
  HALVOMatrix m = ScoredMatrix();
  struct Case {
    size_t round;
    int32_t pilot;
    int32_t points;
    int32_t time;
    int code;
  } cases[] = {
      {.round = 0, .pilot = 1, .points = 4, .time = 7000, .code = 1},  // cuts
      {.round = 0, .pilot = 2, .points = 3, .time = 7100, .code = 2},  // breakout
      {.round = 0, .pilot = 3, .points = 2, .time = 7200, .code = 0},  // the open heat is still looked at
      {.round = 0, .pilot = 4, .points = 0, .time = 6000, .code = 0},
      {.round = 0, .pilot = 5, .points = 0, .time = 0, .code = 0},  // beyond the open heat
      {.round = 0, .pilot = 9, .points = 0, .time = 0, .code = 0},
      {.round = 1, .pilot = 1, .points = 0, .time = 0, .code = 0},  // first heat not complete
      {.round = 5, .pilot = 1, .points = 0, .time = 0, .code = 0},  // no such round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round) + " pilot " + std::to_string(c.pilot));
    EXPECT_EQ(m.PointsOfPilotInRound(c.round, c.pilot), c.points);
    HALVOHeatTime t;
    // Starts from 999, so a pilot who is not reached must have his time set to 0 rather than keep
    // what the caller had.
    t.SetTotal(999);
    EXPECT_EQ(m.TimeOfPilotInRound(c.round, c.pilot, t), c.code);
    EXPECT_EQ(t.total, c.time);
  }
}

TEST(MatrixTest, BestCleanTimeStopsAtTheFirstOpenHeatOfEachRound) {
  HALVOMatrix m = ScoredMatrix();
  // Round 1 through its open heat 2 (6900 in heat 3 is not reached); round 2 has no results.
  EXPECT_EQ(m.BestCleanTime().total, 6000);
  // Once its first heat is complete, round 2 is read too, and its 5000 beats the 6000 from round
  // 1.
  m.RoundAt(1)->heats[0]->complete = 1;
  EXPECT_EQ(m.BestCleanTime().total, 5000);
}

TEST(MatrixTest, FirstChannelClashRoundSkipsFlownRounds) {
  PilotList pilots = FivePilots();
  // Round 2's open heat does hold pilots 3 and 4, both on 20, but its first heat is flown, so the
  // round is passed over. In round 3, pilot 1 seated twice is no clash with himself, and pilot 9
  // has no channel to compare.
  HALVOMatrix m;
  AddRound(m, {{{1, 2, 0, 0}, true}});                          // complete
  AddRound(m, {{{5, 0, 0, 0}, true}, {{3, 4, 0, 0}, false}});   // first heat complete
  AddRound(m, {{{1, 1, 5, 0}, false}, {{9, 1, 3, 0}, false}});  // same pilot twice; 9 unknown
  EXPECT_EQ(m.FirstChannelClashRound(pilots), 0);
  AddRound(m, {{{5, 0, 0, 0}, false}, {{0, 2, 3, 4}, false}});
  AddRound(m, {{{1, 2, 0, 0}, false}});
  // The result is a round number counted from 1, with 0 for none. Pilots 3 and 4 share channel 20
  // in round 4; round 5 clashes too, but the first one found is returned.
  EXPECT_EQ(m.FirstChannelClashRound(pilots), 4);
}

TEST(MatrixTest, OpenRoundQueries) {
  PilotList pilots = FivePilots();
  HALVOMatrix m;
  AddRound(m, {{{1, 3, 0, 0}, true}, {{2, 4, 0, 0}, false}});  // started, without 5
  AddRound(m, {{{1, 5, 0, 0}, false}, {{2, 3, 0, 0}, false}});
  AddRound(m, {{{5, 4, 0, 0}, false}, {{3, 2, 0, 0}, false}});
  // Round 1 has started and so does not count as open. Pilot 5 sits in rounds 2 and 3, while pilot
  // 1 is missing from round 3.
  EXPECT_TRUE(m.PilotInEveryOpenRound(5));
  EXPECT_FALSE(m.PilotInEveryOpenRound(1));

  // Pilot 1 on channel 20 would meet pilot 3 in round 1's first heat, which is flown.
  HALVOMatrix flown;
  AddRound(flown, {{{1, 3, 0, 0}, true}, {{2, 4, 0, 0}, false}});
  EXPECT_FALSE(flown.ClashInOpenHeat(1, 20, pilots));
  AddRound(flown, {{{1, 4, 0, 0}, false}});
  // The added heat seats pilot 1 with pilot 4, who is on 20. It is still to be flown, so now the
  // change would clash; on 30 he would meet nobody.
  EXPECT_TRUE(flown.ClashInOpenHeat(1, 20, pilots));
  EXPECT_FALSE(flown.ClashInOpenHeat(1, 30, pilots));
}

TEST(MatrixTest, ApplyChannelChangeActsByRoundState) {
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  PilotList pilots = FivePilots();
  HALVOMatrix m;
  AddRound(m, {{{1, 3, 0, 0}, true}});                          // complete
  AddRound(m, {{{1, 3, 0, 0}, true}, {{2, 4, 0, 0}, false}});   // started, flown heat clashes
  AddRound(m, {{{2, 4, 0, 0}, true}, {{1, 5, 0, 0}, false}});   // started, no clash
  AddRound(m, {{{2, 5, 0, 0}, true}, {{4, 1, 0, 0}, false}});   // started, open heat clashes
  AddRound(m, {{{1, 3, 0, 0}, false}, {{2, 4, 0, 0}, false}});  // not started

  // Heats were stamped 1000 when added, so a stamp of 2000 below marks those that the call changed
  // or touched.
  clock.Set(2000);
  // The record gets the new channel before the matrix is told, and the call receives it as well.
  // From here on pilot 1 clashes with pilots 3 and 4 and no longer with pilot 2.
  pilots[0]->channel = 20;
  m.ApplyChannelChange(1, 20, pilots);

  struct Case {
    size_t round, heat;
    int32_t lane1, lane2;  // the first two lanes afterwards
    int32_t changeTime;
  } cases[] = {
      {.round = 0, .heat = 0, .lane1 = 1, .lane2 = 3, .changeTime = 1000},  // a complete round is left alone
      // a flown heat keeps its pilots, clash or not
      {.round = 1, .heat = 0, .lane1 = 1, .lane2 = 3, .changeTime = 1000},
      {.round = 1, .heat = 1, .lane1 = 2, .lane2 = 4, .changeTime = 1000},  // without him
      {.round = 2, .heat = 1, .lane1 = 1, .lane2 = 5, .changeTime = 1000},  // no clash
      {.round = 3, .heat = 0, .lane1 = 2, .lane2 = 5, .changeTime = 1000},  // flown, without him
      // still to fly and clashing: he leaves it
      {.round = 3, .heat = 1, .lane1 = 4, .lane2 = 0, .changeTime = 2000},
      // not started: stays seated and stamped; the clash is found later
      {.round = 4, .heat = 0, .lane1 = 1, .lane2 = 3, .changeTime = 2000},
      {.round = 4, .heat = 1, .lane1 = 2, .lane2 = 4, .changeTime = 1000},  // without him
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.round + 1) + " heat " + std::to_string(c.heat + 1));
    const HALVOHeat& h = *m.RoundAt(c.round)->heats[c.heat];
    EXPECT_EQ(h.lanePilot[0], c.lane1);
    EXPECT_EQ(h.lanePilot[1], c.lane2);
    EXPECT_EQ(h.changeTime, c.changeTime);
  }
  EXPECT_EQ(m.changeTime, 2000);

  // Pilot 5 onto pilot 2's channel meets him only in a flown heat: nothing
  // changes, so nothing is stamped.
  clock.Set(3000);
  // Pilot 5 also sits in round 3's open heat with pilot 1. That is no clash with 12, since pilot 1
  // has moved to 20 by now.
  m.ApplyChannelChange(5, 12, pilots);
  EXPECT_EQ(m.RoundAt(3)->heats[0]->lanePilot[1], 5);
  EXPECT_EQ(m.changeTime, 2000);
}

TEST(MatrixTest, RemoveAndTouchPilotEverywhere) {
  FixedClock clock(1000);
  ScopedClock scoped(clock);
  HALVOMatrix m;
  // Pilot 1 is seated twice in the first heat, in lanes 0 and 3, to show that
  // RemovePilotEverywhere clears both. A heat's own RemovePilot stops after the first.
  AddRound(m, {{{1, 2, 0, 1}, true}, {{3, 4, 0, 0}, false}});
  AddRound(m, {{{3, 1, 0, 0}, false}});

  clock.Set(2000);
  m.TouchPilot(3);
  EXPECT_EQ(m.RoundAt(0)->heats[0]->changeTime, 1000);
  EXPECT_EQ(m.RoundAt(0)->heats[1]->changeTime, 2000);
  EXPECT_EQ(m.RoundAt(1)->heats[0]->changeTime, 2000);
  EXPECT_EQ(m.changeTime, 2000);

  clock.Set(2500);
  m.TouchPilotInOpenHeats(1);  // round 1's heat is flown
  EXPECT_EQ(m.RoundAt(0)->heats[0]->changeTime, 1000);
  EXPECT_EQ(m.RoundAt(1)->heats[0]->changeTime, 2500);
  EXPECT_EQ(m.changeTime, 2500);

  clock.Set(3000);
  m.RemovePilotEverywhere(1);
  const HALVOHeat& h = *m.RoundAt(0)->heats[0];
  EXPECT_EQ((std::array<int32_t, 4>{h.lanePilot[0], h.lanePilot[1], h.lanePilot[2], h.lanePilot[3]}),
            (std::array<int32_t, 4>{0, 2, 0, 0}));
  // Removal reaches flown heats as well and stamps them, in contrast to TouchPilotInOpenHeats
  // above.
  EXPECT_EQ(h.changeTime, 3000);
  EXPECT_EQ(m.RoundAt(0)->heats[1]->changeTime, 2000);
  EXPECT_FALSE(m.RoundAt(1)->heats[0]->HasPilot(1));

  m.RemovePilotEverywhere(0);  // empty lanes are not a pilot
  EXPECT_EQ(m.RoundAt(0)->heats[1]->changeTime, 2000);
}

// --- race matrix ---

TEST(RaceMatrixTest, NewObjectDefaults) {
  HALVORaceMatrix rm;
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(rm.maxChannel[c], -1);
    // One counter for each channel from 0 to 199, so 200 is the first number out of range.
    EXPECT_EQ(rm.channelQuan[c], std::vector<int32_t>(200, 0));
    EXPECT_EQ(rm.ClassMatrix(c).cls, -1);
  }
  EXPECT_EQ(rm.includeUnsignedWaiver, 1);
  EXPECT_EQ(rm.includeUnpaid, 1);
  EXPECT_EQ(rm.canMatrix, 0);
  EXPECT_EQ(rm.formatMark, 100);
  EXPECT_FALSE(rm.AnyClassMatrixed());
  EXPECT_EQ(rm.SmallestCompleteRounds(), 0);
  EXPECT_EQ(rm.LargestCompleteRounds(), 0);
  EXPECT_EQ(rm.LargestRoundCount(), 0);
  // A class index outside 0 to 2 throws here, while queries such as LargestHeatCount and
  // PilotPointsInRound answer 0 for one.
  EXPECT_THROW(rm.ClassMatrix(3), std::out_of_range);
  EXPECT_THROW(rm.ClassMatrix(-1), std::out_of_range);
}

TEST(RaceMatrixTest, ClassStatisticsCountReadyPilotsPerChannel) {
  PilotList pilots = Pilots({
      {0, 20},
      {0, 12},
      {0, 20},
      {0, 12},        // Bronze: two channels tie at 2
      {0, 30, 0, 0},  // inactive
      {0, 30, 1, 1},  // disqualified
      {1, 40},
      {1, 11},
      {1, 11},
      {1, 40},
      {1, 40},
      {-1, 40},  // no class
      {2, 200},
      {2, -1},  // no valid channel
      {2, 199},
  });
  HALVORaceMatrix rm;
  // Leftovers from an earlier count, and a vector full of sevens, show that the counting starts
  // from zero and does not add to old values.
  rm.channelQuan[2][5] = 9;
  rm.maxChannel[2] = 5;
  rm.maxChannelQuan[2] = 9;
  std::vector<int32_t> counts(200, 7);
  rm.ComputeClassStatistics(pilots, &counts);

  // Class 0 loses its inactive and its disqualified pilot and keeps 4. Class 2 keeps only the
  // pilot on 199, because 200 and -1 are not channels.
  EXPECT_EQ(rm.classPilotQuan, (std::array<int32_t, 3>{4, 5, 1}));
  EXPECT_EQ(rm.maxChannelQuan, (std::array<int32_t, 3>{2, 3, 0}));
  // On the tie in class 0 the lower channel wins: 12 and 20 both have two pilots, though 20 comes
  // first in the list. Class 2 has a single pilot on 199, and a channel used once gives no
  // maximum, hence -1 with a count of 0.
  EXPECT_EQ(rm.maxChannel, (std::array<int32_t, 3>{12, 40, -1}));
  EXPECT_EQ(rm.canMatrix, 1);
  EXPECT_EQ(rm.channelQuan[0][12], 2);
  EXPECT_EQ(rm.channelQuan[0][20], 2);
  EXPECT_EQ(rm.channelQuan[0][30], 0);
  EXPECT_EQ(rm.channelQuan[1][11], 2);
  EXPECT_EQ(rm.channelQuan[2][5], 0);
  EXPECT_EQ(rm.channelQuan[2][199], 1);
  ASSERT_EQ(counts.size(), 200u);
  // The optional vector adds up the three classes. Channel 40 gets 3 and not 4, as the pilot
  // without a class is left out.
  std::vector<int32_t> expected(200, 0);
  expected[12] = 2;
  expected[20] = 2;
  expected[11] = 2;
  expected[40] = 3;
  expected[199] = 1;
  EXPECT_EQ(counts, expected);

  // One ready pilot per class is not enough for a matrix.
  PilotList single = Pilots({{0, 12}, {1, 12}, {2, 12}, {0, 12, 0, 0}});
  // Three ready pilots in total do not help when they are spread over three classes, and the
  // second class 0 pilot is inactive.
  rm.ComputeClassStatistics(single);
  EXPECT_EQ(rm.canMatrix, 0);
  EXPECT_EQ(rm.classPilotQuan, (std::array<int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(rm.maxChannel, (std::array<int32_t, 3>{-1, -1, -1}));
}

TEST(RaceMatrixTest, QueriesAcrossClasses) {
  HALVORaceMatrix rm;
  HALVOMatrix& bronze = rm.ClassMatrix(0);
  AddRound(bronze, {{{1, 2, 0, 0}, true}});
  AddRound(bronze, {{{1, 2, 0, 0}, true}, {{3, 0, 0, 0}, true}});
  AddRound(bronze, {{{1, 2, 0, 0}, false}});
  HALVOMatrix& silver = rm.ClassMatrix(1);
  AddRound(silver, {{{4, 5, 0, 0}, true}});
  AddRound(silver, {{{4, 5, 0, 0}, true}, {{6, 0, 0, 0}, false}});
  AddRound(silver, {{{4, 5, 0, 0}, false}});
  HALVOMatrix& gold = rm.ClassMatrix(2);  // built but not marked matrixed
  for (int i = 0; i < 5; ++i) AddRound(gold, {{{7, 8, 0, 0}, true}});

  EXPECT_FALSE(rm.AnyClassMatrixed());
  EXPECT_EQ(rm.SmallestCompleteRounds(), 0);
  // Marks the first two classes. They have 2 and 1 complete rounds, so the smallest is 1 and the
  // largest 2; the third class's five flown rounds stay out of both. LargestRoundCount ignores the
  // marks and gives 5.
  rm.matrixed = {1, 1, 0};
  EXPECT_TRUE(rm.AnyClassMatrixed());
  EXPECT_EQ(rm.LargestRoundCount(), 5);
  EXPECT_EQ(rm.SmallestCompleteRounds(), 1);
  EXPECT_EQ(rm.LargestCompleteRounds(), 2);
  EXPECT_TRUE(rm.AnyClassHasCompleteRound());
  EXPECT_TRUE(rm.ClassHasStartedRound(1));
  EXPECT_FALSE(rm.ClassHasStartedRound(-1));
  EXPECT_EQ(rm.LargestHeatCount(0), 2);
  EXPECT_EQ(rm.LargestHeatCount(3), 0);

  // Arguments are lane 1, total 12500, 3 points, no cuts and a breakout, so pilot 2's time comes
  // back with code 2.
  SetLane(*bronze.RoundAt(0)->heats[0], 1, 12500, 3, 0, 1);
  EXPECT_EQ(rm.PilotPointsInRound(0, 0, 2), 3);
  EXPECT_EQ(rm.PilotPointsInRound(7, 0, 2), 0);
  HALVOHeatTime t;
  EXPECT_EQ(rm.PilotTimeInRound(0, 0, 2, t), 2);
  EXPECT_EQ(t.total, 12500);
  // A breakout does not bar a time from being the best; only the lanes' cuts do that.
  EXPECT_EQ(rm.BestTimeOfClass(0).total, 12500);
  EXPECT_EQ(rm.BestTimeOfClass(-1).total, 0);
}

}  // namespace

}  // namespace zelta
