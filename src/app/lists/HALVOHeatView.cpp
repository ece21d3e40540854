/*
 * Shows the race's heats as a list, one row per heat with its ID, running number and lanes, either
 * as heat cards or as heat sheets. The model stores only each heat's place and looks the heat up
 * in the race whenever a cell is drawn, so changed results need a redraw but a new matrix needs
 * new rows. Display mode and class filter live in the window; the model reads the mode from there,
 * and Rebuild brings columns, rows and selection into line with both. Menu commands pass through
 * CommandState and RunCommand, and those not handled here go on to the base window.
 */
#include "app/lists/HALVOHeatView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "app/commands/MatrixCommands.h"
#include "app/commands/ReportCommands.h"
#include "app/commands/ScoringCommands.h"
#include "app/lists/RaceListModel.h"
#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "forms/RefreshHints.h"
#include "race/records/Classes.h"
#include "race/records/HALVOHeat.h"
#include "reports/HeatReports.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

// Two fixed columns come before the lanes, so lane n, counted from 0, sits in column n + 2.
constexpr int kColumns = 2 + HALVOHeat::kLanes;

// Width keys and defaults per display mode (cards, sheets), column by column.
struct HeatColumnWidths {
  const char* cardsKey;
  const char* sheetsKey;
  int cardsWidth;
  int sheetsWidth;
};
// The rows stand in column order and must match Headers and CellText. An added lane needs a row
// here too, or its keys would be null.
const HeatColumnWidths kWidths[kColumns] = {
    {"HeatsCardIDWidth", "HeatsSheetIDWidth", 90, 90},
    {"HeatsCardAbsWidth", "HeatsSheetAbsWidth", 40, 40},
    {"HeatsCardLane1Width", "HeatsSheetLane1Width", 350, 90},
    {"HeatsCardLane2Width", "HeatsSheetLane2Width", 350, 90},
    {"HeatsCardLane3Width", "HeatsSheetLane3Width", 350, 90},
    {"HeatsCardLane4Width", "HeatsSheetLane4Width", 350, 90},
};

std::vector<ListHeader> Headers() {
  std::vector<ListHeader> out = {Header(app_text::kRoundDotHeat, Qt::AlignRight),
                                 Header(app_text::kHeat, Qt::AlignRight)};
  // Titles count lanes from 1, while CellText passes them on counted from 0.
  for (int lane = 1; lane <= HALVOHeat::kLanes; ++lane) {
    out.push_back({QString::fromStdString(FormatText(app_text::kLaneNTitle, lane)), Qt::AlignLeft});
  }
  return out;
}

}  // namespace

// Holds references to the race and the window, not copies, so a change of display mode shows at
// the next drawing.
class HeatListModel : public RaceListModel<HeatPlace> {
 public:
  HeatListModel(const HALVORaceDoc& race, const HALVOHeatView& view, QObject* parent)
      : RaceListModel(Headers(), parent), race_(race), view_(view) {}

 protected:
  std::string CellText(const HeatPlace& place, int column) const override {
    const HALVOHeat* heat = HeatAt(race_, place);
    // A place that no longer leads to a heat draws as an empty cell.
    if (!heat) return {};
    switch (column) {
      case 0:
        // The class index is used unchecked, but only once HeatAt has found a heat at that place.
        return HeatIdText(*heat, view_.ClassNameBlanks()[static_cast<size_t>(place.classIndex)]);
      case 1:
        return std::to_string(HeatRunningNumber(*heat));
      default:
        // Column 2 gives lane 0 and column 5 gives lane 3.
        return HeatLaneText(race_, *heat, column - 2, view_.DisplayMode());
    }
  }
  QIcon RowPicture(const HeatPlace& place) const override {
    const HALVOHeat* heat = HeatAt(race_, place);
    // A missing heat gets the same blank picture as one not yet complete.
    return ListIcon(heat && heat->IsComplete() ? AppPicture::kRowChequered : AppPicture::kRowBlank);
  }

 private:
  const HALVORaceDoc& race_;
  const HALVOHeatView& view_;
};

HALVOHeatView::HALVOHeatView(CZELTARaceApp& app, HALVORaceDoc& race)
    : RaceListWindow(app, kHeatsWindow, race, kHeatsContextType) {
  setObjectName(QStringLiteral("HeatsWindow"));
  // The Heats window opens on heat sheets and the class the Pilots window shows.
  classFilter_ = race.classFilter;
  displayMode_ = kHeatSheetsMode;
  model_ = new HeatListModel(race, *this, this);
  SetModel(model_);
  // The heats keep their matrix order: the header does not sort.
  View()->header()->setSectionsClickable(false);
  MeasureClassNames();
  BuildColumns();
  // The columns were built just above, so the check is skipped. Rebuild still notes the mode and
  // heat count that later calls compare against.
  Rebuild(false);
  // The first heat is current, so Enter opens it without an arrow key first.
  if (CurrentRow() < 0 && model_->rowCount() > 0) {
    TakeRow(0);
    SelectCurrentRow();
  }
}

HALVOHeatView::~HALVOHeatView() = default;

QString HALVOHeatView::Caption() const { return CaptionOf(report_text::kHeats); }

