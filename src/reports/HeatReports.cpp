// The Heats window's Print command: asks what to print, has the report's own
// file write its pages, and stamps the classes once every page is in place.
#include "reports/HeatReports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReportJob.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

// Heat cards or heat results, and for heat results which pilots. False when
// the director cancelled.
bool AskHeatCardsMode(ReportContext& ctx, HeatJob& job) {
  HeatPrintTypeForm type(ctx.race.AllRacingComplete() ? HeatPrintTypeForm::kChoiceResults
                                                      : HeatPrintTypeForm::kChoiceCards);
  if (!ShowUntilAccepted(type, ctx.ui.heatPrintType, ctx.prompter)) return false;
  if (type.GetChoice() == HeatPrintTypeForm::kChoiceResults) return AskHeatResultsPilots(ctx, job);
  return AskHeatCardsKind(ctx, job);
}

// Whether the class's heat cards are out of date: never printed, or since
// their print (in its second or later) the matrix was built, a pilot change
// touched it, or any of its heats changed (results, a swap) — the heats a
// changed-cards print would take.
bool CardsChangedSincePrint(const HALVOMatrix& m) {
  const int32_t printed = m.heatCardsPrinted;
  if (printed == 0) return true;
  if (ChangedSince(m.buildTime, printed) || ChangedSince(m.changeTime, printed)) return true;
  for (const auto& round : m.rounds) {
    for (const auto& heat : round->heats) {
      if (ChangedSince(heat->changeTime, printed)) return true;
    }
  }
  return false;
}

// Whether the director's choices leave at least one heat to put on paper.
bool HasHeatsToPrint(const HALVORaceDoc& race, const HeatJob& job, const HeatsWindowState& window) {
  if (job.kind == HeatReportKind::Sheets) return SheetHasHeats(job, window);
  return !CollectHeats(race, job).empty();
}

// Dialog 194 set up for the report, shown; false on Cancel.
bool AskHeatDetails(ReportContext& ctx, const HeatsWindowState& window, HeatJob& job) {
  const HALVORaceDoc& race = ctx.race;
  std::array<PrintHeatsForm::ClassBox, kClassCount> boxes{};
  int begin = 1, end = 0;
  if (job.singlePilot != 0) {
    const int ci = race.PilotByNumber(job.singlePilot)->classIndex;
    boxes[static_cast<size_t>(ci)] = {true, true, false};
    end = race.matrix.LargestCompleteRounds();
  } else {
    if (job.kind == HeatReportKind::Results) {
      end = race.matrix.LargestCompleteRounds();
    } else {
      begin = race.matrix.SmallestCompleteRounds() + 1;
      end = race.matrix.LargestRoundCount();
    }
    for (int ci = 0; ci < kClassCount; ++ci) {
      const HALVOMatrix& m = race.matrix.ClassMatrix(ci);
      if (m.rounds.empty()) continue;
      const bool onlyClass = race.SingleClassRace() && race.ClassUsed(ci);
      bool checked = onlyClass || window.classFilter == -1 || window.classFilter == ci;
      // Cards already printed and unchanged since need not be printed again.
      if (job.kind == HeatReportKind::Cards && !onlyClass && !CardsChangedSincePrint(m)) checked = false;
      boxes[static_cast<size_t>(ci)] = {true, checked, true};
    }
  }

  PrintHeatsForm form(job.title, boxes, begin, end);
  if (job.IsCards()) form.ShowStartCard();
  if (job.kind == HeatReportKind::Sheets) {
    if (race.colourPrinting) form.ShowIcons();
    form.ShowWingFlags(window.wingFlagChoice);
  }
  if (!ShowUntilAccepted(form, ctx.ui.printHeats, ctx.prompter)) return false;

  for (int ci = 0; ci < kClassCount; ++ci) job.classes[static_cast<size_t>(ci)] = form.ClassChecked(ci);
  job.begin = form.BeginRound();
  job.end = form.EndRound();
  job.date = form.PrintDate();
  job.startCard = form.StartCard();
  job.icons = form.Icons();
  job.wing = form.WingFlagChoice();
  return true;
}

}  // namespace

