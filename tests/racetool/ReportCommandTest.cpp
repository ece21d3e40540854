// RaceTool report, run as the built program on race files saved by the race document.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Texts.h"
#include "reports/ReportFixture.h"
#include "reports/ReportTexts.h"
#include "support/RunProgram.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using Texts = std::vector<std::string>;

struct Result {
  int status;
  std::string out, err;
};

Result Report(const ScratchFolder& dir, const std::vector<std::string>& args) {
  std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool' report";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.Read("stdout.txt"), dir.Read("stderr.txt")};
}

std::string Lines(const Texts& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

class ReportCommandTest : public ::testing::Test {
 protected:
  // Bronze: 12 pilots in three rounds of three heats.
  ReportCommandTest() {
    for (int i = 0; i < 12; ++i) r.AddPilot(kBronze, 11 + i);
    r.AddRounds(kBronze, 3, 3, 1);
    Save();
  }
  void Save() { ASSERT_THAT(r.race.Save(), IsOk()); }
  std::unique_ptr<HALVORaceDoc> Reload() {
    std::unique_ptr<HALVORaceDoc> race;
    EXPECT_THAT(HALVORaceDoc::Load(r.race.path, race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
    return race;
  }

  ReportRace r;
};

TEST_F(ReportCommandTest, HeatCardsThenChangedCards) {
  Result res = Report(r.dir, {"heat-cards", r.race.path});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.Html("Spring Race_HeatCards_01.html"), r.Html("Spring Race_HeatCards_02.html"),
                            r.Html("Spring Race_HeatCards_03.html")}));
  EXPECT_EQ(res.err, "");
  // The printed times were saved with the race.
  auto saved = Reload();
  EXPECT_GT(saved->matrix.ClassMatrix(kBronze).heatCardsPrinted, ReportRace::kNow);
  EXPECT_GT(saved->matrix.ClassMatrix(kBronze).heatSheetsPrinted, ReportRace::kNow);

  // Nothing changed since: no card, and the director's message says so.
  res = Report(r.dir, {"changed-heat-cards", r.race.path});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, "");
  EXPECT_EQ(res.err, std::string(Text(report_text::kNoHeatsToPrint)) + "\n");
  EXPECT_EQ(r.HtmlFiles().size(), 3u);
}

TEST_F(ReportCommandTest, ChangedCardsOfARaceNeverPrintedWriteEveryCard) {
  Result res = Report(r.dir, {"changed-heat-cards", r.race.path});
  EXPECT_EQ(res.status, 0);
  EXPECT_EQ(res.out.find(r.Html("Spring Race_HeatCards_01.html")), 0u);
  EXPECT_NE(res.err.find("never printed"), std::string::npos);
}

TEST_F(ReportCommandTest, OptionsStandForTheDialogs) {
  Result res = Report(r.dir, {"heat-cards", r.race.path, "--date", "01/02/24", "--no-start-card", "--begin=2",
                              "--end", "2", "--classes", "bronze"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.Html("Spring Race_HeatCards_01.html")}));
  const std::string page = r.ReadHtml("Spring Race_HeatCards_01.html");
  EXPECT_NE(page.find(">01/02/24<"), std::string::npos);
  EXPECT_NE(page.find(">R2H3<"), std::string::npos);
  EXPECT_EQ(page.find("S<BR>T"), std::string::npos);

  res = Report(r.dir, {"pilot-list", r.race.path, "--sort", "name", "--columns", "number,channel"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.Html("Spring Race_PilotListByName.html")}));
  const std::string list = r.ReadHtml("Spring Race_PilotListByName.html");
  EXPECT_NE(list.find("<B>#</B>"), std::string::npos);
  EXPECT_NE(list.find("<B>Channel</B>"), std::string::npos);
  EXPECT_EQ(list.find("<B>Points</B>"), std::string::npos);

  res =
      Report(r.dir, {"heat-sheets", r.race.path, "--wing-flags", "up", "--begin", "1", "--filter", "bronze"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_NE(r.ReadHtml("Spring Race_HeatSheets.html").find("img/WFL1.jpg"), std::string::npos);

  res = Report(r.dir, {"pilot-cards", r.race.path});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out,
            Lines({r.Html("Spring Race_PilotInfoCards_01.html"), r.Html("Spring Race_PilotInfoCards_02.html"),
                   r.Html("Spring Race_PilotInfoCards_03.html")}));
  EXPECT_NE(Reload()->pilotCardsPrinted, 0);
}

