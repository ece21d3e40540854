// Runs the built RaceTool program on roster files made by the tests' own writer.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "common/Texts.h"
#include "support/RosterBytes.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace {

using rosterfile::Text;

// Runs the built RaceTool on rosters made by rosterfile::Roster, so what it prints and saves is
// checked against bytes the program did not make. Dumps are compared with the full JSON text,
// resaves with the roster that should come out, and failing runs by status, message and untouched
// output files. Samples supplies numbered pilots, which a test then alters in the few fields it is
// about. Status 1 stands for a file that cannot be read or written, 2 for a wrong command line;
// usage goes to stdout when asked for and to stderr otherwise.
struct Result {
  int status;
  std::string out, err;
};

// Runs RaceTool with these arguments (each quoted for the shell).
Result RaceTool(const ScratchFolder& dir, const std::vector<std::string>& args) {
  std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
  int rc = std::system(cmd.c_str());
  Result r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.Read("stdout.txt"), dir.Read("stderr.txt")};
  return r;
}

std::vector<rosterfile::Pilot> Samples(int n) {
  std::vector<rosterfile::Pilot> v;
  for (int i = 1; i <= n; ++i) v.push_back(rosterfile::Sample(i));
  return v;
}

TEST(RaceToolCommandLineTest, UsageAndWrongCommandLines) {
  ScratchFolder dir;
  Result help = RaceTool(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: RaceTool", 0), 0u);
  EXPECT_NE(help.out.find("dump FILE"), std::string::npos);
  EXPECT_NE(help.out.find("resave IN OUT"), std::string::npos);
  EXPECT_TRUE(help.err.empty());

  // None of the files named here exist, and the status is still 2 rather than 1: the number of
  // arguments is judged before a file is opened. Asking for help with a further word is wrong too.
  const std::vector<std::vector<std::string>> wrong = {{},
                                                       {"frobnicate"},
                                                       {"dump"},
                                                       {"dump", "a.hlv", "b.hlv"},
                                                       {"resave", "a.hlv"},
                                                       {"resave", "a", "b", "c"},
                                                       {"--help", "dump"}};
  for (const auto& args : wrong) {
    Result r = RaceTool(dir, args);
    EXPECT_EQ(r.status, 2) << (args.empty() ? "(none)" : args[0]);
    EXPECT_NE(r.err.find("usage: RaceTool"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(RaceToolDumpTest, PrintsEveryFieldAsJsonWithTextsEscaped) {
  ScratchFolder dir;
  auto p = rosterfile::Sample(1);
  // The fields below bring different escapes: quote and backslash; tab, newline and return; a
  // control character; the bytes 0xE9 and 0x80, which print as é and €; a wide text; and a slash,
  // which stays as it is.
  p.lastName = "O\"Brien\\";
  p.firstName = "Tab\there\nline\r";
  p.middleInitial = "\x01";
  p.city = "Caf\xE9 \x80";
  p.state = Text::Wide(u"\u0141\u00F3d\u017A");
  p.category = "\x1F/";
  auto legacy = rosterfile::Sample(2);
  // Format 0 is the earlier layout. Its pilot is expected with lastChangeTime 0, flyOff -1 and
  // format 100, and with dq 0 although dqMark is filled in.
  legacy.format = 0;
  legacy.dqMark = "dq";
  dir.Write("r.hlv", rosterfile::Roster({p, legacy}));

  Result r = RaceTool(dir, {"dump", dir / "r.hlv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  // The literal parts are values both pilots share, and n goes into number, ama and orgNumber. The
  // text arguments must be JSON already, with their quotes and escapes, as they are put in
  // unchanged.
  auto pilot = [](const std::string& n, const std::string& last, const std::string& first,
                  const std::string& middle, const std::string& city, const std::string& state,
                  const std::string& category, int dq, int lastChange, int flyOff) {
    return "    {\n"
           "      \"number\": " +
           n +
           ",\n"
           "      \"ama\": \"A" +
           n +
           "\",\n"
           "      \"lastName\": " +
           last +
           ",\n"
           "      \"firstName\": " +
           first +
           ",\n"
           "      \"middleInitial\": " +
           middle +
           ",\n"
           "      \"city\": " +
           city +
           ",\n"
           "      \"state\": " +
           state +
           ",\n"
           "      \"postalCode\": \"78701\",\n"
           "      \"address\": \"1 Main St\",\n"
           "      \"reserved1\": \"r1\",\n"
           "      \"reserved2\": \"r2\",\n"
           "      \"orgNumber\": \"Z-" +
           n +
           "\",\n"
           "      \"dayPhone\": \"555-0101\",\n"
           "      \"nightPhone\": \"555-0102\",\n"
           "      \"cellPhone\": \"555-0103\",\n"
           "      \"email\": \"john@example.org\",\n"
           "      \"pager\": \"555-0104\",\n"
           "      \"category\": " +
           category +
           ",\n"
           "      \"active\": 0,\n"
           "      \"paid\": 1,\n"
           "      \"waiver\": 1,\n"
           "      \"dq\": " +
           std::to_string(dq) +
           ",\n"
           "      \"class\": 2,\n"
           "      \"classIndex\": 2,\n"
           "      \"channel\": 23,\n"
           "      \"planeSlots\": [3, 4, 0, 0, 0, 0, 0, 11],\n"
           "      \"planeCount\": 2,\n"
           "      \"reservedA\": 7,\n"
           "      \"reservedB\": 9,\n"
           "      \"classChangeTime\": 1700000000,\n"
           "      \"lastChangeTime\": " +
           std::to_string(lastChange) +
           ",\n"
           "      \"flyOff\": " +
           std::to_string(flyOff) +
           ",\n"
           "      \"format\": 100\n"
           "    }";
  };
  const std::string expected =
      "{\n"
      "  \"kind\": \"roster\",\n"
      "  \"pilots\": [\n" +
      pilot("1", R"("O\"Brien\\")", R"("Tab\there\nline\r")", R"("\u0001")", "\"Café €\"", "\"Łódź\"",
            R"("\u001f/")", 1, 1700000100, 5) +
      ",\n" + pilot("2", "\"Smith2\"", "\"John\"", "\"Q\"", "\"Austin\"", "\"TX\"", "\"Senior\"", 0, 0, -1) +
      "\n  ]\n}\n";
  EXPECT_EQ(r.out, expected);
}

TEST(RaceToolDumpTest, EmptyRostersAndNameCase) {
  ScratchFolder dir;
  const std::string empty = "{\n  \"kind\": \"roster\",\n  \"pilots\": []\n}\n";
  dir.Write("zero.HLV", "");
  // The length 2 is needed: without it the string would end at the first zero byte and the file
  // would be empty, the same case as zero.HLV.
  dir.Write("count0.Hlv", std::string("\0\0", 2));
  for (const char* name : {"zero.HLV", "count0.Hlv"}) {
    Result r = RaceTool(dir, {"dump", dir / name});
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.out, empty) << name;
  }
}

TEST(RaceToolDumpTest, FilesThatCannotBeReadExitWithOne) {
  ScratchFolder dir;
  dir.Write("bad.hlv", "\x01\x00\xFF");
  dir.Write("race.rwr", "not a race");
  for (const std::string name : {"missing.hlv", "bad.hlv", "race.rwr"}) {
    Result r = RaceTool(dir, {"dump", dir / name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_TRUE(r.out.empty()) << name;
    EXPECT_NE(r.err.find(dir / name), std::string::npos) << r.err;
  }
}

TEST(RaceToolResaveTest, WritesTheCurrentLayoutByteForByte) {
  auto legacy = rosterfile::Sample(2);
  legacy.format = 0;
  auto lengths = rosterfile::Sample(3);
  // The lengths lie around 255 and past 65535, the largest numbers one and two bytes hold.
  lengths.lastName = std::string(254, 'a');
  lengths.firstName = std::string(255, 'b');
  lengths.address = std::string(300, 'c');
  lengths.category = std::string(70000, 'd');
  auto wide = rosterfile::Sample(4);
  wide.lastName = Text::Wide(u"Dvo\u0159\u00E1k");  // not in the code page: stays wide
  auto narrowable = rosterfile::Sample(5);
  narrowable.lastName = Text::Wide(u"Caf\u00E9");  // in the code page: comes out narrow
  auto many = Samples(40);

  // Works out what resave should make of a pilot: the earlier layout is raised to 100 with no
  // change time and no fly-off points, a wide Café turns into code page bytes, and other pilots
  // come back unchanged.
  auto asWritten = [](rosterfile::Pilot p) {
    if (p.format == 0) {
      p.format = 100;
      p.lastChangeTime = 0;
      p.flyOff = -1;
    }
    if (p.lastName.isWide && p.lastName.wide == u"Caf\u00E9") p.lastName = "Caf\xE9";
    return p;
  };
  // In the case with earlier records between current ones, reading too much or too little for one
  // would spoil the record after it.
  const struct {
    const char* what;
    std::vector<rosterfile::Pilot> pilots;
  } cases[] = {
      {"no pilots", {}},
      {"one pilot", Samples(1)},
      {"many pilots", many},
      {"earlier layout between current ones", {rosterfile::Sample(1), legacy, rosterfile::Sample(3), legacy}},
      {"long texts", {lengths}},
      {"wide texts", {wide, narrowable}},
  };
  ScratchFolder dir;
  for (const auto& c : cases) {
    dir.Write("in.hlv", rosterfile::Roster(c.pilots));
    std::vector<rosterfile::Pilot> expected;
    for (const auto& p : c.pilots) expected.push_back(asWritten(p));
    Result r = RaceTool(dir, {"resave", dir / "in.hlv", dir / "out.hlv"});
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(dir.Read("out.hlv"), rosterfile::Roster(expected)) << c.what;
  }
  // In place.
  dir.Write("in.hlv", rosterfile::Roster({legacy}));
  ASSERT_EQ(RaceTool(dir, {"resave", dir / "in.hlv", dir / "in.hlv"}).status, 0);
  EXPECT_EQ(dir.Read("in.hlv"), rosterfile::Roster({asWritten(legacy)}));
}

// Every cut of the file through the program; the same cuts of a roster with a
// record of the earlier layout are read in-process by the roster tests.
TEST(RaceToolResaveTest, EveryTruncationFailsAndWritesNothing) {
  ScratchFolder dir;
  // Two pilots, one with a wide city, let the cuts fall inside both kinds of text and between
  // records.
  auto pilots = Samples(2);
  pilots[1].city = Text::Wide(u"\u0141\u00F3d\u017A");
  const std::string bytes = rosterfile::Roster(pilots);
  // Starts at 1 because a file of 0 bytes is a valid empty roster, and stops one short of the full
  // length, which would succeed.
  for (size_t len = 1; len < bytes.size(); ++len)
    dir.Write("cut" + std::to_string(len) + ".hlv", bytes.substr(0, len));
  // One shell for all runs: a process start per cut is cost enough.
  const std::string script = "cd '" + dir.Path() + "' && for n in $(seq 1 " +
                             std::to_string(bytes.size() - 1) +
                             "); do '" ZELTA_BINARY_DIR
                             "/src/RaceTool' resave cut$n.hlv out$n.hlv 2>err$n.txt; "
                             "echo \"$n $?\"; done >results.txt";
  ASSERT_EQ(std::system(script.c_str()), 0);
  // The newline put in front lets the first line match like the others. Without newlines on both
  // sides, looking for "1 1" would also succeed in "11 1", the line of cut 11.
  const std::string results = "\n" + dir.Read("results.txt");
  for (size_t len = 1; len < bytes.size(); ++len) {
    const std::string n = std::to_string(len);
    EXPECT_NE(results.find("\n" + n + " 1\n", 0), std::string::npos) << "cut at " << n;
    EXPECT_FALSE(dir.Exists("out" + n + ".hlv")) << n;
    EXPECT_FALSE(dir.Exists("out" + n + ".hlv.part~")) << n;
    EXPECT_EQ(dir.Read("err" + n + ".txt").rfind("RaceTool: cannot read roster cut" + n + ".hlv: ", 0), 0u)
        << n;
  }
  // Re-saving a damaged roster over an existing file leaves it as it was.
  dir.Write("keep.hlv", "the old output");
  // Takes cut100.hlv from the loop above, so the roster has to be longer than 100 bytes.
  EXPECT_EQ(RaceTool(dir, {"resave", dir / "cut100.hlv", dir / "keep.hlv"}).status, 1);
  EXPECT_EQ(dir.Read("keep.hlv"), "the old output");
}

TEST(RaceToolResaveTest, ANewerFormatShowsMessage264AndWritesNothing) {
  ScratchFolder dir;
  auto pilots = Samples(2);
  // The first record is still in a known format, so this also shows that nothing of it is printed
  // or saved before the second is refused.
  pilots[1].format = 101;
  dir.Write("newer.hlv", rosterfile::Roster(pilots));
  dir.Write("keep.hlv", "the old output");
  const std::string message = FormatText(264, "Pilots", "Pilots") + "\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", dir / "newer.hlv"},
        std::vector<std::string>{"resave", dir / "newer.hlv", dir / "new.hlv"},
        std::vector<std::string>{"resave", dir / "newer.hlv", dir / "keep.hlv"}}) {
    Result r = RaceTool(dir, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, message);
    EXPECT_TRUE(r.out.empty());
  }
  EXPECT_FALSE(dir.Exists("new.hlv"));
  EXPECT_EQ(dir.Read("keep.hlv"), "the old output");
}

TEST(RaceToolResaveTest, AnOutputThatCannotBeWrittenExitsWithOne) {
  ScratchFolder dir;
  dir.Write("in.hlv", rosterfile::Roster(Samples(1)));
  Result r = RaceTool(dir, {"resave", dir / "in.hlv", dir / "no-folder/out.hlv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write " + (dir / "no-folder/out.hlv")), std::string::npos) << r.err;
  // A folder in the output's place must survive, and no .part~ file may be left next to it.
  std::filesystem::create_directory(dir / "folder.hlv");
  r = RaceTool(dir, {"resave", dir / "in.hlv", dir / "folder.hlv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.hlv"));
  EXPECT_FALSE(dir.Exists("folder.hlv.part~"));
}

}  // namespace

}  // namespace zelta
