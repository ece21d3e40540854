/*
 * Supplies the numbers, page file names and HTML items that heat report pages are built from.
 * Rounds and heats are numbered by their place in the class matrix; file names start from the
 * race's base name, and those of heat results come from HeatResultsPageName. HeatCells makes its
 * items in the caller's pool and keeps references to pool and race, so both must outlive it.
 */
#include "reports/HeatReportJob.h"

#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "reports/ReportTexts.h"

namespace zelta {

// Finds the round by address, so a copy of a listed round gives 0.
int RoundPosition(const HALVORound& round) {
  if (round.matrix == nullptr) return 0;
  const auto& rounds = round.matrix->rounds;
  for (size_t i = 0; i < rounds.size(); ++i) {
    if (rounds[i].get() == &round) return static_cast<int>(i) + 1;
  }
  return 0;
}

int HeatNumberInClass(const HALVORound& round, const HALVOHeat& heat) {
  if (round.matrix == nullptr) return heat.number;
  // With 10 heats counted before this round, its heat 3 becomes 13.
  return round.matrix->HeatsBeforeRound(round.number, 0) + heat.number;
}

int HeatReportName(HeatReportKind kind) {
  switch (kind) {
    case HeatReportKind::Sheets:
      return report_text::kNameHeatSheets;
    case HeatReportKind::Cards:
      return report_text::kNameHeatCards;
    case HeatReportKind::ChangedCards:
      return report_text::kNameChangedHeatCards;
    case HeatReportKind::Results:
      break;
  }
  return report_text::kNameHeatResults;
}

std::string HeatPageName(const HALVORaceDoc& race, const HeatJob& job, int page) {
  const std::string base = RaceBaseName(race);
  switch (job.kind) {
    case HeatReportKind::Sheets:
      // Sheets fill a single page, so the page number is left out.
      return FormatText(report_text::kHeatSheetsFile, base.c_str());
    case HeatReportKind::Cards:
      return FormatText(report_text::kHeatCardsFile, base.c_str(), page);
    case HeatReportKind::ChangedCards:
      return FormatText(report_text::kChangedHeatCardsFile, base.c_str(), page);
    case HeatReportKind::Results:
      break;
  }
  return HeatResultsPageName(race, job, page);
}

HeatCells::HeatCells(const HALVORaceDoc& race, KelHtmlPool& pool) : race_(race), pool_(pool) {
  blank_ = pool_.Make<KelHtmlText>("&nbsp;");
}

// Nothing is escaped here; plain names must pass through KelHtmlEscape first, as in ClassName.
KelHtmlText* HeatCells::Print(const std::string& text, const std::string& size, bool bold) {
  KelHtmlText* t = pool_.Make<KelHtmlText>(text);
  t->SetFont(race_.printFont);
  t->SetFontSize(size);
  t->SetBold(bold ? 1 : 0);
  return t;
}

KelHtmlText* HeatCells::ClassName(int32_t cls, const std::string& size, bool bold) {
  KelHtmlText* t = Print(KelHtmlEscape(ReportClassName(cls)), size, bold);
  if (race_.colourPrinting) t->SetFontColor("RED");
  return t;
}

KelHtmlImage* HeatCells::Picture(const std::string& name) {
  return pool_.Make<KelHtmlImage>(FormatText(report_text::kPicture, name.c_str()));
}

}  // namespace zelta
