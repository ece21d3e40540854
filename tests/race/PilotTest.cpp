/*
 * Checks the pilot record against roster bytes that the test support builds on its own, so that a
 * mistake shared by the program's reading and writing cannot cancel itself out. Bytes pass through
 * DecodeRoster into pilots, and Serialize turns a pilot back into bytes to compare with the
 * expected ones. Earlier, odd and newer format numbers go the same way, as do texts in code page
 * and wide form. The later tests change pilots in memory: class stamps, plane slots, copying, the
 * comparisons and the display names. The comparison tests share one table of single field changes,
 * so a new field needs a row there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/Roster.h"
#include "race/records/HALVOPilot.h"
#include "support/FixedClock.h"
#include "support/MessageNumbers.h"
#include "support/RosterBytes.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using rosterfile::Text;

// Reads a roster made of these pilots through the program's reader.
PilotList ReadBack(const std::vector<rosterfile::Pilot>& pilots) {
  // A failed read is reported here but does not stop the calling test, so callers check the size
  // before they take an element.
  PilotList out;
  EXPECT_THAT(DecodeRoster(rosterfile::Roster(pilots), out), EndsAs(RosterReadStatus::Ok));
  return out;
}

// The expected bytes of one record without the roster around it, made without the program's own
// Serialize.
std::string BodyBytes(const rosterfile::Pilot& p) {
  rosterfile::Bytes b;
  rosterfile::Body(b, p);
  return b.str();
}

// Serialize works in both directions, and an archive made without bytes is for writing; this is
// why the pilot is not const.
std::string SerializedBody(HALVOPilot& p) {
  Archive ar;
  p.Serialize(ar);
  return ar.TakeBytes();
}

TEST(PilotRecordTest, ReadsEveryFieldOfTheCurrentLayout) {
  auto read = ReadBack({rosterfile::Sample(4)});
  ASSERT_EQ(read.size(), 1u);
  const HALVOPilot& p = *read[0];
  EXPECT_EQ(p.number, 4);
  EXPECT_EQ(p.active, 0);
  EXPECT_EQ(p.planeCount, 2);
  EXPECT_EQ(p.paid, 1);
  EXPECT_EQ(p.waiver, 1);
  EXPECT_EQ(p.cls, 2);
  EXPECT_EQ(p.classIndex, 2);
  EXPECT_EQ(p.lastName, "Smith4");
  EXPECT_EQ(p.firstName, "John");
  EXPECT_EQ(p.middleInitial, "Q");
  EXPECT_EQ(p.city, "Austin");
  EXPECT_EQ(p.state, "TX");
  EXPECT_EQ(p.postalCode, "78701");
  EXPECT_EQ(p.address, "1 Main St");
  EXPECT_EQ(p.reserved1, "r1");
  EXPECT_EQ(p.reserved2, "r2");
  EXPECT_EQ(p.orgNumber, "Z-4");
  EXPECT_EQ(p.ama, "A4");
  EXPECT_EQ(p.channel, 23);
  EXPECT_EQ(p.reservedA, 7);
  EXPECT_EQ(p.reservedB, 9);
  EXPECT_EQ(p.classChangeTime, 1700000000);
  // All eight slots are stored whatever the plane count says: the count here is 2, yet slot 7
  // comes back as 11.
  const int32_t slots[8] = {3, 4, 0, 0, 0, 0, 0, 11};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.planeSlots[i], slots[i]) << "slot " << i;
  EXPECT_EQ(p.dayPhone, "555-0101");
  EXPECT_EQ(p.nightPhone, "555-0102");
  EXPECT_EQ(p.cellPhone, "555-0103");
  EXPECT_EQ(p.email, "john@example.org");
  EXPECT_EQ(p.pager, "555-0104");
  EXPECT_EQ(p.category, "Senior");
  EXPECT_EQ(p.dq, 1);
  EXPECT_EQ(p.format, 100);
  EXPECT_EQ(p.lastChangeTime, 1700000100);
  EXPECT_EQ(p.flyOff, 5);
}

// Writing an unchanged pilot must not alter a byte, or saving a roster would change records nobody
// edited.
TEST(PilotRecordTest, WritesTheSameBytesItRead) {
  auto sample = rosterfile::Sample(3);
  auto read = ReadBack({sample});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(SerializedBody(*read[0]), BodyBytes(sample));

  // Not disqualified: item 15 is a blank.
  sample.dqMark = " ";
  read[0]->dq = 0;
  EXPECT_EQ(SerializedBody(*read[0]), BodyBytes(sample));
}

// The defaults of the program's pilot and of the test's own must agree in every stored field; a
// number given at construction changes just that one.
TEST(PilotRecordTest, NewPilotHasTheDefaultsAndWritesThem) {
  HALVOPilot p;
  EXPECT_EQ(SerializedBody(p), BodyBytes(rosterfile::Pilot{}));
  HALVOPilot numbered(12);
  rosterfile::Pilot expected;
  expected.number = 12;
  EXPECT_EQ(SerializedBody(numbered), BodyBytes(expected));
}

TEST(PilotRecordTest, RecordWrittenAndReadBackIsEqual) {
  HALVOPilot p;
  p.ama = "998877";
  p.lastName = "Zoë";      // needs the code page, not the wide form
  p.firstName = "Łukasz";  // needs the wide form
  p.SetClass(1);
  p.channel = 42;
  p.planeSlots[0] = 1;
  p.planeCount = 1;
  p.dq = 1;
  p.flyOff = 3;
  p.lastChangeTime = 123;
  p.category = "Open";
  PilotList list;
  list.push_back(std::make_unique<HALVOPilot>());
  // The list owns its pilots, so p is copied into an element of it and stays free for the
  // comparison afterwards.
  list[0]->Assign(p);
  PilotList back;
  ASSERT_THAT(DecodeRoster(EncodeRoster(list), back), EndsAs(RosterReadStatus::Ok));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_TRUE(back[0]->Equal(p));
  // Checked apart from Equal, which does not look at the category.
  EXPECT_EQ(back[0]->category, "Open");
  EXPECT_EQ(back[0]->firstName, "Łukasz");
  EXPECT_EQ(back[0]->lastName, "Zoë");
}

// Letter case, blanks and a partial mark all matter: anything but the two letters "DQ" reads as
// not disqualified, without an error.
TEST(PilotRecordTest, OnlyTheExactMarkDQDisqualifies) {
  const struct {
    const char* mark;
    int32_t dq;
  } cases[] = {{"DQ", 1}, {"dq", 0}, {"DQ ", 0}, {" DQ", 0}, {"Dq", 0}, {" ", 0}, {"", 0}, {"D", 0}};
  for (const auto& c : cases) {
    auto p = rosterfile::Sample();
    p.dqMark = c.mark;
    auto read = ReadBack({p});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->dq, c.dq) << "mark \"" << c.mark << "\"";
  }
}

// Format 0 has no last two ints, so lastChangeTime becomes 0 and flyOff -1. In memory the format
// is raised to 100 at once.
TEST(PilotRecordTest, EarlierLayoutIsSkippedExactlyAndGetsTheNewFieldsDefaults) {
  auto old = rosterfile::Sample(1);
  old.format = 0;
  old.reserveMarker = 0;  // read and discarded whatever it holds
  auto next = rosterfile::Sample(2);
  // The current record stands between two old ones, so reading one int too many or too few from an
  // old record would garble the one after it.
  auto read = ReadBack({old, next, old});
  ASSERT_EQ(read.size(), 3u);
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(read[i]->ama, "A1");
    EXPECT_EQ(read[i]->category, "Senior");
    EXPECT_EQ(read[i]->format, 100);
    EXPECT_EQ(read[i]->lastChangeTime, 0);
    EXPECT_EQ(read[i]->flyOff, -1);
  }
  EXPECT_EQ(read[1]->ama, "A2");
  EXPECT_EQ(read[1]->lastChangeTime, 1700000100);
  EXPECT_EQ(read[1]->flyOff, 5);

  // It comes out in the current layout.
  auto current = old;
  current.format = 100;
  // The marker is not kept from the file; 33 is written whatever was read.
  current.reserveMarker = 33;
  current.lastChangeTime = 0;
  current.flyOff = -1;
  EXPECT_EQ(SerializedBody(*read[0]), BodyBytes(current));
}

// Just format 0 takes the short layout. 1, 99 and even -1 are read in full and keep their number
// in memory, but 100 is what gets written.
TEST(PilotRecordTest, FormatsBelowTheCurrentOneReadTheLastTwoInts) {
  for (int32_t format : {1, 99, -1}) {
    auto p = rosterfile::Sample();
    p.format = format;
    auto read = ReadBack({p});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->format, format);
    EXPECT_EQ(read[0]->flyOff, 5);
    // Whatever it was read as, it is written in the current layout.
    p.format = 100;
    EXPECT_EQ(SerializedBody(*read[0]), BodyBytes(p));
  }
}

// 101 is the first number above the current format. A readable pilot comes before the newer one,
// yet the list must end up empty: a roster is read whole or not at all.
TEST(PilotRecordTest, NewerFormatStopsTheReadWithMessage264) {
  for (int32_t format : {101, 0x7FFFFFFF}) {
    auto p = rosterfile::Sample();
    p.format = format;
    PilotList out;
    auto [status, error] = DecodeRoster(rosterfile::Roster({rosterfile::Sample(1), p}), out);
    EXPECT_EQ(status, RosterReadStatus::NewerFormat);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(error, FormatText(264, "Pilots", "Pilots"));
  }
  // The record itself says which file kind it is.
  auto p = rosterfile::Sample();
  p.format = 101;
  // An archive made from bytes is for reading. Here the record is read without DecodeRoster, so
  // the exception itself arrives instead of a status.
  Archive ar(BodyBytes(p), RosterRecordClasses());
  HALVOPilot pilot;
  try {
    pilot.Serialize(ar);
    // Reached only if Serialize does not throw, so a missing error fails the test.
    FAIL() << "no error";
  } catch (const NewerFormatError& e) {
    EXPECT_EQ(e.Kind(), "Pilots");
  }
}

// The lengths 254, 255 and 300 lie around the largest number one byte can hold. The bytes E9 and
// 80 are é and € in the Windows-1252 code page, while ř is not in it and comes in the wide form;
// either way the pilot holds UTF-8, so 300 times ř becomes 600 bytes.
TEST(PilotRecordTest, TextsOfEveryLengthFormAndTheWideForm) {
  const struct {
    Text text;
    std::string utf8;
  } cases[] = {
      {"", ""},
      {std::string(254, 'a'), std::string(254, 'a')},
      {std::string(255, 'b'), std::string(255, 'b')},
      {std::string(300, 'c'), std::string(300, 'c')},
      {"Caf\xE9 \x80", "Café €"},
      {Text::Wide(u"Dvo\u0159\u00E1k"), "Dvořák"},
      {Text::Wide(u""), ""},
      {Text::Wide(std::u16string(300, u'\u0159')),
       [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "ř";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    auto p = rosterfile::Sample();
    p.lastName = c.text;
    p.category = c.text;
    auto read = ReadBack({p});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->lastName, c.utf8);
    EXPECT_EQ(read[0]->category, c.utf8);
    // A third field is checked as well, to notice a text length that puts the reading of the
    // record out of step.
    EXPECT_EQ(read[0]->ama, "A1");
  }
}

// The first class a pilot gets leaves the time at 0; after that each call stamps it, even with the
// same class. An unknown class such as 7 is kept as given, with the index -1.
TEST(PilotRecordTest, SetClassStampsOnlyWhenAClassWasSet) {
  FixedClock clock(5000);
  // Replaces the program's clock until the end of the test. The clock is declared first, so it
  // outlives the scope that uses it.
  ScopedClock scoped(clock);
  HALVOPilot p;
  p.SetClass(1);
  EXPECT_EQ(p.cls, 1);
  EXPECT_EQ(p.classIndex, 1);
  EXPECT_EQ(p.classChangeTime, 0);

  clock.Set(6000);
  p.SetClass(1);  // the same class still stamps
  EXPECT_EQ(p.classChangeTime, 6000);

  clock.Set(7000);
  p.SetClass(7);
  EXPECT_EQ(p.cls, 7);
  EXPECT_EQ(p.classIndex, -1);
  EXPECT_EQ(p.classChangeTime, 7000);
}

// A plane number of 0 or less is refused silently, and just the third real plane brings the
// message. A refusal leaves the slots and the count as they were.
TEST(PilotRecordTest, AddPlaneTakesTwoPlanesAndRefusesTheThirdWithMessage215) {
  NumberCheckingPrompter prompter;
  HALVOPilot p;
  EXPECT_FALSE(p.AddPlane(0, prompter));
  EXPECT_FALSE(p.AddPlane(-4, prompter));
  EXPECT_TRUE(prompter.Transcript().empty());
  EXPECT_EQ(p.planeCount, 0);

  EXPECT_TRUE(p.AddPlane(7, prompter));
  EXPECT_TRUE(p.AddPlane(9, prompter));
  EXPECT_FALSE(p.AddPlane(11, prompter));
  EXPECT_EQ(p.planeCount, 2);
  EXPECT_EQ(p.planeSlots[0], 7);
  EXPECT_EQ(p.planeSlots[1], 9);
  EXPECT_EQ(p.planeSlots[2], 0);
  ASSERT_EQ(prompter.Transcript().size(), 1u);
  EXPECT_EQ(prompter.Transcript()[0].icon, MsgIcon::Error);
  EXPECT_EQ(prompter.Transcript()[0].text, "A pilot cannot fly more than 2 different planes in one class.");
}

// A negative count is taken as no planes, so the plane goes into slot 0 and the count becomes 1.
// Counts of 8 and 1000 are refused like a full pilot, before any slot is written.
TEST(PilotRecordTest, AddPlaneNeverWritesOutsideTheSlotsOfADamagedCount) {
  NumberCheckingPrompter prompter;
  for (int32_t count : {-1, -100000, 8, 1000}) {
    HALVOPilot p;
    p.planeCount = count;
    bool added = p.AddPlane(5, prompter);
    EXPECT_EQ(added, count < 0) << count;
    if (added) {
      EXPECT_EQ(p.planeSlots[0], 5);
      EXPECT_EQ(p.planeCount, 1);
    }
  }
}

// A pilot with every field set, and one change per field.
struct FieldChange {
  const char* field;
  std::function<void(HALVOPilot&)> change;
  bool personal;  // compared by SameDataOnFile / SamePerson
};

// Each change gives a different value whatever the field held: a letter is added, a flag flipped
// or a number raised. Of the slots, the first and the last stand for all eight. The category and
// the format have no row because the comparisons treat them differently; they have checks of their
// own.
std::vector<FieldChange> EveryFieldChange() {
  return {
      {"ama", [](HALVOPilot& p) { p.ama += "x"; }, true},
      {"lastName", [](HALVOPilot& p) { p.lastName += "x"; }, true},
      {"firstName", [](HALVOPilot& p) { p.firstName += "x"; }, true},
      {"middleInitial", [](HALVOPilot& p) { p.middleInitial += "x"; }, true},
      {"city", [](HALVOPilot& p) { p.city += "x"; }, true},
      {"state", [](HALVOPilot& p) { p.state += "x"; }, true},
      {"postalCode", [](HALVOPilot& p) { p.postalCode += "x"; }, true},
      {"address", [](HALVOPilot& p) { p.address += "x"; }, true},
      {"reserved1", [](HALVOPilot& p) { p.reserved1 += "x"; }, true},
      {"reserved2", [](HALVOPilot& p) { p.reserved2 += "x"; }, true},
      {"orgNumber", [](HALVOPilot& p) { p.orgNumber += "x"; }, true},
      {"dayPhone", [](HALVOPilot& p) { p.dayPhone += "x"; }, true},
      {"nightPhone", [](HALVOPilot& p) { p.nightPhone += "x"; }, true},
      {"cellPhone", [](HALVOPilot& p) { p.cellPhone += "x"; }, true},
      {"email", [](HALVOPilot& p) { p.email += "x"; }, true},
      {"pager", [](HALVOPilot& p) { p.pager += "x"; }, true},
      {"number", [](HALVOPilot& p) { p.number++; }, false},
      {"active", [](HALVOPilot& p) { p.active ^= 1; }, false},
      {"paid", [](HALVOPilot& p) { p.paid ^= 1; }, false},
      {"waiver", [](HALVOPilot& p) { p.waiver ^= 1; }, false},
      {"dq", [](HALVOPilot& p) { p.dq ^= 1; }, false},
      {"cls", [](HALVOPilot& p) { p.cls++; }, false},
      {"classIndex", [](HALVOPilot& p) { p.classIndex++; }, false},
      {"channel", [](HALVOPilot& p) { p.channel++; }, false},
      {"planeSlots[0]", [](HALVOPilot& p) { p.planeSlots[0]++; }, false},
      {"planeSlots[7]", [](HALVOPilot& p) { p.planeSlots[7]++; }, false},
      {"reservedA", [](HALVOPilot& p) { p.reservedA++; }, false},
      {"planeCount", [](HALVOPilot& p) { p.planeCount++; }, false},
      {"reservedB", [](HALVOPilot& p) { p.reservedB++; }, false},
      {"classChangeTime", [](HALVOPilot& p) { p.classChangeTime++; }, false},
      {"lastChangeTime", [](HALVOPilot& p) { p.lastChangeTime++; }, false},
      {"flyOff", [](HALVOPilot& p) { p.flyOff++; }, false},
  };
}

// Read from a sample instead of set by hand, so the texts are filled in, with "Smith6" as the last
// name. The pilot is copied out because the list that owns it ends with this function, and at()
// throws if the read gave nothing.
HALVOPilot FullPilot() {
  auto read = ReadBack({rosterfile::Sample(6)});
  HALVOPilot p;
  p.Assign(*read.at(0));
  return p;
}

TEST(PilotRecordTest, AssignCopiesEveryStoredField) {
  HALVOPilot source = FullPilot();
  source.format = 100;
  HALVOPilot copy;
  copy.Assign(source);
  // Comparing the written bytes covers all the stored fields at once, including those that Equal
  // leaves out.
  EXPECT_EQ(SerializedBody(copy), SerializedBody(source));
  EXPECT_EQ(copy.category, "Senior");
  EXPECT_TRUE(copy.Equal(source));
}

TEST(PilotRecordTest, EqualComparesEveryStoredFieldButTheCategory) {
  const HALVOPilot base = FullPilot();
  for (const auto& c : EveryFieldChange()) {
    HALVOPilot changed = FullPilot();
    c.change(changed);
    // Asked from both sides, since Equal is not symmetric in the format.
    EXPECT_FALSE(changed.Equal(base)) << c.field;
    EXPECT_FALSE(base.Equal(changed)) << c.field;
  }
  HALVOPilot other = FullPilot();
  other.category = "Junior";
  EXPECT_TRUE(other.Equal(base));
}

// The pilot that is asked must have a format at least as high as the other's: 100 against 50 is
// equal, 50 against 100 is not.
TEST(PilotRecordTest, EqualOnlyNeedsTheFormatNotLower) {
  HALVOPilot newer = FullPilot(), older = FullPilot();
  older.format = 50;
  EXPECT_TRUE(newer.Equal(older));
  EXPECT_FALSE(older.Equal(newer));
}

TEST(PilotRecordTest, SameDataOnFileAndSamePersonCompareThePersonalFields) {
  const HALVOPilot base = FullPilot();
  for (const auto& c : EveryFieldChange()) {
    HALVOPilot changed = FullPilot();
    c.change(changed);
    bool isAma = std::string(c.field) == "ama";
    // A change to number, class or slots leaves both answers true, and a change to a personal
    // field makes both false. The ama is the one exception: SameDataOnFile sees it, SamePerson
    // does not.
    EXPECT_EQ(changed.SameDataOnFile(base), !c.personal) << c.field;
    EXPECT_EQ(changed.SamePerson(base), !c.personal || isAma) << c.field;
  }
  HALVOPilot other = FullPilot();
  other.category = "Junior";
  EXPECT_TRUE(other.SameDataOnFile(base));
  // Byte for byte: letter case counts.
  other.lastName = "SMITH6";
  EXPECT_FALSE(other.SamePerson(base));
}

// The short name joins the first letter of the first name and the middle initial; the full name
// leaves the initial out. The channel text is the plain number, even for -1.
TEST(PilotRecordTest, NamesAndChannelText) {
  HALVOPilot p;
  p.firstName = "John";
  p.middleInitial = "Q";
  p.lastName = "Smith";
  p.channel = 23;
  EXPECT_EQ(p.ShortName(), "JQ Smith");
  EXPECT_EQ(p.FullName(), "John Smith");
  EXPECT_EQ(p.ChannelText(), "23");
  p.channel = -1;
  EXPECT_EQ(p.ChannelText(), "-1");

  p.firstName = "Émile";  // the first letter, not its first byte
  p.middleInitial = "";
  EXPECT_EQ(p.ShortName(), "É Smith");
  p.firstName = "";
  // The blank before the last name stays even when nothing stands in front of it.
  EXPECT_EQ(p.ShortName(), " Smith");
  EXPECT_EQ(p.FullName(), " Smith");
}

}  // namespace

}  // namespace zelta
