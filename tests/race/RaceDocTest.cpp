// The race document's queries, window menus, change counting with the save
// reminder, and saving that never damages the race on disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "common/Clock.h"
#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"
#include "support/FailingFileOps.h"
#include "support/FixedClock.h"
#include "support/MessageNumbers.h"
#include "support/RaceFileBytes.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace fs = std::filesystem;

namespace {

// The race goes through the test writer and the real reader, so links, statistics and menus are
// set as in a race loaded from disk. The pointer may be null after a failure, so callers assert on
// it first.
std::unique_ptr<HALVORaceDoc> Sample() {
  std::unique_ptr<HALVORaceDoc> doc;
  EXPECT_THAT(HALVORaceDoc::Decode(racefile::Encode(racefile::SampleRace()), doc),
              EndsAs(HALVORaceDoc::LoadStatus::Ok));
  return doc;
}

// Counts whatever lies directly in the folder, so a work file left by a save shows up under any
// name. A default-constructed iterator marks the end.
size_t EntryCount(const ScratchFolder& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()));
}

// Gives back what was read and reports a failure without ending the test; the comparison that
// follows then fails as well.
std::string ReadAll(const std::string& path) {
  std::string out;
  EXPECT_THAT(ReadWholeFile(path, out), IsOk());
  return out;
}

// --- queries ---

TEST(RaceDocQueryTest, NumbersOutsideTheListsGiveNoRecord) {
  auto doc = Sample();
  ASSERT_TRUE(doc);
  // Numbers start at 1 and the lists at 0, so number 1 is the first record and 5 the last of five.
  EXPECT_EQ(doc->PilotByNumber(1), doc->pilots[0].get());
  EXPECT_EQ(doc->PilotByNumber(5), doc->pilots[4].get());
  EXPECT_EQ(doc->PlaneByNumber(3), doc->planes[2].get());
  // 6 is the first number past the end. INT32_MIN is tried because subtracting 1 from it before
  // checking the range would overflow.
  for (int32_t n : {0, -1, 6, INT32_MAX, INT32_MIN}) EXPECT_EQ(doc->PilotByNumber(n), nullptr) << n;
  for (int32_t m : {0, -1, 4, INT32_MAX, INT32_MIN}) EXPECT_EQ(doc->PlaneByNumber(m), nullptr) << m;
}

TEST(RaceDocQueryTest, ClassesUsedAndPilotsInClass) {
  HALVORaceDoc doc;
  // Exactly one class makes a single-class race; a race with none is not one.
  struct Case {
    std::array<int32_t, 3> used;
    bool single;
  } cases[] = {
      {{0, 0, 0}, false}, {{1, 0, 0}, true}, {{0, 0, 1}, true}, {{1, 1, 0}, false}, {{1, 1, 1}, false}};
  for (const auto& c : cases) {
    doc.classUsed = c.used;
    EXPECT_EQ(doc.SingleClassRace(), c.single);
    for (int cls = 0; cls < 3; ++cls) EXPECT_EQ(doc.ClassUsed(cls), c.used[cls] != 0);
    // Class numbers outside 0 to 2 must be answered with false and not used as an index.
    EXPECT_FALSE(doc.ClassUsed(-1));
    EXPECT_FALSE(doc.ClassUsed(3));
  }
  auto sample = Sample();
  ASSERT_TRUE(sample);
  // Inactive and disqualified pilots count: the query is about registration.
  EXPECT_EQ(sample->PilotsInClass(0), 3);
  EXPECT_EQ(sample->PilotsInClass(1), 0);
  EXPECT_EQ(sample->PilotsInClass(2), 2);
  EXPECT_EQ(sample->PilotsInClass(-1), 0);
}

