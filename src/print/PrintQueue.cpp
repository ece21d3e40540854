/*
 * Does all printing on one background thread. Callers append printer pages or whole PDF requests
 * under lock_, start the thread if need be and wake it; Run then takes one item at a time, prints
 * it with the lock released and tells the listener the outcome. Printer pages go ahead of PDF
 * requests when both wait. busy_ marks the item in hand, so idle means both kinds of list empty
 * and busy_ false. Clearing running_ ends the loops, and Stop joins the thread.
 */
#include "print/PrintQueue.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/Texts.h"
#include "print/PagePrinter.h"
#include "print/PrintTexts.h"

namespace zelta {

namespace {

// Pacing of the thread: an idle queue is looked at every second (a new page
// wakes it at once), a printer queue every 100 ms while a job is awaited.
constexpr std::chrono::milliseconds kIdlePoll{1000};
constexpr std::chrono::milliseconds kJobPoll{100};
// The print thread's scheduling niceness, above the program's own 0.
constexpr int kPrintThreadNice = 10;
}  // namespace

// With 0 waiting and 3 jobs, text is still empty at the second part, so no separator is put in
// front of it.
std::string PrintStatusText(int waiting, int jobs) {
  std::string text;
  if (waiting > 0)
    text = FormatText(waiting == 1 ? print_text::kProcessingPage : print_text::kProcessingPages, waiting);
  if (jobs > 0) {
    if (!text.empty()) text += " - ";
    text += FormatText(jobs == 1 ? print_text::kPageInQueue : print_text::kPagesInQueue, jobs);
  }
  return text;
}

// printer_ is declared before watcher_ and so is initialised first: it copies the name before the
// move takes it. The declarations must keep that order.
PrintQueue::PrintQueue(std::string printer) : printer_(printer), watcher_(std::move(printer)) {}

PrintQueue::~PrintQueue() { Stop(); }

// Shares listenerLock_ with Notify, so it waits for a callback in progress, and the former
// listener is not called once this returns. It must not be called from inside a callback, which
// already holds the lock.
void PrintQueue::SetListener(Listener listener) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  listener_ = std::move(listener);
}

void PrintQueue::PrintHtmlFile(const std::string& absolutePath, int report) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    files_.push_back(absolutePath);
    jobNames_.push_back(JobName(absolutePath));
    reports_.push_back(report);
  }
  Start();
  wake_.notify_one();
}

int PrintQueue::PrintReport(const std::vector<std::string>& pages) {
  int report;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Counting up first makes the first report 1, which leaves 0 for single pages queued without a
    // report. Printer and PDF reports draw on the same counter.
    report = ++nextReport_;
    // One hold of the lock covers the whole report, so pages queued by another thread cannot land
    // between its pages.
    for (const std::string& page : pages) {
      files_.push_back(page);
      jobNames_.push_back(JobName(page));
      reports_.push_back(report);
    }
  }
  Start();
  wake_.notify_one();
  return report;
}

int PrintQueue::PrintReportToPdf(const std::vector<std::string>& pages, const std::string& pdfPath,
                                 const std::string& title) {
  int report;
  {
    std::lock_guard<std::mutex> guard(lock_);
    report = ++nextReport_;
    // A report is one entry here however many pages it has, and leads to one PdfWritten.
    pdfs_.push_back({report, pages, pdfPath, title});
  }
  Start();
  wake_.notify_one();
  return report;
}

int PrintQueue::Waiting() const {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int>(files_.size());
}

int PrintQueue::WaitingForPdf() const {
  std::lock_guard<std::mutex> guard(lock_);
  size_t pages = 0;
  for (const PdfRequest& pdf : pdfs_) pages += pdf.pages.size();
  return static_cast<int>(pages);
}

bool PrintQueue::Idle() const {
  std::lock_guard<std::mutex> guard(lock_);
  return files_.empty() && pdfs_.empty() && !busy_;
}

bool PrintQueue::WaitIdle(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> guard(lock_);
  return idle_.wait_for(guard, limit, [this] { return files_.empty() && pdfs_.empty() && !busy_; });
}

std::string PrintQueue::StatusText() const { return PrintStatusText(Waiting(), jobsInQueues_.load()); }

void PrintQueue::Start() {
  if (thread_.joinable()) return;
  // Set before the thread exists, or Run could find it false and leave at once. After Stop has
  // joined, thread_ is no longer joinable, so the next queued page starts a new thread.
  running_ = true;
  thread_ = std::thread([this] { Run(); });
}

int PrintQueue::Stop() {
  int dropped;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // Changed under lock_ so that it cannot fall between the thread's test of its wait condition
    // and its going to sleep, where the notify below would be missed.
    running_ = false;
    dropped = static_cast<int>(files_.size());
    for (const PdfRequest& pdf : pdfs_) dropped += static_cast<int>(pdf.pages.size());
    files_.clear();
    jobNames_.clear();
    reports_.clear();
    pdfs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Run may leave without notifying. By now the lists are empty and busy_ is false, so a waiting
  // WaitIdle returns true.
  idle_.notify_all();
  return dropped;
}

