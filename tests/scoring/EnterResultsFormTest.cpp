// The Enter Results form: what it opens with, the rules while typing and the
// checks on OK with their messages and focus fields.
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "scoring/EnterResultsForm.h"
#include "scoring/ScoringTexts.h"

namespace zelta {

namespace {

using Field = EnterResultsForm::Field;
using Mark = EnterResultsForm::Mark;

// Four pilots of one class seated in lanes 1-4 of heat 1 of round 1.
struct OneHeat : ScoringRace {
  // Mode 0 makes a single cut clear the lane's finish and time, while mode 1 leaves them until the
  // second cut. The heat is looked up last because it exists only once AddRound has built round 1.
  explicit OneHeat(int cls = kBronze, int mode = 0) {
    race.heatScoring = mode;
    for (int i = 0; i < 4; ++i) AddPilot(cls, 11 + i);
    AddRound(cls, {{1, 2, 3, 4}});
    heat = HeatAt(cls, 0, 0);
  }
  // Null until the constructor body has run. Tests change the heat through it before they build a
  // form, so the form opens on the changed lanes.
  HALVOHeat* heat = nullptr;
};

// Types the values into the lanes from lane 1 on, and a shorter list leaves the remaining lanes as
// they were. Each value goes through EditFinish, so the typing rules run against the time shown at
// that moment. Cases that need a finish beside a breakout time therefore type the finishes first
// and the times afterwards.
void Finishes(EnterResultsForm& f, std::initializer_list<int> finishes) {
  int lane = 0;
  for (int v : finishes) f.EditFinish(lane++, std::to_string(v));
}

TEST(EnterResultsFormOpen, NewHeatProposesTheClassTimeAndSizesTheFinishSpinner) {
  struct Case {
    int cls;
    const char* time;
  } cases[] = {{kBronze, "2:40.50"}, {kSilver, "2:10.50"}, {kGold, "1:40.50"}};
  for (const auto& c : cases) {
    OneHeat t(c.cls);
    // Emptied before the form is built, so both the pilot count and the top of the finish spinner
    // come out as 4 - 1 = 3.
    t.heat->lanePilot[2] = 0;  // an empty lane is hidden
    EnterResultsForm f(t.race, *t.heat, t.prompter);
    EXPECT_EQ(f.PilotsPresent(), 3);
    EXPECT_EQ(f.FinishUpper(), 3);
    EXPECT_FALSE(f.LaneAt(2).hasPilot);
    const auto& l = f.LaneAt(0);
    HALVOHeatTime shown;
    // Turning the three fields back into a heat time lets the check compare whole times, whatever
    // padding the fields use: 2, 40 and 50 give 2:40.50.
    shown.SetParts(std::stoi(l.minutes), std::stoi(l.seconds), std::stoi(l.hundredths));
    EXPECT_EQ(shown.Text(), c.time);
    EXPECT_EQ(l.finish, "0");
    EXPECT_EQ(l.cuts, "0");
    EXPECT_EQ(l.mark, Mark::None);
    EXPECT_EQ(l.pilotLabel, "First1 Last1");
    EXPECT_EQ(l.planeLabel, "Red Racer");
    // Focus 0 means that no control has been singled out. The Reopen() helper without arguments
    // relies on this value for a fresh form.
    EXPECT_EQ(f.Focus(), 0);
  }
}

// The fixture has already added round 1, so this round is number 2, and index 2 in its heats is
// heat 3. Lanes 1 to 3 are seated but the class has two lanes, so the third pilot is neither
// counted nor shown.
TEST(EnterResultsFormOpen, CaptionNamesRoundAndHeatAndLanesStopAtTheClassMaximum) {
  OneHeat t;
  t.AddPilot(kBronze, 30);
  HALVORound* r2 = t.AddRound(kBronze, {{1, 2, 0, 0}, {0, 0, 0, 0}, {3, 4, 5, 0}}, 3);
  t.race.maxLanes[kBronze] = 2;  // lane 3 of a heat is beyond the class's lanes
  EnterResultsForm f(t.race, *r2->heats[2], t.prompter);
  EXPECT_EQ(f.Caption(), "Enter Results Round 2 Heat 3");
  EXPECT_EQ(f.PilotsPresent(), 2);
  EXPECT_FALSE(f.LaneAt(2).hasPilot);
}

TEST(EnterResultsFormOpen, CompleteHeatShowsItsStoredResultsAndMarks) {
  OneHeat t;
  HALVOHeat& h = *t.heat;
  h.laneFinish[0] = 2;
  h.laneCuts[0] = 1;
  h.laneTime[0].SetParts(2, 31, 7);
  // The marks are not stored as such: a lane that did not start opens as DNS, and one that started
  // but did not finish opens as DNF.
  h.laneStarted[1] = 0;
  h.laneFinished[2] = 0;
  h.laneFinish[3] = 1;
  h.laneTime[3].SetParts(2, 30, 0);
  // Must come before the form is built, since a heat that is not complete opens with the proposed
  // time instead of its stored results.
  t.Complete(h);
  EnterResultsForm f(t.race, h, t.prompter);
  EXPECT_EQ(f.LaneAt(0).finish, "2");
  EXPECT_EQ(f.LaneAt(0).cuts, "1");
  // The fields carry no leading zeros, so 2:31.07 reads as 2, 31 and 7, joined to 2317.
  EXPECT_EQ(f.LaneAt(0).minutes + f.LaneAt(0).seconds + f.LaneAt(0).hundredths, "2317");
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dns);
  EXPECT_EQ(f.LaneAt(2).mark, Mark::Dnf);
  for (int lane : {1, 2}) {
    const auto& l = f.LaneAt(lane);
    EXPECT_EQ(l.finish + l.minutes + l.seconds + l.hundredths + l.cuts, "00000");
  }
}

TEST(EnterResultsFormTyping, DidNotMarksClearTheLaneAndGoOnlyByFinishOrTheOtherBox) {
  OneHeat t;
  EnterResultsForm f(t.race, *t.heat, t.prompter);
  f.EditFinish(0, "2");
  f.EditCuts(0, "1");  // cut mode: clears finish and time
  // Gives the lane a cut first, so the DNS click has something to clear besides the proposed time.
  f.EditCuts(1, "1");
  f.ClickDns(1);
  // Joins the lane's five entry fields, so a fully cleared lane reads as five zeros in one
  // comparison.
  auto zeros = [&](int lane) {
    const auto& l = f.LaneAt(lane);
    return l.finish + l.minutes + l.seconds + l.hundredths + l.cuts;
  };
  EXPECT_EQ(zeros(1), "00000");
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dns);
  f.ClickDns(1);  // a checked box stays checked
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dns);
  // A lane holds one mark at a time, so clicking the other box replaces DNS and needs no
  // unchecking first.
  f.ClickDnf(1);
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dnf);
  f.EditMinutes(1, "3");  // time fields leave the mark alone
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dnf);
  // With 3 minutes typed the lane stands at 3:00.00, above the Bronze breakout, so this finish
  // lifts the mark without a warning.
  f.EditFinish(1, "3");
  EXPECT_EQ(f.LaneAt(1).mark, Mark::None);
  EXPECT_TRUE(t.prompter.Texts().empty());
}

