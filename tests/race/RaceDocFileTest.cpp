// The race file: races built byte by byte by the tests' own writer are read
// with every field right, written back byte for byte, upgraded from version
// "101", and refused safely when damaged or newer.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "common/Clock.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"
#include "support/RaceFileBytes.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// The fixture sets the clock to this value, so times the program stamps itself can be compared
// exactly: the build time of a matrix read in the earlier layout, and the change time of the
// matrices in a fresh race.
constexpr int32_t kReadTime = 1600000000;

// A failed expectation here does not end the calling test, and the returned pointer may then be
// null. Callers therefore assert on it before they use it.
std::unique_ptr<HALVORaceDoc> MustDecode(const std::string& bytes) {
  std::unique_ptr<HALVORaceDoc> doc;
  EXPECT_THAT(HALVORaceDoc::Decode(bytes, doc), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  return doc;
}

// The format of the wanted time is deliberately not compared with its source: a time stored in
// format 0 must also come out of the reader as format 100.
void ExpectTime(const HALVOHeatTime& t, const racefile::Time& want, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(t.minutes, want.minutes);
  EXPECT_EQ(t.seconds, want.seconds);
  EXPECT_EQ(t.hundredths, want.hundredths);
  EXPECT_EQ(t.total, want.total);
  EXPECT_EQ(t.format, 100);
}

// The wanted pilot is given as it stands in the file, so the three fields whose value in memory
// depends on the file layout are translated at the end of this helper.
void ExpectPilot(const HALVOPilot& p, const racefile::Pilot& w) {
  SCOPED_TRACE("pilot " + std::to_string(w.number));
  EXPECT_EQ(p.number, w.number);
  EXPECT_EQ(p.active, w.active);
  EXPECT_EQ(p.planeCount, w.planeCount);
  EXPECT_EQ(p.paid, w.paid);
  EXPECT_EQ(p.waiver, w.waiver);
  EXPECT_EQ(p.cls, w.cls);
  EXPECT_EQ(p.classIndex, w.classIndex);
  EXPECT_EQ(p.lastName, w.lastName);
  EXPECT_EQ(p.firstName, w.firstName);
  EXPECT_EQ(p.middleInitial, w.middleInitial);
  EXPECT_EQ(p.city, w.city);
  EXPECT_EQ(p.state, w.state);
  EXPECT_EQ(p.postalCode, w.postalCode);
  EXPECT_EQ(p.address, w.address);
  EXPECT_EQ(p.reserved1, w.reserved1);
  EXPECT_EQ(p.reserved2, w.reserved2);
  EXPECT_EQ(p.orgNumber, w.orgNumber);
  EXPECT_EQ(p.ama, w.ama);
  EXPECT_EQ(p.channel, w.channel);
  EXPECT_EQ(p.reservedA, w.reservedA);
  EXPECT_EQ(p.reservedB, w.reservedB);
  EXPECT_EQ(p.classChangeTime, w.classChangeTime);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.planeSlots[i], w.planeSlots[i]) << "slot " << i;
  EXPECT_EQ(p.dayPhone, w.dayPhone);
  EXPECT_EQ(p.nightPhone, w.nightPhone);
  EXPECT_EQ(p.cellPhone, w.cellPhone);
  EXPECT_EQ(p.email, w.email);
  EXPECT_EQ(p.pager, w.pager);
  EXPECT_EQ(p.category, w.category);
  // The file stores the disqualification as text and the record keeps a number: "DQ" must give 1,
  // and other text must give 0.
  EXPECT_EQ(p.dq, w.dqText == "DQ" ? 1 : 0);
  EXPECT_EQ(p.format, 100);
  // A format 0 pilot carries neither of these two values, so the reader has to supply them: 0 for
  // the change time and -1 for the fly-off.
  EXPECT_EQ(p.lastChangeTime, w.format == 0 ? 0 : w.lastChangeTime);
  EXPECT_EQ(p.flyOff, w.format == 0 ? -1 : w.flyOff);
}

