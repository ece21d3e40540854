// The Pilots window's scoring cells and its sort orders, the finish order above all.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ScoringFixture.h"
#include "scoring/NameOrder.h"
#include "scoring/PilotListOrder.h"
#include "scoring/RaceFigures.h"

namespace zelta {

namespace {

// The finish order compared pair by pair exactly as the rule reads; it can go
// round in a circle, so it is only ever used to judge, never to sort.
bool PairwiseFinishLess(const HALVORaceDoc& race, int32_t a, int32_t b) {
  const HALVOPilot& pa = *race.PilotByNumber(a);
  const HALVOPilot& pb = *race.PilotByNumber(b);
  if (pa.classIndex != pb.classIndex) return pa.classIndex < pb.classIndex;
  const int32_t xa = race.PilotPoints(a), xb = race.PilotPoints(b);
  if (xa != xb) return xa > xb;
  if (FlyOffInEffect(race) && pa.flyOff != -1 && pb.flyOff != -1 && pa.flyOff != pb.flyOff) {
    return pa.flyOff > pb.flyOff;
  }
  HALVOHeatTime ta, tb;
  race.PilotLowTime(a, ta);
  race.PilotLowTime(b, tb);
  if (ta.total == 0 || tb.total == 0) return ta.total != 0 && tb.total == 0;
  return ta.total < tb.total;
}

// Pilots of one class, each with one lane result in round 1: points and time.
struct Results : ScoringRace {
  struct Entry {
    int cls;
    int32_t points;
    int32_t time;
    int32_t flyOff = -1;
    int32_t cuts = 0;
    int32_t breakout = 0;
  };
  explicit Results(const std::vector<Entry>& entries) {
    // Pilots first, in the order given, then one heat per pilot.
    for (const auto& s : entries) {
      const int32_t n = AddPilot(s.cls, 11 + static_cast<int32_t>(race.pilots.size()));
      race.pilots.back()->flyOff = s.flyOff;
      numbers.push_back(n);
    }
    for (int cls = 0; cls < 3; ++cls) {
      std::vector<std::array<int32_t, 4>> heats;
      std::vector<size_t> idx;
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].cls == cls) {
          heats.push_back({numbers[i], 0, 0, 0});
          idx.push_back(i);
        }
      }
      if (heats.empty()) continue;
      HALVORound* r = AddRound(cls, heats);
      for (size_t h = 0; h < idx.size(); ++h) {
        const Entry& s = entries[idx[h]];
        SetLane(*r->heats[h], 0, s.points, s.time, s.cuts, s.breakout);
        Complete(*r->heats[h]);
      }
    }
  }
  std::vector<int32_t> numbers;
};

TEST(PilotCells, PointsShowFlyOffPointsOnlyWhileTheyAreInEffect) {
  Results t({{kBronze, 12, 15000, 3}, {kBronze, 12, 15100}, {kBronze, 9, 15200, 0}});
  t.race.pilots[2]->dq = 1;
  EXPECT_EQ(PilotPointsText(t.race, 1), "12");  // fast-time race
  t.race.resolveTiesByFlyOff = 1;
  EXPECT_EQ(PilotPointsText(t.race, 1), "F3 12");
  EXPECT_EQ(PilotPointsText(t.race, 2), "12");
  EXPECT_EQ(PilotPointsText(t.race, 3), "0");  // disqualified
  t.AddRound(kBronze, {{1, 2, 3, 0}});         // racing not complete ...
  EXPECT_EQ(PilotPointsText(t.race, 1), "12");
  t.race.raceFinished = 1;  // ... unless the race was finished
  EXPECT_EQ(PilotPointsText(t.race, 1), "F3 12");
}

TEST(PilotCells, LowTimeMarksTheClassBestAndBreakouts) {
  // Pilot 1 holds the best clean time, pilot 2 a breakout that is not the best,
  // pilot 3 only a lap with cuts, pilot 4 nothing; pilot 5 is disqualified.
  Results t({{.cls = kBronze, .points = 4, .time = 14000},
             {.cls = kBronze, .points = 3, .time = 14500, .flyOff = -1, .cuts = 0, .breakout = 1},
             {.cls = kBronze, .points = 1, .time = 13000, .flyOff = -1, .cuts = 1},
             {.cls = kBronze, .points = 0, .time = 0},
             {.cls = kBronze, .points = 2, .time = 14800}});
  t.race.pilots[4]->dq = 1;
  EXPECT_EQ(PilotLowTimeText(t.race, 1), "* 2:20.00");
  EXPECT_EQ(PilotLowTimeText(t.race, 2), "B 2:25.00");
  EXPECT_EQ(PilotLowTimeText(t.race, 3), "0:00.00");
  EXPECT_EQ(PilotLowTimeText(t.race, 4), "0:00.00");
  EXPECT_EQ(PilotLowTimeText(t.race, 5), "0:00.00");
  t.HeatAt(kBronze, 0, 1)->laneTime[0].SetTotal(13900);  // the breakout is now the best
  EXPECT_EQ(PilotLowTimeText(t.race, 2), "B* 2:19.00");
  EXPECT_EQ(FastTime(t.race, kBronze).Text(), "2:19.00");
}

