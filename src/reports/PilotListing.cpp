// The pilot listing: one page with the Pilots window's pilots in its order,
// grouped into one table per class when ordered by class, points or low time.
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "race/HALVORaceDoc.h"
#include "reports/PilotReports.h"
#include "reports/PilotStatus.h"
#include "reports/ReportTexts.h"
#include "scoring/PilotListOrder.h"
#include "scoring/RaceFigures.h"

namespace zelta {

namespace {

// Indexes into PilotsWindowState::hideFlags; a nonzero flag leaves that column out. The numbers
// must stay in step with SelectPilotPrintForm::ColumnControl, which ties the same indexes 1 to 6
// to the check boxes of the dialog.
enum HideIndex {
  kHideNumber = 1,
  kHideClass = 2,
  kHidePoints = 3,
  kHideLowTime = 4,
  kHideChannel = 5,
  kHideOrg = 6
};

// The label of a sort column in the order text and the file name.
std::string SortLabel(int column) {
  // A column without a case gives an empty label, so the order line and the file name then end
  // without a column name.
  switch (column) {
    case kColName:
      return zelta::Text(report_text::kName);
    case kColNumber:
      return zelta::Text(report_text::kNumber);
    case kColClass:
      return zelta::Text(report_text::kClass);
    case kColPoints:
      return zelta::Text(report_text::kPoints);
    case kColLowTime:
      return zelta::Text(report_text::kLowTime);
    case kColChannel:
      return zelta::Text(report_text::kChannel);
    case kColOrg:
      return zelta::Text(report_text::kOrg);
    default:
      return {};
  }
}

// These orders get one table per class. PrintPilotListing asks the same question to preset the
// class column as hidden, since each class table already carries the class name in its first row.
bool Grouped(int sortColumn) {
  return sortColumn == kColClass || sortColumn == kColPoints || sortColumn == kColLowTime;
}

// "** " marks the holder of the class's best clean time, "B" a breakout time.
KelHtmlText* LowTimeCell(const HALVORaceDoc& race, int32_t n, const HALVOPilot& pilot, KelHtmlPool& pool) {
  // PilotLowTime fills t and returns a code, of which only 2 matters here: it puts the "B" in
  // front. For a class index outside the matrix, best keeps its default value.
  HALVOHeatTime t;
  const int code = race.PilotLowTime(n, t);
  HALVOHeatTime best;
  if (pilot.classIndex >= 0 && pilot.classIndex < kClassCount) {
    best = race.matrix.ClassMatrix(pilot.classIndex).BestCleanTime();
  }
  // Only totals are compared, so two pilots with the same best total are both marked. The test for
  // 0 keeps a pilot without a time from matching a class without one. A holder with code 2 gets
  // "B** ", a holder with another code "** ".
  const bool holder = t.total != 0 && t.total == best.total;
  const char* prefix = holder ? (code == 2 ? "B** " : "** ") : (code == 2 ? "B " : "");
  KelHtmlText* cell = pool.Make<KelHtmlText>(prefix + t.Text());
  if (holder && race.colourPrinting) cell->SetFontColor("RED");
  return cell;
}

std::string PointsText(const HALVORaceDoc& race, int32_t n, const HALVOPilot& pilot) {
  const int32_t points = race.PilotPoints(n);
  // While a fly-off is in effect, a pilot whose flyOff is not -1 shows it before his points:
  // flyOff 1 with 2400 points reads "F1 2400".
  if (FlyOffInEffect(race) && pilot.flyOff != -1) return Format("F%d %d", pilot.flyOff, points);
  return Format("%d", points);
}

// The page, composed in memory; the caller writes it.
class ListingPage {
 public:
  ListingPage(const HALVORaceDoc& race, const PilotsWindowState& window, KelHtmlPool& pool, KelHtml& page)
      : race_(race), window_(window), pool_(pool), page_(page) {}

