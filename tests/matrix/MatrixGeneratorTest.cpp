/*
 * Runs the matrix generator on small races built in memory and checks what it leaves behind:
 * seatings, lane and heat counts, class flags, prompts and trace lines. A typical test adds
 * pilots, selects classes and rounds, queues the answers the prompter will need, calls Run, and
 * then reads the race, the prompter and the captured trace. Several tests run twice on one race,
 * because the rules for scored heats and later begin rounds depend on what the first run built.
 * Exact seatings are spelled out for one small class; the larger cases mostly check rules that
 * must hold for whatever seating comes out.
 */
#include <gtest/gtest.h>

#include "MatrixFixture.h"
#include "common/Files.h"
#include "common/Texts.h"
#include "matrix/MatrixGenerator.h"
#include "support/FixedClock.h"
#include "support/MessageNumbers.h"
#include "support/StatusMatchers.h"

namespace zelta {

using namespace matrixtest;

namespace {

// One race with all that a generator run needs around it. The members outlive a single Run, so a
// second call sees the rounds, flags and recorded messages of the first; tests that want only the
// later messages clear the prompter in between.
struct Generation {
  HALVORaceDoc race;
  NumberCheckingPrompter prompter;
  std::string trace;
  FixedClock clock{1700000000};

  // The fixed clock is in force just while this call lasts, which is why a build time can be
  // compared with 1700000000. Answers to prompts must be queued before the call, since the
  // generator asks for them while it runs.
  Status Run(int startRoll = 1, ScatterEngine engine = ScatterEngine::Fast) {
    ScopedClock scoped(clock);
    MatrixTrace t;
    t.CaptureTo(&trace);
    return GenerateMatrix(race, startRoll, prompter, t, engine);
  }
  HALVOMatrix& M(int cls = 0) { return race.matrix.ClassMatrix(cls); }
  // Checks rounds from..to, counted from 1 with both ends included, and returns the first fault
  // found or "". The ready pilots are worked out once from the race as it is now, so a change to a
  // pilot after the build would be judged by the new state.
  std::string CheckAllRounds(int cls, int from, int to) {
    const auto ready = ReadyNumbers(race, cls);
    for (int r = from; r <= to; ++r) {
      const HALVORound* round = M(cls).RoundAt(static_cast<size_t>(r - 1));
      if (round == nullptr) return "round " + std::to_string(r) + " missing";
      std::string wrong = CheckRound(race, *round, ready);
      if (!wrong.empty()) return wrong;
    }
    return "";
  }
};

// Consecutive channels are distinct, so a class made from this list alone has no channel conflict:
// Channels(11, 5) gives 11, 12, 13, 14, 15.
std::vector<int> Channels(int from, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(from + i);
  return out;
}

// The first list is taken by value and extended, so the caller's own list stays as it was.
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Five pilots on five channels are enough to drop from four lanes to three and to leave one empty
// slot: two heats of three lanes hold six, so the second heat gets a NULL in lane 3.
TEST(MatrixGeneratorTest, SmallClassTracesEveryDecisionInOrder) {
  Generation g;
  AddPilots(g.race, 0, Channels(11, 5));
  Select(g.race, 0, 2);
  ASSERT_TRUE(g.Run().ok());

  // An empty lane cell is as wide as a filled one: " 01  11 " is 8 characters, pilot number and
  // channel with their padding.
  const std::string blank(8, ' ');
  const std::string stars(50, '*');
  // The whole list is compared, so a missing, extra or moved line fails, and so does a changed
  // trailing space. Any change to the trace text has to be made here too.
  EXPECT_EQ(Lines(g.trace), (std::vector<std::string>{
                                "Generate matrix for all classes",
                                stars,
                                "********* Generate Matrix for class=Bronze *********",
                                stars,
                                "DoSingleMatrix()",
                                "PreMatrix Setup",
                                "TotalPilotQuan=5",
                                "Ready Pilot quantity for this class=5",
                                "MaxChannelInUse=15",
                                "UniqueChannelQuan=5",
                                "ConflictQuan=0",
                                "MaxConflictedQuan=0",
                                "Starting MaxLaneQuan=4",
                                "Starting ActualLaneQuan=4",
                                "MinLaneQuan=3",
                                "LaneQuanFactor=5",
                                "MaxLaneQuan > MinLaneQuan - Adjusted MaxLaneQuan=3",
                                "Adjusted ActualLaneQuan=3",
                                "HeatsPerRound=2",
                                "PilotConflictGroupQuan=0",
                                "Conflicted Pilots in Lanes after spread",
                                "  - Lane                 1  2  3 ",
                                "  - ConflictedPilotQuan  0  0  0 ",
                                "HeatsPerRound after Lane Conflict Assignment=2",
                                "Conflicted Pilot Numbers and Channels Now Assiged to Lanes",
                                "  Heat    L1      L2      L3      L4",
                                "  ----  ------  ------  ------  ------",
                                "   01  " + blank + blank + blank,
                                "   02  " + blank + blank + blank,
                                "",
                                "All Pilot Numbers and Channels Now Assiged to Lanes",
                                "NonConflictPilotsLoadedQuan=05 ",
                                "",
                                "  Heat    L1      L2      L3      L4",
                                "  ----  ------  ------  ------  ------",
                                "   01   01  11  03  13  05  15 ",
                                "   02   02  12  04  14 " + blank,
                                "Add NULLs to Empty SLots",
                                "  Heat    L1      L2      L3      L4",
                                "  ----  ------  ------  ------  ------",
                                "   01   01  11  03  13  05  15 ",
                                "   02   02  12  04  14   NULL  ",
                                "ScatterPilotsInSameLanes()",
                                "StartRollCount=1",
                                "Output Scattered Array - Round=1 RollCount=1",
                                "  - [00][00][00]",
                                "  - [01][01][01]",
                                "Output Scattered Array - Round=2 RollCount=2",
                                "  - [00][01][00]",
                                "  - [01][00][01]",
                            }));
  // Lanes are filled downwards, not heat by heat: lane 1 gets pilots 1 and 2, lane 2 gets 3 and 4,
  // lane 3 gets 5 and the empty slot. The last 0 in each heat is the unused fourth lane, which
  // Seating prints regardless of the lane count.
  EXPECT_EQ(Seating(g.M(), 0), "1 3 5 0 | 2 4 0 0");
  // Follows from the scattered array for round 2. Its first row, 00 01 00, takes the upper pilot
  // of lane 1, the lower of lane 2 and the upper of lane 3, giving 1 4 5; the second row gives 2,
  // 3 and the empty slot. Pilots keep their lane and only meet different opponents.
  EXPECT_EQ(Seating(g.M(), 1), "1 4 5 0 | 2 3 0 0");
  EXPECT_EQ(g.M().lanesPerHeat, 3);
  EXPECT_EQ(g.M().cls, 0);
  EXPECT_EQ(g.M().buildTime, 1700000000);
  EXPECT_EQ(g.M().rounds[1]->valueD, 3);
  EXPECT_TRUE(g.prompter.Transcript().empty());
}

// In these cases the heat count is the larger of two numbers: ready pilots divided by lanes,
// rounded up, and the pilots on the busiest channel. Nine pilots in three lanes would fit in 3
// heats, but four of them share channel 12 and need a heat each, so 4 are expected. Six pilots get
// 3 lanes, making two full heats rather than one of four and one of two.
TEST(MatrixGeneratorTest, LaneRulesGiveLanesAndHeatsPerRound) {
  struct Case {
    const char* name;
    std::vector<int> channels;
    int max3Lanes;
    int lanes;
    int heats;
  } cases[] = {
      {.name = "8 ready, 4 on one channel",
       .channels = Concat({12, 12, 12, 12}, Channels(20, 4)),
       .max3Lanes = 0,
       .lanes = 2,
       .heats = 4},
      {.name = "9 ready, 4 on one channel",
       .channels = Concat({12, 12, 12, 12}, Channels(20, 5)),
       .max3Lanes = 0,
       .lanes = 3,
       .heats = 4},
      {.name = "10 on 10 channels", .channels = Channels(20, 10), .max3Lanes = 0, .lanes = 4, .heats = 3},
      {.name = "8 on 3 channels",
       .channels = {11, 11, 11, 12, 12, 12, 13, 13},
       .max3Lanes = 0,
       .lanes = 3,
       .heats = 3},
      {.name = "6 on 6 channels", .channels = Channels(20, 6), .max3Lanes = 0, .lanes = 3, .heats = 2},
      {.name = "4 on 4 channels", .channels = Channels(20, 4), .max3Lanes = 0, .lanes = 4, .heats = 1},
      {.name = "10 on 10 channels, 3 lanes at most",
       .channels = Channels(20, 10),
       .max3Lanes = 1,
       .lanes = 3,
       .heats = 4},
      {.name = "17 on 17 channels", .channels = Channels(20, 17), .max3Lanes = 0, .lanes = 4, .heats = 5},
      {.name = "one pilot", .channels = {20}, .max3Lanes = 0, .lanes = 3, .heats = 1},
  };
  // A new race for each case keeps rounds and lane counts of one case from influencing the next,
  // as a class that already has scored heats is treated differently.
  for (const auto& c : cases) {
    Generation g;
    g.race.max3Lanes = c.max3Lanes;
    AddPilots(g.race, 0, c.channels);
    Select(g.race, 0, 3);
    ASSERT_TRUE(g.Run().ok()) << c.name;
    EXPECT_EQ(g.M().lanesPerHeat, c.lanes) << c.name;
    // The traced count and the heats really built are checked separately, since a later step can
    // raise the number after this line is traced, as the pair overflow test shows.
    EXPECT_EQ(TraceValue(g.trace, "HeatsPerRound="), std::to_string(c.heats)) << c.name;
    // Must be fatal: the next check indexes the first round, which would be out of bounds if none
    // were built.
    ASSERT_EQ(g.M().rounds.size(), 3u) << c.name;
    EXPECT_EQ(g.M().rounds[0]->heats.size(), static_cast<size_t>(c.heats)) << c.name;
    EXPECT_EQ(g.CheckAllRounds(0, 1, 3), "") << c.name;
  }
}

// Eight pilots first give 4 lanes and 2 heats. With a heat scored, the second run starts from the
// existing 4 lanes, and the three-lane setting then overrides that to 3, so the rebuilt round
// needs 3 heats (8 / 3 rounded up). Round 1 keeps its old four-lane seating although the matrix
// now says 3.
TEST(MatrixGeneratorTest, ScoredHeatsKeepTheLaneCountUnlessThreeLanesAreForced) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 8));
  Select(g.race, 0, 2);
  ASSERT_TRUE(g.Run().ok());
  ASSERT_EQ(g.M().lanesPerHeat, 4);
  const std::string round1 = Seating(g.M(), 0);
  // A nonzero value marks the heat as complete; this is what makes the next run ask message 251.
  g.M().rounds[0]->heats[0]->complete = 1700000000;

  g.race.max3Lanes = 1;
  Select(g.race, 0, 2, 2);
  g.prompter.Yes();  // message 251
  ASSERT_TRUE(g.Run().ok());
  EXPECT_EQ(g.prompter.Texts(), (std::vector<std::string>{FormatText(251, "Bronze")}));
  EXPECT_EQ(g.prompter.Transcript()[0].icon, MsgIcon::Warning);
  // The three values trace the order of the decision: the old count is kept, survives the
  // adjustment, and is replaced by the configured limit last.
  EXPECT_EQ(TraceValue(g.trace, "Heats already scored, MaxLaneQuan="), "4");
  EXPECT_EQ(TraceValue(g.trace, "Adjusted ActualLaneQuan="), "4");
  EXPECT_EQ(TraceValue(g.trace, "Configuration forced ActualLaneQuan="), "3");
  EXPECT_EQ(g.M().lanesPerHeat, 3);
  EXPECT_EQ(Seating(g.M(), 0), round1);
  EXPECT_EQ(g.M().rounds[1]->heats.size(), 3u);
  EXPECT_EQ(g.CheckAllRounds(0, 2, 2), "");
}

