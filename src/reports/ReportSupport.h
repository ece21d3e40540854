#pragma once
// What every report writer shares: the html folder beside the race file, the
// page file names, the print disposition question, and what a report command
// hands back to its window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"
#include "common/Status.h"

namespace zelta {

class HALVORaceDoc;
class KelHtml;
class Prompter;
struct ReportUi;

// Bits of the race's print disposition flags.
inline constexpr int kDispositionPrintNow = 0x01;  // print the pages now (and keep them)
inline constexpr int kDispositionRemind = 0x10;    // show the paper reminder before printing now

enum class ReportEnd {
  Written,    // the report ran to its end and wrote its pages
  Cancelled,  // the director cancelled or answered No; nothing was written
  Stopped,    // a message stopped the report (no html folder, a page that could not be written)
  Nothing,    // the choices left nothing to print: the director was told, no page written or removed
};

struct ReportOutcome {
  ReportEnd end = ReportEnd::Cancelled;
  // Every page file written, as absolute paths, in the order written.
  std::vector<std::string> written;
  // The director chose to print now: the window queues `written`, in order.
  bool printNow = false;
  // The report as messages about its printing name it ("Heat Cards").
  std::string name;
};

// Everything a report command works with besides its window's rows.
struct ReportContext {
  HALVORaceDoc& race;
  Prompter& prompter;
  const ReportUi& ui;
  FileOps& fileOps = RealFileOps();  // for the page files and the save the change count may offer
  // Set where the race is saved as soon as the report has stamped it (RaceTool):
  // whether that save can go. A report that stamps the race asks it before
  // any page is put in place, and a failure stops the report with the pages
  // and the race as they were.
  std::function<Status()> canSaveRace{};
  // The pictures that come with the program; a race folder without an html
  // folder, or an html folder without img, gets them before the report.
  std::string pictures{};
};

// Asks ctx.canSaveRace, when set; false, with message 641 shown, when the
// race could not be saved.
bool RaceCanBeSaved(ReportContext& ctx);

// Asks how the written pages are to be used (dialog 218) and, when they are
// to be printed now and the reminder is on, for the paper (dialog 219).
// OK to go on, with flags updated; Stopped when the director cancelled, with
// flags as they were.
Status AskHtmlDisposition(int* flags, const std::string& paper, const ReportUi& ui, Prompter& prompter);

// The folder "html" beside the race file, found in any case of its letters
// ("HTML" as well, as the folders of the original system are often named);
// the exact name wins when both are there. Names "html" when there is none;
// empty when the race has no file.
std::string HtmlFolder(const HALVORaceDoc& race);
// Whether the html folder is there, made when missing. An html folder
// without an img folder (in any case) gets one with the pictures from
// `pictures` when that is given. Shows message 323 when the folder is not
// there and cannot be made.
bool CheckHtmlFolder(const HALVORaceDoc& race, Prompter& prompter, const std::string& pictures = {});

// A piece of text made fit to stand inside one file name: path separators and
// characters a file name cannot hold become "_", so no name a pilot or a race
// file carries can lead a page out of the html folder.
std::string SafeFileNamePart(std::string_view text);
// The race's name for page files: the race file name without folder and
// extension (the name the race was made with, else the race file's own),
// made safe for a file name.
std::string RaceBaseName(const HALVORaceDoc& race);
// The absolute path of a page given as "html/<name>" (the form the page names
// are written in), inside the html folder as found; the name part is used as
// it stands, so it must be safe.
std::string ReportPagePath(const HALVORaceDoc& race, const std::string& relative);

// The pictures the pages of one report show, gathered page by page, so that
// the report warns once about those its html folder lacks.
class ReportPictures {
 public:
  // Notes every picture of the page, as the page names it ("img/finish.jpg").
  void Note(const KelHtml& page);
  // When the html folder has no "img" folder or lacks a noted picture, shows
  // one warning naming the folder and the missing pictures; the pages stay
  // as written. Silent when every picture is there or the pages show none.
  void WarnMissing(const HALVORaceDoc& race, Prompter& prompter) const;

 private:
  std::vector<std::string> urls_;  // in order of first use
};

// Whether a record stamped at `changed` has changed since a print stamped at
// `printed`. Stamps count whole seconds, so a change in the same second as
// the print may have come after it: it counts as changed (a card printed
// again is harmless, a card missed sends a pilot to the wrong heat).
inline bool ChangedSince(int32_t changed, int32_t printed) { return changed >= printed; }

// The print scale of a card page for a browser (KelHtml::SetPrintScale): a
// card written for a printer's resolution is 6.3 inches of its dots wide, so
// a page for more than 96 dots an inch (a browser's pixel) is brought back to
// 6.3 inches; sheetFit is what brings the page's height onto the shortest
// sheet (Letter) and applies when it is smaller.
inline double CardPrintScale(int printResolution, double sheetFit) {
  const double width = printResolution > 96 ? 96.0 / printResolution : 1.0;
  return width < sheetFit ? width : sheetFit;
}

// "MM/DD/YY" of the local date at time t (seconds since 1970 UTC).
std::string PrintDateText(int32_t t);

// The class name a report prints: "Bronze", "Silver", "Gold", else "Unknown=%d".
std::string ReportClassName(int32_t cls);

// Shows the wait cursor for as long as it lives.
class WaitCursor {
 public:
  explicit WaitCursor(const ReportUi& ui);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  const ReportUi& ui_;
};

}  // namespace zelta