  // Builds the page from top to bottom: logo, race title, order line, sponsors, then the table of
  // pilots. The members grouped_, blank_ and main_ are set here before Rows and the other helpers
  // read them, so those helpers can't be called on their own.
  void Compose() {
    const int sort = window_.sortColumn;
    grouped_ = Grouped(sort);
    int usedClasses = 0;
    // Counts the classes with a nonzero entry; the number of pilots in them plays no part.
    for (int32_t used : race_.classUsed) usedClasses += used != 0 ? 1 : 0;
    const bool severalClasses = usedClasses > 1;

    KelHtmlImage* logo = pool_.Make<KelHtmlImage>(FormatText(report_text::kPicture, "ZELTA_LOGO.jpg"));
    page_.AddItem(logo);
    // One blank text serves all the empty cells of the page. It has to exist before SponsorTable
    // runs, because a single sponsor picture is placed between two of these blanks.
    blank_ = pool_.Make<KelHtmlText>("&nbsp;");
    const KelHtmlString* br = pool_.Make<KelHtmlString>("<BR>");

    KelHtmlTable* sponsors = SponsorTable();

    KelHtmlText* mainTitle = pool_.Make<KelHtmlText>(std::string(zelta::Text(report_text::kPilots)) + " - " +
                                                     KelHtmlEscape(race_.title));
    mainTitle->SetFontSize("+1");
    mainTitle->SetFont(race_.printTitleFont);
    main_ = pool_.Make<KelHtmlTable>(mainTitle);
    // When grouped, the main table only holds the class tables, one per row, so it is drawn
    // without an outline of its own.
    if (grouped_) main_->SetOutlineWidth(0);

    KelHtmlText* raceTitle = pool_.Make<KelHtmlText>(KelHtmlEscape(race_.title));
    raceTitle->SetBold(1);
    raceTitle->SetFontSize("+4");
    raceTitle->SetFont(race_.printTitleFont);
    page_.AddItem(raceTitle);
    page_.AddItem(br);

    const std::string label = SortLabel(sort);
    std::string order = std::string(zelta::Text(report_text::kOrderedBy)) + " " + label;
    // Points and low time are ranked inside each class, which needs saying only when more than one
    // class is used. For the class order the label says enough.
    if (severalClasses && (sort == kColPoints || sort == kColLowTime)) {
      order += std::string(" ") + zelta::Text(report_text::kWithinClass);
    }
    KelHtmlText* orderText = pool_.Make<KelHtmlText>(order);
    orderText->SetBold(1);
    orderText->SetFontSize("+2");
    orderText->SetFont(race_.printFont);
    page_.AddItem(orderText);
    page_.AddItem(br);

    const std::string base = RaceBaseName(race_);
    const std::string by = std::string(zelta::Text(report_text::kBy)) + label;
    // The sort label is part of the file name, so a listing by name and one by points go to
    // different pages instead of replacing each other.
    page_.SetURL(ReportPagePath(race_, FormatText(report_text::kPilotListFile, base.c_str(), by.c_str())));
    page_.SetTitle(
        FormatText(report_text::kPilotListingTitle, KelHtmlEscape(race_.title).c_str(), order.c_str()));

    if (sponsors != nullptr) {
      page_.AddItem(sponsors);
      page_.AddItem(br);
    }
    Rows();
    page_.AddItem(main_);
  }

 private:
  // The sponsor pictures found in the html folder's "img", in number order;
  // nullptr when there is none.
  KelHtmlTable* SponsorTable() {
    std::vector<std::string> pictures;
    for (int k = 1; k <= 4; ++k) {
      const std::string name = FormatText(report_text::kSponsorPicture, k);
      // The check looks in the html folder, but the page refers to the picture by the bare name. A
      // gap in the numbers does no harm: with only pictures 1 and 3 present, both are shown side
      // by side.
      if (FileExists(HtmlFolder(race_) + "/" + name)) pictures.push_back(name);
    }
    if (pictures.empty()) return nullptr;
    KelHtmlText* title = pool_.Make<KelHtmlText>(zelta::Text(report_text::kSponsoredBy));
    title->SetFontSize("+2");
    KelHtmlTable* table = pool_.Make<KelHtmlTable>(title);
    table->SetOutlineWidth(0);
    // A single picture gets a blank cell either side so that the title row shows.
    if (pictures.size() == 1) table->AddColItem(blank_, 0, KelCenter, 0);
    for (const std::string& p : pictures) table->AddColItem(pool_.Make<KelHtmlImage>(p), 0, KelCenter, 0);
    if (pictures.size() == 1) table->AddColItem(blank_, 0, KelCenter, 0);
    return table;
  }

