// Class names and indexes, channel ranges, drop-down rows, the plane record's
// rules and the pilot's plane queries.
#include <gtest/gtest.h>

#include <string>

#include "common/Prompter.h"
#include "forms/Form.h"
#include "race/records/Classes.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "support/MessageNumbers.h"

namespace zelta {

namespace {

// The adjacent literals join into one text of three lines. It is compared whole, spelling and line
// breaks included, so it has to change together with the program's message.
const char* const kRangeMessage =
    "Channel must be between 0 and 9 (50MHz),\nor between 11 and 60 (72MHZ Aircraft),\nor between 100 and "
    "199 (SS "
    "Psuedo Channels)";

// Just 0 to 2 are classes. Any other number tried, right beside the range or far from it, gives
// the name "Unknown" and the index -1 instead of an error.
TEST(ClassesTest, NamesAndIndexes) {
  struct Case {
    int32_t cls;
    const char* name;
    int32_t index;
  } cases[] = {
      {0, "Bronze", 0},   {1, "Silver", 1},    {2, "Gold", 2},
      {3, "Unknown", -1}, {-1, "Unknown", -1}, {100, "Unknown", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassName(c.cls), c.name) << c.cls;
    EXPECT_EQ(ClassIndex(c.cls), c.index) << c.cls;
  }
}

// Channels 11 to 60 pass without a word. Those from 0 to 9 and from 100 to 199 pass silently
// without confirm, but with it the answer decides: 5 with Yes is accepted, 100 with No is refused.
// Everything else, such as 10, 61, 99 or 200, gets the range error whatever confirm says.
TEST(ClassesTest, ValidateChannel) {
  enum Shown { kNone, kQuestion, kRangeError };
  struct Case {
    int32_t channel;
    bool confirm;
    MsgAnswer answer;  // to a question, when one is asked
    bool ok;
    Shown shown;
  } cases[] = {
      {11, true, MsgAnswer::Yes, true, kNone},          {60, true, MsgAnswer::Yes, true, kNone},
      {0, false, MsgAnswer::No, true, kNone},           {9, false, MsgAnswer::No, true, kNone},
      {199, false, MsgAnswer::No, true, kNone},         {5, true, MsgAnswer::Yes, true, kQuestion},
      {100, true, MsgAnswer::No, false, kQuestion},     {199, true, MsgAnswer::Yes, true, kQuestion},
      {10, false, MsgAnswer::Yes, false, kRangeError},  {10, true, MsgAnswer::Yes, false, kRangeError},
      {61, true, MsgAnswer::Yes, false, kRangeError},   {99, false, MsgAnswer::Yes, false, kRangeError},
      {200, false, MsgAnswer::Yes, false, kRangeError}, {-1, true, MsgAnswer::Yes, false, kRangeError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + (c.confirm ? " confirm" : ""));
    NumberCheckingPrompter prompter;
    // The answer is set even where no question is expected; the Yes in the range error cases shows
    // that it cannot make a wrong channel pass.
    prompter.Answer(c.answer);
    EXPECT_EQ(ValidateChannel(c.channel, c.confirm, prompter), c.ok);
    const auto& shown = prompter.Transcript();
    switch (c.shown) {
      case kNone:
        EXPECT_TRUE(shown.empty());
        break;
      case kQuestion:
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Are you sure the pilot is channel " + std::to_string(c.channel) + " ?");
        EXPECT_EQ(shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(shown[0].icon, MsgIcon::Question);
        break;
      case kRangeError:
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kRangeMessage);
        EXPECT_EQ(shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
        break;
    }
  }
}

// One row more than the entries, at most 9, and none for an empty or negative count: 3 gives 4, 8
// gives 9, and 20 stays at 9.
TEST(ClassesTest, DropDownRows) {
  struct Case {
    int entries, rows;
  } cases[] = {{0, 0}, {-1, 0}, {1, 2}, {3, 4}, {8, 9}, {20, 9}};
  for (const auto& c : cases) EXPECT_EQ(DropDownRows(c.entries), c.rows) << c.entries;
}

// Pins entries by position, so inserting or removing one in the middle is noticed. "Thunder Tiger"
// is expected twice among the engines, at 4 and at 11; dropping the first would move the second.
TEST(PlaneTest, ChoiceListsStartWithUnknown) {
  EXPECT_STREQ(kPlaneTypes[0], "Unknown");
  EXPECT_STREQ(kPlaneTypes[14], "Zero");
  EXPECT_STREQ(kPlaneColours[0], "Unknown");
  EXPECT_STREQ(kPlaneColours[10], "Yellow");
  EXPECT_STREQ(kPlaneEngines[0], "Unknown");
  EXPECT_STREQ(kPlaneEngines[4], "Thunder Tiger");
  EXPECT_STREQ(kPlaneEngines[11], "Thunder Tiger");
}

// The changes in the next test are chosen against these values, for example backup from 1 to 0, so
// a value altered here may turn one of them into no change.
HALVOPlane SamplePlane() {
  HALVOPlane p;
  p.backup = 1;
  p.type = "Yak";
  p.colour = "Red";
  p.engine = "Saito";
  p.pilot = 3;
  p.number = 4;
  p.safetyChecked = 1;
  p.multiEngine = 1;
  return p;
}

// The source gets format 0 while the copy keeps its own 100, and the two still count as the same.
TEST(PlaneTest, AssignCopiesAllButTheFormatAndDiffersSeesEachField) {
  HALVOPlane source = SamplePlane();
  source.format = 0;
  HALVOPlane copy;
  copy.Assign(source);
  EXPECT_FALSE(copy.Differs(source));
  EXPECT_EQ(copy.format, 100);

  // Assigning a plane to itself must not lose its texts.
  copy.Assign(copy);
  EXPECT_FALSE(copy.Differs(source));
  EXPECT_EQ(copy.type, "Yak");

  // One change for each compared field. "yak" and "Red " show that texts are compared exactly,
  // with letter case and trailing blanks.
  void (*changes[])(HALVOPlane&) = {
      [](HALVOPlane& p) { p.backup = 0; },        [](HALVOPlane& p) { p.type = "yak"; },
      [](HALVOPlane& p) { p.colour = "Red "; },   [](HALVOPlane& p) { p.engine = ""; },
      [](HALVOPlane& p) { p.pilot = 2; },         [](HALVOPlane& p) { p.number = 5; },
      [](HALVOPlane& p) { p.safetyChecked = 0; }, [](HALVOPlane& p) { p.multiEngine = 0; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    // A fresh plane each round, so that a single compared field differs and a field missing from
    // Differs cannot hide behind another.
    HALVOPlane changed = SamplePlane();
    changes[i](changed);
    EXPECT_TRUE(changed.Differs(source)) << "change " << i;
  }
  HALVOPlane formatOnly = SamplePlane();
  formatOnly.format = 55;
  EXPECT_FALSE(formatOnly.Differs(source));
}

PlaneList Planes(std::initializer_list<std::pair<int32_t, int32_t>> backupAndChecked) {
  PlaneList list;
  for (const auto& [backup, checked] : backupAndChecked) {
    auto p = std::make_unique<HALVOPlane>();
    // Numbers start at 1, as the size is read before the plane is added; the first pair becomes
    // plane 1.
    p->number = static_cast<int32_t>(list.size() + 1);
    p->backup = backup;
    p->safetyChecked = checked;
    list.push_back(std::move(p));
  }
  return list;
}

// Slots hold plane numbers, and the first slot with a plane of the wanted kind decides; 0 means
// there is none. A pilot without a primary plane counts as checked, since nothing is left to
// check. Slots with 0, a negative number or a number past the list are passed over: with {9, 2}
// the search goes on to plane 2.
TEST(PilotPlanesTest, PrimaryAndBackupFollowTheSlots) {
  // Plane 1: backup; plane 2: primary, not checked; plane 3: primary, checked.
  PlaneList planes = Planes({{1, 1}, {0, 0}, {0, 1}});
  struct Case {
    const char* name;
    std::vector<int32_t> slots;
    int32_t primary, backup;
    bool checked;
  } cases[] = {
      {"no planes", {}, 0, 0, true},
      {"backup only", {1}, 0, 1, true},
      {"unchecked primary then backup", {2, 1}, 2, 1, false},
      {"checked primary", {3}, 3, 0, true},
      {"two primaries: the first counts", {3, 2}, 3, 0, true},
      {"a slot beyond the plane list", {9, 2}, 2, 0, false},
      {"slot 0 and negative", {0, -4}, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HALVOPilot pilot(1);
    for (size_t i = 0; i < c.slots.size(); ++i) pilot.planeSlots[i] = c.slots[i];
    pilot.planeCount = static_cast<int32_t>(c.slots.size());
    EXPECT_EQ(pilot.PrimaryPlaneNumber(planes), c.primary);
    EXPECT_EQ(pilot.BackupPlaneNumber(planes), c.backup);
    EXPECT_EQ(pilot.PrimaryPlaneSafetyChecked(planes), c.checked);
  }

  // Slots past the plane count are not the pilot's planes.
  HALVOPilot pilot(1);
  pilot.planeSlots[0] = 1;
  pilot.planeSlots[1] = 2;
  pilot.planeCount = 1;
  // Slot 0 holds plane 1, a backup, and the primary plane 2 in slot 1 lies past the count of 1, so
  // none is found.
  EXPECT_EQ(pilot.PrimaryPlaneNumber(planes), 0);
  pilot.planeCount = 99;  // a damaged count reads no further than the slots
  EXPECT_EQ(pilot.PrimaryPlaneNumber(planes), 2);
}

}  // namespace

}  // namespace zelta