TEST(EnterResultsFormTyping, CutsClearFinishAndTimeByScoringMode) {
  // In mode 0 one cut is enough to clear the lane, and in mode 1 it takes two. Zero cuts or text
  // that is not a number clear nothing.
  struct Case {
    int mode;
    const char* cuts;
    bool cleared;
  } cases[] = {{0, "1", true}, {0, "2", true},  {1, "1", false},
               {1, "2", true}, {1, "0", false}, {0, "x", false}};
  for (const auto& c : cases) {
    OneHeat t(kBronze, c.mode);
    EnterResultsForm f(t.race, *t.heat, t.prompter);
    // The finish goes in before the cuts so that the clearing has a finish to remove. The time
    // needs no typing because the form opens with a proposed one.
    f.EditFinish(0, "1");
    f.EditCuts(0, c.cuts);
    const auto& l = f.LaneAt(0);
    EXPECT_EQ(l.finish == "0" && l.minutes == "0" && l.seconds == "0" && l.hundredths == "0", c.cleared)
        << "mode " << c.mode << " cuts " << c.cuts;
  }
}

TEST(EnterResultsFormTyping, FinishBelowBreakoutIsWarnedAndZeroedIgnoringHundredths) {
  OneHeat t;  // Bronze breakout 2:05.00
  EnterResultsForm f(t.race, *t.heat, t.prompter);
  // The time is typed before the finish because the breakout rule runs when the finish is edited
  // and judges the time then in the lane. Without its hundredths 2:04.99 counts as 2:04.00, which
  // is below 2:05.00.
  TypeTime(f, 0, 2, 4, 99);
  f.EditFinish(0, "1");
  EXPECT_EQ(f.LaneAt(0).finish, "0");
  ASSERT_EQ(t.prompter.Transcript().size(), 1u);
  EXPECT_EQ(t.prompter.Transcript()[0].text, "Lane 1 must finish zero - time is below breakout.");

  // Against 2:05.50, 2:05.80 counts as 2:05 while typing; 2:06.00 passes.
  t.race.breakout[kBronze].SetParts(2, 5, 50);
  // The second form shares the prompter with the first, so its warning is added as the second
  // text.
  EnterResultsForm g(t.race, *t.heat, t.prompter);
  TypeTime(g, 1, 2, 5, 80);
  g.EditFinish(1, "1");
  EXPECT_EQ(g.LaneAt(1).finish, "0");
  TypeTime(g, 2, 2, 6, 0);
  g.EditFinish(2, "2");
  EXPECT_EQ(g.LaneAt(2).finish, "2");
  EXPECT_EQ(t.prompter.Texts().size(), 2u);
  EXPECT_EQ(t.prompter.Texts()[1], "Lane 2 must finish zero - time is below breakout.");
  EXPECT_EQ(t.prompter.Transcript()[1].icon, MsgIcon::Warning);
}

