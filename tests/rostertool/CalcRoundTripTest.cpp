// The roster's tables through a real spreadsheet program: LibreOffice Calc,
// headless. Our .ods -> Calc -> .xlsx -> our import must lose nothing, and
// our .xlsx -> Calc -> .ods -> our import nothing but the CR Calc drops; our
// CSV -> Calc (its default import) -> CSV -> our import loses only what Calc
// itself does to a CSV. Both are named below. Skipped where soffice is not
// installed (Debian package libreoffice-calc-nogui).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>

#include "rostertool/RosterFixture.h"
#include "rostertool/TrickyRoster.h"
#include "rostertool/core/RosterCsv.h"
#include "support/MessageNumbers.h"

namespace zelta {

using namespace rosterfixture;
using rostertool::ExportRoster;
using rostertool::ImportRoster;

namespace {

// soffice on the PATH, or empty.
std::string FindSoffice() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/soffice";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Calc drops the CR of a CR LF in a text it reads from a CSV or an .xlsx
// file (from an .ods file it keeps it).
std::string CalcLineBreaks(std::string s) {
  for (size_t at; (at = s.find("\r\n")) != std::string::npos;) s.erase(at, 1);
  return s;
}

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class CalcRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    soffice_ = FindSoffice();
    if (soffice_.empty())
      GTEST_SKIP()
          << "soffice is not installed (Debian package libreoffice-calc-nogui); the round trip through "
             "Calc is not checked";
  }

  // Converts the file into `to` (a format name as soffice takes it) in the
  // folder `out`, with a profile of this test's own so that neither a user's
  // settings nor another run's lock get in the way. Fails the test when
  // soffice fails or takes more than two minutes.
  std::string Convert(const std::string& file, const std::string& to, const std::string& out) {
    std::filesystem::create_directories(out);
    const std::string command = "timeout 120 " + Quoted(soffice_) + " -env:UserInstallation=file://" +
                                Quoted(dir_ / "profile") + " --headless --norestore --convert-to " + to +
                                " --outdir " + Quoted(out) + " " + Quoted(file) + " >" +
                                Quoted(dir_ / "soffice.log") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << dir_.Read("soffice.log");
    const std::string stem = std::filesystem::path(file).stem().string();
    const std::string ext = to.substr(0, to.find(':'));
    return out + "/" + stem + "." + ext;
  }

  ScratchFolder dir_;
  std::string soffice_;
};

}  // namespace

// Each of our workbooks saved by Calc as the other kind: what we write Calc
// reads, and what Calc writes we read.
TEST_F(CalcRoundTripTest, WorkbooksThroughCalcKeepEveryText) {
  const auto tricky = TrickyItems();
  const auto sent = SortedByAma(tricky);
  const std::string roster = dir_.Write("in.hlv", rostertool::WriteRoster(PilotsOf(tricky)));
  for (const auto& [ours, calcs] : {std::pair{"xlsx", "ods"}, std::pair{"ods", "xlsx"}}) {
    SCOPED_TRACE(std::string(ours) + " -> " + calcs);
    NumberCheckingPrompter p;
    const std::string mine = dir_ / (std::string("roster.") + ours);
    ASSERT_TRUE(ExportRoster(roster, mine, p).ok());
    const std::string theirs = Convert(mine, calcs, dir_ / (std::string("calc-") + ours));
    ASSERT_TRUE(std::filesystem::exists(theirs)) << dir_.Read("soffice.log");
    ASSERT_TRUE(ImportRoster(theirs, dir_ / "back.hlv", p).ok()) << p.Texts().back();
    const auto back = ItemsOf(dir_.Read("back.hlv"));
    ASSERT_EQ(back.size(), sent.size());
    for (size_t r = 0; r < sent.size(); ++r)
      for (size_t c = 0; c < 14; ++c)
        EXPECT_EQ(back[r][c], std::string(ours) == "xlsx" ? CalcLineBreaks(sent[r][c]) : sent[r][c])
            << "pilot " << sent[r][0] << ", " << rostertool::ColumnTitles()[c];
    std::filesystem::remove(dir_ / "back.hlv");
  }
}

// What Calc's default CSV import does to a field, where it changes it at
// all: it reads every item that looks like a number as a number, and its
// CSV export writes the number back, so leading zeros, long digit strings
// (past 15 digits), a "1E5" and trailing zeros of decimals are lost. Its
// CSV export also writes an item with blanks at either end without quotes
// (unless it holds a comma, quote or line break), so the import trims them, and a CR LF in a text comes back
// as LF. Every other field, quotes, separators, tabs, Greek, Polish, CJK, 200 characters and the apostrophe
// before formula-like names, comes back.
TEST_F(CalcRoundTripTest, CsvThroughCalcChangesNumbersBlanksAndLineBreaks) {
  const auto tricky = TrickyItems();
  NumberCheckingPrompter p;
  const std::string roster = dir_.Write("in.hlv", rostertool::WriteRoster(PilotsOf(tricky)));
  ASSERT_TRUE(ExportRoster(roster, dir_ / "roster.csv", p).ok());
  const std::string csv = Convert(dir_ / "roster.csv", "csv", dir_ / "calc");
  ASSERT_TRUE(std::filesystem::exists(csv)) << dir_.Read("soffice.log");
  ASSERT_TRUE(ImportRoster(csv, dir_ / "back.hlv", p).ok()) << p.Texts().back();
  const auto back = ItemsOf(dir_.Read("back.hlv"));

  // (pilot, column) -> the text Calc gives back.
  const std::map<std::pair<std::string, size_t>, std::string> changed = {
      {{"007123", 0}, "7123"},
      {{"007123", 6}, "1234"},
      {{"007123", 8}, "42"},
      {{"007123", 11}, "1.23456789012346E+017"},
      {{"12345678901234567890", 0}, "1.23456789012346E+019"},
      {{"12345678901234567890", 8}, "100000"},
      {{"12345678901234567890", 9}, "1.5"},
      {{"12345678901234567890", 10}, "0"},
      {{"C9", 13}, "7.77777777777778E+199"},
  };
  auto sent = SortedByAma(tricky);
  int kept = 0, total = 0;
  for (auto& row : sent) {
    const std::string id = row[0];
    for (size_t c = 0; c < 14; ++c) {
      ++total;
      std::string calc = CalcLineBreaks(row[c]);
      // Calc quotes only an item with a comma, quote or line break.
      if (calc.find_first_of(",\"\n") == std::string::npos) {
        const size_t first = calc.find_first_not_of(' '), last = calc.find_last_not_of(' ');
        calc = first == std::string::npos ? "" : calc.substr(first, last - first + 1);
      }
      if (auto it = changed.find({id, c}); it != changed.end()) calc = it->second;
      if (calc == row[c]) ++kept;
      row[c] = calc;
    }
  }
  // The rows come back in the order Calc kept, the export's.
  ASSERT_EQ(back.size(), sent.size());
  for (size_t r = 0; r < sent.size(); ++r)
    for (size_t c = 0; c < 14; ++c)
      EXPECT_EQ(back[r][c], sent[r][c]) << "pilot " << sent[r][0] << ", " << rostertool::ColumnTitles()[c];
  RecordProperty("FieldsKept", kept);
  RecordProperty("Fields", total);
  std::cout << "Calc kept " << kept << " of " << total << " fields of the CSV\n";
}

}  // namespace zelta
