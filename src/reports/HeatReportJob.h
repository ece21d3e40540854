#pragma once
// What the heat report files share: the director's choices for one report,
// the page names, and the text items every heat report is made of.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kel/KelHtml.h"
#include "race/records/Classes.h"
#include "reports/HeatReports.h"
#include "reports/ReportPages.h"

namespace zelta {

class HALVOHeat;
class HALVORaceDoc;
class HALVORound;

enum class HeatReportKind { Sheets, Cards, ChangedCards, Results };

// Everything the director chose for one heat report.
struct HeatJob {
  HeatReportKind kind = HeatReportKind::Sheets;
  std::string title;
  std::string paper;
  std::string cardSize;     // text size of the cards
  int32_t singlePilot = 0;  // heat results of one pilot; 0 for all
  // Each class's heat cards printed time before this run: a heat changed
  // later than its class's time gets a new card.
  std::array<int32_t, kClassCount> reference{};
  std::array<bool, kClassCount> classes{};
  int begin = 1;
  int end = 0;
  std::string date;
  bool startCard = false;
  bool icons = false;
  int wing = PrintHeatsForm::kWingNone;

  bool IsCards() const { return kind == HeatReportKind::Cards || kind == HeatReportKind::ChangedCards; }
};

// 1-based position of a round in its class matrix; 0 when it is not there.
int RoundPosition(const HALVORound& round);
// The heat's running number within its class, as the Heats window shows it.
int HeatNumberInClass(const HALVORound& round, const HALVOHeat& heat);

// The report's name for the page queue, a report_text number.
int HeatReportName(HeatReportKind kind);
// The file name of a page of the report (pages count from 1).
std::string HeatPageName(const HALVORaceDoc& race, const HeatJob& job, int page);

// The report's text items in the race's print font.
class HeatCells {
 public:
  HeatCells(const HALVORaceDoc& race, KelHtmlPool& pool);
  const KelHtmlText* Blank() const { return blank_; }
  // Text as it stands (markup allowed) in the print font at a size.
  KelHtmlText* Print(const std::string& text, const std::string& size, bool bold = false);
  KelHtmlText* ClassName(int32_t cls, const std::string& size, bool bold = false);
  KelHtmlImage* Picture(const std::string& name);

 private:
  const HALVORaceDoc& race_;
  KelHtmlPool& pool_;
  const KelHtmlText* blank_;
};

// --- the reports (each false when a page could not be written) ---

// HeatSheets.cpp: one page listing the Heats window's rows.
// Whether any row of the window lies in the classes and rounds chosen.
bool SheetHasHeats(const HeatJob& job, const HeatsWindowState& window);
bool WriteHeatSheets(ReportContext& ctx, const HeatJob& job, const HeatsWindowState& window,
                     ReportPages& pages, ReportPictures& pictures);

// HeatCards.cpp: heat cards, all or only the changed ones. False when the
// director cancelled the question.
bool AskHeatCardsKind(ReportContext& ctx, HeatJob& job);
// The heats the job covers, in class, round and heat order.
struct CollectedHeat {
  const HALVOHeat* heat;
  const HALVORound* round;
  int32_t cls;
  int classIndex;
  int roundPosition;
};
std::vector<CollectedHeat> CollectHeats(const HALVORaceDoc& race, const HeatJob& job);
// The card pages of heat cards, and of heat results (two cards a table).
bool WriteCardPages(ReportContext& ctx, const HeatJob& job, const std::vector<CollectedHeat>& heats,
                    ReportPages& pages, ReportPictures& pictures);

// HeatResults.cpp: heat results of all pilots or of one. False when the
// director cancelled.
bool AskHeatResultsPilots(ReportContext& ctx, HeatJob& job);
// The page name of heat results: the pilot's own name when one was chosen.
std::string HeatResultsPageName(const HALVORaceDoc& race, const HeatJob& job, int page);

}  // namespace zelta