// Each case makes Bronze fail for a different reason and expects exactly one error message. Silver
// is selected as well and could be built, so its empty matrix shows that a stop ends the whole run
// instead of skipping to the next class.
TEST(MatrixGeneratorTest, StopMessagesLeaveTheClassAndLaterClassesAlone) {
  struct Case {
    const char* name;
    // A function rather than plain data, because the cases change different things: pilots, the
    // unpaid option or the lane settings.
    std::function<void(Generation&)> setUp;
    std::string message;
  } cases[] = {
      {"more than half on one channel",
       [](Generation& g) {
         // Five of nine pilots share channel 12, just over half. Four of eight, exactly half, is
         // accepted in the lane rules test with two lanes.
         AddPilots(g.race, 0, Concat({12, 12, 12, 12, 12}, Channels(20, 4)));
       },
       FormatText(174, "Bronze", 12)},
      {"no ready pilot",
       [](Generation& g) {
         // The third value is paid = 0. Both pilots are otherwise ready, so it is the
         // includeUnpaid setting below that leaves the class with nobody to seat.
         AddPilot(g.race, {0, 20, 0});
         AddPilot(g.race, {0, 21, 0});
         g.race.matrix.includeUnpaid = 0;
       },
       FormatText(660, "Bronze")},
      {"a ready pilot on an invalid channel",
       [](Generation& g) {
         AddPilots(g.race, 0, {20, 21});
         AddPilot(g.race, {0, 250});
       },
       FormatText(666, "Bronze", "Pilot 3", 250)},
      {"more pilots than 64 heats hold",
       [](Generation& g) {
         // 257 is one pilot more than 64 heats of 4 lanes hold (256), so 65 heats would be needed.
         // The remainder keeps channels within 0..199 with at most two pilots on one, so neither
         // the invalid channel nor the crowded channel message comes first.
         for (int i = 0; i < 257; ++i) AddPilot(g.race, {0, i % 200});
       },
       FormatText(662, "Bronze", 65, 64, 256)},
      {"lane settings of no lanes",
       [](Generation& g) {
         AddPilots(g.race, 0, Channels(20, 6));
         g.race.maxLanes[0] = 0;
       },
       FormatText(661, "Bronze", 0)},
  };
  for (const auto& c : cases) {
    Generation g;
    c.setUp(g);
    AddPilots(g.race, 1, Channels(30, 6));  // Silver, fine on its own
    g.race.matrix.selected = {1, 1, 0};
    g.race.matrix.roundQuan = 3;
    g.race.matrix.beginRound = {1, 1, 1};
    // Set by hand so that the check below can tell an untouched flag from one that a build has
    // cleared.
    g.race.matrix.needsMatrix = {1, 1, 0};
    EXPECT_TRUE(g.Run().stopped()) << c.name;
    EXPECT_EQ(g.prompter.Texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(g.prompter.Transcript()[0].icon, MsgIcon::Error) << c.name;
    EXPECT_TRUE(g.M(0).rounds.empty()) << c.name;
    // 0 shows that the stop came before the new lane count was stored in the matrix.
    EXPECT_EQ(g.M(0).lanesPerHeat, 0) << c.name;
    EXPECT_TRUE(g.M(1).rounds.empty()) << c.name;
    EXPECT_EQ(g.race.matrix.needsMatrix[0], 1) << c.name;
    EXPECT_EQ(g.race.matrix.matrixed[0], 0) << c.name;
    EXPECT_EQ(g.trace.find("class=Silver"), std::string::npos) << c.name;
    EXPECT_EQ(g.race.changeCounter, 0) << c.name;
  }
}

// Three runs follow the first build, each changing the begin round, the last round or the
// completed heat, to separate the question (message 251) from the refusal (message 250).
TEST(MatrixGeneratorTest, CompletedHeatsAskBeforeRematrixingAndRefuseAStartedRound) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 6));
  Select(g.race, 0, 3);
  ASSERT_TRUE(g.Run().ok());
  g.M().rounds[0]->heats[1]->complete = 1;
  const std::string before = Seating(g.M(), 1) + "/" + Seating(g.M(), 2);

  // No to message 251: nothing changes.
  Select(g.race, 0, 3, 2);
  // The first build cleared this flag, so it is raised again to show that answering No leaves it
  // raised.
  g.race.matrix.needsMatrix[0] = 1;
  g.prompter.No();
  EXPECT_TRUE(g.Run().stopped());
  EXPECT_EQ(g.prompter.Texts(), std::vector<std::string>{FormatText(251, "Bronze")});
  EXPECT_EQ(Seating(g.M(), 1) + "/" + Seating(g.M(), 2), before);
  EXPECT_EQ(g.race.matrix.needsMatrix[0], 1);

  // Yes, but the begin round itself has started: message 250.
  g.prompter.Clear();
  // Starting at round 1 would overwrite the round with the completed heat. Saying Yes to the
  // question does not permit that: the refusal follows it.
  Select(g.race, 0, 3, 1);
  g.prompter.Yes();
  EXPECT_TRUE(g.Run().stopped());
  EXPECT_EQ(g.prompter.Texts(), (std::vector<std::string>{FormatText(251, "Bronze"), FormatText(250, 1)}));
  EXPECT_EQ(g.prompter.Transcript()[1].icon, MsgIcon::Error);

  // A complete heat past RoundQuan does not ask.
  g.prompter.Clear();
  // Round 1 must lose its completed heat first, or the run would ask again. The one in round 3
  // lies beyond the two rounds being built.
  g.M().rounds[0]->heats[1]->complete = 0;
  g.M().rounds[2]->heats[0]->complete = 1;
  Select(g.race, 0, 2, 1);
  EXPECT_TRUE(g.Run().ok());
  EXPECT_TRUE(g.prompter.Texts().empty());
}

