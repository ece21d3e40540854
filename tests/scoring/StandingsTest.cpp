// Standings: ranking, the tie walk, conflict flags, fly-off points, the tie
// summary messages, and the Finish and FlyOff Points commands.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/FinishCommands.h"
#include "scoring/Standings.h"

namespace zelta {

namespace {

// One Bronze pilot per entry with those round-1 points, channels 11, 12, ...
struct PointsRace : ScoringRace {
  // pp.size() is read before the push, so it is the index of the pilot being added: index 0 gets
  // channel 11, index 3 channel 14. Pilot numbers run one ahead of the index, and RoundWithPoints
  // seats index k in lane k % 4 of heat k / 4. It also completes the heats, without which the
  // points would not count.
  explicit PointsRace(const std::vector<int32_t>& points, int award = 3) {
    race.awardPlaces = award;
    std::vector<std::pair<int32_t, int32_t>> pp;
    for (int32_t p : points) pp.push_back({AddPilot(kBronze, 11 + static_cast<int32_t>(pp.size())), p});
    RoundWithPoints(kBronze, pp);
  }
};

// Positions in the ranked table, counted from 0; they are not pilot numbers.
std::vector<int32_t> TieRows(const ClassStandings& cs) {
  std::vector<int32_t> rows;
  for (size_t k = 0; k < cs.rows.size(); ++k) {
    if (cs.rows[k].tie) rows.push_back(static_cast<int32_t>(k));
  }
  return rows;
}

// With three award places, a tie counts when it begins in rows 0 to 2, even if it runs on past
// them: 16, 16, 16 from row 2 is one group of three, while 12, 12 from row 3 is none. Three pilots
// at 0 points form two neighbouring pairs, so two are counted as involved although three rows
// carry the flag.
TEST(StandingsTieWalk, CountsTieGroupsAndPilotsAsWritten) {
  struct Case {
    std::vector<int32_t> points;
    int award;
    int groups;
    int involved;
    std::vector<int32_t> tieRows;
  } cases[] = {
      {{20, 18, 18, 15}, 3, 1, 2, {1, 2}},
      {{20, 18, 16, 16, 16, 12}, 3, 1, 3, {2, 3, 4}},  // straddles the award places
      {{20, 18, 16, 12, 12}, 3, 0, 0, {}},             // wholly below them
      {{10, 10, 10, 10}, 3, 1, 4, {0, 1, 2, 3}},
      {{20, 20, 15, 15, 9}, 3, 2, 4, {0, 1, 2, 3}},
      // Ties at 0 points are walked even below the award places; they open no
      // group and count one pilot per pair.
      {{20, 18, 16, 0, 0, 0}, 3, 0, 2, {3, 4, 5}},
  };
  for (const auto& c : cases) {
    PointsRace t(c.points, c.award);
    Standings s = ComputeStandings(t.race);
    const ClassStandings& cs = s.classes[kBronze];
    SCOPED_TRACE(::testing::PrintToString(c.points));
    EXPECT_EQ(cs.pilotsInClass, static_cast<int>(c.points.size()));
    EXPECT_EQ(cs.tieGroups, c.groups);
    EXPECT_EQ(cs.pilotsInvolved, c.involved);
    EXPECT_EQ(TieRows(cs), c.tieRows);
    // Bronze is the one class with a matrix here, so the race-wide total must equal its own.
    EXPECT_EQ(s.tieGroups, c.groups);
  }
}

// Equal points keep the order of the pilot list: 2 before 5 at 9 points, 1 before 3 at 5.
TEST(StandingsRanking, RowsByPointsKeepListOrderAndEmptyRowsFollow) {
  PointsRace t({5, 9, 5, -2, 9});
  t.AddPilot(kSilver, 40);  // another class: not in the Bronze table
  Standings s = ComputeStandings(t.race);
  const auto& rows = s.classes[kBronze].rows;
  // The Silver pilot adds to the table's length though not to its contents: six pilots plus one
  // gives seven rows, five of them filled.
  ASSERT_EQ(rows.size(), 7u);  // pilots in the race + 1
  std::vector<int32_t> order, points;
  for (const auto& r : rows) {
    order.push_back(r.pilot);
    points.push_back(r.points);
  }
  // Unused rows hold pilot 0 and 0 points and stay behind the pilot on -2, so the table as a whole
  // is not in descending order of points. Readers must test the pilot number to find where the
  // ranking ends.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 5, 1, 3, 4, 0, 0}));
  EXPECT_EQ(points, (std::vector<int32_t>{9, 9, 5, 5, -2, 0, 0}));
  EXPECT_EQ(rows[0].channel, 12);
  // Lanes count from 0: pilot 2 sits in the second lane.
  EXPECT_EQ(rows[0].lane, 1);
  EXPECT_EQ(rows[5].channel, -1);
  EXPECT_EQ(rows[5].lane, -1);
  EXPECT_TRUE(s.classes[kSilver].rows.empty());  // Silver has no matrix
}

// Conflicts are looked for across a whole tie group, not just between neighbouring rows, and the
// counts are of pilots, not of pairs. In the first race pilots 1 and 5 share a lane too, but on 20
// and 10 points they are not tied, so no lane conflict is counted.
TEST(StandingsConflicts, TiedPilotsSharingAChannelOrALaneAreFlagged) {
  PointsRace t({20, 18, 18, 18, 10});
  // Index 3 is pilot 4, who moves from channel 14 to pilot 2's channel 12.
  t.race.pilots[3]->channel = 12;  // last of the three tied shares the first's channel
  Standings s = ComputeStandings(t.race);
  const ClassStandings& cs = s.classes[kBronze];
  EXPECT_TRUE(cs.rows[1].channelConflict);
  EXPECT_FALSE(cs.rows[2].channelConflict);
  EXPECT_TRUE(cs.rows[3].channelConflict);
  EXPECT_EQ(cs.channelConflicts, 2);
  EXPECT_EQ(cs.laneConflicts, 0);

  // Pilots 1 and 5 both fly lane 1 of their heats; they rank 2nd and 5th.
  PointsRace u({18, 20, 18, 18, 18});
  Standings su = ComputeStandings(u.race);
  const auto& rows = su.classes[kBronze].rows;
  EXPECT_EQ(rows[1].pilot, 1);
  EXPECT_EQ(rows[4].pilot, 5);
  EXPECT_TRUE(rows[1].laneConflict);
  EXPECT_TRUE(rows[4].laneConflict);
  EXPECT_EQ(su.classes[kBronze].laneConflicts, 2);
  EXPECT_EQ(su.classes[kBronze].channelConflicts, 0);
}

// A fly-off value of -1 closes a pilot to fly-off points and 0 opens the pilot with none yet. A
// refresh does not keep earlier points: the 7 given to every pilot beforehand is lost even by the
// two who are tied.
TEST(StandingsRefresh, OpensTiedPilotsForFlyOffPointsAndStoresTheTieCount) {
  PointsRace t({20, 18, 18, 15});
  const int32_t silver = t.AddPilot(kSilver, 40);
  for (auto& p : t.race.pilots) p->flyOff = 7;
  // Cleared so that the flag checked below can come only from the refresh.
  t.race.modified = false;
  Standings s = RefreshStandings(t.race, t.prompter, false);
  std::vector<int32_t> flyOff;
  for (auto& p : t.race.pilots) flyOff.push_back(p->flyOff);
  EXPECT_EQ(flyOff, (std::vector<int32_t>{-1, 0, 0, -1, -1}));
  EXPECT_EQ(s.flyOff, flyOff);
  EXPECT_EQ(t.race.tieGroups, 1);
  EXPECT_TRUE(t.race.modified);
  EXPECT_TRUE(t.prompter.Texts().empty());
  // Silver has no matrix, yet its pilot is closed as well, because Bronze having one is enough for
  // the refresh to write to the whole pilot list.
  EXPECT_EQ(t.race.PilotByNumber(silver)->flyOff, -1);

  // Without any matrixed class the pilots keep what they hold.
  ScoringRace bare;
  bare.AddPilot(kBronze, 11);
  bare.race.pilots[0]->flyOff = 4;
  RefreshStandings(bare.race, bare.prompter, false);
  EXPECT_EQ(bare.race.pilots[0]->flyOff, 4);
}

const char* const kNoFlyOffs =
    "The race is set to not use fly-offs for tie breakers.\n\nSort Pilot View by Points and you have the "
    "finish "
    "order.\n\nOr you can change Race Properties to use fly-offs and click Finish.";

// The tie on 18 points is there, but with fly-offs off it brings neither a count nor a question.
TEST(StandingsMessages, FastTimeRaceSaysOnlyThatFlyOffsAreNotUsed) {
  PointsRace t({20, 18, 18, 15});
  RefreshStandings(t.race, t.prompter, true);
  ASSERT_EQ(t.prompter.Transcript().size(), 1u);
  EXPECT_EQ(t.prompter.Transcript()[0].text, kNoFlyOffs);
  EXPECT_EQ(t.prompter.Transcript()[0].icon, MsgIcon::Information);
}

TEST(StandingsMessages, NoTiesWithinTheAwardPlaces) {
  PointsRace t({20, 18, 16, 12, 12});
  t.race.resolveTiesByFlyOff = 1;
  RefreshStandings(t.race, t.prompter, true);
  EXPECT_EQ(
      t.prompter.Texts(),
      (std::vector<std::string>{"There are no ties within the award places.\n\nSort Pilot View by Points for "
                                "finish order"}));
}

// The ranking is 1, 5, 2, 3, 4, 6. The second tie begins in row 2, the last award place, so all
// three of its pilots count and Bronze has 2 + 3 = 5 involved.
TEST(StandingsMessages, OneQuestionPerClassAndTheListOnYes) {
  // Bronze by points: 1 and 5 (both lane 1), then 2, 3, 4 (2 and 4 on channel 12).
  PointsRace t({20, 15, 15, 15, 20, 9});
  t.race.resolveTiesByFlyOff = 1;
  t.race.pilots[3]->channel = 12;
  t.race.pilots[1]->firstName = "Ann";
  t.race.pilots[1]->lastName = "Lee";
  // Silver: two pilots on equal points.
  const int32_t s1 = t.AddPilot(kSilver, 50);
  const int32_t s2 = t.AddPilot(kSilver, 51);
  t.RoundWithPoints(kSilver, {{s1, 3}, {s2, 3}});
  // Yes opens the Bronze list and No skips the Silver one, which makes three messages from two
  // questions.
  t.prompter.Yes().No();
  // Added after the race is built, so it sees just what the refresh announces. It is destroyed
  // before the race and must be taken off again first.
  RecordingObserver views;
  t.race.AddObserver(&views);
  RefreshStandings(t.race, t.prompter, true);
  t.race.RemoveObserver(&views);

  const auto texts = t.prompter.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0],
            "There are 2 ties in the Bronze class involving 5 pilots"
            "\n\nThere ARE 2 channel conflicts"
            "\n\nThere ARE 2 lane conflicts"
            "\n\nAfter fly-offs, right button click on pilots to add fly-off points"
            "\n\nWould you like to see a list of the pilots involved ?");
  EXPECT_EQ(texts[1],
            "Bronze:\n"
            "  - First1 Last1 - Lane Conflict\n"
            "  - First5 Last5 - Lane Conflict\n"
            "  - Ann Lee - Channel Conflict\n"
            "  - First3 Last3\n"
            "  - First4 Last4 - Channel Conflict\n");
  EXPECT_EQ(t.prompter.Transcript()[1].icon, MsgIcon::Information);
  EXPECT_EQ(texts[2],
            "There is a tie in the Silver class involving 2 pilots"
            "\n\nThere are no channel conflicts"
            "\n\nThere are no lane conflicts"
            "\n\nAfter fly-offs, right button click on pilots to add fly-off points"
            "\n\nWould you like to see a list of the pilots involved ?");
  // Two Bronze groups plus one in Silver.
  EXPECT_EQ(t.race.tieGroups, 3);
  EXPECT_TRUE(views.Saw(ViewTarget::Race));
}