  // Writes row 0 of a table. The order of the columns, with low time ahead of points, must match
  // the order in which Rows adds its cells, and both must test the same hide flags, or headings
  // and values no longer line up.
  void Header(KelHtmlTable* table) {
    const auto& hide = window_.hideFlags;
    if (window_.printIcons) table->AddColItem(blank_, 0, KelCenter, 0);
    auto head = [&](int textId) {
      KelHtmlText* t = pool_.Make<KelHtmlText>(zelta::Text(textId));
      t->SetBold(1);
      table->AddColItem(t, 0, KelCenter, 0);
    };
    head(report_text::kName);
    if (!hide[kHideNumber]) head(report_text::kHash);
    if (!hide[kHideClass]) head(report_text::kClassHeader);
    if (!hide[kHideLowTime]) head(report_text::kLowTime);
    if (!hide[kHidePoints]) head(report_text::kPoints);
    if (!hide[kHideChannel]) head(report_text::kChannel);
    if (!hide[kHideOrg]) head(report_text::kOrg);
  }

  // Walks the window's rows once and keeps their order. It doesn't sort or collect by class: a new
  // table starts whenever the class differs from that of the pilot printed before, so grouping
  // relies on rows that already keep each class together.
  void Rows() {
    const auto& hide = window_.hideFlags;
    KelHtmlTable* current = main_;
    int mainRow = 0;
    int row = 1;
    int rank = 1;
    int previousClass = 0;
    bool first = true;
    for (int32_t n : window_.rows) {
      const HALVOPilot* pilot = race_.PilotByNumber(n);
      // Pilots are skipped before the class change is looked at, so a class whose pilots are all
      // skipped gets neither a table nor a title.
      if (pilot == nullptr || pilot->dq != 0) continue;
      // An inactive pilot stays in the listing as long as he has points.
      if (pilot->active == 0 && race_.PilotPoints(n) == 0) continue;

      // The flag first is needed because previousClass starts at 0, which is also a valid class
      // index; without it a listing that begins with class 0 would get no header.
      if (first || pilot->classIndex != previousClass) {
        rank = 1;
        if (grouped_) {
          const int ci = pilot->classIndex;
          // A class index outside the matrix counts as 0 completed rounds. Only exactly 1 picks
          // the singular title; 0 and 2 both take the plural.
          const int complete =
              ci >= 0 && ci < kClassCount ? race_.matrix.ClassMatrix(ci).CompletedRoundCount() : 0;
          KelHtmlText* title = pool_.Make<KelHtmlText>(
              FormatText(complete == 1 ? report_text::kAfterRound : report_text::kAfterRounds, complete));
          title->SetFontSize("+1");
          title->SetFont(race_.printFont);
          current = pool_.Make<KelHtmlTable>(title);
          // Each class table takes the next row of the main table, while current receives the
          // pilots until the class changes again.
          main_->AddColItem(current, mainRow++, KelCenter, 0);
          KelHtmlText* className = pool_.Make<KelHtmlText>(KelHtmlEscape(ClassName(pilot->cls)));
          className->SetFontSize("+1");
          className->SetFont(race_.printFont);
          if (race_.colourPrinting) className->SetFontColor("RED");
          // The class name takes the first cell of row 0, ahead of the headings that Header adds
          // to the same row. It stands above the rank cells of the pilot rows.
          current->AddColItem(className, 0, KelCenter, 0);
          Header(current);
          row = 1;
        } else if (first) {
          // Without grouping there is a single header for the whole listing, and later class
          // changes add nothing to the table.
          Header(current);
          row = 1;
        }
        first = false;
        previousClass = pilot->classIndex;
      }

      // Fills the column under the class name. Only the points order numbers the pilots; the
      // others need the blank cell to keep the remaining columns in place. The rank counts printed
      // rows, so a skipped pilot leaves no gap.
      if (grouped_) {
        if (window_.sortColumn == kColPoints) {
          current->AddColItem(pool_.Make<KelHtmlText>(Format("%d", rank++)), row, KelCenter, 0);
        } else {
          current->AddColItem(blank_, row, KelCenter, 0);
        }
      }
      if (window_.printIcons) {
        const char* picture = PilotStatusPicture(PilotStatusOf(race_, *pilot));
        if (picture != nullptr) {
          current->AddColItem(pool_.Make<KelHtmlImage>(FormatText(report_text::kPicture, picture)), row,
                              KelCenter, 0);
        } else {
          // A pilot without a status picture still gets a cell, or his name would slide into the
          // icon column.
          current->AddColItem(blank_, row, KelCenter, 0);
        }
      }
      current->AddColItem(pool_.Make<KelHtmlText>(KelHtmlEscape(pilot->FullName())), row, KelLeft, 0);
      if (!hide[kHideNumber]) current->AddColItem(pool_.Make<KelHtmlText>(Format("%d", n)), row, KelRight, 0);
      if (!hide[kHideClass]) {
        current->AddColItem(pool_.Make<KelHtmlText>(KelHtmlEscape(ClassName(pilot->cls))), row, KelRight, 0);
      }
      if (!hide[kHideLowTime]) current->AddColItem(LowTimeCell(race_, n, *pilot, pool_), row, KelRight, 0);
      if (!hide[kHidePoints])
        current->AddColItem(pool_.Make<KelHtmlText>(PointsText(race_, n, *pilot)), row, KelRight, 0);
      if (!hide[kHideChannel]) {
        current->AddColItem(pool_.Make<KelHtmlText>(Format("%d", pilot->channel)), row, KelRight, 0);
      }
      if (!hide[kHideOrg]) {
        if (pilot->orgNumber.empty()) {
          current->AddColItem(blank_, row, KelCenter, 0);
        } else {
          current->AddColItem(pool_.Make<KelHtmlText>(KelHtmlEscape(pilot->orgNumber)), row, KelRight, 0);
        }
      }
      ++row;
    }
  }

