#pragma once
// The race program's application object: start-up and settings, the roster,
// the one current race with its three windows, the file commands and the
// counts the main window's background animation reads.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/lists/RaceWindow.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceRecovery.h"
#include "race/Roster.h"

class QLockFile;
class QMdiSubWindow;

namespace zelta {

class LiveFeed;

class CMainFrame;
class PrintQueue;
class Prompter;
struct PagePrinted;
struct PdfWritten;
class SettingsStore;
class PressedPointer;

// What a start can be given instead of the real machine's (tests, a second
// set-up). Empty values take the real ones.
struct StartupOptions {
  SettingsStore* settings = nullptr;  // QSettings("Kelvane", "ZELTARace")
  Prompter* prompter = nullptr;       // message boxes over the main window
  QString startFolder;                // the current folder: roster, html folder, trace log
  QString desktopFolder;              // where the desktop shortcut goes
  QString programPath;                // the shortcut's target
  bool show = true;                   // show the main window at the end
};

class CZELTARaceApp : public QObject, public RaceObserver {
  Q_OBJECT
 public:
  static constexpr const char* kVersion = ZELTA_VERSION;

  explicit CZELTARaceApp(StartupOptions options = {});
  ~CZELTARaceApp() override;
  static CZELTARaceApp* Instance() { return instance_; }

  // Start-up, step by step; false ends the program (exitCode then says how).
  bool Startup();
  int ExitCode() const { return exitCode_; }

  SettingsStore& Settings() { return *settings_; }
  Prompter& GetPrompter() { return *prompter_; }
  Roster& GetRoster() { return roster_; }
  CMainFrame* Frame() const { return frame_.get(); }
  RaceRecovery& Recovery() { return recovery_; }
  // The live results of the open race (Results Board, html/live).
  LiveFeed* Live() const { return live_.get(); }
  const QString& StartFolder() const { return startFolder_; }

  // --- the race and its windows ---
  HALVORaceDoc* Race() const { return race_.get(); }
  RaceWindow* Window(int kind) const;
  QMdiSubWindow* SubWindow(int kind) const;
  // The planes and heats documents' current items, chosen in their windows:
  // none while the window is closed or no row has been chosen.
  HALVOPlane* SelectedPlane() const;
  HALVOHeat* SelectedHeat() const;
  int ActiveKind() const { return activeKind_; }
  void SetActiveKind(int kind);
  // Makes a race window of a kind; the list windows plug in here.
  using WindowFactory = std::function<RaceWindow*(int kind, HALVORaceDoc& race)>;
  void SetWindowFactory(WindowFactory factory) { windowFactory_ = std::move(factory); }

  // Documents that exist (race, planes, heats, print); the plane flies only
  // while there are none and the animation is allowed.
  int DocumentsOpen() const { return documentsOpen_; }
  void AddDocument() { ++documentsOpen_; }
  void RemoveDocument() { --documentsOpen_; }
  bool AnimationAllowed() const { return animationAllowed_; }
  void SetAnimationAllowed(bool on) { animationAllowed_ = on; }
  bool MayAnimate() const { return documentsOpen_ == 0 && animationAllowed_; }

  // --- settings read at start-up ---
  QString ClientText(int line) const;  // 2 or 3
  QString ClientFont(int line) const;
  bool FlagPointer() const { return flagPointer_; }
  QStringList RecentRaces() const { return recent_; }

  // --- commands the application handles ---
  void NewRace();
  void OpenRace();  // the file dialog
  // Opens a race file; a race already open is closed first through the save
  // question (false when the director cancelled it or the file is unusable).
  bool OpenRaceFile(const QString& path);
  void OpenRecent(int index);
  // The save question, then the close; false when the director cancelled.
  bool CloseRace();
  bool SaveRace();
  bool SaveRaceAs();
  bool SaveRaceAs(const QString& path);
  void Properties();
  void ViewPilots();
  void ViewPlanes();
  void ViewHeats();
  void About();
  // File > Share Live Results...: asks for the port and the networks, then serves.
  void ShareLive();
  // The save question and the close; false when cancelled.
  bool QueryExit();
  // A race file from the desktop: opened when no document exists, refused
  // (said in the status line, the window raised) otherwise.
  void ShellOpen(const QString& path);

  // The race's title as its windows and the save question name it.
  QString RaceTitle() const;

  // --- printing ---
  // Prints the pages of one report (absolute paths, in the order the writer
  // wrote them) on the default printer, one at a time; `reportName` names
  // the report in messages. When no printer can be used the director is
  // told and offered one PDF file of the report beside its pages; a page
  // that fails later is told the same way, once per report. False when
  // nothing went to the printer.
  bool PrintPages(const std::vector<std::string>& pages, const std::string& reportName);
  PrintQueue& Printing() { return *printQueue_; }
  // The status line's print text now (pages waiting, jobs in the printer queues).
  QString PrintStatus();

  // The shortcut of the first start: a desktop entry for this program.
  bool MakeDesktopShortcut() const;

  void RaceChanged(ViewTarget target, int hint) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The race, the active window kind or the race's classes changed: menus,
  // toolbars, captions and command states follow.
  void StateChanged();

 private:
  bool LockRosterFolder();
  void WriteFirstRunValues();
  void LoadRecent();
  void AddRecent(const QString& path);
  void TakeRace(std::unique_ptr<HALVORaceDoc> race);
  void StartPrinting();
  void OnPagePrinted(const PagePrinted& page);
  void OnPdfWritten(const PdfWritten& pdf);
  void OfferPdf(int textId, const std::string& name, const std::vector<std::string>& pages,
                const std::string& reason);
  void CloseWindow(int kind);
  void ShowWindow(int kind);
  bool AskSave();

  static CZELTARaceApp* instance_;
  StartupOptions options_;
  std::unique_ptr<SettingsStore> ownSettings_;
  SettingsStore* settings_ = nullptr;
  std::unique_ptr<Prompter> ownPrompter_;
  Prompter* prompter_ = nullptr;
  QString startFolder_;
  Roster roster_;
  bool rosterReadable_ = true;
  // Held from start-up until the roster is written at the end: a second copy
  // on the same folder would write its own roster over this one's.
  std::unique_ptr<QLockFile> rosterLock_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<PressedPointer> pointer_;
  std::unique_ptr<HALVORaceDoc> race_;
  // The board, html/live: after race_, so it lets the race go before the race does.
  std::unique_ptr<LiveFeed> live_;
  // Every counted change of the open race reaches its recovery file at once.
  RaceRecovery recovery_;
  QPointer<QMdiSubWindow> windows_[3];
  WindowFactory windowFactory_;
  int activeKind_ = 0;
  int documentsOpen_ = 0;
  bool animationAllowed_ = true;
  bool flagPointer_ = true;
  QString clientText_[2], clientFont_[2];
  QStringList recent_;
  int exitCode_ = 0;
  bool closing_ = false;

  // The print queue with its thread and printer-queue watcher; the print
  // document counts as open from the first print on.
  std::unique_ptr<PrintQueue> printQueue_;
  bool printDocument_ = false;
  struct QueuedReport {
    std::string name;
    std::vector<std::string> pages;
    size_t left = 0;    // pages the thread has not told of yet
    bool told = false;  // the director heard of a failed page
  };
  std::map<int, QueuedReport> reports_;
};

}  // namespace zelta
