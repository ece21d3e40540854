// guideshots DEMO_FOLDER OUT_FOLDER: the pictures of docs/guide.md. Starts the
// race program on a copy of the demo folder under a real X server (with a
// window manager, so windows have their frames), walks a race day through the
// program's own commands and dialogs, and grabs the screen at each step.
// scripts/screenshots.sh sets up the X server and runs it.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "app/board/LiveFeed.h"
#include "app/board/ResultsBoard.h"
#include "app/shell/AppPictures.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CMdiClientWnd.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "common/MemorySettings.h"

namespace zelta {

namespace {

QString g_out;
int g_failures = 0;

// Lets the program run (paint, lay out, animate) for a while.
void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// The screen around the main window, which the dialogs sit over.
void Shoot(const QString& name, QWidget* main) {
  Wait(400);
  const QRect area = main->frameGeometry().adjusted(-8, -8, 8, 8) & main->screen()->geometry();
  const QPixmap shot = main->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  const QString path = g_out + QStringLiteral("/") + name + QStringLiteral(".png");
  if (!shot.save(path)) {
    std::fprintf(stderr, "guideshots: cannot write %s\n", qPrintable(path));
    ++g_failures;
  } else {
    std::printf("%s\n", qPrintable(path));
  }
}

// Handles the modal dialogs the next command opens, in order: each handler
// gets the dialog and must close it. A dialog with no handler left is
// cancelled and counted as a failure, so the walk never hangs.
class Dialogs : public QObject {
 public:
  using Handler = std::function<void(QDialog*)>;
  Dialogs() {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(20);
  }
  void Then(Handler h) { handlers_.push_back(std::move(h)); }
  // Message boxes no handler waits for go here (none: they count as unexpected).
  void OtherBoxes(Handler h) { boxes_ = std::move(h); }
  bool Done() const { return handlers_.empty(); }

