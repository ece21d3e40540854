#include "common/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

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

std::string WorkName(const std::string& target) {
  // Room for the suffix within the 255 bytes a file name may have.
  constexpr size_t kLongestBase = 200;
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.size() > kLongestBase) name.resize(kLongestBase);
  return folder + name + "." + RandomPart() + ".part~";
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

Status WriteWorkFile(const std::string& target, std::string_view data, std::string& work, FileOps& ops) {
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A name taken by another save is never reused; another random name is tried.
  constexpr int kAttempts = 100;
  int fd = -1;
  for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
    work = WorkName(target);
    errno = 0;
    fd = ops.Create(work);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    work.clear();
    return Status::Failed(Reason(EIO));
  }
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

}  // namespace zelta
