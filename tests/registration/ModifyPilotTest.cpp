// Modify Pilot played by the director: class and channel changes against the
// matrix, the roster questions, and what an unchanged or cancelled edit leaves.
#include <gtest/gtest.h>

#include <string>

#include "DirectorScript.h"
#include "forms/RefreshHints.h"
#include "race/registration/Registration.h"

namespace zelta {

namespace {

using F = PilotForm;
using Script = DirectorScript<PilotForm>;

// A race to modify pilots in.
struct ModifyBench {
  FlowResult Modify(HALVOPilot& pilot, Script& script) {
    RegistrationContext ctx{fx.race, fx.roster, fx.prompter};
    return ModifyPilot(ctx, pilot, script.Show());
  }
  // Every edit stamps the last change and (the class being set) the class
  // change time; a past second for both makes an edit count as a change.
  HALVOPilot& Pilot(const std::string& ama, const std::string& first, const std::string& last, int32_t cls,
                    int32_t channel) {
    HALVOPilot& p = fx.AddPilot(ama, first, last, cls, channel);
    p.lastChangeTime = kTestNow - 100;
    p.classChangeTime = kTestNow - 100;
    return p;
  }
  // A pilot registered from his roster record: the same person as on file.
  HALVOPilot& PilotOnFile(const HALVOPilot& onFile, int32_t cls, int32_t channel) {
    HALVOPilot& p = Pilot(onFile.ama, onFile.firstName, onFile.lastName, cls, channel);
    p.address = onFile.address;
    p.city = onFile.city;
    p.state = onFile.state;
    p.postalCode = onFile.postalCode;
    p.orgNumber = onFile.orgNumber;
    p.dayPhone = onFile.dayPhone;
    p.email = onFile.email;
    return p;
  }
  RaceFixture fx;
};

struct ModifyPilotTest : ::testing::Test, ModifyBench {};

TEST_F(ModifyPilotTest, NothingChangedInTheSameSecondEndsTheCommand) {
  HALVOPilot& p = Pilot("1", "Ann", "Baker", 0, 20);
  p.lastChangeTime = kTestNow;
  p.classChangeTime = kTestNow;
  Script script;
  script.Ok();
  EXPECT_EQ(Modify(p, script), FlowResult::Unchanged);
  EXPECT_EQ(fx.race.changeCounter, 0);
  EXPECT_TRUE(fx.refreshes.seen.empty());

  // A second later the same OK is an edit (its time stamps changed).
  fx.clock.Advance(1);
  Script again;
  again.Ok();
  EXPECT_EQ(Modify(p, again), FlowResult::Done);
  EXPECT_EQ(p.lastChangeTime, kTestNow + 1);
  EXPECT_EQ(fx.race.changeCounter, 1);
  EXPECT_TRUE(fx.prompter.Texts().empty());  // same data as on file: no roster question
}

TEST_F(ModifyPilotTest, CancelLeavesThePilotAsHeWas) {
  HALVOPilot& p = Pilot("1", "Ann", "Baker", 0, 20);
  HALVOPilot before;
  before.Assign(p);
  Script script;
  script.Then([](PilotForm& f) {
    EXPECT_EQ(f.Caption(), "Modify Pilot");
    EXPECT_EQ(f.Text(F::kChannel), "20");
    f.SetText(F::kLastName, "Changed");
    return DialogResult::Cancel;
  });
  EXPECT_EQ(Modify(p, script), FlowResult::Cancelled);
  EXPECT_TRUE(p.Equal(before));
  EXPECT_EQ(fx.race.changeCounter, 0);
}

TEST_F(ModifyPilotTest, RosterQuestionsDecideOnlyTheRoster) {
  struct Case {
    const char* name;
    std::function<void(PilotForm&)> edit;
    MsgAnswer answer;
    std::string question;
    std::string rosterAma1;  // the AMA number at roster position 1 afterwards
    std::string rosterAddress1;
    std::string raceAma, raceAddress;  // the race's pilot takes the edit whatever the answer
  } cases[] = {
      {.name = "data, Yes",
       .edit = [](PilotForm& f) { f.SetText(F::kAddress, "9 New Street"); },
       .answer = MsgAnswer::Yes,
       .question =
           "You have changed data for pilot AMA 300.\n\nDo you wish to change the pilot data on file ?",
       .rosterAma1 = "300",
       .rosterAddress1 = "9 New Street",
       .raceAma = "300",
       .raceAddress = "9 New Street"},
      {.name = "data, No",
       .edit = [](PilotForm& f) { f.SetText(F::kAddress, "9 New Street"); },
       .answer = MsgAnswer::No,
       .question =
           "You have changed data for pilot AMA 300.\n\nDo you wish to change the pilot data on file ?",
       .rosterAma1 = "300",
       .rosterAddress1 = "1 Field Road",
       .raceAma = "300",
       .raceAddress = "9 New Street"},
      {.name = "AMA number, Yes",
       .edit = [](PilotForm& f) { f.SetText(F::kAma, "301"); },
       .answer = MsgAnswer::Yes,
       .question = "You are changing pilots AMA number from 300 to 301.\nIs this Correct ?",
       .rosterAma1 = "301",
       .rosterAddress1 = "1 Field Road",
       .raceAma = "301",
       .raceAddress = "1 Field Road"},
      {.name = "AMA number, No",
       .edit = [](PilotForm& f) { f.SetText(F::kAma, "301"); },
       .answer = MsgAnswer::No,
       .question = "You are changing pilots AMA number from 300 to 301.\nIs this Correct ?",
       .rosterAma1 = "300",
       .rosterAddress1 = "1 Field Road",
       .raceAma = "301",
       .raceAddress = "1 Field Road"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModifyBench t;
    HALVOPilot onFile = RosterPilot("300", "Ann", "Baker");
    t.fx.RosterOnFile({RosterPilot("1200", "Carl", "Dunn"), onFile});
    HALVOPilot& p = t.PilotOnFile(onFile, 0, 20);
    t.fx.prompter.Answer(c.answer);
    Script script;
    script.Ok(c.edit);
    EXPECT_EQ(t.Modify(p, script), FlowResult::Done);
    EXPECT_EQ(t.fx.prompter.Texts(), std::vector<std::string>{c.question});
    ASSERT_EQ(t.fx.roster.Size(), 2u);
    EXPECT_EQ(t.fx.roster.At(1).ama, c.rosterAma1);
    EXPECT_EQ(t.fx.roster.At(1).address, c.rosterAddress1);
    EXPECT_EQ(t.fx.roster.Changed(), c.answer == MsgAnswer::Yes);
    EXPECT_EQ(p.ama, c.raceAma);
    EXPECT_EQ(p.address, c.raceAddress);
    EXPECT_EQ(t.fx.race.changeCounter, 1);
  }
}

TEST_F(ModifyPilotTest, ClassChangeIsCheckedAgainstTheAmaNumberAndTheMatrix) {
  HALVOPilot& ann = Pilot("300", "Ann", "Baker", 0, 20);
  Pilot("300", "Ann", "Baker", 1, 22);  // already in Silver
  Pilot("400", "Bob", "Cole", 0, 24);
  fx.AddRound(0, {{1, 3, 0, 0}});

  // To Silver: the same AMA number is there.
  Script toSilver;
  toSilver.Ok([](PilotForm& f) { f.SelectClass(1); }).Cancel();
  EXPECT_EQ(Modify(ann, toSilver), FlowResult::Cancelled);
  // To Gold: Bronze is matrixed, no round started yet; No refuses.
  fx.prompter.No();
  Script toGold;
  toGold.Ok([](PilotForm& f) { f.SelectClass(2); }).Cancel();
  EXPECT_EQ(Modify(ann, toGold), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{"PIlot AMA number 300 is already registered in the Silver class. ",
                                      "You changed the pilots racing class and a matrix has already been "
                                      "created.\n\nAre you sure you want to do this ?"}));
  EXPECT_EQ(fx.prompter.Transcript()[1].icon, MsgIcon::Warning);
  EXPECT_EQ(ann.cls, 0);

  // Once racing has started the warning says so; Yes moves her.
  fx.race.matrix.ClassMatrix(0).rounds[0]->heats[0]->complete = 1;
  fx.prompter.Clear();
  fx.prompter.Yes();
  Script yes;
  yes.Ok([](PilotForm& f) { f.SelectClass(2); });
  EXPECT_EQ(Modify(ann, yes), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{
                "You changed the pilots racing class and racing has already started.\n\nAre you "
                "sure you want to do this ?"});
  EXPECT_EQ(ann.cls, 2);
  EXPECT_EQ(ann.classChangeTime, kTestNow);
  EXPECT_EQ(fx.race.matrix.classPilotQuan[2], 1);
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Race, kHintRebuild));
}

