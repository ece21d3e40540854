// Pilot information cards: one card per active pilot with his data and, per
// round, the heat he flies in; four cards to a page file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "reports/PilotReports.h"
#include "reports/ReportPages.h"
#include "reports/ReportSupport.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

// The director's answers, complete before the first card is built. roundCount sets the number of
// heat columns on each card, and printHeats, indexed by class, tells whether those columns may
// show heats.
struct CardsJob {
  bool onlyChanged = false;
  int32_t previousPrint = 0;  // the cards printed time before this run
  std::array<bool, kClassCount> printHeats{};
  int roundCount = 0;
};

// Builds the cards of one page from that page's pool, sharing one blank and one set of lane
// pictures among them. It keeps references to race, job and pool, so all three must outlive it.
class CardMaker {
 public:
  // The width is 6.3 times the printer resolution: 600 * 630 / 100 gives 3780. The product is
  // formed in 64 bits so that a large resolution cannot overflow, and the division comes last to
  // keep the precision.
  CardMaker(const HALVORaceDoc& race, const CardsJob& job, KelHtmlPool& pool)
      : race_(race),
        job_(job),
        pool_(pool),
        width_(std::to_string(int64_t{race.printResolution} * 630 / 100)) {
    blank_ = pool_.Make<KelHtmlText>("&nbsp;");
    // Unless both settings are on, the pictures stay null, which makes LaneCell print the lane as
    // a number.
    if (race.colourPrinting && race.heatCardLaneColours) {
      for (int lane = 1; lane <= 4; ++lane) {
        const std::string name = Format("HC_L%d.jpg", lane);
        lanePictures_[static_cast<size_t>(lane - 1)] =
            pool_.Make<KelHtmlImage>(FormatText(report_text::kPicture, name.c_str()));
      }
    }
  }

  // The number n finds the pilot in the rounds while the record supplies his data, so both must
  // belong to the same pilot.
  KelHtmlTable* Card(int32_t n, const HALVOPilot& pilot) {
    KelHtmlTable* card = pool_.Make<KelHtmlTable>();
    card->AddColItem(InfoTable(n, pilot), 0, KelLeft, 0);
    card->AddColItem(HeatsTable(n, pilot), 1, KelLeft, 0);
    return card;
  }

 private:
  KelHtmlText* Print(const std::string& text, const char* size) {
    KelHtmlText* t = pool_.Make<KelHtmlText>(text);
    t->SetFont(race_.printFont);
    t->SetFontSize(size);
    return t;
  }

  // Null means that no heats may be shown: the class index is out of range or the class is not
  // flagged. LaneCell and HeatsTable both treat it as blank cells, not as an error.
  const HALVOMatrix* PrintedMatrix(const HALVOPilot& pilot) const {
    const int ci = pilot.classIndex;
    if (ci < 0 || ci >= kClassCount || !job_.printHeats[static_cast<size_t>(ci)]) return nullptr;
    return &race_.matrix.ClassMatrix(ci);
  }

  // Row 0 takes the headings and row 1 the values, so both must add their seven cells in the same
  // order.
  KelHtmlTable* InfoTable(int32_t n, const HALVOPilot& pilot) {
    KelHtmlTable* info = pool_.Make<KelHtmlTable>();
    info->SetWidth(width_);
    for (int id : {report_text::kName, report_text::kHash, report_text::kChan, report_text::kClassHeader,
                   report_text::kAma, report_text::kOrg}) {
      info->AddColItem(Print(zelta::Text(id), "+1"), 0, KelCenter, 0);
    }
    // With pilots changing lanes there is no lane to show.
    info->AddColItem(race_.matrixType == 1 ? static_cast<const KelHtmlItem*>(blank_)
                                           : Print(zelta::Text(report_text::kLane), "+1"),
                     0, KelCenter, 0);

    info->AddColItem(Print(KelHtmlEscape(pilot.FullName()), "+1"), 1, KelCenter, 0);
    info->AddColItem(Print(Format("%d", n), "+1"), 1, KelCenter, 0);
    info->AddColItem(Print(Format("%d", pilot.channel), "+1"), 1, KelCenter, 0);
    KelHtmlText* cls = Print(KelHtmlEscape(ClassName(pilot.cls)), "+1");
    if (race_.colourPrinting) cls->SetFontColor("RED");
    info->AddColItem(cls, 1, KelCenter, 0);
    info->AddColItem(Print(KelHtmlEscape(pilot.ama), "+1"), 1, KelCenter, 0);
    // The blank cell keeps the lane in the seventh column when this number is empty.
    if (pilot.orgNumber.empty()) {
      info->AddColItem(blank_, 1, KelCenter, 0);
    } else {
      info->AddColItem(Print(KelHtmlEscape(pilot.orgNumber), "+1"), 1, KelCenter, 0);
    }
    info->AddColItem(LaneCell(n, pilot), 1, KelCenter, 0);
    return info;
  }

