// Runs the built RaceTool program on race files made by the tests' own writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Texts.h"
#include "support/JsonValue.h"
#include "support/RaceFileBytes.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace {

// Drives the dump, resave, report and matrix commands of the built RaceTool with race files from
// racefile::Encode, so the input does not depend on the program's own writer. RaceTool runs a
// command and returns its exit status with both output streams; Dump adds the checks for a good
// run and parses the JSON. The dump tests look at keys and values, while the resave tests compare
// whole files with another Encode of the race that should come out. Failing runs are held to
// status 1 and to leaving output files as they were.
struct Result {
  int status;
  std::string out, err;
};

// The command name is the first of args. stdout.txt and stderr.txt are overwritten by the next
// run, so Result keeps copies of their text. A shell that does not exit normally gives -1, which
// matches no status expected here.
Result RaceTool(const ScratchFolder& dir, const std::vector<std::string>& args) {
  std::string cmd = "'" ZELTA_BINARY_DIR "/src/RaceTool'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "stdout.txt") + "' 2>'" + (dir / "stderr.txt") + "'";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, dir.Read("stdout.txt"), dir.Read("stderr.txt")};
}

// The checks do not stop the test, so after a failed run the parser still gets whatever was
// printed; the first failure logged, with stderr in it, tells the cause.
JsonValue Dump(const ScratchFolder& dir, const std::string& name) {
  Result r = RaceTool(dir, {"dump", dir / name});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  return JsonValue::Parse(r.out);
}

using Keys = std::vector<std::string>;

// Compared as a whole, so a key that is added, dropped or moved fails the test. The last three,
// points, lowTime and lowTimeKind, are not part of a roster's dump, which ends at format.
const Keys kPilotKeys = {
    "number",         "ama",        "lastName",   "firstName", "middleInitial", "city",
    "state",          "postalCode", "address",    "reserved1", "reserved2",     "orgNumber",
    "dayPhone",       "nightPhone", "cellPhone",  "email",     "pager",         "category",
    "active",         "paid",       "waiver",     "dq",        "class",         "classIndex",
    "channel",        "planeSlots", "planeCount", "reservedA", "reservedB",     "classChangeTime",
    "lastChangeTime", "flyOff",     "format",     "points",    "lowTime",       "lowTimeKind"};

TEST(RaceToolRaceDumpTest, KeysInTheirOrder) {
  ScratchFolder dir;
  dir.Write("cup.rwr", racefile::Encode(racefile::SampleRace()));
  JsonValue race = Dump(dir, "cup.rwr");
  // Further members (the standings) may follow the stored data.
  Keys top = race.Keys();
  // The smaller of the two sizes keeps resize from padding: 6 keys stay 6 and show up as they are
  // in the failure, while 10 are cut to the first 8.
  top.resize(std::min<size_t>(top.size(), 8));
  EXPECT_EQ(top, (Keys{"kind", "title", "version", "fileName", "settings", "pilots", "planes", "matrix"}));
  EXPECT_EQ(race["settings"].Keys(), (Keys{"maxLanes",
                                           "minLanes",
                                           "classUsed",
                                           "matrixType",
                                           "windowMenus",
                                           "awardPlaces",
                                           "multiEngineBonus",
                                           "printFont",
                                           "printTitleFont",
                                           "breakout",
                                           "format",
                                           "channelLimit",
                                           "fastPilotRegistration",
                                           "printResolution",
                                           "colourPrinting",
                                           "pilotCardsPrinted",
                                           "reservedP",
                                           "tieGroups",
                                           "resolveTiesByFlyOff",
                                           "raceFinished",
                                           "heatScoring",
                                           "saveReminder",
                                           "max3Lanes",
                                           "heatCardPageBreak",
                                           "heatCardLaneColours"}));
  for (size_t i = 0; i < race["pilots"].size(); ++i) EXPECT_EQ(race["pilots"][i].Keys(), kPilotKeys) << i;
  EXPECT_EQ(race["planes"][0].Keys(), (Keys{"number", "pilot", "backup", "type", "colour", "engine",
                                            "safetyChecked", "multiEngine", "format"}));
  const JsonValue& m = race["matrix"];
  EXPECT_EQ(m.Keys(),
            (Keys{"needsMatrix", "matrixed", "classPilotQuan", "maxChannelQuan", "maxChannel", "selected",
                  "channelQuan", "roundQuan", "maxHeatsPerRound", "includeUnsignedWaiver", "includeUnpaid",
                  "canMatrix", "reserved", "formatMark", "classes"}));
  ASSERT_EQ(m["classes"].size(), 3u);
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(m["classes"][c].Keys(),
              (Keys{"class", "lanesPerHeat", "roundCount", "buildTime", "changeTime", "heatSheetsPrinted",
                    "heatCardsPrinted", "format", "bestCleanTime", "rounds"}));
  }
  const JsonValue& round = m["classes"][0]["rounds"][0];
  EXPECT_EQ(round.Keys(),
            (Keys{"number", "heatCount", "valueA", "valueB", "valueC", "valueD", "format", "heats"}));
  const JsonValue& heat = round["heats"][0];
  EXPECT_EQ(heat.Keys(), (Keys{"number", "reserved", "complete", "changeTime", "format", "lanes"}));
  ASSERT_EQ(heat["lanes"].size(), 4u);
  EXPECT_EQ(heat["lanes"][0].Keys(),
            (Keys{"pilot", "time", "cuts", "points", "finish", "started", "finished", "breakout"}));
}

