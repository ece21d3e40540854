#include "reports/ReportSupport.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "reports/ReportForms.h"
#include "reports/ReportTexts.h"

namespace fs = std::filesystem;

int AskHtmlDisposition(int* flags, const std::string& paper, const ReportUi& ui, Prompter& prompter) {
  int value = *flags;
  HtmlDispositionForm disposition;
  disposition.SetChoice((value & kDispositionPrintNow) != 0 ? HtmlDispositionForm::kChoicePrintNow
                                                            : HtmlDispositionForm::kChoiceKeepFiles);
  if (!ShowUntilAccepted(disposition, ui.disposition, prompter)) return 0;
  if (disposition.GetChoice() != HtmlDispositionForm::kChoicePrintNow) {
    *flags = value & ~kDispositionPrintNow;
    return 1;
  }
  value |= kDispositionPrintNow;
  if ((value & kDispositionRemind) != 0) {
    PrintReminderForm reminder(paper);
    // A cancelled reminder leaves the flags as they were: the report is not written.
    if (!ShowUntilAccepted(reminder, ui.reminder, prompter)) return 0;
    if (reminder.DontRemind()) value &= ~kDispositionRemind;
  }
  *flags = value;
  return 1;
}

std::string HtmlFolder(const HALVORaceDoc& race) {
  if (race.path.empty()) return {};
  return FolderPart(race.path) + "/html";
}

bool CheckHtmlFolder(const HALVORaceDoc& race, Prompter& prompter) {
  const std::string folder = HtmlFolder(race);
  std::error_code ec;
  if (!folder.empty() && fs::is_directory(folder, ec)) return true;
  prompter.Error(::Text(report_text::kNoHtmlFolder));
  return false;
}

std::string SafeFileNamePart(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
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
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return SafeFileNamePart(name);
}

std::string ReportPagePath(const HALVORaceDoc& race, const std::string& relative) {
  return FolderPart(race.path) + "/" + relative;
}

std::string PrintDateText(int32_t t) {
  const std::time_t when = t;
  std::tm local{};
  localtime_r(&when, &local);
  return Format("%02d/%02d/%02d", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

std::string ReportClassName(int32_t cls) {
  if (ClassIndex(cls) < 0) return FormatText(report_text::kUnknownClass, cls);
  return ClassName(cls);
}

WaitCursor::WaitCursor(const ReportUi& ui) : ui_(ui) {
  if (ui_.waitCursor) ui_.waitCursor(true);
}

WaitCursor::~WaitCursor() {
  if (ui_.waitCursor) ui_.waitCursor(false);
}
