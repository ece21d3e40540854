#include "reports/ReportPages.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace fs = std::filesystem;

namespace {

// The file name of a numbered page cut around its page number (the last run
// of digits): "Cup_HeatCards_" and ".html" of "Cup_HeatCards_01.html".
struct NamePattern {
  std::string folder, head, tail;

  explicit NamePattern(const std::string& firstPage) : folder(FolderPart(firstPage)) {
    const std::string name = FileNamePart(firstPage);
    const size_t last = name.find_last_of("0123456789");
    size_t first = last;
    while (first != std::string::npos && first > 0 && name[first - 1] >= '0' && name[first - 1] <= '9')
      --first;
    head = last == std::string::npos ? name : name.substr(0, first);
    tail = last == std::string::npos ? std::string() : name.substr(last + 1);
  }

  bool Matches(const std::string& name) const {
    if (name.size() < head.size() + tail.size() + 2) return false;
    if (name.compare(0, head.size(), head) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  }
};

}  // namespace

ReportPages::ReportPages(Prompter& prompter, FileOps& ops) : prompter_(prompter), ops_(ops) {}

ReportPages::~ReportPages() {
  for (const Page& p : pages_) {
    if (!p.work.empty()) ops_.Remove(p.work);
  }
}

void ReportPages::Replaces(const std::string& firstPage) { replaced_.push_back(firstPage); }

bool ReportPages::Add(const KelHtml& page) {
  Page p{page.GetURL(), {}};
  if (!page.PunchWork(prompter_, ops_, p.work)) return false;
  pages_.push_back(std::move(p));
  return true;
}

bool ReportPages::PutInPlace(std::vector<std::string>& written) {
  // The renames and removals below are one switch from the old print to the
  // new: its journal lets the next run finish it should this one be killed
  // half way, so the folder never keeps a mix of the two prints.
  const std::vector<std::string> old = ReplacedPages();
  std::vector<FileMove> moves;
  for (const Page& p : pages_) {
    std::string target;
    moves.push_back({p.work, SaveTarget(p.url, target).ok() ? target : p.url});
  }
  std::string journal;
  if (const Status begun = BeginFileSwitch(moves, old, journal, ops_); !begun.ok()) {
    prompter_.Error(Msg(report_text::kPagesNotPlaced, begun.message().c_str()));
    return false;
  }
  for (Page& p : pages_) {
    const bool placed = KelHtml::PunchPlace(p.url, p.work, prompter_, ops_);
    p.work.clear();  // renamed, or removed by PunchPlace
    if (!placed) {
      EndFileSwitch(journal, ops_);
      return false;
    }
    written.push_back(p.url);
  }
  // An old page that cannot go stays; the new print is in place all the same.
  for (const std::string& path : old) ops_.Remove(path);
  EndFileSwitch(journal, ops_);
  return true;
}

std::vector<std::string> ReportPages::ReplacedPages() const {
  std::set<std::string> kept;
  for (const Page& p : pages_) kept.insert(FileNamePart(p.url));
  std::vector<std::string> old;
  for (const std::string& firstPage : replaced_) {
    const NamePattern pattern(firstPage);
    std::error_code ec;
    for (fs::directory_iterator it(pattern.folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      std::error_code typeError;
      if (pattern.Matches(name) && kept.count(name) == 0 && !it->is_directory(typeError))
        old.push_back(it->path().string());
    }
  }
  return old;
}

}  // namespace zelta
