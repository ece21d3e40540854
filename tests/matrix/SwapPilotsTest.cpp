// Swap Pilots as the director meets it: the dialog's classes, labels and
// bounds, the three swaps with their refusals, the conflict check that keeps
// the dialog open, and heats left byte for byte as they were after any
// refused or undone swap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MatrixCommandTestSupport.h"
#include "common/Texts.h"
#include "matrix/SwapPilots.h"
#include "support/FormDirector.h"
#include "support/MessageNumbers.h"

namespace zelta {

using namespace cmdtest;

namespace {

using Dlg = CSwapPilotsDlg;
using Step = std::function<DialogResult(Dlg&)>;

const std::string kCaution =
    "If you swap pilots, you must use caution not to end up with radio frequency conflicts.\n Do you wish to "
    "continue ? ";

std::string Reprint(const char* cls) {
  return std::string(
             "Don't forget to re-print:\n  - Heat Sheets\n  - Heat Cards\n  - Pilot Info Cards\n\n for "
             "class ") +
         cls + " if already printed.";
}

std::string Conflict(const char* cls, int round) {
  return std::string("There are at least one radio frequency conflicts, the first one found is in the ") +
         cls + " Class, Round " + std::to_string(round) + ".\nYou cannot continue until this is resolved.";
}

std::string Range(int lo, int hi) {
  return "Please enter an integer between " + std::to_string(lo) + " and " + std::to_string(hi) + ".";
}

Step Slots(int cls, int round, int heatA, int laneA, int heatB, int laneB) {
  return [=](Dlg& d) {
    d.SetChecked(Dlg::ClassButton(cls), true);
    d.SetChecked(Dlg::kSingleHeatSlots, true);
    d.SetText(Dlg::kRound, std::to_string(round));
    d.SetText(Dlg::kFirstValue, std::to_string(heatA));
    d.SetText(Dlg::kFirstLane, std::to_string(laneA));
    d.SetText(Dlg::kSecondValue, std::to_string(heatB));
    d.SetText(Dlg::kSecondLane, std::to_string(laneB));
    return DialogResult::Ok;
  };
}

Step Pilots(int cls, int a, int b) {
  return [=](Dlg& d) {
    d.SetChecked(Dlg::ClassButton(cls), true);
    d.SetChecked(Dlg::kPilotsAllHeats, true);
    d.SetText(Dlg::kFirstValue, std::to_string(a));
    d.SetText(Dlg::kSecondValue, std::to_string(b));
    return DialogResult::Ok;
  };
}

Step Channels(int cls, int x, int y) {
  return [=](Dlg& d) {
    d.SetChecked(Dlg::ClassButton(cls), true);
    d.SetChecked(Dlg::kChannelsAllHeats, true);
    d.SetText(Dlg::kFirstValue, std::to_string(x));
    d.SetText(Dlg::kSecondValue, std::to_string(y));
    return DialogResult::Ok;
  };
}

DialogResult CancelDlg(Dlg&) { return DialogResult::Cancel; }

// Plays the director: each showing runs the next step, and the dialog as each
// showing opened is kept.
struct Director {
  FormSteps<Dlg> steps;
  FormDirector director;
  std::vector<Dlg> seen;