// Nothing to build counts as success, not as a stop. The flag set here must survive, because a
// class that was not selected still needs its matrix.
TEST(MatrixGeneratorTest, NoClassSelectedChangesNothingButTheTrace) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 6));
  g.race.matrix.needsMatrix[0] = 1;
  EXPECT_TRUE(g.Run().ok());
  EXPECT_EQ(Lines(g.trace), std::vector<std::string>{"Generate matrix for all classes"});
  EXPECT_TRUE(g.M().rounds.empty());
  EXPECT_EQ(g.race.matrix.needsMatrix[0], 1);
  EXPECT_EQ(g.race.matrix.classPilotQuan[0], 6);  // statistics were recomputed
}

// Silver is flagged but not selected, so it keeps its flag and stays unmatrixed between two
// classes that are built. Two built classes give a change counter of 2, and the largest heat count
// is Gold's 3, against 2 for Bronze.
TEST(MatrixGeneratorTest, EachBuiltClassCountsAChangeAndIsMarkedMatrixed) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 6));
  AddPilots(g.race, 2, Channels(40, 9));
  g.race.matrix.selected = {1, 0, 1};
  g.race.matrix.needsMatrix = {1, 1, 1};
  g.race.matrix.roundQuan = 2;
  g.race.matrix.beginRound = {1, 1, 1};
  EXPECT_TRUE(g.Run().ok());
  EXPECT_EQ(g.race.changeCounter, 2);
  EXPECT_EQ(g.race.matrix.needsMatrix, (std::array<int32_t, 3>{0, 1, 0}));
  EXPECT_EQ(g.race.matrix.matrixed, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(g.race.matrix.maxHeatsPerRound, 3);
  EXPECT_EQ(g.M(2).cls, 2);
  EXPECT_EQ(g.CheckAllRounds(2, 1, 2), "");
  EXPECT_NE(g.trace.find("********* Generate Matrix for class=Gold *********"), std::string::npos);
}