// The wanted matrix describes the file, and readTime is the clock value at the moment of decoding.
// It matters only for a matrix of format 0, whose build time comes from the clock.
void ExpectMatrix(const HALVOMatrix& m, const racefile::Matrix& w, int32_t readTime) {
  SCOPED_TRACE("class " + std::to_string(w.cls));
  EXPECT_EQ(m.cls, w.cls);
  // The index is derived from the stored class: 0 to 2 are taken over unchanged, and a value
  // outside that range must become -1.
  EXPECT_EQ(m.classIndex, w.cls >= 0 && w.cls <= 2 ? w.cls : -1);
  EXPECT_EQ(m.lanesPerHeat, w.lanesPerHeat);
  EXPECT_EQ(m.roundCount, w.roundCount);
  EXPECT_EQ(m.buildTime, w.format == 0 ? readTime : w.buildTime);
  EXPECT_EQ(m.changeTime, w.changeTime);
  EXPECT_EQ(m.heatSheetsPrinted, w.heatSheetsPrinted);
  EXPECT_EQ(m.heatCardsPrinted, w.heatCardsPrinted);
  EXPECT_EQ(m.format, 100);
  // The sizes are asserted before the loop because it indexes both lists. A failed assertion
  // leaves this helper alone, and the calling test goes on.
  ASSERT_EQ(m.rounds.size(), w.rounds.size());
  for (size_t r = 0; r < w.rounds.size(); ++r) {
    const HALVORound& round = *m.rounds[r];
    const racefile::Round& wr = w.rounds[r];
    SCOPED_TRACE("round " + std::to_string(r + 1));
    // Rounds point back to their matrix, and these links are not values in the file that could be
    // compared. The reader has to set them to the objects that really own the round.
    EXPECT_EQ(round.matrix, &m);
    EXPECT_EQ(round.heatCount, wr.heatCount);
    EXPECT_EQ(round.valueA, wr.valueA);
    EXPECT_EQ(round.number, wr.number);
    EXPECT_EQ(round.valueB, wr.valueB);
    EXPECT_EQ(round.valueC, wr.valueC);
    EXPECT_EQ(round.valueD, wr.valueD);
    EXPECT_EQ(round.format, 100);
    ASSERT_EQ(round.heats.size(), wr.heats.size());
    for (size_t h = 0; h < wr.heats.size(); ++h) {
      const HALVOHeat& heat = *round.heats[h];
      const racefile::Heat& wh = wr.heats[h];
      SCOPED_TRACE("heat " + std::to_string(h + 1));
      // As with the rounds, the heat must point at the very round object whose list holds it, so
      // addresses are compared and not contents.
      EXPECT_EQ(heat.round, &round);
      EXPECT_EQ(heat.number, wh.number);
      EXPECT_EQ(heat.reserved, wh.reserved);
      EXPECT_EQ(heat.complete, wh.complete);
      // Format 0 heats have no change time, so the reader must give 0 whatever the wanted heat
      // says.
      EXPECT_EQ(heat.changeTime, wh.format == 0 ? 0 : wh.changeTime);
      EXPECT_EQ(heat.format, 100);
      for (int l = 0; l < 4; ++l) {
        const racefile::Lane& wl = wh.lanes[l];
        SCOPED_TRACE("lane " + std::to_string(l + 1));
        EXPECT_EQ(heat.lanePilot[l], wl.pilot);
        ExpectTime(heat.laneTime[l], wl.time, "lane time");
        EXPECT_EQ(heat.laneCuts[l], wl.cuts);
        EXPECT_EQ(heat.lanePoints[l], wl.points);
        EXPECT_EQ(heat.laneFinish[l], wl.finish);
        EXPECT_EQ(heat.laneStarted[l], wl.started);
        EXPECT_EQ(heat.laneFinished[l], wl.finished);
        EXPECT_EQ(heat.laneBreakout[l], wl.breakout);
      }
    }
  }
}

