/*
 * Runs the main window around a race: it builds menus and toolbars from layout tables, turns each
 * entry into an action that carries a command number, and carries out the command when the action
 * fires. A triggered action goes to Run, which asks Enabled again and then calls the application,
 * a registered handler or the active race window. Afterwards a delayed UpdateCommands brings the
 * grey and check states of the living actions up to date. When the application reports a changed
 * state, UpdateFrame picks the menu bar and toolbar that suit the open race and active window.
 * Window position, dropped files and the question before closing are handled here too.
 */
#include "app/shell/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/board/LiveFeed.h"
#include "app/commands/MatrixCommands.h"
#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "app/shell/CMdiClientWnd.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/HelpWindows.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"

namespace zelta {

namespace {
constexpr const char* kWindows = "Windows";
constexpr const char* kSwitches = "Switches";
// Reads 0 until StorePosition has run once, which is how RestorePosition knows a first start.
constexpr const char* kFirstTime = "First Time";
}  // namespace

// The client area, both toolbars and the status bar must exist before the closing UpdateFrame,
// which shows and hides the bars. The application is held by reference, here and in the lambda
// given to the client, so it has to outlive the frame.
CMainFrame::CMainFrame(CZELTARaceApp& app) : app_(app) {
  setObjectName(QStringLiteral("MainFrame"));
  setWindowTitle(QStringLiteral("ZELTARace"));
  setWindowIcon(ProgramIcon());
  setAcceptDrops(true);
  RestorePosition();

  client_ = new CMdiClientWnd(this);
  client_->SetTexts(app.ClientText(2), app.ClientText(3), app.ClientFont(2), app.ClientFont(3));
  client_->SetMayFly([&app] { return app.MayAnimate(); });
  setCentralWidget(client_);
  connect(client_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // Qt sends null when no child window is active any more; the last active kind then stays as it
    // was.
    if (!sub) return;
    if (auto* w = qobject_cast<RaceWindow*>(sub->widget())) app_.SetActiveKind(w->Kind());
  });

  startBar_ = new QToolBar(QStringLiteral("Standard"), this);
  startBar_->setObjectName(QStringLiteral("toolbar128"));
  raceBar_ = new QToolBar(QStringLiteral("Race"), this);
  raceBar_->setObjectName(QStringLiteral("toolbar321"));
  for (QToolBar* bar : {startBar_, raceBar_}) {
    bar->setIconSize(QSize(16, 15));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, bar);
    // The frame's own toggle (59392) decides; the bars' context menu does not.
    bar->toggleViewAction()->setVisible(false);
  }
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // Ctrl+S saves from every window, the Heats window too, whose menu has no
  // Save: a frame action, so no menu item holds the key twice.
  auto* save = new QAction(this);
  // Made without MakeAction, so it is not in actions_ and UpdateCommands never greys it. The key
  // can fire at any time; Run's own check stops it when there is nothing to save.
  save->setObjectName(QStringLiteral("saveShortcut"));
  save->setShortcut(QKeySequence::Save);
  save->setShortcutContext(Qt::WindowShortcut);
  connect(save, &QAction::triggered, this, [this] { Run(cmd::kSaveRace); });
  addAction(save);
  // The start bar is filled just once. The race bar starts empty and hidden, and UpdateFrame fills
  // it when a race menu comes up.
  FillToolbar(startBar_, ToolbarOf(kNoRaceMenu));
  raceBar_->hide();

  statusBar()->setObjectName(QStringLiteral("statusBar"));
  statusBar()->showMessage(QString::fromUtf8(Text(app_text::kReady)));

  // UpdateFrame refreshes the commands at once; the scheduled pass repeats that from the event
  // loop and so also catches what changes after the signal was sent.
  connect(&app_, &CZELTARaceApp::StateChanged, this, [this] {
    UpdateFrame();
    ScheduleUpdate();
  });
  UpdateFrame();
}