// --- Finish ---

struct TwoRounds : ScoringRace {
  // The unflown second round is what makes Finish ask first, while the complete first round gives
  // it something to finish.
  TwoRounds() {
    for (int i = 0; i < 4; ++i) AddPilot(kBronze, 11 + i);
    RoundWithPoints(kBronze, {{1, 4}, {2, 3}, {3, 2}, {4, 1}});
    AddRound(kBronze, {{1, 2, 3, 4}});  // not flown yet
  }
};

TEST(FinishCommand, EnabledOnceSomeClassHasACompleteRound) {
  ScoringRace t;
  EXPECT_FALSE(FinishEnabled(nullptr));
  t.AddPilot(kBronze, 11);
  t.AddRound(kBronze, {{1, 0, 0, 0}});
  EXPECT_FALSE(FinishEnabled(&t.race));
  t.Complete(*t.HeatAt(kBronze, 0, 0));
  EXPECT_TRUE(FinishEnabled(&t.race));
}

// The answer to the early-finish question decides the race's state: Yes sets it finished, No
// clears an earlier finish and counts as a change, and No on an unfinished race changes nothing.
TEST(FinishCommand, EarlyFinishAsksAndDecliningTakesBackAnEarlierFinish) {
  TwoRounds t;
  t.prompter.Yes();
  FinishRace(&t.race, t.prompter);
  EXPECT_EQ(t.race.raceFinished, 1);
  EXPECT_EQ(t.race.changeCounter, 1);
  ASSERT_EQ(t.prompter.Texts().size(), 2u);
  EXPECT_EQ(t.prompter.Texts()[0], "Are you sure you want to finish before all rounds are complete");
  EXPECT_EQ(t.prompter.Texts()[1], kNoFlyOffs);

  // Drops what the first finish announced, so the exact comparison below covers the withdrawal
  // alone.
  t.observer.seen.clear();
  t.prompter.No();
  FinishRace(&t.race, t.prompter);
  EXPECT_EQ(t.race.raceFinished, 0);
  EXPECT_EQ(t.race.changeCounter, 2);
  EXPECT_EQ(t.observer.seen, (std::vector<std::pair<ViewTarget, int>>{{ViewTarget::Race, 1}}));

  // Declined again: nothing was finished, nothing to take back.
  t.prompter.No();
  FinishRace(&t.race, t.prompter);
  EXPECT_EQ(t.race.changeCounter, 2);
  // Every question had its scripted answer; the fly-off information box used none up.
  EXPECT_EQ(t.prompter.Unscripted(), 0);
}

