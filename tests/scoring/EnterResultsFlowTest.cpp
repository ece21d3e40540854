// The Enter Results command end to end: the director's answers, the score
// confirmation, what is stored in the heat, and what follows a stored heat.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/EnterResults.h"

namespace zelta {

namespace {

using Mark = EnterResultsForm::Mark;

// Bronze: pilots 1-3 in lanes 1-3 of the only heat of round 1 (lane 4 empty).
struct ThreeLaneHeat : ScoringRace {
  // The 0 in the lane list is the empty lane 4. The heat is looked up last, because it belongs to
  // the round added just before. Mode 0 leads from the results to the verify dialog, mode 1 to the
  // one where points are typed.
  explicit ThreeLaneHeat(int mode = 0) {
    race.heatScoring = mode;
    for (int i = 0; i < 3; ++i) AddPilot(kBronze, 11 + i);
    AddRound(kBronze, {{1, 2, 3, 0}});
    heat = HeatAt(kBronze, 0, 0);
  }
  HALVOHeat* heat = nullptr;
};

DialogResult Ok() { return DialogResult::Ok; }

TEST(EnterResultsFlow, CancelChangesNothing) {
  ThreeLaneHeat t;
  Director d;
  // A finish is typed before Cancel, so the zero checked below shows that form values do not reach
  // the heat until they are confirmed.
  d.results.push_back([](EnterResultsForm& f) {
    f.EditFinish(0, "1");
    return DialogResult::Cancel;
  });
  EXPECT_EQ(EnterResults(t.race, t.heat, t.prompter, d.Ui()), EnterResultsOutcome::Cancelled);
  EXPECT_FALSE(t.heat->IsComplete());
  EXPECT_EQ(t.heat->laneFinish[0], 0);
  EXPECT_EQ(t.race.changeCounter, 0);
  EXPECT_TRUE(t.observer.seen.empty());
  EXPECT_EQ(EnterResults(t.race, nullptr, t.prompter, d.Ui()), EnterResultsOutcome::NoHeat);
  EXPECT_FALSE(EnterResultsEnabled(nullptr));
  EXPECT_TRUE(EnterResultsEnabled(t.heat));
}

TEST(EnterResultsFlow, StoresEveryLaneStampsCompleteAndTellsTheWindows) {
  ThreeLaneHeat t;
  t.heat->laneFinish[3] = 9;  // an empty lane slot is not written
  Director d;
  d.results.push_back([](EnterResultsForm& f) {
    f.EditFinish(0, "2");
    // The time arguments are minutes, seconds and hundredths: 2, 31 and 7 read as 2:31.07 and are
    // stored as (2 * 60 + 31) * 100 + 7 = 15107.
    TypeTime(f, 0, 2, 31, 7);
    f.EditFinish(1, "1");
    TypeTime(f, 1, 2, 30, 0);
    f.ClickDnf(2);
    return Ok();
  });
  d.verify.push_back([](VerifyPilotScoresForm& v) {
    EXPECT_EQ(v.RowAt(0).pilotLabel, "First1 Last1");
    EXPECT_EQ(v.RowAt(0).points, "3");  // 4-lane round: second place
    EXPECT_EQ(v.RowAt(1).points, "4");
    EXPECT_EQ(v.RowAt(2).points, "0");
    EXPECT_FALSE(v.RowAt(3).hasPilot);
    return Ok();
  });
  ASSERT_EQ(EnterResults(t.race, t.heat, t.prompter, d.Ui()), EnterResultsOutcome::Stored);
  const HALVOHeat& h = *t.heat;
  // Complete holds the time of storing and not a plain flag.
  EXPECT_EQ(h.complete, ScoringRace::kNow);
  EXPECT_EQ(h.changeTime, ScoringRace::kNow);
  EXPECT_EQ(h.laneTime[0].Text(), "2:31.07");
  EXPECT_EQ(h.laneTime[0].total, 15107);
  EXPECT_EQ(h.laneFinish[0], 2);
  EXPECT_EQ(h.lanePoints[0], 3);
  EXPECT_EQ(h.lanePoints[1], 4);
  // A lane marked DNF counts as started but not finished, with no time and no points.
  EXPECT_EQ(h.laneFinished[2], 0);
  EXPECT_EQ(h.laneStarted[2], 1);
  EXPECT_EQ(h.laneTime[2].total, 0);
  EXPECT_EQ(h.laneFinish[3], 9);
  EXPECT_EQ(t.race.changeCounter, 1);
  EXPECT_TRUE(t.observer.Saw(ViewTarget::Heats));
  EXPECT_TRUE(t.observer.Saw(ViewTarget::Race));
  EXPECT_EQ(t.race.PilotPoints(2), 4);
  EXPECT_EQ(d.overruns, 0);
  // The race became complete: the refresh speaks (ties resolved by fast time).
  EXPECT_EQ(t.prompter.Texts().back().rfind("The race is set to not use fly-offs", 0), 0u);
}

TEST(EnterResultsFlow, ReopeningKeepsMarksValuesFocusAndTheFinishRange) {
  ThreeLaneHeat t;
  Director d;
  d.results.push_back([](EnterResultsForm& f) {
    f.ClickDns(2);
    f.EditSeconds(0, "41");
    f.EditSeconds(1, "42");
    f.EditFinish(0, "1");
    f.EditFinish(1, "1");
    return Ok();  // equal finishes
  });
  d.results.push_back([](EnterResultsForm& f) {
    EXPECT_EQ(f.LaneAt(2).mark, Mark::Dns);
    EXPECT_EQ(f.LaneAt(1).finish, "1");
    // The upper limit is still 3: a lane marked DNS keeps counting.
    EXPECT_EQ(f.FinishUpper(), 3);
    f.EditFinish(1, "2");
    f.EditMinutes(2, "1");
    return Ok();  // a DNS lane with minutes
  });
  d.results.push_back([](EnterResultsForm& f) {
    f.EditMinutes(2, "0");
    return Ok();
  });
  // Cancelling the verification leads back to the results, not out of the command.
  d.verify.push_back([](VerifyPilotScoresForm&) { return DialogResult::Cancel; });
  d.results.push_back([](EnterResultsForm& f) {
    EXPECT_EQ(f.LaneAt(1).finish, "2");  // back from Verify with the values entered
    EXPECT_EQ(f.LaneAt(2).mark, Mark::Dns);
    return Ok();
  });
  d.verify.push_back([](VerifyPilotScoresForm&) { return DialogResult::Ok; });
  ASSERT_EQ(EnterResults(t.race, t.heat, t.prompter, d.Ui()), EnterResultsOutcome::Stored);
  // Shown four times: with equal finishes, with minutes on a DNS lane, before the cancelled
  // verification, and before the one that stores.
  EXPECT_EQ(d.resultsShown, 4);
  using F = EnterResultsForm::Field;
  EXPECT_EQ(d.focusSeen[1], 0);  // 223 keeps the focus where it was
  // This refusal moves the focus to the field at fault. Lane index 2 is called lane 3 in the
  // message.
  EXPECT_EQ(d.focusSeen[2], EnterResultsForm::ControlOf(F::Minutes, 2));
  EXPECT_EQ(t.heat->laneStarted[2], 0);
  EXPECT_EQ(t.heat->laneFinish[1], 2);
  EXPECT_EQ(t.prompter.Texts()[0], "Finish positions must all be different.");
  EXPECT_EQ(t.prompter.Texts()[1], "Invalid minutes entry lane 3");
}

TEST(EnterResultsFlow, ManualScoresProposeComputedThenStoredPointsAndRefuseOutOfRange) {
  ThreeLaneHeat t(1);
  Director d;
  // Shared by both passes, so both have the same finishes and the computed points would be 4, 3
  // and 2 each time.
  auto placeAll = [](EnterResultsForm& f) {
    for (int lane = 0; lane < 3; ++lane) f.EditSeconds(lane, std::to_string(41 + lane));
    f.EditFinish(0, "1");
    f.EditFinish(1, "2");
    f.EditFinish(2, "3");
    return Ok();
  };
  d.results.push_back(placeAll);
  d.scores.push_back([](EnterPilotScoresForm& s) {
    EXPECT_EQ(s.RowAt(0).points, "4");
    EXPECT_EQ(s.RowAt(2).points, "2");
    EXPECT_FALSE(s.RowAt(3).hasPilot);
    // One above the limit of 99, so the form is refused and comes back with the focus on this
    // lane.
    s.EditPoints(0, "100");
    return Ok();
  });
  d.scores.push_back([](EnterPilotScoresForm& s) {
    EXPECT_EQ(s.FocusLane(), 0);
    s.EditPoints(0, "-7");
    return Ok();
  });
  ASSERT_EQ(EnterResults(t.race, t.heat, t.prompter, d.Ui()), EnterResultsOutcome::Stored);
  EXPECT_EQ(t.prompter.Texts()[0], "Please enter an integer between -99 and 99.");
  EXPECT_EQ(t.heat->lanePoints[0], -7);
  // This lane was not edited and keeps its computed 3.
  EXPECT_EQ(t.heat->lanePoints[1], 3);

  // Entered again: the stored (overridden) points are proposed.
  d.results.push_back(placeAll);
  d.scores.push_back([](EnterPilotScoresForm& s) {
    // The finishes alone would give 4 again, so -7 has to come from the heat.
    EXPECT_EQ(s.RowAt(0).points, "-7");
    return DialogResult::Cancel;  // back to Enter Results
  });
  d.results.push_back([](EnterResultsForm&) { return DialogResult::Cancel; });
  EXPECT_EQ(EnterResults(t.race, t.heat, t.prompter, d.Ui()), EnterResultsOutcome::Cancelled);
  EXPECT_EQ(t.heat->lanePoints[0], -7);
  EXPECT_EQ(d.overruns, 0);
}

TEST(EnterResultsFlow, AStoredHeatResetsFlyOffPointsAndSpeaksOnlyOnceRacingIsComplete) {
  ScoringRace t;
  t.race.resolveTiesByFlyOff = 1;
  for (int i = 0; i < 4; ++i) t.AddPilot(kBronze, 11 + i);
  t.RoundWithPoints(kBronze, {{1, 4}, {2, 3}, {3, 3}, {4, 1}});  // 2 and 3 tie for second
  t.AddRound(kBronze, {{1, 2, 0, 0}, {3, 4, 0, 0}}, 2);
  for (auto& p : t.race.pilots) p->flyOff = 5;  // entered after an earlier fly-off

  // Both pilots of heat 1 fail to start: nothing changes in the totals.
  Director d;
  // Both calls of EnterResults below draw on this script; each takes one results step and one
  // verify step.
  for (int h = 0; h < 2; ++h) {
    d.results.push_back([](EnterResultsForm& f) {
      f.ClickDns(0);
      f.ClickDns(1);
      return Ok();
    });
    d.verify.push_back([](VerifyPilotScoresForm&) { return DialogResult::Ok; });
  }
  ASSERT_EQ(EnterResults(t.race, t.HeatAt(kBronze, 1, 0), t.prompter, d.Ui()), EnterResultsOutcome::Stored);
  EXPECT_TRUE(t.prompter.Texts().empty());  // racing not complete: silent
  EXPECT_EQ(t.race.tieGroups, 1);
  std::vector<int32_t> flyOff;
  for (auto& p : t.race.pilots) flyOff.push_back(p->flyOff);
  // Pilots 2 and 3 are tied and get 0, the untied ones -1; none keeps the old 5.
  EXPECT_EQ(flyOff, (std::vector<int32_t>{-1, 0, 0, -1}));

  // Storing the second heat completes the racing. Neither heat added points, so pilots 2 and 3 are
  // still tied and the question comes; No answers it.
  t.prompter.No();
  ASSERT_EQ(EnterResults(t.race, t.HeatAt(kBronze, 1, 1), t.prompter, d.Ui()), EnterResultsOutcome::Stored);
  ASSERT_EQ(t.prompter.Texts().size(), 1u);
  // rfind with start position 0 is a prefix test, so the rest of the message is left open.
  EXPECT_EQ(t.prompter.Texts()[0].rfind("There is a tie in the Bronze class involving 2 pilots", 0), 0u);
}

}  // namespace

}  // namespace zelta
