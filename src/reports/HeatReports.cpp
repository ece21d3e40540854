#include "reports/HeatReports.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "reports/ReportPages.h"
#include "reports/ReportTexts.h"

namespace {

enum class Kind { Sheets, Cards, ChangedCards, Results };

// Everything the director chose for one heat report.
struct HeatJob {
  Kind kind = Kind::Sheets;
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

  bool IsCards() const { return kind == Kind::Cards || kind == Kind::ChangedCards; }
};

// 1-based position of a round in its class matrix; 0 when it is not there.
int RoundPosition(const HALVORound& round) {
  if (round.matrix == nullptr) return 0;
  const auto& rounds = round.matrix->rounds;
  for (size_t i = 0; i < rounds.size(); ++i) {
    if (rounds[i].get() == &round) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The heat's running number within its class, as the Heats window shows it.
int HeatNumberInClass(const HALVORound& round, const HALVOHeat& heat) {
  if (round.matrix == nullptr) return heat.number;
  return round.matrix->HeatsBeforeRound(round.number, 0) + heat.number;
}

// The report's text items in the race's print font.
class Cells {
 public:
  Cells(const HALVORaceDoc& race, KelHtmlPool& pool) : race_(race), pool_(pool) {
    blank_ = pool_.Make<KelHtmlText>("&nbsp;");
  }
  const KelHtmlText* Blank() const { return blank_; }
  // Text as it stands (markup allowed) in the print font at a size.
  KelHtmlText* Print(const std::string& text, const std::string& size, bool bold = false) {
    KelHtmlText* t = pool_.Make<KelHtmlText>(text);
    t->SetFont(race_.printFont);
    t->SetFontSize(size);
    t->SetBold(bold ? 1 : 0);
    return t;
  }
  KelHtmlText* ClassName(int32_t cls, const std::string& size, bool bold = false) {
    KelHtmlText* t = Print(KelHtmlEscape(ReportClassName(cls)), size, bold);
    if (race_.colourPrinting) t->SetFontColor("RED");
    return t;
  }
  KelHtmlImage* Picture(const std::string& name) {
    return pool_.Make<KelHtmlImage>(FormatText(report_text::kPicture, name.c_str()));
  }

 private:
  const HALVORaceDoc& race_;
  KelHtmlPool& pool_;
  const KelHtmlText* blank_;
};

int ReportName(Kind kind) {
  switch (kind) {
    case Kind::Sheets:
      return report_text::kNameHeatSheets;
    case Kind::Cards:
      return report_text::kNameHeatCards;
    case Kind::ChangedCards:
      return report_text::kNameChangedHeatCards;
    case Kind::Results:
      break;
  }
  return report_text::kNameHeatResults;
}

std::string PageName(const HALVORaceDoc& race, const HeatJob& job, int page) {
  const std::string base = RaceBaseName(race);
  switch (job.kind) {
    case Kind::Sheets:
      return FormatText(report_text::kHeatSheetsFile, base.c_str());
    case Kind::Cards:
      return FormatText(report_text::kHeatCardsFile, base.c_str(), page);
    case Kind::ChangedCards:
      return FormatText(report_text::kChangedHeatCardsFile, base.c_str(), page);
    case Kind::Results:
      break;
  }
  if (const HALVOPilot* p = race.PilotByNumber(job.singlePilot); p != nullptr && job.singlePilot != 0) {
    const std::string first = SafeFileNamePart(p->firstName), last = SafeFileNamePart(p->lastName);
    return FormatText(report_text::kPilotResultsFile, base.c_str(), first.c_str(), last.c_str(), page);
  }
  return FormatText(report_text::kHeatResultsFile, base.c_str(), page);
}

// --- heat sheets -----------------------------------------------------------

const char* WingFlagPicture(bool colour, int wing) {
  if (wing == PrintHeatsForm::kWingNoseLeft) return colour ? "WFLCL%d.jpg" : "WFLL%d.jpg";
  return colour ? "WFLC%d.jpg" : "WFL%d.jpg";
}

void ComposeHeatSheets(const HALVORaceDoc& race, const HeatJob& job, const HeatsWindowState& window,
                       KelHtmlPool& pool, KelHtml& page) {
  Cells cells(race, pool);
  KelHtmlText* title =
      pool.Make<KelHtmlText>(std::string(::Text(report_text::kHeats)) + " - " + KelHtmlEscape(race.title));
  title->SetFont(race.printTitleFont);
  title->SetFontSize("+2");
  KelHtmlTable* table = pool.Make<KelHtmlTable>(title);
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
    const HALVORound* round = heat != nullptr ? heat->round : nullptr;
    if (round == nullptr || round->matrix == nullptr) continue;
    const int ci = round->matrix->classIndex;
    if (ci < 0 || ci >= kClassCount || !job.classes[static_cast<size_t>(ci)]) continue;
    const int position = RoundPosition(*round);
    if (position < job.begin || position > job.end) continue;

    if (round != lastRound) {
      lastRound = round;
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

// --- cards -----------------------------------------------------------------

struct CollectedHeat {
  const HALVOHeat* heat;
  const HALVORound* round;
  int32_t cls;
  int classIndex;
  int roundPosition;
};

std::vector<CollectedHeat> CollectHeats(const HALVORaceDoc& race, const HeatJob& job) {
  std::vector<CollectedHeat> out;
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (!job.classes[static_cast<size_t>(ci)]) continue;
    const HALVOMatrix& m = race.matrix.ClassMatrix(ci);
    // Over the rounds there are, so no round count on file can make the loop run on.
    for (size_t index = static_cast<size_t>(std::max(job.begin, 1) - 1);
         index < m.rounds.size() && static_cast<int64_t>(index) < job.end; ++index) {
      const HALVORound* round = m.rounds[index].get();
      const int position = static_cast<int>(index) + 1;
      for (const auto& heat : round->heats) {
        if (job.kind == Kind::ChangedCards && heat->changeTime <= job.reference[static_cast<size_t>(ci)])
          continue;
        if (job.singlePilot != 0 && !heat->HasPilot(job.singlePilot)) continue;
        out.push_back({heat.get(), round, m.cls, ci, position});
      }
    }
  }
  return out;
}

class CardMaker {
 public:
  CardMaker(const HALVORaceDoc& race, const HeatJob& job, KelHtmlPool& pool)
      : race_(race), job_(job), pool_(pool), cells_(race, pool) {
    if (job.IsCards() && race.colourPrinting && race.heatCardLaneColours) {
      for (int lane = 1; lane <= HALVOHeat::kLanes; ++lane) {
        lanePictures_[lane - 1] = cells_.Picture(Format("HC_L%d.jpg", lane));
      }
    }
  }

  KelHtmlTable* Card(const CollectedHeat& c) {
    const HALVOHeat& heat = *c.heat;
    const HALVORound& round = *c.round;
    const std::string& size = job_.cardSize;

    KelHtmlTable* header = pool_.Make<KelHtmlTable>(nullptr, "2");
    header->SetOutlineWidth(0);
    header->AddColItem(cells_.Print(Format("%d", HeatNumberInClass(round, heat)), size, true), 0, KelCenter,
                       0);
    header->AddColItem(cells_.ClassName(c.cls, size), 0, KelCenter, 0);
    header->AddColItem(cells_.Print(FormatText(report_text::kRoundHeat, round.number, heat.number), size), 0,
                       KelCenter, 0);
    header->AddColItem(cells_.Print(KelHtmlEscape(race_.title), size), 0, KelCenter, 0);
    header->AddColItem(cells_.Print(KelHtmlEscape(job_.date), size), 0, KelCenter, 0);
    const HALVOHeatTime& breakout = race_.breakout[static_cast<size_t>(c.classIndex)];
    header->AddColItem(
        cells_.Print(FormatText(report_text::kBreakout, breakout.minutes, breakout.seconds), size), 0,
        KelCenter, 0);

    // The header stands in the card's title row, which shows only when some
    // row of the card has two cells: the lane table always has its start
    // column (or a blank cell) beside it.
    KelHtmlTable* card = pool_.Make<KelHtmlTable>(header, "2");
    card->SetOutlineWidth(0);
    card->AddColItem(LaneTable(heat), 0, KelLeft, 0);
    if (job_.startCard) {
      card->AddColItem(StartColumn(round.heats.front().get() == &heat), 0, KelLeft, 0);
    } else {
      card->AddColItem(cells_.Blank(), 0, KelLeft, 0);
    }
    return card;
  }

  const KelHtmlText* Blank() const { return cells_.Blank(); }

 private:
  KelHtmlTable* LaneTable(const HALVOHeat& heat) {
    const std::string& size = job_.cardSize;
    KelHtmlTable* lanes = pool_.Make<KelHtmlTable>(nullptr, "2");
    if (job_.IsCards()) lanes->SetWidth(std::to_string(int64_t{race_.printResolution} * 630 / 100));
    for (const char* head : {"Ln", "Pilot", "Ch", "Fin", "M:S.HH", "Cts", "DN", "Pts"}) {
      lanes->AddColItem(cells_.Print(head, size), 0, KelCenter, 0);
    }
    const bool results = heat.IsComplete();
    for (int lane = 0; lane < HALVOHeat::kLanes; ++lane) {
      const int row = lane + 1;
      if (lanePictures_[lane] != nullptr) {
        lanes->AddColItem(lanePictures_[lane], row, KelCenter, 0);
      } else {
        lanes->AddColItem(cells_.Print(Format("%d", lane + 1), size), row, KelCenter, 0);
      }
      const HALVOPilot* pilot =
          heat.lanePilot[lane] != 0 ? race_.PilotByNumber(heat.lanePilot[lane]) : nullptr;
      if (pilot == nullptr) {
        for (int i = 0; i < 7; ++i) lanes->AddColItem(cells_.Blank(), row, KelCenter, 0);
        continue;
      }
      lanes->AddColItem(cells_.Print(KelHtmlEscape(pilot->ShortName()), size), row, KelLeft, 0);
      lanes->AddColItem(cells_.Print(Format("%d", pilot->channel), size), row, KelCenter, 0);

      std::array<const KelHtmlItem*, 5> result{Blank(), Blank(), Blank(), Blank(), Blank()};
      if (results) {
        const bool dns = heat.laneStarted[lane] == 0, dnf = heat.laneFinished[lane] == 0;
        const HALVOHeatTime& t = heat.laneTime[lane];
        if (dns || dnf) {
          result[3] = cells_.Print(dns ? "S" : "F", size);
        } else if (heat.laneCuts[lane] < 2) {
          result[0] = cells_.Print(Format("%d", heat.laneFinish[lane]), size);
          result[1] = cells_.Print(Format("%d:%02d.%02d", t.minutes, t.seconds, t.hundredths), size);
          result[2] = cells_.Print(Format("%d", heat.laneCuts[lane]), size);
        } else {
          result[2] = cells_.Print(Format("%d", heat.laneCuts[lane]), size);
        }
        result[4] = cells_.Print(Format("%d", heat.lanePoints[lane]), size);
      }
      for (const KelHtmlItem* item : result) lanes->AddColItem(item, row, KelCenter, 0);
    }
    return lanes;
  }

  // The narrow column that marks the first heat of a round: START and ROUND
  // written downwards; the other cards get the column empty.
  KelHtmlTable* StartColumn(bool firstOfRound) {
    KelHtmlTable* column = pool_.Make<KelHtmlTable>(nullptr, "2");
    column->SetOutlineWidth(0);
    if (firstOfRound) {
      column->AddColItem(cells_.Print("S<BR>T<BR>A<BR>R<BR>T", job_.cardSize), 0, KelCenter, 0);
      column->AddColItem(cells_.Print("R<BR>O<BR>U<BR>N<BR>D", job_.cardSize), 1, KelCenter, 0);
    } else {
      column->AddColItem(cells_.Blank(), 0, KelCenter, 0);
      column->AddColItem(cells_.Blank(), 1, KelCenter, 0);
    }
    return column;
  }

  const HALVORaceDoc& race_;
  const HeatJob& job_;
  KelHtmlPool& pool_;
  Cells cells_;
  std::array<const KelHtmlImage*, HALVOHeat::kLanes> lanePictures_{};
};

// Writes the card pages: up to four tables a page, one card a table (two for
// heat results). Every page gets its own numbered file, so no page is lost
// however many heats there are. False when a page could not be written.
bool WriteCardPages(ReportContext& ctx, const HeatJob& job, const std::vector<CollectedHeat>& heats,
                    ReportPages& pages, ReportPictures& pictures) {
  const HALVORaceDoc& race = ctx.race;
  const int cardsPerTable = job.kind == Kind::Results ? 2 : 1;
  const bool roundBreaks = job.IsCards() && race.heatCardPageBreak != 0;
  static constexpr int kTablesPerPage = 4;

  size_t next = 0;
  int pageNumber = 0;
  while (next < heats.size()) {
    // One pool per page: a page's items live until it is written.
    KelHtmlPool pool;
    CardMaker maker(race, job, pool);
    KelHtml page;
    page.SetURL(ReportPagePath(race, PageName(race, job, ++pageNumber)));
    page.SetTitle(job.title);
    const KelHtmlString* lineBreak = pool.Make<KelHtmlString>("<BR>");

    bool pageEnds = false;
    for (int tables = 0; tables < kTablesPerPage && !pageEnds && next < heats.size(); ++tables) {
      // The holder keeps the page builder's default outline, so each heat
      // card (each pair of results) prints inside a frame to cut along.
      KelHtmlTable* table = pool.Make<KelHtmlTable>();
      int row = 0;
      for (int cards = 0; cards < cardsPerTable && next < heats.size(); ++cards) {
        const CollectedHeat& c = heats[next++];
        table->AddColItem(maker.Card(c), row++, KelLeft, 0);
        if (job.IsCards()) table->AddColItem(lineBreak, row++, KelLeft, 0);
        if (roundBreaks && (next == heats.size() || heats[next].round != c.round)) {
          pageEnds = true;
          break;
        }
      }
      page.AddItem(table);
    }
    if (!pages.Add(page)) return false;
    pictures.Note(page);
  }
  return true;
}

bool WriteHeatSheets(ReportContext& ctx, const HeatJob& job, const HeatsWindowState& window,
                     ReportPages& pages, ReportPictures& pictures) {
  KelHtmlPool pool;
  KelHtml page;
  page.SetURL(ReportPagePath(ctx.race, PageName(ctx.race, job, 1)));
  page.SetTitle(job.title);
  ComposeHeatSheets(ctx.race, job, window, pool, page);
  if (!pages.Add(page)) return false;
  pictures.Note(page);
  return true;
}

// --- the command -----------------------------------------------------------

// Heat cards or heat results, and for heat results which pilots. False when
// the director cancelled.
bool AskHeatCardsMode(ReportContext& ctx, HeatJob& job) {
  HALVORaceDoc& race = ctx.race;
  HeatPrintTypeForm type(race.AllRacingComplete() ? HeatPrintTypeForm::kChoiceResults
                                                  : HeatPrintTypeForm::kChoiceCards);
  if (!ShowUntilAccepted(type, ctx.ui.heatPrintType, ctx.prompter)) return false;

  if (type.GetChoice() == HeatPrintTypeForm::kChoiceResults) {
    DetailPilotForm detail(static_cast<int>(race.pilots.size()));
    // A single pilot must be one with heats; otherwise the form comes back as it was.
    const bool chosen = ShowUntilConfirmed(detail, ctx.ui.detailPilot, ctx.prompter, [&]() {
      if (detail.AllPilots()) return FormCheck::Accept();
      const int n = detail.PilotNumber();
      if (n == 0) {
        ctx.prompter.Warning(Msg(report_text::kPilotZero));
        return FormCheck::Reopen(detail.Focus());
      }
      const HALVOPilot* pilot = race.PilotByNumber(n);
      const int ci = pilot != nullptr ? pilot->classIndex : -1;
      if (ci < 0 || ci >= kClassCount || race.matrix.ClassMatrix(ci).rounds.empty()) {
        ctx.prompter.Warning(Msg(report_text::kPilotNotMatrixed));
        return FormCheck::Reopen(detail.Focus());
      }
      job.singlePilot = n;
      return FormCheck::Accept();
    });
    if (!chosen) return false;
    job.kind = Kind::Results;
    job.title = ::Text(report_text::kTitleHeatResults);
    job.paper = ::Text(report_text::kPlainPaper);
    job.cardSize = "1";
    return true;
  }

  job.paper = ::Text(report_text::kCardStock);
  job.cardSize = "+1";
  job.kind = Kind::Cards;
  bool anyPrinted = false;
  for (int ci = 0; ci < kClassCount; ++ci) {
    job.reference[static_cast<size_t>(ci)] = race.matrix.ClassMatrix(ci).heatCardsPrinted;
    anyPrinted = anyPrinted || job.reference[static_cast<size_t>(ci)] != 0;
  }
  if (anyPrinted) {
    PrintOnlyChangedForm onlyChanged;
    if (!ShowUntilAccepted(onlyChanged, ctx.ui.onlyChanged, ctx.prompter)) return false;
    if (onlyChanged.OnlyChanged()) job.kind = Kind::ChangedCards;
  }
  job.title =
      ::Text(job.kind == Kind::ChangedCards ? report_text::kTitleChangedCards : report_text::kTitleHeatCards);
  return true;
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
    if (job.kind == Kind::Results) {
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
      // Cards already printed and unchanged since need not be printed again;
      // a class never printed has cards to print whatever its matrix's times.
      if (job.kind == Kind::Cards && !onlyClass && m.heatCardsPrinted != 0 &&
          m.heatCardsPrinted >= m.buildTime && m.heatCardsPrinted >= m.changeTime) {
        checked = false;
      }
      boxes[static_cast<size_t>(ci)] = {true, checked, true};
    }
  }

  PrintHeatsForm form(job.title, boxes, begin, end);
  if (job.IsCards()) form.ShowStartCard();
  if (job.kind == Kind::Sheets) {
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
  if (!CheckHtmlFolder(race, ctx.prompter)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }

  HeatJob job;
  if (window.displayMode == kHeatSheetsMode) {
    job.kind = Kind::Sheets;
    job.title = ::Text(report_text::kTitleHeatSheets);
    job.paper = ::Text(report_text::kPlainPaper);
  } else if (!AskHeatCardsMode(ctx, job)) {
    return outcome;
  }
  if (!AskHeatDetails(ctx, window, job)) return outcome;
  if (!AskHtmlDisposition(&race.printDisposition, job.paper, ctx.ui, ctx.prompter).ok()) return outcome;

  WaitCursor wait(ctx.ui);
  if (job.kind == Kind::Sheets) window.wingFlagChoice = job.wing;

  // The old pages stay until every new page is written, so a page that
  // cannot be written leaves the previous print as it was.
  ReportPages pages(ctx.prompter, ctx.fileOps);
  const std::string base = RaceBaseName(race);
  if (job.kind == Kind::Cards) {
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kHeatCardsFile, base.c_str(), 1)));
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kChangedHeatCardsFile, base.c_str(), 1)));
  } else if (job.kind == Kind::ChangedCards) {
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kChangedHeatCardsFile, base.c_str(), 1)));
  } else if (job.kind == Kind::Results) {
    // Pages of a longer earlier listing would otherwise stay beside the new ones.
    pages.Replaces(ReportPagePath(race, PageName(race, job, 1)));
  }

  ReportPictures pictures;
  const bool written = job.kind == Kind::Sheets ? WriteHeatSheets(ctx, job, window, pages, pictures)
                                                : WriteCardPages(ctx, job, CollectHeats(race, job), pages, pictures);
  if (!written || !pages.PutInPlace(outcome.written)) {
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
  outcome.name = ::Text(ReportName(job.kind));
  return outcome;
}
