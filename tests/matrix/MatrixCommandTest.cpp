// The Matrix command as the director meets it: what the dialog offers, the
// plane checks, the waiver and payment questions, and what is built or left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MatrixCommandTestSupport.h"
#include "common/Texts.h"
#include "matrix/MatrixCommand.h"
#include "matrix/MatrixTrace.h"
#include "support/FormDirector.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

using namespace cmdtest;

namespace {

using Steps = FormSteps<CMatrixDlg>;
using Answers = std::deque<IncludeAnswer>;

// Ready-made steps: Continue accepts the dialog with the values it offers, Cancel leaves it, and
// Read returns nothing because a notice leaves no choice.
DialogResult Continue(CMatrixDlg&) { return DialogResult::Ok; }
DialogResult Cancel(CMatrixDlg&) { return DialogResult::Cancel; }
void Read(CConditionDlg&) {}

// Plays the director: each showing of the Matrix dialog runs the next step,
// each waiver or payment question takes the next answer, each notice of a
// pilot who cannot fly is read; every dialog shown is recorded.
struct Director {
  Steps steps;
  FormSteps<CIncludeWarningDlg, IncludeAnswer> questions;
  FormSteps<CConditionDlg, void> notices;
  FormDirector director;
  // In the order of showing, so one comparison checks both which dialogs came up and when.
  std::vector<std::string> shown;  // "Matrix", "Warning 174", "No Plane 182: <message>"

  void Answer(const Answers& answers) {
    // The answer is captured by value, since the loop variable is gone by the time the question is
    // shown.
    for (IncludeAnswer a : answers) questions.Then([a](CIncludeWarningDlg&) { return a; });
  }

  // The callbacks hold a pointer to this Director, so it has to stay alive and in place for as
  // long as the returned dialogs are used.
  MatrixDialogs Dialogs() {
    MatrixDialogs d;
    d.matrix = director.Player(steps, [this](CMatrixDlg& dlg) { shown.push_back(dlg.Caption()); });
    d.includeWarning = director.Player(
        questions,
        [this](CIncludeWarningDlg& dlg) {
          // The caption is the same for both questions, so the id tells them apart: 174 asks about
          // waivers, 175 about payment.
          shown.push_back(dlg.Caption() + " " + std::to_string(dlg.DialogId()));
        },
        IncludeAnswer::CancelMatrix);
    d.condition = director.Player(notices, [this](CConditionDlg& dlg) {
      // The message is recorded too, because it names the pilot and the class concerned.
      shown.push_back(dlg.Caption() + " " + std::to_string(dlg.DialogId()) + ": " + dlg.Message());
    });
    return d;
  }
};

// round counts from 0, and a round that does not exist gives an empty set. Lane entries of 0 are
// empty places and are skipped. As a set, the result tells who flies in the round, not in which
// heat or lane.
std::set<int32_t> SeatedInRound(const HALVORaceDoc& race, int cls, size_t round) {
  std::set<int32_t> out;
  const HALVORound* r = race.matrix.ClassMatrix(cls).RoundAt(round);
  if (r == nullptr) return out;
  for (const auto& h : r->heats)
    for (int32_t n : h->lanePilot)
      if (n != 0) out.insert(n);
  return out;
}

// Spells out the dialog's message word for word, so a new wording there has to be followed here.
std::string RangeText(int lo, int hi) {
  return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) + ".";
}

}  // namespace

TEST(MatrixCommandTest, EnabledOnlyWhenSomeClassHasTwoActivePilots) {
  EXPECT_FALSE(CanMatrix(nullptr));

  TestRace t;
  // Bronze has one active and one inactive pilot, Silver one disqualified and one active. Each
  // class has two names but one pilot who can fly, which is too few.
  t.Add({kBronze, 11});
  t.Add({.cls = kBronze, .channel = 12, .active = 0});
  t.Add({.cls = kSilver, .channel = 13, .dq = 1});
  t.Add({kSilver, 14});
  // The class counts are brought up to date after pilots are added; the tests do this before they
  // call MatrixCommand.
  t.race.ComputeClassStatistics();
  EXPECT_FALSE(CanMatrix(&t.race));

  // Reached anyway (a stale menu), the command does nothing at all.
  Director d;
  // The encoded race serves as a picture of the whole document, so comparing it before and after
  // shows a change in whatever field Encode writes.
  const std::string before = t.race.Encode();
  EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
  EXPECT_TRUE(d.shown.empty());
  EXPECT_TRUE(t.prompter.Texts().empty());
  EXPECT_EQ(before, t.race.Encode());

  // The second active Silver pilot brings that class to two, and one such class is enough.
  t.Add({kSilver, 15});
  t.race.ComputeClassStatistics();
  EXPECT_TRUE(CanMatrix(&t.race));
}