// The change a built class records may be the one whose save reminder writes
// the file: the file must already say the class is matrixed.
TEST(MatrixGeneratorTest, ASaveOnTheBuiltClassChangeStoresItAsMatrixed) {
  ScratchFolder folder;
  Generation g;
  g.race.path = folder.Path() + "/race.rwr";
  // A reminder of 1 makes the single change of this run trigger the save, so the file shows the
  // race as it stood at that moment, not after the run had ended.
  g.race.saveReminder = 1;
  AddPilots(g.race, 0, Channels(20, 6));
  Select(g.race, 0, 2);
  g.race.matrix.needsMatrix = {1, 1, 1};
  ASSERT_TRUE(g.Run().ok());

  std::unique_ptr<HALVORaceDoc> saved;
  ASSERT_THAT(HALVORaceDoc::Load(g.race.path, saved), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  // Only Bronze was built, so only its flag may be cleared in the file. A 1 in first place would
  // mean the change was recorded before the flags were updated.
  EXPECT_EQ(saved->matrix.needsMatrix, (std::array<int32_t, 3>{0, 1, 1}));
  EXPECT_EQ(saved->matrix.matrixed, (std::array<int32_t, 3>{1, 0, 0}));
  EXPECT_EQ(Seating(saved->matrix.ClassMatrix(0), 1), Seating(g.M(), 1));
}

// Twelve pilots would exactly fill 3 heats of 4 lanes, but nine of them share a channel with
// someone. Keeping those apart takes a fourth heat, and the four spare slots must not lead to a
// pilot being left out or seated twice in any of the seven rounds.
TEST(MatrixGeneratorTest, PairOverflowStillSeatsEveryReadyPilotInEveryRound) {
  Generation g;
  AddPilots(g.race, 0, {20, 20, 20, 21, 21, 22, 22, 23, 23, 30, 31, 32});
  Select(g.race, 0, 7);
  ASSERT_TRUE(g.Run(3).ok());
  EXPECT_EQ(TraceValue(g.trace, "HeatsPerRound="), "3");
  EXPECT_EQ(TraceValue(g.trace, "HeatsPerRound after Pair Overflow="), "4");
  for (const auto& round : g.M().rounds) EXPECT_EQ(round->heats.size(), 4u);
  EXPECT_EQ(g.CheckAllRounds(0, 1, 7), "");
  EXPECT_EQ(g.race.matrix.maxHeatsPerRound, 4);
}

// With this matrix type the run works out and stores the lane count and build time, then ends with
// an information message before scattering. The result is ok, so a caller cannot take ok to mean
// that rounds exist.
TEST(MatrixGeneratorTest, PilotsChangeLanesBuildsNoHeatsAndSaysSo) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 10));
  g.race.matrixType = 1;
  Select(g.race, 0, 3);
  EXPECT_TRUE(g.Run().ok());
  EXPECT_EQ(g.prompter.Texts(), std::vector<std::string>{FormatText(664, "Bronze", 4, 3)});
  EXPECT_EQ(g.prompter.Transcript()[0].icon, MsgIcon::Information);
  EXPECT_TRUE(g.M().rounds.empty());
  EXPECT_EQ(g.M().lanesPerHeat, 4);
  EXPECT_EQ(g.M().buildTime, 1700000000);
  EXPECT_EQ(g.trace.find("ScatterPilotsInSameLanes()"), std::string::npos);
}

