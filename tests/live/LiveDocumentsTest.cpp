// The snapshot, its documents and html/live, on a small race.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "LiveRace.h"
#include "live/LiveDocuments.h"
#include "live/LiveSite.h"
#include "race/records/HALVOHeat.h"
#include "racetool/StandingsJson.h"
#include "scoring/PilotListOrder.h"
#include "support/FailingFileOps.h"
#include "support/JsonValue.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Drops whitespace inside quoted strings as well, so "Club Cup" becomes "ClubCup". Compare its
// result only with text that also went through it.
std::string Compact(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// Keeps the order of the heats, so comparing the result checks order and count at once.
std::vector<std::string> Ids(const std::vector<LiveHeat>& heats) {
  std::vector<std::string> ids;
  for (const LiveHeat& h : heats) ids.push_back(h.id);
  return ids;
}

// Expected values come from the race built by MakeLiveRace. Bronze has three rounds of two heats,
// six in total, of which 1.1, 1.2 and 2.1 are complete.
TEST(LiveSnapshotTest, TakesStandingsLastStoredHeatAndNextHeatsFromTheCore) {
  auto race = MakeLiveRace();
  const LiveSnapshot snap = TakeLiveSnapshot(*race);
  ASSERT_EQ(snap.classes.size(), 2u);
  const LiveClass& bronze = snap.classes[0];
  EXPECT_EQ(bronze.name, "Bronze");
  EXPECT_EQ(bronze.heats, 6);
  EXPECT_EQ(bronze.heatsStored, 3);

  // The Pilots window's order and cell texts, place by place.
  const std::vector<int32_t> order = FinishOrder(*race, 0);
  // The sizes must match before the loop, which indexes the standings by positions in the order.
  ASSERT_EQ(bronze.standings.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const LiveStandingRow& row = bronze.standings[i];
    EXPECT_EQ(row.place, static_cast<int>(i + 1));
    EXPECT_EQ(row.pilot, order[i]);
    EXPECT_EQ(row.name, race->PilotByNumber(order[i])->FullName());
    EXPECT_EQ(row.points, PilotPointsText(*race, order[i]));
    EXPECT_EQ(row.lowTime, PilotLowTimeText(*race, order[i]));
  }

  // 2.1 was stored after round 1, though it comes later in the matrix.
  ASSERT_TRUE(bronze.lastHeat);
  // The race gives 2.1 the change time 1'700'000'900, against 1'700'000'100 and 1'700'000'101 for
  // the heats of round 1.
  EXPECT_EQ(bronze.lastHeat->id, "2.1");
  ASSERT_EQ(bronze.lastHeat->lanes.size(), 3u);
  // Heat 2.1 seats pilots 5, 1 and 2, so index 2 is lane 3 with pilot 2. That lane has a time set,
  // but its laneFinished is 0, and the result must read DNF.
  const LiveLane& dnf = bronze.lastHeat->lanes[2];
  EXPECT_EQ(dnf.lane, 3);
  EXPECT_EQ(dnf.colour, "Green");
  EXPECT_EQ(dnf.pilot, 2);
  EXPECT_EQ(dnf.result, "DNF");
  // Lane 1 was set to 6000 + 150 * 0 + 10 * 1 = 6010 hundredths of a second, which is 1:00.10.
  EXPECT_EQ(bronze.lastHeat->lanes[0].time, "1:00.10");
  EXPECT_EQ(bronze.lastHeat->lanes[0].name, race->PilotByNumber(5)->ShortName());

  // Three heats at most, in matrix order, not yet flown; they show channels.
  EXPECT_EQ(Ids(bronze.nextHeats), (std::vector<std::string>{"2.2", "3.1", "3.2"}));
  EXPECT_FALSE(bronze.nextHeats[0].stored);
  // Heat 2.2 seats pilots 3 and 4. Index 1 is pilot 4, whose channel is 11 + 3 = 14.
  EXPECT_EQ(bronze.nextHeats[0].lanes[1].channel, 14);

  const LiveClass& silver = snap.classes[1];
  // No Silver heat is complete, so there is no last heat and its only heat is still to come.
  EXPECT_FALSE(silver.lastHeat);
  EXPECT_EQ(Ids(silver.nextHeats), (std::vector<std::string>{"1.1"}));
}

TEST(LiveSnapshotTest, StandingsJsonCarriesRaceToolsStandingsMembers) {
  auto race = MakeLiveRace();
  const LiveDocuments docs = RenderLiveDocuments(TakeLiveSnapshot(*race));
  std::ostringstream out;
  JsonWriter w(out);
  w.BeginObject();
  WriteStandingsJson(w, *race);
  w.EndObject();
  std::string members = Compact(out.str());
  // Cuts off the outer braces, so {"a":1} becomes "a":1. With them the text could not be found
  // inside the larger object of the document, which also carries the version.
  members = members.substr(1, members.size() - 2);
  EXPECT_THAT(Compact(docs.standings), HasSubstr(members));

  const JsonValue standings = JsonValue::Parse(docs.standings);
  EXPECT_EQ(standings["version"].Int(), static_cast<int64_t>(docs.version));
  EXPECT_EQ(standings["classes"][0]["rows"][0]["name"].Str(),
            race->PilotByNumber(FinishOrder(*race, 0)[0])->FullName());
  const JsonValue heats = JsonValue::Parse(docs.heats);
  EXPECT_EQ(heats["classes"][0]["lastHeat"]["id"].Str(), "2.1");
  // A class without a flown heat gives null here, so a reader must test for it before asking for
  // the id.
  EXPECT_EQ(heats["classes"][1]["lastHeat"].kind(), JsonValue::Kind::Null);
  EXPECT_EQ(heats["classes"][0]["nextHeats"].size(), 3u);
  const JsonValue raceJson = JsonValue::Parse(docs.race);
  EXPECT_EQ(raceJson["title"].Str(), "Club Cup");
  EXPECT_EQ(raceJson["classes"][0]["heatsStored"].Int(), 3);
}

TEST(LiveSnapshotTest, VersionFollowsTheContent) {
  auto race = MakeLiveRace();
  const uint64_t first = RenderLiveDocuments(TakeLiveSnapshot(*race)).version;
  // A second snapshot of the unchanged race must give the same number, so the version cannot
  // depend on when or how often it is rendered.
  EXPECT_EQ(RenderLiveDocuments(TakeLiveSnapshot(*race)).version, first);
  EXPECT_GT(first, 0u);
  // JavaScript numbers hold integers exactly only up to 2^53; a larger version could be rounded
  // when a script reads it from the JSON.
  EXPECT_LT(first, uint64_t{1} << 53);

  // Rounds and heats are indexed from 0, so rounds[1] and heats[1] are heat 2.2.
  HALVOHeat& h22 = *race->matrix.ClassMatrix(0).rounds[1]->heats[1];
  h22.complete = 1;
  // Later than the 1'700'000'900 of heat 2.1, which makes 2.2 the last stored heat.
  h22.changeTime = 1'700'001'000;
  const LiveDocuments stored = RenderLiveDocuments(TakeLiveSnapshot(*race));
  EXPECT_NE(stored.version, first);
  EXPECT_EQ(JsonValue::Parse(stored.heats)["classes"][0]["lastHeat"]["id"].Str(), "2.2");

  // A pilot renamed changes nothing scored, but what is shown.
  race->PilotByNumber(1)->firstName = "Annabel";
  // Compared with the version after heat 2.2 was stored, not with the first one, so the rename
  // alone has to account for the difference.
  EXPECT_NE(RenderLiveDocuments(TakeLiveSnapshot(*race)).version, stored.version);
}

TEST(LivePageTest, PilotTextIsEscapedAndSetAsText) {
  auto race = MakeLiveRace();
  const LiveDocuments docs = RenderLiveDocuments(TakeLiveSnapshot(*race));
  // Both variants of the page have to pass the same checks; the data-mode looked at after the loop
  // tells them apart.
  for (const std::string* page : {&docs.page, &docs.sitePage}) {
    EXPECT_THAT(*page, Not(HasSubstr("<img"))) << "the name is markup nowhere";
    // Pilot 5 has an img tag as first name. Its angle brackets must arrive as entities, which a
    // browser shows as characters.
    EXPECT_THAT(*page, HasSubstr("&lt;img src=x onerror=alert(1)&gt; Racer"));
    // Without script the page holds every class's results.
    EXPECT_THAT(*page, HasSubstr("<section class=\"class\" id=\"c0\">"));
    EXPECT_THAT(*page, HasSubstr("<section class=\"class\" id=\"c1\">"));
    EXPECT_THAT(*page, HasSubstr("Heat 2.1"));
    EXPECT_THAT(*page, HasSubstr("data-version=\"" + std::to_string(docs.version) + "\""));
    // The script never hands a text to the HTML parser.
    EXPECT_THAT(*page, Not(HasSubstr("innerHTML")));
    EXPECT_THAT(*page, Not(HasSubstr("insertAdjacentHTML")));
    EXPECT_THAT(*page, Not(HasSubstr("document.write")));
    EXPECT_THAT(*page, Not(HasSubstr("http://"))) << "no external assets";
    EXPECT_THAT(*page, Not(HasSubstr("https://")));
  }
  EXPECT_THAT(docs.page, HasSubstr("data-mode=\"server\""));
  EXPECT_THAT(docs.sitePage, HasSubstr("data-mode=\"site\""));
}

TEST(LiveSiteTest, WritesTheThreeFilesAndKeepsThemWhenAWriteFails) {
  ScratchFolder dir;
  auto race = MakeLiveRace();
  const LiveDocuments first = RenderLiveDocuments(TakeLiveSnapshot(*race));
  ASSERT_THAT(WriteLiveSite(dir / "html", first), IsOk());
  EXPECT_EQ(dir.Read("html/live/index.html"), first.sitePage);
  EXPECT_EQ(dir.Read("html/live/standings.json"), first.standings);
  EXPECT_EQ(dir.Read("html/live/heats.json"), first.heats);

  // Completing heat 2.2 makes the second set of documents differ from the first. Without a
  // difference, the comparisons below could not tell kept files from replaced ones.
  HALVOHeat& h22 = *race->matrix.ClassMatrix(0).rounds[1]->heats[1];
  h22.complete = 1;
  const LiveDocuments second = RenderLiveDocuments(TakeLiveSnapshot(*race));
  // A fault names the operation, the errno it fails with and, as the labels show, which call of
  // that kind fails: Write with 3 is the third file, Rename with 1 the first rename.
  struct Case {
    const char* what;
    FailingFileOps::Fault fault;
  };
  const Case cases[] = {
      {"the disk fills while the third file is written", {FailingFileOps::Op::Write, ENOSPC, 3}},
      {"a sync is refused", {FailingFileOps::Op::Sync, EIO, 2}},
      {"the first rename is refused", {FailingFileOps::Op::Rename, EACCES, 1}},
  };
  // The cases share one folder, so each starts from what the failed write before it left. That has
  // to be the first set, complete and unmixed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FailingFileOps ops(c.fault);
    EXPECT_FALSE(WriteLiveSite(dir / "html", second, ops).ok());
    EXPECT_EQ(dir.Read("html/live/index.html"), first.sitePage);
    EXPECT_EQ(dir.Read("html/live/standings.json"), first.standings);
    EXPECT_EQ(dir.Read("html/live/heats.json"), first.heats);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir / "html/live"))
      names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no specified order, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"heats.json", "index.html", "standings.json"}))
        << "no work file or journal is left";
  }
  // The same documents go through once no fault is injected, so the failed attempts left nothing
  // that blocks a later write.
  ASSERT_THAT(WriteLiveSite(dir / "html", second), IsOk());
  EXPECT_EQ(dir.Read("html/live/heats.json"), second.heats);
}

}  // namespace

}  // namespace zelta