TEST(FinishCommand, CompleteRaceFinishesWithoutAskingAndOnlyOnceCountsTheChange) {
  PointsRace t({20, 18, 18, 15});
  t.race.resolveTiesByFlyOff = 1;
  // These answer the offer to list the tied pilots, once per run. Unlike a No to the early-finish
  // question, they leave the race finished.
  t.prompter.No().No();
  FinishRace(&t.race, t.prompter);
  FinishRace(&t.race, t.prompter);
  EXPECT_EQ(t.race.raceFinished, 1);
  EXPECT_EQ(t.race.changeCounter, 1);
  ASSERT_EQ(t.prompter.Texts().size(), 2u);
  EXPECT_EQ(t.prompter.Texts()[0].rfind("There is a tie in the Bronze class involving 2 pilots", 0), 0u);
}

// --- FlyOff Points ---

TEST(FlyOffPoints, EnabledOnlyForAPilotOpenForThemInAFlyOffRaceWithTies) {
  PointsRace t({20, 18, 18, 15});
  // Gives pilots 2 and 3 a fly-off value of 0 and stores one tie group; the command depends on
  // both.
  RefreshStandings(t.race, t.prompter, false);
  HALVOPilot* tied = t.race.pilots[1].get();
  HALVOPilot* clear = t.race.pilots[0].get();
  EXPECT_FALSE(FlyOffPointsEnabled(&t.race, tied));  // fast-time race
  t.race.resolveTiesByFlyOff = 1;
  EXPECT_TRUE(FlyOffPointsEnabled(&t.race, tied));
  EXPECT_FALSE(FlyOffPointsEnabled(&t.race, clear));
  EXPECT_FALSE(FlyOffPointsEnabled(&t.race, nullptr));
  EXPECT_FALSE(FlyOffPointsEnabled(nullptr, tied));
  // The pilot still holds 0, so the stored tie count alone can switch the command off.
  t.race.tieGroups = 0;
  EXPECT_FALSE(FlyOffPointsEnabled(&t.race, tied));
}