 private:
  void Poll() {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || dlg == busy_) return;
    busy_ = dlg;
    Handler h;
    if (handlers_.empty() && boxes_ && qobject_cast<QMessageBox*>(dlg)) {
      h = boxes_;
    } else if (!handlers_.empty()) {
      h = std::move(handlers_.front());
      handlers_.pop_front();
    }
    // Run outside the poll: a handler that opens another dialog must not
    // stop the timer that drives it.
    QTimer::singleShot(0, dlg, [this, h = std::move(h), dlg] {
      if (h) {
        h(dlg);
      } else {
        std::fprintf(stderr, "guideshots: unexpected dialog %s\n", qPrintable(dlg->objectName()));
        ++g_failures;
        dlg->reject();
      }
      busy_ = nullptr;
    });
  }
  QTimer timer_;
  std::deque<Handler> handlers_;
  Handler boxes_;
  QDialog* busy_ = nullptr;
};

// Keys and clicks as the window system would send them.
void KeyClicks(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}
void MouseClick(QWidget* w, QPoint at) {
  const QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

template <class W>
W* Field(QDialog* dlg, const char* name) {
  W* w = dlg->findChild<W*>(QString::fromLatin1(name));
  if (!w) {
    std::fprintf(stderr, "guideshots: %s has no %s\n", qPrintable(dlg->objectName()), name);
    ++g_failures;
  }
  return w;
}

// Types into a field as the director would: focus, select all, keys.
void Type(QDialog* dlg, const char* name, const QString& text) {
  QWidget* w = Field<QWidget>(dlg, name);
  if (!w) return;
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
    w = combo->lineEdit();
  } else if (!qobject_cast<QLineEdit*>(w)) {
    if (auto* edit = w->findChild<QLineEdit*>()) w = edit;  // an edit with arrows
  }
  w->setFocus(Qt::TabFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  KeyClicks(w, text);
}

// OK, as the director presses it.
void Ok(QDialog* dlg) {
  if (auto* box = dlg->findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) {
      ok->click();
      return;
    }
  }
  dlg->accept();
}

void Click(QDialog* dlg, const char* name) {
  if (auto* b = Field<QAbstractButton>(dlg, name)) b->click();
}

// Selects a row of a list window, as a click on it would.
void SelectRow(RaceWindow* window, int row) {
  auto* view = window ? window->findChild<QTreeView*>(QStringLiteral("list")) : nullptr;
  if (!view || row >= view->model()->rowCount()) {
    std::fprintf(stderr, "guideshots: no row %d to select\n", row);
    ++g_failures;
    return;
  }
  const QRect rect = view->visualRect(view->model()->index(row, 0));
  MouseClick(view->viewport(), rect.center());
}

// Arranges the open race windows for a picture: the named one active and
// filling the client area.
void Maximise(CZELTARaceApp& app, int kind) {
  if (QMdiSubWindow* sub = app.SubWindow(kind)) {
    sub->showMaximized();
    app.Frame()->Client()->setActiveSubWindow(sub);
  }
}

void Walk(CZELTARaceApp& app, const QString& raceFile) {
  CMainFrame* frame = app.Frame();
  Dialogs dialogs;

  // 1. The program as it starts, no race open.
  Wait(1500);
  Shoot(QStringLiteral("01-start"), frame);

  // 2. A new race: its properties.
  dialogs.Then([&](QDialog* dlg) {
    Type(dlg, "edit1001", QStringLiteral("Club Pylon Day"));
    Shoot(QStringLiteral("02-new-race"), frame);
    dlg->reject();
  });
  frame->Run(cmd::kNewRace);

  // 3. The demo race, in its third round: the Pilots window.
  app.OpenRaceFile(raceFile);
  Maximise(app, kPilotsWindow);
  Shoot(QStringLiteral("03-pilots"), frame);

  // 4. Registering a pilot.
  dialogs.Then([&](QDialog* dlg) {
    Type(dlg, "combo1026", QStringLiteral("80417"));
    Type(dlg, "edit1002", QStringLiteral("Ingrid"));
    Type(dlg, "edit1003", QStringLiteral("Sørensen"));
    Type(dlg, "edit1004", QStringLiteral("12 Airfield Lane"));
    Type(dlg, "combo1010", QStringLiteral("Springfield"));
    Shoot(QStringLiteral("04-register-pilot"), frame);
    dlg->reject();
  });
  frame->Run(cmd::kAdd);

  // 5. The Planes window and a plane.
  frame->Run(cmd::kViewPlanes);
  Maximise(app, kPlanesWindow);
  SelectRow(app.Window(kPlanesWindow), 2);
  Shoot(QStringLiteral("05-planes"), frame);
  dialogs.Then([&](QDialog* dlg) {
    Shoot(QStringLiteral("06-plane"), frame);
    dlg->reject();
  });
  frame->Run(cmd::kChange);

  // 7. The Heats window: heat sheets, then heat cards.
  frame->Run(cmd::kViewHeats);
  Maximise(app, kHeatsWindow);
  Shoot(QStringLiteral("08-heat-sheets"), frame);
  frame->Run(cmd::kHeatCards);
  Shoot(QStringLiteral("09-heat-cards"), frame);
  frame->Run(cmd::kHeatSheets);

  // 10. The Matrix dialog (cancelled: the demo race keeps its heats).
  dialogs.Then([&](QDialog* dlg) {
    Shoot(QStringLiteral("07-matrix"), frame);
    dlg->reject();
  });
  frame->Run(cmd::kMatrix);

  // 11. A heat's results: the first heat of the cards not flown yet.
  frame->Run(cmd::kHeatCards);
  RaceWindow* heats = app.Window(kHeatsWindow);
  auto* heatList = heats->findChild<QTreeView*>(QStringLiteral("list"));
  int open = -1;
  for (int r = 0; r < heatList->model()->rowCount() && open < 0; ++r) {
    if (heatList->model()->index(r, 2).data().toString().startsWith(QStringLiteral("Finish=0 Time=0:00.00")))
      open = r;
  }
  SelectRow(heats, open);
  dialogs.Then([&](QDialog* dlg) {
    // Lane by lane: the time, the cuts, a lane that did not finish.
    const char* const times[][3] = {{"2", "37", "41"}, {"2", "35", "08"}, {"2", "39", "77"}};
    const char* const minutes[] = {"spin1089", "spin1090", "spin1091"};
    const char* const seconds[] = {"spin1099", "spin1100", "spin1101"};
    const char* const hundredths[] = {"spin1499", "spin1500", "spin1501"};
    for (int lane = 0; lane < 3; ++lane) {
      Type(dlg, minutes[lane], QString::fromLatin1(times[lane][0]));
      Type(dlg, seconds[lane], QString::fromLatin1(times[lane][1]));
      Type(dlg, hundredths[lane], QString::fromLatin1(times[lane][2]));
    }
    Type(dlg, "spin1155", QStringLiteral("2"));
    Type(dlg, "spin1156", QStringLiteral("1"));
    Type(dlg, "spin1157", QStringLiteral("3"));
    if (auto* dnf = Field<QAbstractButton>(dlg, "check1117"); dnf && dnf->isVisible()) dnf->click();
    Shoot(QStringLiteral("10-enter-results"), frame);
    Ok(dlg);
  });
  dialogs.Then([&](QDialog* dlg) {
    Shoot(QStringLiteral("10b-verify-scores"), frame);
    Ok(dlg);
  });
  frame->Run(cmd::kChange);

  // 12. The standings in the Pilots window, by points.
  frame->Run(cmd::kViewPilots);
  Maximise(app, kPilotsWindow);
  Shoot(QStringLiteral("11-standings"), frame);

  // 12a. The Results Board as a 1920 x 1080 screen shows it, drawn off screen.
  frame->Run(cmd::kResultsBoard);
  if (ResultsBoard* board = app.Live()->Board()) {
    board->showNormal();
    board->resize(1920, 1080);
    Wait(400);
    const QString path = g_out + QStringLiteral("/15-results-board.png");
    if (board->grab().save(path)) {
      std::printf("%s\n", qPrintable(path));
    } else {
      std::fprintf(stderr, "guideshots: cannot write %s\n", qPrintable(path));
      ++g_failures;
    }
    board->close();
  } else {
    std::fprintf(stderr, "guideshots: no Results Board\n");
    ++g_failures;
  }

  // 12b. Finish: the program names the ties in the award places; the first
  // tied pilot then gets his fly-off points.
  int box = 0;
  dialogs.OtherBoxes([&](QDialog* dlg) {
    auto* msg = qobject_cast<QMessageBox*>(dlg);
    if (++box == 2) Shoot(QStringLiteral("12a-finish"), frame);  // the first class's tie
    if (QAbstractButton* yes = msg->button(QMessageBox::Yes)) {
      yes->click();
    } else {
      msg->button(QMessageBox::Ok)->click();
    }
  });
  frame->Run(cmd::kFinish);
  dialogs.OtherBoxes({});
  SelectRow(app.Window(kPilotsWindow), 0);
  frame->UpdateCommands();
  if (frame->Enabled(cmd::kFlyOffPoints)) {
    dialogs.Then([&](QDialog* dlg) {
      Type(dlg, "spin1295", QStringLiteral("1"));
      Shoot(QStringLiteral("12-flyoff"), frame);
      dlg->reject();
    });
    frame->Run(cmd::kFlyOffPoints);
  } else {
    std::fprintf(stderr, "guideshots: the first pilot has no tie to fly off\n");
    ++g_failures;
  }

  // 13. Printing from the Heats window: what to print, then which heats.
  frame->Run(cmd::kViewHeats);
  Maximise(app, kHeatsWindow);
  dialogs.Then([&](QDialog* dlg) {
    Click(dlg, "radio1273");  // heat cards
    Shoot(QStringLiteral("13a-print-type"), frame);
    Ok(dlg);
  });
  dialogs.Then([&](QDialog* dlg) {
    Shoot(QStringLiteral("13-print"), frame);
    dlg->reject();
  });
  frame->Run(cmd::kPrint);

  // The demo copy goes without its changes.
  dialogs.Then([](QDialog* dlg) {
    if (auto* box = qobject_cast<QMessageBox*>(dlg)) box->button(QMessageBox::No)->click();
  });
  frame->Run(cmd::kCloseRace);

  if (!dialogs.Done()) {
    std::fprintf(stderr, "guideshots: a scripted dialog never showed\n");
    ++g_failures;
  }
}

}  // namespace

int Main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication::setWindowIcon(ProgramIcon());
  if (argc != 3) {
    std::fprintf(stderr, "usage: guideshots DEMO_FOLDER OUT_FOLDER\n");
    return 2;
  }
  const QString demo = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  g_out = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  QDir().mkpath(g_out);

  // The pictures never depend on what this machine has saved, and the walk
  // changes nothing saved there.
  MemorySettings settings;
  // A machine that has started the program before: no first-run question.
  settings.SetInt("Switches", "First Time", 3);
  StartupOptions options;
  options.settings = &settings;
  options.startFolder = demo;
  CZELTARaceApp app(options);
  if (!app.Startup()) return 1;
  // A small laptop's screen: every column must show its texts whole here.
  app.Frame()->showMaximized();

  QTimer::singleShot(0, &app, [&] {
    Walk(app, demo + QStringLiteral("/Spring Pylon Cup.rwr"));
    app.Frame()->close();
    QApplication::exit(g_failures == 0 ? 0 : 1);
  });
  return QApplication::exec();
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