TEST(RaceDocQueryTest, AllRacingCompleteLooksOnlyAtClassesWithRounds) {
  HALVORaceDoc empty;
  // Without rounds there is nothing left to fly, so an empty race counts as complete.
  EXPECT_TRUE(empty.AllRacingComplete());
  auto doc = Sample();
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->AllRacingComplete());  // Bronze round 3 is open
  // With the open third round gone, the remaining Bronze rounds and the Gold round are complete.
  // Silver has no rounds and must not hold the answer back.
  doc->matrix.ClassMatrix(0).rounds.pop_back();
  EXPECT_TRUE(doc->AllRacingComplete());
  // One open heat in one class is enough to make the whole race incomplete.
  doc->matrix.ClassMatrix(2).rounds[0]->heats[0]->complete = 0;
  EXPECT_FALSE(doc->AllRacingComplete());
}

TEST(RaceDocQueryTest, RemovePilotByNumberTakesTheFirstWithThatNumber) {
  auto doc = Sample();
  ASSERT_TRUE(doc);
  // The pilot at index 3 now shares number 2 with Bob at index 1, so the search has to choose, and
  // the earlier one must win.
  doc->pilots[3]->number = 2;  // two pilots numbered 2
  HALVOPilot* bob = doc->pilots[1].get();
  doc->selectedPilot = bob;
  // Ownership passes to the caller, so the record lives on after it has left the list and the
  // address can still be compared.
  std::unique_ptr<HALVOPilot> removed = doc->RemovePilotByNumber(2);
  EXPECT_EQ(removed.get(), bob);
  // The selection pointed at the removed pilot. It has to be cleared, or it would dangle once the
  // caller lets the record go.
  EXPECT_EQ(doc->selectedPilot, nullptr);
  ASSERT_EQ(doc->pilots.size(), 4u);
  // The list closes the gap and keeps its order: Cy moves from index 2 to 1, and Dee from 3 to 2.
  EXPECT_EQ(doc->pilots[1]->firstName, "Cy");
  EXPECT_EQ(doc->pilots[2]->firstName, "Dee");
  EXPECT_EQ(doc->RemovePilotByNumber(42), nullptr);
  EXPECT_EQ(doc->pilots.size(), 4u);
}

TEST(RaceDocQueryTest, PointsAndLowTimesOverCompleteRounds) {
  auto doc = Sample();
  ASSERT_TRUE(doc);
  // Low times are totals in hundredths of a second, so 12000 is 2:00.00 and 9500 is 1:35.00. The
  // last column is what PilotLowTime returns: 2 for pilot 1, whose low time was a breakout, and 0
  // for the others.
  struct Case {
    int32_t pilot, points, lowTime, kind;
  } cases[] = {
      {1, 5, 12000, 2},                // 3 + 2, bonus 10% of 5 rounds down; the 2:00.00 was a breakout
      {2, 5, 12100, 0},                // the 2:10.00 with a cut is no low time
      {3, 1, 9500, 0},                 // disqualified: still computed
      {4, 0, 0, 0},                    // inactive, never seated
      {5, 2, 9000, 0},  {6, 0, 0, 0},  // no such pilot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pilot);
    EXPECT_EQ(doc->PilotPoints(c.pilot), c.points);
    HALVOHeatTime t;
    // The time starts with a value no pilot has. Pilots 4 and 6 have no low time, and the 0
    // expected for them shows that the query resets its argument.
    t.SetTotal(777);
    EXPECT_EQ(doc->PilotLowTime(c.pilot, t), c.kind);
    EXPECT_EQ(t.total, c.lowTime);
  }
  // Round 3 of Bronze only counts once it is complete.
  HALVOHeat& open = *doc->matrix.ClassMatrix(0).rounds[2]->heats[0];
  // The lane is filled in before the heat is marked complete, as the queries read the values
  // directly and keep no earlier result.
  open.lanePoints[0] = 3;
  open.laneTime[0].SetTotal(11000);
  open.complete = 1;
  // 5 points and the 3 new ones make 8; with the 10% bonus that is 880 / 100, which rounds down to
  // 8.
  EXPECT_EQ(doc->PilotPoints(1), 8 * 110 / 100);
  HALVOHeatTime t;
  // The new time of 1:50.00 beats the breakout time, so the kind goes from 2 back to 0.
  EXPECT_EQ(doc->PilotLowTime(1, t), 0);
  EXPECT_EQ(t.total, 11000);
}

