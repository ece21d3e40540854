/*
 * Keeps a second copy of a race's unsaved changes on disk and brings it back when the race is next
 * opened. RaceRecovery encodes the race on the caller's thread and queues the bytes in
 * RecoveryWriter, whose own thread takes the jobs in order; the queue, the busy and stop flags and
 * the last result are shared under one mutex. On opening, FindRecovery compares file times and
 * decodes a newer copy, and OfferRecovery turns what it found into a recovered race or a renamed
 * file.
 */
#include "race/RaceRecovery.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <utility>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {

// Modification time in seconds, or -1 when the file is not there.
int64_t ModifiedAt(const std::string& path, int64_t* nanoseconds = nullptr) {
  struct stat st {};
  // Any failed stat gives -1, and the caller's nanoseconds then stay as they were.
  if (::stat(path.c_str(), &st) != 0) return -1;
  if (nanoseconds) *nanoseconds = st.st_mtim.tv_nsec;
  return static_cast<int64_t>(st.st_mtim.tv_sec);
}

std::string LocalTime(int64_t when, const char* format) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

}  // namespace

std::string RecoveryPath(const std::string& racePath) { return racePath + ".recovery~"; }

std::string KeptAsidePath(const std::string& racePath, int64_t when) {
  const std::string base = racePath + ".recovery-" + LocalTime(when, "%Y%m%d-%H%M%S");
  std::string path = base + "~";
  // Two files kept for the same second end in "~" and "-2~", so the later rename does not replace
  // the earlier file.
  for (int n = 2; FileExists(path); ++n) path = base + "-" + std::to_string(n) + "~";
  return path;
}

// --- the writer ---

RecoveryWriter::RecoveryWriter(FileOps& ops) : ops_(ops), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    // Set under the lock, so Run cannot test stop_, miss the change and then sleep through the
    // wake-up. Run leaves only once the queue is empty, so the join waits for the remaining jobs.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void RecoveryWriter::Write(const std::string& path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    // Only the newest state counts: a write still waiting is replaced.
    if (!jobs_.empty() && !jobs_.back().remove && jobs_.back().path == path) {
      // Only the last job is compared, which keeps a write behind a removal queued before it. A
      // job already being written has left the queue and is not touched.
      jobs_.back().bytes = std::move(bytes);
    } else {
      jobs_.push_back({path, std::move(bytes), false});
    }
  }
  wake_.notify_one();
}

void RecoveryWriter::Remove(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    // A write that has not started is of no use any more.
    if (!jobs_.empty() && !jobs_.back().remove && jobs_.back().path == path) jobs_.pop_back();
    // Queued even when a waiting write was just dropped: an earlier write of this file may be done
    // or under way.
    jobs_.push_back({path, {}, true});
  }
  wake_.notify_one();
}

void RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, since the job in hand has already been taken off it; busy_
  // covers that one.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

Status RecoveryWriter::LastWrite() const {
  std::lock_guard lock(mutex_);
  return last_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) {
      if (stop_) return;
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // The disk work runs unlocked, so Write and Remove need not wait for it.
    lock.unlock();
    Status result = Status::OK();
    if (job.remove) {
      ops_.Remove(job.path);
    } else {
      result = SaveFileAtomic(job.path, job.bytes, ops_);
    }
    lock.lock();
    // A removal leaves the last write's result standing.
    if (!job.remove) last_ = std::move(result);
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// --- the race's keeper ---

void RaceRecovery::Changed(HALVORaceDoc& race) {
  if (race.path.empty()) return;
  const std::string path = RecoveryPath(race.path);
  // The race now has another path: the file beside the former one goes first.
  if (!written_.empty() && written_ != path) writer_.Remove(written_);
  writer_.Write(path, race.Encode());
  written_ = path;
}

void RaceRecovery::Saved(HALVORaceDoc& race) {
  // After a Save As race.path is already the new path, so the old file can be found only through
  // written_.
  if (!written_.empty()) writer_.Remove(written_);
  // A recovered race keeps the file it came from until it is saved.
  if (!race.path.empty() && RecoveryPath(race.path) != written_) writer_.Remove(RecoveryPath(race.path));
  written_.clear();
}

// --- opening ---

int StoredHeats(const HALVORaceDoc& race) {
  int stored = 0;
  for (int c = 0; c < 3; ++c) {
    const HALVOMatrix& m = race.matrix.ClassMatrix(c);
    for (const auto& round : m.rounds) {
      if (!round) continue;
      for (const auto& heat : round->heats)
        if (heat && heat->IsComplete()) ++stored;
    }
  }
  return stored;
}

std::unique_ptr<RecoveryFound> FindRecovery(const std::string& racePath) {
  const std::string path = RecoveryPath(racePath);
  int64_t recoveryNs = 0, raceNs = 0;
  const int64_t recovery = ModifiedAt(path, &recoveryNs);
  if (recovery < 0) return nullptr;
  const int64_t race = ModifiedAt(racePath, &raceNs);
  auto found = std::make_unique<RecoveryFound>();
  found->path = path;
  found->when = recovery;
  // Equal times count as not newer: at the same second, 500 ns against 500 is old, 501 against 500
  // is new. An old file returns with neither race nor error, which OfferRecovery takes as its
  // sign. With no race file the copy is read whatever its age.
  if (race >= 0 && (recovery < race || (recovery == race && recoveryNs <= raceNs))) return found;
  std::string bytes;
  Status read = ReadWholeFile(path, bytes);
  if (!read.ok()) {
    found->error = read.message();
    return found;
  }
  auto [status, error] = HALVORaceDoc::Decode(std::move(bytes), found->race);
  if (status != HALVORaceDoc::LoadStatus::Ok) {
    found->race.reset();
    found->error = error;
  }
  return found;
}

std::unique_ptr<HALVORaceDoc> OfferRecovery(const HALVORaceDoc& saved, Prompter& prompter) {
  std::unique_ptr<RecoveryFound> found = FindRecovery(saved.path);
  if (!found) return nullptr;
  // Named after the time the recovery file was written, not the time of opening.
  const std::string aside = KeptAsidePath(saved.path, found->when);
  auto keepAside = [&] { std::rename(found->path.c_str(), aside.c_str()); };
  if (!found->race && found->error.empty()) {
    // Written before the race file was last saved: nothing of it is lost.
    keepAside();
    return nullptr;
  }
  if (!found->race) {
    keepAside();
    prompter.Warning(Msg(race_text::kRecoveryUnreadable, found->path.c_str(), found->error.c_str(),
                         FileNamePart(aside).c_str()));
    return nullptr;
  }
  const std::string when = LocalTime(found->when, "%Y-%m-%d %H:%M:%S");
  const MsgText question =
      Msg(race_text::kRecoveryOffer, FileNamePart(saved.path).c_str(), when.c_str(),
          StoredHeats(*found->race), static_cast<int>(found->race->pilots.size()), StoredHeats(saved),
          static_cast<int>(saved.pilots.size()), FileNamePart(aside).c_str());
  if (!prompter.AskYesNo(question)) {
    keepAside();
    return nullptr;
  }
  std::unique_ptr<HALVORaceDoc> race = std::move(found->race);
  // Decode leaves the path empty, and without one neither Save nor Changed would write anything.
  race->path = saved.path;
  // The recovered state is not in the race file yet. The recovery file stays in place until Saved
  // removes it.
  race->modified = true;
  return race;
}

}  // namespace zelta
