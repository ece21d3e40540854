#pragma once
// The heat reports, printed from the Heats window: heat sheets, heat cards,
// changed heat cards and heat results, written as HTML pages into the html
// folder beside the race file.
#include <vector>

#include "reports/ReportForms.h"
#include "reports/ReportSupport.h"

namespace zelta {

class HALVOHeat;
class HALVORaceDoc;

inline constexpr int kHeatSheetsMode = 0;
inline constexpr int kHeatCardsMode = 1;

// What the Heats window passes to its Print command.
struct HeatsWindowState {
  int displayMode = kHeatSheetsMode;
  int classFilter = -1;
  // The window's rows in display order.
  std::vector<const HALVOHeat*> rows;
  // The wing-flag choice last made in the heat report dialog; the command
  // stores the new choice here.
  int wingFlagChoice = PrintHeatsForm::kWingNone;
};

// The rows the Heats window lists for a class filter (-1 all): every heat in
// class, round and heat order.
std::vector<const HALVOHeat*> HeatsWindowRows(const HALVORaceDoc& race, int classFilter);

// The Print command of the Heats window: asks what to print, writes the pages
// and returns them for the print queue.
ReportOutcome PrintHeats(ReportContext& ctx, HeatsWindowState& window);

}  // namespace zelta