TEST(EnterResultsFormTyping, NoRuleActsWhileTheFormFillsItsFields) {
  OneHeat t;
  EnterResultsForm f(t.race, *t.heat, t.prompter);
  f.ClickDns(0);
  // While filling is on, edits still store their text but trigger nothing. A finish does not lift
  // the DNS mark, two cuts do not clear the proposed time, and a click on DNF sets no mark.
  f.SetFilling(true);
  f.EditFinish(0, "0");
  f.EditCuts(1, "2");
  f.ClickDnf(2);
  f.SetFilling(false);
  EXPECT_EQ(f.LaneAt(0).mark, Mark::Dns);
  EXPECT_EQ(f.LaneAt(1).minutes, "2");
  EXPECT_EQ(f.LaneAt(2).mark, Mark::None);
}

// A window bound by control number reaches the same rules as the typed edits.
TEST(EnterResultsFormTyping, ControlsByNumberCarryTheRulesSpinsAndHiddenRows) {
  using F = EnterResultsForm;
  OneHeat t;
  t.heat->lanePilot[3] = 0;
  EnterResultsForm f(t.race, *t.heat, t.prompter);
  // A control number is the field's base number plus the lane counted from 0, so + 1 addresses
  // lane 2.
  EXPECT_EQ(f.Text(F::kPilotLabel + 0), "First1 Last1");
  EXPECT_EQ(f.Text(F::kPlaneLabel + 1), "Red Racer");
  EXPECT_EQ(f.Caption(), "Enter Results Round 1 Heat 1");

  // The row without a pilot is hidden and takes no edit.
  for (int c : {F::kFinish, F::kMinutes, F::kCuts, F::kDns, F::kDnf, F::kLaneLabel, F::kPilotLabel})
    EXPECT_FALSE(f.Visible(c + 3)) << c;
  // The return value tells a window that the edit was refused, as happens in a row without a
  // pilot.
  EXPECT_FALSE(f.SetText(F::kFinish + 3, "1"));
  EXPECT_FALSE(f.SetChecked(F::kDns + 3, true));

  // DNS by its box; a window passing the click that would uncheck it leaves it checked.
  ASSERT_TRUE(f.SetChecked(F::kDns + 1, true));
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dns);
  EXPECT_EQ(f.Text(F::kMinutes + 1), "0");
  f.SetChecked(F::kDns + 1, false);
  EXPECT_TRUE(f.Checked(F::kDns + 1));
  f.SetChecked(F::kDnf + 1, true);
  EXPECT_FALSE(f.Checked(F::kDns + 1));
  EXPECT_EQ(f.LaneAt(1).mark, Mark::Dnf);

  // The finish spin stops at the pilots present and its step is an edit: the mark goes.
  for (int i = 0; i < 5; ++i) f.Spin(F::kFinish + 1, 1);
  EXPECT_EQ(f.Text(F::kFinish + 1), "3");
  EXPECT_EQ(f.LaneAt(1).mark, Mark::None);
  EXPECT_FALSE(f.Checked(F::kDnf + 1));

  // A spun cut in "1 Cut = 1 Point" clears finish and time.
  f.SetText(F::kFinish + 0, "1");
  f.Spin(F::kCuts + 0, 1);
  EXPECT_EQ(f.Text(F::kFinish + 0) + f.Text(F::kMinutes + 0), "00");
  // One cut is already there, so five more would make 6, but the spin stops at 2. Typed text has
  // no such stop, which is why the checks on OK test the cuts again.
  f.Spin(F::kCuts + 0, 5);
  EXPECT_EQ(f.Text(F::kCuts + 0), "2");

  // Held arrows speed up the seconds and hundredths; every field selects all on focus.
  EXPECT_EQ(f.SpinStep(F::kSeconds, 2000), 5);
  EXPECT_EQ(f.SpinStep(F::kHundredths + 2, 1000), 5);
  EXPECT_EQ(f.SpinStep(F::kHundredths + 2, 2500), 10);
  EXPECT_EQ(f.SpinStep(F::kMinutes, 2500), 1);
  for (int c : {F::kFinish, F::kMinutes, F::kSeconds, F::kHundredths, F::kCuts})
    EXPECT_TRUE(f.SelectsAllOnFocus(c + 2)) << c;
  EXPECT_TRUE(t.prompter.Texts().empty());
}

