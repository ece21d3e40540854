#pragma once
// The print queue: report pages waiting to be printed, and the print thread
// that prints them one at a time, in order. After each page the thread waits
// until the page's job shows in a printer queue under its job name (or its
// job is done, or 30 s have passed) before it takes the next, so the pages
// reach the printer in the order they were queued. The user-interface
// thread only appends to the queue and reads counts; it never waits on the
// print thread, and the print thread never waits on it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "print/PrintQueueWatcher.h"

namespace zelta {

// What became of one queued page.
struct PagePrinted {
  int report = 0;        // the report the page belongs to (PrintReport's number)
  std::string file;      // the page file
  std::string jobName;   // its job name
  int job = 0;           // the CUPS job number; 0 when CUPS never took it
  bool seen = false;     // the job showed in a watched queue under its job name
  bool reached = false;  // CUPS took the job and did not stop it
  std::string error;     // why not, when it did not reach a queue
};

// What became of a report printed into a PDF file.
struct PdfWritten {
  int report = 0;
  std::string file;
  bool ok = false;
  std::string error;
};

// The status line: "Processing %d Pages" (300, 301 for one) for the pages
// waiting, " - " between, "%d Pages in Print Queue" (302, 303 for one) for
// the jobs in the printer queues; empty when both are 0.
std::string PrintStatusText(int waiting, int jobs);

class PrintQueue {
 public:
  // The thread tells of every page and PDF when it is done with it; these
  // run on the print thread, so a window posts them on to its own thread.
  struct Listener {
    std::function<void(const PagePrinted&)> pageDone;
    std::function<void(const PdfWritten&)> pdfDone;
  };
  // How long a page's job may take to show in a printer queue.
  static constexpr std::chrono::seconds kJobWait{30};

  // `printer` names the CUPS queue to print on; empty prints on the default.
  explicit PrintQueue(std::string printer = {});
  ~PrintQueue();  // stops and joins the thread; pages still waiting are dropped
  PrintQueue(const PrintQueue&) = delete;
  PrintQueue& operator=(const PrintQueue&) = delete;

  void SetListener(Listener listener);
  PrintQueueWatcher& Watcher() { return watcher_; }

  // Queues one page (its absolute path) for the printer; starts the print
  // thread on first use. `report` groups the pages of one report.
  void PrintHtmlFile(const std::string& absolutePath, int report = 0);
  // Queues every page of a report, in order; returns the report's number.
  int PrintReport(const std::vector<std::string>& pages);
  // Queues a report to be printed into one PDF file instead of the printer;
  // returns the report's number. The paper is the default printer's, else
  // the locale's.
  int PrintReportToPdf(const std::vector<std::string>& pages, const std::string& pdfPath,
                       const std::string& title);

  // Pages still waiting (not the one being printed).
  int Waiting() const;
  // Pages of the PDF files still waiting to be written (not the one in hand).
  int WaitingForPdf() const;
  // Nothing waiting and nothing in hand.
  bool Idle() const;
  // Waits until Idle or the time is up; true when idle.
  bool WaitIdle(std::chrono::milliseconds limit);
  // The status line text for this moment. The job count is the one the
  // print thread saw last (it looks at least every second while it runs),
  // so the window's thread never waits on the print server.
  std::string StatusText() const;
  // Whether the thread was ever started.
  bool Started() const { return thread_.joinable(); }

  // Stops the thread after the page or PDF in hand (a page's job is then
  // left to CUPS) and joins it; pages and PDFs still waiting are dropped.
  // Returns how many pages were, the printer's and the PDFs'.
  int Stop();

 private:
  struct PdfRequest {
    int report;
    std::vector<std::string> pages;
    std::string file, title;
  };
  void Start();
  void Run();
  PagePrinted PrintOne(int report, const std::string& file, const std::string& jobName);
  void Notify(const PagePrinted& page);
  void Notify(const PdfWritten& pdf);

  const std::string printer_;
  PrintQueueWatcher watcher_;

  // The queue lock guards the lists: the files to print and their job names
  // (and the report of each) always have the same length.
  mutable std::mutex lock_;
  std::deque<std::string> files_;
  std::deque<std::string> jobNames_;
  std::deque<int> reports_;
  std::deque<PdfRequest> pdfs_;
  bool busy_ = false;
  int nextReport_ = 0;
  std::condition_variable wake_;  // new work, or stop
  std::condition_variable idle_;  // the thread finished a piece of work

  std::mutex listenerLock_;
  Listener listener_;

  std::atomic<bool> running_{false};
  std::atomic<int> jobsInQueues_{0};
  std::thread thread_;
};

}  // namespace zelta