void PrintQueue::Run() {
  // Laying pages out takes the processor in bursts; the window's thread
  // comes first, so the program answers the director at once.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kPrintThreadNice);
  while (running_) {
    std::string file, jobName;
    int report = 0;
    std::optional<PdfRequest> pdf;
    {
      std::unique_lock<std::mutex> guard(lock_);
      // The item before has been through Notify by now, so the listener has heard of it before
      // WaitIdle can see the queue idle.
      busy_ = false;
      if (files_.empty() && pdfs_.empty()) {
        idle_.notify_all();
        wake_.wait_for(guard, kIdlePoll, [this] { return !running_ || !files_.empty() || !pdfs_.empty(); });
      }
      if (!running_) break;
      if (files_.empty() && pdfs_.empty()) {
        // Idle: the status line's count of jobs is kept fresh from here
        // (once there are queues to count; opening is for the pages to try).
        guard.unlock();
        // CountJobs asks the print server, hence the unlock first: callers queueing pages would
        // otherwise wait for its answer.
        if (watcher_.Opened()) jobsInQueues_ = watcher_.CountJobs();
        continue;
      }
      if (!files_.empty()) {
        file = std::move(files_.front());
        jobName = std::move(jobNames_.front());
        report = reports_.front();
        files_.pop_front();
        jobNames_.pop_front();
        reports_.pop_front();
        busy_ = true;
      } else if (!pdfs_.empty()) {
        pdf = std::move(pdfs_.front());
        pdfs_.pop_front();
        busy_ = true;
      }
    }
    if (pdf) {
      PdfWritten done{pdf->report, pdf->file, false, {}};
      // The result is not needed: if opening fails, DefaultPrinter is empty and the PDF takes the
      // locale's paper.
      watcher_.OpenPrinters();
      const std::string printer = watcher_.DefaultPrinter();
      const Paper paper = printer.empty() ? Paper::LocaleDefault() : PrinterPaper(printer);
      const Status written = WritePdf(pdf->pages, pdf->file, paper, pdf->title);
      done.ok = written.ok();
      done.error = written.message();
      Notify(done);
    } else {
      Notify(PrintOne(report, file, jobName));
    }
  }
  std::lock_guard<std::mutex> guard(lock_);
  // If running_ went false during an item, the loop test ended the loop with busy_ still set.
  busy_ = false;
}

PagePrinted PrintQueue::PrintOne(int report, const std::string& file, const std::string& jobName) {
  PagePrinted page{report, file, jobName, 0, false, false, {}};
  watcher_.OpenPrinters();
  const std::string printer = watcher_.DefaultPrinter();
  if (printer.empty()) {
    page.error = watcher_.LastError();
    return page;
  }
  const Status taken = PrintOnPrinter(file, printer, jobName, page.job);
  if (!taken.ok()) {
    page.error = taken.message();
    return page;
  }

  // Taken by CUPS: wait until the job shows under its name, so the next
  // page cannot overtake it. A job done before it was looked for has
  // reached the printer all the same; one stopped by CUPS has not.
  page.reached = true;
  // A steady clock keeps the limit right when the system time is changed. At 100 ms between looks,
  // 30 s allows about 300 of them.
  const auto deadline = std::chrono::steady_clock::now() + kJobWait;
  while (running_) {
    int jobs = 0;
    const bool found = watcher_.FindJob(jobName, jobs) != 0;
    jobsInQueues_ = jobs;
    if (found) {
      page.seen = true;
      break;
    }
    const PrintQueueWatcher::JobState state = watcher_.StateOf(page.job);
    // Leaves seen false and reached true, as does running past the deadline or a Stop during the
    // wait.
    if (state == PrintQueueWatcher::JobState::Completed) break;
    if (state == PrintQueueWatcher::JobState::Stopped) {
      page.reached = false;
      page.error = FormatText(print_text::kJobStopped, printer.c_str(), file.c_str());
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    std::unique_lock<std::mutex> guard(lock_);
    // A newly queued page also notifies wake_, but the condition ignores it and the wait goes on;
    // Run finds the page in the list later. Only a stop cuts the pause short.
    wake_.wait_for(guard, kJobPoll, [this] { return !running_; });
  }
  return page;
}

void PrintQueue::Notify(const PagePrinted& page) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  // An unset std::function would throw when called, so either callback may be left out.
  if (listener_.pageDone) listener_.pageDone(page);
}

void PrintQueue::Notify(const PdfWritten& pdf) {
  std::lock_guard<std::mutex> guard(listenerLock_);
  if (listener_.pdfDone) listener_.pdfDone(pdf);
}

}  // namespace zelta
