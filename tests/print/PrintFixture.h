#pragma once
// What the print tests share: report pages written by the real writers (with
// the pictures the build draws), pages of our own, and what poppler's tools
// read back from a PDF file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "print/PrintQueue.h"
#include "reports/ReportFixture.h"
#include "support/TestCups.h"

namespace zelta {

// Runs a shell command; its standard output.
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline int PdfPages(const std::string& pdf) {
  std::smatch m;
  const std::string info = Output("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

// "612 x 792" (Letter) or "595 x 842" (A4), in points.
inline std::string PdfPageSize(const std::string& pdf) {
  std::smatch m;
  const std::string info = Output("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  return std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+ x [0-9.]+)")) ? m[1].str() : "";
}

inline std::string PdfText(const std::string& pdf, int page = 0) {
  const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return Output("pdftotext" + pages + " " + Quoted(pdf) + " - 2>/dev/null");
}

// Every word of a PDF with its box, in points.
struct PdfWord {
  int page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};
inline std::vector<PdfWord> PdfWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  const std::string html = Output("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
  const std::regex page("<page "), word(
                                       "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                       "yMax=\"([0-9.]+)\">([^<]*)</word>");
  int n = 0;
  size_t at = 0;
  for (;;) {
    const size_t nextPage = html.find("<page ", at);
    const size_t nextWord = html.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage != std::string::npos && nextPage < nextWord) {
      ++n;
      at = nextPage + 1;
      continue;
    }
    const size_t end = html.find("</word>", nextWord);
    std::smatch m;
    const std::string one = html.substr(nextWord, end + 7 - nextWord);
    if (std::regex_match(one, m, word)) {
      words.push_back({n, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    at = end;
  }
  return words;
}

// A race in a scratch folder whose html folder holds the program's pictures,
// and its report pages written through the writers' own dialogs.
class RacePages {
 public:
  // Bronze: 32 pilots in `rounds` rounds of eight heats; the first round complete.
  explicit RacePages(int printResolution = 96, int rounds = 2) {
    r.race.printResolution = printResolution;
    r.race.heatCardLaneColours = 1;
    r.race.colourPrinting = 1;
    for (int i = 0; i < 32; ++i) r.AddPilot(kBronze, 11 + i % 40);
    r.AddRounds(kBronze, rounds, 8, 1);
    for (int h = 0; h < 8; ++h) {
      HALVOHeat& heat = r.Heat(kBronze, 0, h);
      for (int lane = 0; lane < 4; ++lane)
        ReportRace::Placed(heat, lane, lane + 1, 9000 + 100 * lane + h, 0, 4 - lane);
      r.Complete(heat);
    }
    std::error_code ec;
    std::filesystem::copy(ZELTA_BINARY_DIR "/img", r.dir / "html/img",
                          std::filesystem::copy_options::recursive, ec);
  }

  // Heat cards of every round, four a page.
  std::vector<std::string> HeatCards() {
    director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
      f.SetChecked(HeatPrintTypeForm::kHeatCards, true);
      return DialogResult::Ok;
    });
    director.printHeats.push_back([](PrintHeatsForm& f) {
      f.SetText(PrintHeatsForm::kBeginRound, "1");
      return DialogResult::Ok;
    });
    return Write();
  }
  // Heat results of the complete round: eight heats, one page.
  std::vector<std::string> HeatResults() {
    director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
      f.SetChecked(HeatPrintTypeForm::kHeatResults, true);
      return DialogResult::Ok;
    });
    director.detailPilot.push_back([](DetailPilotForm& f) {
      f.SetText(DetailPilotForm::kPilotNumber, "0");
      return DialogResult::Ok;
    });
    director.printHeats.push_back(Ok<PrintHeatsForm>());
    return Write();
  }

  ReportRace r;
  Director director;

 private:
  std::vector<std::string> Write() {
    director.KeepFiles();
    HeatsWindowState window;
    window.displayMode = kHeatCardsMode;
    window.rows = HeatsWindowRows(r.race, -1);
    const ReportUi ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui};
    const ReportOutcome out = PrintHeats(ctx, window);
    EXPECT_EQ(out.end, ReportEnd::Written) << ::testing::PrintToString(r.prompter.Texts());
    return out.written;
  }
};

// A page of our own: a heading word to find it by and `tables` tables.
inline std::string WritePage(const ScratchFolder& dir, const std::string& name, const std::string& word,
                             int tables = 1) {
  std::string html = "<HTML><BODY><H1>" + word + "</H1>";
  for (int t = 0; t < tables; ++t) {
    html += "<TABLE BORDER=1 WIDTH=500>";
    for (int row = 0; row < 6; ++row)
      html +=
          "<TR><TD>" + word + " table " + std::to_string(t) + " row " + std::to_string(row) + "</TD></TR>";
    html += "</TABLE><BR>";
  }
  html += "</BODY></HTML>";
  std::filesystem::create_directories(dir / "html");
  dir.Write("html/" + name, html);
  return dir / ("html/" + name);
}

// Collects what the print thread tells.
struct Told {
  std::mutex lock;
  std::vector<PagePrinted> pages;
  std::vector<PdfWritten> pdfs;
  PrintQueue::Listener Listener() {
    return {[this](const PagePrinted& p) {
              std::lock_guard<std::mutex> guard(lock);
              pages.push_back(p);
            },
            [this](const PdfWritten& p) {
              std::lock_guard<std::mutex> guard(lock);
              pdfs.push_back(p);
            }};
  }
};

// A test with a CUPS server of its own; skipped where none can run.
class CupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = testcups::Missing(); !missing.empty())
      GTEST_SKIP() << "no CUPS server can be run here: " << missing;
    server = std::make_unique<testcups::Server>();
    ASSERT_TRUE(server->Ok()) << server->Error();
  }
  void AddQueue(const std::string& name, bool isDefault, const std::string& paper = "Letter") {
    ASSERT_TRUE(server->AddPdfQueue(name, isDefault, paper)) << server->Error();
  }

  std::unique_ptr<testcups::Server> server;
  ScratchFolder dir;
};

}  // namespace zelta
