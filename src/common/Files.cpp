#include "common/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "common/CommonTexts.h"
#include "common/Texts.h"

namespace zelta {

int FileOps::Create(const std::string& path) {
  // 0666 less the process's umask: the mode any new file of the user gets.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long FileOps::Write(int fd, const char* data, size_t n) { return static_cast<long>(::write(fd, data, n)); }
bool FileOps::Sync(int fd) { return ::fsync(fd) == 0; }
bool FileOps::Close(int fd) { return ::close(fd) == 0; }
bool FileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
bool FileOps::Link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str()) == 0;
}
bool FileOps::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

FileOps& RealFileOps() {
  static FileOps ops;
  return ops;
}

Status ReadAllFrom(int fd, std::string& out) {
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return Status::Failed(std::strerror(errno));
    }
    if (n == 0) return Status::OK();
    out.append(buf, static_cast<size_t>(n));
  }
}

Status ReadWholeFile(const std::string& path, std::string& out) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::Failed(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Status::Failed(std::strerror(EISDIR));
  }
  Status read = ReadAllFrom(fd, out);
  ::close(fd);
  return read;
}

namespace {

std::string Reason(int fallback) { return std::strerror(errno ? errno : fallback); }

// Gives the new file fd the mode, owner and group of the file it is to
// replace. Where the group cannot be kept, the group gets no access rather
// than the access the old file gave its own group.
Status TakeAttributes(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 07777;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
  }
  errno = 0;
  if (::fchmod(fd, mode) != 0) return Status::Failed(Reason(EPERM));
  return Status::OK();
}

// Writes all of data to fd, syncs and closes it. The descriptor is closed
// whatever happens.
Status FillAndClose(int fd, std::string_view data, FileOps& ops) {
  size_t done = 0;
  while (done < data.size()) {
    errno = 0;
    long n = ops.Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Status failed = Status::Failed(Reason(ENOSPC));
      ops.Close(fd);
      return failed;
    }
    done += static_cast<size_t>(n);
  }
  errno = 0;
  if (!ops.Sync(fd)) {
    Status failed = Status::Failed(Reason(EIO));
    ops.Close(fd);
    return failed;
  }
  errno = 0;
  if (!ops.Close(fd)) return Status::Failed(Reason(EIO));
  return Status::OK();
}

// Letters for work file names; a random part of eight of them makes a name
// no other save picks, in this process or another.
std::string RandomPart() {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^
                               std::random_device{}() ^ static_cast<uint64_t>(::getpid());
  // splitmix64 over seed and counter.
  uint64_t x = seed + 0x9E3779B97F4A7C15ULL * ++counter;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string part;
  for (int i = 0; i < 8; ++i, x /= 36) part += kLetters[x % 36];
  return part;
}

constexpr size_t kRandomLetters = 8;
constexpr std::string_view kWorkSuffix = ".part~";

// The part of a work file's name taken from its target's name.
std::string WorkBase(const std::string& target) {
  // Room for the suffix within the 255 bytes a file name may have.
  constexpr size_t kLongestBase = 200;
  std::string name = FileNamePart(target);
  if (name.size() > kLongestBase) name.resize(kLongestBase);
  return name;
}

// Makes a new file "<target's folder>/<WorkBase(target)>.<random><suffix>"
// exclusively, with another random part while a name is taken, so two saves
// never share one. Returns its descriptor with path naming it, or -1 (errno
// set) with path empty.
int CreateBeside(const std::string& target, std::string_view suffix, std::string& path, FileOps& ops) {
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  constexpr int kAttempts = 100;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    path = folder + WorkBase(target) + "." + RandomPart() + std::string(suffix);
    errno = 0;
    fd = ops.Create(path);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) path.clear();
  return fd;
}

// Whether name is one WorkName makes for a target whose name gives base.
bool IsWorkName(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + 1 + kRandomLetters + kWorkSuffix.size()) return false;
  if (!name.starts_with(base) || name[base.size()] != '.' || !name.ends_with(kWorkSuffix)) return false;
  for (char c : name.substr(base.size() + 1, kRandomLetters)) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// When this process started, less a margin: no work file last written before
// it can belong to a save of this run. File times come from a coarse clock
// that can lag the precise one by a tick, so a work file this run made in its
// first milliseconds may carry a time just before the precise start.
const struct timespec kRunStart = [] {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  now.tv_sec -= 2;
  return now;
}();

bool BeforeRunStart(const struct timespec& t) {
  return t.tv_sec < kRunStart.tv_sec || (t.tv_sec == kRunStart.tv_sec && t.tv_nsec < kRunStart.tv_nsec);
}

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

}  // namespace