// Everything the file holds, as a reader must see it. The class statistics
// and window menus are those recomputed after reading, which the sample keeps
// equal to what it stores.
void ExpectRace(const HALVORaceDoc& d, const racefile::Race& w, int32_t readTime = kReadTime) {
  EXPECT_EQ(d.title, w.title);
  EXPECT_EQ(d.maxLanes, w.maxLanes);
  EXPECT_EQ(d.minLanes, w.minLanes);
  EXPECT_EQ(d.classUsed, w.classUsed);
  EXPECT_EQ(d.matrixType, w.matrixType);
  EXPECT_EQ(d.windowMenus, w.windowMenus);
  EXPECT_EQ(d.awardPlaces, w.awardPlaces);
  EXPECT_EQ(d.multiEngineBonus, w.multiEngineBonus);
  EXPECT_EQ(d.printFont, w.printFont);
  EXPECT_EQ(d.printTitleFont, w.printTitleFont);
  // The sample gives the breakout limits as plain numbers, which TimeOf turns into minutes,
  // seconds, hundredths and a total before they are compared part by part.
  for (int c = 0; c < 3; ++c) ExpectTime(d.breakout[c], racefile::TimeOf(w.breakout[c]), "breakout");
  EXPECT_EQ(d.format, w.format);
  EXPECT_EQ(d.channelLimit, w.channelLimit);
  EXPECT_EQ(d.fastPilotRegistration, w.fastPilotRegistration);
  EXPECT_EQ(d.printResolution, w.printResolution);
  EXPECT_EQ(d.colourPrinting, w.colourPrinting);
  EXPECT_EQ(d.pilotCardsPrinted, w.pilotCardsPrinted);
  EXPECT_EQ(d.reservedP, w.reservedP);
  EXPECT_EQ(d.tieGroups, w.tieGroups);
  EXPECT_EQ(d.resolveTiesByFlyOff, w.resolveTiesByFlyOff);
  EXPECT_EQ(d.raceFinished, w.raceFinished);
  EXPECT_EQ(d.heatScoring, w.heatScoring);
  EXPECT_EQ(d.saveReminder, w.saveReminder);
  EXPECT_EQ(d.max3Lanes, w.max3Lanes);
  EXPECT_EQ(d.heatCardPageBreak, w.heatCardPageBreak);
  EXPECT_EQ(d.version, w.version);
  EXPECT_EQ(d.raceFileName, w.fileName);
  EXPECT_EQ(d.heatCardLaneColours, w.heatCardLaneColours);

  // A list of the wrong length has to stop the helper here, since the loop indexes the document by
  // the sample's count.
  ASSERT_EQ(d.pilots.size(), w.pilots.size());
  for (size_t i = 0; i < w.pilots.size(); ++i) ExpectPilot(*d.pilots[i], w.pilots[i]);
  ASSERT_EQ(d.planes.size(), w.planes.size());
  for (size_t i = 0; i < w.planes.size(); ++i) {
    const HALVOPlane& p = *d.planes[i];
    const racefile::Plane& wp = w.planes[i];
    SCOPED_TRACE("plane " + std::to_string(i + 1));
    EXPECT_EQ(p.backup, wp.backup);
    EXPECT_EQ(p.safetyChecked, wp.safetyChecked);
    EXPECT_EQ(p.pilot, wp.pilot);
    EXPECT_EQ(p.number, wp.number);
    EXPECT_EQ(p.type, wp.type);
    EXPECT_EQ(p.colour, wp.colour);
    EXPECT_EQ(p.engine, wp.engine);
    EXPECT_EQ(p.multiEngine, wp.multiEngine);
    EXPECT_EQ(p.format, wp.format);
  }

  const HALVORaceMatrix& m = d.matrix;
  EXPECT_EQ(m.needsMatrix, w.needsMatrix);
  EXPECT_EQ(m.matrixed, w.matrixed);
  EXPECT_EQ(m.classPilotQuan, w.classPilotQuan);
  EXPECT_EQ(m.maxChannelQuan, w.maxChannelQuan);
  EXPECT_EQ(m.maxChannel, w.maxChannel);
  EXPECT_EQ(m.selected, w.selected);
  for (int c = 0; c < 3; ++c) {
    // Tables in memory have 200 entries whatever the file held. Resizing fills with zeros, so for
    // a table of 60 entries the wanted values at 60 to 199 are 0.
    std::vector<int32_t> want = w.channelQuan[c];
    want.resize(200);
    EXPECT_EQ(m.channelQuan[c], want) << "channel table " << c;
    ExpectMatrix(m.ClassMatrix(c), w.classes[c], readTime);
  }
  EXPECT_EQ(m.roundQuan, w.roundQuan);
  EXPECT_EQ(m.maxHeatsPerRound, w.maxHeatsPerRound);
  EXPECT_EQ(m.includeUnsignedWaiver, w.includeUnsignedWaiver);
  EXPECT_EQ(m.includeUnpaid, w.includeUnpaid);
  EXPECT_EQ(m.canMatrix, w.canMatrix);
  EXPECT_EQ(m.reserved, w.reserved);
  // The mark in memory must be 100 even if the file held 0, as the legacy sample does.
  EXPECT_EQ(m.formatMark, 100);
}

