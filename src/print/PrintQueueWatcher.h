#pragma once
// Watches the printer queues of the CUPS server the program prints to: which
// queues there are, how many jobs wait in them and whether a job of a given
// title is among them. The print thread asks after every page it sends, the
// status line every five seconds.
//
// The queues are taken in the order CUPS lists its destinations, up to and
// including the default printer; queues after the default are not watched.
// Opening runs under its own lock (start-up, the print thread and the status
// line may all be first). The list is taken again before each report
// (Refresh), since a printer can be removed or the default changed while the
// program runs; readers copy it under a lock of its own, never waiting on
// the print server.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace zelta {

class PrintQueueWatcher {
 public:
  // OpenPrinters results.
  static constexpr int kOpened = 0;
  static constexpr int kNoPrinters = 10;  // no CUPS server answered, or it has no queue
  static constexpr int kAlreadyOpened = 30;
  static constexpr int kDefaultUnavailable = 40;  // the default queue did not answer; tried again next time
  // At most this many queues are watched.
  static constexpr size_t kMaxQueues = 99;

  enum class JobState { Active, Completed, Stopped, Unknown };

  // `printer` names the queue that stands for the default printer; empty
  // takes the default CUPS gives (the user's lpoptions, then the server's).
  explicit PrintQueueWatcher(std::string printer = {});
  virtual ~PrintQueueWatcher();
  PrintQueueWatcher(const PrintQueueWatcher&) = delete;
  PrintQueueWatcher& operator=(const PrintQueueWatcher&) = delete;

  int OpenPrinters();
  // Lists the queues and the default printer again, whether or not they were
  // opened before: the OpenPrinters results; when it fails, nothing counts
  // as opened and LastError says why.
  int Refresh();
  bool Opened() const { return opened_.load(std::memory_order_acquire); }
  // Jobs not yet finished in all watched queues; 0 when nothing can be opened.
  int CountJobs();
  // 1 when a watched queue holds an unfinished job whose title is exactly
  // `name` (byte for byte), else 0.
  int FindJob(const std::string& name);
  // FindJob, also giving CountJobs's answer from the same listing.
  int FindJob(const std::string& name, int& count);
  // The state of a job by its number, wherever it is queued.
  JobState StateOf(int jobId);

  // The queue printed to: the default printer once opened, else empty.
  std::string DefaultPrinter() const;
  // The watched queues in the order CUPS listed them; empty until opened.
  std::vector<std::string> Printers() const;
  // Why the last opening did not find a default printer (a text for the director).
  std::string LastError() const;

 private:
  // The number of unfinished jobs in the watched queues; with a name, also
  // whether one of them carries it.
  int ListJobs(const std::string* name, bool* found);
  // The listing of OpenPrinters and Refresh; openLock_ is held.
  int Open();

  const std::string wanted_;
  mutable std::mutex openLock_;
  std::atomic<bool> opened_{false};
  // Written under both locks (openLock_ first); read under dataLock_.
  mutable std::mutex dataLock_;
  std::vector<std::string> queues_;
  std::string default_;
  std::string lastError_;  // under openLock_
};

}  // namespace zelta
