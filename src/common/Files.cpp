#include "common/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

int FileOps::Create(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}
long FileOps::Write(int fd, const char* data, size_t n) { return static_cast<long>(::write(fd, data, n)); }
bool FileOps::Sync(int fd) { return ::fsync(fd) == 0; }
bool FileOps::Close(int fd) { return ::close(fd) == 0; }
bool FileOps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
bool FileOps::Link(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()) == 0; }
bool FileOps::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

FileOps& RealFileOps() {
  static FileOps ops;
  return ops;
}

bool ReadAllFrom(int fd, std::string& out, std::string& error) {
  out.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      out.clear();
      return false;
    }
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = std::strerror(EISDIR);
    return false;
  }
  bool ok = ReadAllFrom(fd, out, error);
  ::close(fd);
  return ok;
}

bool WriteFileSynced(const std::string& path, std::string_view data, std::string& error, FileOps& ops) {
  int fd = ops.Create(path);
  if (fd < 0) {
    error = std::strerror(errno ? errno : EIO);
    return false;
  }
  size_t done = 0;
  while (done < data.size()) {
    errno = 0;
    long n = ops.Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = std::strerror(errno ? errno : ENOSPC);
      ops.Close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (!ops.Sync(fd)) {
    error = std::strerror(errno ? errno : EIO);
    ops.Close(fd);
    return false;
  }
  if (!ops.Close(fd)) {
    error = std::strerror(errno ? errno : EIO);
    return false;
  }
  return true;
}

bool SaveFileAtomic(const std::string& path, std::string_view data, std::string& error, FileOps& ops) {
  const std::string work = path + ".part~";
  if (!WriteFileSynced(work, data, error, ops)) {
    ops.Remove(work);
    return false;
  }
  if (!ops.Rename(work, path)) {
    error = std::strerror(errno ? errno : EIO);
    ops.Remove(work);
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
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