TEST_F(ModifyPilotTest, AmaNumberTakenInTheClassIsRefused) {
  HALVOPilot& ann = Pilot("300", "Ann", "Baker", 0, 20);
  Pilot("400", "Bob", "Cole", 0, 22);
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kAma, "400"); }).Cancel();
  EXPECT_EQ(Modify(ann, script), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{"PIlot AMA number 400 is already registered in the Bronze class. "});
  EXPECT_EQ(ann.ama, "300");
}

// A number the roster holds for another pilot would put two records under
// one number: it is refused in the dialog, naming the pilot who holds it.
TEST_F(ModifyPilotTest, AnAmaNumberOnFileForAnotherPilotIsRefused) {
  fx.RosterOnFile({RosterPilot("1200", "Carl", "Dunn"), RosterPilot("300", "Ann", "Baker")});
  HALVOPilot& ann = PilotOnFile(fx.roster.At(1), 0, 20);
  fx.prompter.Yes();  // the number change, once it is her own
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kAma, "1200"); }).Ok([](PilotForm& f) {
    EXPECT_EQ(f.Text(F::kAma), "1200");
    f.SetText(F::kAma, "301");
  });
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(script.Focuses()[1], F::kAma);
  EXPECT_EQ(
      fx.prompter.Texts(),
      (std::vector<std::string>{"AMA number 1200 is already on file for Carl Dunn.\nAn AMA number belongs to "
                                "one pilot only; enter this pilot's own AMA number.",
                                "You are changing pilots AMA number from 300 to 301.\nIs this Correct ?"}));
  EXPECT_EQ(fx.prompter.Transcript()[0].icon, MsgIcon::Error);
  EXPECT_EQ(ann.ama, "301");
  ASSERT_EQ(fx.roster.Size(), 2u);
  EXPECT_EQ(fx.roster.At(0).FullName(), "Carl Dunn");
  EXPECT_EQ(fx.roster.At(0).ama, "1200");
  EXPECT_EQ(fx.roster.At(1).FullName(), "Ann Baker");
  EXPECT_EQ(fx.roster.At(1).ama, "301");
}

