#include "app/shell/CZELTARaceApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "app/board/LiveFeed.h"
#include "app/commands/DialogBinder.h"
#include "app/commands/ScoringCommands.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/lists/RaceListWindow.h"
#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CMdiClientWnd.h"
#include "app/shell/PressedPointer.h"
#include "app/shell/QtSettingsStore.h"
#include "common/CommonTexts.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "forms/ShowUntilAccepted.h"
#include "live/LiveTexts.h"
#include "live/ShareLiveForm.h"
#include "print/PagePrinter.h"
#include "print/PrintQueue.h"
#include "print/PrintTexts.h"
#include "qtui/QtPrompter.h"
#include "race/RaceTexts.h"
#include "race/registration/RaceDefaults.h"
#include "race/registration/RaceProperties.h"
#include "ui_AboutDlg.h"
#include "ui_ChannelLimitsDlg.h"
#include "ui_RacePropertiesDlg.h"
#include "ui_ShareLiveDlg.h"

namespace zelta {

namespace {
constexpr const char* kSwitches = "Switches";
constexpr const char* kFirstTime = "First Time";
constexpr const char* kClientWindow = "ClientWindow";
constexpr const char* kPointer = "Pointer";
constexpr const char* kRecentSection = "Recent File List";

struct ClientDefault {
  const char* key;
  const char* value;
};
constexpr ClientDefault kClientDefaults[] = {
    {"ZELTA_ClientMsg2Text", " Pylon "},
    {"ZELTA_ClientMsg3Text", "Racing"},
    {"ClientMsg2Font", "Brush Script MT"},
    {"ClientMsg3Font", "Brush Script MT"},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A desktop entry's Exec value: the program's path quoted as the entry format
// wants it.
QString QuoteExec(const QString& path) {
  QString quoted = path;
  for (const char* c : {"\\", "\"", "`", "$"})
    quoted.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}  // namespace

CZELTARaceApp* CZELTARaceApp::instance_ = nullptr;

CZELTARaceApp::CZELTARaceApp(StartupOptions options)
    : options_(std::move(options)), printQueue_(std::make_unique<PrintQueue>()) {
  instance_ = this;
  windowFactory_ = [this](int kind, HALVORaceDoc& race) { return MakeListWindow(*this, kind, race); };
  // The print thread tells of its pages on its own thread; the answers are
  // given here, on the window's.
  printQueue_->SetListener({[this](const PagePrinted& page) {
                              QMetaObject::invokeMethod(
                                  this, [this, page] { OnPagePrinted(page); }, Qt::QueuedConnection);
                            },
                            [this](const PdfWritten& pdf) {
                              QMetaObject::invokeMethod(
                                  this, [this, pdf] { OnPdfWritten(pdf); }, Qt::QueuedConnection);
                            }});
}

CZELTARaceApp::~CZELTARaceApp() {
  printQueue_->Stop();
  if (race_) race_->RemoveObserver(this);
  for (auto& sub : windows_) {
    if (sub) delete sub;
  }
  frame_.reset();
  // The end of the run writes a changed roster back (never one that could
  // not be read, nor after a newer roster stopped the start).
  if (rosterReadable_ && exitCode_ == 0) roster_.Save(*prompter_);
  rosterLock_.reset();
  if (instance_ == this) instance_ = nullptr;
}

// --- start-up ---

bool CZELTARaceApp::Startup() {
  // 1-2: counts, animation, settings.
  documentsOpen_ = 0;
  animationAllowed_ = true;
  if (options_.settings) {
    settings_ = options_.settings;
  } else {
    ownSettings_ = std::make_unique<QtSettingsStore>();
    settings_ = ownSettings_.get();
  }
  auto* qtPrompter = new QtPrompter(QStringLiteral("ZELTARace"));
  ownPrompter_.reset(qtPrompter);
  prompter_ = options_.prompter ? options_.prompter : qtPrompter;
  startFolder_ =
      QDir(options_.startFolder.isEmpty() ? QDir::currentPath() : options_.startFolder).absolutePath();

  // Before anything is asked or read: a second copy on this roster ends here.
  if (!LockRosterFolder()) {
    rosterReadable_ = false;
    exitCode_ = 1;
    return false;
  }

  // 3-5: first-run values and the shortcut question.
  WriteFirstRunValues();

  // 6, 8, 9: the recent races, the background texts, the pointers.
  LoadRecent();
  for (int i = 0; i < 2; ++i) {
    clientText_[i] = Q(settings_->GetString(kClientWindow, kClientDefaults[i].key, kClientDefaults[i].value));
    clientFont_[i] =
        Q(settings_->GetString(kClientWindow, kClientDefaults[i + 2].key, kClientDefaults[i + 2].value));
  }
  flagPointer_ = settings_->GetInt(kPointer, "FlagPointer", 1) != 0;

  // 10-12: the main frame, the pressed pointer, dropped files, the status line.
  frame_ = std::make_unique<CMainFrame>(*this);
  live_ = std::make_unique<LiveFeed>(*settings_, frame_.get());
  connect(live_.get(), &LiveFeed::SiteNotWritten, frame_.get(), [this](const QString& reason) {
    frame_->SetStatusText(
        QString::fromUtf8(FormatText(app_text::kLiveSiteNotWritten, reason.toStdString().c_str())));
  });
  InstallScoringCommands(*this);
  qtPrompter->SetParent(frame_.get());
  if (flagPointer_) {
    pointer_ = std::make_unique<PressedPointer>();
    pointer_->Install();
  }

  // 14: the command line was read by main(); it opens no race by itself.

  // 15: the roster in the start folder.
  auto [loaded, error] = roster_.Load(S(startFolder_), *prompter_);
  switch (loaded) {
    case Roster::LoadStatus::Loaded:
    case Roster::LoadStatus::Created:
      break;
    case Roster::LoadStatus::Unreadable:
      // Reported by the loader; the file stays as it is at the end.
      rosterReadable_ = false;
      break;
    case Roster::LoadStatus::NewerFormat:
      prompter_->Error(MsgText(common_text::kNewerFormat, error));  // made by a newer program
      rosterReadable_ = false;
      exitCode_ = 1;
      return false;
  }

  // 16: the main window, then the printer queues the print status watches.
  if (options_.show) frame_->show();
  printQueue_->Watcher().OpenPrinters();
  return true;
}

bool CZELTARaceApp::LockRosterFolder() {
  auto lock =
      std::make_unique<QLockFile>(QDir(startFolder_).filePath(QStringLiteral("ZELTA_Pilots.HLV.lock")));
  // Only a holder that has died leaves a stale lock, however long ago it was taken.
  lock->setStaleLockTime(0);
  if (lock->tryLock(0)) {
    rosterLock_ = std::move(lock);
    return true;
  }
  if (lock->error() != QLockFile::LockFailedError) {
    // A folder where no lock can be made (read-only, say) cannot have its
    // roster replaced by either copy either: run unguarded rather than not at all.
    std::fprintf(stderr, "ZELTARace: no lock on the roster in %s; another copy is not kept out\n",
                 qPrintable(QDir::toNativeSeparators(startFolder_)));
    return true;
  }
  qint64 pid = 0;
  QString host, program;
  const bool known = lock->getLockInfo(&pid, &host, &program);
  const MsgText msg = Msg(app_text::kRosterInUse, S(QDir::toNativeSeparators(startFolder_)).c_str(),
                          known ? std::to_string(pid).c_str() : "?", known ? S(host).c_str() : "?");
  // Said on stderr as well, for a start from a terminal or a script; without
  // a screen (offscreen, minimal) nobody could ever close the box.
  std::fprintf(stderr, "ZELTARace: %s\n", msg.text.c_str());
  const QString platform = QGuiApplication::platformName();
  const bool screen = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
  if (options_.prompter || screen) prompter_->Error(msg);
  return false;
}

void CZELTARaceApp::WriteFirstRunValues() {
  SettingsStore& s = *settings_;
  int firstTime = s.GetInt(kSwitches, kFirstTime, 0);
  if (firstTime == 0) {
    for (const ClientDefault& d : kClientDefaults) s.SetString(kClientWindow, d.key, d.value);
    s.SetInt(kPointer, "FlagPointer", 1);
  }
  if (firstTime < 2) {
    firstTime = 2;
    s.SetInt(kSwitches, kFirstTime, firstTime);
    WriteRaceDefaults(s, RaceDefaults{});
  }
  if (firstTime < 3) {
    if (prompter_->AskYesNo(Msg(app_text::kShortcutQuestion))) {
      // A shortcut that cannot be made asks again at the next start.
      if (MakeDesktopShortcut()) s.SetInt(kSwitches, kFirstTime, 3);
    } else {
      s.SetInt(kSwitches, kFirstTime, 3);
    }
  }
}

bool CZELTARaceApp::MakeDesktopShortcut() const {
  const QString folder = options_.desktopFolder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                             : options_.desktopFolder;
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return false;
  const QString program =
      options_.programPath.isEmpty() ? QCoreApplication::applicationFilePath() : options_.programPath;

  // The icon goes beside the program's other per-user data, where the entry
  // can name it by path.
  QString icon = QStringLiteral("zeltarace");
  const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (!dataFolder.isEmpty() && QDir().mkpath(dataFolder)) {
    const QString iconPath = QDir(dataFolder).filePath(QStringLiteral("zeltarace.png"));
    if (ProgramIconImage(256).save(iconPath, "PNG")) icon = iconPath;
  }

  QSaveFile file(QDir(folder).filePath(QStringLiteral("ZELTARace.desktop")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Version=1.0\n"
                            "Name=ZELTARace\n"
                            "Comment=Run a pylon air race\n"
                            "Exec=%1\n"
                            "Path=%2\n"
                            "Icon=%3\n"
                            "Terminal=false\n"
                            "Categories=Utility;\n")
                            .arg(QuoteExec(program), startFolder_, icon);
  file.write(entry.toUtf8());
  if (!file.commit()) return false;
  return QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFileDevice::ExeOwner |
                                                    QFileDevice::ExeUser | QFileDevice::ExeGroup |
                                                    QFileDevice::ExeOther);
}

void CZELTARaceApp::LoadRecent() {
  recent_.clear();
  for (int i = 1; i <= 2; ++i) {
    const QString path = Q(settings_->GetString(kRecentSection, "File" + std::to_string(i), ""));
    if (!path.isEmpty()) recent_ << path;
  }
}

void CZELTARaceApp::AddRecent(const QString& path) {
  recent_.removeAll(path);
  recent_.prepend(path);
  while (recent_.size() > 2) recent_.removeLast();
  for (int i = 0; i < 2; ++i) {
    settings_->SetString(kRecentSection, "File" + std::to_string(i + 1),
                         i < recent_.size() ? S(recent_[i]) : "");
  }
}

QString CZELTARaceApp::ClientText(int line) const { return clientText_[line == 3 ? 1 : 0]; }
QString CZELTARaceApp::ClientFont(int line) const { return clientFont_[line == 3 ? 1 : 0]; }

// --- the race and its windows ---

RaceWindow* CZELTARaceApp::Window(int kind) const {
  QMdiSubWindow* sub = SubWindow(kind);
  return sub ? qobject_cast<RaceWindow*>(sub->widget()) : nullptr;
}

QMdiSubWindow* CZELTARaceApp::SubWindow(int kind) const {
  if (kind < kPilotsWindow || kind > kHeatsWindow) return nullptr;
  return windows_[kind - 1].data();
}

HALVOPlane* CZELTARaceApp::SelectedPlane() const {
  auto* planes = qobject_cast<HALVOPlaneView*>(Window(kPlanesWindow));
  return planes ? planes->CurrentPlane() : nullptr;
}

HALVOHeat* CZELTARaceApp::SelectedHeat() const {
  auto* heats = qobject_cast<HALVOHeatView*>(Window(kHeatsWindow));
  return heats ? heats->SelectedHeat() : nullptr;
}

void CZELTARaceApp::SetActiveKind(int kind) {
  if (activeKind_ == kind) return;
  activeKind_ = kind;
  emit StateChanged();
}

QString CZELTARaceApp::RaceTitle() const {
  if (!race_) return {};
  if (!race_->title.empty()) return Q(race_->title);
  return QFileInfo(Q(race_->path)).fileName();
}

void CZELTARaceApp::ShowWindow(int kind) {
  if (!race_) return;
  if (QMdiSubWindow* sub = SubWindow(kind)) {
    frame_->Client()->setActiveSubWindow(sub);
    return;
  }
  RaceWindow* window = windowFactory_(kind, *race_);
  if (!window) return;
  QMdiSubWindow* sub = frame_->AddChild(window);
  sub->setWindowTitle(window->Caption());
  sub->setWindowIcon(ProgramIcon());
  windows_[kind - 1] = sub;
  // The planes and heats windows stand for documents of their own.
  if (kind != kPilotsWindow) ++documentsOpen_;
  connect(sub, &QObject::destroyed, this, [this, kind] {
    if (kind != kPilotsWindow) --documentsOpen_;
    windows_[kind - 1] = nullptr;
    if (activeKind_ == kind && !closing_) {
      QMdiSubWindow* active = frame_ ? frame_->Client()->activeSubWindow() : nullptr;
      auto* w = active ? qobject_cast<RaceWindow*>(active->widget()) : nullptr;
      activeKind_ = w ? w->Kind() : (race_ ? kPilotsWindow : 0);
    }
    emit StateChanged();
  });
  connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, kind] { SetActiveKind(kind); });
  sub->installEventFilter(this);
  sub->show();
  frame_->Client()->setActiveSubWindow(sub);
  SetActiveKind(kind);
}

void CZELTARaceApp::CloseWindow(int kind) {
  QMdiSubWindow* sub = SubWindow(kind);
  if (!sub) return;
  if (RaceWindow* w = Window(kind)) w->SaveSettings();
  sub->removeEventFilter(this);
  delete sub;
}

bool CZELTARaceApp::eventFilter(QObject* watched, QEvent* event) {
  auto* sub = qobject_cast<QMdiSubWindow*>(watched);
  if (sub && event->type() == QEvent::Close) {
    auto* w = qobject_cast<RaceWindow*>(sub->widget());
    if (w && w->Kind() == kPilotsWindow && !closing_) {
      // The Pilots window is the race's own: closing it closes the race,
      // through the save question.
      event->ignore();
      QTimer::singleShot(0, this, [this] { CloseRace(); });
      return true;
    }
    // Settings of a window (column widths) are kept when it goes, whoever closes it.
    if (w) w->SaveSettings();
  }
  return QObject::eventFilter(watched, event);
}

void CZELTARaceApp::RaceChanged(ViewTarget target, int hint) {
  for (int kind = kPilotsWindow; kind <= kHeatsWindow; ++kind) {
    QMdiSubWindow* sub = SubWindow(kind);
    RaceWindow* w = Window(kind);
    if (!sub || !w) continue;
    const bool mine = target == ViewTarget::MainFrame ||
                      (target == ViewTarget::Race && kind == kPilotsWindow) ||
                      (target == ViewTarget::Planes && kind == kPlanesWindow) ||
                      (target == ViewTarget::Heats && kind == kHeatsWindow);
    if (!mine) continue;
    w->Refresh(target, hint);
    sub->setWindowTitle(w->Caption());
  }
  emit StateChanged();
}

void CZELTARaceApp::TakeRace(std::unique_ptr<HALVORaceDoc> race) {
  race_ = std::move(race);
  race_->RecomputeMenus();
  race_->AddObserver(this);
  race_->SetKeeper(&recovery_);
  if (live_) live_->Attach(race_.get());
  ++documentsOpen_;
  // A plane in mid-flight leaves the board at once when a race opens.
  frame_->Client()->StopFlight();
  activeKind_ = kPilotsWindow;
  AddRecent(Q(race_->path));
  ShowWindow(kPilotsWindow);
  emit StateChanged();
}

// --- file commands ---

void CZELTARaceApp::NewRace() {
  if (race_ && !CloseRace()) return;
  PropertiesContext ctx{*settings_, *prompter_};
  // The plane does not fly while the director fills the new race in.
  const bool wasAllowed = animationAllowed_;
  animationAllowed_ = false;
  std::unique_ptr<HALVORaceDoc> race =
      zelta::NewRace(ctx, S(startFolder_), DialogFor<Ui::RacePropertiesDlg, RacePropertiesForm>(frame_.get()),
                     DialogFor<Ui::ChannelLimitsDlg, ChannelLimitsForm>(frame_.get()));
  animationAllowed_ = wasAllowed;
  if (!race) return;
  // Nothing may have opened a race while the dialogs were up; should one be
  // open all the same, it goes through the save question before this one.
  if (race_ && !CloseRace()) return;
  TakeRace(std::move(race));
}

void CZELTARaceApp::OpenRace() {
  QFileDialog dialog(frame_.get(), QStringLiteral("Open Race"), startFolder_,
                     QString::fromUtf8(Text(app_text::kRaceFileFilter)));
  dialog.setObjectName(QStringLiteral("OpenRaceDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("rwr"));
  if (race_) dialog.setDirectory(QFileInfo(Q(race_->path)).absolutePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenRaceFile(dialog.selectedFiles().first());
}

void CZELTARaceApp::OpenRecent(int index) {
  if (index < 0 || index >= recent_.size()) return;
  OpenRaceFile(recent_[index]);
}

bool CZELTARaceApp::OpenRaceFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  // The new file is read first: a file that cannot be used leaves the open
  // race as it was.
  std::unique_ptr<HALVORaceDoc> race;
  auto [loaded, error] = HALVORaceDoc::Load(S(absolute), race);
  switch (loaded) {
    case HALVORaceDoc::LoadStatus::Ok:
      break;
    case HALVORaceDoc::LoadStatus::Failed:
      prompter_->Error(MsgText(race_text::kRaceNotRead, error));  // the race file could not be read
      return false;
    case HALVORaceDoc::LoadStatus::NewerFormat:
      // A newer program's race is refused; the open race and the roster
      // (with the day's new pilots) stay, and nothing of that file is written.
      prompter_->Error(Msg(app_text::kNewerRaceRefused, S(QFileInfo(absolute).fileName()).c_str()));
      return false;
  }
  race->path = S(absolute);
  // Work the program lost when it last ended is offered back.
  if (std::unique_ptr<HALVORaceDoc> recovered = OfferRecovery(*race, *prompter_)) race = std::move(recovered);
  // One race at a time: the open one is closed first, through the save question.
  if (race_ && !CloseRace()) return false;
  TakeRace(std::move(race));
  return true;
}

bool CZELTARaceApp::AskSave() {
  if (!race_ || !race_->modified) return true;
  switch (prompter_->AskYesNoCancel(Msg(app_text::kSaveChangesQuestion, S(RaceTitle()).c_str()))) {
    case MsgAnswer::Yes:
      return SaveRace();
    case MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

bool CZELTARaceApp::CloseRace() {
  if (!race_) return true;
  if (!AskSave()) return false;
  closing_ = true;
  CloseWindow(kHeatsWindow);
  CloseWindow(kPlanesWindow);
  CloseWindow(kPilotsWindow);
  closing_ = false;
  race_->RemoveObserver(this);
  // Saved or let go by the director's answer: the recovery file has done its work.
  recovery_.Closed(*race_);
  race_->SetKeeper(nullptr);
  if (live_) live_->Attach(nullptr);
  race_.reset();
  --documentsOpen_;
  activeKind_ = 0;
  emit StateChanged();
  if (frame_) frame_->Client()->viewport()->update();
  return true;
}

bool CZELTARaceApp::SaveRace() {
  if (!race_) return false;
  Status saved = race_->Save();
  if (!saved.ok()) {
    prompter_->Error(Msg(race_text::kRaceNotSaved, race_->path.c_str(), saved.message().c_str()));
    return false;
  }
  emit StateChanged();
  return true;
}

bool CZELTARaceApp::SaveRaceAs() {
  if (!race_) return false;
  QFileDialog dialog(frame_.get(), QStringLiteral("Save Race As"), QFileInfo(Q(race_->path)).absolutePath(),
                     QString::fromUtf8(Text(app_text::kRaceFileFilter)));
  dialog.setObjectName(QStringLiteral("SaveRaceAsDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("rwr"));
  dialog.selectFile(QFileInfo(Q(race_->path)).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return SaveRaceAs(dialog.selectedFiles().first());
}

bool CZELTARaceApp::SaveRaceAs(const QString& path) {
  if (!race_) return false;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  Status saved = race_->SaveAs(S(absolute));
  if (!saved.ok()) {
    prompter_->Error(Msg(race_text::kRaceNotSaved, S(absolute).c_str(), saved.message().c_str()));
    return false;
  }
  AddRecent(absolute);
  emit StateChanged();
  return true;
}

void CZELTARaceApp::Properties() {
  if (!race_) return;
  PropertiesContext ctx{*settings_, *prompter_};
  zelta::RaceProperties(ctx, *race_, DialogFor<Ui::RacePropertiesDlg, RacePropertiesForm>(frame_.get()),
                        DialogFor<Ui::ChannelLimitsDlg, ChannelLimitsForm>(frame_.get()));
  // The classes may have changed, and with them the menus.
  emit StateChanged();
}

void CZELTARaceApp::ViewPilots() { ShowWindow(kPilotsWindow); }
void CZELTARaceApp::ViewPlanes() { ShowWindow(kPlanesWindow); }
void CZELTARaceApp::ViewHeats() { ShowWindow(kHeatsWindow); }

void CZELTARaceApp::About() {
  QDialog dialog(frame_.get());
  Ui::AboutDlg ui;
  ui.setupUi(&dialog);
  ui.picture239->setPixmap(QPixmap::fromImage(AboutPicture()));
  ui.labelName->setText(QString::fromUtf8(Text(app_text::kAboutName)));
  ui.text1344->setText(QString::fromUtf8(Text(app_text::kAboutVersion)));
  dialog.exec();
}

void CZELTARaceApp::ShareLive() {
  if (!race_ || !live_) return;
  ShareLiveForm form(settings_->GetInt("Live", "Port", ShareLiveForm::kDefaultPort),
                     settings_->GetInt("Live", "AllNetworks", 0) != 0);
  if (!ShowUntilAccepted(form, DialogFor<Ui::ShareLiveDlg, ShareLiveForm>(frame_.get()), *prompter_)) return;
  settings_->SetInt("Live", "Port", form.port);
  settings_->SetInt("Live", "AllNetworks", form.allNetworks ? 1 : 0);
  const Status shared = live_->Share(form.port, form.allNetworks);
  if (!shared.ok()) {
    prompter_->Error(Msg(live_text::kPortTaken, form.allNetworks ? "all networks" : "this computer",
                         form.port, shared.message().c_str()));
  }
}

bool CZELTARaceApp::QueryExit() {
  // Pages not yet printed would be lost, those of a PDF the director asked
  // for as well: the director decides first.
  if (const int waiting = printQueue_->Waiting() + printQueue_->WaitingForPdf(); waiting > 0) {
    if (!prompter_->AskYesNo(Msg(print_text::kPagesWaiting, waiting))) return false;
  }
  if (!CloseRace()) return false;
  // The page in hand goes to its printer; the thread ends without waiting
  // for its job to show.
  printQueue_->Stop();
  return true;
}

void CZELTARaceApp::ShellOpen(const QString& path) {
  if (!frame_) return;
  frame_->raise();
  frame_->activateWindow();
  const std::string name = S(QFileInfo(path).fileName());
  // A command in the middle of its dialogs (New Race, above all) would find
  // its race replaced under it: nothing opens until it is done.
  if (QApplication::activeModalWidget()) {
    frame_->SetStatusText(Q(FormatText(app_text::kShellOpenBusy, name.c_str())));
    return;
  }
  // Only a race closes a race: the print document and the planes and heats
  // windows are part of none.
  if (race_) {
    frame_->SetStatusText(Q(FormatText(app_text::kShellOpenRefused, name.c_str())));
    return;
  }
  OpenRaceFile(path);
}

// --- printing ---

bool CZELTARaceApp::PrintPages(const std::vector<std::string>& pages, const std::string& reportName) {
  if (pages.empty()) return true;
  const std::string name = reportName.empty() ? S(QFileInfo(Q(pages.front())).fileName()) : reportName;
  PrintQueueWatcher& watcher = printQueue_->Watcher();
  // Looked at again for every report: the printer seen at start-up may have
  // been removed, or another made the default, since.
  watcher.Refresh();
  if (watcher.DefaultPrinter().empty()) {
    OfferPdf(print_text::kNotPrinted, name, pages, watcher.LastError());
    return false;
  }
  StartPrinting();
  const int report = printQueue_->PrintReport(pages);
  reports_[report] = QueuedReport{name, pages, pages.size(), false};
  if (frame_) frame_->SetStatusText(PrintStatus());
  return true;
}

QString CZELTARaceApp::PrintStatus() { return Q(printQueue_->StatusText()); }

void CZELTARaceApp::StartPrinting() {
  if (printDocument_) return;
  printDocument_ = true;
  AddDocument();
  if (frame_) frame_->StartPrintStatus();
}

void CZELTARaceApp::OnPagePrinted(const PagePrinted& page) {
  auto it = reports_.find(page.report);
  if (it == reports_.end()) return;
  QueuedReport& report = it->second;
  const bool tell = !page.reached && !report.told;
  if (tell) report.told = true;
  const std::string name = report.name;
  const std::vector<std::string> pages = report.pages;
  if (--report.left == 0) reports_.erase(it);
  if (tell) OfferPdf(print_text::kPartlyPrinted, name, pages, page.error);
}

void CZELTARaceApp::OfferPdf(int textId, const std::string& name, const std::vector<std::string>& pages,
                             const std::string& reason) {
  const std::string pdf = ReportPdfPath(pages.front());
  if (!prompter_->AskYesNo(Msg(textId, name.c_str(), reason.c_str(), pdf.c_str()), MsgIcon::Warning)) return;
  StartPrinting();
  printQueue_->PrintReportToPdf(pages, pdf, name);
}

void CZELTARaceApp::OnPdfWritten(const PdfWritten& pdf) {
  if (pdf.ok) {
    prompter_->Information(Msg(print_text::kPdfWritten, pdf.file.c_str()));
  } else {
    prompter_->Error(Msg(print_text::kPdfFailed, pdf.file.c_str(), pdf.error.c_str()));
  }
}

}  // namespace zelta