  // The race, window, pool and page belong to the caller and must outlive this object. What the
  // pool makes is still needed after Compose returns, when the caller writes the page.
  const HALVORaceDoc& race_;
  const PilotsWindowState& window_;
  KelHtmlPool& pool_;
  KelHtml& page_;
  bool grouped_ = false;
  const KelHtmlText* blank_ = nullptr;
  KelHtmlTable* main_ = nullptr;
};

}  // namespace

std::vector<int32_t> PilotsWindowRows(const HALVORaceDoc& race, int classFilter, int sortColumn) {
  std::vector<int32_t> rows = ListedPilots(race, classFilter);
  SortPilots(race, rows, sortColumn);
  return rows;
}

// Asks for the columns, checks the folder, composes the page, asks what to do with it and only
// then writes it. Cancelling either dialog returns the outcome as it was created; a failed folder
// check or write returns Stopped.
ReportOutcome PrintPilotListing(ReportContext& ctx, PilotsWindowState& window) {
  ReportOutcome outcome;
  HALVORaceDoc& race = ctx.race;
  const int sort = window.sortColumn;
  // Set before the dialog is made, so its Class box opens unchecked. The director can still check
  // it, and his choice then replaces this flag.
  if (race.SingleClassRace() || Grouped(sort)) window.hideFlags[kHideClass] = 1;

  const bool iconsAvailable = race.colourPrinting != 0;
  // Icons are offered only with colour printing, and start switched on when the order is by name
  // or number.
  SelectPilotPrintForm select(window.hideFlags, iconsAvailable, sort == kColName || sort == kColNumber);
  if (!ShowUntilAccepted(select, ctx.ui.selectPilotPrint, ctx.prompter)) return outcome;
  // The choices go back into the window state because Compose reads them from there; they also
  // serve as the starting point of the next print.
  window.hideFlags = select.HideFlags();
  window.printIcons = select.Icons() ? 1 : 0;

  if (!CheckHtmlFolder(race, ctx.prompter, ctx.pictures)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }
  KelHtmlPool pool;
  KelHtml page;
  // Composing writes no file, so a cancel in the next dialog leaves an earlier page of the same
  // name as it was.
  ListingPage(race, window, pool, page).Compose();

  if (!AskHtmlDisposition(&race.printDisposition, zelta::Text(report_text::kPlainPaper), ctx.ui, ctx.prompter)
           .ok()) {
    return outcome;
  }
  WaitCursor wait(ctx.ui);
  if (!page.Punch(ctx.prompter, ctx.fileOps)) {
    outcome.end = ReportEnd::Stopped;
    return outcome;
  }
  outcome.written.push_back(page.GetURL());
  ReportPictures pictures;
  pictures.Note(page);
  pictures.WarnMissing(race, ctx.prompter);
  // The disposition dialog was handed the address of race.printDisposition, so this bit is read
  // only after it has been answered.
  outcome.printNow = (race.printDisposition & kDispositionPrintNow) != 0;
  outcome.name = zelta::Text(report_text::kNamePilotListing);
  outcome.end = ReportEnd::Written;
  return outcome;
}

}  // namespace zelta