TEST(PilotCells, LaneIsTheLaneOfTheLastRoundSeatingThePilot) {
  ScoringRace t;
  for (int i = 0; i < 3; ++i) t.AddPilot(kBronze, 11 + i);
  EXPECT_EQ(PilotLaneText(t.race, 1), " ");
  t.AddRound(kBronze, {{1, 2, 3, 0}});
  t.AddRound(kBronze, {{0, 3, 1, 0}});
  t.AddRound(kBronze, {{0, 0, 0, 3}});
  EXPECT_EQ(PilotLaneText(t.race, 1), "3");
  EXPECT_EQ(PilotLaneText(t.race, 2), "2");
  EXPECT_EQ(PilotLaneText(t.race, 3), "4");
}

TEST(PilotOrder, FinishOrderRanksClassPointsFlyOffThenLowTime) {
  Results t({
      {kSilver, 30, 12000},  // 1
      {kBronze, 10, 15500},  // 2
      {kBronze, 12, 15000},  // 3
      {kBronze, 10, 15200},  // 4
      {kBronze, 10, 0},      // 5: no time comes last among equal points
      {kGold, 5, 9000},      // 6
  });
  EXPECT_EQ(FinishOrder(t.race), (std::vector<int32_t>{3, 4, 2, 5, 1, 6}));
  EXPECT_EQ(FinishOrder(t.race, kBronze), (std::vector<int32_t>{3, 4, 2, 5}));

  // Fly-off points decide ties once in effect.
  t.race.resolveTiesByFlyOff = 1;
  t.race.pilots[1]->flyOff = 9;
  t.race.pilots[3]->flyOff = 2;
  t.race.pilots[4]->flyOff = 5;
  EXPECT_EQ(FinishOrder(t.race, kBronze), (std::vector<int32_t>{3, 2, 5, 4}));
  t.race.classUsed[kGold] = 0;  // a class the race does not use is not listed
  EXPECT_EQ(FinishOrder(t.race), (std::vector<int32_t>{3, 2, 5, 4, 1}));
}

TEST(PilotOrder, EveryColumnSorts) {
  Results t({{kSilver, 3, 15000}, {kBronze, 8, 0}, {kBronze, 8, 14000}, {kBronze, 2, 13000}});
  const char* last[] = {"smith", "Adams", "adams", "Brown"};
  const char* first[] = {"Al", "Zed", "Amy", "Bo"};
  const char* org[] = {"b7", "A9", "a1", "C2"};
  const int32_t channel[] = {20, 11, 20, 15};
  for (int i = 0; i < 4; ++i) {
    HALVOPilot& p = *t.race.pilots[static_cast<size_t>(i)];
    p.lastName = last[i];
    p.firstName = first[i];
    p.orgNumber = org[i];
    p.channel = channel[i];
  }
  t.AddRound(kBronze, {{4, 0, 0, 0}, {0, 0, 2, 0}});  // lanes: 4 -> 1, 2 -> 3, 3 -> none in round 2
  struct Case {
    int column;
    std::vector<int32_t> order;
  } cases[] = {
      {kColName, {3, 2, 4, 1}},  // adams amy, adams zed, brown, smith
      {kColNumber, {1, 2, 3, 4}},
      {kColClass, {3, 2, 4, 1}},    // Bronze by name, then Silver
      {kColPoints, {3, 2, 4, 1}},   // round 2 open: round 1 counts; on 8, no time after 14000
      {kColLowTime, {4, 3, 2, 1}},  // Bronze 13000, 14000, none; then Silver
      {kColChannel, {2, 4, 3, 1}},  // 11, 15, then 20 by name
      {kColOrg, {3, 2, 1, 4}},
      {kColLane, {1, 3, 4, 2}},  // lane 1: pilots 1, 3 (round 1), 4 (round 2); lane 3: pilot 2
  };
  for (const auto& c : cases) {
    std::vector<int32_t> numbers = {1, 2, 3, 4};
    SortPilots(t.race, numbers, c.column);
    EXPECT_EQ(numbers, c.order) << "column " << c.column;
  }
}