// The sample as a race program before version 102 wrote it: 60-entry channel
// tables, and records of the earlier layout (format 0) among them. modern is
// what it must come out as.
void MakeLegacy(racefile::Race& legacy, racefile::Race& modern) {
  modern = racefile::SampleRace();
  modern.pilots[1].lastChangeTime = 0;  // the earlier layout kept neither
  modern.pilots[1].flyOff = -1;
  // This heat is written in the earlier layout below, which has no change time, so the expected
  // value is the reader's 0.
  modern.classes[0].rounds[1].heats[0].changeTime = 0;
  modern.classes[2].buildTime = kReadTime;  // stamped when read

  // The legacy race is copied only after the expected values are in place, so the two differ in
  // nothing but the version, the format marks, one build time and the table length.
  legacy = modern;
  legacy.version = "101";
  legacy.pilots[1].format = 0;
  // Format 0 is given to single records while their neighbours stay modern: Bronze round 1 is old
  // but its heats are not, and in round 2 the heat and the time of lane 2 are old. A reader that
  // took one format for the whole file would lose its place.
  legacy.classes[0].rounds[0].format = 0;
  legacy.classes[0].rounds[1].heats[0].format = 0;
  legacy.classes[0].rounds[1].heats[0].lanes[1].time.format = 0;
  legacy.classes[2].format = 0;
  // The 0 here against kReadTime in the modern race shows that the reader takes the time from the
  // clock and not from the file.
  legacy.classes[2].buildTime = 0;
  legacy.formatMark = 0;
  // A version "101" file must carry exactly 60 entries per table. With 200 the reader would take
  // the surplus entries for the values that follow.
  for (auto& t : legacy.channelQuan) t.resize(60);
}

class RaceFileTest : public ::testing::Test {
 protected:
  // The clock is declared before the object that installs it. Members are destroyed in reverse
  // order, so the clock is still alive when the installation is undone.
  FixedClock clock{kReadTime};
  ScopedClock scoped{clock};
};

TEST_F(RaceFileTest, ReadsEveryFieldAndWritesTheSameBytes) {
  const racefile::Race sample = racefile::SampleRace();
  const std::string bytes = racefile::Encode(sample);
  auto doc = MustDecode(bytes);
  ASSERT_TRUE(doc);
  // Fields are checked before the bytes are compared. A reader and a writer that swapped the same
  // two fields would still agree on the bytes, and only this comparison would show it.
  ExpectRace(*doc, sample);
  EXPECT_TRUE(doc->menusReady);
  // Filling the document while decoding must not count as a change, or the save reminder would
  // start too early.
  EXPECT_EQ(doc->changeCounter, 0);
  EXPECT_TRUE(racefile::SameBytes(doc->Encode(), bytes));
}

TEST_F(RaceFileTest, WideStringFormReadsAsTextAndIsWrittenNarrowWhereTheCodePageHoldsIt) {
  const racefile::Race sample = racefile::SampleRace();
  // The second argument makes the test writer store its strings in the wide form; the race is
  // otherwise the same, so the same expectations apply.
  auto doc = MustDecode(racefile::Encode(sample, /*wide=*/true));
  ASSERT_TRUE(doc);
  ExpectRace(*doc, sample);
  // The name is checked as UTF-8 text. It has a letter that needs the wide form, so it also tests
  // the one string that cannot be written back narrow.
  EXPECT_EQ(doc->pilots[4]->lastName, "Ōta");
  // Only "Ōta" has no Windows-1252 form; everything else goes back narrow.
  EXPECT_TRUE(racefile::SameBytes(doc->Encode(), racefile::Encode(sample)));
}

TEST_F(RaceFileTest, Version101IsReadWithSixtyChannelsAndWrittenAs105WithTwoHundred) {
  racefile::Race legacy, modern;
  MakeLegacy(legacy, modern);
  const std::string oldBytes = racefile::Encode(legacy);
  // Decoding upgrades the records in memory but leaves the version text alone; Encode writes
  // "105". That is why the expected version is changed between the two comparisons.
  auto doc = MustDecode(oldBytes);
  ASSERT_TRUE(doc);
  modern.version = "101";  // the version stays as read until written
  ExpectRace(*doc, modern);
  modern.version = "105";
  const std::string written = doc->Encode();
  EXPECT_TRUE(racefile::SameBytes(written, racefile::Encode(modern)));
}