std::vector<const HALVOHeat*> HeatsWindowRows(const HALVORaceDoc& race, int classFilter) {
  std::vector<const HALVOHeat*> rows;
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (classFilter != -1 && classFilter != ci) continue;
    for (const auto& round : race.matrix.ClassMatrix(ci).rounds) {
      for (const auto& heat : round->heats) rows.push_back(heat.get());
    }
  }
  return rows;
}

ReportOutcome PrintHeats(ReportContext& ctx, HeatsWindowState& window) {
  ReportOutcome outcome;
  HALVORaceDoc& race = ctx.race;
  if (!CheckHtmlFolder(race, ctx.prompter, ctx.pictures)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }

  HeatJob job;
  if (window.displayMode == kHeatSheetsMode) {
    job.kind = HeatReportKind::Sheets;
    job.title = zelta::Text(report_text::kTitleHeatSheets);
    job.paper = zelta::Text(report_text::kPlainPaper);
  } else if (!AskHeatCardsMode(ctx, job)) {
    return outcome;
  }
  if (!AskHeatDetails(ctx, window, job)) return outcome;
  // Told before any page is touched: the pages of the last print stay, and
  // no class is stamped for a print that did not happen.
  if (!HasHeatsToPrint(race, job, window)) {
    ctx.prompter.Information(Msg(report_text::kNoHeatsToPrint));
    outcome.end = ReportEnd::Nothing;
    return outcome;
  }
  if (!AskHtmlDisposition(&race.printDisposition, job.paper, ctx.ui, ctx.prompter).ok()) return outcome;

  WaitCursor wait(ctx.ui);
  if (job.kind == HeatReportKind::Sheets) window.wingFlagChoice = job.wing;

  // The old pages stay until every new page is written, so a page that
  // cannot be written leaves the previous print as it was.
  ReportPages pages(ctx.prompter, ctx.fileOps);
  const std::string base = RaceBaseName(race);
  if (job.kind == HeatReportKind::Cards) {
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kHeatCardsFile, base.c_str(), 1)));
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kChangedHeatCardsFile, base.c_str(), 1)));
  } else if (job.kind == HeatReportKind::ChangedCards) {
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kChangedHeatCardsFile, base.c_str(), 1)));
  } else if (job.kind == HeatReportKind::Results) {
    // Pages of a longer earlier listing would otherwise stay beside the new ones.
    pages.Replaces(ReportPagePath(race, HeatPageName(race, job, 1)));
  }

  ReportPictures pictures;
  const bool written = job.kind == HeatReportKind::Sheets
                           ? WriteHeatSheets(ctx, job, window, pages, pictures)
                           : WriteCardPages(ctx, job, CollectHeats(race, job), pages, pictures);
  // The classes printed are stamped below; a stamp that could not be saved
  // must not leave new pages behind.
  const bool stamps = std::find(job.classes.begin(), job.classes.end(), true) != job.classes.end();
  if (!written || (stamps && !RaceCanBeSaved(ctx)) || !pages.PutInPlace(outcome.written)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }

  // Only a print whose pages are all in place stamps its classes, and only
  // then is the change counted, so a save the reminder offers never holds a
  // print that did not happen.
  const int32_t now = Now();
  int changes = 0;
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (!job.classes[static_cast<size_t>(ci)]) continue;
    HALVOMatrix& m = race.matrix.ClassMatrix(ci);
    m.heatSheetsPrinted = now;
    ++changes;
    if (job.IsCards()) {
      m.heatCardsPrinted = now;
      ++changes;
    }
  }
  for (int i = 0; i < changes; ++i) race.NoteChange(ctx.prompter, ctx.fileOps);
  pictures.WarnMissing(race, ctx.prompter);
  outcome.end = ReportEnd::Written;
  outcome.printNow = (race.printDisposition & kDispositionPrintNow) != 0;
  outcome.name = zelta::Text(HeatReportName(job.kind));
  return outcome;
}

}  // namespace zelta
