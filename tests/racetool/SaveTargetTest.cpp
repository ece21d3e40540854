// What RaceTool's saves may replace, run as the built program: never a
// device, a FIFO or a folder, never a file the user may not write, never the
// input under a name of the other kind; and a file-size limit is a failed
// save, not a killed program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "race/HALVORaceDoc.h"
#include "race/records/HALVOPilot.h"
#include "support/RaceFileBytes.h"
#include "support/RosterBytes.h"
#include "support/RunProgram.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

namespace fs = std::filesystem;

ProgramRun RaceTool(const ScratchFolder& dir, const std::vector<std::string>& args,
                    const std::string& before = {}, const std::string& wrapper = {}) {
  return RunProgram(dir, BuiltProgram("RaceTool"), args, before, wrapper);
}

// A race, a roster and a race whose Bronze class can be matrixed, in a folder
// any user may enter, so that a run as another user reads them.
class SaveTargetTest : public ::testing::Test {
 protected:
  SaveTargetTest() {
    fs::permissions(dir.Path(), fs::perms::all);
    race = dir.Write("cup.rwr", racefile::Encode(racefile::SampleRace()));
    roster = dir.Write("club.hlv", rosterfile::Roster({rosterfile::Sample(1), rosterfile::Sample(2)}));
    HALVORaceDoc doc;
    doc.classUsed = {1, 0, 0};
    for (int i = 0; i < 8; ++i) {
      auto p = std::make_unique<HALVOPilot>(i + 1);
      p->lastName = "Pilot" + std::to_string(i + 1);
      p->SetClass(0);
      p->channel = 20 + i;
      p->paid = p->waiver = 1;
      doc.pilots.push_back(std::move(p));
    }
    doc.ComputeClassStatistics();
    EXPECT_THAT(doc.SaveAs(dir / "mx.rwr"), IsOk());
    for (const char* name : {"cup.rwr", "club.hlv", "mx.rwr"}) fs::permissions(dir / name, kReadable);
  }

  // Each command with the output it writes to; {OUT} stands for that output.
  struct Writer {
    const char* name;
    std::vector<std::string> args;
  };
  std::vector<Writer> Writers(const std::string& out) const {
    return {
        {"resave a race", {"resave", race, out}},
        {"resave a roster", {"resave", roster, out}},
        {"matrix --out",
         {"matrix", dir / "mx.rwr", "--classes", "bronze", "--rounds", "2", "--trace-dir", dir.Path(),
          "--out", out}},
    };
  }

  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> work;
    for (const std::string& name : dir.Entries())
      if (name.ends_with(".part~")) work.push_back(name);
    return work;
  }

  static constexpr fs::perms kReadable =
      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  ScratchFolder dir;
  std::string race, roster;
};

fs::file_type TypeOf(const std::string& path) { return fs::symlink_status(path).type(); }

TEST_F(SaveTargetTest, ADeviceAFifoOrAFolderIsNeverReplaced) {
  // The device is one of our own, made in the scratch folder: the machine's
  // /dev/null is never put at risk.
  struct Target {
    const char* name;
    std::function<bool(const std::string&)> make;
  } targets[] = {{"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }},
                 {"link to a FIFO",
                  [&](const std::string& p) {
                    return ::mkfifo((dir / "pipe").c_str(), 0666) == 0 && ::symlink("pipe", p.c_str()) == 0;
                  }},
                 {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0; }},
                 {"character device", [](const std::string& p) {
                    return ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
                  }}};
  const std::string mx = dir.Read("mx.rwr");
  for (const Target& t : targets) {
    for (const Writer& w : Writers(dir / "out")) {
      SCOPED_TRACE(std::string(t.name) + ", " + w.name);
      if (!t.make(dir / "out")) {
        EXPECT_EQ(errno, EPERM) << "only a device may fail to be made, for want of privilege";
        continue;
      }
      const fs::file_type type = TypeOf(dir / "out");
      const ProgramRun run = RaceTool(dir, w.args);
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
      EXPECT_EQ(TypeOf(dir / "out"), type);
      if (fs::is_symlink(dir / "out")) {
        EXPECT_EQ(TypeOf(dir / "pipe"), fs::file_type::fifo);
      }
      EXPECT_EQ(dir.Read("mx.rwr"), mx);
      EXPECT_TRUE(WorkFiles().empty());
      fs::remove(dir / "out");
      fs::remove(dir / "pipe");
    }
  }
}