TEST_F(RaceFileTest, VersionDecidesTheChannelTableLength) {
  // The expected lengths follow the version as a number and not as text: "99" sorts after "102" as
  // text but must give 60. Text with no leading digits gives 60 as well, while "103a" counts as
  // 103 and gives 200.
  struct Case {
    const char* version;
    size_t entries;
  } cases[] = {
      {"101", 60}, {"102", 200}, {"105", 200}, {"110", 200}, {"99", 60}, {"", 60}, {"abc", 60}, {"103a", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    racefile::Race r = racefile::SampleRace();
    r.version = c.version;
    // The table has to be written with the length the reader will expect for this version, or the
    // case would test a damaged file.
    for (auto& t : r.channelQuan) t.resize(c.entries);
    auto doc = MustDecode(racefile::Encode(r));
    ASSERT_TRUE(doc);
    // A wrong table length would shift every value after the tables.
    EXPECT_EQ(doc->matrix.roundQuan, 3);
    EXPECT_EQ(doc->matrix.reserved, 99);
    // An odd version text is kept as it was read, even when it holds no number.
    EXPECT_EQ(doc->version, c.version);
  }
}

TEST_F(RaceFileTest, StatisticsAndMenusAreRecomputedNotTakenFromTheFile) {
  racefile::Race r = racefile::SampleRace();
  // These values contradict the pilots in the same file. The comparison with the untouched sample
  // below passes only if the reader counts again and overwrites them.
  r.classPilotQuan = {9, 9, 9};
  r.maxChannelQuan = {8, 8, 8};
  r.maxChannel = {7, 7, 7};
  r.canMatrix = 0;
  r.channelQuan[1][44] = 6;
  r.windowMenus = {1, 2, 3, 4, 5, 6};
  auto doc = MustDecode(racefile::Encode(r));
  ASSERT_TRUE(doc);
  ExpectRace(*doc, racefile::SampleRace());
  // The index is the channel itself, and the counts run over the pilots of the race: two active
  // ones on channel 12, one on 15. The pilot on channel 30 is inactive and adds nothing.
  EXPECT_EQ(doc->channelCounts[12], 2);
  EXPECT_EQ(doc->channelCounts[15], 1);
  EXPECT_EQ(doc->channelCounts[30], 0);  // inactive
  // This is the command that belongs to a race using Bronze and Gold but not Silver, so it must
  // have been derived from the classes used.
  EXPECT_EQ(doc->allClassesCommand, 424);
  EXPECT_EQ(doc->classFilterCommand, 32797);
}

TEST_F(RaceFileTest, EmptyRaceRoundTrips) {
  HALVORaceDoc fresh;
  // The document has no race file name of its own, so the last part of this path is what gets
  // stored.
  fresh.path = "/races/empty.rwr";
  racefile::Race want;
  want.fileName = "empty.rwr";
  // Matrices of a fresh race carry the clock's time as their change time, whereas a default
  // racefile::Race does not.
  for (auto& m : want.classes) m.changeTime = kReadTime;
  const std::string bytes = fresh.Encode();
  EXPECT_TRUE(racefile::SameBytes(bytes, racefile::Encode(want)));

  auto doc = MustDecode(bytes);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->pilots.empty());
  EXPECT_TRUE(doc->planes.empty());
  // The fresh document was encoded before its menus were computed. Decoding computes them, so the
  // second encoding differs from the first in these six numbers.
  want.windowMenus = {369, 361, 349, 341, 329, 321};  // no class used: the one-class menus
  EXPECT_TRUE(racefile::SameBytes(doc->Encode(), racefile::Encode(want)));
}

TEST_F(RaceFileTest, StoredFileNameIsTheApplicationsNameWhenItHasTwoCharacters) {
  // One character is too short to count as a name, and the last part of the path then takes its
  // place. The length is counted in characters and not bytes: "é" has two bytes but still falls
  // back, while "éx" is kept.
  struct Case {
    const char* appName;
    const char* stored;
  } cases[] = {{"cup.rwr", "cup.rwr"},     {"ab", "ab"},
               {"a", "race 7.rwr"},        {"", "race 7.rwr"},
               {"\xC3\xA9", "race 7.rwr"}, {"\xC3\xA9x", "\xC3\xA9x"}};  // é is one character
  for (const auto& c : cases) {
    HALVORaceDoc doc;
    doc.path = "/home/cd/races/race 7.rwr";
    doc.raceFileName = c.appName;
    EXPECT_EQ(doc.StoredFileName(), c.stored) << c.appName;
    // The round trip shows that Encode stores the name StoredFileName gives, and that the document
    // read back holds it as its own race file name.
    auto back = MustDecode(doc.Encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->raceFileName, c.stored);
  }
}

