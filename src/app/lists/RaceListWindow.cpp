/*
 * Carries what the race's list windows have in common: a single-selection table, mouse and
 * keyboard handling, the shared class filter and the column widths. A derived window supplies the
 * model and the virtual methods that fill it, name the current row and take a row as current.
 * Clicks, keys and selection changes lead to TakeRow, and edits go on as commands posted to the
 * main frame. A filter change refills this window and is then queued for the other open ones. A
 * derived constructor must call SetModel before ReadWidths, and both before its first Fill, for
 * default widths to fit.
 */
#include "app/lists/RaceListWindow.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CMdiClientWnd.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "qtui/FontWidths.h"

namespace zelta {

namespace {
constexpr const char* kViews = "Views";
}  // namespace

RaceListWindow::RaceListWindow(CZELTARaceApp& app, int kind, HALVORaceDoc& race, int contextMenuType)
    : RaceWindow(kind, race), app_(app), contextMenuType_(contextMenuType) {
  view_ = new QTreeView(this);
  view_->setObjectName(QStringLiteral("list"));
  view_->setRootIsDecorated(false);
  view_->setItemsExpandable(false);
  view_->setUniformRowHeights(true);
  view_->setAllColumnsShowFocus(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setIconSize(QSize(16, 16));
  view_->setTextElideMode(Qt::ElideRight);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  QHeaderView* header = view_->header();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::Interactive);
  // A column may be dragged shut: ReadWidths also accepts a stored width of 0.
  header->setMinimumSectionSize(0);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);

  // Key presses reach the view itself but mouse presses go to its viewport, so eventFilter has to
  // watch both.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    TakeRow(index.row());
    PostCommand(cmd::kChange);
  });
  connect(view_, &QWidget::customContextMenuRequested, this, &RaceListWindow::OpenContextMenu);
}

QSize RaceListWindow::sizeHint() const {
  constexpr int kRows = 20;
  const int frame = 2 * view_->frameWidth();
  // A text height of 16 gives max(20, 18) = 20 pixels a row, so twenty rows ask for 400 besides
  // header and frame; with smaller fonts the 16-pixel icon keeps a row at 18.
  const int rowHeight = std::max(view_->fontMetrics().height() + 4, view_->iconSize().height() + 2);
  QSize size(view_->header()->length() + view_->verticalScrollBar()->sizeHint().width() + frame,
             view_->header()->sizeHint().height() + kRows * rowHeight + frame);
  if (CMainFrame* frame = app_.Frame()) {
    // The child window's own frame and title take some of the client area.
    const QSize room = frame->Client()->viewport()->size() - QSize(16, 40);
    if (room.isValid()) size = size.boundedTo(room);
  }
  return size;
}

void RaceListWindow::SetModel(QAbstractItemModel* model) {
  // setModel gives the view a new selection model, so the connection to it has to follow; the view
  // also handles a reset before FitDefaultWidths does, being connected first.
  view_->setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, &RaceListWindow::FitDefaultWidths);
  // The arrow keys move the selection; the current record goes with it, so
  // that Change always acts on the row the director sees highlighted.
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // A selection that was cleared gives -1 and leaves the current record as it was; only the
    // commands are brought up to date.
    if (const int row = SelectedRow(); row >= 0) TakeRow(row);
    UpdateCommands();
  });
}

int RaceListWindow::SelectedRow() const {
  if (!view_->selectionModel()) return -1;
  const QModelIndexList rows = view_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void RaceListWindow::SelectCurrentRow() {
  const int row = CurrentRow();
  if (row < 0 || !view_->model()) return;
  const QModelIndex index = view_->model()->index(row, 0);
  view_->selectionModel()->setCurrentIndex(index,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
}

bool RaceListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = view_->indexAt(mouse->position().toPoint());
    // A click beside the rows leaves the selection and the current record
    // as they are (a right click still opens the context menu).
    if (!index.isValid()) {
      ActivateSelf();
      view_->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
      ActivateSelf();
      // Pressing a row that is already highlighted changes no selection and so sends no signal;
      // taking the row here makes it current even then.
      TakeRow(index.row());
      if (mouse->button() == Qt::RightButton) {
        // The press is swallowed below, so the view will not select the row itself; the context
        // menu arrives as an event of its own.
        view_->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
      }
    }
  } else if (watched == view_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (const int row = SelectedRow(); row >= 0) {
        TakeRow(row);
        PostCommand(cmd::kChange);
      }
      return true;
    }
  }
  return RaceWindow::eventFilter(watched, event);
}

void RaceListWindow::OpenContextMenu(const QPoint& pos) {
  ActivateSelf();
  if (CMainFrame* frame = app_.Frame()) {
    frame->UpdateCommands();
    frame->PopupContextMenu(contextMenuType_, view_->viewport()->mapToGlobal(pos));
  }
}

