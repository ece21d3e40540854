/*
 * Lists the race's planes by number, in a chosen column order and class, and lets the director
 * register a plane or modify the highlighted one. The window remembers its own current plane as a
 * number, apart from the race document's selected pilot, and finds the record anew at each use.
 * Rows flow from ListedPlanes through SortPlanes into the model; clicks and arrow keys come back
 * through TakeRow, which decides what Modify Plane will change.
 */
#include "app/lists/HALVOPlaneView.h"

#include <QHeaderView>
#include <QTreeView>

#include "app/commands/RegistrationCommands.h"
#include "app/lists/RaceListModel.h"
#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "forms/RefreshHints.h"
#include "reports/PlaneListOrder.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

struct PlaneColumnDef {
  int title;
  const char* key;
  int width;
};
// SortBy, Headers and PlaneCellText take a column by its place in this table, so the entries must
// stay in the order of the kPlaneCol constants.
const PlaneColumnDef kColumns[kPlaneColumns] = {
    {report_text::kName, "PlanesNameWidth", 120},           {report_text::kHash, "PlanesNumberWidth", 40},
    {report_text::kClassHeader, "PlanesClassWidth", 60},    {app_text::kColor, "PlanesColorWidth", 50},
    {app_text::kDescription, "PlanesDescWidth", 100},       {app_text::kEngine, "PlanesEngineWidth", 60},
    {app_text::kMultiEngine, "PlanesMultiEngineWidth", 60},
};

// PlanePictureOf's result is the index here: 0 draws the blank picture, 1 the backup plane, 2 the
// unsafe one.
constexpr int kPictures[] = {AppPicture::kRowBlank, AppPicture::kRowBackupPlane, AppPicture::kRowUnsafePlane};

std::vector<ListHeader> Headers() {
  std::vector<ListHeader> out;
  for (int c = 0; c < kPlaneColumns; ++c) {
    out.push_back(Header(kColumns[c].title, c == kPlaneColNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return out;
}

}  // namespace

class PlaneListModel : public RaceListModel<int32_t> {
 public:
  PlaneListModel(const HALVORaceDoc& race, QObject* parent) : RaceListModel(Headers(), parent), race_(race) {}

 protected:
  std::string CellText(const int32_t& m, int column) const override {
    return PlaneCellText(race_, m, column);
  }
  QIcon RowPicture(const int32_t& m) const override { return ListIcon(kPictures[PlanePictureOf(race_, m)]); }

 private:
  const HALVORaceDoc& race_;
};

HALVOPlaneView::HALVOPlaneView(CZELTARaceApp& app, HALVORaceDoc& race)
    : RaceListWindow(app, kPlanesWindow, race, kPlanesContextType) {
  setObjectName(QStringLiteral("PlanesWindow"));
  // The Planes window opens on the class the Pilots window shows.
  classFilter_ = race.classFilter;
  model_ = new PlaneListModel(race, this);
  SetModel(model_);
  std::vector<std::pair<const char*, int>> widths;
  for (const auto& c : kColumns) widths.emplace_back(c.key, c.width);
  ReadWidths(widths);
  connect(View()->header(), &QHeaderView::sectionClicked, this, &HALVOPlaneView::SortBy);
  // Fill has to wait until the model is set and classFilter_ is taken over, and it runs here, not
  // in the base constructor, because virtual calls there would not reach this class.
  Fill();
}

HALVOPlaneView::~HALVOPlaneView() = default;

QString HALVOPlaneView::Caption() const { return CaptionOf(app_text::kPlanes); }

void HALVOPlaneView::SaveSettings() {
  std::vector<const char*> keys;
  for (const auto& c : kColumns) keys.push_back(c.key);
  WriteWidths(keys);
}

const std::vector<int32_t>& HALVOPlaneView::Rows() const { return model_->Rows(); }

// The number is looked up on each call rather than a pointer kept, and the callers here check for
// null before they use the plane.
HALVOPlane* HALVOPlaneView::CurrentPlane() const { return Race().PlaneByNumber(currentPlane_); }

void HALVOPlaneView::Fill() {
  std::vector<int32_t> rows = ListedPlanes(Race(), classFilter_);
  SortPlanes(Race(), rows, sortColumn_);
  model_->SetRows(std::move(rows));
  SelectCurrentRow();
}

void HALVOPlaneView::SortBy(int column) {
  if (column < 0 || column >= kPlaneColumns) return;
  sortColumn_ = column;
  Resort();
}

void HALVOPlaneView::Resort() {
  std::vector<int32_t> rows = model_->Rows();
  SortPlanes(Race(), rows, sortColumn_);
  model_->Reorder(std::move(rows));
}

void HALVOPlaneView::Refresh(ViewTarget, int hint) {
  if (hint == kHintRebuild) {
    Fill();
  } else {
    Resort();
    model_->Redraw();
  }
}

void HALVOPlaneView::TakeRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  currentPlane_ = model_->At(row);
}

// 0 stands for no plane chosen yet, and -1 tells SelectCurrentRow to leave the selection alone;
// RowOf also gives -1 when the filter hides the plane.
int HALVOPlaneView::CurrentRow() const { return currentPlane_ != 0 ? model_->RowOf(currentPlane_) : -1; }

// --- commands ---

bool HALVOPlaneView::CommandState(int command, bool& enabled, bool& checked) {
  checked = false;
  switch (command) {
    case cmd::kAdd:
      enabled = true;
      return true;
    case cmd::kChange:
      enabled = HasSelectedRow() && CurrentPlane() != nullptr;
      return true;
    case cmd::kPrint:
      // The Planes window has no report of its own.
      enabled = false;
      return true;
    default:
      return RaceListWindow::CommandState(command, enabled, checked);
  }
}

void HALVOPlaneView::RunCommand(int command) {
  bool enabled = false, checked = false;
  // CommandState is asked again at the moment of running, so a command that is disabled, or that
  // neither this window nor the base class answers for, goes no further.
  if (!CommandState(command, enabled, checked) || !enabled) return;
  switch (command) {
    case cmd::kAdd:
      RunRegisterPlane(app_);
      break;
    case cmd::kChange:
      if (HALVOPlane* plane = CurrentPlane()) RunModifyPlane(app_, *plane);
      break;
    default:
      RaceListWindow::RunCommand(command);
      break;
  }
}

}  // namespace zelta