TEST_F(ReportCommandTest, WrongCommandLines) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"heat-tables", r.race.path},
      {"heat-cards"},
      {"heat-cards", r.race.path, "other.rwr"},
      {"pilot-list", r.race.path, "--pilot", "2"},
      {"heat-results", r.race.path, "--pilot", "two"},
      {"pilot-list", r.race.path, "--sort", "height"},
      {"pilot-list", r.race.path, "--columns", "number,shoe"},
      {"heat-sheets", r.race.path, "--icons=yes"},
      {"heat-sheets", r.race.path, "--wing-flags", "down"},
      {"heat-cards", r.race.path, "--classes", "bronze,platinum"},
      {"heat-cards", r.race.path, "--date", "1/1/24", "--date", "2/2/24"},
      {"heat-cards", r.race.path, "--frobnicate"},
      {"heat-cards", r.race.path, "--end"},
  };
  for (const auto& args : wrong) {
    Result res = Report(r.dir, args);
    EXPECT_EQ(res.status, 2) << (args.empty() ? "(none)" : args.back());
    EXPECT_EQ(res.err.rfind("RaceTool report: ", 0), 0u) << res.err;
    EXPECT_NE(res.err.find("usage: RaceTool"), std::string::npos);
    EXPECT_EQ(res.out, "");
  }
  EXPECT_TRUE(r.HtmlFiles().empty());
}

TEST_F(ReportCommandTest, AMessageStopsTheReport) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"heat-results", r.race.path, "--pilot", "13"}, "Please enter an integer between 0 and 12."},
      {{"heat-results", r.race.path}, "Please enter an integer between 1 and 0."},  // no round complete
      {{"heat-cards", r.race.path, "--end", "4"}, "Please enter an integer between 1 and 3."},
      {{"heat-sheets", r.race.path, "--icons"}, "--icons needs a race set for a colour printer"},
      {{"heat-cards", r.race.path, "--classes", "gold"}, "Gold cannot be printed"},
      {{"pilot-list", r.race.path, "--sort", "name", "--icons"},
       "--icons needs a race set for a colour printer"},
  };
  for (const Case& c : cases) {
    Result res = Report(r.dir, c.args);
    EXPECT_EQ(res.status, 1) << c.message;
    EXPECT_NE(res.err.find(c.message), std::string::npos) << res.err;
    EXPECT_EQ(res.out, "");
  }
  EXPECT_TRUE(r.HtmlFiles().empty());
  EXPECT_EQ(Reload()->matrix.ClassMatrix(kBronze).heatSheetsPrinted, 0);

  // A file where the html folder would go: the folder cannot be made.
  std::filesystem::remove_all(r.dir / "html");
  std::ofstream(r.dir / "html") << "not a folder";
  Result res = Report(r.dir, {"heat-cards", r.race.path});
  EXPECT_EQ(res.status, 1);
  EXPECT_EQ(res.err.rfind(zelta::Text(report_text::kNoHtmlFolder), 0), 0u) << res.err;
  res = Report(r.dir, {"heat-cards", r.dir / "missing.rwr"});
  EXPECT_EQ(res.status, 1);
}

// A race whose html folder is named "HTML" prints into it.
TEST_F(ReportCommandTest, HtmlFolderOfAnyCaseAndMissingPictures) {
  std::filesystem::rename(r.dir / "html", r.dir / "HTML");
  const std::vector<std::string> args = {"pilot-list", r.race.path, "--sort", "name"};
  Result res = Report(r.dir, args);
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.dir / "HTML/Spring Race_PilotListByName.html"}));
  EXPECT_EQ(res.err, "");

  // Without its img folder the html folder gets one, with the pictures that
  // come with RaceTool (the build's, where the build draws them), so no
  // picture is missing; with none to copy the pages name what they lack.
  std::filesystem::remove_all(r.dir / "HTML/img");
  res = Report(r.dir, args);
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.dir / "HTML/Spring Race_PilotListByName.html"}));
  if (std::filesystem::is_directory(ZELTA_BINARY_DIR "/img")) {
    EXPECT_EQ(res.err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(r.dir / "HTML/img/ZELTA_LOGO.jpg"));
  } else {
    EXPECT_EQ(res.err,
              FormatText(report_text::kNoImgFolder, (r.dir / "HTML").c_str(), "ZELTA_LOGO.jpg") + "\n");
  }
}