TEST(RaceToolRaceDumpTest, ValuesOfTheRaceAsItStands) {
  ScratchFolder dir;
  dir.Write("cup.rwr", racefile::Encode(racefile::SampleRace()));
  JsonValue race = Dump(dir, "cup.rwr");
  EXPECT_EQ(race["kind"].Str(), "race");
  EXPECT_EQ(race["title"].Str(), "Spring Pylon Cup");
  EXPECT_EQ(race["version"].Str(), "105");
  EXPECT_EQ(race["fileName"].Str(), "spring.rwr");

  const JsonValue& s = race["settings"];
  EXPECT_EQ(s["maxLanes"].Ints(), (std::vector<int64_t>{4, 3, 4}));
  EXPECT_EQ(s["minLanes"].Ints(), (std::vector<int64_t>{3, 2, 3}));
  EXPECT_EQ(s["classUsed"].Ints(), (std::vector<int64_t>{1, 0, 1}));
  EXPECT_EQ(s["windowMenus"].Ints(), (std::vector<int64_t>{375, 366, 354, 346, 335, 327}));
  EXPECT_EQ(s["breakout"].Ints(), (std::vector<int64_t>{12345, 10001, 8002}));
  EXPECT_EQ(s["channelLimit"].Ints(), (std::vector<int64_t>{3, 4, 5}));
  EXPECT_EQ(s["printTitleFont"].Str(), "Georgia");
  EXPECT_EQ(s["pilotCardsPrinted"].Int(), 1111111111);
  EXPECT_EQ(s["reservedP"].Int(), 77);
  EXPECT_EQ(s["saveReminder"].Int(), 7);
  EXPECT_EQ(s["heatCardLaneColours"].Int(), 1);

  // Points, low time and its kind for every pilot, disqualified or inactive too.
  struct Want {
    // Cy is disqualified but keeps a point and a time of 9500; Dee has no time and prints 0 for
    // points, low time and kind.
    const char* first;
    int points, lowTime, kind, dq;
  } want[] = {{.first = "Ann", .points = 5, .lowTime = 12000, .kind = 2, .dq = 0},
              {.first = "Bob", .points = 5, .lowTime = 12100, .kind = 0, .dq = 0},
              {.first = "Cy", .points = 1, .lowTime = 9500, .kind = 0, .dq = 1},
              {.first = "Dee", .points = 0, .lowTime = 0, .kind = 0, .dq = 0},
              {.first = "Zoë", .points = 2, .lowTime = 9000, .kind = 0, .dq = 0}};
  ASSERT_EQ(race["pilots"].size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const JsonValue& p = race["pilots"][i];
    SCOPED_TRACE(want[i].first);
    EXPECT_EQ(p["number"].Int(), static_cast<int64_t>(i + 1));
    EXPECT_EQ(p["firstName"].Str(), want[i].first);
    EXPECT_EQ(p["points"].Int(), want[i].points);
    EXPECT_EQ(p["lowTime"].Int(), want[i].lowTime);
    EXPECT_EQ(p["lowTimeKind"].Int(), want[i].kind);
    EXPECT_EQ(p["dq"].Int(), want[i].dq);
  }
  EXPECT_EQ(race["pilots"][4]["lastName"].Str(), "Ōta");
  EXPECT_EQ(race["pilots"][0]["planeSlots"].Ints(), (std::vector<int64_t>{1, 2, 0, 0, 0, 0, 0, 9}));

  const JsonValue& plane = race["planes"][1];
  EXPECT_EQ(plane["number"].Int(), 2);
  EXPECT_EQ(plane["pilot"].Int(), 1);
  EXPECT_EQ(plane["backup"].Int(), 1);
  EXPECT_EQ(plane["type"].Str(), "Spitfire");
  EXPECT_EQ(plane["colour"].Str(), "Blue");
  EXPECT_EQ(plane["engine"].Str(), "Jett");
  EXPECT_EQ(race["planes"][0]["multiEngine"].Int(), 1);

  const JsonValue& m = race["matrix"];
  EXPECT_EQ(m["classPilotQuan"].Ints(), (std::vector<int64_t>{2, 0, 1}));
  EXPECT_EQ(m["maxChannel"].Ints(), (std::vector<int64_t>{12, -1, -1}));
  EXPECT_EQ(m["selected"].Ints(), (std::vector<int64_t>{0, 1, 1}));
  ASSERT_EQ(m["channelQuan"].size(), 3u);
  // The tables are indexed by channel and print all 200 entries, zeros too. Bronze's two pilots
  // share channel 12 and Gold's single one is on 15, which agrees with classPilotQuan 2, 0, 1
  // above.
  std::vector<int64_t> bronze(200, 0), silver(200, 0), gold(200, 0);
  bronze[12] = 2;
  gold[15] = 1;
  EXPECT_EQ(m["channelQuan"][0].Ints(), bronze);
  EXPECT_EQ(m["channelQuan"][1].Ints(), silver);
  EXPECT_EQ(m["channelQuan"][2].Ints(), gold);
  EXPECT_EQ(m["canMatrix"].Int(), 1);
  EXPECT_EQ(m["reserved"].Int(), 99);

  // Best clean times: Bronze's 2:00.00 had no cut (a breakout is still clean);
  // Silver never raced.
  const JsonValue& classes = m["classes"];
  EXPECT_EQ(classes[0]["bestCleanTime"].Int(), 12000);
  EXPECT_EQ(classes[1]["bestCleanTime"].Int(), 0);
  EXPECT_EQ(classes[2]["bestCleanTime"].Int(), 9000);
  EXPECT_EQ(classes[0]["heatCardsPrinted"].Int(), 1300000700);
  // Rounds 2 and 3 are indexed below, so a shorter list has to stop the test here.
  ASSERT_EQ(classes[0]["rounds"].size(), 3u);
  const JsonValue& r2 = classes[0]["rounds"][1];
  EXPECT_EQ(r2["number"].Int(), 2);
  EXPECT_EQ(r2["valueA"].Int(), 21);
  EXPECT_EQ(r2["valueB"].Int(), 1300000002);
  EXPECT_EQ(r2["valueC"].Int(), 23);
  EXPECT_EQ(r2["valueD"].Int(), 3);
  const JsonValue& lane = r2["heats"][0]["lanes"][1];
  EXPECT_EQ(lane["pilot"].Int(), 1);
  // Two minutes, no seconds, no hundredths, then the total in hundredths: 2 * 60 * 100 = 12000.
  // That is under Bronze's breakout of 12345, which fits the breakout flag of 1 below. Pilot 1's
  // low time and Bronze's best clean time above are this same number.
  EXPECT_EQ(lane["time"].Ints(), (std::vector<int64_t>{2, 0, 0, 12000}));
  EXPECT_EQ(lane["finish"].Int(), 2);
  EXPECT_EQ(lane["breakout"].Int(), 1);
  const JsonValue& goldLanes = classes[2]["rounds"][0]["heats"][0]["lanes"];
  EXPECT_EQ(goldLanes[2]["started"].Int(), 0);
  EXPECT_EQ(goldLanes[3]["finished"].Int(), 0);
  EXPECT_EQ(classes[0]["rounds"][2]["heats"][0]["complete"].Int(), 0);
}

