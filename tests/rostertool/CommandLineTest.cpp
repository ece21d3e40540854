/*
 * Checks the roster tool's command line, first the parsing alone and then whole runs on real files
 * in a scratch folder. Arguments go through ParseCommandLine into RunCommandLine, which writes to
 * string streams, and the tests compare the exit status, the messages and the files left behind.
 * RunArgs turns file names into scratch paths beforehand, while the resolver test passes bare
 * names and a PathResolver instead. Runs within a test share one folder, and an import often makes
 * the roster that a later export reads, so their order matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "rostertool/RosterFixture.h"
#include "rostertool/core/CommandLine.h"

namespace zelta {

using namespace rostertool;
using rosterfixture::kCsvTitles;

// Options may stand before, between or after the two names. After a bare -- everything is a name,
// so the fourth row writes to a file called --force and its force flag stays false.
TEST(CommandLineTest, Parse) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Operation op;
    std::string in, out;
    bool force, stop;
  } cases[] = {
      {{"export", "a.hlv", "b.csv"}, true, Operation::Export, "a.hlv", "b.csv", false, false},
      {{"--force", "import", "a.csv", "--stop-on-error", "b.hlv"},
       true,
       Operation::Import,
       "a.csv",
       "b.hlv",
       true,
       true},
      {{"import", "a.csv", "b.hlv", "--force"}, true, Operation::Import, "a.csv", "b.hlv", true, false},
      {{"export", "--", "-a.hlv", "--force"}, true, Operation::Export, "-a.hlv", "--force", false, false},
      {{"export", "a.hlv"}, false, {}, "", "", false, false},
      {{"export", "a", "b", "c"}, false, {}, "", "", false, false},
      {{"copy", "a", "b"}, false, {}, "", "", false, false},
      {{"export", "a", "b", "--forse"}, false, {}, "", "", false, false},
      {{"--force"}, false, {}, "", "", false, false},
  };
  for (const auto& c : cases) {
    CommandLine cmd = ParseCommandLine(c.args);
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(cmd.error.empty(), c.ok) << cmd.error;
    // A refused row is checked for its error alone; its remaining columns are placeholders.
    if (!c.ok) continue;
    EXPECT_EQ(cmd.operation, c.op);
    EXPECT_EQ(cmd.input, c.in);
    EXPECT_EQ(cmd.output, c.out);
    EXPECT_EQ(cmd.force, c.force);
    EXPECT_EQ(cmd.stopOnError, c.stop);
  }
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

namespace {
struct Outcome {
  int status;
  std::string out, err;
};
Outcome RunArgs(const ScratchFolder& dir, std::vector<std::string> args) {
  // A word with a dot and no leading dash is taken for a file name, so in.csv becomes a scratch
  // path while import and --force pass unchanged. A file name without a dot would stay relative to
  // the working directory, so the tests here give every file an extension.
  for (auto& a : args)
    if (a.find('.') != std::string::npos && a[0] != '-') a = dir / a;
  std::ostringstream out, err;
  int status = RunCommandLine(ParseCommandLine(args), out, err);
  return {status, out.str(), err.str()};
}
}  // namespace

TEST(CommandLineTest, ReplacesOnlyWithForce) {
  ScratchFolder dir;
  dir.Write("in.csv", kCsvTitles + "\n1,Ames,Al\n");
  dir.Write("out.hlv", "old");
  Outcome r = RunArgs(dir, {"import", "in.csv", "out.hlv"});
  EXPECT_EQ(r.status, kExitNothingWritten);
  // The question goes to the error stream together with the answer the run gave itself, so a log
  // shows why nothing was written.
  EXPECT_EQ(r.err, "Output file " + dir / "out.hlv" + " already exists\nDo you want to replace it ? No\n");
  EXPECT_EQ(dir.Read("out.hlv"), "old");

  r = RunArgs(dir, {"import", "--force", "in.csv", "out.hlv"});
  EXPECT_EQ(r.status, kExitWritten);
  EXPECT_EQ(r.err, "Output file " + dir / "out.hlv" +
                       " already exists\nDo you want to replace it ? Yes\n"
                       "Import -> Pilot File " +
                       dir / "out.hlv" + " created OK with 1 Pilots\n");

  // This export reads the roster that the forced import has just written, which shows that the new
  // content replaced the old bytes.
  r = RunArgs(dir, {"export", "out.hlv", "back.csv"});
  EXPECT_EQ(r.status, kExitWritten);
  // Everything up to the first CR LF is the header line and is skipped. The three items given come
  // back filled up to 14 columns, hence the eleven commas after Al.
  EXPECT_EQ(dir.Read("back.csv").substr(dir.Read("back.csv").find("\r\n") + 2), "1,Ames,Al,,,,,,,,,,,\r\n");
}

// --force answers the replace question; it never lets a run write over its
// own input (by any name) or put a file in place of a FIFO.
TEST(CommandLineTest, NeverWritesOverItsInputNorReplacesAFifo) {
  ScratchFolder dir;
  dir.Write("in.csv", kCsvTitles + "\n1,Ames,Al\n");
  // The export rows below need a valid roster, so it is made here, before the links and the
  // snapshots.
  ASSERT_EQ(RunArgs(dir, {"import", "in.csv", "club.hlv"}).status, kExitWritten);
  // A hard link is the same file under another name and extension, so comparing the paths as text
  // would not find it.
  std::filesystem::create_hard_link(dir / "club.hlv", dir / "club-link.csv");
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0666), 0);
  // Both inputs are kept as they are now, to be compared byte for byte after all the runs.
  const std::string roster = dir.Read("club.hlv"), csv = dir.Read("in.csv");
  // The first three rows are refused before the replace question is asked. The FIFO row gets its
  // Yes first and fails only at the write, so its message holds both parts.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"export", "club.hlv", "club.hlv", "--force"},
       "Output file " + dir / "club.hlv" + " is the input file\nChoose another output file\n"},
      {{"export", "club.hlv", "club-link.csv", "--force"},
       "Output file " + dir / "club-link.csv" + " is the input file\nChoose another output file\n"},
      {{"import", "in.csv", "in.csv", "--force"},
       "Output file " + dir / "in.csv" + " is the input file\nChoose another output file\n"},
      {{"export", "club.hlv", "pipe.csv", "--force"},
       "Output file " + dir / "pipe.csv" + " already exists\nDo you want to replace it ? Yes\nOutput file " +
           dir / "pipe.csv" +
           " could not be written; nothing was changed\n\nit is a FIFO, not a regular file, and a save "
           "replaces only a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[2]);
    const Outcome r = RunArgs(dir, c.args);
    EXPECT_EQ(r.status, kExitNothingWritten);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(dir.Read("club.hlv"), roster);
  EXPECT_EQ(dir.Read("in.csv"), csv);
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.csv"));
  // The exact list also shows that no refused run left a temporary file behind.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"club-link.csv", "club.hlv", "in.csv", "pipe.csv"}));
}

TEST(CommandLineTest, LineQuestionsAnsweredYesUnlessStopOnError) {
  ScratchFolder dir;
  dir.Write("in.csv", kCsvTitles + "\n1,Ames,Al\nbad line\n2,Baker,Bo\n");
  const std::string question = "Input line 3 has less than 14 items\n\nLine is discarded\n\nContinue ?";
  Outcome r = RunArgs(dir, {"import", "in.csv", "out.hlv", "--stop-on-error"});
  // One good pilot had been read before the stop, yet no output appears: a stopped import does not
  // write a partial roster.
  EXPECT_EQ(r.status, kExitNothingWritten);
  EXPECT_EQ(r.err, question + " No\n");
  EXPECT_FALSE(dir.Exists("out.hlv"));

  r = RunArgs(dir, {"import", "in.csv", "out.hlv"});
  EXPECT_EQ(r.status, kExitWritten);
  // With the same input the bad line alone is dropped, and the pilots on either side of it make
  // the count of 2.
  EXPECT_EQ(r.err,
            question + " Yes\nImport -> Pilot File " + dir / "out.hlv" + " created OK with 2 Pilots\n");
}

TEST(CommandLineTest, WrongCommandLineAndFailures) {
  ScratchFolder dir;
  Outcome r = RunArgs(dir, {"export", "only.hlv"});
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("usage: RosterTool"), std::string::npos);

  r = RunArgs(dir, {"export", "missing.hlv", "o.csv"});
  EXPECT_EQ(r.status, kExitNothingWritten);
  EXPECT_EQ(r.err, "Input file " + dir / "missing.hlv" + " does not exist\n");

  // A file whose header names no separator: refused, nothing written.
  dir.Write("club.csv", "Name|Club\n1|Ames\n");
  r = RunArgs(dir, {"import", "club.csv", "out.hlv"});
  EXPECT_EQ(r.status, kExitNothingWritten);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // message begins and leaves the rest of it open.
  EXPECT_EQ(
      r.err.rfind("Input CSV File " + dir / "club.csv" + " does not start with the roster's header line", 0),
      0u);
  EXPECT_FALSE(dir.Exists("out.hlv"));
  // The test's own input goes away so that the last check can demand an empty folder, which covers
  // every run above.
  std::filesystem::remove(dir / "club.csv");

  r = RunArgs(dir, {"--help"});
  EXPECT_EQ(r.status, 0);
  // Help goes to the output stream with status 0, unlike the usage text of a wrong command line,
  // which goes to the error stream.
  EXPECT_NE(r.out.find("--stop-on-error"), std::string::npos);
  EXPECT_TRUE(dir.Entries().empty());
}

// Names given relative to the folder the program runs in reach the files
// through the resolver; messages name them as given.
TEST(CommandLineTest, NamesAreResolvedForTheFilesAndShownAsGiven) {
  ScratchFolder dir;
  dir.Write("in.csv", kCsvTitles + "\n1,Ames,Al\n");
  // The arguments stay bare here and only file access goes through this function. That is why the
  // messages below name missing.hlv and out.hlv without a folder.
  const PathResolver inDir = [&dir](const std::string& name) { return dir / name; };
  auto run = [&](std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(ParseCommandLine(args), out, err, inDir);
    return Outcome{status, out.str(), err.str()};
  };
  Outcome r = run({"export", "missing.hlv", "o.csv"});
  EXPECT_EQ(r.status, kExitNothingWritten);
  EXPECT_EQ(r.err, "Input file missing.hlv does not exist\n");

  r = run({"import", "in.csv", "out.hlv"});
  EXPECT_EQ(r.status, kExitWritten);
  EXPECT_EQ(r.err, "Import -> Pilot File out.hlv created OK with 1 Pilots\n");
  // The file is in the scratch folder, so the output name went through the resolver as well as the
  // input name.
  EXPECT_TRUE(dir.Exists("out.hlv"));
}

// The table's format goes by the extension, on the command line as in the
// dialogs: a spreadsheet file keeps the leading zeros.
TEST(CommandLineTest, SpreadsheetFilesByTheirExtension) {
  ScratchFolder dir;
  // Both 007 and the post code 01234 would lose their zeros if a workbook stored them as numbers.
  dir.Write("in.csv", kCsvTitles + "\n007,Ames,Al,,,,01234\n");
  ASSERT_EQ(RunArgs(dir, {"import", "in.csv", "r.hlv"}).status, kExitWritten);
  for (const std::string name : {"out.xlsx", "out.ods"}) {
    SCOPED_TRACE(name);
    Outcome r = RunArgs(dir, {"export", "r.hlv", name});
    EXPECT_EQ(r.status, kExitWritten);
    EXPECT_EQ(r.err, "Export -> File " + dir / name + " created OK\n");
    // Both formats are ZIP packages, which begin with the letters PK; a CSV written under these
    // names would fail here.
    EXPECT_EQ(dir.Read(name).substr(0, 2), "PK");
    // The second pass finds back.hlv left by the first, so the import needs --force.
    r = RunArgs(dir, {"import", "--force", name, "back.hlv"});
    EXPECT_EQ(r.status, kExitWritten) << r.err;
    ASSERT_EQ(RunArgs(dir, {"export", "--force", "back.hlv", "back.csv"}).status, kExitWritten);
    // The leading CR LF ties the match to the start of a row, so an identifier that merely ends in
    // 007 would not do.
    EXPECT_NE(dir.Read("back.csv").find("\r\n007,Ames,Al,,,,01234,"), std::string::npos);
  }
  // A CSV named as a workbook is refused with the reason.
  std::filesystem::copy_file(dir / "in.csv", dir / "in.ods");
  // back.hlv still exists from the loop, so the replace question and its Yes come before the
  // refusal.
  const Outcome r = RunArgs(dir, {"import", "--force", "in.ods", "back.hlv"});
  EXPECT_EQ(r.status, kExitNothingWritten);
  EXPECT_NE(
      r.err.find("Yes\nInput spreadsheet " + dir / "in.ods" + " cannot be read\n\nnot a spreadsheet file ("),
      std::string::npos)
      << r.err;
  // Equal bytes show two things: the refused import left back.hlv alone, and the trip through the
  // last workbook had reproduced the roster exactly.
  EXPECT_EQ(dir.Read("back.hlv"), dir.Read("r.hlv"));
}

}  // namespace zelta