TEST_F(SaveTargetTest, AFileTheUserMayNotWriteIsRefusedAsTheShellRefusesIt) {
  // Root may write any file, so the runs below are made as "nobody" then.
  const uid_t me = RunsAsRoot() ? 65534 : ::getuid();
  const gid_t myGroup = RunsAsRoot() ? 65534 : ::getgid();
  struct Case {
    const char* name;
    uid_t owner;
    fs::perms mode;
    int status;
  };
  std::vector<Case> cases = {
      {"read-only file of the user's", me, fs::perms::owner_read | fs::perms::group_read, 1},
      {"writable file of the user's", me, kReadable, 0}};
  if (RunsAsRoot()) cases.push_back({"another user's file in a folder the user may write", 0, kReadable, 1});
  for (const Case& c : cases) {
    for (const Writer& w : Writers(dir / "out")) {
      SCOPED_TRACE(std::string(c.name) + ", " + w.name);
      dir.Write("out", "the old file");
      ASSERT_EQ(::chown((dir / "out").c_str(), c.owner, c.owner == 0 ? 0 : myGroup), 0);
      fs::permissions(dir / "out", c.mode);
      const ProgramRun run = RaceTool(dir, w.args, {}, AsUnprivileged());
      EXPECT_EQ(run.status, c.status) << run.err;
      struct stat st {};
      ASSERT_EQ(::stat((dir / "out").c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, c.owner);
      if (c.status != 0) {
        EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
        EXPECT_EQ(dir.Read("out"), "the old file");
      } else {
        EXPECT_NE(dir.Read("out"), "the old file");
      }
      EXPECT_TRUE(WorkFiles().empty());
      fs::remove(dir / "out");
    }
  }
}

TEST_F(SaveTargetTest, TheInputNamedAsAFileOfTheOtherKindIsNotWrittenOver) {
  fs::create_symlink("cup.rwr", dir / "cup-link.hlv");
  fs::create_hard_link(dir / "club.hlv", dir / "club.rwr");
  const std::string raceBytes = dir.Read("cup.rwr"), rosterBytes = dir.Read("club.hlv");
  for (const std::vector<std::string>& args : {std::vector<std::string>{"resave", race, dir / "cup-link.hlv"},
                                               {"resave", roster, dir / "club.rwr"}}) {
    SCOPED_TRACE(args[2]);
    const ProgramRun run = RaceTool(dir, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("it is the file being read, " + args[1]), std::string::npos) << run.err;
  }
  EXPECT_EQ(dir.Read("cup.rwr"), raceBytes);
  EXPECT_EQ(dir.Read("club.hlv"), rosterBytes);
  // In place under its own kind's name it is an upgrade, as ever.
  EXPECT_EQ(RaceTool(dir, {"resave", race, race}).status, 0);
}

TEST_F(SaveTargetTest, PastAFileSizeLimitTheSaveFailsAndLeavesTheOldFile) {
  ASSERT_GT(dir.Read("cup.rwr").size(), 2048u);
  ASSERT_GT(dir.Read("mx.rwr").size(), 2048u);
  for (const Writer& w : Writers(dir / "out.rwr")) {
    if (std::string(w.name) == "resave a roster") continue;  // a roster of two pilots fits
    SCOPED_TRACE(w.name);
    dir.Write("out.rwr", "the old race");
    // dash counts 512-byte blocks, bash 1024: either way far less than the race.
    const ProgramRun run = RaceTool(dir, w.args, "ulimit -f 2");
    EXPECT_EQ(run.status, 1) << "128 + " << run.status - 128 << " is a signal";
    EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
    EXPECT_EQ(dir.Read("out.rwr"), "the old race");
    EXPECT_TRUE(WorkFiles().empty());
  }
}

TEST_F(SaveTargetTest, TheNextSaveRemovesTheWorkFilesAKilledRunLeft) {
  // Work files of out.rwr: one left an hour before this run, one of a run
  // still writing (written after this run began), and names that only look alike.
  const std::time_t now = std::time(nullptr);
  struct Leftover {
    const char* name;
    std::time_t written;
    bool removed;
  } leftovers[] = {
      {"out.rwr.k1ll3dxx.part~", now - 3600, true},      {"out.rwr.st1llgo1.part~", now + 3600, false},
      {"out.rwr.K1LL3DXX.part~", now - 3600, false},     {"out.rwr.k1ll3d.part~", now - 3600, false},
      {"other.rwr.k1ll3dxx.part~", now - 3600, false},   {"out.rwr.part~", now - 3600, false},
      {"out.rwr.k1ll3dxx.part~.keep", now - 3600, false}};
  for (const Leftover& l : leftovers) {
    dir.Write(l.name, "left over");
    const struct timespec times[2] = {{l.written, 0}, {l.written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / l.name).c_str(), times, 0), 0);
  }
  ASSERT_EQ(RaceTool(dir, {"resave", race, dir / "out.rwr"}).status, 0);
  for (const Leftover& l : leftovers) EXPECT_EQ(dir.Exists(l.name), !l.removed) << l.name;
  racefile::Race written = racefile::SampleRace();
  written.fileName = "out.rwr";
  EXPECT_TRUE(racefile::SameBytes(dir.Read("out.rwr"), racefile::Encode(written)));
}

}  // namespace

}  // namespace zelta
