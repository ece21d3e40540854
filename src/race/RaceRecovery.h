#pragma once
// Crash recovery for the open race. After every counted change the whole race
// goes to "<race file>.recovery~" beside the race file; a clean save or close
// removes it. The user-interface thread only encodes the race and hands the
// bytes over: a thread of the writer's own writes them (work file, sync,
// rename), so a slow disk never holds up the director.
//
// Opening a race whose recovery file is newer than the race file offers the
// recovered race; a recovery file not taken is kept aside under a dated name,
// never deleted.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "common/Files.h"
#include "race/HALVORaceDoc.h"

namespace zelta {

class Prompter;

// "<race file>.recovery~".
std::string RecoveryPath(const std::string& racePath);
// "<race file>.recovery-YYYYMMDD-HHMMSS~" for a recovery file written at when
// (local time), with "-2", "-3"... added while the name is taken.
std::string KeptAsidePath(const std::string& racePath, int64_t when);

// Writes and removes recovery files in order on a thread of its own. A write
// handed over while an earlier one of the same file still waits replaces it:
// only the newest state of a race matters.
class RecoveryWriter {
 public:
  explicit RecoveryWriter(FileOps& ops = RealFileOps());
  ~RecoveryWriter();  // finishes what was handed over
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  void Write(const std::string& path, std::string bytes);
  void Remove(const std::string& path);
  // Waits until everything handed over is done.
  void Flush();
  // The last write's result (OK before any).
  Status LastWrite() const;

 private:
  struct Job {
    std::string path;
    std::string bytes;
    bool remove = false;
  };
  void Run();

  FileOps& ops_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  Status last_ = Status::OK();
  std::thread thread_;
};

// Keeps the recovery file of one race at a time: the race tells it of each
// counted change and each save (HALVORaceDoc::SetKeeper); the program tells
// it when the race closes.
class RaceRecovery : public RaceKeeper {
 public:
  explicit RaceRecovery(FileOps& ops = RealFileOps()) : writer_(ops) {}
  void Changed(HALVORaceDoc& race) override;
  void Saved(HALVORaceDoc& race) override;
  // The race closes with its changes saved or let go: no recovery is wanted.
  void Closed(HALVORaceDoc& race) { Saved(race); }
  RecoveryWriter& Writer() { return writer_; }

 private:
  RecoveryWriter writer_;
  std::string written_;  // the recovery file last written, if any
};

// What opening a race found beside it.
struct RecoveryFound {
  std::string path;                    // the recovery file
  int64_t when = 0;                    // when it was last written (seconds since 1970)
  std::unique_ptr<HALVORaceDoc> race;  // decoded; null when it could not be read
  std::string error;                   // why not
};
// A recovery file of racePath written after the race file, or none.
std::unique_ptr<RecoveryFound> FindRecovery(const std::string& racePath);
// Heats with results in a race.
int StoredHeats(const HALVORaceDoc& race);

// On opening the saved race: a newer recovery file is offered (message 625:
// when it was written and what it holds against the saved race). Yes returns
// the recovered race, marked modified, at the race's path; No (or a recovery
// file that cannot be read, message 626) keeps the file aside under a dated
// name and returns null. An older recovery file is kept aside without a word.
std::unique_ptr<HALVORaceDoc> OfferRecovery(const HALVORaceDoc& saved, Prompter& prompter);

}  // namespace zelta
