// RaceTool matrix, run as the built program on race files saved by the race
// document; the rounds it writes are compared with the generator run in-process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORound.h"
#include "support/MessageNumbers.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// Runs RaceTool matrix as a separate process and compares the rounds it saves with those
// GenerateMatrix builds in this process from the same sample race. A test saves a race with Save,
// runs RaceTool, reads the file back with Load and turns both matrices into text with Rounds, so a
// mismatch shows as two readable strings. Expected changes the race it is given, so comparisons
// start from a new SampleRace. Result holds the exit status and both output streams: 0 for
// success, 1 for a run that failed or was stopped, 2 for a wrong command line.
struct Result {
  int status;
  std::string out, err;
};

// Runs in the scratch folder, so a trace log written to the current folder lands there.
Result RaceTool(const ScratchFolder& dir, const std::vector<std::string>& args) {
  std::string cmd = "cd '" + dir.Path() + "' && '" ZELTA_BINARY_DIR "/src/RaceTool' matrix";
  // Single quotes keep a path with spaces in one argument; an argument must not hold a single
  // quote itself.
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.Read("stdout.txt"), dir.Read("stderr.txt")};
}

// The number and the last name both come from the count of pilots so far, so numbering runs on
// across the classes: in SampleRace Bronze gets 1-10, Silver 11-16 and Gold 17-25. The waiver is
// set for everyone, which leaves paid as the one thing that varies besides class and channel.
void AddPilot(HALVORaceDoc& race, int cls, int channel, int paid = 1) {
  auto p = std::make_unique<HALVOPilot>(static_cast<int32_t>(race.pilots.size() + 1));
  p->firstName = "P";
  p->lastName = std::to_string(race.pilots.size() + 1);
  p->SetClass(cls);
  p->channel = channel;
  p->paid = paid;
  p->waiver = 1;
  race.pilots.push_back(std::move(p));
}

// Bronze: 10 pilots, pilot 3 unpaid, pilots 1 and 2 share channel 20.
// Silver: 6 pilots. Gold: 9 pilots, 5 of them on channel 12 (cannot be matrixed).
std::unique_ptr<HALVORaceDoc> SampleRace() {
  auto race = std::make_unique<HALVORaceDoc>();
  race->classUsed = {1, 1, 1};
  // i starts at 0 while pilot numbers start at 1: i = 1 is pilot 2, put on 20 instead of 21, and i
  // = 2 is pilot 3, the unpaid one. Pilots 3 to 10 get 22 to 29, one each.
  for (int i = 0; i < 10; ++i) AddPilot(*race, 0, i == 1 ? 20 : 20 + i, i == 2 ? 0 : 1);
  for (int i = 0; i < 6; ++i) AddPilot(*race, 1, 30 + i);
  for (int i = 0; i < 9; ++i) AddPilot(*race, 2, i < 5 ? 12 : 40 + i);
  race->ComputeClassStatistics();
  return race;
}

// Gives back the bytes as written, so a test can later prove that a run left the file unchanged.
std::string Save(HALVORaceDoc& race, const ScratchFolder& dir, const std::string& name) {
  EXPECT_THAT(race.SaveAs(dir / name), IsOk());
  return dir.Read(name);
}