// A number on file for the same person (every personal field alike) is his
// own: the change goes on, and Yes brings that record up to date rather than
// writing a second one under the number.
TEST_F(ModifyPilotTest, AnAmaNumberOnFileForTheSamePilotIsHisOwn) {
  struct Case {
    const char* name;
    std::vector<std::string> rosterAmas;                // Ann Baker's records on file
    std::vector<std::pair<std::string, int32_t>> race;  // Ann's race records: AMA number, class
    std::string newAma;                                 // typed into every race record in turn
    std::vector<std::string> rosterAfter;
  } cases[] = {
      // The first change renumbers her record on file; the second finds it there.
      {.name = "registered in two classes",
       .rosterAmas = {"300"},
       .race = {{"300", 0}, {"300", 1}},
       .newAma = "301",
       .rosterAfter = {"301"}},
      // Registered under a mistyped number beside her real one: the mistyped
      // record stays as it was, the real one is updated.
      {.name = "registered under a mistyped number",
       .rosterAmas = {"111", "222"},
       .race = {{"222", 0}},
       .newAma = "111",
       .rosterAfter = {"111", "222"}},
  };
  // Ann under any AMA number; her organisation number is her own.
  auto ann = [](const std::string& ama) {
    HALVOPilot p = RosterPilot(ama, "Ann", "Baker");
    p.orgNumber = "Z7";
    return p;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModifyBench t;
    std::vector<HALVOPilot> onFile;
    for (const auto& ama : c.rosterAmas) onFile.push_back(ann(ama));
    t.fx.RosterOnFile(onFile);
    for (const auto& [ama, cls] : c.race) t.PilotOnFile(ann(ama), cls, 20);
    for (auto& p : t.fx.race.pilots) {
      t.fx.prompter.Clear();
      t.fx.prompter.Yes();
      Script script;
      script.Ok([&](PilotForm& f) { f.SetText(F::kAma, c.newAma); });
      const std::string oldAma = p->ama;
      EXPECT_EQ(t.Modify(*p, script), FlowResult::Done);
      EXPECT_EQ(t.fx.prompter.Texts(),
                std::vector<std::string>{"You are changing pilots AMA number from " + oldAma + " to " +
                                         c.newAma + ".\nIs this Correct ?"});
      EXPECT_EQ(p->ama, c.newAma);
    }
    std::vector<std::string> rosterAmas;
    for (const auto& r : t.fx.roster.Pilots()) rosterAmas.push_back(r->ama);
    EXPECT_EQ(rosterAmas, c.rosterAfter);
  }
}

