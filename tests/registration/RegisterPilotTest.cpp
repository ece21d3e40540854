// Register Pilot played by the director: the checks in order, the new pilot
// with his primary plane, and the roster.
#include <gtest/gtest.h>

#include <string>

#include "DirectorScript.h"
#include "forms/RefreshHints.h"
#include "race/registration/Registration.h"

namespace zelta {

namespace {

using F = PilotForm;
using Script = DirectorScript<PilotForm>;

// Plays RegisterPilot with scripted dialog showings and queued answers, then checks the returned
// result, the messages, and the race and roster it leaves behind. Entry builds the typing for one
// showing, a Script strings showings together as OK or Cancel, and Run hands the fixture's race,
// roster and prompter to the call. Answers are queued before the call, in the order the questions
// will come. Tests that loop over cases, or need a race with other classes, build their own
// RaceFixture and context instead of using Run. Messages are compared character by character, so
// odd spelling and trailing blanks in the expected strings matter.
const char* const kRange151 =
    "Channel must be between 0 and 9 (50MHz),\nor between 11 and 60 (72MHZ Aircraft),\nor between 100 and "
    "199 (SS "
    "Psuedo Channels)";

// The director's typing for one pilot.
std::function<void(PilotForm&)> Entry(std::string ama, std::string first, std::string last, int cls,
                                      std::string channel) {
  // Captures by value because the returned function runs later, when the dialog is shown, and by
  // then the parameters of Entry are gone.
  return [=](PilotForm& f) {
    f.SetText(F::kAma, ama);
    f.SetText(F::kFirstName, first);
    f.SetText(F::kLastName, last);
    // A negative class leaves the class buttons alone. That serves both the refusal for a missing
    // class and the one-class race, where the dialog has already set it.
    if (cls >= 0) f.SelectClass(cls);
    f.SetText(F::kChannel, channel);
  };
}

// GoogleTest builds a new object for each test, so fx starts fresh every time. Several Run calls
// within one test share it, and ChannelLimitCountsActivePilotsOfTheClass relies on that to build
// up its pilots.
struct RegisterPilotTest : ::testing::Test {
  FlowResult Run(Script& script) {
    RegistrationContext ctx{fx.race, fx.roster, fx.prompter};
    return RegisterPilot(ctx, script.Show());
  }
  RaceFixture fx;
};

TEST_F(RegisterPilotTest, NewPilotGetsHisPrimaryPlaneAndARosterCopy) {
  Script script;
  script.Ok(Entry("4711", "John", "Smith", 1, "22"));
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_TRUE(fx.prompter.Texts().empty());

  // ASSERT rather than EXPECT, since the next line indexes the vector and a failed registration
  // must end the test here instead of reading past the end.
  ASSERT_EQ(fx.race.pilots.size(), 1u);
  const HALVOPilot& p = *fx.race.pilots[0];
  // Pilot and plane numbers count from 1 while the vectors count from 0, so pilot 1 sits at
  // pilots[0] and his slot holds plane number 1, found at planes[0].
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.cls, 1);
  EXPECT_EQ(p.classIndex, 1);
  EXPECT_EQ(p.channel, 22);
  EXPECT_EQ(p.active, 1);
  EXPECT_EQ(p.lastChangeTime, kTestNow);
  // A new registration stamps the last change but is no change of class, so this time stays 0.
  EXPECT_EQ(p.classChangeTime, 0);
  ASSERT_EQ(p.planeCount, 1);
  EXPECT_EQ(p.planeSlots[0], 1);

  ASSERT_EQ(fx.race.planes.size(), 1u);
  const HALVOPlane& plane = *fx.race.planes[0];
  EXPECT_EQ(plane.number, 1);
  EXPECT_EQ(plane.pilot, 1);
  EXPECT_EQ(plane.backup, 0);
  EXPECT_EQ(plane.type, "Unknown");
  EXPECT_EQ(plane.colour, "Unknown");
  EXPECT_EQ(plane.engine, "Unknown");
  EXPECT_EQ(plane.safetyChecked, 0);

  ASSERT_EQ(fx.roster.Size(), 1u);
  EXPECT_TRUE(fx.roster.At(0).Equal(p));
  EXPECT_TRUE(fx.roster.Changed());