// --- checks on OK ---

struct CheckCase {
  const char* name;
  int cls;
  int mode;
  // Runs before the form is built, so the form opens with the changed settings. It is called
  // without a null check, so a case with nothing to set passes NoSetup.
  std::function<void(ScoringRace&)> setup;  // race settings
  // Acts on the open form through its edit calls, so the typing rules can change fields before OK
  // is tested. The order of the edits matters.
  std::function<void(EnterResultsForm&)> type;
  // Queued before the form exists and used in the order in which the questions come up.
  std::vector<MsgAnswer> answers;
  // Must match exactly and in order, including any warning raised while typing. A proposed-time
  // question that is answered out of sight does not appear here.
  std::vector<std::string> messages;
  FormCheck check;  // the verdict and the control the form re-opens at
  // Looks at the form after the verdict, for example at results or at a field the check has
  // changed. May be null.
  std::function<void(const EnterResultsForm&)> verify;
  // Whether the case is about lanes left at the proposed time; in the others
  // that question (asked before every other) is answered Yes out of sight.
  bool aboutProposed = false;
};

// Answers Yes to the proposed-time question and hands every other box on.
class PassProposedTimes : public Prompter {
 public:
  // Keeps a reference only, so the prompter passed in must outlive this object.
  explicit PassProposedTimes(Prompter& next) : next_(next) {}
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override {
    // Recognises the question by its message id, in its one-lane and several-lane forms, so a
    // change of wording does not matter here.
    if (msg.id == scoring_text::kProposedTimeOne || msg.id == scoring_text::kProposedTimeMany)
      return MsgAnswer::Yes;
    return next_.Message(icon, buttons, msg);
  }

 private:
  Prompter& next_;
};