TEST(RaceDocQueryTest, MultiEngineBonusGoesOnlyWithAMultiEnginePrimaryPlane) {
  // One Bronze pilot who scored 37 points in one complete round.
  auto make = [](int32_t bonus, int32_t primaryMulti, int32_t backupMulti) {
    auto doc = std::make_unique<HALVORaceDoc>();
    doc->multiEngineBonus = bonus;
    auto pilot = std::make_unique<HALVOPilot>(1);
    pilot->SetClass(0);
    // The first slot holds the primary plane and the second the backup, matching the two planes
    // built below.
    pilot->planeSlots[0] = 1;
    pilot->planeSlots[1] = 2;
    pilot->planeCount = 2;
    doc->pilots.push_back(std::move(pilot));
    for (int32_t n : {1, 2}) {
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = n;
      plane->pilot = 1;
      plane->backup = n == 2;
      plane->multiEngine = n == 1 ? primaryMulti : backupMulti;
      doc->planes.push_back(std::move(plane));
    }
    auto round = std::make_unique<HALVORound>();
    // The round takes ownership of the heat and hands back a plain pointer, which stays good after
    // the round itself is moved into the matrix.
    HALVOHeat* heat = round->AddHeat(std::make_unique<HALVOHeat>());
    heat->lanePilot[0] = 1;
    heat->lanePoints[0] = 37;
    // Without this the heat would be open, and its points would not count.
    heat->complete = 1;
    doc->matrix.ClassMatrix(0).AddRound(std::move(round));
    return doc;
  };
  // Points are 37 * (100 + bonus) / 100, rounded down: a bonus of 25 gives 4625 / 100 = 46, and
  // -100 gives 0. With INT32_MAX the product is 79456898639, which needs 64 bits, though the
  // result fits in 32. A multi-engine backup plane alone leaves the 37 points as they are.
  struct Case {
    int32_t bonus, primaryMulti, backupMulti, points;
  } cases[] = {
      {10, 1, 0, 40}, {0, 1, 0, 37},   {10, 0, 1, 37},
      {25, 1, 1, 46}, {-100, 1, 0, 0}, {INT32_MAX, 1, 0, 794568986},  // no overflow on a silly bonus
  };
  for (const auto& c : cases) {
    EXPECT_EQ(make(c.bonus, c.primaryMulti, c.backupMulti)->PilotPoints(1), c.points)
        << c.bonus << " " << c.primaryMulti << c.backupMulti;
  }
}

// --- window menus ---

TEST(RaceDocMenuTest, MenusFollowTheClassesUsed) {
  // A race with one class gets the same menus whichever class it is, and so does a race with none.
  // With two classes the pair decides, so each pair has its own six menus and its own command.
  struct Case {
    std::array<int32_t, 3> used;
    std::array<int32_t, 6> menus;
    int allClasses;
  } cases[] = {
      {{0, 0, 0}, {369, 361, 349, 341, 329, 321}, 420}, {{1, 0, 0}, {369, 361, 349, 341, 329, 321}, 420},
      {{0, 1, 0}, {369, 361, 349, 341, 329, 321}, 420}, {{0, 0, 1}, {369, 361, 349, 341, 329, 321}, 420},
      {{1, 1, 1}, {370, 362, 350, 342, 330, 322}, 420}, {{1, 1, 0}, {373, 364, 352, 344, 333, 325}, 422},
      {{1, 0, 1}, {375, 366, 354, 346, 335, 327}, 424}, {{0, 1, 1}, {376, 368, 356, 348, 336, 328}, 426},
  };
  for (const auto& c : cases) {
    HALVORaceDoc doc;
    doc.classUsed = c.used;
    // Filling the menus with values that occur in no case shows that all six are replaced.
    doc.windowMenus = {1, 2, 3, 4, 5, 6};
    doc.RecomputeMenus();
    EXPECT_EQ(doc.windowMenus, c.menus);
    EXPECT_EQ(doc.allClassesCommand, c.allClasses);
    EXPECT_EQ(doc.classFilterCommand, 32797);
    EXPECT_TRUE(doc.menusReady);
  }
}

