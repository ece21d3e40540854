// RaceTool print, run as the built program: the report's pages on the
// default printer, on a named one, into a PDF file; without a printer; and
// its wrong command lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>

#include "PrintFixture.h"
#include "common/Texts.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// A status of -1 means that the shell did not exit normally, so it matches none of the exit codes
// 0, 1 and 2 the tests expect.
struct Result {
  int status;
  std::string out, err;
};

// Runs the tool through the shell with each argument in single quotes, so a path with a blank such
// as "Spring Race" arrives as one argument; an argument must not hold a single quote itself. Both
// output files are overwritten by the next run in the same folder, which is why their text is read
// into the result at once.
Result RaceTool(const ScratchFolder& dir, const std::vector<std::string>& args) {
  std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool' print";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.Read("stdout.txt"), dir.Read("stderr.txt")};
}

// A final newline adds no empty line: "a\nb\n" gives two entries, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The race is built with its defaults, two rounds of eight heats with the first complete, and the
// page counts below follow from that.
class RaceToolPrint : public CupsTest {
 protected:
  // The tool is a process of its own and sees only what is on disk, so this must come before the
  // first run.
  void SaveRace() { ASSERT_THAT(race.r.race.Save(), IsOk()); }
  RacePages race;
};

TEST_F(RaceToolPrint, PrintsTheReportsPagesAndShowsTheStatusLine) {
  AddQueue("ZeltaPdf", true);
  AddQueue("Other", false, "A4");
  SaveRace();
  const std::string& file = race.r.race.path;

  // No printer is named, so the page has to go to the default queue, ZeltaPdf.
  Result res = RaceTool(race.r.dir, {"heat-results", file});
  ASSERT_EQ(res.status, 0) << res.err;
  const std::vector<std::string> pages = Lines(res.out);
  ASSERT_EQ(pages, std::vector<std::string>{race.r.Html("Spring Race_HeatResults_01.html")});
  EXPECT_NE(res.err.find(FormatText(303, 1)), std::string::npos) << res.err;

  // Heat cards of both rounds on the other printer: the status line as it
  // changes, every page in its queue in order.
  res = RaceTool(race.r.dir, {"heat-cards", file, "--begin", "1", "--printer=Other"});
  ASSERT_EQ(res.status, 0) << res.err;
  const std::vector<std::string> cards = Lines(res.out);
  // Two rounds of eight heats make 16 cards, and four cards a page make 4 pages.
  ASSERT_EQ(cards.size(), 4u);
  for (const std::string& line : Lines(res.err)) {
    // An empty line is allowed because the status text is empty once nothing is waiting and no job
    // is left.
    EXPECT_TRUE(line == "" || line.find("Processing") == 0 ||
                line.find("in Print Queue") != std::string::npos)
        << line;
  }
  // One results page and four card pages make 5 jobs. The wait comes first, because the tool may
  // end before the queues have written their files.
  ASSERT_TRUE(server->WaitForPdfs(5)) << server->Logs();
  const auto jobs = server->Jobs();
  ASSERT_EQ(jobs.size(), 5u);
  std::vector<std::string> printed;
  for (const auto& [id, job] : jobs) printed.push_back(job.first + " " + job.second);
  std::vector<std::string> expected = {"ZeltaPdf file://" + pages[0]};
  for (const std::string& card : cards) expected.push_back("Other file://" + card);
  EXPECT_EQ(printed, expected);
  for (const auto& [id, pdf] : server->Pdfs()) {
    // The first job went to the Letter queue and the others to the A4 one, so the page size shows
    // which queue handled a job.
    EXPECT_EQ(PdfPageSize(pdf), id == jobs.begin()->first ? "612 x 792" : "595 x 842");
  }

  // Into one PDF file instead.
  res = RaceTool(race.r.dir, {"heat-cards", file, "--begin=1", "--pdf", race.r.dir / "cards.pdf"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(PdfPages(race.r.dir / "cards.pdf"), 4);
  EXPECT_NE(res.err.find(FormatText(6403, (race.r.dir / "cards.pdf").c_str())), std::string::npos) << res.err;

  // A printer CUPS does not have.
  res = RaceTool(race.r.dir, {"heat-results", file, "--printer", "Nowhere"});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find(FormatText(6406, "Nowhere")), std::string::npos) << res.err;
}

// The queue exists but takes no jobs, so the failure appears only when pages are sent. It must
// still reach the exit status, with all 4 card pages counted as lost.
TEST_F(RaceToolPrint, APrinterThatRefusesTheJobsFailsTheRun) {
  AddQueue("ZeltaPdf", true);
  ASSERT_TRUE(server->Reject("ZeltaPdf"));
  SaveRace();
  const Result res = RaceTool(race.r.dir, {"heat-cards", race.r.race.path, "--begin", "1"});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("4 of 4 pages did not reach a printer"), std::string::npos) << res.err;
}

// A plain test rather than a CupsTest, so it also runs where no CUPS server can be started. The
// object that hides the server has to live until the last run.
TEST(RaceToolPrintWithoutPrinter, EndsAtOnceWithTheReasonAndKeepsThePages) {
  testcups::NoServer none;
  RacePages race;
  ASSERT_THAT(race.r.race.Save(), IsOk());
  const std::string& file = race.r.race.path;

  Result res = RaceTool(race.r.dir, {"heat-results", file});
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("was not printed: " + FormatText(6407, "")), std::string::npos) << res.err;
  EXPECT_TRUE(race.r.dir.Exists("html/Spring Race_HeatResults_01.html"));

  // Without a printer, a PDF file is the way.
  res = RaceTool(race.r.dir, {"heat-results", file, "--pdf", race.r.dir / "results.pdf"});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(PdfPages(race.r.dir / "results.pdf"), 1);

  // Wrong command lines end with 2, apart from the 1 of a print that failed. The cases include a
  // missing and an empty printer name, two destinations at once, and the same option given twice
  // in its two spellings.
  const std::vector<std::vector<std::string>> wrong = {
      {"heat-results", file, "--printer"},
      {"heat-results", file, "--printer=", "x"},
      {"heat-results", file, "--printer", "A", "--pdf", "b.pdf"},
      {"heat-results", file, "--pdf", "a.pdf", "--pdf=b.pdf"},
      {"heat-results", file, "--sort", "name"},
      {"heat-tables", file},
  };
  for (const auto& args : wrong) {
    res = RaceTool(race.r.dir, args);
    EXPECT_EQ(res.status, 2) << ::testing::PrintToString(args) << res.err;
    // Position 0 means the message starts with this prefix.
    EXPECT_EQ(res.err.rfind("RaceTool print: ", 0), 0u) << res.err;
  }
}

}  // namespace

}  // namespace zelta