void RaceListWindow::ActivateSelf() {
  CMainFrame* frame = app_.Frame();
  QMdiSubWindow* sub = app_.SubWindow(Kind());
  if (!frame || !sub) return;
  if (frame->Client()->activeSubWindow() != sub) frame->Client()->setActiveSubWindow(sub);
  app_.SetActiveKind(Kind());
}

void RaceListWindow::PostCommand(int command) {
  // Waiting for the event loop lets the mouse or key event finish before a command runs, and with
  // this window as context the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this, command] {
    ActivateSelf();
    if (CMainFrame* frame = app_.Frame()) frame->Run(command);
  });
}

void RaceListWindow::UpdateCommands() {
  if (CMainFrame* frame = app_.Frame()) frame->UpdateCommands();
}

// --- class filter ---

bool RaceListWindow::CommandState(int command, bool& enabled, bool& checked) {
  if (!cmd::IsClassFilter(command)) return false;
  enabled = cmd::ClassFilterOf(command) != classFilter_;
  checked = false;
  return true;
}

void RaceListWindow::RunCommand(int command) {
  if (cmd::IsClassFilter(command)) ApplyFilter(command);
}

void RaceListWindow::ApplyFilter(int command) {
  // A window that already shows the class ignores the command: that ends the
  // exchange between the windows.
  const int filter = cmd::ClassFilterOf(command);
  if (filter == classFilter_) return;
  // Set before Fill, which lists by it, and before PassOn, so that the same command handed back by
  // another window finds nothing to change.
  classFilter_ = filter;
  Fill();
  UpdateCommands();
  PassOn(command);
}

void RaceListWindow::PassOn(int command) {
  // The race's window first, then the heats', then the planes'.
  for (int kind : {kPilotsWindow, kHeatsWindow, kPlanesWindow}) {
    if (kind == Kind()) continue;
    RaceWindow* w = app_.Window(kind);
    if (!w) continue;
    QTimer::singleShot(0, w, [target = QPointer<RaceWindow>(w), command] {
      // If Pilots hands a class to Planes, Planes applies it and hands it back, and Pilots,
      // showing it already, reports it disabled, so the exchange ends.
      bool enabled = false, checked = false;
      if (target && target->CommandState(command, enabled, checked) && enabled) target->RunCommand(command);
    });
  }
}

// --- widths and caption ---

void RaceListWindow::ReadWidths(const std::vector<std::pair<const char*, int>>& columns, int maxWidth) {
  QHeaderView* header = view_->header();
  toFit_.clear();
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto& [key, fallback] = columns[i];
    // The defaults were made for the 8-point face; a stored width is the
    // director's own and stays as it is.
    const int scaled = ScaledWidth(fallback, view_->font());
    int width = app_.Settings().GetInt(kViews, key, -1);
    // With a maxWidth of 200 a stored 250 is refused and 0 to 200 is kept; a maxWidth of 0 or less
    // sets no limit, and a missing key reads as -1 and takes the default.
    const bool stored = width >= 0 && (maxWidth <= 0 || width <= maxWidth);
    if (!stored) {
      width = scaled;
      toFit_.push_back(static_cast<int>(i));
    }
    header->resizeSection(static_cast<int>(i), width);
  }
  FitDefaultWidths();
}

void RaceListWindow::FitDefaultWidths() {
  // With no rows there is nothing to measure, so toFit_ is kept until a later reset brings some.
  if (toFit_.empty() || !view_->model() || view_->model()->rowCount() == 0) return;
  QHeaderView* header = view_->header();
  for (int column : toFit_) {
    // A default column widens to its widest text once the rows are there,
    // never past three times its default, so one odd text cannot take the
    // window; a width the director set is his own and stays.
    const int width = header->sectionSize(column);
    view_->resizeColumnToContents(column);
    // From a default of 120, contents of 80 stay at 120, 200 gives 200 and 500 stops at 360.
    header->resizeSection(column, std::clamp(header->sectionSize(column), width, 3 * width));
  }
  toFit_.clear();
}

void RaceListWindow::WriteWidths(const std::vector<const char*>& keys) const {
  const QHeaderView* header = view_->header();
  for (size_t i = 0; i < keys.size(); ++i) {
    // A width fitted to its texts is saved like a dragged one, so on the next reading it counts as
    // stored unless it is above that window's maximum.
    app_.Settings().SetInt(kViews, keys[i], header->sectionSize(static_cast<int>(i)));
  }
}

QString RaceListWindow::CaptionOf(int titleText) const {
  return QString::fromUtf8(Text(titleText)) + QStringLiteral(" - ") + app_.RaceTitle();
}

// --- the windows by kind ---

RaceWindow* MakeListWindow(CZELTARaceApp& app, int kind, HALVORaceDoc& race) {
  // No parent is passed, so the caller owns the window it gets, and it must expect null for an
  // unknown kind.
  switch (kind) {
    case kPilotsWindow:
      return new HALVOPilotView(app, race);
    case kPlanesWindow:
      return new HALVOPlaneView(app, race);
    case kHeatsWindow:
      return new HALVOHeatView(app, race);
    default:
      return nullptr;
  }
}

}  // namespace zelta