CMainFrame::~CMainFrame() = default;

// --- building menus and toolbars ---

QAction* CMainFrame::MakeAction(int command, const QString& text, QObject* parent) {
  // The parent owns the action. actions_ keeps only a guarded pointer, which turns null when a
  // menu or toolbar is deleted with its actions, and UpdateFrame sweeps such entries out.
  auto* action = new QAction(text, parent);
  action->setData(command);
  action->setObjectName(QStringLiteral("command%1").arg(command));
  action->setStatusTip(CommandPrompt(command));
  const QString tip = CommandToolTip(command);
  if (!tip.isEmpty()) action->setToolTip(tip);
  // Qt flips a checkable action by itself on a click; the UpdateCommands pass that follows sets
  // the mark back to the real state.
  if (command == cmd::kToolbar || command == cmd::kHeatCards || command == cmd::kHeatSheets) {
    action->setCheckable(true);
  }
  connect(action, &QAction::triggered, this, [this, command] { Run(command); });
  actions_.push_back(action);
  return action;
}

// Calls itself for popups, so layouts may nest to any depth. Recent races and the window list
// depend on the moment, so they are hooked to aboutToShow and refreshed at each opening.
void CMainFrame::BuildMenus(QMenu* menu, const MenuLayout& layout) {
  for (const MenuEntry& e : layout) {
    switch (e.kind) {
      case MenuEntry::Kind::Command: {
        // The Save item shows the frame's key beside it.
        QString text = e.text;
        // Qt shows what follows a tab in the shortcut column without binding a key, so the frame's
        // save action remains the holder of the shortcut.
        if (e.command == cmd::kSaveRace)
          text += QLatin1Char('\t') + QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
        menu->addAction(MakeAction(e.command, text, menu));
        break;
      }
      case MenuEntry::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuEntry::Kind::Popup: {
        QMenu* sub = menu->addMenu(e.text);
        BuildMenus(sub, e.entries);
        break;
      }
      case MenuEntry::Kind::RecentRaces:
        // The entries change with every open; the menu fills them as it opens.
        for (int i = 0; i < cmd::kRecentCount; ++i)
          menu->addAction(MakeAction(cmd::kRecentFirst + i, {}, menu));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecent(menu); });
        FillRecent(menu);
        break;
      case MenuEntry::Kind::WindowList:
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
        break;
    }
  }
}

// Works on the fixed set of actions made by BuildMenus, found by command number, and only renames,
// shows or hides them. With two recent races the first two slots read "&1 name" and "&2 name" and
// the rest are hidden.
void CMainFrame::FillRecent(QMenu* menu) {
  const QStringList recent = app_.RecentRaces();
  for (QAction* a : menu->actions()) {
    const int command = a->data().toInt();
    if (command < cmd::kRecentFirst || command >= cmd::kRecentFirst + cmd::kRecentCount) continue;
    const int i = command - cmd::kRecentFirst;
    if (i < recent.size()) {
      a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
      a->setStatusTip(QDir::toNativeSeparators(recent[i]));
      a->setVisible(true);
    } else {
      // An empty list shows one greyed entry, as the framework's own does.
      a->setText(QStringLiteral("Recent Race"));
      // The greying itself comes from AppEnabled: slot 0 of an empty list tests 0 < 0.
      a->setVisible(i == 0);
    }
  }
}

// Entries added here carry the windowListEntry property, so the next opening can remove exactly
// those and leave the menu's fixed commands alone. actions() returns a copy of the list, so
// deleting does not upset the loop.
void CMainFrame::FillWindowList(QMenu* menu) {
  for (QAction* a : menu->actions()) {
    if (a->property("windowListEntry").toBool()) delete a;
  }
  const QList<QMdiSubWindow*> subs = client_->subWindowList();
  // Leaving before the separator is added keeps a menu without windows from ending in a loose
  // line.
  if (subs.isEmpty()) return;
  QAction* sep = menu->addSeparator();
  sep->setProperty("windowListEntry", true);
  int n = 0;
  for (QMdiSubWindow* sub : subs) {
    QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
    a->setProperty("windowListEntry", true);
    a->setCheckable(true);
    a->setChecked(sub == client_->activeSubWindow());
    // An entry lives until the menu next opens, and its window may be gone by then; the guarded
    // pointer makes the click do nothing in that case.
    connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) client_->setActiveSubWindow(sub);
    });
  }
}