// One round exists and the run is asked to begin at 3, which would leave round 2 missing. The
// message numbers 3, 1 and 2 match the round asked for, the rounds present and the first one after
// them. The existing round must survive the refusal.
TEST(MatrixGeneratorTest, ABeginRoundPastTheExistingRoundsIsRefused) {
  Generation g;
  AddPilots(g.race, 0, Channels(20, 6));
  Select(g.race, 0, 1);
  ASSERT_TRUE(g.Run().ok());
  Select(g.race, 0, 4, 3);
  EXPECT_TRUE(g.Run().stopped());
  EXPECT_EQ(g.prompter.Texts(), std::vector<std::string>{FormatText(665, "Bronze", 3, 1, 2)});
  EXPECT_EQ(g.M().rounds.size(), 1u);
}

// Rebuilding rounds 2 onwards over rounds of different heat counts: every
// rebuilt round ends with this run's heats per round, round 1 (started) and
// the rounds past the last one built keep theirs.
TEST(MatrixGeneratorTest, RegenerationFromALaterRoundTrimsEveryRebuiltRoundToTheNewHeatCount) {
  struct Case {
    const char* name;
    int roundQuan;
    // Whether the trace reports a changed heat count. The report depends on the last round to be
    // built: round 5 had 5 heats before, while round 7 did not exist and gives nothing to compare,
    // even though rounds 2 and 3 differ from the new count.
    bool traceChange;
  } cases[] = {
      {"last round had more heats", 5, true},
      {"last round did not exist", 7, false},
  };
  for (const auto& c : cases) {
    Generation g;
    AddPilots(g.race, 0, Channels(20, 12));  // 4 lanes, 3 heats
    Select(g.race, 0, 6);
    ASSERT_TRUE(g.Run().ok());
    HALVOMatrix& m = g.M();
    // Each added heat seats pilot 1 again. If a rebuilt round kept one of them, CheckRound would
    // find him seated more than once, so a leftover heat shows up in the seating as well as in the
    // count.
    auto addHeats = [&](int round, int n) {
      for (int i = 0; i < n; ++i) {
        HALVOHeat* h = m.rounds[static_cast<size_t>(round - 1)]->AddHeat(std::make_unique<HALVOHeat>());
        h->lanePilot[0] = 1;
      }
    };
    m.rounds[0]->heats[0]->complete = 1;
    addHeats(2, 3);                 // 6 heats
    m.rounds[2]->heats.pop_back();  // 2 heats
    // Removing the heat directly from the list does not touch the stored count, so it is set here
    // to keep the two in step.
    m.rounds[2]->heatCount = 2;
    addHeats(5, 2);  // 5 heats
    addHeats(6, 1);  // 4 heats
    const std::string round1 = Seating(m, 0);
    const std::string round6 = Seating(m, 5);

    Select(g.race, 0, c.roundQuan, 2);
    // The completed heat in round 1 makes the run ask, although rebuilding starts at round 2.
    g.prompter.Yes();
    ASSERT_TRUE(g.Run().ok()) << c.name;
    EXPECT_EQ(Seating(m, 0), round1) << c.name;
    for (int r = 2; r <= c.roundQuan; ++r) {
      EXPECT_EQ(m.rounds[static_cast<size_t>(r - 1)]->heats.size(), 3u) << c.name << " round " << r;
      EXPECT_EQ(m.rounds[static_cast<size_t>(r - 1)]->heatCount, 3) << c.name << " round " << r;
    }
    EXPECT_EQ(g.CheckAllRounds(0, 2, c.roundQuan), "") << c.name;
    // Round 6 lies past the end only when 5 rounds are built; with 7 it is rebuilt and may change.
    if (c.roundQuan < 6) {
      EXPECT_EQ(Seating(m, 5), round6) << c.name;
    }
    EXPECT_EQ(HasLine(g.trace, "Pilot spread caused HeatsPerRound to change"), c.traceChange) << c.name;
    if (c.traceChange) {
      EXPECT_EQ(TraceValue(g.trace, "  - Previous="), "5");
      EXPECT_EQ(TraceValue(g.trace, "  -  Current="), "3");
    }
  }
}