// The expectation here does not end the test, so callers check the pointer with ASSERT_TRUE before
// using it.
std::unique_ptr<HALVORaceDoc> Load(const std::string& path) {
  std::unique_ptr<HALVORaceDoc> race;
  EXPECT_THAT(HALVORaceDoc::Load(path, race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  return race;
}

// One line per round, each heat closed by a bar: lanes 4, 1, 7 and 0 become "4 1 7 0|". Only the
// seating is shown, so times and completion do not affect a comparison.
std::string Rounds(const HALVOMatrix& m) {
  std::string out;
  for (const auto& r : m.rounds) {
    for (const auto& h : r->heats)
      for (int l = 0; l < 4; ++l) out += std::to_string(h->lanePilot[l]) + (l == 3 ? "|" : " ");
    out += "\n";
  }
  return out;
}

// What the generator builds in-process for the same choices.
std::string Expected(HALVORaceDoc& race, int cls, int rounds, int roll, int begin = 1,
                     int includeUnpaid = 1) {
  // Clearing the other classes makes the generator build cls alone. The rounds stay in race
  // afterwards, which CompletedHeatsNeedYesAndEarlierRoundsStay relies on to prepare its file.
  race.matrix.selected = {0, 0, 0};
  race.matrix.selected[static_cast<size_t>(cls)] = 1;
  race.matrix.roundQuan = rounds;
  race.matrix.beginRound[static_cast<size_t>(cls)] = begin;
  race.matrix.includeUnpaid = includeUnpaid;
  NumberCheckingPrompter prompter;
  MatrixTrace trace;
  // The rounds built are what the callers compare.
  static_cast<void>(GenerateMatrix(race, roll, prompter, trace));
  return Rounds(race.matrix.ClassMatrix(cls));
}

TEST(RaceToolMatrixTest, BuildsTheChosenClassesAsTheGeneratorDoes) {
  ScratchFolder dir;
  auto race = SampleRace();
  Save(*race, dir, "race.rwr");
  // Silver is named first, yet the report below lists Bronze first: the order is that of the
  // classes, not of the option.
  Result r = RaceTool(dir, {dir / "race.rwr", "--classes", "silver,bronze", "--rounds", "5", "--roll", "3",
                            "--trace-dir", dir.Path()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "Bronze: 4 lanes, 3 heats per round, rounds 1-5 built\n"
            "Silver: 3 lanes, 2 heats per round, rounds 1-5 built\n");

  auto written = Load(dir / "race.rwr");
  ASSERT_TRUE(written);
  // Expected builds one class per race, so equality also shows that building Bronze and Silver in
  // one run gives the same seating as building each alone.
  EXPECT_EQ(Rounds(written->matrix.ClassMatrix(0)), Expected(*SampleRace(), 0, 5, 3));
  EXPECT_EQ(Rounds(written->matrix.ClassMatrix(1)), Expected(*SampleRace(), 1, 5, 3));
  EXPECT_TRUE(written->matrix.ClassMatrix(2).rounds.empty());
  EXPECT_EQ(written->matrix.matrixed, (std::array<int32_t, 3>{1, 1, 0}));
  EXPECT_EQ(written->matrix.roundQuan, 5);

  const std::string trace = dir.Read("ZELTARaceMatrixDebug.log");
  EXPECT_EQ(trace.rfind("Generate matrix for all classes\r\n", 0), 0u);
  EXPECT_NE(trace.find("Skip output - RollCount=2\r\n"), std::string::npos);
}

TEST(RaceToolMatrixTest, OutLeavesTheRaceFileAloneAndExcludedPilotsAreNotSeated) {
  ScratchFolder dir;
  auto race = SampleRace();
  const std::string before = Save(*race, dir, "race.rwr");
  Result r = RaceTool(dir, {"--classes=bronze", "--rounds=3", "--exclude-unpaid", "--out", dir / "new.rwr",
                            dir / "race.rwr"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.Read("race.rwr"), before);
  auto written = Load(dir / "new.rwr");
  ASSERT_TRUE(written);
  const std::string rounds = Rounds(written->matrix.ClassMatrix(0));
  // The command line gave no --roll, so the 1 passed for roll here pins the default; the last 0
  // leaves unpaid pilots out.
  EXPECT_EQ(rounds, Expected(*SampleRace(), 0, 3, 1, 1, 0));
  EXPECT_EQ(rounds.find(" 3 "), std::string::npos);
  EXPECT_EQ(written->matrix.includeUnpaid, 0);
  // Without --trace-dir the trace goes to the folder RaceTool started in.
  EXPECT_TRUE(dir.Exists("ZELTARaceMatrixDebug.log"));
}

TEST(RaceToolMatrixTest, WrongCommandLinesChangeNothing) {
  ScratchFolder dir;
  auto race = SampleRace();
  const std::string before = Save(*race, dir, "race.rwr");
  const std::string file = dir / "race.rwr";
  // Some limits are tried just outside: 0 and 65 rounds, and round 4 as the begin of a 3-round
  // matrix. Other lines leave a value out, add text after a number, or give --begin for a class
  // that was not chosen.
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {file, "--rounds", "3"},
      {file, "--classes", "bronze"},
      {"--classes", "bronze", "--rounds", "3"},
      {file, file, "--classes", "bronze", "--rounds", "3"},
      {file, "--classes", "platinum", "--rounds", "3"},
      {file, "--classes", "bronze,", "--rounds", "3"},
      {file, "--classes", "bronze", "--rounds", "0"},
      {file, "--classes", "bronze", "--rounds", "65"},
      {file, "--classes", "bronze", "--rounds", "3x"},
      {file, "--classes", "bronze", "--rounds"},
      {file, "--classes", "bronze", "--rounds", "3", "--roll", "11"},
      {file, "--classes", "bronze", "--rounds", "3", "--begin", "bronze"},
      {file, "--classes", "bronze", "--rounds", "3", "--begin", "silver=1"},
      {file, "--classes", "bronze", "--rounds", "3", "--begin", "bronze=4"},
      {file, "--classes", "bronze", "--rounds", "3", "--frobnicate"},
      {file, "--classes", "bronze", "--rounds", "3", "--yes=1"},
  };
  for (const auto& args : wrong) {
    Result r = RaceTool(dir, args);
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(r.status, 2) << joined;
    EXPECT_EQ(r.err.rfind("RaceTool matrix: ", 0), 0u) << joined << r.err;
    EXPECT_NE(r.err.find("usage: RaceTool"), std::string::npos) << joined;
  }
  EXPECT_EQ(dir.Read("race.rwr"), before);
  EXPECT_FALSE(dir.Exists("ZELTARaceMatrixDebug.log"));
}

TEST(RaceToolMatrixTest, CompletedHeatsNeedYesAndEarlierRoundsStay) {
  ScratchFolder dir;
  auto race = SampleRace();
  // Called for what it leaves in race, three rounds of Bronze; the returned text is not needed.
  Expected(*race, 0, 3, 1);
  race->matrix.ClassMatrix(0).rounds[0]->heats[0]->complete = 1700000000;
  const std::string round1 =
      Rounds(race->matrix.ClassMatrix(0)).substr(0, Rounds(race->matrix.ClassMatrix(0)).find('\n'));
  const std::string before = Save(*race, dir, "race.rwr");

  Result no = RaceTool(dir, {dir / "race.rwr", "--classes", "bronze", "--rounds", "3", "--roll", "2"});
  EXPECT_EQ(no.status, 1);
  EXPECT_NE(no.err.find(FormatText(251, "Bronze")), std::string::npos);
  EXPECT_NE(no.err.find("answered No (give --yes to go on)"), std::string::npos);
  EXPECT_EQ(dir.Read("race.rwr"), before);

  // The begin round defaults to the round after the last one with results.
  Result yes =
      RaceTool(dir, {dir / "race.rwr", "--classes", "bronze", "--rounds", "3", "--roll", "2", "--yes"});
  EXPECT_EQ(yes.status, 0) << yes.err;
  auto written = Load(dir / "race.rwr");
  ASSERT_TRUE(written);
  const std::string rounds = Rounds(written->matrix.ClassMatrix(0));
  EXPECT_EQ(rounds.substr(0, rounds.find('\n')), round1);
  // The same history is replayed in-process: three rounds at roll 1, a finished heat in round 1,
  // then the rounds from 2 on rebuilt at roll 2. Rounds does not print complete, so 1 serves as
  // well as the file's 1700000000.
  auto expected = SampleRace();
  Expected(*expected, 0, 3, 1);
  expected->matrix.ClassMatrix(0).rounds[0]->heats[0]->complete = 1;
  EXPECT_EQ(rounds, Expected(*expected, 0, 3, 2, 2));
  EXPECT_EQ(written->matrix.ClassMatrix(0).rounds[0]->heats[0]->complete, 1700000000);

  // Rebuilding the started round itself is refused with message 250.
  Result started = RaceTool(
      dir, {dir / "race.rwr", "--classes", "bronze", "--rounds", "3", "--begin", "bronze=1", "--yes"});
  // --yes answers the question asked above, but it does not lift this refusal.
  EXPECT_EQ(started.status, 1);
  EXPECT_NE(started.err.find(FormatText(250, 1)), std::string::npos);
}

TEST(RaceToolMatrixTest, AStoppedClassKeepsTheClassesBuiltBeforeIt) {
  ScratchFolder dir;
  auto race = SampleRace();
  const std::string before = Save(*race, dir, "race.rwr");

  Result goldOnly = RaceTool(dir, {dir / "race.rwr", "--classes", "gold", "--rounds", "2"});
  EXPECT_EQ(goldOnly.status, 1);
  EXPECT_NE(goldOnly.err.find(FormatText(174, "Gold", 12)), std::string::npos);
  EXPECT_EQ(goldOnly.out, "");
  EXPECT_EQ(dir.Read("race.rwr"), before);

  // Gold is named first but Bronze comes first in class order, so Bronze's two rounds are kept
  // although Gold stops the run; the status is still 1.
  Result both = RaceTool(dir, {dir / "race.rwr", "--classes", "gold,bronze", "--rounds", "2"});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.out, "Bronze: 4 lanes, 3 heats per round, rounds 1-2 built\n");
  auto written = Load(dir / "race.rwr");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->matrix.ClassMatrix(0).rounds.size(), 2u);
  EXPECT_TRUE(written->matrix.ClassMatrix(2).rounds.empty());
}

TEST(RaceToolMatrixTest, ARaceFileThatCannotBeReadFails) {
  ScratchFolder dir;
  dir.Write("bad.rwr", "not a race");
  for (const std::string name : {"bad.rwr", "missing.rwr"}) {
    Result r = RaceTool(dir, {dir / name, "--classes", "bronze", "--rounds", "2", "--out", dir / "out.rwr"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(dir / name), std::string::npos) << name;
    EXPECT_FALSE(dir.Exists("out.rwr")) << name;
  }
}

}  // namespace

}  // namespace zelta
