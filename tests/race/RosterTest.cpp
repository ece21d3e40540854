/*
 * Checks the pilot roster from its bytes up to its file: encoding, look-ups, loading, storing
 * during a run and saving at the end. The file tests put prepared bytes into a scratch folder,
 * load them through LoadedRoster, change the roster, and compare the file afterwards. Load has to
 * come first, because it fixes the path and decides whether a later save may write. Store keeps
 * the records in memory while Save empties the roster, so expected bytes are encoded before a
 * Save. The last tests put failing file operations under Save to cut it at each step.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/Roster.h"
#include "support/FailingFileOps.h"
#include "support/MessageNumbers.h"
#include "support/RosterBytes.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

const std::string kHlv = Roster::kFileName;
const std::string kWork = Roster::kWorkFileName;
const std::string kBackup = Roster::kBackupFileName;

// Counts from 1, so the pilot at index 0 has AMA number A1 and the one at index 2 has A3.
std::vector<rosterfile::Pilot> Samples(int n) {
  std::vector<rosterfile::Pilot> v;
  for (int i = 1; i <= n; ++i) v.push_back(rosterfile::Sample(i));
  return v;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. A failed decode is
// recorded and the caller goes on with whatever list came back.
PilotList Decode(const std::string& bytes) {
  PilotList out;
  EXPECT_THAT(DecodeRoster(bytes, out), EndsAs(RosterReadStatus::Ok));
  return out;
}

// The first name is fixed and the remaining fields keep their defaults, so two pilots built with
// the same last name differ only in AMA number and class. The look-up for the same person relies
// on that.
HALVOPilot PilotWith(const std::string& ama, int32_t cls, const std::string& last = "Jones") {
  HALVOPilot p;
  p.ama = ama;
  p.lastName = last;
  p.firstName = "Ann";
  p.SetClass(cls);
  return p;
}

// --- the file's bytes ---

TEST(RosterFileTest, EncodesZeroOneAndManyPilotsAsTheLayoutGives) {
  // The first pilot brings the class name into the stream and later ones refer back to it, so two
  // pilots are the smallest case with such a reference.
  for (int n : {0, 1, 2, 5}) {
    const std::string bytes = rosterfile::Roster(Samples(n));
    PilotList read = Decode(bytes);
    ASSERT_EQ(read.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(read[i]->ama, "A" + std::to_string(i + 1));
    // Going back to identical bytes proves more than reading does: a field that was read wrongly
    // but harmlessly would change the output.
    EXPECT_EQ(EncodeRoster(read), bytes) << n << " pilots";
  }
  // One pilot: count 1, a new class tag, schema 100, the class name, the body.
  EXPECT_EQ(rosterfile::Roster(Samples(1)).substr(0, 18),
            std::string("\x01\x00\xFF\xFF\x64\x00\x0A\x00HALVOPilot", 18));
  // The length is given because the text consists of zero bytes. An empty list is written as a
  // two-byte count, although a file of zero bytes is also read as an empty roster.
  EXPECT_EQ(EncodeRoster({}), std::string("\x00\x00", 2));
}

TEST(RosterFileTest, CountOf65535OrMoreTakesTheLongForm) {
  // 65535 is FF FF, the mark that announces the long form, so it is the smallest count that cannot
  // be written in two bytes. It follows the mark as the four bytes FF FF 00 00, low byte first.
  std::vector<rosterfile::Pilot> many(65535, rosterfile::Pilot{});
  const std::string bytes = rosterfile::Roster(many);
  ASSERT_EQ(bytes.substr(0, 6), std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));
  PilotList read = Decode(bytes);
  ASSERT_EQ(read.size(), 65535u);
  EXPECT_EQ(EncodeRoster(read), bytes);
}

TEST(RosterFileTest, AnEmptyFileIsAnEmptyRosterAndBytesAfterTheListAreNotRead) {
  EXPECT_TRUE(Decode("").empty());
  PilotList read = Decode(rosterfile::Roster(Samples(2)) + "trailing bytes");
  EXPECT_EQ(read.size(), 2u);
}

TEST(RosterFileTest, EveryTruncationIsAnArchiveErrorAndKeepsNothing) {
  // The second pilot is made awkward on purpose: a name of 300 characters does not fit a one-byte
  // length, and the city is wide text. Cuts therefore fall inside the longer string forms too.
  auto pilots = Samples(2);
  pilots[1].format = 0;
  pilots[1].lastName = std::string(300, 'L');
  pilots[1].city = rosterfile::Text::Wide(u"\u0141\u00f3d\u017a");
  const std::string bytes = rosterfile::Roster(pilots);
  // Starts at 1, because zero bytes are a valid empty roster, and stops one short of the full
  // length, which would decode.
  for (size_t len = 1; len < bytes.size(); ++len) {
    PilotList out;
    out.push_back(std::make_unique<HALVOPilot>());  // whatever was held goes
    auto [status, error] = DecodeRoster(bytes.substr(0, len), out);
    ASSERT_EQ(status, RosterReadStatus::Failed) << len;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST(RosterFileTest, ForeignStreamsAreRefused) {
  // A pilot's body without the class tag in front, so the cases can join it with right and wrong
  // tags.
  const std::string pilot = [] {
    rosterfile::Bytes b;
    rosterfile::Body(b, rosterfile::Sample());
    return b.str();
  }();
  // Sixteen bytes: the new-class mark FF FF, schema 100 as 64 00, the name length 10 as 0A 00, and
  // the ten letters.
  const std::string newClass = std::string("\xFF\xFF\x64\x00\x0A\x00HALVOPilot", 16);
  // Each stream breaks one rule. The references after the first pilot count the objects read so
  // far: the class is 1 and its pilot 2. So 02 00 points back to the pilot, and 02 80, with the
  // high bit that asks for a class, names a pilot where a class is needed. The last case announces
  // 0x7FFFFFFF pilots but brings one, so the count must not be believed.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"null element", std::string("\x01\x00\x00\x00", 4)},
      {"null after a pilot", std::string("\x02\x00", 2) + newClass + pilot + std::string("\x00\x00", 2)},
      {"back-reference", std::string("\x02\x00", 2) + newClass + pilot + std::string("\x02\x00", 2)},
      {"class index naming a record",
       std::string("\x02\x00", 2) + newClass + pilot + std::string("\x02\x80", 2)},
      {"plane record", std::string("\x01\x00\xFF\xFF\x64\x00\x0A\x00HALVOPlane", 18) + pilot},
      {"schema 99", std::string("\x01\x00\xFF\xFF\x63\x00\x0A\x00HALVOPilot", 18) + pilot},
      {"schema 101", std::string("\x01\x00\xFF\xFF\x65\x00\x0A\x00HALVOPilot", 18) + pilot},
      {"count beyond the file", std::string("\xFF\xFF\xFF\xFF\xFF\x7F", 6) + newClass + pilot},
  };
  for (const auto& c : cases) {
    PilotList out;
    EXPECT_THAT(DecodeRoster(c.bytes, out), EndsAs(RosterReadStatus::Failed)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

// --- look-ups and changes ---

TEST(RosterListTest, FindByAmaTakesTheFirstMatchInListOrder) {
  Roster roster;
  roster.Append(PilotWith("100", 0));
  roster.Append(PilotWith("200", 1, "First"));
  roster.Append(PilotWith("200", 2, "Second"));
  roster.Append(PilotWith("abc", 2));
  // A class index of -1 matches pilots of any class. "200" with class 2 skips position 1, which is
  // in class 1, and finds position 2. The comparison is exact: other letter case, a part of the
  // number or a trailing blank does not match.
  const struct {
    const char* ama;
    int32_t classIndex;
    bool found;
    size_t position;
  } cases[] = {
      {"200", -1, true, 1},   {"200", 1, true, 1},   {"200", 2, true, 2}, {"200", 0, false, 0},
      {"100", -1, true, 0},   {"ABC", -1, false, 0}, {"abc", 2, true, 3}, {"20", -1, false, 0},
      {"200 ", -1, false, 0}, {"", -1, false, 0},
  };
  for (const auto& c : cases) {
    PilotMatch m = roster.FindByAma(c.ama, c.classIndex);
    EXPECT_EQ(static_cast<bool>(m), c.found) << c.ama << " / " << c.classIndex;
    // Looks into the match only when it was both expected and found; a mismatch has already been
    // reported above, and an empty match has no pilot to compare.
    if (m && c.found) {
      EXPECT_EQ(m.position, c.position) << c.ama;
      // The match points at the roster's own record, not at a copy.
      EXPECT_EQ(m.pilot, &roster.At(c.position));
    }
  }
  EXPECT_FALSE(FindByAma(PilotList{}, "100"));
}

TEST(RosterListTest, FindSamePersonIgnoresTheAmaNumber) {
  PilotList race;
  race.push_back(std::make_unique<HALVOPilot>(PilotWith("1", 0, "Other")));
  race.push_back(std::make_unique<HALVOPilot>(PilotWith("2", 0, "Jones")));
  race.push_back(std::make_unique<HALVOPilot>(PilotWith("3", 1, "Jones")));
  // AMA number 99 and class 2 fit nobody in the list, yet the first Jones is found, so neither
  // field takes part in the comparison.
  PilotMatch m = FindSamePerson(race, PilotWith("99", 2, "Jones"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m.position, 1u);
  HALVOPilot moved = PilotWith("2", 0, "Jones");
  // The reverse case: number, class and name agree with position 1, but another city makes him a
  // different person.
  moved.city = "Elsewhere";
  EXPECT_FALSE(FindSamePerson(race, moved));
}

TEST(RosterListTest, AppendAndReplaceStoreCopiesAndMarkTheRosterChanged) {
  Roster roster;
  EXPECT_FALSE(roster.Changed());
  HALVOPilot a = PilotWith("1", 0, "Alpha");
  roster.Append(a);
  EXPECT_TRUE(roster.Changed());
  roster.Append(PilotWith("2", 1, "Beta"));
  // Changing the caller's pilot after Append must not reach the roster, which holds its own copy.
  a.lastName = "Changed later";
  EXPECT_EQ(roster.At(0).lastName, "Alpha");

  HALVOPilot replacement = PilotWith("1", 2, "Gamma");
  replacement.category = "kept";
  // The record is replaced as a whole, with its category, and the list keeps its length and order.
  // Position 2 equals the size and is refused with an exception.
  roster.ReplaceAt(0, replacement);
  ASSERT_EQ(roster.Size(), 2u);
  EXPECT_EQ(roster.At(0).lastName, "Gamma");
  EXPECT_EQ(roster.At(0).category, "kept");
  EXPECT_NE(&roster.At(0), &replacement);
  EXPECT_EQ(roster.At(1).lastName, "Beta");
  EXPECT_THROW(roster.ReplaceAt(2, replacement), std::out_of_range);
}

// --- start-up and program end ---

struct LoadedRoster {
  // A roster loaded in the constructor, together with the prompter that saw its messages. Tests
  // pass the same prompter to Save, so the transcript covers the start and the end of a run.
  Roster roster;
  NumberCheckingPrompter prompter;
  // The text Load returned, kept apart from the transcript because the two can differ: a newer
  // format is returned to the caller but not shown.
  std::string error;
  Roster::LoadStatus status;
  explicit LoadedRoster(const std::string& folder) {
    auto loaded = roster.Load(folder, prompter);
    status = loaded.status;
    error = loaded.message;
  }
};

TEST(RosterStartTest, FirstStartCreatesAnEmptyFile) {
  ScratchFolder dir;
  LoadedRoster r(dir.Path());
  EXPECT_EQ(r.status, Roster::LoadStatus::Created);
  EXPECT_TRUE(r.roster.Empty());
  EXPECT_TRUE(r.prompter.Transcript().empty());
  ASSERT_TRUE(dir.Exists(kHlv));
  EXPECT_EQ(std::filesystem::file_size(dir / kHlv), 0u);
  EXPECT_EQ(r.roster.Path(), dir / kHlv);
}

TEST(RosterStartTest, ReadsAnEmptyFileAndAFileOfPilots) {
  ScratchFolder dir;
  dir.Write(kHlv, "");
  LoadedRoster empty(dir.Path());
  EXPECT_EQ(empty.status, Roster::LoadStatus::Loaded);
  EXPECT_TRUE(empty.roster.Empty());

  dir.Write(kHlv, rosterfile::Roster(Samples(3)));
  LoadedRoster full(dir.Path());
  EXPECT_EQ(full.status, Roster::LoadStatus::Loaded);
  ASSERT_EQ(full.roster.Size(), 3u);
  EXPECT_EQ(full.roster.At(2).ama, "A3");
  EXPECT_TRUE(full.prompter.Transcript().empty());
  // Reading pilots in must not count as a change, or an untouched roster would be written back at
  // the end.
  EXPECT_FALSE(full.roster.Changed());
}

TEST(RosterStartTest, AFileThatCannotBeReadIsReportedAndNeverReplaced) {
  ScratchFolder dir;
  const std::string damaged = rosterfile::Roster(Samples(2)).substr(0, 100);
  dir.Write(kHlv, damaged);
  LoadedRoster r(dir.Path());
  EXPECT_EQ(r.status, Roster::LoadStatus::Unreadable);
  EXPECT_TRUE(r.roster.Empty());
  ASSERT_EQ(r.prompter.Transcript().size(), 1u);
  EXPECT_EQ(r.prompter.Transcript()[0].icon, MsgIcon::Error);
  const std::string& text = r.prompter.Transcript()[0].text;
  EXPECT_EQ(text, r.error);
  // rfind with position 0 can match only at the very start, so this checks how the message begins
  // and leaves its ending open.
  EXPECT_EQ(text.rfind("The pilot roster file " + (dir / kHlv) + " could not be read:\nthe file ends", 0), 0u)
      << text;

  // The added pilot makes the roster changed and not empty. NotNeeded therefore comes from the
  // failed load, and the damaged file keeps its bytes for a later rescue.
  r.roster.Append(PilotWith("5", 0));
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::NotNeeded);
  EXPECT_EQ(dir.Read(kHlv), damaged);
  EXPECT_FALSE(dir.Exists(kWork));
}

// A roster the user may read but not write (another user's, a read-only
// copy) is used as it is, said so, and never written; as root the load runs
// in a child as nobody, for whom a root-owned 0644 file is just that.
TEST(RosterStartTest, ARosterThatCannotBeWrittenIsUsedReadOnlyAndNeverReplaced) {
  ScratchFolder dir;
  const std::string bytes = rosterfile::Roster(Samples(2));
  dir.Write(kHlv, bytes);
  // The folder must be open to other users, or the child running as nobody could not reach the
  // file. Mode 0444 on the file takes the write right from its owner as well.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir / kHlv).c_str(), 0444), 0);
  // Status, pilots, the message and the save's answer, as one line.
  auto loadAndSave = [&dir] {
    LoadedRoster r(dir.Path());
    // The results are packed into text because, when a child does the work, the parent can get
    // them only through a pipe.
    std::string out =
        std::to_string(static_cast<int>(r.status)) + " " + std::to_string(r.roster.Size()) + "|";
    for (const auto& shown : r.prompter.Transcript()) out += shown.text + "|";
    r.roster.Append(PilotWith("77", 1));
    out += std::to_string(static_cast<int>(r.roster.Save(r.prompter)));
    return out;
  };
  std::string seen;
  // Root may write whatever the mode bits say, so only another user can see the refusal.
  if (::geteuid() != 0) {
    seen = loadAndSave();
  } else {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends with _exit in each case, so it neither returns into the test runner nor runs
    // destructors on its copies of the parent's objects.
    if (child == 0) {
      ::close(pipeFds[0]);
      // The group has to go first: after setuid the process no longer has the right to change its
      // group.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const std::string out = loadAndSave();
      const ssize_t written = ::write(pipeFds[1], out.data(), out.size());
      ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 3);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    // Reads until the end of the pipe, which comes only when no write end is open; that is why the
    // parent closes its own first. Waiting for the child comes after reading, so a full pipe
    // cannot hold both up.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      seen.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit status 2 means the change of user failed and 3 that the pipe did not take the whole
    // text; either would make the comparison below meaningless.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::string message = FormatText(624, (dir / kHlv).c_str(), "Permission denied");
  EXPECT_EQ(seen, std::to_string(static_cast<int>(Roster::LoadStatus::Loaded)) + " 2|" + message + "|" +
                      std::to_string(static_cast<int>(Roster::SaveStatus::NotNeeded)));
  EXPECT_EQ(dir.Read(kHlv), bytes);
  EXPECT_FALSE(dir.Exists(kWork));
}

// A roster whose name came in other letters is the roster, written back
// under that name; the exact name wins when both are there.
TEST(RosterStartTest, TheRosterIsFoundInAnyCaseOfItsName) {
  ScratchFolder dir;
  dir.Write("zelta_pilots.hlv", rosterfile::Roster(Samples(2)));
  {
    LoadedRoster r(dir.Path());
    EXPECT_EQ(r.status, Roster::LoadStatus::Loaded);
    // The path keeps the letters found on disk, so the save goes to that same file and does not
    // create a second roster beside it.
    EXPECT_EQ(r.roster.Path(), dir / "zelta_pilots.hlv");
    ASSERT_EQ(r.roster.Size(), 2u);
    r.roster.Append(PilotWith("77", 1));
    EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::Saved);
  }
  EXPECT_FALSE(dir.Exists(kHlv));
  // Now both names exist. The saved file holds 3 pilots and this one holds 1, so the size tells
  // which of them was read.
  dir.Write(kHlv, rosterfile::Roster(Samples(1)));
  LoadedRoster exact(dir.Path());
  EXPECT_EQ(exact.roster.Path(), dir / kHlv);
  EXPECT_EQ(exact.roster.Size(), 1u);
}

// During the run each change is stored at once; the records stay for the
// next registration and an unchanged roster is not written again.
TEST(RosterStoreTest, StoresAChangeAndKeepsTheRecords) {
  ScratchFolder dir;
  dir.Write(kHlv, rosterfile::Roster(Samples(2)));
  LoadedRoster r(dir.Path());
  r.roster.Append(PilotWith("77", 1));
  EXPECT_EQ(r.roster.Store(r.prompter), Roster::SaveStatus::Saved);
  EXPECT_EQ(r.roster.Size(), 3u);
  EXPECT_FALSE(r.roster.Changed());
  // The records are still in memory after Store, so they can be encoded afterwards. After Save
  // this would give an empty list.
  EXPECT_EQ(dir.Read(kHlv), EncodeRoster(r.roster.Pilots()));
  EXPECT_EQ(r.roster.Store(r.prompter), Roster::SaveStatus::NotNeeded);
  // A further change after a Store makes the roster worth writing again: 2 pilots from the file
  // and 2 added give the 4 read back.
  r.roster.Append(PilotWith("78", 0));
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::Saved);
  LoadedRoster again(dir.Path());
  EXPECT_EQ(again.roster.Size(), 4u);
}

TEST(RosterStartTest, AFolderInPlaceOfTheFileOrAFileInUseIsUnreadable) {
  {
    ScratchFolder dir;
    std::filesystem::create_directory(dir / kHlv);
    LoadedRoster r(dir.Path());
    EXPECT_EQ(r.status, Roster::LoadStatus::Unreadable);
    ASSERT_EQ(r.prompter.Transcript().size(), 1u);
    EXPECT_NE(r.error.find(dir / kHlv), std::string::npos);
  }
  {
    ScratchFolder dir;
    const std::string bytes = rosterfile::Roster(Samples(1));
    dir.Write(kHlv, bytes);
    int fd = ::open((dir / kHlv).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file, not to the process, so the separate open inside Load
    // meets it just as another program would.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // another running copy holds it
    LoadedRoster r(dir.Path());
    ::close(fd);
    EXPECT_EQ(r.status, Roster::LoadStatus::Unreadable);
    EXPECT_NE(r.error.find("in use by another program"), std::string::npos) << r.error;
    r.roster.Append(PilotWith("5", 0));
    EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::NotNeeded);
    EXPECT_EQ(dir.Read(kHlv), bytes);
  }
}

TEST(RosterStartTest, AFolderThatCannotTakeTheFileIsReported) {
  ScratchFolder dir;
  LoadedRoster r(dir / "no-such-folder");
  // The status is still Created although the file could not be made. The message is what tells the
  // user, so callers must not take Created as proof that a file exists.
  EXPECT_EQ(r.status, Roster::LoadStatus::Created);
  ASSERT_EQ(r.prompter.Transcript().size(), 1u);
  EXPECT_EQ(
      r.prompter.Transcript()[0].text.rfind(
          "The pilot roster file " + (dir / "no-such-folder") + "/" + kHlv + " could not be created:", 0),
      0u);
}

TEST(RosterStartTest, ANewerFormatIsLeftToTheCallerAndNothingIsWritten) {
  ScratchFolder dir;
  auto pilots = Samples(2);
  // Only the second pilot has the newer format, yet the first is not kept either: the roster stays
  // empty and cannot be saved over the file.
  pilots[1].format = 101;
  const std::string bytes = rosterfile::Roster(pilots);
  dir.Write(kHlv, bytes);
  LoadedRoster r(dir.Path());
  EXPECT_EQ(r.status, Roster::LoadStatus::NewerFormat);
  EXPECT_EQ(r.error, FormatText(264, "Pilots", "Pilots"));
  EXPECT_TRUE(r.prompter.Transcript().empty());
  EXPECT_TRUE(r.roster.Empty());
  r.roster.Append(PilotWith("5", 0));
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::NotNeeded);
  EXPECT_EQ(dir.Read(kHlv), bytes);
}

TEST(RosterEndTest, AnUnchangedRosterLeavesTheFileUntouched) {
  ScratchFolder dir;
  const std::string bytes = rosterfile::Roster(Samples(2));
  dir.Write(kHlv, bytes);
  // Comparing bytes alone would miss a rewrite with the same content. A file put in its place
  // would have another inode, and one written in place another modification time.
  struct stat before {};
  ASSERT_EQ(::stat((dir / kHlv).c_str(), &before), 0);
  LoadedRoster r(dir.Path());
  ASSERT_EQ(r.status, Roster::LoadStatus::Loaded);
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::NotNeeded);
  // Save empties the roster even when there was nothing to write, since it is meant for the end of
  // the program.
  EXPECT_TRUE(r.roster.Empty());
  struct stat after {};
  ASSERT_EQ(::stat((dir / kHlv).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(dir.Read(kHlv), bytes);
}

TEST(RosterEndTest, AChangedButEmptyRosterWritesNothing) {
  ScratchFolder dir;
  LoadedRoster r(dir.Path());
  // Changed, but without pilots. The file must stay at zero bytes and not receive the two-byte
  // count of an empty list.
  r.roster.MarkChanged();
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::NotNeeded);
  EXPECT_EQ(std::filesystem::file_size(dir / kHlv), 0u);
  EXPECT_FALSE(dir.Exists(kWork));
}

TEST(RosterEndTest, AChangedRosterReplacesTheFileAndLeavesNoWorkFiles) {
  ScratchFolder dir;
  dir.Write(kHlv, rosterfile::Roster(Samples(2)));
  // Leftovers under both helper names must neither stop the save nor find their way into the
  // roster, and they are gone afterwards.
  dir.Write(kBackup, "left over from an earlier run");
  dir.Write(kWork, "left over from an earlier run");
  LoadedRoster r(dir.Path());
  r.roster.Append(PilotWith("77", 1));
  // Encoded before the save, because Save empties the roster.
  const std::string expected = EncodeRoster(r.roster.Pilots());
  EXPECT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::Saved);
  EXPECT_TRUE(r.roster.Empty());
  EXPECT_TRUE(r.prompter.Transcript().empty());
  EXPECT_EQ(dir.Read(kHlv), expected);
  EXPECT_FALSE(dir.Exists(kWork));
  EXPECT_FALSE(dir.Exists(kBackup));

  LoadedRoster again(dir.Path());
  ASSERT_EQ(again.roster.Size(), 3u);
  EXPECT_EQ(again.roster.At(2).ama, "77");
}

TEST(RosterEndTest, APrivateRosterStaysPrivateAndALinkedRosterIsSavedWhereTheLinkLeads) {
  for (bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "linked" : "plain");
    ScratchFolder dir, elsewhere;
    // In the linked case the real file lies in another folder under another name, and the roster's
    // usual name is a symbolic link to it.
    const std::string file = linked ? elsewhere / "pilots.hlv" : dir / kHlv;
    {
      ScratchFolder seed;
      seed.Write("r", rosterfile::Roster(Samples(2)));
      std::filesystem::copy_file(seed / "r", file);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    if (linked) std::filesystem::create_symlink(file, dir / kHlv);
    LoadedRoster r(dir.Path());
    ASSERT_EQ(r.status, Roster::LoadStatus::Loaded);
    r.roster.Append(PilotWith("77", 1));
    const std::string expected = EncodeRoster(r.roster.Pilots());
    ASSERT_EQ(r.roster.Save(r.prompter), Roster::SaveStatus::Saved);
    // Renaming a new file over the link would replace the link itself and leave the real roster
    // old, so the link has to survive.
    EXPECT_EQ(std::filesystem::is_symlink(dir / kHlv), linked);
    EXPECT_EQ(dir.Read(kHlv), expected);
    struct stat st {};
    // stat follows links, so this is the mode of the real file. A replacement file has to take
    // over 0600, or a private roster would become readable to others.
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(dir.Exists(kWork));
    EXPECT_FALSE(dir.Exists(kBackup));
  }
}

TEST(RosterEndTest, TheRosterGoesBackToTheFolderItCameFromWhateverTheCurrentFolder) {
  ScratchFolder dir, elsewhere;
  const auto previous = std::filesystem::current_path();
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  Roster roster;
  NumberCheckingPrompter prompter;
  // Loaded through a relative folder. If the path were kept as ".", the save after the next chdir
  // would land in the other folder.
  EXPECT_THAT(roster.Load(".", prompter), EndsAs(Roster::LoadStatus::Created));
  roster.Append(PilotWith("1", 0));
  ASSERT_EQ(::chdir(elsewhere.Path().c_str()), 0);
  EXPECT_EQ(roster.Save(prompter), Roster::SaveStatus::Saved);
  // The current folder belongs to the whole process, so it is put back before the checks and
  // before the scratch folders go.
  std::filesystem::current_path(previous);
  EXPECT_EQ(Decode(dir.Read(kHlv)).size(), 1u);
  EXPECT_FALSE(elsewhere.Exists(kHlv));
}

// --- interrupted saves ---

struct Killed {};

// Fails (or, in Die mode, stops the "process" by throwing) at the n-th file
// operation; 0 never. Writes go out in small pieces so a save has many
// points at which it can be cut. With noLinks, hard links are refused as on
// file systems that have none.
enum class Cut { Fail, Die };
FailingFileOps CutAt(int at, Cut mode, bool noLinks) {
  using Op = FailingFileOps::Op;
  FailingFileOps::Fault cut{.op = Op::Any, .error = EIO, .at = at};
  // Thrown from inside the file operation, so Save gets no error code to react to and control
  // leaves it at once. Killed is not derived from std::exception, so a handler for that type does
  // not stop it.
  if (mode == Cut::Die) cut.instead = [] { throw Killed{}; };
  FailingFileOps ops(cut);
  // Refuses hard links for the whole save and not just once, so a second attempt does not succeed
  // either.
  if (noLinks) ops.Add({.op = Op::Link, .error = EPERM, .onwards = true});
  ops.WritesOfAtMost(64);
  return ops;
}

TEST(RosterEndTest, HardLinksAreNotNeeded) {
  ScratchFolder dir;
  dir.Write(kHlv, rosterfile::Roster(Samples(1)));
  LoadedRoster r(dir.Path());
  r.roster.Append(PilotWith("2", 0));
  const std::string expected = EncodeRoster(r.roster.Pilots());
  // Position 0 cuts nothing, so the refused links are the only trouble and the save has to reach
  // its end without them.
  FailingFileOps ops = CutAt(0, Cut::Fail, true);
  EXPECT_EQ(r.roster.Save(r.prompter, ops), Roster::SaveStatus::Saved);
  EXPECT_EQ(dir.Read(kHlv), expected);
  EXPECT_FALSE(dir.Exists(kBackup));
}

TEST(RosterEndTest, ASaveCutAtAnyPointLeavesTheOldOrTheNewRoster) {
  const std::string oldBytes = rosterfile::Roster(Samples(3));
  for (bool noLinks : {false, true}) {
    // A save that runs through, to count its file operations.
    std::string newBytes;
    // Counted afresh for each setting of noLinks, because a save without links may take another
    // number of steps.
    int total = 0;
    {
      ScratchFolder dir;
      dir.Write(kHlv, oldBytes);
      LoadedRoster r(dir.Path());
      r.roster.Append(PilotWith("new", 2));
      newBytes = EncodeRoster(r.roster.Pilots());
      FailingFileOps ops = CutAt(0, Cut::Fail, noLinks);
      ASSERT_EQ(r.roster.Save(r.prompter, ops), Roster::SaveStatus::Saved);
      total = ops.Calls();
    }
    // Guards the test itself: with a count near zero the loops below would pass while cutting
    // hardly anything.
    ASSERT_GT(total, 10);
    for (Cut mode : {Cut::Fail, Cut::Die}) {
      for (int at = 1; at <= total; ++at) {
        SCOPED_TRACE(std::string(mode == Cut::Die ? "killed" : "failed") + " at operation " +
                     std::to_string(at) + (noLinks ? " without links" : ""));
        ScratchFolder dir;
        dir.Write(kHlv, oldBytes);
        LoadedRoster r(dir.Path());
        r.roster.Append(PilotWith("new", 2));
        FailingFileOps ops = CutAt(at, mode, noLinks);
        // Starts as Failed so that it has a defined value when the save is killed and returns
        // nothing.
        Roster::SaveStatus status = Roster::SaveStatus::Failed;
        bool killed = false;
        try {
          status = r.roster.Save(r.prompter, ops);
        } catch (const Killed&) {
          killed = true;
        }
        // Read before the next Load, so this is what the cut itself left behind.
        const std::string now = dir.Read(kHlv);
        // The central promise: at each point the roster's name leads to the complete old list or
        // the complete new one, not to a mixture and not to a missing file.
        ASSERT_TRUE(now == oldBytes || now == newBytes);
        if (!killed) {
          // A failed operation need not fail the save, for instance when it has a way round. If it
          // reports Saved, the new bytes must be there and no message shown; otherwise the old
          // bytes and one message.
          if (status == Roster::SaveStatus::Saved) {
            EXPECT_EQ(now, newBytes);
            EXPECT_TRUE(r.prompter.Transcript().empty());
          } else {
            EXPECT_EQ(now, oldBytes);
            ASSERT_EQ(r.prompter.Transcript().size(), 1u);
            EXPECT_EQ(r.prompter.Transcript()[0].text.rfind(
                          "The pilot roster could not be saved to " + (dir / kHlv) + ":", 0),
                      0u);
            // What the message says about the work file holds.
            bool saysKept = r.prompter.Transcript()[0].text.find(dir / kWork) != std::string::npos;
            EXPECT_EQ(saysKept, dir.Exists(kWork));
            // A work file that the message offers to the user must hold the whole new roster, not
            // the part written before the cut.
            if (saysKept) {
              EXPECT_EQ(dir.Read(kWork), newBytes);
            }
          }
        }
        // The next start reads whichever roster is there, and its next save works.
        LoadedRoster next(dir.Path());
        // Whatever work or backup files the cut left, the next start must read the roster and the
        // next save must go through.
        ASSERT_EQ(next.status, Roster::LoadStatus::Loaded);
        next.roster.Append(PilotWith("later", 0));
        ASSERT_EQ(next.roster.Save(next.prompter), Roster::SaveStatus::Saved);
        // The list holds 3 or 4 pilots before this, depending on which roster survived, so the
        // check looks at the last pilot and not at the count.
        EXPECT_EQ(Decode(dir.Read(kHlv)).back()->ama, "later");
      }
    }
  }
}

}  // namespace

}  // namespace zelta