Status WriteFileSynced(const std::string& path, std::string_view data, FileOps& ops,
                       const std::string& like) {
  struct stat old {};
  const bool keep = !like.empty() && ::stat(like.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  ops.Remove(path);  // whatever was left there; Create below insists on a new file
  errno = 0;
  int fd = ops.Create(path);
  if (fd < 0) return Status::Failed(Reason(EIO));
  if (keep) {
    Status taken = TakeAttributes(fd, old);
    if (!taken.ok()) {
      ops.Close(fd);
      return taken;
    }
  }
  return FillAndClose(fd, data, ops);
}

Status SaveTarget(const std::string& path, std::string& target) {
  // As many links as the system itself follows in one path.
  constexpr int kMostLinks = 40;
  target = path;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return Status::OK();
    std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    errno = 0;
    const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
    if (n < 0 || static_cast<size_t>(n) == to.size()) {  // gone, or changed since lstat
      return Status::Failed(Reason(EIO));
    }
    to.resize(static_cast<size_t>(n));
    if (to.empty() || to[0] == '/') {
      target = to;
    } else {
      const size_t slash = target.find_last_of('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + to;
    }
  }
  return Status::Failed(std::strerror(ELOOP));
}

Status CheckReplaceable(const std::string& target) {
  struct stat st {};
  // Nothing there (or nothing that can be looked at): making the work file
  // beside it gives the reason, if there is one.
  if (::stat(target.c_str(), &st) != 0) return Status::OK();
  if (!S_ISREG(st.st_mode))
    return Status::Failed(FormatText(common_text::kNotRegularFile, KindOfFile(st.st_mode)));
  // The rename would replace a file the user may not write; the shell refuses that too.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return Status::Failed(Reason(EACCES));
  return Status::OK();
}

Status CheckCanSave(const std::string& path, FileOps& ops) {
  std::string target, work;
  Status s = SaveTarget(path, target);
  if (s.ok()) s = WriteWorkFile(target, {}, work, ops);
  if (s.ok()) ops.Remove(work);
  return s;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

namespace {

// The journal of a file switch, in text with every path counted in bytes, so
// that any byte a file name may hold reads back:
//   ZELTA file switch 1
//   move <bytes> <from> <bytes> <to>
//   remove <bytes> <path>
//   end
// A journal without its "end" line was cut short before anything was renamed.
constexpr std::string_view kJournalHead = "ZELTA file switch 1\n";
constexpr std::string_view kJournalSuffix = ".journal~";

void PutCounted(std::string& out, const std::string& path) {
  out += std::to_string(path.size()) + " " + path;
}

std::string JournalText(const std::vector<FileMove>& moves, const std::vector<std::string>& removals) {
  std::string text(kJournalHead);
  for (const FileMove& m : moves) {
    text += "move ";
    PutCounted(text, m.from);
    text += ' ';
    PutCounted(text, m.to);
    text += '\n';
  }
  for (const std::string& path : removals) {
    text += "remove ";
    PutCounted(text, path);
    text += '\n';
  }
  return text + "end\n";
}

class JournalReader {
 public:
  explicit JournalReader(std::string_view text) : text_(text) {}
  bool Word(std::string_view word) {
    if (!text_.substr(pos_).starts_with(word)) return false;
    pos_ += word.size();
    return true;
  }
  bool Counted(std::string& out) {
    size_t n = 0, digits = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && digits < 6) {
      n = n * 10 + static_cast<size_t>(text_[pos_++] - '0');
      ++digits;
    }
    if (digits == 0 || !Word(" ") || n == 0 || n > text_.size() - pos_) return false;
    out = text_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Reads a journal; false when it is not one, or was cut short.
bool ReadJournal(std::string_view text, std::vector<FileMove>& moves, std::vector<std::string>& removals) {
  JournalReader in(text);
  if (!in.Word(kJournalHead)) return false;
  for (;;) {
    if (in.Word("end\n")) return in.AtEnd();
    FileMove m;
    std::string path;
    if (in.Word("move ") && in.Counted(m.from) && in.Word(" ") && in.Counted(m.to) && in.Word("\n")) {
      moves.push_back(std::move(m));
    } else if (in.Word("remove ") && in.Counted(path) && in.Word("\n")) {
      removals.push_back(std::move(path));
    } else {
      return false;
    }
  }
}

bool IsJournalName(std::string_view name) {
  if (!name.ends_with(kJournalSuffix)) return false;
  name.remove_suffix(kJournalSuffix.size());
  if (name.size() < kRandomLetters + 2 || name[name.size() - kRandomLetters - 1] != '.') return false;
  for (char c : name.substr(name.size() - kRandomLetters)) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Whether a journal only touches what a switch of pages in its own folder
// would: work files renamed over their own targets and old files, all in the
// journal's folder. Anything else is no journal of ours, and is never obeyed.
bool StaysInItsFolder(const std::string& journal, const std::vector<FileMove>& moves,
                      const std::vector<std::string>& removals) {
  const std::string folder = FolderPart(journal);
  auto inFolder = [&](const std::string& path) { return SameFile(FolderPart(path), folder); };
  for (const FileMove& m : moves) {
    if (!inFolder(m.to) || !inFolder(m.from) || !IsWorkName(FileNamePart(m.from), WorkBase(m.to)))
      return false;
  }
  return std::all_of(removals.begin(), removals.end(), inFolder);
}

// Carries out the step a killed run left in its journal: a work file still
// there is renamed into place, the old files go, then the journal. A journal
// cut short goes alone (nothing had been renamed); a file of that name that
// is no journal of ours stays.
void FinishFileSwitch(const std::string& journal, FileOps& ops) {
  std::string text;
  if (!ReadWholeFile(journal, text).ok()) return;
  std::vector<FileMove> moves;
  std::vector<std::string> removals;
  if (!ReadJournal(text, moves, removals)) {
    if (text.starts_with(kJournalHead.substr(0, std::min(text.size(), kJournalHead.size()))))
      ops.Remove(journal);
    return;
  }
  if (!StaysInItsFolder(journal, moves, removals)) return;
  for (const FileMove& m : moves) {
    struct stat st {};
    if (::lstat(m.from.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ops.Rename(m.from, m.to);
  }
  for (const std::string& path : removals) ops.Remove(path);
  ops.Remove(journal);
}

}  // namespace

Status BeginFileSwitch(const std::vector<FileMove>& moves, const std::vector<std::string>& removals,
                       std::string& journal, FileOps& ops) {
  journal.clear();
  if (moves.empty()) return Status::OK();
  const int fd = CreateBeside(moves.front().to, kJournalSuffix, journal, ops);
  if (fd < 0) return Status::Failed(Reason(EIO));
  Status written = FillAndClose(fd, JournalText(moves, removals), ops);
  if (!written.ok()) {
    ops.Remove(journal);
    journal.clear();
  }
  return written;
}

void EndFileSwitch(const std::string& journal, FileOps& ops) {
  if (!journal.empty()) ops.Remove(journal);
}

void RemoveStaleWorkFiles(const std::string& target, FileOps& ops) {
  const std::string folder = FolderPart(target);
  const std::string inFolder = folder == "/" ? folder : folder + "/";
  const std::string base = WorkBase(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale, journals;
  while (const struct dirent* entry = ::readdir(dir)) {
    const bool work = IsWorkName(entry->d_name, base);
    if (!work && !IsJournalName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        !BeforeRunStart(st.st_mtim))
      continue;
    // Only a switch of the user's own is carried out, never one another user left.
    if (!work && st.st_uid != ::geteuid()) continue;
    (work ? stale : journals).push_back(inFolder + entry->d_name);
  }
  ::closedir(dir);
  // First the switches, whose work files are then in place and no longer stale.
  for (const std::string& path : journals) FinishFileSwitch(path, ops);
  for (const std::string& path : stale) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) ops.Remove(path);
  }
}

Status WriteWorkFile(const std::string& target, std::string_view data, std::string& work, FileOps& ops) {
  work.clear();
  Status replaceable = CheckReplaceable(target);
  if (!replaceable.ok()) return replaceable;
  RemoveStaleWorkFiles(target, ops);
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const int fd = CreateBeside(target, kWorkSuffix, work, ops);
  if (fd < 0) return Status::Failed(Reason(EIO));
  Status written;
  if (replacing) {
    written = TakeAttributes(fd, old);
    if (!written.ok()) ops.Close(fd);
  }
  if (written.ok()) written = FillAndClose(fd, data, ops);
  if (!written.ok()) {
    ops.Remove(work);
    work.clear();
  }
  return written;
}

Status SaveFileAtomic(const std::string& path, std::string_view data, FileOps& ops) {
  std::string target, work;
  Status s = SaveTarget(path, target);
  if (s.ok()) s = WriteWorkFile(target, data, work, ops);
  if (!s.ok()) return s;
  errno = 0;
  if (!ops.Rename(work, target)) {
    s = Status::Failed(Reason(EIO));
    ops.Remove(work);
  }
  return s;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}
}  // namespace

std::string FindIgnoringCase(const std::string& folder, const std::string& name, bool wantFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto fits = [&](const fs::path& p) {
    std::error_code e;
    return wantFolder ? fs::is_directory(p, e) : fs::is_regular_file(p, e);
  };
  if (fits(fs::path(folder) / name)) return name;
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name) && fits(it->path()) && (found.empty() || entry < found)) found = entry;
  }
  return found;
}

std::string FileNamePart(const std::string& path) {
  auto pos = path.find_last_of('/');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string FolderPart(const std::string& path) {
  auto pos = path.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return path.substr(0, pos);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

std::string ProgramDataFolder(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path up = program.parent_path().parent_path();
  for (const fs::path& candidate : {up / "share" / "zeltarace" / name, up / name}) {
    std::error_code e;
    if (fs::is_directory(candidate, e)) return candidate.string();
  }
  return {};
}

bool CopyFolderFiles(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  if (!fs::is_directory(to, ec)) return false;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    // A picture that cannot be copied is named by the missing-pictures warning.
    fs::copy_file(it->path(), fs::path(to) / it->path().filename(), fs::copy_options::skip_existing, e);
  }
  return true;
}

}  // namespace zelta
