#pragma once
// The two reports of the Pilots window: the pilot listing (its Print command)
// and the pilot information cards (Print Pilot Info Cards). Both follow the
// window's rows in display order.
#include <array>
#include <cstdint>
#include <vector>

#include "reports/ReportForms.h"
#include "reports/ReportSupport.h"

namespace zelta {

class HALVORaceDoc;

// What the Pilots window keeps for its reports.
struct PilotsWindowState {
  // Pilot numbers of the window's rows in display order.
  std::vector<int32_t> rows;
  int sortColumn = 3;  // the Pilots window's column last sorted by
  // 1 hides the column (0 name ... 7 lane) in the listing; the command updates them.
  std::array<int, 8> hideFlags{0, 1, 0, 0, 0, 1, 1, 0};
  int printIcons = 0;
};

// The rows of the Pilots window for a class filter (-1 all), sorted by a column.
std::vector<int32_t> PilotsWindowRows(const HALVORaceDoc& race, int classFilter, int sortColumn);

// The Print command of the Pilots window: dialog 186, then one listing page.
ReportOutcome PrintPilotListing(ReportContext& ctx, PilotsWindowState& window);

// Print Pilot Info Cards: one card per active pilot, four to a page.
ReportOutcome PrintPilotCards(ReportContext& ctx, const std::vector<int32_t>& rows);

}  // namespace zelta