void CMainFrame::FillToolbar(QToolBar* bar, const ToolbarLayout& layout) {
  for (QAction* a : bar->actions()) {
    bar->removeAction(a);
    // Removing an action from a bar does not delete it. Those made for this bar, separators
    // included, have it as parent and would pile up with each refill.
    if (a->parent() == bar) delete a;
  }
  for (int command : layout) {
    if (command == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* a = MakeAction(command, CommandToolTip(command), bar);
    a->setIcon(ToolbarIcon(command));
    bar->addAction(a);
  }
}

// Brings menu bar, toolbar, title and command states in line with the race and the active window.
// Without a race, or with an active kind outside the three list windows, the start-up menu is
// used.
void CMainFrame::UpdateFrame() {
  // Actions that went with their menus are forgotten.
  std::erase_if(actions_, [](const QPointer<QAction>& a) { return a.isNull(); });

  HALVORaceDoc* race = app_.Race();
  const int kind = app_.ActiveKind();
  int resource = kNoRaceMenu;
  if (race && kind >= kPilotsWindow && kind <= kHeatsWindow) {
    // Indexed directly by window kind, so the kinds must stay 1 to 3 in the order pilots, planes,
    // heats; slot 0 is just a filler.
    static constexpr int kTypeOfKind[] = {0, kPilotsMenuType, kPlanesMenuType, kHeatsMenuType};
    resource = race->MenuForViewType(kTypeOfKind[kind]);
  }
  // A resource without a menu layout counts as no race from here on, for the toolbars as well.
  if (MenuBarOf(resource).empty()) resource = kNoRaceMenu;

  // Rebuilding only on a change keeps the menus' actions alive through ordinary updates. The
  // second test forces the build on the first call, when the bar is still empty.
  if (resource != menuResource_ || menuBar()->actions().isEmpty()) {
    menuResource_ = resource;
    QMenuBar* bar = menuBar();
    // Copied before clear(), which takes the actions off the bar but leaves the popup menus alive.
    // They go by deleteLater, so a menu whose command led here outlives the call.
    const QList<QAction*> old = bar->actions();
    bar->clear();
    for (QAction* a : old) {
      if (QMenu* m = a->menu(); m && m->parent() == bar) m->deleteLater();
    }
    for (const MenuEntry& popup : MenuBarOf(resource)) {
      QMenu* m = bar->addMenu(popup.text);
      BuildMenus(m, popup.entries);
    }
  }
  if (resource != kNoRaceMenu && resource != toolbarResource_) {
    toolbarResource_ = resource;
    FillToolbar(raceBar_, ToolbarOf(resource));
  }
  const bool raceBar = resource != kNoRaceMenu;
  raceBar_->setVisible(raceBar && toolbarShown_);
  startBar_->setVisible(!raceBar && toolbarShown_);
  // Forgetting the number makes the race bar fill afresh when a race menu returns, even if it is
  // the same one.
  if (!raceBar) toolbarResource_ = 0;

  QString title = QStringLiteral("ZELTARace");
  if (race) title += QStringLiteral(" - ") + app_.RaceTitle();
  setWindowTitle(title);
  UpdateCommands();
}

// --- commands ---

bool CMainFrame::AppEnabled(int command, bool& enabled, bool& checked) const {
  // The return value says whether the command belongs to the frame; whether it may run now is in
  // enabled. False sends Enabled on to the handlers and the active window.
  const HALVORaceDoc* race = app_.Race();
  const int kind = app_.ActiveKind();
  checked = false;
  switch (command) {
    case cmd::kNewRace:
    case cmd::kOpenRace:
    case cmd::kExit:
    case cmd::kAbout:
    case cmd::kRaceDayGuide:
    case cmd::kSymbols:
    case cmd::kCascade:
    case cmd::kTile:
      enabled = true;
      return true;
    case cmd::kToolbar:
      enabled = true;
      checked = toolbarShown_;
      return true;
    case cmd::kCloseRace:
    case cmd::kResultsBoard:
    case cmd::kShareLive:
    case cmd::kSaveRaceAs:
    case cmd::kProperties:
    case cmd::kViewPilots:
      enabled = race != nullptr;
      return true;
    case cmd::kSaveRace:
      // An unchanged race has nothing to save, so the menu item is grey and Ctrl+S has no effect.
      enabled = race && race->modified;
      return true;
    case cmd::kViewPlanes:
      enabled = race && kind != kPlanesWindow;
      return true;
    case cmd::kViewHeats: {
      enabled = race && race->matrix.AnyClassMatrixed() && kind != kHeatsWindow;
      return true;
    }
    case cmd::kMatrix:
      enabled = MatrixEnabled(app_);
      return true;
    default:
      if (command >= cmd::kRecentFirst && command < cmd::kRecentFirst + cmd::kRecentCount) {
        // With two recent races, slots 0 and 1 are enabled and slot 2 fails 2 < 2.
        enabled = command - cmd::kRecentFirst < app_.RecentRaces().size();
        return true;
      }
      return false;
  }
}

// Asks in a fixed order: the frame, then the registered handlers, then the active window, the last
// only while a race is open. The first that knows the command decides. Run's default branch must
// keep the same order, or a command could be enabled by one party and run by another.
bool CMainFrame::Enabled(int command, bool* checked) const {
  bool enabled = false, check = false;
  bool known = AppEnabled(command, enabled, check);
  if (!known) {
    if (auto it = handlers_.find(command); it != handlers_.end()) {
      known = true;
      // A handler without an enabled function is available at all times; one without a checked
      // function is never ticked.
      enabled = !it->second.enabled || it->second.enabled();
      check = it->second.checked && it->second.checked();
    }
  }
  if (!known && app_.Race()) {
    // The active window's own commands.
    if (RaceWindow* w = app_.Window(app_.ActiveKind())) known = w->CommandState(command, enabled, check);
  }
  if (checked) *checked = check;
  // A command nobody handles is greyed, never a button that does nothing.
  return known && enabled;
}

void CMainFrame::UpdateCommands() {
  // Cleared first, so a request arriving during this pass schedules another one instead of being
  // lost.
  updatePending_ = false;
  std::map<int, std::pair<bool, bool>> states;
  for (const QPointer<QAction>& a : actions_) {
    if (!a) continue;
    const int command = a->data().toInt();
    // A command can sit in a menu and on a toolbar at once; the map works its state out once per
    // pass and gives both the same answer.
    auto it = states.find(command);
    if (it == states.end()) {
      bool checked = false;
      const bool enabled = Enabled(command, &checked);
      it = states.emplace(command, std::make_pair(enabled, checked)).first;
    }
    a->setEnabled(it->second.first);
    if (a->isCheckable()) a->setChecked(it->second.second);
  }
}

// Many requests before the event loop turns end in a single pass, because the flag is already set
// after the first.
void CMainFrame::ScheduleUpdate() {
  if (updatePending_) return;
  updatePending_ = true;
  QTimer::singleShot(0, this, [this] { UpdateCommands(); });
}

void CMainFrame::Run(int command) {
  // Checked again here because the save shortcut is never greyed and an action's shown state may
  // be older than the race's.
  if (!Enabled(command)) return;
  switch (command) {
    case cmd::kNewRace:
      app_.NewRace();
      break;
    case cmd::kOpenRace:
      app_.OpenRace();
      break;
    case cmd::kCloseRace:
      app_.CloseRace();
      break;
    case cmd::kSaveRace:
      app_.SaveRace();
      break;
    case cmd::kSaveRaceAs:
      app_.SaveRaceAs();
      break;
    case cmd::kProperties:
      app_.Properties();
      break;
    case cmd::kViewPilots:
      app_.ViewPilots();
      break;
    case cmd::kViewPlanes:
      app_.ViewPlanes();
      break;
    case cmd::kViewHeats:
      app_.ViewHeats();
      break;
    case cmd::kMatrix:
      (void)RunMatrix(app_);  // what went wrong has been shown
      break;
    case cmd::kCascade:
      client_->cascadeSubWindows();
      break;
    case cmd::kTile:
      client_->tileSubWindows();
      break;
    case cmd::kToolbar:
      ToggleToolbar();
      break;
    case cmd::kAbout:
      app_.About();
      break;
    case cmd::kShareLive:
      app_.ShareLive();
      break;
    case cmd::kResultsBoard:
      if (LiveFeed* live = app_.Live()) live->ShowBoard();
      break;
    case cmd::kRaceDayGuide:
      ShowHelpWindow(guide_, MakeGuideWindow, this);
      break;
    case cmd::kSymbols:
      ShowHelpWindow(symbols_, MakeSymbolsWindow, this);
      break;
    case cmd::kExit:
      // Goes through closeEvent, so leaving by the menu meets the same QueryExit as the window's
      // close button.
      close();
      break;
    default:
      if (command >= cmd::kRecentFirst && command < cmd::kRecentFirst + cmd::kRecentCount) {
        app_.OpenRecent(command - cmd::kRecentFirst);
      } else if (auto it = handlers_.find(command); it != handlers_.end()) {
        if (it->second.run) it->second.run();
      } else if (RaceWindow* w = app_.Window(app_.ActiveKind())) {
        w->RunCommand(command);
      }
      break;
  }
  ScheduleUpdate();
}

void CMainFrame::ToggleToolbar() {
  toolbarShown_ = !toolbarShown_;
  // The same rule as in UpdateFrame: at most one of the two bars shows, chosen by the current
  // menu.
  const bool raceBar = menuResource_ != kNoRaceMenu;
  raceBar_->setVisible(raceBar && toolbarShown_);
  startBar_->setVisible(!raceBar && toolbarShown_);
}

// --- context menus ---

QMenu* CMainFrame::BuildContextMenu(int typeOrResource, QWidget* parent) {
  int resource = typeOrResource;
  // Numbers in this range are view types, which the race translates into a menu resource, so they
  // need an open race; other numbers are taken as resources directly. The result is null without a
  // race for a view type, or for an empty layout.
  if (typeOrResource >= kPilotsMenuType && typeOrResource <= kPlanesContextType) {
    if (!app_.Race()) return nullptr;
    resource = app_.Race()->MenuForViewType(typeOrResource);
  }
  const MenuLayout layout = ContextMenuOf(resource);
  if (layout.empty()) return nullptr;
  auto* menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("contextMenu%1").arg(resource));
  // The menu deletes itself on closing and its actions go with it, so a caller must not keep the
  // pointer.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  BuildMenus(menu, layout);
  // Done at once, not scheduled, so the menu does not open with its commands in their unset state.
  UpdateCommands();
  return menu;
}

