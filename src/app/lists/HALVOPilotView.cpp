/*
 * Lists the race's pilots by number and turns what the director does with a row into registration,
 * scoring and print commands. Fill takes the pilots of the filtered class, sorts them and hands
 * them to the model, which looks each number up again whenever a cell is drawn. A selected row
 * becomes the race's selectedPilot, so that choice is shared with whoever else holds the race
 * document, while the sort column stays with the window. Commands pass CommandState first and run
 * only if it enables them.
 */
#include "app/lists/HALVOPilotView.h"

#include <QHeaderView>
#include <QTreeView>

#include "app/commands/RegistrationCommands.h"
#include "app/commands/ReportCommands.h"
#include "app/commands/ScoringCommands.h"
#include "app/lists/RaceListModel.h"
#include "app/shell/AppPictures.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "forms/RefreshHints.h"
#include "race/records/Classes.h"
#include "reports/PilotStatus.h"
#include "reports/ReportTexts.h"
#include "scoring/PilotListOrder.h"

namespace zelta {

namespace {

// CommandState claims this number but keeps it disabled, so RunCommand stops at its check and the
// base class is never asked about it.
constexpr int kDeletePilot = 32850;
// A stored width above this is taken for a mistake and gives the default.
constexpr int kMaxStoredWidth = 200;

struct PilotColumnDef {
  int title;
  Qt::Alignment align;
  const char* key;
  int width;
};
// The position in this table is the model column, the column given to SortPilots and the place of
// the width in the settings calls, so a new or moved entry must agree with the kCol constants
// CellText switches on.
const PilotColumnDef kColumns[] = {
    {report_text::kName, Qt::AlignLeft, "PilotsNameWidth", 120},
    {report_text::kHash, Qt::AlignRight, "PilotsNumberWidth", 30},
    {report_text::kClassHeader, Qt::AlignLeft, "PilotsClassWidth", 60},
    {report_text::kPoints, Qt::AlignRight, "PilotsPointsWidth", 45},
    {report_text::kLowTime, Qt::AlignRight, "PilotsLowTimeWidth", 60},
    {report_text::kChan, Qt::AlignRight, "PilotsChanWidth", 45},
    {report_text::kOrg, Qt::AlignRight, "PilotsHalvoWidth", 60},
    {report_text::kLane, Qt::AlignLeft, "PilotsLaneWidth", 40},
};

// The picture of each pilot status, in status order.
constexpr int kStatusPictures[] = {
    AppPicture::kRowBlank,          AppPicture::kRowNotPaid,  AppPicture::kRowNoWaiver,
    AppPicture::kRowDisqualified,   AppPicture::kRowInactive, AppPicture::kRowChannelInRace,
    AppPicture::kRowChannelInClass, AppPicture::kRowNoPlane,  AppPicture::kRowUnsafePlane,
};

std::vector<ListHeader> Headers() {
  std::vector<ListHeader> out;
  for (const auto& c : kColumns) out.push_back(Header(c.title, c.align));
  return out;
}

}  // namespace

// Each row is a pilot number, not a pointer, so a row whose pilot can no longer be found draws
// empty cells and an empty icon instead of reaching a dead record.
class PilotListModel : public RaceListModel<int32_t> {
 public:
  PilotListModel(const HALVORaceDoc& race, QObject* parent) : RaceListModel(Headers(), parent), race_(race) {}

 protected:
  std::string CellText(const int32_t& n, int column) const override {
    const HALVOPilot* p = race_.PilotByNumber(n);
    if (!p) return {};
    switch (column) {
      case kColName:
        return p->FullName();
      case kColNumber:
        return std::to_string(p->number);
      case kColClass:
        return ClassName(p->cls);
      case kColPoints:
        return PilotPointsText(race_, n);
      case kColLowTime:
        return PilotLowTimeText(race_, n);
      case kColChannel:
        return std::to_string(p->channel);
      case kColOrg:
        return p->orgNumber;
      case kColLane:
        return PilotLaneText(race_, n);
      default:
        return {};
    }
  }
  QIcon RowPicture(const int32_t& n) const override {
    const HALVOPilot* p = race_.PilotByNumber(n);
    if (!p) return {};
    const int status = PilotStatusOf(race_, *p);
    const bool known = status >= 0 && status < static_cast<int>(std::size(kStatusPictures));
    return ListIcon(known ? kStatusPictures[status] : AppPicture::kRowBlank);
  }