  // The matrix arrays are indexed by class: 0 is Bronze, 1 Silver, 2 Gold, as the messages in the
  // later tests show.
  EXPECT_EQ(fx.race.matrix.needsMatrix[1], 1);
  EXPECT_EQ(fx.race.matrix.classPilotQuan[1], 1);
  // The new pilot, his plane and the roster copy together count as one change to the race.
  EXPECT_EQ(fx.race.changeCounter, 1);
  EXPECT_TRUE(fx.race.modified);
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Planes, kHintRebuild));
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Race, kHintRebuild));
}

// A channel left as the new record's -1 passes the dialog and is refused by
// the record's checks in their order: the class first, then the channel.
TEST_F(RegisterPilotTest, UntouchedChannelIsRefusedByTheChannelCheck) {
  Script script;
  // Three showings: OK without a class draws the first message, OK with Bronze chosen but the
  // channel still -1 draws the second, and Cancel ends it.
  script
      .Ok([](PilotForm& f) {
        EXPECT_EQ(f.Text(F::kChannel), "-1");
        f.SetText(F::kAma, "1");
        f.SetText(F::kFirstName, "A");
        f.SetText(F::kLastName, "B");
      })
      .Ok([](PilotForm& f) { f.SelectClass(0); })
      .Cancel();
  EXPECT_EQ(Run(script), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{"You must select a class\n(Bronze,Silver or Gold)", kRange151}));
  EXPECT_TRUE(fx.race.pilots.empty());
}

// Each refusal shows the dialog again with the entry kept; the director then
// cancels and nothing has changed.
TEST_F(RegisterPilotTest, RefusalsReopenWithTheEntryKeptAndCancelChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(PilotForm&)> entry;
    // The answers and messages listed in a case are those of one showing. The loop below doubles
    // both, because the same entry is confirmed twice.
    std::vector<MsgAnswer> answers;
    std::vector<std::string> shown;
    int focus;
  } cases[] = {
      {"no class",
       Entry("1", "A", "B", -1, "22"),
       {},
       {"You must select a class\n(Bronze,Silver or Gold)"},
       F::kBronze},
      {"not active",
       [](PilotForm& f) {
         // Entry returns a function, which is called on the form at once. The Active box is
         // cleared afterwards, as it starts ticked for a new pilot.
         Entry("1", "A", "B", 0, "22")(f);
         f.SetChecked(F::kActive, false);
       },
       {MsgAnswer::Cancel},
       {"Pilot is NOT active "},
       F::kActive},
      {"channel 10", Entry("1", "A", "B", 0, "10"), {}, {kRange151}, F::kChannel},
      {"channel 61", Entry("1", "A", "B", 0, "61"), {}, {kRange151}, F::kChannel},
      {"channel 99", Entry("1", "A", "B", 0, "99"), {}, {kRange151}, F::kChannel},
      {"channel 200", Entry("1", "A", "B", 0, "200"), {}, {kRange151}, F::kChannel},
      {"channel 5 not confirmed",
       Entry("1", "A", "B", 0, "5"),
       {MsgAnswer::No},
       {"Are you sure the pilot is channel 5 ?"},
       F::kChannel},
      {"same AMA, same class",
       Entry("100", "A", "B", 0, "22"),
       {},
       {"PIlot AMA number 100 is already registered in the Bronze class. "},
       F::kAma},
      {"same AMA, other class refused",
       Entry("100", "A", "B", 2, "22"),
       {MsgAnswer::No},
       {"Pilot AMA number 100 is also registered in the Bronze class.\nDo you wish to register in the Gold "
        "class ?  "},
       F::kAma},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaceFixture local;
    // Pilot 100 in Bronze is there for the two cases about a repeated AMA number. The other cases
    // type number 1, so they never meet him.
    local.AddPilot("100", "Old", "Timer", 0, 30);
    local.roster.Append(*local.race.pilots[0]);
    const size_t rosterBefore = local.roster.Size();
    std::string firstShown;
    Script script;
    // The second step types nothing and only reads a field, so its OK repeats the refusal solely
    // because the entry was kept. For channel 5 that means two questions and two No answers before
    // the Cancel.
    script.Ok(c.entry).Ok([&](PilotForm& f) { firstShown = f.Text(F::kFirstName); }).Cancel();
    // The second showing keeps what was typed; OK there runs the same checks.
    for (int round = 0; round < 2; ++round)
      for (MsgAnswer a : c.answers) local.prompter.Answer(a);
    RegistrationContext ctx{local.race, local.roster, local.prompter};
    EXPECT_EQ(RegisterPilot(ctx, script.Show()), FlowResult::Cancelled);
    EXPECT_TRUE(script.Finished());

    std::vector<std::string> expected = c.shown;
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(local.prompter.Texts(), expected);
    // Focuses holds one entry per showing, starting with the first, so index 1 is where the cursor
    // stood when the dialog came back after the refusal.
    EXPECT_EQ(script.Focuses()[1], c.focus);
    EXPECT_EQ(firstShown, "A");
    EXPECT_EQ(local.race.pilots.size(), 1u);
    // The one plane came with AddPilot. Neither it nor the pilot counts as a change, so a counter
    // of 0 below shows that the refused registration added nothing.
    EXPECT_EQ(local.race.planes.size(), 1u);
    EXPECT_EQ(local.roster.Size(), rosterBefore);
    EXPECT_EQ(local.race.changeCounter, 0);
    EXPECT_EQ(local.race.matrix.needsMatrix, (std::array<int32_t, 3>{0, 0, 0}));
  }
}

