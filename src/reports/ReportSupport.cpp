/*
 * Gives the report writers their paths, questions, checks and picture warnings. HtmlFolder settles
 * which folder the pages use, and CheckHtmlFolder, ReportPagePath and WarnMissing all ask it, so
 * they agree on the letter case of its name. CheckHtmlFolder must succeed before a page is
 * written, since ReportPagePath only builds a path and makes nothing. ReportPictures works in two
 * steps: Note gathers the picture names page by page, then WarnMissing compares them with the
 * disk.
 */
#include "reports/ReportSupport.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceTexts.h"
#include "race/records/Classes.h"
#include "reports/ReportForms.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace fs = std::filesystem;

namespace {

// Walks one page item and adds its pictures to urls. A table's title and cells are walked in the
// same way, so pictures in nested tables are found too. Null items, such as an empty cell, end the
// walk there. The search before each insert keeps a name once, in order of first use.
void NotePictures(const KelHtmlItem* item, std::vector<std::string>& urls) {
  if (item == nullptr) return;
  if (const auto* image = dynamic_cast<const KelHtmlImage*>(item)) {
    if (!image->GetURL().empty() && std::find(urls.begin(), urls.end(), image->GetURL()) == urls.end())
      urls.push_back(image->GetURL());
  } else if (const auto* table = dynamic_cast<const KelHtmlTable*>(item)) {
    NotePictures(table->GetTitle(), urls);
    for (int row = 0; row < table->GetRowCount(); ++row) {
      for (int col = 0; col < table->GetColCount(row); ++col) NotePictures(table->GetColItem(row, col), urls);
    }
  }
}

}  // namespace

// Works on a copy of the flags and stores it only once the questions are accepted, so a cancel in
// either dialog changes nothing. With flags 0x11, accepting "print now" and turning the reminder
// off stores 0x01.
Status AskHtmlDisposition(int* flags, const std::string& paper, const ReportUi& ui, Prompter& prompter) {
  int value = *flags;
  HtmlDispositionForm disposition;
  disposition.SetChoice((value & kDispositionPrintNow) != 0 ? HtmlDispositionForm::kChoicePrintNow
                                                            : HtmlDispositionForm::kChoiceKeepFiles);
  if (!ShowUntilAccepted(disposition, ui.disposition, prompter)) return Status::Stopped();
  // Keeping the files clears only the print bit: 0x11 becomes 0x10, so the reminder is still on
  // when the director next prints.
  if (disposition.GetChoice() != HtmlDispositionForm::kChoicePrintNow) {
    *flags = value & ~kDispositionPrintNow;
    return Status::OK();
  }
  value |= kDispositionPrintNow;
  if ((value & kDispositionRemind) != 0) {
    PrintReminderForm reminder(paper);
    // A cancelled reminder leaves the flags as they were: the report is not written.
    if (!ShowUntilAccepted(reminder, ui.reminder, prompter)) return Status::Stopped();
    if (reminder.DontRemind()) value &= ~kDispositionRemind;
  }
  *flags = value;
  return Status::OK();
}

std::string HtmlFolder(const HALVORaceDoc& race) {
  if (race.path.empty()) return {};
  const std::string folder = FolderPart(race.path);
  // Only looks and creates nothing: the path returned may name a folder that is not there yet,
  // which is why CheckHtmlFolder tests it.
  const std::string found = FindIgnoringCase(folder, "html", true);
  return folder + "/" + (found.empty() ? "html" : found);
}

bool RaceCanBeSaved(ReportContext& ctx) {
  // With no callback set there is no save to wait for, so the report may go on.
  if (!ctx.canSaveRace) return true;
  const Status can = ctx.canSaveRace();
  if (can.ok()) return true;
  ctx.prompter.Error(Msg(race_text::kRaceNotSaved, ctx.race.path.c_str(), can.message().c_str()));
  return false;
}

bool CheckHtmlFolder(const HALVORaceDoc& race, Prompter& prompter, const std::string& pictures) {
  const std::string folder = HtmlFolder(race);
  std::error_code ec;
  // The error code is not read. The second is_directory call decides, which also covers a folder
  // that something else made in the meantime.
  if (!folder.empty() && !fs::is_directory(folder, ec)) fs::create_directory(folder, ec);
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    prompter.Error(Msg(report_text::kNoHtmlFolder));
    return false;
  }
  // The search ignores case, so a folder named "IMG" counts as present and no second "img" is made
  // beside it.
  if (!pictures.empty() && FindIgnoringCase(folder, "img", true).empty()) {
    // A picture it still lacks is named by the missing-pictures warning.
    (void)CopyFolderFiles(pictures, folder + "/img");
  }
  return true;
}