TEST_F(RaceFileTest, NewerRaceOrPilotFormatIsRefusedWithMessage264) {
  racefile::Race race = racefile::SampleRace();
  // Format 100 is the newest the reader knows, so 101 is the smallest value that must be refused.
  race.format = 101;
  racefile::Race pilot = racefile::SampleRace();
  pilot.pilots[3].format = 101;
  struct Case {
    const racefile::Race* race;
    const char* kind;
  } cases[] = {{&race, "Race"}, {&pilot, "Pilots"}};
  for (const auto& c : cases) {
    std::unique_ptr<HALVORaceDoc> doc;
    auto [status, error] = HALVORaceDoc::Decode(racefile::Encode(*c.race), doc);
    // A newer format has a status of its own, apart from Failed, so that a caller can tell a race
    // from a newer program from a damaged one.
    EXPECT_EQ(status, HALVORaceDoc::LoadStatus::NewerFormat);
    EXPECT_FALSE(doc);
    // The message has two places for the kind, and both take the same word: "Race" for the race
    // itself, "Pilots" for a pilot record.
    EXPECT_EQ(error, FormatText(264, c.kind, c.kind));
  }
}

TEST_F(RaceFileTest, EveryTruncationFailsAndKeepsNothing) {
  racefile::Race legacy, modern;
  MakeLegacy(legacy, modern);
  // Both layouts are cut, because records of format 0 and the shorter tables end at other places
  // than the modern ones.
  for (const std::string& bytes : {racefile::Encode(racefile::SampleRace()), racefile::Encode(legacy)}) {
    // The loop begins with the empty file and ends one byte short of the whole, which is the one
    // length that would read. An assertion stops the test at the first wrong length, so a fault
    // does not fill the log with thousands of failures.
    for (size_t n = 0; n < bytes.size(); ++n) {
      std::unique_ptr<HALVORaceDoc> doc;
      auto [status, error] = HALVORaceDoc::Decode(bytes.substr(0, n), doc);
      ASSERT_EQ(status, HALVORaceDoc::LoadStatus::Failed) << "at " << n;
      ASSERT_FALSE(doc);
      ASSERT_FALSE(error.empty());
    }
  }
}

// A race whose pilot list holds its one pilot twice: the second entry refers
// back to the first record, which no list of ours may share.
std::string SecondReferenceToFirstPilot() {
  // With a single pilot, the count word of the list is 1 and the list ends right where the plane
  // list begins, so both places to patch can be found.
  racefile::Race one = racefile::SampleRace();
  one.pilots.resize(1);
  const std::string b = racefile::Encode(one);
  // Eight bytes precede the class name: the list's count word, the new-class tag, the schema and
  // the name length, two bytes each. Stepping back by 8 therefore lands on the count word.
  const size_t pilots = b.find("HALVOPilot") - 8, planes = b.find("HALVOPlane") - 8;
  // The count becomes 2, and a word 2 is put in behind the first pilot. In the MFC archive format
  // classes and objects share one numbering from 1, so the class is 1, its first pilot is 2, and
  // the added word refers to that pilot.
  return b.substr(0, pilots) + std::string("\x02\x00", 2) + b.substr(pilots + 2, planes - pilots - 2) +
         std::string("\x02\x00", 2) + b.substr(planes);
}

