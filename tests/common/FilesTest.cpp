// Saves through a work file: two at once, the replaced file's mode and owner,
// and symbolic links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Runs `meanwhile` once, in the middle of the save: after its bytes are
// written to its work file and before the work file is renamed.
class Interleaved : public FileOps {
 public:
  explicit Interleaved(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  bool Sync(int fd) override {
    if (meanwhile_) std::exchange(meanwhile_, nullptr)();
    return FileOps::Sync(fd);
  }

 private:
  std::function<void()> meanwhile_;
};

TEST(SaveFileAtomicTest, TwoSavesToOneFileAtOnceEachCompleteThroughAWorkFileOfItsOwn) {
  ScratchFolder dir;
  const std::string out = dir / "out.hlv";
  dir.Write("out.hlv", "the old roster");
  Status inner = Status::Failed("never ran");
  Interleaved ops([&] { inner = SaveFileAtomic(out, "roster B"); });
  const Status outer = SaveFileAtomic(out, "roster A", ops);
  // Both say they saved, and both did: B was in place until A replaced it.
  EXPECT_THAT(inner, IsOk());
  EXPECT_THAT(outer, IsOk());
  EXPECT_EQ(dir.Read("out.hlv"), "roster A");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.hlv"});
}

TEST(SaveFileAtomicTest, WorkFilesAreNewNamesBesideTheTargetAndALeftoverIsNeverReused) {
  ScratchFolder dir;
  // What a crashed save of another program left under the old fixed name.
  dir.Write("race.rwr.part~", "someone else's work file");
  std::vector<std::string> works;
  struct Recording : FileOps {
    std::vector<std::string>* seen;
    int Create(const std::string& path) override {
      seen->push_back(path);
      return FileOps::Create(path);
    }
  } ops;
  ops.seen = &works;
  ASSERT_THAT(SaveFileAtomic(dir / "race.rwr", "one", ops), IsOk());
  ASSERT_THAT(SaveFileAtomic(dir / "race.rwr", "two", ops), IsOk());
  ASSERT_EQ(works.size(), 2u);
  EXPECT_NE(works[0], works[1]);
  for (const std::string& w : works) {
    EXPECT_EQ(w.rfind(dir / "race.rwr.", 0), 0u) << w;
    EXPECT_EQ(w.substr(w.size() - 6), ".part~") << w;
  }
  EXPECT_EQ(dir.Read("race.rwr.part~"), "someone else's work file");
  EXPECT_EQ(dir.Read("race.rwr"), "two");
}

TEST(SaveFileAtomicTest, TheReplacedFileKeepsItsModeAndANewFileGetsTheDefault) {
  ScratchFolder dir;
  for (mode_t mode : {0600, 0640, 0604, 0755}) {
    SCOPED_TRACE(mode);
    dir.Write("private.rwr", "old");
    ASSERT_EQ(::chmod((dir / "private.rwr").c_str(), mode), 0);
    ASSERT_THAT(SaveFileAtomic(dir / "private.rwr", "new"), IsOk());
    EXPECT_EQ(dir.Read("private.rwr"), "new");
    EXPECT_EQ(ModeOf(dir / "private.rwr"), mode);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_THAT(SaveFileAtomic(dir / "fresh.csv", "new"), IsOk());
  EXPECT_EQ(ModeOf(dir / "fresh.csv"), 0666 & ~mask);
}

TEST(SaveFileAtomicTest, TheReplacedFileKeepsItsOwnerAndGroupWherePermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a privileged process may give a file away";
  ScratchFolder dir;
  dir.Write("roster.hlv", "old");
  ASSERT_EQ(::chown((dir / "roster.hlv").c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod((dir / "roster.hlv").c_str(), 0640), 0);
  ASSERT_THAT(SaveFileAtomic(dir / "roster.hlv", "new"), IsOk());
  struct stat st {};
  ASSERT_EQ(::stat((dir / "roster.hlv").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SaveFileAtomicTest, ASaveThroughASymbolicLinkChangesTheFileItLeadsToAndKeepsTheLink) {
  ScratchFolder dir;
  fs::create_directory(dir / "real");
  dir.Write("real/race.rwr", "old");
  ASSERT_EQ(::chmod((dir / "real/race.rwr").c_str(), 0600), 0);
  fs::create_symlink("real/race.rwr", dir / "hop.rwr");  // relative to the link's folder
  fs::create_symlink(dir / "hop.rwr", dir / "race.rwr");
  fs::create_symlink("real/missing.csv", dir / "dangling.csv");
  ASSERT_THAT(SaveFileAtomic(dir / "race.rwr", "new"), IsOk());
  ASSERT_THAT(SaveFileAtomic(dir / "dangling.csv", "made where the link leads"), IsOk());
  EXPECT_TRUE(fs::is_symlink(dir / "race.rwr"));
  EXPECT_TRUE(fs::is_symlink(dir / "hop.rwr"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));
  EXPECT_EQ(dir.Read("real/race.rwr"), "new");
  EXPECT_EQ(ModeOf(dir / "real/race.rwr"), 0600u);
  EXPECT_EQ(dir.Read("real/missing.csv"), "made where the link leads");
  std::vector<std::string> real;
  for (const auto& e : fs::directory_iterator(dir / "real")) real.push_back(e.path().filename().string());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"missing.csv", "race.rwr"}));

  fs::create_symlink("loop.rwr", dir / "loop.rwr");
  const Status loop = SaveFileAtomic(dir / "loop.rwr", "never");
  EXPECT_FALSE(loop.ok());
  EXPECT_EQ(loop.message(), std::strerror(ELOOP));
  EXPECT_TRUE(fs::is_symlink(dir / "loop.rwr"));
}

TEST(WriteFileSyncedTest, ReplacesWhatIsThereAndTakesTheModeOfTheFileItStandsIn) {
  ScratchFolder dir;
  dir.Write("ZELTA_Pilots.HLV", "roster");
  ASSERT_EQ(::chmod((dir / "ZELTA_Pilots.HLV").c_str(), 0600), 0);
  dir.Write("ZELTA_Pilots.TMP", "a longer leftover of an earlier run");
  ASSERT_THAT(WriteFileSynced(dir / "ZELTA_Pilots.TMP", "new", RealFileOps(), dir / "ZELTA_Pilots.HLV"),
              IsOk());
  EXPECT_EQ(dir.Read("ZELTA_Pilots.TMP"), "new");
  EXPECT_EQ(ModeOf(dir / "ZELTA_Pilots.TMP"), 0600u);
}

}  // namespace

// A save puts a regular file in place of what it replaces, so it replaces
// only a regular file (through links), and only one the user may write.
TEST(SaveFileAtomicTest, ReplacesOnlyARegularFileTheUserMayWrite) {
  ScratchFolder dir;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       "it is a FIFO, not a regular file, and a save replaces only a regular file"},
      {"folder", [](const std::string& p) { fs::create_directory(p); },
       "it is a folder, not a regular file, and a save replaces only a regular file"},
      {"link to a folder",
       [&](const std::string& p) {
         fs::create_directory(dir / "sub");
         fs::create_directory_symlink("sub", p);
       },
       "it is a folder, not a regular file, and a save replaces only a regular file"},
      {"socket",
       [](const std::string& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         ASSERT_LT(p.size(), sizeof addr.sun_path);
         std::strcpy(addr.sun_path, p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         ::close(fd);
       },
       "it is a socket, not a regular file, and a save replaces only a regular file"},
      {"read-only file",
       [](const std::string& p) {
         std::ofstream(p) << "old";
         fs::permissions(p, fs::perms::owner_read);
       },
       // Root may write any file; the programs' own tests run as another user there.
       ::geteuid() == 0 ? std::string() : std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = dir / "out";
    c.make(out);
    const fs::file_type type = fs::symlink_status(out).type();
    const Status saved = SaveFileAtomic(out, "new");
    const Status checked = CheckCanSave(out);
    if (c.reason.empty()) {
      EXPECT_THAT(saved, IsOk());
      EXPECT_THAT(checked, IsOk());
    } else {
      EXPECT_EQ(saved.message(), c.reason);
      EXPECT_EQ(checked.message(), c.reason);
      EXPECT_EQ(fs::symlink_status(out).type(), type);
    }
    fs::remove(out);
    fs::remove(dir / "sub");
    EXPECT_TRUE(dir.Entries().empty());
  }
  // A save that can go leaves nothing behind when only asked whether it can.
  EXPECT_THAT(CheckCanSave(dir / "race.rwr"), IsOk());
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_FALSE(CheckCanSave(dir / "no folder/race.rwr").ok());
}

// Marks a file as written an hour ago, before this test's process started.
void WrittenBeforeThisRun(const std::string& path) {
  const struct timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), hourAgo, 0), 0) << path;
}