// Both runs share one trace object, so the second must replace the text of the first instead of
// adding to it. Select clears the other classes, so Bronze can appear in the file only as a
// leftover.
TEST(MatrixGeneratorTest, TheTraceFileHoldsOnlyTheLastRun) {
  ScratchFolder folder;
  HALVORaceDoc race;
  AddPilots(race, 0, Channels(20, 6));
  AddPilots(race, 1, Channels(30, 4));
  NumberCheckingPrompter prompter;
  MatrixTrace trace(folder.Path());
  Select(race, 0, 2);
  ASSERT_TRUE(GenerateMatrix(race, 1, prompter, trace).ok());
  Select(race, 1, 2);
  ASSERT_TRUE(GenerateMatrix(race, 1, prompter, trace).ok());
  std::string text;
  ASSERT_THAT(ReadWholeFile(trace.Path(), text), IsOk());
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // file begins with the heading.
  EXPECT_EQ(text.rfind("Generate matrix for all classes\r\n", 0), 0u);
  EXPECT_EQ(text.find("class=Bronze"), std::string::npos);
  EXPECT_NE(text.find("class=Silver"), std::string::npos);
}

// Builds the same race twice with the same start roll, once with a trace folder that does not
// exist, and compares all four rounds. Three pilots on channel 12 make sure that conflict handling
// takes part.
TEST(MatrixGeneratorTest, AnUnwritableTraceFolderChangesNothing) {
  auto build = [](const std::string& folder) {
    HALVORaceDoc race;
    AddPilots(race, 0, Concat({12, 12, 12}, Channels(20, 9)));
    Select(race, 0, 4);
    NumberCheckingPrompter prompter;
    MatrixTrace trace(folder);
    // A non-fatal check, because the fatal kind can only be used in functions that return void and
    // this lambda returns the seating.
    EXPECT_TRUE(GenerateMatrix(race, 2, prompter, trace).ok());
    std::string all;
    for (size_t r = 0; r < 4; ++r) all += Seating(race.matrix.ClassMatrix(0), r) + "/";
    return all;
  };
  ScratchFolder folder;
  EXPECT_EQ(build(folder.Path() + "/no/such/folder"), build(folder.Path()));
}

}  // namespace

}  // namespace zelta