void CMainFrame::PopupContextMenu(int typeOrResource, const QPoint& globalPos) {
  if (QMenu* menu = BuildContextMenu(typeOrResource, this)) menu->popup(globalPos);
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) {
  if (!app_.Race()) {
    QMainWindow::contextMenuEvent(event);
    return;
  }
  PopupContextMenu(kMainContextMenu, event->globalPos());
}

// --- status line ---

void CMainFrame::SetStatusText(const QString& text) { statusBar()->showMessage(text); }

void CMainFrame::StartPrintStatus() {
  // Repeated calls keep the one running timer. The first text comes 5 seconds after the start,
  // then one every 5 seconds.
  if (printTimer_) return;
  printTimer_ = new QTimer(this);
  printTimer_->setObjectName(QStringLiteral("printStatusTimer"));
  connect(printTimer_, &QTimer::timeout, this, [this] { SetStatusText(app_.PrintStatus()); });
  printTimer_->start(5000);
}

// The sub window takes ownership of the widget, so with this attribute closing the child deletes
// both.
QMdiSubWindow* CMainFrame::AddChild(QWidget* window) {
  QMdiSubWindow* sub = client_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  return sub;
}

// --- dropped race files ---

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Takes any dragged address; whether it is a local race file is only tested at the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (!OpenDropped(event->mimeData()->urls())) return;
  event->acceptProposedAction();
}

