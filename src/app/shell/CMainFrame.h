#pragma once
// The main window: the area behind the race's windows, the start and race
// toolbars, the menu bar of the active window kind, the context menu, the
// status line, and the window position kept between runs. Every command of
// every menu, toolbar and context menu comes through Run, and one update
// pass sets every action's enabled and checked state from its rule.
#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <map>
#include <vector>

#include "app/shell/Commands.h"
#include "app/shell/HelpWindows.h"

class QAction;
class QMenu;
class QToolBar;
class QMdiSubWindow;
class QTimer;

namespace zelta {

class CZELTARaceApp;
class CMdiClientWnd;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(CZELTARaceApp& app);
  ~CMainFrame() override;

  CMdiClientWnd* Client() const { return client_; }
  QToolBar* StartToolbar() const { return startBar_; }
  QToolBar* RaceToolbar() const { return raceBar_; }
  bool ToolbarShown() const { return toolbarShown_; }
  // The menu bar or toolbar resource in use (128 without a race).
  int MenuResource() const { return menuResource_; }

  // Runs a command as its menu item would; nothing when it is disabled.
  void Run(int command);
  // Whether a command is enabled now (and checked, when asked).
  bool Enabled(int command, bool* checked = nullptr) const;
  // Sets every action's state from its rule. Runs after every command and
  // change; tests may call it to see the state at once.
  void UpdateCommands();
  // Swaps the menu bar and race toolbar to the active window kind and the
  // race's classes.
  void UpdateFrame();

  // Opens a context menu of a window type (404-406) or 230 at a screen point.
  void PopupContextMenu(int typeOrResource, const QPoint& globalPos);
  // The menu built for a layout, for windows that open it themselves.
  QMenu* BuildContextMenu(int typeOrResource, QWidget* parent);

  // The status line (simple mode).
  void SetStatusText(const QString& text);
  // Timer 1: the print status in the status line every five seconds, from
  // the first print on.
  void StartPrintStatus();
  QTimer* PrintStatusTimer() const { return printTimer_; }

  // Files dropped on the window: the first local one is opened as the race.
  bool OpenDropped(const QList<QUrl>& urls);

  // Adds a race window's frame to the client area.
  QMdiSubWindow* AddChild(QWidget* window);

  // Application-level command handlers for later windows and dialogs: a rule
  // (empty: always enabled) and what the command does.
  struct Handler {
    std::function<void()> run;
    std::function<bool()> enabled;
    std::function<bool()> checked;
  };
  void SetHandler(int command, Handler handler) { handlers_[command] = std::move(handler); }

  // The window position rule at a close (public for the close test).
  void StorePosition();
  void RestorePosition();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus(QMenu* menu, const MenuLayout& layout);
  QAction* MakeAction(int command, const QString& text, QObject* parent);
  void FillToolbar(QToolBar* bar, const ToolbarLayout& layout);
  void FillRecent(QMenu* menu);
  void FillWindowList(QMenu* menu);
  void ToggleToolbar();
  void ScheduleUpdate();
  bool AppEnabled(int command, bool& enabled, bool& checked) const;

  CZELTARaceApp& app_;
  CMdiClientWnd* client_ = nullptr;
  QToolBar* startBar_ = nullptr;
  QToolBar* raceBar_ = nullptr;
  bool toolbarShown_ = true;
  int menuResource_ = kNoRaceMenu;
  int toolbarResource_ = kNoRaceMenu;
  std::vector<QPointer<QAction>> actions_;
  QPointer<HelpWindow> guide_, symbols_;
  std::map<int, Handler> handlers_;
  bool updatePending_ = false;
  QTimer* printTimer_ = nullptr;
};

}  // namespace zelta