// The three questions come in a fixed order: active, channel, then AMA number. The same number in
// another class is only asked about, while in the same class it is refused outright, as the case
// table above shows.
TEST_F(RegisterPilotTest, ConfirmedQuestionsLetThePilotIn) {
  fx.AddPilot("100", "Old", "Timer", 0, 30);
  fx.prompter.Answer(MsgAnswer::Ok).Yes().Yes();  // not active: OK; channel 5: Yes; also in Bronze: Yes
  Script script;
  script.Ok([](PilotForm& f) {
    Entry("100", "Old", "Timer", 2, "5")(f);
    f.SetChecked(F::kActive, false);
  });
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{
                "Pilot is NOT active ", "Are you sure the pilot is channel 5 ?",
                "Pilot AMA number 100 is also registered in the Bronze class.\nDo you wish to "
                "register in the Gold class ?  "}));
  // Only the not-active question preselects a button: Cancel, the safe answer.
  EXPECT_EQ(fx.prompter.Ids(), (std::vector<int>{145, 152, 157}));
  EXPECT_EQ(fx.prompter.Transcript()[0].defaultButton, MsgAnswer::Cancel);
  EXPECT_FALSE(fx.prompter.Transcript()[1].defaultButton.has_value());
  EXPECT_FALSE(fx.prompter.Transcript()[2].defaultButton.has_value());
  ASSERT_EQ(fx.race.pilots.size(), 2u);
  // The same person now has two pilot records, one per class, and the new one brings a plane of
  // its own.
  EXPECT_EQ(fx.race.pilots[1]->cls, 2);
  EXPECT_EQ(fx.race.pilots[1]->active, 0);
  EXPECT_EQ(fx.race.planes.size(), 2u);
}

TEST_F(RegisterPilotTest, ChannelLimitCountsActivePilotsOfTheClass) {
  // Limits are held per class, and 0 means no limit: at most 3 active pilots may share a channel
  // in Bronze.
  fx.race.channelLimit = {3, 0, 0};
  fx.AddPilot("1", "A", "One", 0, 12);
  fx.AddPilot("2", "B", "Two", 0, 12);
  fx.AddPilot("3", "C", "Three", 0, 12);
  fx.AddPilot("4", "D", "Four", 1, 12);  // Silver has no limit
  fx.race.pilots[1]->active = 0;
  // The active flag was written directly above, so the class figures are worked out again before
  // any registration runs.
  fx.race.ComputeClassStatistics();

  {  // two active Bronze pilots on 12: a third fits
    Script script;
    script.Ok(Entry("5", "E", "Five", 0, "12"));
    EXPECT_EQ(Run(script), FlowResult::Done);
  }
  {  // now three: the fourth is refused
    Script script;
    // Three active pilots are on channel 12 by now, the two from the setup and the one just added.
    // A fourth would pass the limit of 3, so the message comes and the script cancels.
    script.Ok(Entry("6", "F", "Six", 0, "12")).Cancel();
    EXPECT_EQ(Run(script), FlowResult::Cancelled);
    EXPECT_EQ(fx.prompter.Texts(),
              std::vector<std::string>{
                  "Pilot channel of 12 would exceed the limit set at 3.\nMust increase the limit "
                  "or change channel. "});
  }
  {
    Script script;
    // The same channel goes through in Silver, although Bronze is full on 12.
    script.Ok(Entry("7", "G", "Seven", 1, "12"));
    EXPECT_EQ(Run(script), FlowResult::Done);
  }
  // Four pilots from the setup plus the two accepted; the refused one left no record.
  EXPECT_EQ(fx.race.pilots.size(), 6u);
}