TEST_F(RaceFileTest, DamagedPilotListFails) {
  const std::string good = racefile::Encode(racefile::SampleRace());
  // The pilot list: count word 5, then the class record of the first pilot.
  const size_t name = good.find("HALVOPilot");
  ASSERT_NE(name, std::string::npos);
  const size_t list = name - 8;
  // The patches below rely on these offsets: count 5 at 0, the new-class tag FFFF at 2, schema 100
  // at 4 and name length 10 at 6. The assertion stops the test if the layout ever moves.
  ASSERT_EQ(good.substr(list, 8), std::string("\x05\x00\xFF\xFF\x64\x00\x0A\x00", 8));
  // Cuts out as many bytes as replace says at the given place and puts the new ones there. With 0
  // nothing is cut, so the bytes are inserted.
  auto patched = [&](size_t at, const std::string& with, size_t replace) {
    return good.substr(0, at) + with + good.substr(at + replace);
  };
  // Each case damages one thing and leaves the rest readable up to there. "HALVOPlane" has ten
  // letters like "HALVOPilot", so the name length still fits and only the class is wrong. The
  // empty entry is a null object put before the first pilot, and the reference names record 9 when
  // no record has been read.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown class", patched(name, "X", 1)},
      {"schema 101", patched(list + 4, "\x65", 1)},
      {"a plane where a pilot stands", patched(name, "HALVOPlane", 10)},
      {"an empty entry", patched(list + 2, std::string("\x00\x00", 2), 0)},
      {"a reference to a record not yet read", patched(list, std::string("\x02\x00\x09\x00", 4), 2)},
      {"the first pilot a second time", SecondReferenceToFirstPilot()},
  };
  for (const auto& c : cases) {
    std::unique_ptr<HALVORaceDoc> doc;
    auto [status, error] = HALVORaceDoc::Decode(c.bytes, doc);
    EXPECT_EQ(status, HALVORaceDoc::LoadStatus::Failed) << c.what;
    EXPECT_FALSE(doc) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST_F(RaceFileTest, InconsistentNumbersAreKeptAsReadAndNeverCrashTheQueries) {
  racefile::Race r = racefile::SampleRace();
  r.pilots[0].number = 4;           // position 1 holds number 4
  // Unlike the numbers refused in the next test, a class index without a class does not stop the
  // reading, so the queries have to cope with it.
  r.pilots[1].classIndex = 9;       // no such class
  r.pilots[1].planeSlots[0] = 500;  // no such plane
  r.pilots[3].planeCount = 8;
  r.pilots[3].planeSlots = {-3, 0, 77, 2, 1, 1, 1, 1};
  r.planes[0].number = -4;
  r.classes[0].rounds[0].heats[0].lanes[2].pilot = 5;  // a Gold pilot in a Bronze heat
  r.channelQuan[0][12] = 1;                            // what the recount gives without Bob
  // The statistics are recomputed on reading, so the file must already hold the recount for the
  // byte comparison at the end to succeed. Pilot 2 drops out with class index 9, which leaves
  // Bronze one pilot; a channel used by one pilot gives a maximum of 0 and channel -1.
  r.classPilotQuan[0] = 1;
  r.maxChannelQuan[0] = 0;
  r.maxChannel[0] = -1;
  r.canMatrix = 0;
  auto doc = MustDecode(racefile::Encode(r));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->pilots[0]->number, 4);
  EXPECT_EQ(doc->pilots[1]->classIndex, 9);
  EXPECT_EQ(doc->planes[0]->number, -4);
  // The numbers reach below the list, through it and far past its end. The results are not
  // checked, since surviving the calls is the point.
  for (int32_t n : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 1000}) {
    HALVOHeatTime t;
    doc->PilotPoints(n);
    doc->PilotLowTime(n, t);
  }
  EXPECT_EQ(doc->PilotPoints(2), 0);  // class index 9: no class matrix
  // Equal bytes prove that neither reading nor the queries quietly repaired the odd numbers.
  EXPECT_TRUE(racefile::SameBytes(doc->Encode(), racefile::Encode(r)));
}