// The channel limit counts active, not disqualified pilots, so a pilot who
// returns to racing takes a place on his channel as a newcomer would.
TEST_F(ModifyPilotTest, ReturningToRacingOnAFullChannelIsRefused) {
  struct Case {
    const char* name;
    int32_t channel, active, dq;  // before the edit
    std::function<void(PilotForm&)> edit;
    bool refused;
  } cases[] = {
      {.name = "made active",
       .channel = 30,
       .active = 0,
       .dq = 0,
       .edit = [](PilotForm& f) { f.SetChecked(F::kActive, true); },
       .refused = true},
      {.name = "disqualification lifted",
       .channel = 30,
       .active = 1,
       .dq = 1,
       .edit = [](PilotForm& f) { f.SetChecked(F::kDisqualified, false); },
       .refused = true},
      {.name = "made active where there is room",
       .channel = 20,
       .active = 0,
       .dq = 0,
       .edit = [](PilotForm& f) { f.SetChecked(F::kActive, true); },
       .refused = false},
      {.name = "still inactive",
       .channel = 30,
       .active = 0,
       .dq = 0,
       .edit = [](PilotForm& f) { f.SetChecked(F::kPaid, true); },
       .refused = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModifyBench t;
    t.fx.race.channelLimit = {2, 0, 0};
    t.Pilot("1", "Bob", "Cole", 0, 30);
    t.Pilot("2", "Cid", "Dane", 0, 30);
    HALVOPilot& eve = t.Pilot("3", "Eve", "Fox", 0, c.channel);
    eve.active = c.active;
    eve.dq = c.dq;
    t.fx.race.ComputeClassStatistics();
    Script script;
    script.Ok(c.edit);
    if (c.refused) script.Cancel();
    EXPECT_EQ(t.Modify(eve, script), c.refused ? FlowResult::Cancelled : FlowResult::Done);
    if (c.refused) {
      EXPECT_EQ(t.fx.prompter.Texts(),
                std::vector<std::string>{"Pilot channel of 30 would exceed the limit set at "
                                         "2.\nMust increase the limit or change channel. "});
      EXPECT_EQ(script.Focuses()[1], F::kChannel);
      EXPECT_EQ(t.fx.race.matrix.channelQuan[0][30], 2);
    } else {
      EXPECT_TRUE(t.fx.prompter.Texts().empty());
    }
  }
}

TEST_F(ModifyPilotTest, ChannelChangeRespectsTheLimitAndTheRanges) {
  fx.race.channelLimit = {2, 0, 0};
  HALVOPilot& ann = Pilot("1", "Ann", "Baker", 0, 20);
  Pilot("2", "Bob", "Cole", 0, 30);
  Pilot("3", "Cid", "Dane", 0, 30);
  Pilot("4", "Dot", "Egan", 1, 20);  // Silver: no limit, and Silver already has one on 20

  struct Case {
    const char* channel;
    int cls;
    MsgAnswer answer;  // to the question, Ok where only an error is shown
    std::string shown;
    FlowResult result;
  } cases[] = {
      {.channel = "30",
       .cls = 0,
       .answer = MsgAnswer::Ok,
       .shown = "Pilot channel of 30 would exceed the limit set at 2.\nMust increase the limit or "
                "change channel. ",
       .result = FlowResult::Cancelled},
      {.channel = "61",
       .cls = 0,
       .answer = MsgAnswer::Ok,
       .shown = "Channel must be between 0 and 9 (50MHz),\nor between 11 and 60 (72MHZ "
                "Aircraft),\nor between 100 and 199 (SS Psuedo Channels)",
       .result = FlowResult::Cancelled},
      {.channel = "150",
       .cls = 0,
       .answer = MsgAnswer::No,
       .shown = "Are you sure the pilot is channel 150 ?",
       .result = FlowResult::Cancelled},
      {.channel = "150",
       .cls = 0,
       .answer = MsgAnswer::Yes,
       .shown = "Are you sure the pilot is channel 150 ?",
       .result = FlowResult::Done},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    fx.prompter.Clear();
    if (c.answer != MsgAnswer::Ok) fx.prompter.Answer(c.answer);  // errors ask nothing
    Script script;
    script.Ok([&](PilotForm& f) { f.SetText(F::kChannel, c.channel); });
    if (c.result == FlowResult::Cancelled) script.Cancel();
    EXPECT_EQ(Modify(ann, script), c.result);
    EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{c.shown});
  }
  EXPECT_EQ(ann.channel, 150);

  // Moving class onto a full channel is refused as well.
  HALVOPilot& dot = *fx.race.pilots[3];
  dot.channel = 30;
  fx.race.ComputeClassStatistics();
  fx.prompter.Clear();
  Script toBronze;
  toBronze.Ok([](PilotForm& f) { f.SelectClass(0); }).Cancel();
  EXPECT_EQ(Modify(dot, toBronze), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{"Pilot channel of 30 would exceed the limit set at "
                                                          "2.\nMust increase the limit or change channel. "});
}