 private:
  const HALVORaceDoc& race_;
};

HALVOPilotView::HALVOPilotView(CZELTARaceApp& app, HALVORaceDoc& race)
    : RaceListWindow(app, kPilotsWindow, race, kPilotsContextType) {
  setObjectName(QStringLiteral("PilotsWindow"));
  model_ = new PilotListModel(race, this);
  // The model comes first because the header has no columns to resize before it, and the widths
  // come before Fill because the reset in Fill is what fits default columns to their texts.
  SetModel(model_);
  std::vector<std::pair<const char*, int>> widths;
  for (const auto& c : kColumns) widths.emplace_back(c.key, c.width);
  ReadWidths(widths, kMaxStoredWidth);
  connect(View()->header(), &QHeaderView::sectionClicked, this, &HALVOPilotView::SortBy);
  Fill();
}

HALVOPilotView::~HALVOPilotView() = default;

QString HALVOPilotView::Caption() const { return CaptionOf(report_text::kPilots); }

void HALVOPilotView::SaveSettings() {
  std::vector<const char*> keys;
  for (const auto& c : kColumns) keys.push_back(c.key);
  WriteWidths(keys);
}

const std::vector<int32_t>& HALVOPilotView::Rows() const { return model_->Rows(); }

void HALVOPilotView::Fill() {
  std::vector<int32_t> rows = ListedPilots(Race(), classFilter_);
  SortPilots(Race(), rows, sortColumn_);
  model_->SetRows(std::move(rows));
  // The Heats and Planes windows open on the class the Pilots window shows.
  Race().classFilter = classFilter_;
  // The model reset dropped the selection, so the race's current pilot is highlighted again; if
  // the filter hides that pilot, no row is selected.
  SelectCurrentRow();
}

void HALVOPilotView::SortBy(int column) {
  if (column < 0 || column >= static_cast<int>(std::size(kColumns))) return;
  sortColumn_ = column;
  Resort();
}

void HALVOPilotView::Resort() {
  // The sort works on a copy because Reorder needs the old order beside the new one to keep the
  // selection on its pilot.
  std::vector<int32_t> rows = model_->Rows();
  SortPilots(Race(), rows, sortColumn_);
  model_->Reorder(std::move(rows));
}

// Only kHintRebuild reads the list of pilots anew; with other hints the rows keep the same
// numbers, so a pilot added to the race would not appear.
void HALVOPilotView::Refresh(ViewTarget, int hint) {
  if (hint == kHintRebuild) {
    Fill();
  } else {
    // Points and low times may have moved: the rows take their places again.
    Resort();
    model_->Redraw();
  }
}

void HALVOPilotView::TakeRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  Race().selectedPilot = Race().PilotByNumber(model_->At(row));
}

int HALVOPilotView::CurrentRow() const {
  const HALVOPilot* p = Race().selectedPilot;
  return p ? model_->RowOf(p->number) : -1;
}

// --- commands ---

bool HALVOPilotView::CommandState(int command, bool& enabled, bool& checked) {
  checked = false;
  // selectedPilot can outlast its row, for instance when a class filter hides it, so without a
  // selected row the commands on a pilot see none.
  const HALVOPilot* pilot = HasSelectedRow() ? Race().selectedPilot : nullptr;
  switch (command) {
    case cmd::kAdd:
      enabled = true;
      return true;
    case cmd::kChange:
      enabled = pilot != nullptr;
      return true;
    case cmd::kAddPlane:
      enabled = pilot != nullptr && pilot->planeCount < HALVOPilot::kMaxPlanes;
      return true;
    case kDeletePilot:
      enabled = false;
      return true;
    case cmd::kFlyOffPoints:
      enabled = FlyOffPointsEnabled(&Race(), pilot);
      return true;
    case cmd::kPrint:
    case cmd::kPrintPilotCards:
      enabled = true;
      return true;
    default:
      return RaceListWindow::CommandState(command, enabled, checked);
  }
}

void HALVOPilotView::RunCommand(int command) {
  bool enabled = false, checked = false;
  if (!CommandState(command, enabled, checked) || !enabled) return;
  HALVOPilot* pilot = Race().selectedPilot;
  switch (command) {
    case cmd::kAdd:
      RunRegisterPilot(app_);
      break;
    case cmd::kChange:
      if (pilot) RunModifyPilot(app_, *pilot);
      break;
    case cmd::kAddPlane:
      if (pilot) RunAddPlane(app_, *pilot);
      break;
    case cmd::kFlyOffPoints:
      if (pilot) RunFlyOffPoints(app_, *pilot);
      break;
    case cmd::kPrint:
      RunPrintPilotListing(app_, *this);
      break;
    case cmd::kPrintPilotCards:
      RunPrintPilotCards(app_, *this);
      break;
    default:
      // Class filter commands come this way: the base class changes classFilter_, calls this
      // class's Fill and passes the command on to the other windows.
      RaceListWindow::RunCommand(command);
      break;
  }
}

}  // namespace zelta
