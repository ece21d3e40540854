// The standings and finish order in RaceTool's race dump, for a race saved by
// the race document and dumped by the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "race/HALVORaceDoc.h"
#include "support/FixedClock.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// The dump with every blank and line end taken out; the names used here have none.
std::string CompactDump(const ScratchFolder& dir, const std::string& file, int& status) {
  std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool' dump '" + (dir / file) + "' >'" +
                    (dir / "out.json") + "' 2>'" + (dir / "err.txt") + "'";
  const int rc = std::system(cmd.c_str());
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::string compact;
  for (char c : dir.Read("out.json")) {
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  }
  return compact;
}

// Bronze: pilots 1-4 with 20, 18, 18, 15 points; pilot 3 shares pilot 2's
// channel; Silver: pilot 5 alone. Ties go by fly-off and the race is finished.
std::string SaveRace(const ScratchFolder& dir) {
  FixedClock clock(1'700'000'000);
  ScopedClock scoped(clock);
  HALVORaceDoc race;
  race.awardPlaces = 3;
  race.resolveTiesByFlyOff = 1;
  race.raceFinished = 1;
  race.classUsed = {1, 1, 0};
  const int32_t cls[] = {0, 0, 0, 0, 1};
  const int32_t channel[] = {11, 12, 12, 14, 20};
  const int32_t flyOff[] = {-1, 3, 7, -1, 4};  // as entered after a fly-off; 5 is stale
  for (int i = 0; i < 5; ++i) {
    auto p = std::make_unique<HALVOPilot>(i + 1);
    p->firstName = "F" + std::to_string(i + 1);
    p->lastName = "L" + std::to_string(i + 1);
    p->SetClass(cls[i]);
    p->channel = channel[i];
    p->flyOff = flyOff[i];
    race.pilots.push_back(std::move(p));
  }
  const int32_t points[] = {20, 18, 18, 15};
  for (int c = 0; c < 2; ++c) {
    HALVOMatrix& m = race.matrix.ClassMatrix(c);
    m.SetClass(c);
    race.matrix.matrixed[static_cast<size_t>(c)] = 1;
    HALVORound* r = m.AddRound(std::make_unique<HALVORound>());
    r->valueD = 4;
    auto h = std::make_unique<HALVOHeat>();
    if (c == 0) {
      for (int l = 0; l < 4; ++l) {
        h->lanePilot[l] = l + 1;
        h->lanePoints[l] = points[l];
        h->laneTime[l].SetTotal(15000 + 100 * l);
      }
    } else {
      h->lanePilot[0] = 5;
      h->lanePoints[0] = 4;
    }
    h->complete = 1'700'000'000;
    r->AddHeat(std::move(h));
  }
  EXPECT_THAT(race.SaveAs(dir / "race.rwr"), IsOk());
  return "race.rwr";
}

TEST(RaceToolStandingsTest, DumpShowsTheRefreshedStandingsAndTheStoredFinishOrder) {
  ScratchFolder dir;
  const std::string file = SaveRace(dir);
  const std::string before = dir.Read(file);
  int status = -1;
  const std::string json = CompactDump(dir, file, status);
  ASSERT_EQ(status, 0) << dir.Read("err.txt");

  const std::string row =
      R"({"pilot":%P,"points":%X,"channel":%C,"lane":%L,"tie":%T,"channelConflict":%K,"laneConflict":0})";
  auto Row = [&](int p, int x, int c, int l, int t, int k) {
    std::string s = row;
    auto put = [&s](const std::string& mark, int v) {
      s.replace(s.find(mark), mark.size(), std::to_string(v));
    };
    put("%P", p);
    put("%X", x);
    put("%C", c);
    put("%L", l);
    put("%T", t);
    put("%K", k);
    return s;
  };
  const std::string standings =
      R"("standings":{"tieGroups":1,"classes":[{"rows":[)" + Row(1, 20, 11, 0, 0, 0) + "," +
      Row(2, 18, 12, 1, 1, 1) + "," + Row(3, 18, 12, 2, 1, 1) + "," + Row(4, 15, 14, 3, 0, 0) +
      R"(],"tieGroups":1,"channelConflicts":2,"laneConflicts":0,"pilotsInvolved":2,)"
      R"("pilotsInClass":4},{"rows":[)" +
      Row(5, 4, 20, 0, 0, 0) +
      R"(],"tieGroups":0,"channelConflicts":0,"laneConflicts":0,"pilotsInvolved":0,)"
      R"("pilotsInClass":1},{"rows":[],"tieGroups":0,"channelConflicts":0,)"
      R"("laneConflicts":0,"pilotsInvolved":0,"pilotsInClass":0}],)"
      R"("flyOff":{"1":-1,"2":0,"3":0,"4":-1,"5":-1}})";
  EXPECT_NE(json.find(standings), std::string::npos) << json;
  // Fly-off points as stored: pilot 3's 7 beats pilot 2's 3.
  EXPECT_NE(json.find(R"("finishOrder":[1,3,2,4,5])"), std::string::npos) << json;
  EXPECT_EQ(dir.Read(file), before);  // dump never changes the file
}

}  // namespace

}  // namespace zelta
