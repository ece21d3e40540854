// Saves through a work file: two at once, the replaced file's mode and owner,
// and symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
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

}  // namespace zelta