TEST(MatrixCommandTest, FewerPlanesThanPilotsStopsWithMessage175) {
  TestRace t;
  t.AddMany(kBronze, {11, 12, 13});
  // A plane value of 0 adds a pilot without a plane, so Bronze has four pilots and three planes.
  t.Add({.cls = kBronze, .channel = 14, .plane = 0});
  t.race.ComputeClassStatistics();
  const std::string before = t.race.Encode();
  Director d;
  // The step is there in case the dialog does open; the empty list of shown dialogs proves that
  // the command stopped before it.
  d.steps = {Continue};

  EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
  EXPECT_TRUE(d.shown.empty());
  ASSERT_EQ(1u, t.prompter.Transcript().size());
  EXPECT_EQ(MsgIcon::Error, t.prompter.Transcript()[0].icon);
  // The space at the end belongs to the message.
  EXPECT_EQ("You cannot create matrix without registering planes for all pilots. ", t.prompter.Texts()[0]);
  EXPECT_EQ(before, t.race.Encode());
}

// Rounds with results are kept: the begin round follows the last round that
// has a complete heat, and its range and the end round follow from it.
TEST(MatrixCommandTest, BeginAndEndRoundsFollowTheCompleteRounds) {
  struct Case {
    const char* name;
    int rounds;         // rounds already built (0: never matrixed)
    int completeRound;  // round with a complete heat (0: none)
    int begin, beginMin, beginMax, end;
  };
  // With rounds built, begin is the complete round plus 1, and its highest value is the rounds
  // built plus 1. Round 3 of 5 gives begin 4, range 4 to 6 and end 5. Round 5 of 5 gives begin 6,
  // and the end moves up to 6 so that it does not lie below it.
  const Case cases[] = {
      {.name = "never matrixed",
       .rounds = 0,
       .completeRound = 0,
       .begin = 1,
       .beginMin = 1,
       .beginMax = 1,
       .end = 7},
      {.name = "round 3 of 5 started",
       .rounds = 5,
       .completeRound = 3,
       .begin = 4,
       .beginMin = 4,
       .beginMax = 6,
       .end = 5},
      {.name = "round 5 of 5 started",
       .rounds = 5,
       .completeRound = 5,
       .begin = 6,
       .beginMin = 6,
       .beginMax = 6,
       .end = 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRace t;
    t.AddMany(kBronze, {11, 12, 13, 14, 15, 16});
    t.race.ComputeClassStatistics();
    if (c.rounds > 0) {
      // Builds the same two heats of three pilots for each round. A class that was never matrixed
      // skips this and has no rounds at all.
      t.Seat(kBronze, 3,
             std::vector<std::vector<std::vector<int32_t>>>(static_cast<size_t>(c.rounds),
                                                            {{1, 2, 3}, {4, 5, 6}}));
      // One complete heat is enough for a round to count as started; the second heat stays open.
      t.Complete(kBronze, c.completeRound, 1);
    }
    const std::string before = t.race.Encode();

    const int edit = CMatrixDlg::BeginEdit(kBronze);
    Director d;
    // Below the range, above it, then an end round below the begin round.
    d.steps = {[&](CMatrixDlg& dlg) {
                 // The first showing also checks what is offered. Silver and Gold have no pilots,
                 // so their controls are hidden.
                 EXPECT_EQ(std::to_string(c.begin), dlg.Text(edit));
                 EXPECT_EQ(std::to_string(c.end), dlg.Text(CMatrixDlg::kEndRound));
                 EXPECT_TRUE(dlg.Checked(CMatrixDlg::kBronze));
                 EXPECT_FALSE(dlg.Visible(CMatrixDlg::kSilver));
                 EXPECT_FALSE(dlg.Visible(CMatrixDlg::BeginEdit(kGold)));
                 dlg.SetText(edit, std::to_string(c.beginMin - 1));
                 return DialogResult::Ok;
               },
               [&](CMatrixDlg& dlg) {
                 // After a refused entry the dialog comes back with the focus on the field at
                 // fault.
                 EXPECT_EQ(edit, dlg.Focus());
                 dlg.SetText(edit, std::to_string(c.beginMax + 1));
                 return DialogResult::Ok;
               },
               [&](CMatrixDlg& dlg) {
                 dlg.SetText(edit, std::to_string(c.begin));
                 // Now the begin round is valid, so the check reaches the end round. In the second
                 // case that is 3 against a begin of 4, and the message gives the range 4 to 64.
                 dlg.SetText(CMatrixDlg::kEndRound, std::to_string(c.begin - 1));
                 return DialogResult::Ok;
               },
               Cancel};
    EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
    EXPECT_EQ((std::vector<std::string>{RangeText(c.beginMin, c.beginMax), RangeText(c.beginMin, c.beginMax),
                                        RangeText(c.begin, CMatrixDlg::kMaxRound)}),
              t.prompter.Texts());
    EXPECT_EQ(before, t.race.Encode()) << "Cancel Matrix changes nothing";
  }
}

TEST(MatrixCommandTest, FieldsThatAreNotNumbersOrOutOfRangeKeepTheDialogOpen) {
  struct Case {
    int control;
    const char* text;
    std::string message;
  };
  // Two kinds of refusal: text that is no whole number, the empty field included, and numbers
  // outside 1 to 10 for the roll or 1 to 64 for the end round.
  const Case cases[] = {
      {CMatrixDlg::kEndRound, "seven", "Please enter an integer."},
      {CMatrixDlg::kStartRoll, "", "Please enter an integer."},
      {CMatrixDlg::kStartRoll, "11", RangeText(1, 10)},
      {CMatrixDlg::kEndRound, "65", RangeText(1, 64)},
      // A class left unchecked still needs a number, but not one in its range.
      {CMatrixDlg::BeginEdit(kSilver), "x", "Please enter an integer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TestRace t;
    t.AddMany(kBronze, {11, 12});
    t.AddMany(kSilver, {21, 22});
    t.race.ComputeClassStatistics();
    Director d;
    d.steps = {[&](CMatrixDlg& dlg) {
                 // Silver is unchecked in all the cases, though only the last one depends on it;
                 // Bronze stays checked.
                 dlg.SetChecked(CMatrixDlg::kSilver, false);
                 dlg.SetText(c.control, c.text);
                 return DialogResult::Ok;
               },
               [&](CMatrixDlg& dlg) {
                 EXPECT_EQ(c.control, dlg.Focus());
                 EXPECT_EQ(c.text, dlg.Text(c.control)) << "the entry is kept";
                 return DialogResult::Cancel;
               }};
    EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
    EXPECT_EQ(std::vector<std::string>{c.message}, t.prompter.Texts());
    // One showing for the bad entry and one for the return, with a single message between them.
    EXPECT_EQ(2u, d.shown.size());
  }
}

TEST(MatrixCommandTest, ContinueBuildsTheOfferedClassesWritesTheTraceAndRefreshes) {
  TestRace t;
  t.AddMany(kBronze, {11, 12, 13, 14, 15, 16});
  t.Add({kSilver, 21});  // one pilot: not offered
  t.race.ComputeClassStatistics();
  // Set beforehand so that the test can see the build clear it.
  t.race.matrix.needsMatrix[kBronze] = 1;

  ScratchFolder folder;
  Director d;
  d.steps = {Continue};
  EXPECT_THAT(MatrixCommand(t.race, t.prompter, d.Dialogs(), folder.Path()), IsOk());

  EXPECT_EQ(std::vector<std::string>{"Matrix"}, d.shown);
  const HALVORaceMatrix& rm = t.race.matrix;
  // The class had no rounds yet, so the dialog offers 7 as the end round, and Continue accepts
  // that.
  EXPECT_EQ(7, rm.roundQuan);
  EXPECT_EQ(7u, rm.ClassMatrix(kBronze).rounds.size());
  EXPECT_TRUE(rm.ClassMatrix(kSilver).rounds.empty());
  // One entry for each class, in the order Bronze, Silver, Gold.
  EXPECT_EQ((std::array<int32_t, 3>{1, 0, 0}), rm.selected);
  EXPECT_EQ(0, rm.needsMatrix[kBronze]);
  EXPECT_EQ(1, rm.matrixed[kBronze]);
  for (size_t r = 0; r < 7; ++r)
    EXPECT_EQ((std::set<int32_t>{1, 2, 3, 4, 5, 6}), SeatedInRound(t.race, kBronze, r));
  // The race's windows redraw, then the heats window rebuilds its list.
  EXPECT_EQ((std::vector<std::pair<ViewTarget, int>>{{ViewTarget::Race, 0}, {ViewTarget::Heats, 1}}),
            t.observer.seen);

  // Read after the command has returned, from the folder that was passed to it.
  std::ifstream log(folder / MatrixTrace::kFileName, std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("Generate matrix for all classes"));
}

// Every way of leaving before the build puts the race back as it was, even
// after the answers lowered the class counts and the include flags.
TEST(MatrixCommandTest, CancelMatrixAnywhereLeavesTheRaceAsItWas) {
  struct Case {
    const char* name;
    Steps steps;
    Answers answers;
    std::vector<std::string> shown;
  };
  // Each case leaves one step later than the one before. The last gets through both questions and
  // cancels when the dialog comes back, after the answers have already had their effect.
  const Case cases[] = {
      {"matrix dialog", {Cancel}, {}, {"Matrix"}},
      {"waiver question", {Continue}, {IncludeAnswer::CancelMatrix}, {"Matrix", "Warning 174"}},
      {"payment question",
       {Continue},
       {IncludeAnswer::Yes, IncludeAnswer::CancelMatrix},
       {"Matrix", "Warning 174", "Warning 175"}},
      {"second showing",
       {Continue, Cancel},
       {IncludeAnswer::No, IncludeAnswer::No},
       {"Matrix", "Warning 174", "Warning 175", "Matrix"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRace t;
    t.AddMany(kBronze, {11, 12, 13});
    // Pilot 4 brings up the waiver question, and the two unpaid Silver pilots the payment
    // question. No to payment leaves Silver with one pilot, which is what makes the Matrix dialog
    // appear a second time.
    t.Add({kBronze, 14, /*paid*/ 1, /*waiver*/ 0});
    t.Add({kSilver, 21, /*paid*/ 0});
    t.Add({kSilver, 22, /*paid*/ 0});
    t.Add({kSilver, 23});
    t.race.ComputeClassStatistics();
    // Flags of an earlier command that answered No.
    t.race.matrix.includeUnpaid = 0;
    // Differs from the selection the command would make, Bronze and Silver, so a flag that is not
    // put back shows up in the comparison.
    t.race.matrix.selected = {0, 1, 0};
    const std::string before = t.race.Encode();

    Director d;
    d.steps = c.steps;
    d.Answer(c.answers);
    EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
    EXPECT_EQ(c.shown, d.shown);
    EXPECT_EQ(before, t.race.Encode());
    // A cancelled command must not make the windows redraw either.
    EXPECT_TRUE(t.observer.seen.empty());
  }
}

TEST(MatrixCommandTest, TheAnswersDecideWhoIsSeated) {
  struct Case {
    const char* name;
    bool inform;
    Answers answers;
    std::vector<std::string> shown;
    std::set<int32_t> seated;
  };
  // Of the five pilots, number 2 has no signed waiver and number 3 has not paid. A No takes out
  // just the pilot it concerns, and the payment question still follows a No to the waiver.
  const Case cases[] = {
      {.name = "inform unchecked: no question, everyone flies",
       .inform = false,
       .answers = {},
       .shown = {"Matrix"},
       .seated = {1, 2, 3, 4, 5}},
      {.name = "Yes and Yes",
       .inform = true,
       .answers = {IncludeAnswer::Yes, IncludeAnswer::Yes},
       .shown = {"Matrix", "Warning 174", "Warning 175"},
       .seated = {1, 2, 3, 4, 5}},
      {.name = "No to the waiver",
       .inform = true,
       .answers = {IncludeAnswer::No, IncludeAnswer::Yes},
       .shown = {"Matrix", "Warning 174", "Warning 175"},
       .seated = {1, 3, 4, 5}},
      {.name = "No to payment",
       .inform = true,
       .answers = {IncludeAnswer::Yes, IncludeAnswer::No},
       .shown = {"Matrix", "Warning 174", "Warning 175"},
       .seated = {1, 2, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRace t;
    // Pilots are numbered in the order they are added, so channel 12 belongs to pilot 2 and
    // channel 13 to pilot 3. The seated sets hold these numbers, not channels.
    t.Add({kBronze, 11});
    t.Add({kBronze, 12, /*paid*/ 1, /*waiver*/ 0});
    t.Add({kBronze, 13, /*paid*/ 0});
    t.AddMany(kBronze, {14, 15});
    t.race.ComputeClassStatistics();
    Director d;
    d.steps = {[&](CMatrixDlg& dlg) {
      // Unchecking this box skips both questions, and pilots 2 and 3 then fly without anybody
      // being asked.
      dlg.SetChecked(CMatrixDlg::kInform, c.inform);
      return DialogResult::Ok;
    }};
    d.Answer(c.answers);
    EXPECT_THAT(MatrixCommand(t.race, t.prompter, d.Dialogs(), ""), IsOk());
    EXPECT_EQ(c.shown, d.shown);
    EXPECT_EQ(c.seated, SeatedInRound(t.race, kBronze, 0));
  }
}

// 3 active Bronze pilots, 2 unpaid: No leaves one, so the dialog comes back
// without Bronze and without the inform box. Bronze was built before and is
// not marked for a new matrix; it is still not built with its one pilot, and
// its heats stay as they were.
TEST(MatrixCommandTest, NoToPaymentOffersTheDialogAgainWithoutTheClassLeftTooSmall) {
  TestRace t;
  t.Add({kBronze, 11});
  t.Add({kBronze, 12, /*paid*/ 0});
  t.Add({kBronze, 13, /*paid*/ 0});
  t.AddMany(kSilver, {21, 22, 23});
  t.race.ComputeClassStatistics();
  // Gives Bronze two rounds built earlier, with a different lane order in each, so that a rebuild
  // would show.
  t.Seat(kBronze, 3, {{{1, 2, 3}}, {{3, 1, 2}}});
  const std::string bronzeBefore = t.Seating(kBronze, 1) + " / " + t.Seating(kBronze, 2);

  Director d;
  d.steps = {[](CMatrixDlg& dlg) {
               EXPECT_TRUE(dlg.Visible(CMatrixDlg::kInform));
               EXPECT_TRUE(dlg.Checked(CMatrixDlg::kBronze));
               // Both entries differ from what is offered. The second showing then tells which one
               // is kept: the end round goes back to 7, the roll stays at 3.
               dlg.SetText(CMatrixDlg::kEndRound, "4");
               dlg.SetText(CMatrixDlg::kStartRoll, "3");
               return DialogResult::Ok;
             },
             [](CMatrixDlg& dlg) {
               EXPECT_FALSE(dlg.Visible(CMatrixDlg::kBronze));
               EXPECT_FALSE(dlg.Visible(CMatrixDlg::BeginEdit(kBronze)));
               EXPECT_FALSE(dlg.Visible(CMatrixDlg::kInform));
               EXPECT_FALSE(dlg.Checked(CMatrixDlg::kInform));
               EXPECT_TRUE(dlg.Checked(CMatrixDlg::kSilver));
               EXPECT_EQ("7", dlg.Text(CMatrixDlg::kEndRound)) << "back to the offered end round";
               EXPECT_EQ("3", dlg.Text(CMatrixDlg::kStartRoll)) << "the roll entered is kept";
               return DialogResult::Ok;
             }};
  // One answer is enough: no pilot here lacks a waiver, so the payment question is the only one
  // asked.
  d.Answer({IncludeAnswer::No});
  EXPECT_THAT(MatrixCommand(t.race, t.prompter, d.Dialogs(), ""), IsOk());

  EXPECT_EQ((std::vector<std::string>{"Matrix", "Warning 175", "Matrix"}), d.shown);
  EXPECT_EQ(0, t.race.matrix.includeUnpaid);
  // Bronze is no longer selected, although it was checked at the first showing.
  EXPECT_EQ((std::array<int32_t, 3>{0, 1, 0}), t.race.matrix.selected);
  EXPECT_EQ(bronzeBefore, t.Seating(kBronze, 1) + " / " + t.Seating(kBronze, 2));
  // Seven rounds, so the end round of the second showing is the one used and not the 4 entered
  // first.
  EXPECT_EQ(7u, t.race.matrix.ClassMatrix(kSilver).rounds.size());
}

// The payment question counts inactive pilots too, but leaving them out takes
// no one away from the class: it is built without being offered again.
TEST(MatrixCommandTest, InactiveUnpaidPilotsDoNotHideAClass) {
  TestRace t;
  t.AddMany(kBronze, {11, 12, 13});
  // These two are unpaid but inactive, so they raise the payment count without being among the
  // pilots who would fly.
  t.Add({.cls = kBronze, .channel = 14, .paid = 0, .active = 0});
  t.Add({.cls = kBronze, .channel = 15, .paid = 0, .active = 0});
  t.race.ComputeClassStatistics();
  EXPECT_EQ(2, CountUnpaid(t.race.pilots, kBronze));
  EXPECT_EQ(0, CountUnsignedWaivers(t.race.pilots, kBronze));

  Director d;
  d.steps = {Continue};
  d.Answer({IncludeAnswer::No});
  EXPECT_THAT(MatrixCommand(t.race, t.prompter, d.Dialogs(), ""), IsOk());
  // No second Matrix showing: Bronze had three active pilots before the answer and still has three
  // after it.
  EXPECT_EQ((std::vector<std::string>{"Matrix", "Warning 175"}), d.shown);
  EXPECT_EQ((std::set<int32_t>{1, 2, 3}), SeatedInRound(t.race, kBronze, 0));
}

TEST(MatrixCommandTest, CountsTakeEveryPilotOfTheClass) {
  TestRace t;
  t.Add({kBronze, 11, 0, 0});
  t.Add({.cls = kBronze, .channel = 12, .paid = 0, .active = 0});
  t.Add({.cls = kBronze, .channel = 13, .waiver = 0, .dq = 1});
  t.Add({kSilver, 14, 0, 0});
  t.Add({kBronze, 15});
  // Inactive and disqualified pilots count here. Pilots 1 and 2 are unpaid and pilots 1 and 3 have
  // no waiver. The class statistics are not computed in this test, as the counts come straight
  // from the pilot list.
  EXPECT_EQ(2, CountUnpaid(t.race.pilots, kBronze));
  EXPECT_EQ(2, CountUnsignedWaivers(t.race.pilots, kBronze));
  EXPECT_EQ(1, CountUnpaid(t.race.pilots, kSilver));
  EXPECT_EQ(0, CountUnpaid(t.race.pilots, kGold));
}

TEST(MatrixCommandTest, CheckPlanesReportsOnlyTheFirstPilotWhoseCannotFly) {
  struct Case {
    const char* name;
    std::vector<Pilot> pilots;
    std::string shown;  // "" when every plane is ready
  };
  // Builds the expected notice for pilot n, whose test names are First and Last followed by the
  // number.
  auto noPlane = [](int n) {
    const std::string first = "First" + std::to_string(n);
    return "No Plane 182: Active pilot " + first + " Last" + std::to_string(n) +
           "\nin Bronze class, does not have a plane registered.\nRegister a plane or make " + first +
           " inactive.";
  };
  // A plane of 0 means none is registered and 2 means one that is not safety checked. The Silver
  // pilot of the first case is passed over because Bronze is being checked. In the last case pilot
  // 2 comes before pilot 3, so the place in the list decides, not the kind of problem.
  const Case cases[] = {
      {"all ready", {{kBronze, 11}, {kBronze, 12}, {.cls = kSilver, .channel = 13, .plane = 0}}, ""},
      {"two without a plane: the first in the list",
       {{kBronze, 11},
        {.cls = kBronze, .channel = 12, .plane = 0},
        {.cls = kBronze, .channel = 13, .plane = 0}},
       noPlane(2)},
      {"inactive and disqualified pilots are not checked",
       {{.cls = kBronze, .channel = 11, .active = 0, .plane = 0},
        {.cls = kBronze, .channel = 12, .dq = 1, .plane = 2},
        {.cls = kBronze, .channel = 13, .plane = 0}},
       noPlane(3)},
      {"plane not safety checked",
       {{kBronze, 11},
        {.cls = kBronze, .channel = 12, .plane = 2},
        {.cls = kBronze, .channel = 13, .plane = 0}},
       "Safety Hazard 180: Active pilot First2 Last2\nin Bronze class, has a plane that is not safety "
       "checked.\n"
       "Safety check the plane or make First2 inactive."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRace t;
    for (const Pilot& p : c.pilots) t.Add(p);
    Director d;
    // A notice is expected only where the case names one, so a step is supplied just for those
    // cases.
    if (!c.shown.empty()) d.notices = {Read};
    const Status checked = CheckPlanes(t.race, kBronze, d.Dialogs().condition);
    if (c.shown.empty())
      EXPECT_THAT(checked, IsOk());
    else
      EXPECT_TRUE(checked.stopped());
    EXPECT_EQ(c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown}, d.shown);
  }

  // A plane number that names no plane of the list is no plane.
  TestRace t;
  t.Add({kBronze, 11});
  // The race has a single plane, so slot value 9 points at nothing in the list.
  t.race.pilots[0]->planeSlots[0] = 9;
  Director d;
  d.notices = {Read};
  EXPECT_TRUE(CheckPlanes(t.race, kBronze, d.Dialogs().condition).stopped());
  ASSERT_EQ(1u, d.shown.size());
  // rfind with position 0 checks the start of the text only, so the rest of the message does not
  // matter here.
  EXPECT_EQ(0u, d.shown[0].rfind("No Plane 182: Active pilot First1 Last1", 0));
}

// A class left unchecked at first is checked again when the dialog comes back;
// its planes are checked before it is built.
TEST(MatrixCommandTest, AClassChosenOnlyAtTheSecondShowingHasItsPlanesChecked) {
  TestRace t;
  t.Add({kBronze, 11});
  t.Add({kBronze, 12, /*paid*/ 0});
  t.Add({kBronze, 13, /*paid*/ 0});
  t.Add({kSilver, 21});
  // Pilot 5, the fifth one added. Silver has two pilots, enough to be built once its planes are in
  // order.
  t.Add({.cls = kSilver, .channel = 22, .plane = 2 /* not checked */});
  t.race.ComputeClassStatistics();
  const std::string before = t.race.Encode();

  Director d;
  d.steps = {[](CMatrixDlg& dlg) {
               // With Silver out of the first round of checks, its plane problem stays unseen
               // until the dialog comes back.
               dlg.SetChecked(CMatrixDlg::kSilver, false);
               return DialogResult::Ok;
             },
             Continue};
  // Leaves Bronze with one pilot, which brings the dialog up again with Silver offered and
  // checked.
  d.Answer({IncludeAnswer::No});
  d.notices = {Read};
  EXPECT_TRUE(MatrixCommand(t.race, t.prompter, d.Dialogs(), "").stopped());
  // Matrix, the payment question, Matrix again and then the notice. Had Silver been checked at the
  // start, the notice would have come earlier.
  ASSERT_EQ(4u, d.shown.size());
  EXPECT_EQ("Warning 175", d.shown[1]);
  EXPECT_EQ("Matrix", d.shown[2]);
  EXPECT_EQ(0u, d.shown[3].rfind("Safety Hazard 180: Active pilot First5 Last5\nin Silver class", 0));
  // The stop comes after a No was given, so the answer's effect on the race has to be undone as
  // well.
  EXPECT_EQ(before, t.race.Encode());
}

}  // namespace zelta
