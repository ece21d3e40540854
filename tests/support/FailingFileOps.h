#pragma once
// File operations that fail where a test says: a disk that fills up, a sync
// or rename the system refuses, a process stopped half way. Everything a
// fault does not hit goes to the real file system.
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/Files.h"

namespace zelta {

class FailingFileOps : public FileOps {
 public:
  enum class Op { Any, Create, Write, Sync, Close, Rename, Link, Remove };

  struct Fault {
    Op op = Op::Any;
    // errno of the failed call.
    int error = EIO;
    // The call of op that fails, counted from 1 over calls of op alone (of
    // every operation for Any; of the writes into that file with inFile).
    int at = 1;
    // Every later call of op fails as well, not the one call alone.
    bool onwards = false;
    // Writes: the disk takes this many bytes in all, cutting a write short
    // at the limit, and every write after that fails (at is then unused).
    long fullAfter = -1;
    // Writes: only those into the inFileNth file made whose path contains
    // inFile count and fail.
    std::string inFile{};
    int inFileNth = 1;
    // Runs in place of the failure; a test that stops the "process" at this
    // point throws from here.
    std::function<void()> instead{};
  };

  FailingFileOps() = default;
  explicit FailingFileOps(Fault fault) { faults_.push_back(Slot{std::move(fault)}); }
  FailingFileOps& Add(Fault fault) {
    faults_.push_back(Slot{std::move(fault)});
    return *this;
  }
  // Writes put down at most this many bytes at a time, so that a save has
  // many points at which it can be cut.
  FailingFileOps& WritesOfAtMost(size_t n) {
    chunk_ = n;
    return *this;
  }
  // Every file operation so far, failed or not.
  int Calls() const { return calls_; }

  int Create(const std::string& path) override {
    if (Hit(Op::Create)) return -1;
    const int fd = FileOps::Create(path);
    if (fd >= 0) {
      for (Slot& s : faults_) {
        if (!s.fault.inFile.empty() && path.find(s.fault.inFile) != std::string::npos &&
            ++s.filesMade == s.fault.inFileNth)
          s.fd = fd;
      }
    }
    return fd;
  }
  long Write(int fd, const char* data, size_t n) override {
    if (Hit(Op::Write, fd)) return -1;
    if (chunk_ > 0 && n > chunk_) n = chunk_;
    for (Slot& s : faults_) {
      if (s.fault.op != Op::Write || s.fault.fullAfter < 0 || !Into(s, fd)) continue;
      const size_t room = static_cast<size_t>(s.fault.fullAfter) - s.bytes;
      if (n > room) n = room;
      s.bytes += n;
    }
    return FileOps::Write(fd, data, n);
  }
  bool Sync(int fd) override { return !Hit(Op::Sync) && FileOps::Sync(fd); }
  bool Close(int fd) override {
    const bool failed = Hit(Op::Close);
    const bool closed = FileOps::Close(fd);  // the descriptor goes either way
    for (Slot& s : faults_)
      if (s.fd == fd) s.fd = -1;
    return closed && !failed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Hit(Op::Rename) && FileOps::Rename(from, to);
  }
  bool Link(const std::string& from, const std::string& to) override {
    return !Hit(Op::Link) && FileOps::Link(from, to);
  }
  bool Remove(const std::string& path) override { return !Hit(Op::Remove) && FileOps::Remove(path); }

 private:
  struct Slot {
    Fault fault;
    int calls = 0;
    int filesMade = 0;
    int fd = -1;
    size_t bytes = 0;
  };

  static bool Into(const Slot& s, int fd) { return s.fault.inFile.empty() || s.fd == fd; }

  // Counts the call against every fault and tells whether one of them fails
  // it (errno set). The first fault that hits decides.
  bool Hit(Op op, int fd = -1) {
    ++calls_;
    bool failed = false;
    for (Slot& s : faults_) {
      if (s.fault.op != Op::Any && s.fault.op != op) continue;
      if (op == Op::Write && !Into(s, fd)) continue;
      ++s.calls;
      if (failed) continue;
      bool hit;
      if (op == Op::Write && s.fault.fullAfter >= 0)
        hit = s.bytes >= static_cast<size_t>(s.fault.fullAfter);
      else
        hit = s.fault.at > 0 && (s.calls == s.fault.at || (s.fault.onwards && s.calls > s.fault.at));
      if (!hit) continue;
      if (s.fault.instead) s.fault.instead();
      errno = s.fault.error;
      failed = true;
    }
    return failed;
  }

  std::vector<Slot> faults_;
  size_t chunk_ = 0;
  int calls_ = 0;
};

}  // namespace zelta