// A heat's bytes as the race file keeps them.
std::string Encode(HALVOHeat& heat) {
  Archive ar;
  heat.Serialize(ar);
  return ar.TakeBytes();
}

// Bronze pilots 1-4 on channels 12, 14, 16, 18. Round 1 is under way (its
// first heat, 1 against 3, is flown: Ann first for 2 points, Cid second);
// round 2 has not started.
struct ChannelChangeBench : ModifyBench {
  ChannelChangeBench() {
    Pilot("1", "Ann", "Baker", 0, 12);
    Pilot("2", "Bob", "Cole", 0, 14);
    Pilot("3", "Cid", "Dane", 0, 16);
    Pilot("4", "Dot", "Egan", 0, 18);
    fx.AddRound(0, {{1, 3, 0, 0}, {2, 4, 0, 0}}, {true, false});
    fx.AddRound(0, {{1, 4, 0, 0}, {2, 3, 0, 0}});
    HALVOHeat& flown = heat(0, 0);
    flown.laneTime[0].SetTotal(6012);
    flown.laneFinish[0] = 1;
    flown.lanePoints[0] = 2;
    flown.laneTime[1].SetTotal(6540);
    flown.laneFinish[1] = 2;
    flown.lanePoints[1] = 1;
    flown.laneCuts[1] = 1;
    matrix().heatCardsPrinted = kTestNow - 50;
    matrix().heatSheetsPrinted = kTestNow - 50;
    fx.race.pilotCardsPrinted = kTestNow - 50;
    matrix().changeTime = kTestNow - 1000;
  }
  HALVOMatrix& matrix() { return fx.race.matrix.ClassMatrix(0); }
  HALVOHeat& heat(int round, int h) { return *matrix().rounds[round]->heats[h]; }
};

struct ChannelChangeTest : ::testing::Test, ChannelChangeBench {};

TEST_F(ChannelChangeTest, AClashComposesTheFullWarningAndYesAppliesItToTheMatrix) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.Yes();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "18"); });  // Dot's channel: she flies Ann in round 2
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  ASSERT_EQ(fx.prompter.Transcript().size(), 1u);
  EXPECT_EQ(fx.prompter.Transcript()[0].icon, MsgIcon::Warning);
  EXPECT_EQ(
      fx.prompter.Texts()[0],
      "The change of pilot Ann Baker to channel 18 in class Bronze requires tasks to be performed for class "
      "Bronze: "
      "\n  - Re-Matrix all non-started rounds"
      "\n  - Make sure Ann Baker does not fly in any round partially complete"
      "\n  - Re-Print Heat Sheets for all non-started rounds"
      "\n  - Re-Print Heat Cards for all non-started rounds"
      "\n  - Re-Print Pilot Info Cards"
      "\n\nAre you sure you want to make this channel change ?");
  EXPECT_EQ(ann.channel, 18);
  EXPECT_EQ(fx.race.matrix.needsMatrix[0], 1);
  EXPECT_EQ(matrix().changeTime, kTestNow);
  // Round 2 has not started: its heats with Ann are stamped for reprinting.
  EXPECT_EQ(heat(1, 0).lanePilot[0], 1);
  EXPECT_EQ(heat(1, 0).changeTime, kTestNow);
  EXPECT_NE(heat(1, 1).changeTime, kTestNow);
}

TEST_F(ChannelChangeTest, NoRefusesAndLeavesTheMatrixAsItWas) {
  HALVOPilot& ann = *fx.race.pilots[0];
  const int32_t heatTime = heat(1, 0).changeTime;
  fx.prompter.No();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "18"); }).Cancel();
  EXPECT_EQ(Modify(ann, script), FlowResult::Cancelled);
  EXPECT_EQ(ann.channel, 12);
  EXPECT_EQ(fx.race.matrix.needsMatrix[0], 0);
  EXPECT_EQ(matrix().changeTime, kTestNow - 1000);
  EXPECT_EQ(heat(1, 0).changeTime, heatTime);
}

