// The Pilot dialog's rules while the director types, and its check on OK.
#include <gtest/gtest.h>

#include <string>

#include "DirectorScript.h"
#include "race/registration/PilotForm.h"

namespace zelta {

namespace {

using F = PilotForm;

// Each test gets a new fixture, so the roster starts as these four pilots again. They are appended
// so that roster order differs from the sorted order the form shows. Register() passes the race
// and the roster to the form's constructor, so a test that needs other race settings changes
// fx.race before calling it.
struct PilotFormTest : ::testing::Test {
  PilotFormTest() {
    fx.roster.Append(RosterPilot("300", "Ann", "Baker"));
    fx.roster.Append(RosterPilot("1200", "Carl", "Dunn"));
    fx.roster.Append(RosterPilot("abc", "Eve", "Frost"));
    fx.roster.Append(RosterPilot("ABD", "Gus", "Hill"));
  }
  PilotForm Register() { return PilotForm(F::Purpose::Register, HALVOPilot(1), fx.race, fx.roster.Pilots()); }
  RaceFixture fx;
};

TEST_F(PilotFormTest, AmaListIsSortedAndAChoiceFillsThePersonalFields) {
  PilotForm form = Register();
  EXPECT_EQ(form.Caption(), "Register Pilot");
  EXPECT_EQ(form.Focus(), F::kAma);
  // The numbers sort as text: "1200" comes before "300" because '1' is less than '3'. Case is
  // ignored, since a plain byte comparison would put "ABD" before "abc".
  ASSERT_EQ(form.Items(F::kAma), (std::vector<std::string>{"1200", "300", "abc", "ABD"}));
  // The list entry points at the roster's own record, not at a copy. Index 1 of the sorted list is
  // the pilot appended first, so list positions must not be used as roster positions.
  EXPECT_EQ(form.AmaItems()[1].record, &fx.roster.At(0));

  form.SetText(F::kCategory, "Sport");
  form.ChooseAma(1);
  EXPECT_EQ(form.Text(F::kAma), "300");
  EXPECT_EQ(form.Text(F::kFirstName), "Ann");
  EXPECT_EQ(form.Text(F::kLastName), "Baker");
  EXPECT_EQ(form.Text(F::kAddress), "1 Field Road");
  EXPECT_EQ(form.Text(F::kCity), "Austin");
  EXPECT_EQ(form.Text(F::kState), "TX");
  EXPECT_EQ(form.Text(F::kPostalCode), "78701");
  EXPECT_EQ(form.Text(F::kOrgNumber), "Z300");
  EXPECT_EQ(form.Text(F::kDayPhone), "555-0100");
  EXPECT_EQ(form.Text(F::kEmail), "Ann@example.org");
  EXPECT_EQ(form.Text(F::kCategory), "Sport");  // not personal data
}

TEST_F(PilotFormTest, OnlyTheFirstTypedMatchFillsButListChoicesAlwaysDo) {
  PilotForm form = Register();
  form.SetText(F::kAma, "999");
  form.LeaveAma();  // not on file: nothing taken
  EXPECT_EQ(form.Text(F::kFirstName), "");

  // The failed lookup of "999" did not use up the one fill that typing is granted, so this first
  // match still fills the fields.
  form.SetText(F::kAma, " 1200 ");  // stray blanks go on OK anyway
  form.LeaveAma();
  EXPECT_EQ(form.Text(F::kFirstName), "Carl");

  // "300" is on file too, but Carl's data has already been taken, so a later typed number leaves
  // the names as they are.
  form.SetText(F::kAma, "300");
  form.LeaveAma();
  EXPECT_EQ(form.Text(F::kFirstName), "Carl");

  // Index 3 of the sorted list is "ABD". A choice from the list replaces the fields even after the
  // typed fill is spent.
  form.ChooseAma(3);
  EXPECT_EQ(form.Text(F::kFirstName), "Gus");
}

TEST_F(PilotFormTest, PassingThroughTheAmaFieldOfAModifiedPilotKeepsHisRaceData) {
  // The race holds its own copy of the pilot, with an address that differs from the roster's "1
  // Field Road". If leaving the field looked up 300 again, the roster's address would overwrite
  // the newer one.
  HALVOPilot inRace = RosterPilot("300", "Ann", "Baker");
  inRace.address = "9 New Street";
  PilotForm form(F::Purpose::Modify, inRace, fx.race, fx.roster.Pilots());
  EXPECT_EQ(form.Caption(), "Modify Pilot");
  form.LeaveAma();
  EXPECT_EQ(form.Text(F::kAddress), "9 New Street");
}

TEST_F(PilotFormTest, CityChoiceSetsItsStateAndUpperCaseFieldsStayUpperCase) {
  PilotForm form = Register();
  ASSERT_EQ(form.Items(F::kCity).size(), 44u);
  ASSERT_EQ(form.Items(F::kState).size(), 55u);
  EXPECT_EQ(form.Items(F::kCity).back(), "Sun City West");
  form.ChooseCity(43);
  EXPECT_EQ(form.Text(F::kCity), "Sun City West");
  EXPECT_EQ(form.Text(F::kState), "AZ");
  // The second choice replaces the "AZ" left by the first, so the state follows each city chosen
  // and is not just filled when empty.
  form.ChooseCity(0);
  EXPECT_EQ(form.Text(F::kState), "NM");

  form.SetText(F::kState, "tx");
  form.SetText(F::kMiddleInitial, "q");
  // The last character takes two bytes in UTF-8, and its upper case changes the second byte from
  // A9 to 89. A conversion limited to ASCII would leave it alone.
  form.SetText(F::kOrgNumber, "z12-\xC3\xA9");  // é
  form.SetText(F::kLastName, "mcRae");
  EXPECT_EQ(form.Text(F::kState), "TX");
  EXPECT_EQ(form.Text(F::kMiddleInitial), "Q");
  EXPECT_EQ(form.Text(F::kOrgNumber), "Z12-\xC3\x89");  // É
  EXPECT_EQ(form.Text(F::kLastName), "mcRae");
}

TEST_F(PilotFormTest, ClassButtonsFollowTheClassesOfTheRace) {
  // Both arrays run Bronze, Silver, Gold. A selected value of -1 means that no button is chosen
  // and the director has to pick one.
  struct Case {
    std::array<int32_t, 3> used;
    std::array<bool, 3> enabled;
    int selected;
  } cases[] = {
      {{0, 1, 0}, {false, false, false}, 1},  // one class: fixed
      {{1, 0, 1}, {true, false, true}, -1},
      {{1, 1, 1}, {true, true, true}, -1},
  };
  const int buttons[] = {F::kBronze, F::kSilver, F::kGold};
  for (const auto& c : cases) {
    fx.race.classUsed = c.used;
    PilotForm form = Register();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.Enabled(buttons[i]), c.enabled[i]) << i;
    EXPECT_EQ(form.SelectedClass(), c.selected);
    // This comes after the check of SelectedClass() because a click that succeeds changes the
    // selection.
    EXPECT_EQ(form.SelectClass(1), c.enabled[1]);  // a disabled button cannot be clicked
  }
}

TEST_F(PilotFormTest, FastRegistrationFixesTheStatusAndLeavesOutContactData) {
  // The flag has to be set before Register(), which builds the form from the race.
  fx.race.fastPilotRegistration = 1;
  PilotForm form = Register();
  EXPECT_TRUE(form.Checked(F::kActive));
  EXPECT_TRUE(form.Checked(F::kPaid));
  EXPECT_TRUE(form.Checked(F::kWaiver));
  EXPECT_FALSE(form.Checked(F::kDisqualified));
  EXPECT_FALSE(form.SetChecked(F::kDisqualified, true));
  for (int c : {F::kOrgNumber, F::kAddress, F::kCity, F::kState, F::kPostalCode, F::kDayPhone, F::kNightPhone,
                F::kCellPhone, F::kEmail, F::kPager}) {
    EXPECT_FALSE(form.Enabled(c)) << c;
    EXPECT_FALSE(form.SetText(c, "x")) << c;
  }
  EXPECT_TRUE(form.Enabled(F::kFirstName));
  EXPECT_TRUE(form.Enabled(F::kCategory));

  // A roster pilot still brings his data along.
  form.ChooseAma(1);
  EXPECT_EQ(form.Text(F::kAddress), "1 Field Road");

  // Modify Pilot is never fast.
  PilotForm modify(F::Purpose::Modify, HALVOPilot(1), fx.race, fx.roster.Pilots());
  EXPECT_TRUE(modify.Enabled(F::kAddress));
  EXPECT_FALSE(modify.Checked(F::kPaid));
}

TEST_F(PilotFormTest, ChannelSpinAcceleratesAndStaysInRange) {
  PilotForm form = Register();
  EXPECT_EQ(form.Text(F::kChannel), "-1");  // a new pilot has no channel yet
  EXPECT_TRUE(form.SelectsAllOnFocus(F::kChannel));
  EXPECT_TRUE(form.ReadOnly(F::kPilotNumber));
  EXPECT_FALSE(form.SetText(F::kPilotNumber, "7"));

  // One step up from -1 gives 1, not the 0 that plain adding would give.
  form.SpinChannel(+1);
  EXPECT_EQ(form.Text(F::kChannel), "1");
  form.SetText(F::kChannel, "10");
  // The time held sets the step: 1 below 1000 ms, 3 from 1000 ms and 6 from 2000 ms. Starting at
  // 10 the values run 11, 12, 15, 18, 24, then down by 6 to 18 and by 1 to 17.
  struct Step {
    int direction, heldMs;
    const char* expect;
  } steps[] = {{+1, 0, "11"},    {+1, 999, "12"},  {+1, 1000, "15"}, {+1, 1999, "18"},
               {+1, 2000, "24"}, {-1, 5000, "18"}, {-1, 0, "17"}};
  for (const auto& s : steps) {
    form.SpinChannel(s.direction, s.heldMs);
    EXPECT_EQ(form.Text(F::kChannel), s.expect) << s.heldMs;
  }
  form.SetText(F::kChannel, "197");
  // 197 + 6 would be 203 and is held at 199; below, 2 - 6 would be -4 and is held at 0.
  form.SpinChannel(+1, 3000);
  EXPECT_EQ(form.Text(F::kChannel), "199");
  form.SetText(F::kChannel, "2");
  form.SpinChannel(-1, 3000);
  EXPECT_EQ(form.Text(F::kChannel), "0");
}

TEST_F(PilotFormTest, CheckOnOkTrimsAndNamesTheFirstFieldAtFault) {
  // A name of nothing but white space counts as missing, and a number too large for a 32-bit
  // integer gets the same message as text that is no number.
  struct Case {
    int control;
    std::string text;
    std::string message;
  } cases[] = {
      {F::kAma, std::string(33, '7'), "Please enter no more than 32 characters."},
      {F::kFirstName, " \t\r\n", "You must enter\nFirst Name"},
      {F::kMiddleInitial, "ABCDEF", "Please enter no more than 5 characters."},
      {F::kLastName, "", "You must enter\nLast Name"},
      {F::kChannel, "12a", "Please enter an integer."},
      {F::kChannel, "", "Please enter an integer."},
      {F::kChannel, "99999999999", "Please enter an integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    PilotForm form = Register();
    form.SetText(F::kAma, std::string(32, '7'));  // the longest number that fits
    form.SetText(F::kFirstName, "John");
    form.SetText(F::kLastName, "Smith");
    form.SetText(F::kChannel, "22");
    // The case's text goes in last, over an otherwise acceptable form, so the message can come
    // from this one field alone.
    form.SetText(c.control, c.text);
    fx.prompter.Clear();
    FormCheck check = form.Validate(fx.prompter);
    EXPECT_FALSE(check.accepted);
    EXPECT_EQ(check.focus, c.control);
    EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{c.message});
  }

  PilotForm form = Register();
  form.SetText(F::kFirstName, "  John\t");
  form.SetText(F::kLastName, "Smith\r\n");
  form.SetText(F::kCategory, " Expert ");
  form.SetText(F::kChannel, " 22 ");
  fx.prompter.Clear();
  EXPECT_TRUE(form.Validate(fx.prompter).accepted);
  EXPECT_TRUE(fx.prompter.Texts().empty());
  HALVOPilot p(1);
  // ApplyTo() follows an accepted Validate(), which has trimmed the names and found the channel to
  // be a number.
  form.ApplyTo(p);
  EXPECT_EQ(p.firstName, "John");
  EXPECT_EQ(p.lastName, "Smith");
  EXPECT_EQ(p.category, " Expert ");  // kept as typed
  EXPECT_EQ(p.channel, 22);
  EXPECT_EQ(p.lastChangeTime, kTestNow);
}

TEST_F(PilotFormTest, DropDownListsOpenToTheirEntriesPlusOneAtMostNine) {
  PilotForm form = Register();
  // The 44 cities plus one are cut to 9 rows, the 4 roster numbers give 5, and a field without a
  // list gives 0.
  EXPECT_EQ(form.DropDownRows(F::kCity), 9);
  EXPECT_EQ(form.DropDownRows(F::kAma), 5);
  EXPECT_EQ(form.DropDownRows(F::kFirstName), 0);
}

}  // namespace

}  // namespace zelta