const std::string kTooLow = "The time 1:59.99 for lane 1 appears to be too low.\nIs it correct ?";
// A lower finish position is the better place, so the question comes up when the pilot placed
// ahead has the slower time.
const std::string kOrder =
    "The finish positions do not agree with the times entered.\nPilot in lane 1 has a finish position lower "
    "than "
    "the pilot in lane 2 but a higher time.\nIs this OK ?";

void NoSetup(ScoringRace&) {}

FormCheck Accept() { return FormCheck::Accept(); }
// Re-opens with the focus where it was (none on a fresh form).
FormCheck Reopen() { return FormCheck::Reopen(0); }
// The lane counts from 0, as in the form's calls, while messages count from 1:
// Reopen(Field::Minutes, 1) goes with a message about lane 2.
FormCheck Reopen(Field field, int lane) {
  return FormCheck::Reopen(EnterResultsForm::ControlOf(field, lane));
}

// Each entry is filled by position, so a new field in CheckCase belongs at its end with a default.
// Where the last value is left out, aboutProposed stays false.
std::vector<CheckCase> CheckCases() {
  const auto Y = MsgAnswer::Yes;
  const auto N = MsgAnswer::No;
  const std::string kAllProposed =
      "Lane 1, lane 2, lane 3 and lane 4 still show the proposed time 2:40.50. Store them as flown?";
  return {
      {"finishes at the proposed times are stored after a yes",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
       },
       {Y},
       {kAllProposed},
       Accept(),
       nullptr,
       true},
      {"no to the proposed times goes back to the first such lane",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // Lanes 2 and 4 keep 2:40.50. Lane 1 now finishes first with 2:41.00, slower than lane 2,
         // which would also raise the order question. The No ends the checks before that, so one
         // message is expected.
         TypeTime(f, 0, 2, 41, 0);
         TypeTime(f, 2, 2, 43, 0);
       },
       {N},
       {"Lane 2 and lane 4 still show the proposed time 2:40.50. Store them as flown?"},
       Reopen(Field::Minutes, 1),
       nullptr,
       true},
      {"one lane at the proposed time; a cut-out or marked lane is none",
       kSilver,
       0,
       NoSetup,
       [](auto& f) {
         // Of the four lanes, lane 1 gets its own time, lane 2 is cleared by two cuts and lane 3
         // by DNS. That leaves lane 4 alone at 2:10.50, hence the singular wording.
         Finishes(f, {1, 0, 0, 2});
         TypeTime(f, 0, 2, 9, 0);
         f.EditCuts(1, "2");
         f.ClickDns(2);
       },
       {Y},
       {"Lane 4 still shows the proposed time 2:10.50. Store it as flown?"},
       Accept(),
       nullptr,
       true},
      {"finishes at the proposed times are accepted",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
       },
       {},
       {},
       Accept(),
       [](const auto& f) {
         // With four pilots a finish scores 4 for first down to 1 for fourth. Four equal times do
         // not count as disagreeing with the finish order.
         for (int l = 0; l < 4; ++l) EXPECT_EQ(f.Result(l).points, 4 - l);
       }},
      {"every lane DNS, DNF or two cuts closes at once",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         f.ClickDns(0);
         f.ClickDnf(1);
         f.EditCuts(2, "2");
         f.EditCuts(3, "2");
         // Typed after the DNS click, so the 1 stays in the field. With no lane placed the form
         // still accepts, and the result reports 0 minutes. Beside placed lanes the same entry is
         // an error.
         f.EditMinutes(0, "1");  // not checked when nothing is placed
       },
       {},
       {},
       Accept(),
       [](const auto& f) {
         EXPECT_TRUE(f.Result(0).dns);
         EXPECT_EQ(f.Result(0).minutes, 0);
         EXPECT_TRUE(f.Result(1).dnf);
         EXPECT_EQ(f.Result(2).cuts, 2);
         for (int l = 0; l < 4; ++l) EXPECT_EQ(f.Result(l).points, 0);
       }},
      {"one cut scores one point and keeps no finish or time",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3});
         // In mode 0 the cut clears lane 4, which then needs no finish. It earns its single point
         // from the cut, and the winner still gets 4.
         f.EditCuts(3, "1");
       },
       {},
       {},
       Accept(),
       [](const auto& f) {
         const auto r = f.Result(3);
         EXPECT_EQ(r.points, 1);
         EXPECT_EQ(r.finish + r.minutes + r.seconds + r.hundredths, 0);
         EXPECT_EQ(f.Result(0).points, 4);
       }},
      {"manual: a one-cut lane is placed and may finish 0",
       kBronze,
       1,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3});
         // In mode 1 one cut leaves the proposed 2:40.50 in place, so the result keeps 2 minutes.
         // The finish of 0 is accepted and scores nothing.
         f.EditCuts(3, "1");
       },
       {},
       {},
       Accept(),
       [](const auto& f) {
         EXPECT_EQ(f.Result(3).points, 0);
         EXPECT_EQ(f.Result(3).minutes, 2);
       }},
      {"manual: a one-cut lane's finish must lie in 1..P",
       kBronze,
       1,
       NoSetup,
       [](auto& f) {
         // A typed finish is not held to the number of pilots as a spun one is, so the 5 reaches
         // the check, which allows 1 to 4.
         Finishes(f, {1, 2, 3, 5});
         f.EditCuts(3, "1");
       },
       {},
       {"The finish position must be between 1 and 4"},
       Reopen(Field::Finish, 3),
       nullptr},
      {"a placed lane needs a finish",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         // Lane 3 has a time but no cut, mark or breakout to excuse its 0, so the focus goes to
         // its finish.
         Finishes(f, {1, 2, 0, 3});
       },
       {},
       {"The finish position must be between 1 and 4"},
       Reopen(Field::Finish, 2),
       nullptr},
      {"exactly the breakout time is no breakout",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // Breakout means strictly below the limit, so 2:05.00 against 2:05.00 keeps its finish.
         TypeTime(f, 0, 2, 5, 0);
       },
       {},
       {},
       Accept(),
       [](const auto& f) { EXPECT_FALSE(f.Result(0).breakout); }},
      {"one hundredth under breakout with a finish",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // The finish was typed while the lane still showed 2:40.50, so the typing rule let it
         // stand. The check on OK compares hundredths too and finds 2:04.99 below 2:05.00.
         TypeTime(f, 0, 2, 4, 99);
       },
       {},
       {"\"Lane 1 has breakout time and non-zero finish position\""},
       Reopen(Field::Finish, 0),
       nullptr},
      {"a breakout lane finishing 0 is accepted and never asked too low",
       kBronze,
       0,
       [](ScoringRace& r) { r.race.breakout[kBronze].SetParts(2, 10, 0); },
       [](auto& f) {
         Finishes(f, {0, 1, 2, 3});
         // With breakout raised to 2:10.00, 1:59.99 is both a breakout and under the 2:00.00
         // limit. The breakout takes the lane out of the too-low question.
         TypeTime(f, 0, 1, 59, 99);
       },
       {},
       {},
       Accept(),
       [](const auto& f) {
         EXPECT_TRUE(f.Result(0).breakout);
         EXPECT_EQ(f.Result(0).points, 0);
       }},
      {"Bronze 1:59.99 is too low: No re-opens",
       kBronze,
       0,
       [](ScoringRace& r) { r.race.breakout[kBronze].SetParts(1, 50, 0); },
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // Breakout is lowered to 1:50.00 here, otherwise 1:59.99 would be caught as a breakout
         // and the too-low question would not be reached.
         TypeTime(f, 0, 1, 59, 99);
       },
       {N},
       {kTooLow},
       Reopen(),
       nullptr},
      {"Bronze 1:59.99 is too low: Yes accepts",
       kBronze,
       0,
       [](ScoringRace& r) { r.race.breakout[kBronze].SetParts(1, 50, 0); },
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         TypeTime(f, 0, 1, 59, 99);
       },
       {Y},
       {kTooLow},
       Accept(),
       nullptr},
      {"Bronze 2:00.00 is not too low",
       kBronze,
       0,
       [](ScoringRace& r) { r.race.breakout[kBronze].SetParts(1, 50, 0); },
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         TypeTime(f, 0, 2, 0, 0);
       },
       {},
       {},
       Accept(),
       nullptr},
      {"equal finishes",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         // The clash belongs to no single lane, so the form re-opens with the focus unchanged.
         Finishes(f, {1, 1, 2, 3});
       },
       {},
       {"Finish positions must all be different."},
       Reopen(),
       nullptr},
      {"two cuts with a finish typed after them",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {0, 1, 2, 3});
         f.EditCuts(0, "2");
         // The order is the point: the two cuts clear the lane, then this edit puts a finish back.
         // The check reports it and also sets the field back to 0.
         f.EditFinish(0, "1");
       },
       {},
       {"Lane 1 has maximum cuts and non-zero finish position"},
       Reopen(Field::Finish, 0),
       [](const auto& f) { EXPECT_EQ(f.LaneAt(0).finish, "0"); }},
      {"a DNS lane with minutes",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3});
         f.ClickDns(3);
         // A time edit does not lift the mark, so the lane is still DNS on OK and its leftover
         // minute is refused. The seconds and hundredths of a marked lane are checked the same
         // way, each with its own message and focus.
         f.EditMinutes(3, "1");
       },
       {},
       {"Invalid minutes entry lane 4"},
       Reopen(Field::Minutes, 3),
       nullptr},
      {"a DNF lane with seconds",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3});
         f.ClickDnf(3);
         f.EditSeconds(3, "7");
       },
       {},
       {"Invalid seconds entry lane 4"},
       Reopen(Field::Seconds, 3),
       nullptr},
      {"a DNF lane with hundredths",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3});
         f.ClickDnf(3);
         f.EditHundredths(3, "5");
       },
       {},
       {"Invalid hundredths entry lane 4"},
       Reopen(Field::Hundredths, 3),
       nullptr},
      {"the order question names the lanes; No re-opens on lane 1's minutes",
       kGold,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // Lane 1 is placed first with 1:35.00 and lane 2 second with 1:30.00. Lanes 3 and 4 are
         // slower and in order, so this is the one pair that disagrees.
         TypeTime(f, 0, 1, 35, 0);
         TypeTime(f, 1, 1, 30, 0);
         TypeTime(f, 2, 1, 36, 0);
         TypeTime(f, 3, 1, 37, 0);
       },
       {N},
       {kOrder},
       Reopen(Field::Minutes, 0),
       nullptr},
      {"the order question answered Yes goes on",
       kGold,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         TypeTime(f, 0, 1, 35, 0);
         TypeTime(f, 1, 1, 30, 0);
         TypeTime(f, 2, 1, 36, 0);
         // After the Yes the remaining checks still run, and here they find nothing more to ask.
         TypeTime(f, 3, 1, 37, 0);
       },
       {Y},
       {kOrder},
       Accept(),
       nullptr},
      {"some times zero: No focuses that lane's minutes",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // Lane 3 is placed with no time while the others show 2:40.50. A zero time counts as
         // missing, so it raises neither the breakout nor the too-low message.
         TypeTime(f, 2, 0, 0, 0);
       },
       {N},
       {"Some times are zero and some are not.\nIs this OK ?"},
       Reopen(Field::Minutes, 2),
       nullptr},
      {"all times zero: No focuses lane 1's minutes",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         for (int l = 0; l < 4; ++l) TypeTime(f, l, 0, 0, 0);
       },
       {N},
       {"All finish times are zero.\nIs this OK ?"},
       Reopen(Field::Minutes, 0),
       nullptr},
      {"all times zero with lane 1 empty: No still names lane 1's minutes",
       kBronze,
       0,
       [](ScoringRace& r) { r.HeatAt(kBronze, 0, 0)->lanePilot[0] = 0; },
       [](auto& f) {
         // Lane 1 has no pilot, so lanes 2 to 4 take finishes 1 to 3. The focus on No is fixed to
         // lane 1's minutes and does not move to the first seated lane.
         for (int l = 1; l < 4; ++l) {
           f.EditFinish(l, std::to_string(l));
           TypeTime(f, l, 0, 0, 0);
         }
       },
       {N},
       {"All finish times are zero.\nIs this OK ?"},
       Reopen(Field::Minutes, 0),
       nullptr},
      {"minutes out of range",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditMinutes(1, "10"); },
       {},
       {"An invalid time value was entered for Lane 2"},
       Reopen(Field::Minutes, 1),
       nullptr},
      {"seconds out of range",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditSeconds(2, "60"); },
       {},
       {"An invalid time value was entered for Lane 3"},
       Reopen(Field::Seconds, 2),
       nullptr},
      {"negative hundredths",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditHundredths(3, "-1"); },
       {},
       {"An invalid time value was entered for Lane 4"},
       Reopen(Field::Hundredths, 3),
       nullptr},
      {"too many cuts",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditCuts(1, "3"); },
       {},
       {"Too Many Cuts Lane 2"},
       Reopen(Field::Cuts, 1),
       nullptr},
      {"negative cuts",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditCuts(0, "-1"); },
       {},
       {"Please enter an integer between 0 and 2."},
       Reopen(Field::Cuts, 0),
       nullptr},
      {"a field that is not a number keeps the director in the form",
       kBronze,
       0,
       NoSetup,
       [](auto& f) {
         Finishes(f, {1, 2, 3, 4});
         // The text ends in the letter O, not a zero. It stays in the field as typed so that it
         // can be corrected.
         f.EditSeconds(2, "4O");
       },
       {},
       {"Lane 3, seconds: please enter an integer."},
       Reopen(Field::Seconds, 2),
       [](const auto& f) { EXPECT_EQ(f.LaneAt(2).seconds, "4O"); }},
      {"an empty finish field is not a number",
       kBronze,
       0,
       NoSetup,
       [](auto& f) { f.EditFinish(1, ""); },
       {},
       {"Lane 2, finish: please enter an integer."},
       Reopen(Field::Finish, 1),
       nullptr},
  };
}