TEST(RaceToolRaceDumpTest, Version101ShowsItsVersionAndTheFullChannelTables) {
  ScratchFolder dir;
  racefile::Race old = racefile::SampleRace();
  old.version = "101";
  // The earlier layout holds 60 channel counts per class; the dump must still show 200. roundQuan,
  // listed after these tables, has to come out as 3, so the shorter tables must not shift what is
  // read after them.
  for (auto& t : old.channelQuan) t.resize(60);
  dir.Write("old.rwr", racefile::Encode(old));
  JsonValue race = Dump(dir, "old.rwr");
  EXPECT_EQ(race["version"].Str(), "101");
  for (size_t c = 0; c < 3; ++c) EXPECT_EQ(race["matrix"]["channelQuan"][c].size(), 200u);
  EXPECT_EQ(race["matrix"]["roundQuan"].Int(), 3);
}

TEST(RaceToolRaceResaveTest, WritesTheCurrentLayoutByteForByte) {
  ScratchFolder dir;
  const std::string modern = racefile::Encode(racefile::SampleRace());
  racefile::Race old = racefile::SampleRace();
  old.version = "101";
  for (auto& t : old.channelQuan) t.resize(60);
  old.pilots[0].format = 0;  // comes out with no last change time and no fly-off points
  // The race expected from old: the version and the 60-entry tables leave no trace, and only these
  // two fields of the first pilot differ from the sample.
  racefile::Race upgraded = racefile::SampleRace();
  upgraded.pilots[0].lastChangeTime = 0;
  upgraded.pilots[0].flyOff = -1;
  // Written to another file, the race takes that file's name.
  auto asOut = [](racefile::Race r) {
    r.fileName = "out.rwr";
    return racefile::Encode(r);
  };
  // The inputs differ in version or in how texts are stored, yet all have to come out in the one
  // current layout; the wide texts must end up as the same bytes as the modern case.
  struct Case {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"modern", modern, asOut(racefile::SampleRace())},
      {"version 101", racefile::Encode(old), asOut(upgraded)},
      {"wide texts", racefile::Encode(racefile::SampleRace(), /*wide=*/true), asOut(racefile::SampleRace())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("in.rwr", c.in);
    Result r = RaceTool(dir, {"resave", dir / "in.rwr", dir / "out.rwr"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(r.err.empty());
    EXPECT_TRUE(racefile::SameBytes(dir.Read("out.rwr"), c.out));
  }
  // In place: the file is replaced by its own current form.
  dir.Write("in.rwr", racefile::Encode(old));
  EXPECT_EQ(RaceTool(dir, {"resave", dir / "in.rwr", dir / "in.rwr"}).status, 0);
  // The expected race has not gone through asOut: saved onto itself, the file keeps the stored
  // name spring.rwr even though it is called in.rwr here.
  EXPECT_TRUE(racefile::SameBytes(dir.Read("in.rwr"), racefile::Encode(upgraded)));
  // No in.rwr.part~ may stay behind once the new file is in place.
  EXPECT_FALSE(dir.Exists("in.rwr.part~"));
}

TEST(RaceToolRaceResaveTest, ANewerFormatShowsMessage264AndWritesNothing) {
  ScratchFolder dir;
  racefile::Race newer = racefile::SampleRace();
  newer.format = 101;
  dir.Write("new.rwr", racefile::Encode(newer));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", dir / "new.rwr"}, {"resave", dir / "new.rwr", dir / "out.rwr"}}) {
    Result r = RaceTool(dir, args);
    EXPECT_EQ(r.status, 1) << args[0];
    // The whole of stderr is compared: message 264 stands alone, without the "RaceTool: " that
    // starts the read errors in the tests below.
    EXPECT_EQ(r.err, FormatText(264, "Race", "Race") + "\n");
    EXPECT_TRUE(r.out.empty());
  }
  // Two cases for the output: absent before the run, it must not be created; present, it must keep
  // its text.
  EXPECT_FALSE(dir.Exists("out.rwr"));
  dir.Write("out.rwr", "keep me");
  EXPECT_EQ(RaceTool(dir, {"resave", dir / "new.rwr", dir / "out.rwr"}).status, 1);
  EXPECT_EQ(dir.Read("out.rwr"), "keep me");
}

TEST(RaceToolRaceResaveTest, TruncatedFilesFailWithOneAndWriteNothing) {
  ScratchFolder dir;
  const std::string bytes = racefile::Encode(racefile::SampleRace());
  // Every truncation is read in the race file tests; here a spread of them,
  // the empty file and the last byte lost, go through the program.
  std::vector<size_t> cuts = {0, 1, bytes.size() - 1};
  for (size_t n = 7; n < bytes.size(); n += 211) cuts.push_back(n);
  for (size_t n : cuts) {
    SCOPED_TRACE(n);
    dir.Write("cut.rwr", bytes.substr(0, n));
    Result dump = RaceTool(dir, {"dump", dir / "cut.rwr"});
    EXPECT_EQ(dump.status, 1);
    EXPECT_TRUE(dump.out.empty());
    // rfind from position 0 can match only at the very start, so this checks a prefix; the reason
    // after the colon is left open.
    EXPECT_EQ(dump.err.rfind("RaceTool: The race file " + (dir / "cut.rwr") + " could not be read:", 0), 0u)
        << dump.err;
    EXPECT_EQ(RaceTool(dir, {"resave", dir / "cut.rwr", dir / "out.rwr"}).status, 1);
    // out.rwr is shared by all cuts and not removed between them, so one run that wrote it would
    // fail the check from there on.
    EXPECT_FALSE(dir.Exists("out.rwr"));
  }
}

TEST(RaceToolRaceResaveTest, KeepsTheFileModeAndSavesThroughALink) {
  ScratchFolder dir;
  racefile::Race old = racefile::SampleRace();
  // A different title makes the old bytes differ from the copy, so a run that wrote nothing cannot
  // pass.
  old.title = "before";
  dir.Write("cup.rwr", racefile::Encode(old));
  // 0600 is narrower than the mode a new file usually gets, so a replacement that did not take
  // over the old mode would show.
  ASSERT_EQ(::chmod((dir / "cup.rwr").c_str(), 0600), 0);
  std::filesystem::create_symlink("cup.rwr", dir / "link.rwr");
  dir.Write("new.rwr", racefile::Encode(racefile::SampleRace()));
  // The copy is named after the file written, the one the link leads to.
  racefile::Race copy = racefile::SampleRace();
  copy.fileName = "cup.rwr";
  for (const char* out : {"cup.rwr", "link.rwr"}) {
    SCOPED_TRACE(out);
    ASSERT_EQ(RaceTool(dir, {"resave", dir / "new.rwr", dir / out}).status, 0);
    // Renaming a new file onto link.rwr would turn the link into a plain file and leave cup.rwr
    // old; this check and the next one guard against that.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.rwr"));
    EXPECT_TRUE(racefile::SameBytes(dir.Read("cup.rwr"), racefile::Encode(copy)));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "cup.rwr").c_str(), &st), 0);
    // The mask drops the file type from st_mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Puts the old race back, so the second pass, through the link, cannot pass on the first one's
    // result.
    dir.Write("cup.rwr", racefile::Encode(old));
  }
}

