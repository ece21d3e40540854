#include "print/PrintQueueWatcher.h"

#include <algorithm>
#include <cstring>

#include "common/Status.h"
#include "common/Texts.h"
#include "print/CupsConnection.h"
#include "print/PrintTexts.h"

namespace zelta {

namespace {

// Whether CUPS answers for a queue: the CUPS form of opening a printer.
Status QueueAnswers(http_t* http, const char* name) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   name);
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
  ippDelete(cupsDoRequest(http, request, "/"));
  if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) return Status::OK();
  return Status::Failed(FormatText(print_text::kPrinterSilent, name, cupsLastErrorString()));
}

// A printer CUPS found on the network but has no queue for yet: like a
// printer that bypasses the spooler, its jobs would not be seen here.
bool Discovered(const cups_dest_t& d) {
  const char* type = cupsGetOption("printer-type", d.num_options, d.options);
  return type && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_DISCOVERED) != 0;
}

}  // namespace

PrintQueueWatcher::PrintQueueWatcher(std::string printer) : wanted_(std::move(printer)) {}

PrintQueueWatcher::~PrintQueueWatcher() = default;

int PrintQueueWatcher::OpenPrinters() {
  std::lock_guard<std::mutex> lock(openLock_);
  if (opened_.load(std::memory_order_relaxed)) return kAlreadyOpened;
  return Open();
}

int PrintQueueWatcher::Refresh() {
  std::lock_guard<std::mutex> lock(openLock_);
  const int status = Open();
  if (status != kOpened) {
    // A printer that went away is no longer printed to, nor its queue counted.
    std::lock_guard<std::mutex> data(dataLock_);
    opened_.store(false, std::memory_order_release);
    queues_.clear();
    default_.clear();
  }
  return status;
}

int PrintQueueWatcher::Open() {
  CupsConnection http;
  if (!http) {
    lastError_ = FormatText(print_text::kNoPrintServer, cupsServer());
    return kNoPrinters;
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http.get(), &dests);
  if (count <= 0) {
    cupsFreeDests(count, dests);
    lastError_ = FormatText(print_text::kServerHasNoPrinter);
    return kNoPrinters;
  }

  std::vector<std::string> queues;
  std::string defaultQueue;
  Status defaultAnswer;
  bool defaultFailed = false;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& d = dests[i];
    const bool isDefault = wanted_.empty() ? d.is_default != 0 : wanted_ == d.name;
    const bool known = std::find(queues.begin(), queues.end(), d.name) != queues.end();
    if (isDefault) {
      // The default may be an instance of a queue (its own options); its
      // jobs are the queue's jobs.
      defaultAnswer = QueueAnswers(http.get(), d.name);
      if (!defaultAnswer.ok()) {
        defaultFailed = true;
      } else {
        if (!known) queues.emplace_back(d.name);
        defaultQueue = d.name;
      }
      break;
    }
    // An instance is its queue once more: counting it would count the
    // queue's jobs twice.
    if (d.instance || known || Discovered(d) || queues.size() + 1 >= kMaxQueues) continue;
    if (QueueAnswers(http.get(), d.name).ok()) queues.emplace_back(d.name);
  }
  cupsFreeDests(count, dests);

  if (defaultFailed) {
    lastError_ = defaultAnswer.message();
    return kDefaultUnavailable;
  }
  // Printing needs a default printer; without one the next call looks again
  // (the director may set one up while the program runs).
  if (defaultQueue.empty()) {
    lastError_ = wanted_.empty() ? FormatText(print_text::kNoDefaultPrinter)
                                 : FormatText(print_text::kNoSuchPrinter, wanted_.c_str());
    return kNoPrinters;
  }
  {
    std::lock_guard<std::mutex> data(dataLock_);
    queues_ = std::move(queues);
    default_ = std::move(defaultQueue);
    opened_.store(true, std::memory_order_release);
  }
  lastError_.clear();
  return kOpened;
}

std::string PrintQueueWatcher::DefaultPrinter() const {
  std::lock_guard<std::mutex> data(dataLock_);
  return Opened() ? default_ : std::string();
}

std::vector<std::string> PrintQueueWatcher::Printers() const {
  std::lock_guard<std::mutex> data(dataLock_);
  return Opened() ? queues_ : std::vector<std::string>();
}

std::string PrintQueueWatcher::LastError() const {
  std::lock_guard<std::mutex> lock(openLock_);
  return lastError_;
}

int PrintQueueWatcher::CountJobs() { return ListJobs(nullptr, nullptr); }

int PrintQueueWatcher::FindJob(const std::string& name) {
  int count = 0;
  return FindJob(name, count);
}

int PrintQueueWatcher::FindJob(const std::string& name, int& count) {
  bool found = false;
  count = ListJobs(&name, &found);
  return found ? 1 : 0;
}

// One request lists every queue's jobs; those of unwatched queues are passed over.
int PrintQueueWatcher::ListJobs(const std::string* name, bool* found) {
  if (!Opened()) OpenPrinters();
  const std::vector<std::string> queues = Printers();
  if (queues.empty()) return 0;
  CupsConnection http;
  if (!http) return 0;
  cups_job_t* jobs = nullptr;
  const int listed = cupsGetJobs2(http.get(), &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  int count = 0;
  for (int i = 0; i < listed; ++i) {
    const cups_job_t& job = jobs[i];
    if (!job.dest || std::find(queues.begin(), queues.end(), job.dest) == queues.end()) continue;
    ++count;
    if (name && job.title && name->compare(job.title) == 0) *found = true;
  }
  cupsFreeJobs(listed, jobs);
  return count;
}

PrintQueueWatcher::JobState PrintQueueWatcher::StateOf(int jobId) {
  if (jobId <= 0) return JobState::Unknown;
  CupsConnection http;
  if (!http) return JobState::Unknown;
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", jobId);
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
  ipp_t* response = cupsDoRequest(http.get(), request, "/");
  JobState state = JobState::Unknown;
  if (response) {
    if (ipp_attribute_t* attr = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
      switch (ippGetInteger(attr, 0)) {
        case IPP_JSTATE_COMPLETED:
          state = JobState::Completed;
          break;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
          state = JobState::Stopped;
          break;
        default:
          state = JobState::Active;
          break;
      }
    }
    ippDelete(response);
  }
  return state;
}

}  // namespace zelta
