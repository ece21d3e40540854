// Heat sheets: the Heats window's rows on one page, a class heading where
// each class starts and a black bar between its rounds.
#include <array>
#include <string>

#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReportJob.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

// Returns a name pattern whose %d the caller fills with the lane: in colour, lane 2 gives
// WFLCL2.jpg for kWingNoseLeft and WFLC2.jpg otherwise. Rule out kWingNone before calling, as it
// would get a picture too.
const char* WingFlagPicture(bool colour, int wing) {
  if (wing == PrintHeatsForm::kWingNoseLeft) return colour ? "WFLCL%d.jpg" : "WFLL%d.jpg";
  return colour ? "WFLC%d.jpg" : "WFL%d.jpg";
}

// The round of a row the sheet lists, or null when the choices leave it out.
const HALVORound* SheetRound(const HeatJob& job, const HALVOHeat* heat) {
  const HALVORound* round = heat != nullptr ? heat->round : nullptr;
  if (round == nullptr || round->matrix == nullptr) return nullptr;
  const int ci = round->matrix->classIndex;
  // The range check must come before the flag lookup, so a bad class index drops the row instead
  // of reading outside the array.
  if (ci < 0 || ci >= kClassCount || !job.classes[static_cast<size_t>(ci)]) return nullptr;
  const int position = RoundPosition(*round);
  // Both ends are included: begin 2 and end 3 keep positions 2 and 3. A round not found in its
  // matrix has position 0, below a begin of 1.
  if (position < job.begin || position > job.end) return nullptr;
  return round;
}

// Fills the table downwards with one running row index. Each kind of row must add exactly width
// cells, or the lanes no longer stand under their headings.
void ComposeHeatSheets(const HALVORaceDoc& race, const HeatJob& job, const HeatsWindowState& window,
                       KelHtmlPool& pool, KelHtml& page) {
  HeatCells cells(race, pool);
  KelHtmlText* title = pool.Make<KelHtmlText>(std::string(zelta::Text(report_text::kHeats)) + " - " +
                                              KelHtmlEscape(race.title));
  title->SetFont(race.printTitleFont);
  title->SetFontSize("+2");
  KelHtmlTable* table = pool.Make<KelHtmlTable>(title);
  // Heat number, round with heat, and four lanes make six columns; the finish icon adds a seventh
  // in front.
  const int width = job.icons ? 7 : 6;

  int row = 0;
  if (job.wing != PrintHeatsForm::kWingNone) {
    for (int i = 0; i < width - 4; ++i) table->AddColItem(cells.Blank(), row, KelCenter, 0);
    for (int lane = 1; lane <= HALVOHeat::kLanes; ++lane) {
      table->AddColItem(cells.Picture(Format(WingFlagPicture(race.colourPrinting != 0, job.wing), lane)), row,
                        KelCenter, 0);
    }
    ++row;
  }
  std::array<const KelHtmlText*, HALVOHeat::kLanes> laneHeads{};
  for (int lane = 1; lane <= HALVOHeat::kLanes; ++lane) {
    laneHeads[lane - 1] = cells.Print(FormatText(report_text::kLaneN, lane), "+1", true);
  }
  const KelHtmlImage* finish = cells.Picture("finish.jpg");

  const HALVORound* lastRound = nullptr;
  for (const HALVOHeat* heat : window.rows) {
    const HALVORound* round = SheetRound(job, heat);
    if (round == nullptr) continue;
    const int position = RoundPosition(*round);

    // Only a change from the previously listed round starts a heading or bar, so the heats of a
    // round must be adjacent in the window's rows.
    if (round != lastRound) {
      lastRound = round;
      // The heading goes by position, not by a change of class: with begin 3, a class's third
      // round gets the heading and its fourth a black bar.
      if (position == job.begin) {
        if (job.icons) table->AddColItem(cells.Blank(), row, KelCenter, 0);
        table->AddColItem(cells.Blank(), row, KelCenter, 0);
        table->AddColItem(cells.ClassName(round->matrix->cls, "+2", true), row, KelCenter, 0);
        for (const KelHtmlText* head : laneHeads) table->AddColItem(head, row, KelCenter, 0);
      } else {
        for (int c = 0; c < width; ++c) {
          table->AddColItem(cells.Blank(), row, KelCenter, 0);
          table->SetItemBgColor(row, c, KelBlack);
        }
      }
      ++row;
    }

    if (job.icons)
      table->AddColItem(heat->IsComplete() ? static_cast<const KelHtmlItem*>(finish) : cells.Blank(), row,
                        KelCenter, 0);
    KelHtmlText* number = pool.Make<KelHtmlText>(Format("%d", HeatNumberInClass(*round, *heat)));
    number->SetBold(1);
    number->SetFontSize("+2");
    table->AddColItem(number, row, KelCenter, 0);
    table->AddColItem(cells.Print(FormatText(report_text::kRoundHeat, round->number, heat->number), "+1"),
                      row, KelCenter, 0);
    for (int lane = 0; lane < HALVOHeat::kLanes; ++lane) {
      // Number 0 and a number without a pilot both end in a blank cell, which keeps the later
      // lanes in their columns.
      const HALVOPilot* pilot =
          heat->lanePilot[lane] != 0 ? race.PilotByNumber(heat->lanePilot[lane]) : nullptr;
      if (pilot != nullptr) {
        table->AddColItem(cells.Print(KelHtmlEscape(pilot->ShortName()), "+1"), row, KelLeft, 0);
      } else {
        table->AddColItem(cells.Blank(), row, KelCenter, 0);
      }
    }
    ++row;
  }
  page.AddItem(table);
}

}  // namespace

// Applies the same SheetRound test as the page, so true means at least one heat row will be
// listed.
bool SheetHasHeats(const HeatJob& job, const HeatsWindowState& window) {
  for (const HALVOHeat* heat : window.rows) {
    if (SheetRound(job, heat) != nullptr) return true;
  }
  return false;
}

bool WriteHeatSheets(ReportContext& ctx, const HeatJob& job, const HeatsWindowState& window,
                     ReportPages& pages, ReportPictures& pictures) {
  // Declared before the page so that it is destroyed after it; the page's table and cells are made
  // in this pool.
  KelHtmlPool pool;
  KelHtml page;
  page.SetURL(ReportPagePath(ctx.race, HeatPageName(ctx.race, job, 1)));
  page.SetTitle(job.title);
  ComposeHeatSheets(ctx.race, job, window, pool, page);
  if (!pages.Add(page)) return false;
  pictures.Note(page);
  return true;
}

}  // namespace zelta