TEST_F(RaceFileTest, CountsAndNumbersNoRaceCanHoldAreRefused) {
  using R = racefile::Race;
  // Each case changes one number in a sample and names the part of the message that must point to
  // it. Rounds, heats, lanes and pilots are counted from 1 in the messages. A lane may hold pilot
  // 0, but a pilot's own number starts at 1; the upper limit of both is the number of pilots, here
  // 5.
  struct Case {
    std::function<void(R&)> damage;
    const char* says;
  } cases[] = {
      {[](R& r) { r.classes[0].roundCount = INT32_MAX; },
       "the Bronze matrix's round count is 2147483647, outside 0-64"},
      {[](R& r) { r.classes[2].roundCount = -1; }, "the Gold matrix's round count is -1"},
      {[](R& r) { r.classes[1].rounds.resize(65); }, "the Silver matrix's list of rounds is 65"},
      {[](R& r) { r.classes[0].lanesPerHeat = 5; }, "the Bronze matrix's lanes per heat is 5"},
      {[](R& r) { r.classes[0].rounds[1].heatCount = INT32_MAX; }, "round 2, heat count is 2147483647"},
      {[](R& r) { r.classes[2].rounds[0].heats.resize(65); }, "round 1, list of heats is 65"},
      {[](R& r) { r.classes[0].rounds[2].number = INT32_MIN; }, "round 3, round number is -2147483648"},
      {[](R& r) { r.classes[0].rounds[0].valueD = 9; }, "round 1, lanes per heat is 9"},
      {[](R& r) { r.classes[0].rounds[0].heats[0].number = 65; }, "heat 1, heat number is 65"},
      {[](R& r) { r.classes[0].rounds[2].heats[0].lanes[3].pilot = 6; }, "lane 4's pilot is 6, outside 0-5"},
      {[](R& r) { r.classes[2].rounds[0].heats[0].lanes[0].pilot = -1; }, "lane 1's pilot is -1"},
      {[](R& r) { r.pilots[2].number = 0; }, "pilot 3's number is 0, outside 1-5"},
      {[](R& r) { r.pilots[4].number = INT32_MAX; }, "pilot 5's number is 2147483647"},
      {[](R& r) { r.maxLanes[1] = 5; }, "the Silver maximum lane quantity is 5"},
      {[](R& r) { r.minLanes[2] = -1; }, "the Gold minimum lane quantity is -1"},
  };
  for (const Case& c : cases) {
    // A new sample for each case keeps the damage of one from reaching the next, where it might be
    // reported first.
    R r = racefile::SampleRace();
    c.damage(r);
    std::unique_ptr<HALVORaceDoc> doc;
    auto [status, error] = HALVORaceDoc::Decode(racefile::Encode(r), doc);
    EXPECT_EQ(status, HALVORaceDoc::LoadStatus::Failed) << c.says;
    EXPECT_FALSE(doc);
    // Only a part of the message is compared, so the wording around it is free to change.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }

  // The limits themselves read; the two counts kept only for show are brought into range.
  R edge = racefile::SampleRace();
  edge.classes[0].roundCount = 64;
  edge.classes[0].rounds[0].heats[0].lanes[3].pilot = 5;
  edge.classes[2].rounds[0].heatCount = 64;
  // These two are clamped to 0-64 instead of refused: INT32_MAX becomes 64 and -3 becomes 0.
  edge.roundQuan = INT32_MAX;
  edge.maxHeatsPerRound = -3;
  auto doc = MustDecode(racefile::Encode(edge));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->matrix.ClassMatrix(0).roundCount, 64);
  EXPECT_EQ(doc->matrix.roundQuan, 64);
  EXPECT_EQ(doc->matrix.maxHeatsPerRound, 0);
}

TEST_F(RaceFileTest, ARoundNestedInPlaceOfAHeatIsRefusedHoweverDeep) {
  // Depth 2 is the smallest nesting. With 20000, a reader that called itself for each level before
  // checking the class could run out of stack, so the refusal has to come at the first wrong
  // record.
  for (int depth : {2, 20000}) {
    std::unique_ptr<HALVORaceDoc> doc;
    auto [status, error] = HALVORaceDoc::Decode(racefile::NestedRounds(depth), doc);
    EXPECT_EQ(status, HALVORaceDoc::LoadStatus::Failed);
    EXPECT_FALSE(doc);
    // The message must name the class that was found, which shows that the race failed for the
    // nesting and not for some other damage.
    EXPECT_NE(error.find("a record of class HALVORound stands where another class is expected"),
              std::string::npos)
        << error;
  }
  // Without the nesting, the fixture is a race that reads.
  EXPECT_TRUE(MustDecode(racefile::NestedRounds(1)));
}

TEST_F(RaceFileTest, LoadNamesTheFileThatCannotBeRead) {
  std::unique_ptr<HALVORaceDoc> doc;
  // The folder does not exist, so opening fails whatever rights the test runs with.
  const std::string path = std::string(ZELTA_BINARY_DIR) + "/no such folder/race.rwr";
  auto [status, error] = HALVORaceDoc::Load(path, doc);
  EXPECT_EQ(status, HALVORaceDoc::LoadStatus::Failed);
  EXPECT_FALSE(doc);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // The message also has to carry the system's own reason, not just the path.
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace

}  // namespace zelta