// Two pilots of one name with nothing else typed look like one person: No
// says they are two, and the second joins under the number typed.
TEST_F(RegisterPilotTest, NoToSamePersonRegistersASecondPilotOfTheSameName) {
  fx.AddPilot("111", "John", "Smith", 0, 20);
  fx.RosterOnFile({*fx.race.pilots[0]});
  fx.prompter.No();
  Script script;
  script.Ok(Entry("222", "John", "Smith", 0, "24"));
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_EQ(
      fx.prompter.Texts(),
      std::vector<std::string>{"You have entered a pilot which is a duplicate,\n of another pilot with AMA "
                               "Number 111.\nDo you wish to change the AMA number for John Smith ?  "});
  ASSERT_EQ(fx.race.pilots.size(), 2u);
  const HALVOPilot& second = *fx.race.pilots[1];
  EXPECT_EQ(second.ama, "222");
  EXPECT_EQ(second.FullName(), "John Smith");
  EXPECT_EQ(second.channel, 24);
  // The second pilot's plane is numbered 2, following the plane that came with the first pilot.
  EXPECT_EQ(second.PrimaryPlaneNumber(fx.race.planes), 2);
  ASSERT_EQ(fx.roster.Size(), 2u);
  EXPECT_EQ(fx.roster.At(0).ama, "111");
  EXPECT_EQ(fx.roster.At(1).ama, "222");
  EXPECT_EQ(fx.race.matrix.classPilotQuan[0], 2);
}

TEST_F(RegisterPilotTest, SamePersonUnderAnotherAmaNumberOffersTheNumberOnFile) {
  HALVOPilot& known = fx.AddPilot("111", "John", "Smith", 0, 20);
  // Set before the roster is put on file, so the stored record carries the address that sameData
  // types again. Number 222 is then the difference that raises the question.
  known.address = "1 Field Road";
  fx.RosterOnFile({known});
  auto sameData = [](PilotForm& f) {
    Entry("222", "John", "Smith", 0, "24")(f);
    f.SetText(F::kAddress, "1 Field Road");
  };

  // Yes: the number on file goes into the field and the usual checks follow.
  fx.prompter.Yes().Yes();
  std::string amaShown;
  Script script;
  // Number 111 is already in Bronze, where a second entry would be refused, so this showing moves
  // to Silver. That leads to the question about the other class, answered by the second Yes.
  script.Ok(sameData).Ok([&](PilotForm& f) {
    amaShown = f.Text(F::kAma);
    f.SelectClass(1);
  });
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_EQ(amaShown, "111");
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{"You have entered a pilot which is a duplicate,\n of another pilot "
                                      "with AMA Number 111.\nDo you wish to "
                                      "change the AMA number for John Smith ?  ",
                                      "Pilot AMA number 111 is also registered in the Bronze class.\nDo you "
                                      "wish to register in the Silver "
                                      "class ?  "}));
  ASSERT_EQ(fx.race.pilots.size(), 2u);
  EXPECT_EQ(fx.race.pilots[1]->ama, "111");
  EXPECT_EQ(fx.race.pilots[1]->cls, 1);
  EXPECT_FALSE(fx.roster.Changed());  // the person was on file already, unchanged
}