TEST(RaceDocMenuTest, MenuForAViewType) {
  HALVORaceDoc doc;
  doc.classUsed = {1, 1, 0};
  // Until the menus have been computed the answer is fixed, although the classes are already set;
  // 321 is the last of the one-class menus.
  EXPECT_EQ(doc.MenuForViewType(404), 321);  // not ready yet
  doc.RecomputeMenus();
  // The first six types are listed in the order of the six stored menus, here those for Bronze and
  // Silver. Types that are not known, such as 0 and 999, get the last menu, the same as type 401.
  struct Case {
    int type, menu;
  } cases[] = {{404, 373}, {403, 364}, {406, 352}, {402, 344}, {405, 333}, {401, 325}, {0, 325}, {999, 325}};
  for (const auto& c : cases) EXPECT_EQ(doc.MenuForViewType(c.type), c.menu) << c.type;
}

// --- change counting ---

class NoteChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = Sample();
    ASSERT_TRUE(doc);
    // The file does not exist yet, so a test can tell from its presence whether a save took place.
    doc->path = folder / "race.rwr";
    doc->saveReminder = 10;
  }
  // Notes n changes; returns the texts asked meanwhile.
  std::vector<std::string> Changes(int n) {
    // Clearing drops the texts of earlier calls, so the result covers these n changes alone.
    // Answers queued beforehand have to survive it, since the tests script them before the first
    // call.
    prompter.Clear();
    for (int i = 0; i < n; ++i) doc->NoteChange(prompter);
    return prompter.Texts();
  }

  // The clock comes before the object that installs it, so it outlives the installation when the
  // members are destroyed in reverse order.
  FixedClock clock;
  ScopedClock scoped{clock};
  ScratchFolder folder;
  std::unique_ptr<HALVORaceDoc> doc;
  NumberCheckingPrompter prompter;
};