// Files that once crashed or hung every command: rounds nested 20,000 deep,
// and a round count of 2147483647.
TEST(RaceToolDamagedRaceTest, EveryCommandRefusesItWithTheFilesError) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir / "html");
  racefile::Race huge = racefile::SampleRace();
  // INT32_MAX is the 2147483647 in the reason below, far outside the 0-64 the reader allows.
  huge.classes[0].roundCount = INT32_MAX;
  dir.Write("nested.rwr", racefile::NestedRounds(20000));
  dir.Write("huge.rwr", racefile::Encode(huge));
  const struct {
    const char* file;
    const char* reason;
  } files[] = {{"nested.rwr", "a record of class HALVORound stands where another class is expected"},
               {"huge.rwr", "the Bronze matrix's round count is 2147483647, outside 0-64"}};
  for (const auto& f : files) {
    const std::string in = dir / f.file;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", in},
                                                 {"resave", in, dir / "out.rwr"},
                                                 {"report", "heat-cards", in},
                                                 {"report", "pilot-cards", in},
                                                 {"matrix", in, "--classes", "bronze", "--rounds", "2"}}) {
      // The parentheses build a std::string first; f.file + " " would add two pointers, which does
      // not compile.
      SCOPED_TRACE(f.file + (" " + args[0]));
      Result r = RaceTool(dir, args);
      EXPECT_EQ(r.status, 1);
      EXPECT_TRUE(r.out.empty()) << r.out;
      // matrix starts its message with "RaceTool: " here like the others; "RaceTool matrix: " is
      // its prefix for wrong command lines.
      EXPECT_EQ(r.err.rfind("RaceTool: The race file " + in + " could not be read:", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(f.reason), std::string::npos) << r.err;
    }
  }
  EXPECT_FALSE(dir.Exists("out.rwr"));
  // The html folder exists beforehand, so a report that wrote a page into it before failing would
  // be seen here.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "html"));
}

TEST(RaceToolRaceResaveTest, MissingInputOrUnwritableOutputFailsWithOne) {
  ScratchFolder dir;
  dir.Write("cup.rwr", racefile::Encode(racefile::SampleRace()));
  Result missing = RaceTool(dir, {"dump", dir / "absent.rwr"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(dir / "absent.rwr"), std::string::npos) << missing.err;
  // resave does not make missing folders, and the quotes around arguments carry the space in the
  // name through the shell.
  Result unwritable = RaceTool(dir, {"resave", dir / "cup.rwr", dir / "no folder/out.rwr"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find(dir / "no folder/out.rwr"), std::string::npos) << unwritable.err;
  // Only the name's ending makes a roster: this one is a race.
  dir.Write("cup.HLV.rwr", racefile::Encode(racefile::SampleRace()));
  EXPECT_EQ(RaceTool(dir, {"dump", dir / "cup.HLV.rwr"}).status, 0);
}

}  // namespace

}  // namespace zelta