// A run that ends with status 1 has changed nothing: not when the stamps it
// makes could not be saved, not when a page runs into a file-size limit.
TEST_F(ReportCommandTest, AFailedRunLeavesThePagesAndTheRaceAsTheyWere) {
  namespace fs = std::filesystem;
  // An earlier print: the cards of round 2 and the heat sheets, dated otherwise.
  ASSERT_EQ(
      Report(r.dir, {"heat-cards", r.race.path, "--begin", "2", "--end", "2", "--date", "01/01/24"}).status,
      0);
  ASSERT_EQ(Report(r.dir, {"heat-sheets", r.race.path, "--date", "01/01/24"}).status, 0);
  ASSERT_GT(r.ReadHtml("Spring Race_HeatCards_01.html").size(), 2048u);
  // The html folder may be written by whoever runs the report.
  fs::permissions(r.dir / "html", fs::perms::all);
  for (const auto& e : fs::directory_iterator(r.dir / "html")) {
    if (e.is_regular_file()) fs::permissions(e.path(), fs::perms(0666));
  }
  const auto pages = r.HtmlContents();
  const std::string race = r.dir.Read("Spring Race.rwr");
  const std::vector<std::vector<std::string>> reports = {
      {"heat-cards", r.race.path, "--classes", "bronze", "--date", "02/02/24"},
      {"heat-sheets", r.race.path, "--date", "02/02/24"},
  };
  ScratchFolder outputs;  // the program's output, beside a race folder it may not write
  struct Setting {
    const char* name;
    std::string before, wrapper, message;
  } settings[] = {
      // Root may write any folder, so the run is made as "nobody" then.
      {"race folder not writable", "", AsUnprivileged(),
       "The race could not be saved to " + r.race.path + ":\n" + std::strerror(EACCES)},
      // A page that cannot be written is named with the system's error number.
      {"file-size limit", "ulimit -f 2", "", "error = " + std::to_string(EFBIG)},
  };
  for (const Setting& setting : settings) {
    const bool locked = setting.wrapper == AsUnprivileged();
    if (locked) fs::permissions(r.dir.Path(), fs::perms(0555));
    for (const auto& args : reports) {
      SCOPED_TRACE(std::string(setting.name) + ", " + args[0]);
      std::vector<std::string> words = {"report"};
      words.insert(words.end(), args.begin(), args.end());
      const ProgramRun run =
          RunProgram(outputs, BuiltProgram("RaceTool"), words, setting.before, setting.wrapper);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find(setting.message), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(r.HtmlContents(), pages);
      EXPECT_EQ(r.dir.Read("Spring Race.rwr"), race);
    }
    fs::permissions(r.dir.Path(), fs::perms(0755));
  }
}

// Save As gives the copy its own name: its pages are its own, and its
// reports leave the pages of the race it was copied from alone.
TEST_F(ReportCommandTest, ACopyOfTheRacePrintsUnderItsOwnName) {
  ASSERT_EQ(Report(r.dir, {"heat-cards", r.race.path}).status, 0);
  const auto original = r.HtmlContents();
  const std::string copy = r.dir / "Autumn Race.rwr";
  ASSERT_EQ(RunProgram(r.dir, BuiltProgram("RaceTool"), {"resave", r.race.path, copy}).status, 0);
  const Result res = Report(r.dir, {"heat-cards", copy, "--classes", "bronze"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.Html("Autumn Race_HeatCards_01.html"), r.Html("Autumn Race_HeatCards_02.html"),
                            r.Html("Autumn Race_HeatCards_03.html")}));
  for (const auto& [name, bytes] : original) EXPECT_EQ(r.ReadHtml(name), bytes) << name;
  EXPECT_EQ(r.HtmlFiles().size(), 6u);
}

TEST(ReportCommandCardsTest, WithoutAMatrixTheRoundsOptionAnswersTheDialog) {
  ReportRace r;
  r.AddPilot(kBronze, 11);
  ASSERT_THAT(r.race.Save(), IsOk());
  Result res = Report(r.dir, {"pilot-cards", r.race.path});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find(zelta::Text(report_text::kCardsNoMatrix)), std::string::npos);
  EXPECT_NE(res.err.find("RaceTool: answered Yes"), std::string::npos);
  EXPECT_NE(res.err.find("Please enter an integer between 1 and 64."), std::string::npos);

  res = Report(r.dir, {"pilot-cards", r.race.path, "--rounds", "5"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.out, Lines({r.Html("Spring Race_PilotInfoCards_01.html")}));
}

}  // namespace

}  // namespace zelta