// Names follow the locale's alphabet, not their bytes: accented and other
// Latin letters sort with their base letters, the whole name is compared
// before letter case, and names alike but for their bytes still keep one
// fixed order.
TEST(PilotOrder, NamesSortByTheLocaleCollation) {
  const std::string locale = NameCollationLocale();
  SetNameCollationLocale("en_US");
  Results t({{kBronze, 0, 0},
             {kBronze, 0, 0},
             {kBronze, 0, 0},
             {kBronze, 0, 0},
             {kBronze, 0, 0},
             {kBronze, 0, 0},
             {kBronze, 0, 0}});
  const char* names[][2] = {{"Yılmaz", "Ayşe"},    {"Østergaard", "Søren"}, {"Ó Briain", "Tomás"},
                            {"Ćwik", "Zoë"},       {"de Vries", "Zed"},     {"De Vries", "Anna"},
                            {"Zoe\xCC\x88", "Ana"}};  // NFD: a base letter and a combining mark
  for (size_t i = 0; i < std::size(names); ++i) {
    t.race.pilots[i]->lastName = names[i][0];
    t.race.pilots[i]->firstName = names[i][1];
  }
  std::vector<int32_t> numbers = {1, 2, 3, 4, 5, 6, 7};
  SortPilots(t.race, numbers, kColName);
  // Ćwik, De Vries Anna before de Vries Zed (first names decide before case),
  // Ó Briain and Østergaard among the O's, Yılmaz, then the decomposed Zoë.
  EXPECT_EQ(numbers, (std::vector<int32_t>{4, 6, 5, 3, 2, 1, 7}));
  // Canonically equal names collate alike; their bytes break the tie.
  EXPECT_LT(NameSortKey("Zoe\xCC\x88"), NameSortKey("Zo\xC3\xAB"));
  EXPECT_LT(NameSortKey("Zo\xC3\xAB"), NameSortKey("Zp"));
  // Stray bytes still give a key, and the order stays total.
  EXPECT_NE(NameSortKey("\xFF"), NameSortKey("\xFE"));
  SetNameCollationLocale(locale);
}

// Equal points with fly-off points mixed with none (-1) can make the pairwise
// rule go round in a circle. Sorting must still give one order, agree with
// the rule for pairs on the same side, and agree everywhere when the rule
// happens to be consistent.
TEST(PilotOrder, FinishOrderIsAStrictWeakOrderingOnRandomFlyOffMixes) {
  std::mt19937 rng(20240611);
  int consistentSets = 0, circularSets = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<Results::Entry> entries;
    const int n = 3 + static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) {
      Results::Entry s{kBronze, static_cast<int32_t>(rng() % 3), 0};
      s.time = rng() % 5 == 0 ? 0 : 13000 + static_cast<int32_t>(rng() % 6) * 100;
      s.flyOff = rng() % 2 == 0 ? -1 : static_cast<int32_t>(rng() % 4);
      entries.push_back(s);
    }
    Results t(entries);
    t.race.resolveTiesByFlyOff = 1;
    PilotListOrder less(t.race, kColPoints);
    const auto& p = t.numbers;

    bool pairwiseConsistent = true;
    for (int32_t a : p) {
      ASSERT_FALSE(less(a, a));
      for (int32_t b : p) {
        ASSERT_FALSE(less(a, b) && less(b, a));
        if (a != b) {
          ASSERT_TRUE(less(a, b) || less(b, a));  // total: no two pilots tie
        }
        for (int32_t c : p) {
          if (less(a, b) && less(b, c)) {
            ASSERT_TRUE(less(a, c));
          }
          const bool pab = PairwiseFinishLess(t.race, a, b), pbc = PairwiseFinishLess(t.race, b, c);
          const bool pac = PairwiseFinishLess(t.race, a, c);
          const bool eab = !pab && !PairwiseFinishLess(t.race, b, a);
          const bool ebc = !pbc && !PairwiseFinishLess(t.race, c, b);
          const bool eac = !pac && !PairwiseFinishLess(t.race, c, a);
          if ((pab && pbc && !pac) || (eab && ebc && !eac)) pairwiseConsistent = false;
        }
      }
    }
    for (int32_t a : p) {
      for (int32_t b : p) {
        if (!PairwiseFinishLess(t.race, a, b)) continue;
        const bool sameSide =
            (t.race.PilotByNumber(a)->flyOff == -1) == (t.race.PilotByNumber(b)->flyOff == -1);
        if (sameSide || pairwiseConsistent) {
          EXPECT_TRUE(less(a, b)) << a << " before " << b;
        }
      }
    }
    (pairwiseConsistent ? consistentSets : circularSets)++;

    std::vector<int32_t> sorted = p;
    std::sort(sorted.begin(), sorted.end(), less);
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), p.begin()));
  }
  // The random sets must have exercised both kinds.
  EXPECT_GT(consistentSets, 0);
  EXPECT_GT(circularSets, 0);
}

}  // namespace

}  // namespace zelta
