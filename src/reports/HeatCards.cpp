// Heat cards, all or only those changed since the last print: one card a
// heat, up to four to a page. Heat results print on the same cards, two to a table.
#include <algorithm>
#include <array>
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReportJob.h"
#include "reports/ReportSupport.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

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
  HeatCells cells_;
  std::array<const KelHtmlImage*, HALVOHeat::kLanes> lanePictures_{};
};

}  // namespace

bool AskHeatCardsKind(ReportContext& ctx, HeatJob& job) {
  HALVORaceDoc& race = ctx.race;
  job.paper = zelta::Text(report_text::kCardStock);
  job.cardSize = "+1";
  job.kind = HeatReportKind::Cards;
  bool anyPrinted = false;
  for (int ci = 0; ci < kClassCount; ++ci) {
    job.reference[static_cast<size_t>(ci)] = race.matrix.ClassMatrix(ci).heatCardsPrinted;
    anyPrinted = anyPrinted || job.reference[static_cast<size_t>(ci)] != 0;
  }
  if (anyPrinted) {
    PrintOnlyChangedForm onlyChanged;
    if (!ShowUntilAccepted(onlyChanged, ctx.ui.onlyChanged, ctx.prompter)) return false;
    if (onlyChanged.OnlyChanged()) job.kind = HeatReportKind::ChangedCards;
  }
  job.title = zelta::Text(job.kind == HeatReportKind::ChangedCards ? report_text::kTitleChangedCards
                                                                   : report_text::kTitleHeatCards);
  return true;
}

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
        if (job.kind == HeatReportKind::ChangedCards &&
            !ChangedSince(heat->changeTime, job.reference[static_cast<size_t>(ci)]))
          continue;
        if (job.singlePilot != 0 && !heat->HasPilot(job.singlePilot)) continue;
        out.push_back({heat.get(), round, m.cls, ci, position});
      }
    }
  }
  return out;
}

// Measured in Chromium on Letter with DejaVu Sans, with room to spare for
// Verdana's taller lines and a printer's wider margin.
constexpr double kCardsSheetFit = 0.9;
constexpr double kResultsSheetFit = 0.75;

// Writes the card pages: up to four tables a page, one card a table (two for
// heat results). Every page gets its own numbered file, so no page is lost
// however many heats there are. False when a page could not be written.
bool WriteCardPages(ReportContext& ctx, const HeatJob& job, const std::vector<CollectedHeat>& heats,
                    ReportPages& pages, ReportPictures& pictures) {
  const HALVORaceDoc& race = ctx.race;
  const int cardsPerTable = job.kind == HeatReportKind::Results ? 2 : 1;
  const bool roundBreaks = job.IsCards() && race.heatCardPageBreak != 0;
  static constexpr int kTablesPerPage = 4;

  size_t next = 0;
  int pageNumber = 0;
  while (next < heats.size()) {
    // One pool per page: a page's items live until it is written.
    KelHtmlPool pool;
    CardMaker maker(race, job, pool);
    KelHtml page;
    page.SetURL(ReportPagePath(race, HeatPageName(race, job, ++pageNumber)));
    page.SetTitle(job.title);
    // Four cards, or eight heats of results, run a little past a Letter
    // sheet in a browser; heat cards are also 6.3 inches of printer dots wide.
    page.SetPrintScale(job.IsCards() ? CardPrintScale(race.printResolution, kCardsSheetFit)
                                     : kResultsSheetFit);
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

}  // namespace zelta