// The form returns Ok each time, so it is SetFlyOffPoints that checks the text and shows the form
// again: 100 is out of range, x is no number, 12 is taken. The two refusals do not add to the
// change count.
TEST(FlyOffPoints, TheFormKeepsTheDirectorUntilAWholeNumberFrom0To99) {
  PointsRace t({20, 18, 18, 15});
  t.race.resolveTiesByFlyOff = 1;
  RefreshStandings(t.race, t.prompter, false);
  HALVOPilot& pilot = *t.race.pilots[2];
  std::vector<std::string> typed = {"100", "x", "12"};
  size_t shown = 0;
  EXPECT_TRUE(SetFlyOffPoints(t.race, pilot, t.prompter, [&](FlyOffPointsForm& f) {
    EXPECT_EQ(f.PilotName(), "First3 Last3");
    if (shown == 0) {
      EXPECT_EQ(f.Points(), "0");
    }
    // Moves on one entry per showing; a fourth showing would read past the end of the list.
    f.EditPoints(typed[shown++]);
    return DialogResult::Ok;
  }));
  EXPECT_EQ(shown, 3u);
  EXPECT_EQ(pilot.flyOff, 12);
  EXPECT_EQ(t.race.changeCounter, 1);
  EXPECT_EQ(t.prompter.Texts(), (std::vector<std::string>{"Please enter an integer between 0 and 99.",
                                                          "Please enter an integer."}));

  // Cancel drops a valid entry too: the 3 is not stored, and the pilot keeps 12.
  EXPECT_FALSE(SetFlyOffPoints(t.race, pilot, t.prompter, [](FlyOffPointsForm& f) {
    f.EditPoints("3");
    return DialogResult::Cancel;
  }));
  EXPECT_EQ(pilot.flyOff, 12);
  EXPECT_EQ(t.race.changeCounter, 1);
}

}  // namespace

}  // namespace zelta