TEST_F(RegisterPilotTest, DifferentDataOnFileIsReplacedOnlyWhenTheDirectorSaysSo) {
  for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
    RaceFixture local;
    // Number 300 stands in the middle, so finding it still at index 1 shows that a Yes replaces
    // the record in place and keeps the roster's order.
    local.RosterOnFile({RosterPilot("1200", "Carl", "Dunn"), RosterPilot("300", "Ann", "Baker"),
                        RosterPilot("77", "Eve", "Frost")});
    local.prompter.Answer(answer);
    Script script;
    script.Ok([](PilotForm& f) {
      f.SetText(F::kAma, "300");
      // Leaving the AMA field fills in the person on file, which is why no name is typed here. The
      // address typed next is what makes the data differ from the roster.
      f.LeaveAma();
      f.SetText(F::kAddress, "9 New Street");
      f.SelectClass(0);
      f.SetText(F::kChannel, "14");
    });
    RegistrationContext ctx{local.race, local.roster, local.prompter};
    EXPECT_EQ(RegisterPilot(ctx, script.Show()), FlowResult::Done);
    EXPECT_EQ(local.prompter.Texts(),
              std::vector<std::string>{"The pilot you entered, AMA number 300\n has different data than on "
                                       "file.\n\nDo you wish to change the pilot data on file ?"});
    ASSERT_EQ(local.roster.Size(), 3u);
    EXPECT_EQ(local.roster.At(1).ama, "300");
    // On No the file keeps its old address, yet the pilot is registered either way.
    EXPECT_EQ(local.roster.At(1).address, answer == MsgAnswer::Yes ? "9 New Street" : "1 Field Road");
    EXPECT_EQ(local.roster.Changed(), answer == MsgAnswer::Yes);
    EXPECT_EQ(local.race.pilots[0]->firstName, "Ann");  // taken from the roster
  }
}

TEST_F(RegisterPilotTest, FastRegistrationChecksThePlaneAndAsksNothingAboutTheRoster) {
  fx.race.fastPilotRegistration = 1;
  fx.RosterOnFile({RosterPilot("300", "Ann", "Baker")});
  Script script;
  script.Ok([](PilotForm& f) {
    // Picks the first roster entry from the list. The first name is then changed to Annie, a
    // difference that would normally bring the question about data on file.
    f.ChooseAma(0);
    f.SetText(F::kFirstName, "Annie");
    f.SelectClass(2);
    f.SetText(F::kChannel, "33");
  });
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_TRUE(fx.prompter.Texts().empty());
  const HALVOPilot& p = *fx.race.pilots[0];
  EXPECT_EQ(p.paid, 1);
  EXPECT_EQ(p.waiver, 1);
  // An ordinary registration leaves this at 0, as the first test shows.
  EXPECT_EQ(fx.race.planes[0]->safetyChecked, 1);
  EXPECT_EQ(fx.roster.At(0).firstName, "Ann");
  EXPECT_FALSE(fx.roster.Changed());
}

TEST_F(RegisterPilotTest, OneClassRaceAndAMatrixedClass) {
  RaceFixture silver({0, 1, 0});
  silver.AddPilot("1", "A", "One", 1, 20);
  silver.AddPilot("2", "B", "Two", 1, 22);
  // One heat with pilots 1 and 2 and two empty lanes. Having a round is what makes the class count
  // as matrixed; without one, as in the first test, the matrix flag is set but no message appears.
  silver.AddRound(1, {{1, 2, 0, 0}});
  Script script;
  script.Ok(Entry("3", "C", "Three", -1, "24"));  // the class is set already
  RegistrationContext ctx{silver.race, silver.roster, silver.prompter};
  EXPECT_EQ(RegisterPilot(ctx, script.Show()), FlowResult::Done);
  EXPECT_EQ(silver.race.pilots[2]->cls, 1);
  EXPECT_EQ(silver.race.matrix.needsMatrix[1], 1);
  // Only an information message, so no answer was queued for it, and the registration is completed
  // all the same.
  ASSERT_EQ(silver.prompter.Transcript().size(), 1u);
  EXPECT_EQ(silver.prompter.Transcript()[0].icon, MsgIcon::Information);
  EXPECT_EQ(silver.prompter.Texts()[0],
            "The pilot you are adding,\n is in a class already matrixed.\nYou must re-matrix Silver to "
            "include the new "
            "pilot.   ");
}

TEST_F(RegisterPilotTest, FieldCheckKeepsTheDialogOpenOnTheFieldAtFault) {
  Script script;
  // The second step types just the first name. The full name at the end shows that the last name
  // from the first step was kept.
  script.Ok(Entry("1", "", "Smith", 0, "22")).Ok([](PilotForm& f) { f.SetText(F::kFirstName, "John"); });
  EXPECT_EQ(Run(script), FlowResult::Done);
  EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{"You must enter\nFirst Name"});
  EXPECT_EQ(script.Focuses(), (std::vector<int>{F::kAma, F::kFirstName}));
  EXPECT_EQ(fx.race.pilots[0]->FullName(), "John Smith");
}

}  // namespace

}  // namespace zelta