TEST_F(NoteChangeTest, EveryTenthChangeAsksAndNoGoesOnCounting) {
  prompter.No().No();
  EXPECT_TRUE(Changes(9).empty());
  EXPECT_TRUE(doc->modified);
  EXPECT_EQ(Changes(1), std::vector<std::string>{FormatText(297, 10)});
  EXPECT_EQ(prompter.Transcript()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(prompter.Transcript()[0].icon, MsgIcon::Question);
  // After No the count runs on, so the next question comes at 20 and names the whole number of
  // unsaved changes.
  EXPECT_EQ(Changes(10), std::vector<std::string>{FormatText(297, 20)});
  EXPECT_TRUE(doc->modified);  // still unsaved after No
  EXPECT_FALSE(FileExists(doc->path));
}

TEST_F(NoteChangeTest, YesSavesAtOnceAndStartsCountingAgain) {
  prompter.Yes().Yes();
  Changes(10);
  // A successful save sets the count back to 0 and clears the modified mark, so the next question
  // again says 10 and not 20.
  EXPECT_EQ(doc->changeCounter, 0);
  EXPECT_FALSE(doc->modified);
  EXPECT_TRUE(racefile::SameBytes(ReadAll(doc->path), doc->Encode()));
  EXPECT_TRUE(Changes(9).empty());
  EXPECT_TRUE(doc->modified);
  EXPECT_EQ(Changes(1), std::vector<std::string>{FormatText(297, 10)});
  // Two answers were scripted; a further question, or one asked too early, would turn up here.
  EXPECT_EQ(prompter.Unscripted(), 0);
}

TEST_F(NoteChangeTest, IntervalZeroNeverAsks) {
  // Zero switches the reminder off. It has to be tested before the count is divided by the
  // interval, as a remainder by zero is undefined in C++.
  doc->saveReminder = 0;
  EXPECT_TRUE(Changes(100).empty());
  EXPECT_TRUE(doc->modified);
}

// A negative interval (only a hand-made file holds one) still divides the count.
TEST_F(NoteChangeTest, NegativeIntervalAsksAtItsMultiples) {
  // The remainder takes the sign of the count in C++: 9 % -10 is 9 and asks nothing, while 10 %
  // -10 is 0 and asks.
  doc->saveReminder = -10;
  prompter.No();
  EXPECT_TRUE(Changes(9).empty());
  EXPECT_EQ(Changes(1), std::vector<std::string>{FormatText(297, 10)});
}

TEST_F(NoteChangeTest, AFailedSaveIsReportedAndTheRaceStaysModified) {
  // The folder is missing, so the save that follows Yes must fail.
  doc->path = folder / "no such folder/race.rwr";
  prompter.Yes();
  Changes(10);
  // The first entry is the question and the second the error. The message must begin with the
  // path, and the system's reason may follow it.
  ASSERT_EQ(prompter.Transcript().size(), 2u);
  EXPECT_EQ(prompter.Transcript()[1].icon, MsgIcon::Error);
  EXPECT_EQ(prompter.Transcript()[1].text.rfind("The race could not be saved to " + doc->path, 0), 0u)
      << prompter.Transcript()[1].text;
  EXPECT_TRUE(doc->modified);
}

// --- saving ---

TEST(RaceDocSaveTest, AFailedSaveAtAnyStepLeavesTheOldFileAsItWas) {
  ScratchFolder folder;
  const std::string path = folder / "cup.rwr";
  const std::string old = "the race as it was saved before";
  using Op = FailingFileOps::Op;
  // A partial write puts a few bytes down before the disk fills.
  const struct {
    // The faults follow the steps of a save in order: create the work file, write it, sync it,
    // close it and rename it over the old file. The partial write and the sync fail when a work
    // file already exists, so they also test its removal.
    const char* step;
    FailingFileOps::Fault fault;
  } steps[] = {
      {"create", {.op = Op::Create, .error = EACCES}},
      {"first write", {.op = Op::Write, .error = ENOSPC, .onwards = true}},
      {"partial write", {.op = Op::Write, .error = ENOSPC, .fullAfter = 10}},
      {"sync", {.op = Op::Sync, .error = EIO}},
      {"close", {.op = Op::Close, .error = EIO}},
      {"rename", {.op = Op::Rename, .error = EXDEV}},
  };
  for (const auto& [step, fault] : steps) {
    SCOPED_TRACE(step);
    // The old text is put back with the real file operations before each fault, so every step
    // starts from the same file.
    ASSERT_THAT(SaveFileAtomic(path, old), IsOk());
    auto doc = Sample();
    ASSERT_TRUE(doc);
    doc->path = path;
    doc->modified = true;
    FailingFileOps ops(fault);
    const Status saved = doc->Save(ops);
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.message().empty());
    // The changes are still unsaved, so the mark must stay; clearing it would let them be lost
    // without a question.
    EXPECT_TRUE(doc->modified);
    EXPECT_EQ(ReadAll(path), old);
    // The one entry is the race file itself.
    EXPECT_EQ(EntryCount(folder), 1u);  // no work file left behind
  }
}

