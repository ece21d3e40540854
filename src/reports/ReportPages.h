#pragma once
// The page files of one report run, put in place together: a run that fails
// part-way (a full disk, a file too large, an I/O error) leaves the pages of
// the previous print as they were.
#include <string>
#include <vector>

namespace zelta {

class FileOps;
class KelHtml;
class Prompter;

class ReportPages {
 public:
  ReportPages(Prompter& prompter, FileOps& ops);
  // Removes the work files of pages that were never put in place.
  ~ReportPages();
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // A numbered page file name the new pages replace: firstPage is the path of
  // page 1 of such a report. Once the new pages are in place, every file of
  // that folder named as firstPage is, with any number of two or more digits
  // in place of its last number, goes, unless this run wrote it.
  void Replaces(const std::string& firstPage);
  // Writes the page into a work file beside its own; false, with the page
  // builder's message shown, when it cannot be written.
  bool Add(const KelHtml& page);
  // Renames every page written over its file, in the order added, then
  // removes the old pages of Replaces, as one switch that the next save into
  // the folder completes should this run be killed part-way (BeginFileSwitch).
  // written receives the page paths. False, with the message shown, when a
  // page cannot be put in place.
  bool PutInPlace(std::vector<std::string>& written);

 private:
  struct Page {
    std::string url;
    std::string work;
  };
  // The old pages of Replaces that the new pages leave over, by path.
  std::vector<std::string> ReplacedPages() const;

  Prompter& prompter_;
  FileOps& ops_;
  std::vector<Page> pages_;
  std::vector<std::string> replaced_;
};

}  // namespace zelta
