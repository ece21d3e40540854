#pragma once
// The report commands of the race's windows: Print in the Heats window (the
// heat reports) and in the Pilots window (the pilot listing), and Print Pilot
// Info Cards. The core's report writers run with their dialogs over the main
// window; the pages the director chose to print now go to the print queue.
#include "reports/ReportForms.h"
#include "reports/ReportSupport.h"

class QWidget;

namespace zelta {

class CZELTARaceApp;
class HALVOHeatView;
class HALVOPilotView;

// Every report dialog over a parent window, and the wait cursor while the
// pages are written.
ReportUi ReportDialogs(QWidget* parent);

// Each runs its report for the window's rows and hands back what the
// writer did; a print-now outcome has already gone to the print queue.
ReportOutcome RunPrintHeats(CZELTARaceApp& app, HALVOHeatView& view);
ReportOutcome RunPrintPilotListing(CZELTARaceApp& app, HALVOPilotView& view);
ReportOutcome RunPrintPilotCards(CZELTARaceApp& app, HALVOPilotView& view);

}  // namespace zelta
