// Crash recovery: every counted change reaches "<race>.recovery~", a save
// removes it, and opening offers a newer one back or keeps it aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <memory>
#include <string>

#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceRecovery.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// A saved race of two pilots in one heat of one Bronze round.
std::unique_ptr<HALVORaceDoc> SavedRace(const ScratchFolder& folder) {
  auto race = std::make_unique<HALVORaceDoc>();
  race->title = "Club Race";
  race->classUsed = {1, 0, 0};
  for (int n = 1; n <= 2; ++n) {
    auto p = std::make_unique<HALVOPilot>(n);
    p->lastName = "Pilot" + std::to_string(n);
    p->ama = std::to_string(100 + n);
    p->SetClass(0);
    race->pilots.push_back(std::move(p));
  }
  HALVOMatrix& m = race->matrix.ClassMatrix(0);
  m.SetClass(0);
  auto heat = std::make_unique<HALVOHeat>();
  heat->lanePilot[0] = 1;
  heat->lanePilot[1] = 2;
  m.AddRound(std::make_unique<HALVORound>())->AddHeat(std::move(heat));
  EXPECT_THAT(race->SaveAs(folder / "club.rwr"), IsOk());
  return race;
}

HALVOHeat& FirstHeat(HALVORaceDoc& race) { return *race.matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0); }

// The race as the director leaves it before the crash: a heat stored, a pilot
// registered, each change counted.
void WorkOn(HALVORaceDoc& race, ScriptedPrompter& prompter) {
  race.saveReminder = 0;
  FirstHeat(race).complete = 1;
  race.NoteChange(prompter);
  auto p = std::make_unique<HALVOPilot>(3);
  p->lastName = "Newman";
  race.pilots.push_back(std::move(p));
  race.NoteChange(prompter);
}

void SetModified(const std::string& path, time_t when) {
  struct utimbuf times {
    when, when
  };
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(RaceRecovery, EveryChangeReachesTheRecoveryFileAndASaveRemovesIt) {
  ScratchFolder folder;
  auto race = SavedRace(folder);
  ScriptedPrompter prompter;
  RaceRecovery recovery;
  race->SetKeeper(&recovery);
  WorkOn(*race, prompter);
  recovery.Writer().Flush();
  EXPECT_THAT(recovery.Writer().LastWrite(), IsOk());
  ASSERT_TRUE(folder.Exists("club.rwr.recovery~"));
  EXPECT_TRUE(folder.Read("club.rwr.recovery~") == race->Encode());

  ASSERT_THAT(race->Save(), IsOk());
  recovery.Writer().Flush();
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));

  // A close without saving lets the changes go, and the recovery file with them.
  race->NoteChange(prompter);
  recovery.Closed(*race);
  recovery.Writer().Flush();
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));
  race->SetKeeper(nullptr);
}

TEST(RaceRecovery, ANewerRecoveryIsOfferedNoKeepsItAsideAndYesOpensIt) {
  ScratchFolder folder;
  auto race = SavedRace(folder);
  const std::string saved = folder.Read("club.rwr");
  ScriptedPrompter prompter;
  {
    RaceRecovery recovery;
    race->SetKeeper(&recovery);
    WorkOn(*race, prompter);
    race->SetKeeper(nullptr);
  }  // the program dies here: the race file is as saved, the recovery file newer
  const std::string recovered = folder.Read("club.rwr.recovery~");
  SetModified(folder / "club.rwr", 1700000000);
  SetModified(folder / "club.rwr.recovery~", 1700000600);

  std::unique_ptr<HALVORaceDoc> reopened;
  ASSERT_THAT(HALVORaceDoc::Load(folder / "club.rwr", reopened), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  reopened->path = folder / "club.rwr";
  const std::string aside = KeptAsidePath(folder / "club.rwr", 1700000600);

  prompter.No();
  EXPECT_EQ(OfferRecovery(*reopened, prompter), nullptr);
  ASSERT_EQ(prompter.Transcript().size(), 1u);
  const auto& offer = prompter.Transcript()[0];
  EXPECT_EQ(offer.id, 625);
  EXPECT_NE(offer.text.find(" holds 1 stored heats and 3 pilots (the saved race: 0 and 2)"),
            std::string::npos)
      << offer.text;
  EXPECT_NE(offer.text.find(FileNamePart(aside)), std::string::npos) << offer.text;
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));
  EXPECT_TRUE(folder.Read(FileNamePart(aside)) == recovered);  // kept, never deleted
  EXPECT_TRUE(folder.Read("club.rwr") == saved);

  // The same crash again, answered Yes.
  folder.Write("club.rwr.recovery~", recovered);
  SetModified(folder / "club.rwr.recovery~", 1700000900);
  prompter.Yes();
  std::unique_ptr<HALVORaceDoc> back = OfferRecovery(*reopened, prompter);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->modified);
  EXPECT_EQ(back->path, folder / "club.rwr");
  EXPECT_TRUE(FirstHeat(*back).IsComplete());
  ASSERT_EQ(back->pilots.size(), 3u);
  EXPECT_EQ(back->pilots[2]->lastName, "Newman");
}

TEST(RaceRecovery, AnOlderOrDamagedRecoveryIsKeptAsideAndNeverTaken) {
  ScratchFolder folder;
  auto race = SavedRace(folder);
  ScriptedPrompter prompter;
  race->path = folder / "club.rwr";

  // Older than the race file: saved since, nothing to offer.
  folder.Write("club.rwr.recovery~", race->Encode());
  SetModified(folder / "club.rwr.recovery~", 1700000000);
  SetModified(folder / "club.rwr", 1700000600);
  const std::string older = FileNamePart(KeptAsidePath(folder / "club.rwr", 1700000000));
  EXPECT_EQ(OfferRecovery(*race, prompter), nullptr);
  EXPECT_TRUE(prompter.Transcript().empty());
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));
  EXPECT_TRUE(folder.Exists(older));

  // Newer but cut short: said so, kept aside.
  folder.Write("club.rwr.recovery~", race->Encode().substr(0, 60));
  SetModified(folder / "club.rwr.recovery~", 1700001200);
  const std::string damaged = FileNamePart(KeptAsidePath(folder / "club.rwr", 1700001200));
  EXPECT_EQ(OfferRecovery(*race, prompter), nullptr);
  ASSERT_EQ(prompter.Transcript().size(), 1u);
  EXPECT_EQ(prompter.Transcript()[0].id, 626);
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));
  EXPECT_EQ(folder.Read(damaged).size(), 60u);
  EXPECT_EQ(folder.Entries().size(), 3u);
}

}  // namespace

}  // namespace zelta
