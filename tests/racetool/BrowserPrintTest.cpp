// Kept report pages printed by hand from a browser: RaceTool writes every
// report of the demo race, and Debian's Chromium prints each page to PDF on
// Letter and on A4, with the race's Print Resolution at 96 and at 300. A card
// or heat-results page is one sheet; every page keeps all its words on its
// sheets, clear of the edges, in a sans face; no nested (card, heat, class)
// table is split.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "race/HALVORaceDoc.h"
#include "support/RunProgram.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

struct Paper {
  const char* name;      // as @page size names it
  double width, height;  // points
};
constexpr Paper kPapers[] = {{"letter", 612, 792}, {"A4", 595.28, 841.89}};
// The pages' own @page margin, in points, less a point for rounding.
constexpr double kMargin = 0.25 * 72 - 1;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string FileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Text with its character references read, as a browser and pdftotext give it.
std::string Unescaped(const std::string& text) {
  static const std::map<std::string, std::string> named = {
      {"nbsp", " "}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t semi = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (semi != std::string::npos && semi - i < 10) {
      const std::string name = text.substr(i + 1, semi - i - 1);
      if (name.size() > 1 && name[0] == '#') {
        AppendUtf8(out, static_cast<uint32_t>(std::stoul(name.substr(1))));
        i = semi;
        continue;
      }
      if (auto it = named.find(name); it != named.end()) {
        out += it->second;
        i = semi;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void AddWords(const std::string& text, std::vector<std::string>& out) {
  std::string word;
  for (char c : Unescaped(text) + " ") {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
}

// The words a page shows, and those of each table nested in another (a card,
// a heat, a class of the pilot listing), outermost nesting only.
struct PageText {
  std::vector<std::string> words;
  std::vector<std::vector<std::string>> nested;
};
PageText ReadPage(const std::string& html) {
  PageText page;
  size_t at = html.find("<BODY");
  int depth = 0;
  while (at < html.size()) {
    const size_t open = html.find('<', at);
    std::vector<std::string> words;
    AddWords(html.substr(at, open == std::string::npos ? std::string::npos : open - at), words);
    page.words.insert(page.words.end(), words.begin(), words.end());
    if (depth >= 2) page.nested.back().insert(page.nested.back().end(), words.begin(), words.end());
    if (open == std::string::npos) break;
    const size_t close = html.find('>', open);
    const std::string tag = html.substr(open + 1, close - open - 1);
    if (tag.rfind("TABLE", 0) == 0 && ++depth == 2) page.nested.emplace_back();
    if (tag == "/TABLE") --depth;
    at = close + 1;
  }
  return page;
}

struct PdfWord {
  int sheet;
  double xMin, yMin, xMax, yMax;
  std::string text;
};
std::vector<PdfWord> PdfWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  const std::string bbox = Shell("pdftotext -bbox " + ShellWord(pdf) + " - 2>/dev/null");
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int sheet = 0;
  size_t at = 0;
  for (;;) {
    const size_t nextPage = bbox.find("<page ", at), nextWord = bbox.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage < nextWord) {
      ++sheet;
      at = nextPage + 1;
      continue;
    }
    const size_t end = bbox.find("</word>", nextWord) + 7;
    std::smatch m;
    const std::string one = bbox.substr(nextWord, end - nextWord);
    if (std::regex_match(one, m, word))
      words.push_back(
          {sheet, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescaped(m[5])});
    at = end;
  }
  return words;
}

struct PdfInfo {
  int sheets = -1;
  double width = 0, height = 0;
};
PdfInfo ReadPdfInfo(const std::string& pdf) {
  PdfInfo info;
  const std::string text = Shell("pdfinfo " + ShellWord(pdf) + " 2>/dev/null");
  std::smatch m;
  if (std::regex_search(text, m, std::regex(R"(Pages:\s+(\d+))"))) info.sheets = std::stoi(m[1]);
  if (std::regex_search(text, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+))"))) {
    info.width = std::stod(m[1]);
    info.height = std::stod(m[2]);
  }
  return info;
}

struct Print {
  std::string page, pdf;
  const Paper* paper;
};

class BrowserPrint : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    chromium_ = Shell("command -v chromium");
    while (!chromium_.empty() && chromium_.back() == '\n') chromium_.pop_back();
    if (chromium_.empty())
      GTEST_SKIP() << "chromium is not installed (Debian package chromium); kept pages are not printed";
    ASSERT_FALSE(Shell("command -v pdfinfo").empty()) << "poppler-utils is needed";
  }

  std::string RaceFile() const { return dir_ / "race/Spring Pylon Cup.rwr"; }

  // The demo race with its Print Resolution set, and the report pictures in
  // its html folder.
  void MakeRace(int resolution) {
    ProgramRun run = RunProgram(dir_, BuiltProgram("RaceTool"), {"demo", dir_ / "race"});
    ASSERT_EQ(run.status, 0) << run.err;
    Edit([resolution](HALVORaceDoc& race) { race.printResolution = resolution; });
    std::error_code ec;
    std::filesystem::copy(ZELTA_BINARY_DIR "/img", dir_ / "race/html/img",
                          std::filesystem::copy_options::recursive, ec);
  }
  template <typename F>
  void Edit(F change) {
    std::unique_ptr<HALVORaceDoc> race;
    ASSERT_THAT(HALVORaceDoc::Load(RaceFile(), race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
    change(*race);
    ASSERT_THAT(race->Save(), IsOk());
  }
  std::vector<std::string> Report(std::vector<std::string> args) {
    args.insert(args.begin() + 1, RaceFile());
    args.insert(args.begin(), "report");
    ProgramRun run = RunProgram(dir_, BuiltProgram("RaceTool"), args);
    EXPECT_EQ(run.status, 0) << args[1] << ": " << run.err;
    std::vector<std::string> pages;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
      pages.push_back(run.out.substr(at, end - at));
    EXPECT_FALSE(pages.empty()) << args[1] << ": " << run.err;
    return pages;
  }

  // Chromium prints a copy of the page that names the paper (beside it, so
  // its pictures are found): the pages themselves leave the paper to the
  // director's browser. Two at a time, each with a profile of its own.
  void PrintAll(std::vector<Print>& prints) {
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
      workers.emplace_back([this, w, &prints] {
        for (size_t i = static_cast<size_t>(w); i < prints.size(); i += 2) {
          Print& p = prints[i];
          const std::filesystem::path page(p.page);
          const std::string copy =
              (page.parent_path() / ("paper-" + std::string(p.paper->name) + "-" + page.filename().string()))
                  .string();
          std::string html = dir_.Read(std::filesystem::relative(page, dir_.Path()).string());
          const size_t head = html.find("<HEAD>") + 6;
          html.insert(head, "<STYLE>@page { size: " + std::string(p.paper->name) + " }</STYLE>");
          dir_.Write(std::filesystem::relative(copy, dir_.Path()).string(), html);
          p.pdf = dir_ / ("pdf-" + std::to_string(i) + ".pdf");
          const std::string command =
              "timeout 120 " + ShellWord(chromium_) +
              " --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir=" +
              ShellWord(dir_ / ("profile" + std::to_string(w))) +
              " --no-pdf-header-footer --print-to-pdf=" + ShellWord(p.pdf) + " " + ShellWord(FileUrl(copy)) +
              " >/dev/null 2>&1";
          // A failed print leaves no PDF, which the checks report.
          (void)std::system(command.c_str());
          std::filesystem::remove(copy);
        }
      });
    }
    for (std::thread& t : workers) t.join();
  }

  ScratchFolder dir_;
  std::string chromium_;
};

TEST_P(BrowserPrint, EveryPageKeepsItsWordsAndCardPagesAreOneSheet) {
  const int resolution = GetParam();
  MakeRace(resolution);
  // The cards of rounds 3 and 4, four a page; then five of them changed.
  std::vector<std::string> pages = Report({"heat-cards"});
  EXPECT_EQ(pages.size(), 4u);
  Edit([](HALVORaceDoc& race) {
    const int32_t later = static_cast<int32_t>(std::time(nullptr)) + 86400;
    // Bronze (class 0) heats 1-3 and Silver (class 1) heats 1-2 of round 4.
    for (int cls : {0, 1})
      for (size_t h = 0; h < (cls == 0 ? 3u : 2u); ++h)
        race.matrix.ClassMatrix(cls).RoundAt(3)->HeatAt(h)->changeTime = later;
  });
  for (const auto& args : std::vector<std::vector<std::string>>{{"changed-heat-cards"},
                                                                {"heat-results"},
                                                                {"heat-sheets", "--begin", "1"},
                                                                {"pilot-list"},
                                                                {"pilot-cards", "--filter", "silver"}}) {
    const std::vector<std::string> more = Report(args);
    pages.insert(pages.end(), more.begin(), more.end());
  }
  std::string listed;
  for (const std::string& page : pages) listed += page + "\n";
  // Changed cards: the five, or all sixteen when the demo was written in the
  // second the cards were printed (a change in that second counts).
  ASSERT_GE(pages.size(), 4u + 2 + 2 + 1 + 1 + 3) << listed;

  std::vector<Print> prints;
  for (const std::string& page : pages)
    for (const Paper& paper : kPapers) prints.push_back({page, "", &paper});
  const auto start = std::chrono::steady_clock::now();
  PrintAll(prints);
  std::cout
      << prints.size() << " pages printed by Chromium in "
      << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()
      << " s\n";

  int multiSheet = 0;
  for (const Print& p : prints) {
    const std::string name = std::filesystem::path(p.page).filename().string();
    SCOPED_TRACE(name + " on " + p.paper->name + " at " + std::to_string(resolution));
    const PdfInfo info = ReadPdfInfo(p.pdf);
    ASSERT_GE(info.sheets, 1) << "no PDF from Chromium";
    EXPECT_NEAR(info.width, p.paper->width, 1);
    EXPECT_NEAR(info.height, p.paper->height, 1);
    const bool cards =
        name.find("HeatSheets") == std::string::npos && name.find("PilotList") == std::string::npos;
    if (cards) {
      EXPECT_EQ(info.sheets, 1);
    }
    if (info.sheets > 1) ++multiSheet;

    // The pages name sans faces only; a browser that found none of them
    // would print in its serif default.
    const std::string fonts = Shell("pdffonts " + ShellWord(p.pdf) + " 2>/dev/null");
    EXPECT_TRUE(fonts.find("Verdana") != std::string::npos || fonts.find("Sans") != std::string::npos ||
                fonts.find("Arial") != std::string::npos)
        << fonts;
    EXPECT_EQ(fonts.find("Serif"), std::string::npos) << fonts;

    // pdftotext leaves out what falls off a sheet; what it reads must be
    // inside the margins and must be every word of the page.
    const std::vector<PdfWord> words = PdfWords(p.pdf);
    std::map<std::string, int> missing, sheetOf;
    for (const PdfWord& w : words) {
      EXPECT_TRUE(w.xMin >= kMargin && w.yMin >= kMargin && w.xMax <= info.width - kMargin &&
                  w.yMax <= info.height - kMargin)
          << "'" << w.text << "' at the edge: " << w.xMin << "," << w.yMin << " - " << w.xMax << ","
          << w.yMax;
      --missing[w.text];
      // A word on two sheets has no one sheet (-1).
      auto [it, first] = sheetOf.emplace(w.text, w.sheet);
      if (!first && it->second != w.sheet) it->second = -1;
    }
    const PageText text = ReadPage(dir_.Read(std::filesystem::relative(p.page, dir_.Path()).string()));
    ASSERT_GT(text.words.size(), 20u);
    std::map<std::string, int> count;
    for (const std::string& w : text.words) {
      ++missing[w];
      ++count[w];
    }
    for (const auto& [word, n] : missing) EXPECT_LE(n, 0) << "'" << word << "' lost " << n << " time(s)";
    // No sheet is left blank (a table pushed on past an empty one).
    std::vector<bool> used(static_cast<size_t>(info.sheets) + 1);
    for (const PdfWord& w : words)
      if (w.sheet >= 1 && w.sheet <= info.sheets) used[static_cast<size_t>(w.sheet)] = true;
    for (int sheet = 1; sheet <= info.sheets; ++sheet)
      EXPECT_TRUE(used[static_cast<size_t>(sheet)]) << "sheet " << sheet << " is blank";

    // A nested table is on one sheet: its words that the page shows only
    // once are all on the same sheet.
    for (const std::vector<std::string>& table : text.nested) {
      int sheet = 0;
      for (const std::string& w : table) {
        if (count[w] != 1 || sheetOf.count(w) == 0 || sheetOf[w] < 0) continue;
        if (sheet == 0) sheet = sheetOf[w];
        EXPECT_EQ(sheetOf[w], sheet) << "a table split between sheets at '" << w << "'";
      }
    }
  }
  // The heat sheets of four rounds and the pilot listing run over sheets.
  EXPECT_GE(multiSheet, 2);
}

INSTANTIATE_TEST_SUITE_P(PrintResolution, BrowserPrint, ::testing::Values(96, 300));

}  // namespace

}  // namespace zelta