  ShowSwapPilotsDlg Show() {
    return director.Player(steps, [this](Dlg& d) { seen.push_back(d); });
  }
};

// Bronze: pilots 1-6, three lanes, four rounds of two heats. Pilot 5 shares
// channel 12 with pilot 2 and never meets him; pilot 1 meets pilot 5 only in
// round 4. Silver: pilots 7-12, four lanes, six rounds of two heats with the
// fourth lane empty; pilots 7 and 10 on channel 12, pilot 11 on channel 40.
struct SwapRace : TestRace {
  SwapRace() {
    for (int ch : {11, 12, 13, 14, 12, 16}) Add({kBronze, ch});
    for (int ch : {12, 22, 23, 12, 40, 26}) Add({kSilver, ch});
    race.ComputeClassStatistics();
    Seat(kBronze, 3,
         {{{1, 2, 3}, {4, 5, 6}}, {{1, 2, 4}, {3, 5, 6}}, {{1, 2, 6}, {3, 4, 5}}, {{2, 3, 4}, {1, 5, 6}}});
    Seat(kSilver, 4, std::vector<std::vector<std::vector<int32_t>>>(6, {{7, 8, 9, 0}, {10, 11, 12, 0}}));
    Advance(60);     // later stamps differ from the seating's
    prompter.Yes();  // to question 150
  }
};

}  // namespace

TEST(SwapPilotsTest, DialogOffersOnlyClassesWithHeatsAndBoundsFollowClassAndType) {
  // Bronze has no heats; Silver has 3 heats, Gold 2; the race has 12 pilots.
  Dlg dlg(6, {0, 3, 2}, 12);
  dlg.Open();
  EXPECT_FALSE(dlg.Visible(Dlg::kBronze));
  EXPECT_TRUE(dlg.Checked(Dlg::kSilver));
  EXPECT_EQ("Gold", dlg.Label(Dlg::kGold));
  EXPECT_TRUE(dlg.Checked(Dlg::kSingleHeatSlots));
  EXPECT_EQ("Swap this Pilot ==> Heat", dlg.Label(Dlg::kFirstValueLabel));
  EXPECT_EQ("With this Pilot ==> Heat", dlg.Label(Dlg::kSecondValueLabel));
  EXPECT_TRUE(dlg.Visible(Dlg::kRound));
  EXPECT_EQ("1", dlg.Text(Dlg::kFirstValue));
  EXPECT_EQ("2", dlg.Text(Dlg::kSecondValue));

  struct Case {
    const char* name;
    std::function<void(Dlg&)> act;
    std::string message;  // "" when accepted
    int focus;
  };
  const Case cases[] = {
      {"heat past the class's heats", [](Dlg& d) { d.SetText(Dlg::kFirstValue, "4"); }, Range(1, 3),
       Dlg::kFirstValue},
      {"Gold's heats",
       [](Dlg& d) {
         d.SetChecked(Dlg::kGold, true);
         d.SetText(Dlg::kFirstValue, "1");
         d.SetText(Dlg::kSecondValue, "3");
       },
       Range(1, 2), Dlg::kSecondValue},
      {"lane past 4",
       [](Dlg& d) {
         d.SetText(Dlg::kSecondValue, "2");
         d.SetText(Dlg::kSecondLane, "5");
       },
       Range(1, 4), Dlg::kSecondLane},
      {"round past the largest round count",
       [](Dlg& d) {
         d.SetText(Dlg::kSecondLane, "4");
         d.SetText(Dlg::kRound, "7");
       },
       Range(1, 6), Dlg::kRound},
      {"pilot numbers of the race",
       [](Dlg& d) {
         d.SetChecked(Dlg::kPilotsAllHeats, true);
         d.SetText(Dlg::kFirstValue, "13");
       },
       Range(1, 12), Dlg::kFirstValue},
      {"channels",
       [](Dlg& d) {
         d.SetChecked(Dlg::kChannelsAllHeats, true);
         d.SetText(Dlg::kFirstValue, "200");
       },
       Range(0, 199), Dlg::kFirstValue},
      {"channel 0 and 199 pass",
       [](Dlg& d) {
         d.SetText(Dlg::kFirstValue, "0");
         d.SetText(Dlg::kSecondValue, "199");
       },
       "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NumberCheckingPrompter prompter;
    c.act(dlg);
    const FormCheck verdict = dlg.Validate(prompter);
    if (c.message.empty()) {
      EXPECT_TRUE(verdict.accepted);
      EXPECT_TRUE(prompter.Texts().empty());
    } else {
      EXPECT_FALSE(verdict.accepted);
      EXPECT_EQ(c.focus, verdict.focus);
      EXPECT_EQ(std::vector<std::string>{c.message}, prompter.Texts());
    }
  }
  EXPECT_EQ(Dlg::kChannels, dlg.swapType);
  EXPECT_EQ(2, dlg.cls);
  EXPECT_EQ(0, dlg.firstValue);
  EXPECT_EQ(199, dlg.secondValue);
  EXPECT_EQ("Swap Channel ==>", dlg.Label(Dlg::kFirstValueLabel));
  EXPECT_EQ("With Channel ==>", dlg.Label(Dlg::kSecondValueLabel));
  EXPECT_FALSE(dlg.Visible(Dlg::kRound));
  EXPECT_FALSE(dlg.Visible(Dlg::kFirstLaneLabel));
  dlg.SetChecked(Dlg::kPilotsAllHeats, true);
  EXPECT_EQ("Swap Pilot Number ==>", dlg.Label(Dlg::kFirstValueLabel));
  EXPECT_EQ("With Pilot Number ==>", dlg.Label(Dlg::kSecondValueLabel));
}

TEST(SwapPilotsTest, WithoutHeatsOrWithNoToTheCautionNothingIsShown) {
  {
    TestRace t;
    t.AddMany(kBronze, {11, 12});
    Director d;
    EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
    EXPECT_EQ(std::vector<std::string>{Text(790)}, t.prompter.Texts());
    EXPECT_EQ(MsgIcon::Information, t.prompter.Transcript()[0].icon);
    EXPECT_TRUE(d.seen.empty());
  }
  SwapRace t;
  t.prompter = NumberCheckingPrompter();
  t.prompter.No();
  const std::string before = t.race.Encode();
  Director d;
  EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  ASSERT_EQ(1u, t.prompter.Transcript().size());
  EXPECT_EQ(kCaution, t.prompter.Texts()[0]);
  EXPECT_EQ(MsgIcon::Warning, t.prompter.Transcript()[0].icon);
  EXPECT_EQ(150, t.prompter.Transcript()[0].id);
  EXPECT_EQ(MsgAnswer::No, t.prompter.Transcript()[0].defaultButton);  // No is preselected
  EXPECT_TRUE(d.seen.empty());
  EXPECT_EQ(before, t.race.Encode());
}

TEST(SwapPilotsTest, HeatSlotSwapExchangesTwoLanesAndCountsOneChange) {
  SwapRace t;
  Director d;
  d.steps = {Slots(kBronze, 2, 1, 3, 2, 1)};  // pilot 4 (heat 1 lane 3) with pilot 3 (heat 2 lane 1)
  EXPECT_TRUE(SwapPilotsCommand(t.race, t.prompter, d.Show()));

  EXPECT_EQ("1 2 3 0 | 4 5 6 0", t.Seating(kBronze, 2));
  EXPECT_EQ("1 2 6 0 | 3 4 5 0", t.Seating(kBronze, 3)) << "other rounds untouched";
  EXPECT_EQ(Now(), t.Heat(kBronze, 2, 1).changeTime);
  EXPECT_EQ(Now(), t.Heat(kBronze, 2, 2).changeTime);
  EXPECT_NE(Now(), t.Heat(kBronze, 1, 1).changeTime);
  EXPECT_EQ(Now(), t.race.matrix.ClassMatrix(kBronze).changeTime);
  EXPECT_EQ((std::vector<std::string>{kCaution, Reprint("Bronze")}), t.prompter.Texts());
  EXPECT_EQ(MsgIcon::Information, t.prompter.Transcript()[1].icon);
  EXPECT_EQ(1, t.race.changeCounter);
  EXPECT_EQ((std::vector<std::pair<ViewTarget, int>>{{ViewTarget::Heats, 0}}), t.observer.seen);
  EXPECT_EQ(1u, d.seen.size());
}

// Each refusal shows its message, leaves every heat as it was and brings the
// dialog back with the entries and the class kept.
TEST(SwapPilotsTest, RefusedSwapsChangeNothingAndReturnToTheDialog) {
  struct Case {
    const char* name;
    int cls;
    int first;  // the first value entered
    Step step;
    std::string message;
  };
  const Case cases[] = {
      {.name = "a complete heat",
       .cls = kBronze,
       .first = 1,
       .step = Slots(kBronze, 1, 1, 1, 2, 1),
       .message = Text(182)},
      {.name = "two empty lanes",
       .cls = kSilver,
       .first = 1,
       .step = Slots(kSilver, 3, 1, 4, 2, 4),
       .message = "You entered the same pilot twice.  "},
      {.name = "the same slot",
       .cls = kBronze,
       .first = 1,
       .step = Slots(kBronze, 2, 1, 2, 1, 2),
       .message = "You entered the same pilot twice.  "},
      {.name = "a round the class does not have",
       .cls = kBronze,
       .first = 1,
       .step = Slots(kBronze, 5, 1, 1, 2, 1),
       .message = FormatText(791, 5, "Bronze", 4)},
      {.name = "a heat the round does not have",
       .cls = kBronze,
       .first = 1,
       .step = Slots(kBronze, 4, 1, 1, 2, 1),
       .message = FormatText(792, 2, 4, "Bronze", 1)},
      {.name = "lane 4 of a three-lane class",
       .cls = kBronze,
       .first = 2,
       .step = Slots(kBronze, 2, 2, 4, 1, 1),
       .message = FormatText(793, 4, 2, "Bronze", 3)},
      {.name = "the same pilot",
       .cls = kBronze,
       .first = 3,
       .step = Pilots(kBronze, 3, 3),
       .message = "You entered the same pilot twice.  "},
      {.name = "an inactive pilot",
       .cls = kBronze,
       .first = 3,
       .step = Pilots(kBronze, 3, 13),
       .message = "Could not do swap\nBoth pilots not active"},
      {.name = "a disqualified pilot",
       .cls = kBronze,
       .first = 14,
       .step = Pilots(kBronze, 14, 3),
       .message = "Could not do swap\nBoth pilots not active"},
      {.name = "a pilot of another class",
       .cls = kBronze,
       .first = 3,
       .step = Pilots(kBronze, 3, 8),
       .message = FormatText(794, 8, "Bronze")},
      {.name = "pilots in no open round",
       .cls = kBronze,
       .first = 15,
       .step = Pilots(kBronze, 15, 16),
       .message = FormatText(795, 15, 16, "Bronze")},
      {.name = "an invalid channel",
       .cls = kBronze,
       .first = 13,
       .step = Channels(kBronze, 13, 10),
       .message = FormatText(151, 0, 9, 11, 60, 100, 199)},
      {.name = "the same channel",
       .cls = kBronze,
       .first = 12,
       .step = Channels(kBronze, 12, 12),
       .message = "You entered the same channel twice"},
      // Two Silver pilots on channel 12, one on 40.
      {.name = "unequal channels",
       .cls = kSilver,
       .first = 12,
       .step = Channels(kSilver, 12, 40),
       .message = "The quantity of active pilots is not equal  on channels 12 and 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwapRace t;
    t.Complete(kBronze, 1, 1);
    t.Add({.cls = kBronze, .channel = 31, .active = 0});  // 13
    t.Add({.cls = kBronze, .channel = 32, .dq = 1});      // 14
    t.AddMany(kBronze, {33, 34});                         // 15, 16: never seated
    // Round 4 lost its second heat (rebuilt with fewer pilots, say).
    t.race.matrix.ClassMatrix(kBronze).rounds[3]->heats.pop_back();
    const std::string before = t.race.Encode();

    Director d;
    d.steps = {c.step, CancelDlg};
    EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
    EXPECT_EQ((std::vector<std::string>{kCaution, c.message}), t.prompter.Texts());
    EXPECT_EQ(MsgIcon::Error, t.prompter.Transcript()[1].icon);
    EXPECT_EQ(before, t.race.Encode());
    EXPECT_EQ(0, t.race.changeCounter);
    ASSERT_EQ(2u, d.seen.size());
    const Dlg& again = d.seen[1];
    EXPECT_TRUE(again.Checked(Dlg::ClassButton(c.cls))) << "the class is kept";
    EXPECT_EQ(std::to_string(c.first), again.Text(Dlg::kFirstValue)) << "the entries are kept";
  }
}

TEST(SwapPilotsTest, NoChannelInUseShowsMessage134ForEach) {
  SwapRace t;
  const std::string before = t.race.Encode();
  Director d;
  d.steps = {Channels(kBronze, 30, 31), CancelDlg};  // the refusal brings the dialog back
  EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ((std::vector<std::string>{kCaution, "There is no active pilot using channel 30",
                                      "There is no active pilot using channel 31"}),
            t.prompter.Texts());
  EXPECT_EQ(before, t.race.Encode());
}

// A slot swap is taken even when it seats two pilots of one channel together;
// the check after it names the class and round, and the dialog comes back
// until a second swap clears it.
TEST(SwapPilotsTest, ConflictFromASlotSwapKeepsTheDialogOpenUntilResolved) {
  SwapRace t;
  Director d;
  d.steps = {Slots(kBronze, 1, 1, 3, 2, 2),   // pilot 5 (channel 12) beside pilot 2
             Slots(kBronze, 1, 1, 2, 2, 1)};  // pilot 2 and pilot 4 change places
  EXPECT_TRUE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ((std::vector<std::string>{kCaution, Conflict("Bronze", 1), Reprint("Bronze")}),
            t.prompter.Texts());
  EXPECT_EQ(MsgIcon::Error, t.prompter.Transcript()[1].icon);
  EXPECT_EQ("1 4 5 0 | 2 3 6 0", t.Seating(kBronze, 1));
  ASSERT_EQ(2u, d.seen.size());
  EXPECT_EQ(kBronze, d.seen[1].cls);
  EXPECT_EQ(1, t.race.changeCounter);
  EXPECT_EQ(0, t.race.matrix.ClassMatrix(kBronze).FirstChannelClashRound(t.race.pilots));
}

// Giving up on a conflict takes back every swap this command made.
TEST(SwapPilotsTest, CancelWhileAConflictRemainsPutsEveryHeatBack) {
  SwapRace t;
  const std::string before = t.race.Encode();
  Director d;
  // One swap that leaves a conflict, a harmless one in Silver, then give up.
  d.steps = {Slots(kBronze, 1, 1, 3, 2, 2), Slots(kSilver, 2, 1, 1, 2, 1), CancelDlg};
  EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ((std::vector<std::string>{kCaution, Conflict("Bronze", 1), Conflict("Bronze", 1),
                                      FormatText(797, "Bronze", 1)}),
            t.prompter.Texts());
  EXPECT_EQ(before, t.race.Encode());
  EXPECT_EQ(0, t.race.changeCounter);
  EXPECT_TRUE(t.observer.seen.empty());
}

TEST(SwapPilotsTest, PilotSwapExchangesThemInEveryRoundNotStarted) {
  SwapRace t;
  t.Complete(kBronze, 1, 2);  // round 1 has started
  Director d;
  d.steps = {Pilots(kBronze, 3, 6)};
  EXPECT_TRUE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ("1 2 3 0 | 4 5 6 0", t.Seating(kBronze, 1));
  EXPECT_EQ("1 2 4 0 | 6 5 3 0", t.Seating(kBronze, 2));
  EXPECT_EQ("1 2 3 0 | 6 4 5 0", t.Seating(kBronze, 3));
  EXPECT_EQ("2 6 4 0 | 1 5 3 0", t.Seating(kBronze, 4));
  EXPECT_EQ(Now(), t.Heat(kBronze, 2, 2).changeTime);
  EXPECT_NE(Now(), t.Heat(kBronze, 2, 1).changeTime) << "a heat holding neither is not touched";
  EXPECT_NE(Now(), t.Heat(kBronze, 1, 2).changeTime) << "a round that has started is not touched";
  EXPECT_EQ((std::vector<std::string>{kCaution, Reprint("Bronze")}), t.prompter.Texts());
}

// Pilots 2 and 5 share channel 12: the channel test is never made, even in
// heats where the other one's channel is seated (his own).
TEST(SwapPilotsTest, PilotsOnOneChannelNeverConflict) {
  SwapRace t;
  Director d;
  d.steps = {Pilots(kBronze, 2, 5)};
  EXPECT_TRUE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ("1 5 3 0 | 4 2 6 0", t.Seating(kBronze, 1));
  EXPECT_EQ("5 3 4 0 | 1 2 6 0", t.Seating(kBronze, 4));
  EXPECT_EQ((std::vector<std::string>{kCaution, Reprint("Bronze")}), t.prompter.Texts());
}

// Swapping pilots 1 and 2 is fine in rounds 1-3 and in round 4's first heat,
// but seats pilot 2 beside pilot 5 (both channel 12) in round 4's second heat:
// every heat swapped before it is put back, change times included.
TEST(SwapPilotsTest, PilotSwapConflictInRound4LeavesEveryRoundAsItWas) {
  SwapRace t;
  const std::string before = t.race.Encode();
  Director d;
  d.steps = {Pilots(kBronze, 1, 2), CancelDlg};
  EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ((std::vector<std::string>{kCaution, "Could not do pilot swap\nWould cause channel conflict"}),
            t.prompter.Texts());
  EXPECT_EQ(before, t.race.Encode());
  EXPECT_EQ(2u, d.seen.size()) << "the dialog comes back";

  // The class matrix operation on its own names the round.
  HALVOMatrix& m = t.race.matrix.ClassMatrix(kBronze);
  const PilotSwapResult r = SwapPilotsInOpenRounds(m, 1, 2, t.race.pilots);
  EXPECT_EQ(4, r.conflictRound);
  EXPECT_EQ(before, t.race.Encode());
}

TEST(SwapPilotsTest, ChannelSwapExchangesThePilotsOfTwoChannels) {
  SwapRace t;
  Director d;
  d.steps = {Channels(kBronze, 11, 16)};  // pilots 1 and 6
  EXPECT_TRUE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ("6 2 3 0 | 4 5 1 0", t.Seating(kBronze, 1));
  EXPECT_EQ("6 2 1 0 | 3 4 5 0", t.Seating(kBronze, 3));
  EXPECT_EQ(Now(), t.Heat(kBronze, 1, 1).changeTime);
  EXPECT_EQ((std::vector<std::string>{kCaution, Reprint("Bronze")}), t.prompter.Texts());
}

// Channel 14 has pilots 4 and 6, but 6 misses round 2, so only 4 is swapped
// with pilot 2 (channel 12) - which seats 4 beside 6 in round 1. The swap is
// undone, message 309 shown, and the command ends without the dialog.
TEST(SwapPilotsTest, ChannelSwapThatWouldConflictIsUndoneAndEndsTheCommand) {
  TestRace t;
  for (int ch : {11, 12, 13, 14, 15, 14}) t.Add({kBronze, ch});
  t.race.ComputeClassStatistics();
  t.Seat(kBronze, 3, {{{1, 2, 6}, {3, 4, 5}}, {{1, 2, 3}, {4, 5, 0}}});
  t.Advance(60);
  t.prompter.Yes();
  const std::string before = t.race.Encode();
  Director d;
  d.steps = {Channels(kBronze, 12, 14)};
  EXPECT_FALSE(SwapPilotsCommand(t.race, t.prompter, d.Show()));
  EXPECT_EQ((std::vector<std::string>{kCaution, "Could not do pilot swap\nWould cause channel conflict"}),
            t.prompter.Texts());
  EXPECT_EQ(1u, d.seen.size());
  EXPECT_EQ(before, t.race.Encode());
}

}  // namespace zelta
