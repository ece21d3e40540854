// Modify Pilot played by the director: class and channel changes against the
// matrix, the roster questions, and what an unchanged or cancelled edit leaves.
#include <gtest/gtest.h>

#include <string>

#include "DirectorScript.h"
#include "forms/RefreshHints.h"
#include "race/registration/Registration.h"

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
      {"data, Yes", [](PilotForm& f) { f.SetText(F::kAddress, "9 New Street"); }, MsgAnswer::Yes,
       "You have changed data for pilot AMA 300.\n\nDo you wish to change the pilot data on file ?", "300",
       "9 New Street", "300", "9 New Street"},
      {"data, No", [](PilotForm& f) { f.SetText(F::kAddress, "9 New Street"); }, MsgAnswer::No,
       "You have changed data for pilot AMA 300.\n\nDo you wish to change the pilot data on file ?", "300",
       "1 Field Road", "300", "9 New Street"},
      {"AMA number, Yes", [](PilotForm& f) { f.SetText(F::kAma, "301"); }, MsgAnswer::Yes,
       "You are changing pilots AMA number from 300 to 301.\nIs this Correct ?", "301", "1 Field Road", "301", "1 Field Road"},
      {"AMA number, No", [](PilotForm& f) { f.SetText(F::kAma, "301"); }, MsgAnswer::No,
       "You are changing pilots AMA number from 300 to 301.\nIs this Correct ?", "300", "1 Field Road", "301", "1 Field Road"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModifyBench t;
    HALVOPilot onFile = RosterPilot("300", "Ann", "Baker");
    t.fx.RosterOnFile({RosterPilot("1200", "Carl", "Dunn"), onFile});
    HALVOPilot& p = t.Pilot("300", "Ann", "Baker", 0, 20);
    p.address = onFile.address;
    p.city = onFile.city;
    p.state = onFile.state;
    p.postalCode = onFile.postalCode;
    p.orgNumber = onFile.orgNumber;
    p.dayPhone = onFile.dayPhone;
    p.email = onFile.email;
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
  EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{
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
      {"30", 0, MsgAnswer::Ok, "Pilot channel of 30 would exceed the limit set at 2.\nMust increase the limit or "
                                "change channel. ", FlowResult::Cancelled},
      {"61", 0, MsgAnswer::Ok, "Channel must be between 0 and 9 (50MHz),\nor between 11 and 60 (72MHZ "
                                "Aircraft),\nor between 100 and 199 (SS Psuedo Channels)", FlowResult::Cancelled},
      {"150", 0, MsgAnswer::No, "Are you sure the pilot is channel 150 ?", FlowResult::Cancelled},
      {"150", 0, MsgAnswer::Yes, "Are you sure the pilot is channel 150 ?", FlowResult::Done},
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

// Bronze pilots 1-4 on channels 12, 14, 16, 18. Round 1 is under way (its
// first heat, 1 against 3, is flown); round 2 has not started.
struct ChannelChangeTest : ModifyPilotTest {
  ChannelChangeTest() {
    Pilot("1", "Ann", "Baker", 0, 12);
    Pilot("2", "Bob", "Cole", 0, 14);
    Pilot("3", "Cid", "Dane", 0, 16);
    Pilot("4", "Dot", "Egan", 0, 18);
    fx.AddRound(0, {{1, 3, 0, 0}, {2, 4, 0, 0}}, {true, false});
    fx.AddRound(0, {{1, 4, 0, 0}, {2, 3, 0, 0}});
    matrix().heatCardsPrinted = kTestNow - 50;
    matrix().heatSheetsPrinted = kTestNow - 50;
    fx.race.pilotCardsPrinted = kTestNow - 50;
    matrix().changeTime = kTestNow - 1000;
  }
  HALVOMatrix& matrix() { return fx.race.matrix.ClassMatrix(0); }
  HALVOHeat& heat(int round, int h) { return *matrix().rounds[round]->heats[h]; }
};

TEST_F(ChannelChangeTest, AClashComposesTheFullWarningAndYesAppliesItToTheMatrix) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.Yes();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "18"); });  // Dot's channel: she flies Ann in round 2
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  ASSERT_EQ(fx.prompter.Transcript().size(), 1u);
  EXPECT_EQ(fx.prompter.Transcript()[0].icon, MsgIcon::Warning);
  EXPECT_EQ(fx.prompter.Texts()[0],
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

TEST_F(ChannelChangeTest, ARoundUnderWayLosesThePilotWhereTheNewChannelClashes) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.Yes();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "16"); });  // Cid's channel: their flown heat of round 1
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(heat(0, 0).lanePilot[0], 0);
  EXPECT_EQ(heat(0, 0).lanePilot[1], 3);
}

TEST_F(ChannelChangeTest, WithoutAClashOnlyTheReprintsAreListed) {
  HALVOPilot& ann = *fx.race.pilots[0];
  fx.prompter.Yes();
  Script script;
  script.Ok([](PilotForm& f) { f.SetText(F::kChannel, "40"); });
  EXPECT_EQ(Modify(ann, script), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{"The change of pilot Ann Baker to channel 40 in class Bronze requires tasks to "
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
