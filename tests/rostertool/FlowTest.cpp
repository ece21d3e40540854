/*
 * Drives the roster tool's forms and its whole export and import flow with a scripted user, then
 * checks messages, exit status and files on disk. RunRosterTool gets a ScriptUi, whose lists hold
 * one step per expected dialog, and a prompter loaded with the yes/no answers in the order the
 * questions will come. Steps fill in the form they are handed, and relative names resolve against
 * the test's scratch folder, so the base, the steps and the answers must be set before the run
 * starts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rostertool/RosterFixture.h"
#include "rostertool/core/CommandLine.h"
#include "rostertool/core/RosterToolForms.h"
#include "support/MessageNumbers.h"

namespace zelta {

using namespace rostertool;
using rosterfixture::kCsvTitles;

TEST(FileFormTest, BrowseProposesTheOutputName) {
  struct Case {
    Operation op;
    std::string output;  // before the browse
    std::string chosen;
    // An empty proposed means the output must stay as it was before the browse, which the loop
    // below turns into a comparison with output.
    std::string input, proposed;
  } cases[] = {
      {.op = Operation::Export,
       .output = "",
       .chosen = "/r/ZELTA_Pilots.HLV",
       .input = "/r/ZELTA_Pilots.HLV",
       .proposed = "/r/ZELTA_Pilots.csv"},
      {.op = Operation::Export,
       .output = "x",
       .chosen = "/r/a.b.hlv",
       .input = "/r/a.b.hlv",
       .proposed = "/r/a.b.csv"},
      {.op = Operation::Export,
       .output = "/keep.csv",
       .chosen = "/r/p.hlv",
       .input = "/r/p.hlv",
       .proposed = "/keep.csv"},
      {.op = Operation::Export,
       .output = "\u00e9",
       .chosen = "/r/p.hlv",
       .input = "/r/p.hlv",
       .proposed = "/r/p.csv"},  // one character, two bytes
      {.op = Operation::Export,
       .output = "",
       .chosen = "/r.d/roster",
       .input = "/r.d/roster",
       .proposed = ""},  // no extension: nothing to propose
      {.op = Operation::Import,
       .output = "",
       .chosen = "/c/pilots.csv",
       .input = "/c/pilots.csv",
       .proposed = "/c/pilots.hlv"},
      {.op = Operation::Import, .output = "", .chosen = "", .input = "", .proposed = ""},  // cancelled
  };
  for (const auto& c : cases) {
    FileForm f(c.op);
    f.SetText(f.OutputControl(), c.output);
    f.InputChosen(c.chosen);
    EXPECT_EQ(f.Input(), c.input) << c.chosen;
    EXPECT_EQ(f.Output(), c.proposed.empty() ? c.output : c.proposed) << c.chosen;
  }

  // Title and extension follow the kind of file, not the direction: the export's input and the
  // import's output both browse for a pilot file.
  FileForm ex(Operation::Export), im(Operation::Import);
  EXPECT_EQ(ex.InputBrowse().title, "Open Pilot File");
  EXPECT_EQ(ex.InputBrowse().extension, ".hlv");
  EXPECT_EQ(ex.OutputBrowse().title, "Open CSV File");
  EXPECT_EQ(im.InputBrowse().extension, ".csv");
  EXPECT_EQ(im.OutputBrowse().title, "Open Pilot File");

  // A cancelled browse keeps what is in the field.
  ex.SetText(ex.InputControl(), "/typed.hlv");
  ex.SetText(ex.OutputControl(), "/typed.csv");
  ex.InputChosen("");
  ex.OutputChosen("");
  EXPECT_EQ(ex.Input(), "/typed.hlv");
  EXPECT_EQ(ex.Output(), "/typed.csv");
  ex.OutputChosen("/chosen.csv");
  EXPECT_EQ(ex.Output(), "/chosen.csv");
}

namespace {

// Plays the user: each dialog shown runs the next scripted step.
class ScriptUi : public Ui {
 public:
  // Each step fills in its form and returns true for OK or false for Cancel.
  std::vector<std::function<bool(MainForm&)>> mains;
  std::vector<std::function<bool(FileForm&)>> files;
  // Index of the next step and, after the run, the number of steps used. A dialog beyond the
  // script does not raise it, so a test that must prove its whole script ran compares it with the
  // expected count.
  size_t mainShown = 0, filesShown = 0;

  DialogResult ShowMain(MainForm& f) override {
    if (mainShown >= mains.size()) {
      // Running out of steps fails the test and answers Cancel, which ends the run; answering OK
      // could keep the tool asking forever.
      ADD_FAILURE() << "main dialog shown once too often";
      return DialogResult::Cancel;
    }
    return mains[mainShown++](f) ? DialogResult::Ok : DialogResult::Cancel;
  }
  DialogResult ShowFiles(FileForm& f) override {
    if (filesShown >= files.size()) {
      ADD_FAILURE() << "file dialog shown once too often";
      return DialogResult::Cancel;
    }
    return files[filesShown++](f) ? DialogResult::Ok : DialogResult::Cancel;
  }
  // Stands in for the current directory: with base /tmp/t, r.hlv becomes /tmp/t/r.hlv, while a
  // path starting with a slash is kept.
  std::string Absolute(const std::string& p) override { return p[0] == '/' ? p : base + "/" + p; }
  std::string base;
};

// Builds a step that types both names and presses OK. The strings are captured by value because
// the step runs long after this call has returned.
std::function<bool(FileForm&)> Enter(std::string in, std::string out) {
  return [in, out](FileForm& f) {
    f.SetText(f.InputControl(), in);
    f.SetText(f.OutputControl(), out);
    return true;
  };
}

const char* kRoster =
    "\x01\x00\xFF\xFF\x64\x00\x0A\x00HALVOPilot";  // count 1 and the class record; body follows

// Builds a roster of one pilot by hand: Ames, Al, with pilot ID 42. The field order must match the
// record layout exactly, since nothing in the bytes names a field.
std::string OnePilotRoster() {
  // The length is given because the header contains zero bytes, at which a plain C string would
  // end: 8 bytes of numbers plus the 10 of the class name make 18.
  std::string b(kRoster, 18);
  auto i32 = [&](int32_t v) {
    // Lowest byte first, so 100 is stored as 64 00 00 00 and -1 as four FF bytes.
    for (int k = 0; k < 4; ++k) b += static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  auto str = [&](const std::string& s) {
    // A single length byte is enough for these short texts; a length byte of 0xFF would announce a
    // longer length after it.
    b += static_cast<char>(s.size());
    b += s;
  };
  for (int k = 0; k < 7; ++k) i32(0);
  // Eleven texts from last name to pilot ID; the ID comes last here although it is the first
  // column of the CSV.
  for (const char* s : {"Ames", "Al", "", "", "", "", "", "", "", "", "42"}) str(s);
  for (int k = 0; k < 12; ++k) i32(0);
  for (int k = 0; k < 6; ++k) str("");
  // The disqualified mark and the 33 reserve blanks are each a text of one space, not an empty
  // text.
  for (int k = 0; k < 34; ++k) str(" ");
  i32(33);
  i32(100);
  i32(0);
  i32(-1);
  return b;
}

}  // namespace

TEST(FlowTest, ExportChecksNamesUntilOneExportIsWritten) {
  ScratchFolder dir;
  std::string roster = dir.Write("r.hlv", OnePilotRoster());
  dir.Write("old.csv", "old");
  dir.Write("empty.hlv", "");
  ScriptUi ui;
  ui.base = dir.Path();
  // One step for the main dialog: each rejected entry must return to the file dialog, as a second
  // main dialog would fail the test.
  ui.mains = {[](MainForm& f) {
    f.SetChoice(0);
    return true;
  }};
  ui.files = {
      Enter("", "x.csv"),
      Enter("r.hlv", ""),
      Enter("nope.hlv", "x.csv"),
      Enter("r.hlv", "old.csv"),      // replace? No
      Enter("empty.hlv", "old.csv"),  // replace? Yes, but the roster is empty
      [&](FileForm& f) {
        EXPECT_EQ(f.Input(), "empty.hlv");  // what was typed is shown again
        f.SetText(f.InputControl(), "r.hlv");
        return true;
      },  // replace? Yes: written, the program ends
  };
  NumberCheckingPrompter p;
  // One answer for each of the three replace questions. The missing names and the missing input
  // are reported before any such question, so they use up none.
  p.No().Yes().Yes();
  EXPECT_EQ(ExitStatus(RunRosterTool(ui, p)), 0);
  EXPECT_EQ(ui.filesShown, 6u);
  // Messages name the files as they were typed, not as the program found them.
  const std::string replace = "Output file old.csv already exists\nDo you want to replace it ?";
  EXPECT_EQ(p.Texts(), (std::vector<std::string>{
                           "Must enter input file name",
                           "Must enter output file name",
                           "Input file nope.hlv does not exist",
                           replace,
                           replace,
                           "Input Pilot File empty.hlv is empty",
                           replace,
                           "Export -> File old.csv created OK",
                       }));
  // Twelve bytes are the three of the UTF-8 byte order mark and the nine of the first title with
  // its comma.
  EXPECT_EQ(dir.Read("old.csv").substr(0, 12), "\xEF\xBB\xBFPilot ID,");
  EXPECT_NE(dir.Read("old.csv").find("\r\n42,Ames,Al,"), std::string::npos);
}

TEST(FlowTest, CancelEndsWithoutWriting) {
  ScriptUi ui;
  ui.mains = {[](MainForm&) { return false; }};
  NumberCheckingPrompter p;
  EXPECT_EQ(ExitStatus(RunRosterTool(ui, p)), 1);

  // Choice 5 brings the main dialog back with no message and no file dialog; choice 1 then opens
  // the import form, and cancelling that ends with status 1.
  ScriptUi ui2;
  ui2.mains = {[](MainForm& f) {
                 f.SetChoice(5);
                 return true;
               },
               [](MainForm& f) {
                 f.SetChoice(1);
                 return true;
               }};
  ui2.files = {[](FileForm& f) {
    EXPECT_EQ(f.operation(), Operation::Import);
    return false;
  }};
  EXPECT_EQ(ExitStatus(RunRosterTool(ui2, p)), 1);
  EXPECT_EQ(ui2.mainShown, 2u);
  // The prompter served both runs, so this covers the two of them.
  EXPECT_TRUE(p.Texts().empty());
}

TEST(FlowTest, ImportStoppedByNoKeepsTheOldRoster) {
  ScratchFolder dir;
  dir.Write("in.csv", kCsvTitles + "\n1,A,B\nbad\n2,C,D\n");
  dir.Write("out.hlv", "old roster");
  ScriptUi ui;
  ui.base = dir.Path();
  ui.mains = {[](MainForm& f) {
    f.SetChoice(1);
    return true;
  }};
  // Answering No returns to the file dialog instead of ending the program, hence a second step
  // with the same names.
  ui.files = {Enter("in.csv", "out.hlv"), Enter("in.csv", "out.hlv")};
  NumberCheckingPrompter p;
  p.Yes().No().Yes().Yes();  // replace, stop at line 3; then replace, go on
  EXPECT_EQ(ExitStatus(RunRosterTool(ui, p)), 0);
  ASSERT_EQ(p.Texts().size(), 5u);
  EXPECT_EQ(p.Texts()[1], "Input line 3 has less than 14 items\n\nLine is discarded\n\nContinue ?");
  EXPECT_EQ(p.Texts()[4], "Import -> Pilot File out.hlv created OK with 2 Pilots");
  EXPECT_NE(dir.Read("out.hlv"), "old roster");
}

}  // namespace zelta