// The heat was flown as seated: whatever the new channel meets, its lanes,
// results and change time stay as they were, and so do the pilot's points.
TEST_F(ChannelChangeTest, AFlownHeatKeepsItsPilotsAndResults) {
  struct Case {
    const char* channel;
    bool rematrix;  // a clash in a heat still to fly
  } cases[] = {
      {"16", false},  // Cid's: they met only in their flown heat
      {"18", true},   // Dot's: she flies Ann in round 2
      {"40", false},  // nobody's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    ChannelChangeBench t;
    HALVOPilot& ann = *t.fx.race.pilots[0];
    const std::string flown = Encode(t.heat(0, 0));
    t.fx.prompter.Yes();
    Script script;
    script.Ok([&](PilotForm& f) { f.SetText(F::kChannel, c.channel); });
    EXPECT_EQ(t.Modify(ann, script), FlowResult::Done);
    EXPECT_EQ(ann.ChannelText(), c.channel);
    ASSERT_EQ(t.fx.prompter.Texts().size(), 1u);
    EXPECT_EQ(t.fx.prompter.Texts()[0].find("Re-Matrix") != std::string::npos, c.rematrix);
    EXPECT_EQ(t.fx.race.matrix.needsMatrix[0], c.rematrix ? 1 : 0);
    EXPECT_EQ(Encode(t.heat(0, 0)), flown);
    EXPECT_EQ(t.matrix().PointsOfPilotInRound(0, 1), 2);
    EXPECT_EQ(t.heat(1, 0).changeTime, kTestNow);  // not started: stamped for new cards
  }
}

// Class and channel changed together: the pilot still sits in his old
// class's heats, so that class is the one checked for a clash, listed in
// the warning and changed on Yes; the warning names the new class as the one
// he flies in on the new channel.
TEST_F(ChannelChangeTest, WithAClassChangeTheChannelWarningIsAboutTheOldClassHeats) {
  HALVOPilot& ann = *fx.race.pilots[0];
  const std::string flown = Encode(heat(0, 0));
  fx.prompter.Yes().Yes();
  Script script;
  script.Ok([](PilotForm& f) {
    f.SelectClass(2);
    f.SetText(F::kChannel, "18");  // Dot's: she flies Ann in Bronze's round 2
  });
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{"You changed the pilots racing class and racing has already started."
                                      "\n\nAre you sure you want to do this ?",
                                      "The change of pilot Ann Baker to channel 18 in class Gold requires "
                                      "tasks to be performed for class Bronze: "
                                      "\n  - Re-Matrix all non-started rounds"
                                      "\n  - Make sure Ann Baker does not fly in any round partially complete"
                                      "\n  - Re-Print Heat Sheets for all non-started rounds"
                                      "\n  - Re-Print Heat Cards for all non-started rounds"
                                      "\n  - Re-Print Pilot Info Cards"
                                      "\n\nAre you sure you want to make this channel change ?"}));
  EXPECT_EQ(ann.cls, 2);
  EXPECT_EQ(ann.channel, 18);
  EXPECT_EQ(fx.race.matrix.needsMatrix, (std::array<int32_t, 3>{1, 0, 0}));
  EXPECT_EQ(matrix().changeTime, kTestNow);
  EXPECT_EQ(heat(1, 0).changeTime, kTestNow);
  EXPECT_EQ(Encode(heat(0, 0)), flown);
}

TEST_F(ChannelChangeTest, WithoutAClashOnlyTheReprintsAreListed) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.Yes();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "40"); });
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{
                "The change of pilot Ann Baker to channel 40 in class Bronze requires tasks to "
                "be performed for class Bronze: "
                "\n  - Re-Print Heat Cards for all non-started rounds"
                "\n  - Re-Print Pilot Info Cards"
                "\n\nAre you sure you want to make this channel change ?"});
  EXPECT_EQ(fx.race.matrix.needsMatrix[0], 0);
}

TEST_F(ChannelChangeTest, ANameChangeStampsThePilotsHeatsForReprinting) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.No();  // the roster question
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kLastName, "Baker-Hill"); });
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(ann.FullName(), "Ann Baker-Hill");
  EXPECT_EQ(heat(0, 0).changeTime, kTestNow);
  EXPECT_EQ(heat(1, 0).changeTime, kTestNow);
  EXPECT_NE(heat(0, 1).changeTime, kTestNow);
}

}  // namespace

}  // namespace zelta