// True means that opening has been scheduled, not that it has worked; false leaves the drop
// unaccepted.
bool CMainFrame::OpenDropped(const QList<QUrl>& urls) {
  if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
  // One race at a time: the first file dropped is the one opened, once the
  // drop has returned (the save question may need the event loop).
  const QString path = urls.first().toLocalFile();
  // Anything but a race file is refused before the open race is touched.
  if (!path.endsWith(QStringLiteral(".rwr"), Qt::CaseInsensitive)) {
    // The message box waits for the drop to return as well. The path is captured by copy because
    // the list of addresses may be gone by then.
    QTimer::singleShot(0, this, [this, path] {
      app_.GetPrompter().Error(
          Msg(app_text::kNotARaceFile, QFileInfo(path).fileName().toStdString().c_str()));
    });
    return false;
  }
  QTimer::singleShot(0, this, [this, path] { app_.OpenRaceFile(path); });
  return true;
}

// --- position and close ---

void CMainFrame::RestorePosition() {
  SettingsStore& s = app_.Settings();
  resize(900, 640);
  // The default size set above stands on a first start.
  if (s.GetInt(kSwitches, kFirstTime, 0) == 0) return;
  const int top = s.GetInt(kWindows, "Main Top", 0), bottom = s.GetInt(kWindows, "Main Bot", 0);
  const int left = s.GetInt(kWindows, "Main Left", 0), right = s.GetInt(kWindows, "Main Right", 0);
  // Nothing stored yet (the values of the first start are all 0) keeps the
  // default place rather than a window of no size.
  if (right - left < 100 || bottom - top < 100) return;
  // The store holds edges, not sizes: left 100 and right 1000 give a width of 900.
  setGeometry(left, top, right - left, bottom - top);
}

void CMainFrame::StorePosition() {
  SettingsStore& s = app_.Settings();
  // Set even when no position is stored below; RestorePosition then finds zeros and falls back on
  // its size test.
  if (s.GetInt(kSwitches, kFirstTime, 0) == 0) s.SetInt(kSwitches, kFirstTime, 1);
  // The geometry of a maximized or minimized window is not its normal place, so the values stored
  // earlier are kept.
  if (isMaximized() || isMinimized()) return;
  const QRect r = geometry();
  if (r.top() <= 0 || r.left() <= 0) return;
  s.SetInt(kWindows, "Main Top", r.top());
  // Computed from the height because QRect::bottom() is one less than top plus height. Top 50 and
  // height 640 store 690, and restoring gives 640 again; with bottom() the window would lose a
  // pixel on every run.
  s.SetInt(kWindows, "Main Bot", r.top() + r.height());
  s.SetInt(kWindows, "Main Left", r.left());
  s.SetInt(kWindows, "Main Right", r.left() + r.width());
}

// A refusal from QueryExit keeps the window open, and the position is written only once closing is
// certain.
void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!app_.QueryExit()) {
    event->ignore();
    return;
  }
  StorePosition();
  event->accept();
}

}  // namespace zelta