// Pages 1-3 of an old print are being switched to pages 1-2 of a new one
// when the run is killed after its first rename.
TEST(FileSwitchTest, ASwitchAKilledRunLeftIsFinishedByTheNextSaveIntoItsFolder) {
  for (const bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "journal cut short" : "journal complete");
    ScratchFolder dir;
    for (const char* n : {"1", "2", "3"})
      dir.Write(std::string("p_0") + n + ".html", std::string("old ") + n);
    std::string w1, w2, journal;
    ASSERT_THAT(WriteWorkFile(dir / "p_01.html", "new 1", w1), IsOk());
    ASSERT_THAT(WriteWorkFile(dir / "p_02.html", "new 2", w2), IsOk());
    ASSERT_THAT(
        BeginFileSwitch({{w1, dir / "p_01.html"}, {w2, dir / "p_02.html"}}, {dir / "p_03.html"}, journal),
        IsOk());
    if (cutShort) {
      // Killed while the journal was being written: nothing was renamed yet.
      std::string text;
      ASSERT_THAT(ReadWholeFile(journal, text), IsOk());
      std::ofstream(journal, std::ios::trunc) << text.substr(0, text.size() - 4);
    } else {
      ASSERT_EQ(::rename(w1.c_str(), (dir / "p_01.html").c_str()), 0);
    }
    dir.Write("notes.abcd1234.journal~", "a file of the director's that only looks like a journal");
    // Journals that would reach past their folder, or that another user left, are never obeyed.
    ScratchFolder elsewhere;
    elsewhere.Write("keep.rwr", "a race");
    const std::string outside = elsewhere / "keep.rwr";
    dir.Write("forged.abcd1234.journal~",
              "ZELTA file switch 1\nremove " + std::to_string(outside.size()) + " " + outside + "\nend\n");
    const std::string inside = dir / "p_03.html";
    if (::geteuid() == 0) {
      dir.Write("theirs.abcd1234.journal~",
                "ZELTA file switch 1\nremove " + std::to_string(inside.size()) + " " + inside + "\nend\n");
      ASSERT_EQ(::chown((dir / "theirs.abcd1234.journal~").c_str(), 65534, 65534), 0);
    }
    // A save of this same run leaves the switch alone: it may be this run's own.
    ASSERT_THAT(SaveFileAtomic(dir / "other.html", "x"), IsOk());
    EXPECT_TRUE(FileExists(journal));

    for (const std::string& path : {journal, w1, w2, dir / "notes.abcd1234.journal~",
                                    dir / "forged.abcd1234.journal~", dir / "theirs.abcd1234.journal~"})
      if (FileExists(path)) WrittenBeforeThisRun(path);
    ASSERT_THAT(SaveFileAtomic(dir / "other.html", "y"), IsOk());
    EXPECT_FALSE(FileExists(journal));
    EXPECT_TRUE(dir.Exists("notes.abcd1234.journal~"));
    EXPECT_TRUE(dir.Exists("forged.abcd1234.journal~"));
    EXPECT_EQ(elsewhere.Read("keep.rwr"), "a race");
    for (const char* other :
         {"notes.abcd1234.journal~", "forged.abcd1234.journal~", "theirs.abcd1234.journal~"})
      std::filesystem::remove(dir / other);
    if (cutShort) {
      // The old print stays whole; the unused work files go when their pages are next written.
      EXPECT_EQ(dir.Read("p_01.html") + dir.Read("p_02.html") + dir.Read("p_03.html"), "old 1old 2old 3");
      ASSERT_THAT(SaveFileAtomic(dir / "p_01.html", "newer 1"), IsOk());
      EXPECT_FALSE(FileExists(w1));
    } else {
      EXPECT_EQ(dir.Read("p_01.html") + dir.Read("p_02.html"), "new 1new 2");
      EXPECT_FALSE(dir.Exists("p_03.html"));
      EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"other.html", "p_01.html", "p_02.html"}));
    }
  }
}

}  // namespace zelta