  // With fixed lanes, the first round that has a lane for the pilot decides; later rounds are not
  // looked at.
  const KelHtmlItem* LaneCell(int32_t n, const HALVOPilot& pilot) {
    if (race_.matrixType == 1) return Print(zelta::Text(report_text::kVariable), "+1");
    const HALVOMatrix* m = PrintedMatrix(pilot);
    if (m == nullptr) return blank_;
    for (int i = 0; i < job_.roundCount; ++i) {
      const HALVORound* round = m->RoundAt(static_cast<size_t>(i));
      const int lane = round != nullptr ? round->LaneOf(n) : -1;
      // Lanes count from 0 here, so 2 gives HC_L3.jpg or the text 3. A missing round yields -1 and
      // the search goes on.
      if (lane < 0 || lane > 3) continue;
      if (lanePictures_[static_cast<size_t>(lane)] != nullptr)
        return lanePictures_[static_cast<size_t>(lane)];
      return Print(Format("%d", lane + 1), "+1");
    }
    return blank_;
  }

  // Adds a column for each round up to roundCount even where the pilot has no heat, so that a
  // column's place tells its round on every card.
  KelHtmlTable* HeatsTable(int32_t n, const HALVOPilot& pilot) {
    KelHtmlTable* heats = pool_.Make<KelHtmlTable>(Print(zelta::Text(report_text::kHeats), "+1"));
    heats->SetWidth(width_);
    const HALVOMatrix* m = PrintedMatrix(pilot);
    int heatsBefore = 0;  // heats of the class's earlier rounds
    for (int i = 0; i < job_.roundCount; ++i) {
      const HALVORound* round = m != nullptr ? m->RoundAt(static_cast<size_t>(i)) : nullptr;
      const int h = round != nullptr ? round->HeatPositionOf(n) : -1;
      if (h >= 0) {
        // The running heat number, as the heat cards and the Heats window count.
        heats->AddColItem(Print(Format("%d", heatsBefore + h + 1), "+1"), 0, KelCenter, 0);
        // With 5 heats in each of two earlier rounds, position 1 in the third round prints 5 + 5 +
        // 1 + 1 = 12 in the top row, and round 3, heat 2 here.
        heats->AddColItem(Print(FormatText(report_text::kRoundHeat, i + 1, h + 1), "1"), 1, KelCenter, 0);
      } else {
        heats->AddColItem(blank_, 0, KelCenter, 0);
        heats->AddColItem(blank_, 1, KelCenter, 0);
      }
      heats->AddColItem(blank_, 2, KelCenter, 0);
      // Added even when the pilot is not in this round, or his later heat numbers would come out
      // too low. It must follow the printing above, which counts earlier rounds only.
      if (round != nullptr) heatsBefore += static_cast<int>(round->heats.size());
    }
    return heats;
  }

  const HALVORaceDoc& race_;
  const CardsJob& job_;
  KelHtmlPool& pool_;
  std::string width_;
  const KelHtmlText* blank_ = nullptr;
  std::array<const KelHtmlImage*, 4> lanePictures_{};
};

// Which classes show their heats and over how many rounds; false when the
// director declined or cancelled.
bool AskMatrixQuestions(ReportContext& ctx, CardsJob& job) {
  const HALVORaceDoc& race = ctx.race;
  if (!race.matrix.AnyClassMatrixed()) {
    if (!ctx.prompter.AskYesNo(Msg(report_text::kCardsNoMatrix))) return false;
    RoundCountForm rounds;
    if (!ShowUntilAccepted(rounds, ctx.ui.roundCount, ctx.prompter)) return false;
    // With no matrix to count rounds from, the director gives the number of columns; printHeats
    // stays all false, so they are blank.
    job.roundCount = rounds.Rounds();
    return true;
  }
  int used = 0, matrixed = 0;
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (!race.ClassUsed(ci)) continue;
    ++used;
    if (race.matrix.matrixed[static_cast<size_t>(ci)] == 0) continue;
    ++matrixed;
    job.printHeats[static_cast<size_t>(ci)] = true;
    // The class with the most rounds decides: matrices of 4 and 6 rounds give every card 6
    // columns.
    job.roundCount = std::max(job.roundCount, static_cast<int>(race.matrix.ClassMatrix(ci).roundCount));
  }
  // When each class in use has a matrix there is nothing to ask. Otherwise the flags stay false
  // for classes without one, and their cards show blank heats if the director agrees.
  if (used == matrixed) {
    job.printHeats.fill(true);
    return true;
  }
  return ctx.prompter.AskYesNo(Msg(report_text::kCardsSomeNoMatrix));
}

}  // namespace

