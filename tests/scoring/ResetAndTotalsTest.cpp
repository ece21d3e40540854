// Reset Heat and Reset Round, and the totals and low times that follow the
// heats: only complete rounds count, walked heat by heat.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/RaceFigures.h"
#include "scoring/ResetCommands.h"

namespace zelta {

namespace {

// Bronze pilots 1-4; round 1 seats 1, 2 in heat 1 and 3, 4 in heat 2.
struct TwoHeats : ScoringRace {
  TwoHeats() {
    for (int i = 0; i < 4; ++i) AddPilot(kBronze, 11 + i);
    round = AddRound(kBronze, {{1, 2, 0, 0}, {3, 4, 0, 0}}, 2);
  }
  void Fly(HALVOHeat& h) {
    SetLane(h, 0, 2, 15000);
    SetLane(h, 1, 1, 15500, 1);
    h.laneFinish[0] = 1;
    h.laneStarted[1] = 0;
    Complete(h);
  }
  HALVORound* round = nullptr;
};

TEST(ResetHeat, ClearsResultsKeepsPilotsAndCanLeaveTheRoundUnstarted) {
  TwoHeats t;
  HALVOHeat& h = *t.round->heats[0];
  EXPECT_FALSE(ResetHeatEnabled(&h));
  EXPECT_FALSE(ResetRoundEnabled(&h));
  t.Fly(h);
  EXPECT_TRUE(ResetHeatEnabled(&h));
  EXPECT_TRUE(ResetRoundEnabled(t.round->heats[1].get()));  // the round is started
  t.clock.Advance(60);
  t.prompter.Yes();
  EXPECT_TRUE(ResetHeat(t.race, &h, t.prompter));
  EXPECT_FALSE(h.IsComplete());
  EXPECT_EQ(h.changeTime, ScoringRace::kNow + 60);
  EXPECT_EQ(h.lanePilot[0], 1);
  EXPECT_EQ(h.lanePoints[0] + h.laneTime[0].total + h.laneFinish[0] + h.laneCuts[1], 0);
  EXPECT_EQ(h.laneStarted[1], 1);  // DNS and DNF show as not set
  EXPECT_EQ(h.laneFinished[1], 1);
  EXPECT_FALSE(ResetRoundEnabled(&h));
  EXPECT_EQ(t.race.changeCounter, 1);
  EXPECT_TRUE(t.observer.Saw(ViewTarget::Heats));

  // A heat without results goes without a question; no heat: nothing.
  t.prompter.Clear();
  EXPECT_TRUE(ResetHeat(t.race, &h, t.prompter));
  EXPECT_EQ(t.race.changeCounter, 2);
  EXPECT_FALSE(ResetHeat(t.race, nullptr, t.prompter));
  EXPECT_EQ(t.race.changeCounter, 2);
  EXPECT_TRUE(t.prompter.Texts().empty());
}

// Flown results go only after a Yes to a question that names the class,
// round and heat and counts the flown heats, with No as the default.
TEST(ResetAsks, BeforeFlownResultsAreWipedAndNoKeepsThem) {
  struct Case {
    const char* name;
    bool round;  // Reset Round, else Reset Heat
    int flown;   // heats of the round with results (heat 1 first)
    MsgAnswer answer;
    const char* question;
  };
  const Case cases[] = {
      {"heat, No", false, 1, MsgAnswer::No,
       "Reset Bronze round 1 heat 1?\n\nThe results of this flown heat will be lost."},
      {"heat, Yes", false, 2, MsgAnswer::Yes,
       "Reset Bronze round 1 heat 1?\n\nThe results of this flown heat will be lost."},
      {"round of one, No", true, 1, MsgAnswer::No,
       "Reset Bronze round 1?\n\nThe results of 1 flown heat will be lost."},
      {"round of two, Yes", true, 2, MsgAnswer::Yes,
       "Reset Bronze round 1?\n\nThe results of 2 flown heats will be lost."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoHeats t;
    for (int i = 0; i < c.flown; ++i) t.Fly(*t.round->heats[static_cast<size_t>(i)]);
    const std::string before = t.race.Encode();
    t.prompter.Answer(c.answer);
    HALVOHeat* heat = t.round->heats[0].get();
    const bool reset = c.round ? ResetRound(t.race, heat, t.prompter) : ResetHeat(t.race, heat, t.prompter);
    ASSERT_EQ(t.prompter.Transcript().size(), 1u);
    const auto& asked = t.prompter.Transcript()[0];
    EXPECT_EQ(asked.text, c.question);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, MsgAnswer::No);
    EXPECT_EQ(reset, c.answer == MsgAnswer::Yes);
    if (c.answer == MsgAnswer::No) {
      EXPECT_EQ(t.race.Encode(), before);
      EXPECT_EQ(t.race.changeCounter, 0);
    } else {
      EXPECT_FALSE(heat->IsComplete());
      EXPECT_EQ(t.round->HasStarted(), !c.round && c.flown > 1);
    }
  }
}

TEST(ResetRound, ClearsEveryHeatAndTheRoundStopsCounting) {
  TwoHeats t;
  t.Fly(*t.round->heats[0]);
  t.Fly(*t.round->heats[1]);
  t.round->valueB = 77;
  t.round->valueC = 5;
  EXPECT_EQ(t.race.PilotPoints(1), 2);
  t.prompter.Yes();
  ResetRound(t.race, t.round->heats[1].get(), t.prompter);
  EXPECT_FALSE(t.round->HasStarted());
  EXPECT_EQ(t.round->valueB, 0);
  EXPECT_EQ(t.round->valueC, 0);
  EXPECT_EQ(t.round->valueD, 2);
  EXPECT_EQ(t.race.PilotPoints(1), 0);
  EXPECT_EQ(t.race.changeCounter, 1);
}

TEST(Totals, OnlyCompleteRoundsCountWalkedHeatByHeat) {
  ScoringRace t;
  for (int i = 0; i < 6; ++i) t.AddPilot(kBronze, 11 + i);
  HALVORound* r1 = t.AddRound(kBronze, {{1, 2, 0, 0}, {3, 4, 0, 0}, {5, 6, 0, 0}});
  HALVORound* r2 = t.AddRound(kBronze, {{1, 2, 0, 0}, {3, 4, 0, 0}, {5, 6, 0, 0}});
  for (auto* r : {r1, r2}) {
    for (auto& h : r->heats) ScoringRace::SetLane(*h, 0, 4, 15000);
  }
  // Round 1 complete; round 2: heats 2 and 3 complete, heat 1 not.
  for (auto& h : r1->heats) t.Complete(*h);
  t.Complete(*r2->heats[1]);
  t.Complete(*r2->heats[2]);
  EXPECT_EQ(PointsInRound(t.race, 3, 1), 0);  // first heat of round 2 not complete
  EXPECT_EQ(t.race.PilotPoints(3), 4);
  // Heat 1 complete, heat 2 not: heat 3's pilot gets nothing from round 2.
  t.Complete(*r2->heats[0]);
  r2->heats[1]->complete = 0;
  EXPECT_EQ(PointsInRound(t.race, 1, 1), 4);
  EXPECT_EQ(PointsInRound(t.race, 5, 1), 0);
  EXPECT_EQ(t.race.PilotPoints(1), 4);  // round 2 is not complete
  t.Complete(*r2->heats[1]);
  EXPECT_EQ(t.race.PilotPoints(1), 8);
}

TEST(Totals, MultiEngineBonusTruncatesAndLowTimeKindsFollowTheLap) {
  ScoringRace t;
  t.race.multiEngineBonus = 10;
  const int32_t twin = t.AddPilot(kBronze, 11, "", "", true);
  const int32_t breakoutOnly = t.AddPilot(kBronze, 12);
  const int32_t cutOnly = t.AddPilot(kBronze, 13);
  HALVORound* r = t.AddRound(kBronze, {{twin, breakoutOnly, cutOnly, 0}});
  HALVOHeat& h = *r->heats[0];
  ScoringRace::SetLane(h, 0, 17, 15000);
  ScoringRace::SetLane(h, 1, 3, 12000, 0, 1);
  ScoringRace::SetLane(h, 2, 1, 11000, 1);
  t.Complete(h);
  EXPECT_EQ(t.race.PilotPoints(twin), 18);  // 17 x 110 / 100 = 18.7
  HALVOHeatTime time;
  EXPECT_EQ(t.race.PilotLowTime(breakoutOnly, time), 2);
  EXPECT_EQ(time.Text(), "2:00.00");
  t.race.PilotLowTime(cutOnly, time);
  EXPECT_EQ(time.total, 0);
  HALVOHeatTime inRound;
  EXPECT_EQ(TimeInRound(t.race, cutOnly, 0, inRound), 1);
  EXPECT_EQ(FastTime(t.race, kBronze).Text(), "2:00.00");  // breakouts count, cut laps do not
}

}  // namespace

}  // namespace zelta