void HALVOHeatView::MeasureClassNames() {
  // Blanks as wide as each class name in the list's own font, so that the
  // numbers under a class's first row line up with it.
  const QFontMetrics metrics(View()->font());
  // At least 1, so that a font reporting no width for a blank cannot cause a division by zero.
  const int blank = std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')));
  for (int c = 0; c < kClassCount; ++c) {
    // The division rounds down: a name 50 pixels wide with blanks of 4 gives 12 blanks, 48 pixels.
    nameBlanks_[static_cast<size_t>(c)] =
        metrics.horizontalAdvance(QString::fromStdString(ClassName(c))) / blank;
  }
}

void HALVOHeatView::BuildColumns() {
  std::vector<std::pair<const char*, int>> widths;
  const bool cards = displayMode_ == kHeatCardsMode;
  for (const auto& c : kWidths)
    widths.emplace_back(cards ? c.cardsKey : c.sheetsKey, cards ? c.cardsWidth : c.sheetsWidth);
  ReadWidths(widths);
}

void HALVOHeatView::SaveSettings() {
  // Only the widths of the mode in force; the other mode keeps what it had.
  std::vector<const char*> keys;
  for (const auto& c : kWidths) keys.push_back(displayMode_ == kHeatCardsMode ? c.cardsKey : c.sheetsKey);
  WriteWidths(keys);
}

const std::vector<HeatPlace>& HALVOHeatView::Rows() const { return model_->Rows(); }

// Looked up afresh on each call, because the window remembers a place and not a pointer that a new
// matrix could leave dangling.
HALVOHeat* HALVOHeatView::CurrentHeat() const { return HeatAt(Race(), currentHeat_); }

HALVOHeat* HALVOHeatView::SelectedHeat() const {
  const int row = SelectedRow();
  // The selected row must also be the current one. Testing for a negative row first keeps "nothing
  // selected" from matching "no current heat" when both are -1.
  return row >= 0 && row == CurrentRow() ? CurrentHeat() : nullptr;
}

void HALVOHeatView::Fill() { Rebuild(true); }

void HALVOHeatView::Rebuild(bool checkColumns) {
  const int heats = Race().matrix.maxHeatsPerRound;
  // Stored widths are read again only when the display mode or the number of heats per round has
  // changed; otherwise the columns stay as they are. The comparison has to come before the two
  // remembered values are updated.
  if (checkColumns && (displayMode_ != columnsMode_ || heats != columnsHeats_)) BuildColumns();
  columnsMode_ = displayMode_;
  columnsHeats_ = heats;
  model_->SetRows(ListedHeats(Race(), classFilter_));
  // Comes last because the current heat may stand in a different row of the new list.
  SelectCurrentRow();
}

void HALVOHeatView::SetDisplayMode(int mode) {
  // Any value other than cards counts as sheets, so the rest of the window meets only these two
  // modes.
  displayMode_ = mode == kHeatCardsMode ? kHeatCardsMode : kHeatSheetsMode;
  Rebuild(true);
  UpdateCommands();
}

void HALVOHeatView::Refresh(ViewTarget, int hint) {
  if (hint == kHintRebuild) {
    // A new matrix: the heat chosen before may be gone, or another in its place.
    currentHeat_ = {};
    Rebuild(true);
  } else {
    // The rows and the current heat stay; only the cell contents are fetched again.
    model_->Redraw();
  }
}

void HALVOHeatView::TakeRow(int row) {
  // A row outside the list is ignored and the current heat is kept.
  if (row < 0 || row >= model_->rowCount()) return;
  currentHeat_ = model_->At(row);
}

// Negative when the current heat is not listed, which the constructor tests before choosing the
// first row.
int HALVOHeatView::CurrentRow() const { return model_->RowOf(currentHeat_); }

// --- commands ---

bool HALVOHeatView::CommandState(int command, bool& enabled, bool& checked) {
  switch (command) {
    case cmd::kHeatCards:
      enabled = true;
      checked = displayMode_ == kHeatCardsMode;
      return true;
    case cmd::kHeatSheets:
      enabled = true;
      checked = displayMode_ == kHeatSheetsMode;
      return true;
    case cmd::kSwapPilots:
    case cmd::kResetRound:
    case cmd::kResetHeat:
      checked = false;
      return HeatsMatrixCommandState(app_, command, enabled);
    case cmd::kChange:
      // With no heat selected this passes null, and RunEnterResults makes the same test again
      // before it opens a dialog.
      enabled = EnterResultsEnabled(SelectedHeat());
      checked = false;
      return true;
    case cmd::kPrint:
      enabled = model_->rowCount() > 0;
      checked = false;
      return true;
    default:
      return RaceListWindow::CommandState(command, enabled, checked);
  }
}

void HALVOHeatView::RunCommand(int command) {
  switch (command) {
    case cmd::kHeatCards:
      SetDisplayMode(kHeatCardsMode);
      break;
    case cmd::kHeatSheets:
      SetDisplayMode(kHeatSheetsMode);
      break;
    case cmd::kSwapPilots:
    case cmd::kResetRound:
    case cmd::kResetHeat:
      RunHeatsMatrixCommand(app_, command);
      break;
    case cmd::kChange:
      RunEnterResults(app_, SelectedHeat());
      break;
    case cmd::kPrint:
      // Tested here as well as in CommandState, so an empty list starts no report however the
      // command arrives.
      if (model_->rowCount() > 0) RunPrintHeats(app_, *this);
      break;
    default:
      RaceListWindow::RunCommand(command);
      break;
  }
}

}  // namespace zelta