TEST(RaceDocSaveTest, SaveAsMovesThePathOnlyWhenTheFileIsWritten) {
  ScratchFolder folder;
  auto doc = Sample();
  ASSERT_TRUE(doc);
  doc->path = folder / "a.rwr";
  // The rename is the last step, so the failure comes when the new contents have already been
  // written to the work file.
  FailingFileOps failing({.op = FailingFileOps::Op::Rename, .error = EXDEV});
  EXPECT_FALSE(doc->SaveAs(folder / "b.rwr", failing).ok());
  EXPECT_EQ(doc->path, folder / "a.rwr");
  EXPECT_FALSE(FileExists(folder / "b.rwr"));

  EXPECT_THAT(doc->SaveAs(folder / "b.rwr"), IsOk());
  EXPECT_EQ(doc->path, folder / "b.rwr");
  EXPECT_FALSE(doc->modified);
  // Saving as its own path is a plain save.
  EXPECT_THAT(doc->SaveAs(doc->path), IsOk());
  // The call above passes the document's own path as the argument, so assigning the path inside
  // SaveAs must not spoil it.
  EXPECT_EQ(doc->path, folder / "b.rwr");

  std::unique_ptr<HALVORaceDoc> back;
  ASSERT_THAT(HALVORaceDoc::Load(doc->path, back), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  // The path is not part of the file's contents; Load sets it from the name it was given.
  EXPECT_EQ(back->path, doc->path);
  EXPECT_TRUE(racefile::SameBytes(back->Encode(), doc->Encode()));

  // A document without a path has nowhere to save to, and Save must report that with a message.
  HALVORaceDoc unnamed;
  const Status unsaved = unnamed.Save();
  EXPECT_FALSE(unsaved.ok());
  EXPECT_FALSE(unsaved.message().empty());
}

// The race file name (item 15) names the report pages: a copy made by Save As
// takes its own file's name, so its reports never replace the original's
// pages; saving to its own file, by any path, keeps the name it has.
TEST(RaceDocSaveTest, SaveAsToAnotherFileGivesTheCopyThatFilesName) {
  ScratchFolder folder;
  auto doc = Sample();
  ASSERT_TRUE(doc);
  doc->path = folder / "renamed.rwr";
  doc->raceFileName = "cup.rwr";  // made as cup.rwr, renamed since in the file manager
  ASSERT_THAT(doc->Save(), IsOk());
  // The target is relative, so it is resolved from the folder of the link, and both names lead to
  // the same file.
  std::filesystem::create_symlink("renamed.rwr", folder / "link.rwr");

  FailingFileOps failing({.op = FailingFileOps::Op::Rename, .error = EXDEV});
  EXPECT_FALSE(doc->SaveAs(folder / "copy.rwr", failing).ok());
  // The copy was not written, so the document must keep its name as well as its path.
  EXPECT_EQ(doc->StoredFileName(), "cup.rwr");
  // The link has another path but leads to the race's own file, so the decision must rest on which
  // file is meant and not on comparing the path texts.
  for (const std::string& own : {folder / "renamed.rwr", folder / "link.rwr"}) {
    EXPECT_THAT(doc->SaveAs(own), IsOk());
    EXPECT_EQ(doc->StoredFileName(), "cup.rwr") << own;
  }

  ASSERT_THAT(doc->SaveAs(folder / "copy.rwr"), IsOk());
  EXPECT_EQ(doc->StoredFileName(), "copy.rwr");
  std::unique_ptr<HALVORaceDoc> copy, original;
  ASSERT_THAT(HALVORaceDoc::Load(folder / "copy.rwr", copy), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(copy->raceFileName, "copy.rwr");
  // The original is read again from disk to show that renaming the copy did not reach back into
  // it.
  ASSERT_THAT(HALVORaceDoc::Load(folder / "renamed.rwr", original), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(original->raceFileName, "cup.rwr");
}

// --- observers ---

TEST(RaceDocObserverTest, AnObserverMayLeaveWhileBeingTold) {
  // Records the hints it is told and, if asked to, takes another observer off the list in the
  // middle of the notification.
  struct Counter : RaceObserver {
    HALVORaceDoc* doc = nullptr;
    RaceObserver* leaveWith = nullptr;
    std::vector<int> hints;
    void RaceChanged(ViewTarget, int hint) override {
      hints.push_back(hint);
      if (leaveWith) doc->RemoveObserver(leaveWith);
    }
  };
  HALVORaceDoc doc;
  Counter first, second;
  first.doc = &doc;
  first.leaveWith = &second;  // the first takes the second away
  doc.AddObserver(&first);
  doc.AddObserver(&second);
  // Adding the same observer twice must have no effect; otherwise the hint 5 would be recorded
  // twice below.
  doc.AddObserver(&first);  // once only
  doc.Notify(ViewTarget::Race, 5);
  EXPECT_EQ(first.hints, std::vector<int>{5});
  // The second was on the list when the notification began, but it was removed before its turn and
  // must not be told. Notify therefore cannot simply run through a copy of the list, since a
  // removed observer may already be gone.
  EXPECT_TRUE(second.hints.empty());
  doc.RemoveObserver(&first);
  doc.Notify(ViewTarget::Heats, 6);
  EXPECT_EQ(first.hints, std::vector<int>{5});
}

}  // namespace

}  // namespace zelta