std::string SafeFileNamePart(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters. The cast keeps them, so UTF-8 letters stay whole.
    const auto c = static_cast<unsigned char>(ch);
    const bool bad = c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':' || ch == '*' ||
                     ch == '?' || ch == '"' || ch == '<' || ch == '>' || ch == '|';
    out += bad ? '_' : ch;
  }
  return out;
}

std::string RaceBaseName(const HALVORaceDoc& race) {
  std::string name = race.StoredFileName();
  // The stored name may come from another system, with either separator.
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // Only the last dot counts: "Races\Cup.v2.dat" gives "Cup.v2". The folder is cut off first, so a
  // dot in a folder name cannot be taken for the extension.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return SafeFileNamePart(name);
}

std::string ReportPagePath(const HALVORaceDoc& race, const std::string& relative) {
  static constexpr std::string_view kHtml = "html/";
  // "html/Cup_HeatSheets.html" lands in "HTML" when that is the folder found. Other relative names
  // go beside the race file.
  if (!race.path.empty() && relative.starts_with(kHtml))
    return HtmlFolder(race) + "/" + relative.substr(kHtml.size());
  return FolderPart(race.path) + "/" + relative;
}

void ReportPictures::Note(const KelHtml& page) {
  if (!page.GetBgImage().empty() && std::find(urls_.begin(), urls_.end(), page.GetBgImage()) == urls_.end())
    urls_.push_back(page.GetBgImage());
  for (const KelHtmlItem* item : page.GetItems()) NotePictures(item, urls_);
}

void ReportPictures::WarnMissing(const HALVORaceDoc& race, Prompter& prompter) const {
  // A race without a file has no html folder to look in.
  if (urls_.empty() || race.path.empty()) return;
  const std::string html = HtmlFolder(race);
  static constexpr std::string_view kImg = "img/";
  const std::string img = html + "/img";
  std::error_code ec;
  const bool imgThere = fs::is_directory(img, ec);
  std::string list;
  bool otherCase = false;
  for (const std::string& url : urls_) {
    std::error_code e;
    if (fs::is_regular_file(html + "/" + url, e)) continue;
    // Pictures are named as the pages name them in the img folder.
    std::string name = url.starts_with(kImg) ? url.substr(kImg.size()) : url;
    // Without an img folder the folder itself is the news, so the names are listed plainly.
    // Otherwise a wanted "img/finish.jpg" with "Finish.JPG" on disk is listed with both spellings.
    if (imgThere) {
      const size_t slash = url.rfind('/');
      const std::string folder = slash == std::string::npos ? html : html + "/" + url.substr(0, slash);
      const std::string file = slash == std::string::npos ? url : url.substr(slash + 1);
      const std::string found = FindIgnoringCase(folder, file, false);
      if (!found.empty()) {
        name = FormatText(report_text::kPictureOtherCase, name.c_str(), found.c_str());
        otherCase = true;
      }
    }
    if (!list.empty()) list += ", ";
    list += name;
  }
  if (list.empty()) return;

  MsgText msg;
  std::string& text = msg.text;
  if (imgThere) {
    msg.id = report_text::kPicturesMissing;
    text = FormatText(report_text::kPicturesMissing, img.c_str(), list.c_str());
  } else {
    msg.id = report_text::kNoImgFolder;
    text = FormatText(report_text::kNoImgFolder, html.c_str(), list.c_str());
    // The exact name "img" was not found above, so a match here differs in case, such as "IMG".
    const std::string found = FindIgnoringCase(html, "img", true);
    if (!found.empty()) {
      text += FormatText(report_text::kImgOtherCase, found.c_str());
      otherCase = true;
    }
  }
  // On this system the pages find a picture only by its exact name.
  if (otherCase) text += zelta::Text(report_text::kExactPictureNames);
  prompter.Warning(msg);
}

std::string PrintDateText(int32_t t) {
  // Widened first because localtime_r takes a pointer to time_t, which may be larger than the
  // 32-bit stamp.
  const std::time_t when = t;
  std::tm local{};
  localtime_r(&when, &local);
  // tm_mon counts from 0 and tm_year from 1900, so March 2024 (2 and 124) prints as 03 and 24.
  return Format("%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

std::string ReportClassName(int32_t cls) {
  // ClassName is asked only for numbers ClassIndex knows; others are printed as the number itself.
  if (ClassIndex(cls) < 0) return FormatText(report_text::kUnknownClass, cls);
  return ClassName(cls);
}

// Keeps a reference, so ui must outlive this object. The destructor turns the cursor off on every
// way out of the scope, early returns included.
WaitCursor::WaitCursor(const ReportUi& ui) : ui_(ui) {
  if (ui_.waitCursor) ui_.waitCursor(true);
}

WaitCursor::~WaitCursor() {
  if (ui_.waitCursor) ui_.waitCursor(false);
}

}  // namespace zelta