// Asks everything first, then writes the pages, puts them in place and stamps the print time last.
// Any earlier return leaves that time unchanged.
ReportOutcome PrintPilotCards(ReportContext& ctx, const std::vector<int32_t>& rows) {
  ReportOutcome outcome;
  HALVORaceDoc& race = ctx.race;
  if (!CheckHtmlFolder(race, ctx.prompter, ctx.pictures)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }

  CardsJob job;
  // Kept from before the new stamp, as the comparison for changed pilots. Zero skips the question,
  // and every pilot who is otherwise eligible gets a card.
  job.previousPrint = race.pilotCardsPrinted;
  if (job.previousPrint != 0) {
    PrintOnlyChangedForm onlyChanged;
    if (!ShowUntilAccepted(onlyChanged, ctx.ui.onlyChanged, ctx.prompter)) return outcome;
    job.onlyChanged = onlyChanged.OnlyChanged();
  }
  if (!AskMatrixQuestions(ctx, job)) return outcome;
  // Shared by the check below and the page loop, so a print that passes the check has at least one
  // card. The null test must stay first.
  auto kept = [&](const HALVOPilot* p) {
    return p != nullptr && p->active != 0 && p->dq == 0 &&
           (!job.onlyChanged || ChangedSince(p->lastChangeTime, job.previousPrint));
  };
  // Told before any page is touched: the cards of the last print stay.
  if (std::none_of(rows.begin(), rows.end(), [&](int32_t n) { return kept(race.PilotByNumber(n)); })) {
    ctx.prompter.Information(
        Msg(job.onlyChanged ? report_text::kNoChangedPilotCards : report_text::kNoPilotCards));
    outcome.end = ReportEnd::Nothing;
    return outcome;
  }
  if (!AskHtmlDisposition(&race.printDisposition, zelta::Text(report_text::kCardStock), ctx.ui, ctx.prompter)
           .ok()) {
    return outcome;
  }
  const bool printNow = (race.printDisposition & kDispositionPrintNow) != 0;

  WaitCursor wait(ctx.ui);
  // The old pages stay until every new page is written, so a page that
  // cannot be written leaves the previous print as it was.
  const std::string base = RaceBaseName(race);
  ReportPages pages(ctx.prompter, ctx.fileOps);
  // Changed cards are replaced by either kind of print, the full set only by a full print; a
  // changed print therefore leaves the full set standing.
  pages.Replaces(ReportPagePath(race, FormatText(report_text::kChangedPilotCardsFile, base.c_str(), 1)));
  if (!job.onlyChanged) {
    pages.Replaces(ReportPagePath(race, FormatText(report_text::kPilotCardsFile, base.c_str(), 1)));
  }

  const int nameText = job.onlyChanged ? report_text::kChangedPilotCardsFile : report_text::kPilotCardsFile;

  ReportPictures pictures;
  size_t next = 0;
  int pageNumber = 0;
  // Each pass fills one page and next carries on where it stopped: nine kept pilots give pages of
  // 4, 4 and 1 cards.
  while (next < rows.size()) {
    ++pageNumber;
    // A new pool for each page, declared before the maker and the page so that it outlives both.
    KelHtmlPool pool;
    CardMaker maker(race, job, pool);
    KelHtml page;
    page.SetURL(ReportPagePath(race, FormatText(nameText, base.c_str(), pageNumber)));
    // Four cards fit a sheet; their tables are 6.3 inches of printer dots wide.
    page.SetPrintScale(CardPrintScale(race.printResolution, 1.0));
    KelHtmlTable* pageTable = pool.Make<KelHtmlTable>();
    pageTable->SetOutlineWidth(0);
    int cards = 0;
    for (int row = 0; row < 4; ++row) {
      while (next < rows.size() && !kept(race.PilotByNumber(rows[next]))) ++next;
      if (next == rows.size()) break;
      const int32_t n = rows[next++];
      KelHtmlTable* rowTable = pool.Make<KelHtmlTable>();
      rowTable->SetOutlineWidth(0);
      rowTable->AddColItem(maker.Card(n, *race.PilotByNumber(n)), 0, KelLeft, 0);
      pageTable->AddColItem(rowTable, row, KelLeft, 0);
      ++cards;
    }
    // Happens when only left-out rows follow a full page. By then next has reached the end, so the
    // loop stops without adding an empty page.
    if (cards == 0) continue;
    page.AddItem(pageTable);
    if (!pages.Add(page)) {
      outcome.end = ReportEnd::Stopped;
      return outcome;
    }
    pictures.Note(page);
  }
  // The save check comes first, so when it fails PutInPlace is not called.
  if (!RaceCanBeSaved(ctx) || !pages.PutInPlace(outcome.written)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }
  // Stamped only now that every card is in place, so a failed print leaves a
  // "changed" print to take these pilots, and a save the reminder offers
  // never holds a print that did not happen.
  race.pilotCardsPrinted = Now();
  race.NoteChange(ctx.prompter, ctx.fileOps);
  pictures.WarnMissing(race, ctx.prompter);
  outcome.end = ReportEnd::Written;
  outcome.printNow = printNow;
  outcome.name = zelta::Text(report_text::kNamePilotCards);
  return outcome;
}

}  // namespace zelta
