/*
 * Checks how rosters are read from and written to bytes, using the fixture's own encoder and
 * reader as an independent second opinion on the layout. Rosters encoded from race pilots go
 * through ReadRoster, and what WriteRoster returns is taken apart by Reader or read back. The
 * remaining tests feed in empty, newer, cut and foreign data.
 */
#include <gtest/gtest.h>

#include "archive/CodePage.h"
#include "rostertool/RosterFixture.h"
#include "rostertool/core/HALVOPilot.h"

namespace zelta {

using namespace rosterfixture;

namespace {

// Gives each of the sixteen texts a different value, so that two swapped or shifted fields cannot
// compare equal.
RacePilot Pilot(std::string ama, std::string last, int32_t format = 100) {
  RacePilot p;
  p.ama = std::move(ama);
  p.lastName = std::move(last);
  p.firstName = "Ren\xE9";  // Windows-1252 e acute
  p.middleInitial = "Q";
  p.city = "Springfield";
  p.state = "OR";
  p.postalCode = "97477";
  p.address = "1 Field Rd";
  p.reserved1 = "r1";
  p.reserved2 = "r2";
  p.orgNumber = "Z-77";
  p.dayPhone = "555-0100";
  p.nightPhone = "555-0101";
  p.cellPhone = "555-0102";
  p.email = "pilot@example.org";
  p.pager = "555-0103";
  p.format = format;
  return p;
}

Texts TextsOf(const rostertool::HALVOPilot& p) {
  Texts t = {p.lastName,   p.firstName, p.middleInitial, p.city,      p.state, p.postalCode,
             p.address,    p.reserved1, p.reserved2,     p.orgNumber, p.ama,   p.dayPhone,
             p.nightPhone, p.cellPhone, p.email,         p.pager};
  // Works just for texts that Windows-1252 can hold, since the result is dereferenced unchecked;
  // the test with the Polish name compares its field directly instead.
  for (auto& s : t) s = *Utf8ToCp1252(s);  // compare as the bytes on disk
  return t;
}

}  // namespace

// A format-0 record has its legacy block where the last two ints stand; the
// pilots after it must still be read in step.
TEST(RosterPilotTest, ReadsRaceProgramRecordsOfBothLayouts) {
  // Old and new layouts alternate, so a wrong skip of the 792 bytes would garble the next pilot.
  std::vector<RacePilot> race = {Pilot("100", "Ames"), Pilot("200", "Baker", 0), Pilot("300", "Cole"),
                                 Pilot("400", "Dunn", 0)};
  auto pilots = rostertool::ReadRoster(EncodeRoster(race));
  ASSERT_EQ(pilots.size(), race.size());
  for (size_t i = 0; i < race.size(); ++i) {
    EXPECT_EQ(TextsOf(*pilots[i]), rosterfixture::TextsOf(race[i])) << "pilot " << i;
    // Records read from the old layout also carry format 100 in memory.
    EXPECT_EQ(pilots[i]->format, 100);
  }
  EXPECT_EQ(pilots[1]->firstName, "Ren\u00e9");
}

TEST(RosterPilotTest, WritesTextsAndEveryRaceFieldAsZero) {
  // The fixture's race fields are mostly non-zero, for example channel 27, so the zeros Reader
  // demands cannot simply be copied input.
  auto pilots = rostertool::ReadRoster(EncodeRoster({Pilot("7", "Ames"), Pilot("8", "Baker", 0)}));
  std::string bytes = rostertool::WriteRoster(pilots);
  auto texts = Reader(bytes).Pilots();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], rosterfixture::TextsOf(Pilot("7", "Ames")));
  EXPECT_EQ(texts[1], rosterfixture::TextsOf(Pilot("8", "Baker")));
}

TEST(RosterPilotTest, EmptyFileIsAnEmptyRoster) {
  EXPECT_TRUE(rostertool::ReadRoster("").empty());
  // Writing no pilots still yields the two-byte count, although a file of no bytes reads as empty
  // too.
  EXPECT_EQ(rostertool::WriteRoster({}), std::string(2, '\0'));
}

TEST(RosterPilotTest, TextOutsideTheCodePageSurvives) {
  rostertool::PilotArray pilots;
  pilots.push_back(std::make_unique<rostertool::HALVOPilot>());
  pilots[0]->ama = "9";
  pilots[0]->lastName = "\u0141ukasiewicz";  // L with stroke: not in Windows-1252
  auto back = rostertool::ReadRoster(rostertool::WriteRoster(pilots));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->lastName, "\u0141ukasiewicz");
}

TEST(RosterPilotTest, NewerFormatIsRefused) {
  // The good first pilot shows that one newer record is enough to refuse the whole roster.
  std::string bytes = EncodeRoster({Pilot("1", "Ames"), Pilot("2", "Baker", 101)});
  try {
    rostertool::ReadRoster(bytes);
    FAIL() << "a record of format 101 was read";
  } catch (const NewerFormatError& e) {
    EXPECT_EQ(e.Kind(), "Pilots");
  }
}

TEST(RosterPilotTest, EveryTruncationIsAnArchiveError) {
  std::string bytes = EncodeRoster({Pilot("1", "Ames"), Pilot("2", "Baker", 0)});
  // Starts at 1 because zero bytes are a valid empty roster. The second pilot uses the old layout,
  // so cuts also fall inside its legacy block.
  for (size_t n = 1; n < bytes.size(); ++n)
    EXPECT_THROW(rostertool::ReadRoster(bytes.substr(0, n)), ArchiveError) << "cut at " << n;
}

TEST(RosterPilotTest, ForeignClassIsAnArchiveError) {
  std::string bytes = EncodeRoster({Pilot("1", "Ames")});
  // The replacement is also ten characters long, so the stored name length stays right and the
  // name alone is wrong.
  bytes.replace(bytes.find("HALVOPilot"), 10, "HALVOPlane");
  EXPECT_THROW(rostertool::ReadRoster(bytes), ArchiveError);
}

}  // namespace zelta