TEST(EnterResultsFormCheck, ChecksRunInOrderWithTheirMessagesAndFocus) {
  for (const auto& c : CheckCases()) {
    SCOPED_TRACE(c.name);
    OneHeat t(c.cls, c.mode);
    c.setup(t);
    // All answers are queued up front because Validate asks its questions within a single call.
    for (MsgAnswer a : c.answers) t.prompter.Answer(a);
    EnterResultsForm f(t.race, *t.heat, t.prompter);
    c.type(f);
    // Wraps the scripted prompter, so every other box still reaches the transcript and takes its
    // answers from there.
    PassProposedTimes passing(t.prompter);
    // The cast gives both branches the common type Prompter, since the two prompter classes are
    // otherwise unrelated to the conditional operator.
    const FormCheck check = f.Validate(c.aboutProposed ? static_cast<Prompter&>(t.prompter) : passing);
    EXPECT_EQ(check.accepted, c.check.accepted);
    EXPECT_EQ(t.prompter.Texts(), c.messages);
    EXPECT_EQ(t.prompter.Unscripted(), 0);
    EXPECT_EQ(check.focus, c.check.focus);
    if (c.verify) c.verify(f);
  }
}

TEST(EnterResultsFormCheck, QuestionsUseTheQuestionIconAndErrorsTheErrorIcon) {
  OneHeat t;
  EnterResultsForm f(t.race, *t.heat, t.prompter);
  PassProposedTimes passing(t.prompter);
  Finishes(f, {1, 1, 2, 3});
  f.Validate(passing);
  // Queued only now: the first Validate stops at the equal finishes with an error box, and the
  // question comes in the second.
  t.prompter.No();
  Finishes(f, {1, 2, 3, 4});
  // Lane 4 without a time beside three timed lanes raises the question about some times being
  // zero.
  TypeTime(f, 3, 0, 0, 0);
  f.Validate(passing);
  const auto& shown = t.prompter.Transcript();
  // Exactly two boxes, because the proposed-time question is answered by the wrapper and is not
  // recorded. The assert also guards the indexing below.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].icon, MsgIcon::Error);
  EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(shown[1].icon, MsgIcon::Question);
  EXPECT_EQ(shown[1].buttons, MsgButtons::YesNo);
}

}  // namespace

}  // namespace zelta
