// RaceTool demo: the folder a newcomer's first start opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>

#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// Starts the built RaceTool through a shell with the demo command, then checks what it leaves in a
// ScratchFolder by reading the files back with the program's own loaders. Demo throws away both
// output streams and hands back the exit status, so the tests judge the command by that number and
// by the files. -1 means the shell did not exit normally.
int Demo(const std::string& folder) {
  const std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool' demo '" + folder + "' >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(DemoCommand, WritesARosterAndARaceInItsThirdRound) {
  ScratchFolder dir;
  ASSERT_EQ(Demo(dir / "demo"), 0);
  PilotList roster;
  ASSERT_THAT(ReadRosterFile(dir / "demo/ZELTA_Pilots.HLV", roster), EndsAs(RosterReadStatus::Ok));
  EXPECT_GE(roster.size(), 50u);
  bool wide = false;  // a name the old code page cannot hold survives
  for (const auto& p : roster) wide = wide || p->lastName == "Ćwik";
  EXPECT_TRUE(wide);

  std::unique_ptr<HALVORaceDoc> race;
  ASSERT_THAT(HALVORaceDoc::Load(dir / "demo/Spring Pylon Cup.rwr", race),
              EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(race->classUsed, (std::array<int32_t, 3>{1, 1, 1}));
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    const HALVOMatrix& m = race->matrix.ClassMatrix(c);
    ASSERT_EQ(m.rounds.size(), 4u);
    for (const auto& heat : m.rounds[0]->heats) EXPECT_TRUE(heat->IsComplete());
    for (const auto& heat : m.rounds[1]->heats) EXPECT_TRUE(heat->IsComplete());
    int flown = 0;
    for (const auto& heat : m.rounds[2]->heats) flown += heat->IsComplete() ? 1 : 0;
    EXPECT_GT(flown, 0);
    // Both bounds are strict: with 5 heats in the third round, 1 to 4 of them may be complete, so
    // the round is neither untouched nor finished.
    EXPECT_LT(flown, static_cast<int>(m.rounds[2]->heats.size()));
    for (const auto& heat : m.rounds[3]->heats) EXPECT_FALSE(heat->IsComplete());
    // A time faster than the breakout would have been flagged by result entry.
    for (const auto& round : m.rounds)
      for (const auto& heat : round->heats)
        for (int l = 0; l < HALVOHeat::kLanes; ++l)
          if (heat->laneTime[l].total > 0) {
            // A total of 0 is passed over above, and a time equal to the class's breakout is still
            // accepted.
            EXPECT_GE(heat->laneTime[l].total, race->breakout[c].total);
          }
  }
  EXPECT_GT(race->PilotPoints(1), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "demo/html"));
}

TEST(DemoCommand, ReplacesNothing) {
  ScratchFolder dir;
  dir.Write("ZELTA_Pilots.HLV", "mine");
  // One existing file is enough to refuse the folder: the race file must not appear beside it
  // either.
  EXPECT_EQ(Demo(dir.Path()), 1);
  EXPECT_EQ(dir.Read("ZELTA_Pilots.HLV"), "mine");
  EXPECT_FALSE(dir.Exists("Spring Pylon Cup.rwr"));
  EXPECT_EQ(Demo(dir / "a" + "/b"), 0);  // missing folders are made
}

}  // namespace

}  // namespace zelta
