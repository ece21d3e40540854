#pragma once
// For the list window tests: a race built in code and saved where the program
// opens it, the program started on it, and the director's hands on a list
// (clicks on rows, beside them and on the header, keys) as mouse and key
// events sent to the view.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/WindowDirector.h"

namespace zelta {

using Texts = QStringList;

// Texts in a failure message as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A race as registration and the matrix would have left it: pilots paid and
// signed, each with a safety-checked primary plane unless told otherwise.
struct RaceBuilder {
  RaceBuilder() {
    race.title = "Club Race";
    race.saveReminder = 0;
  }
  // The new pilot's number.
  int Pilot(const std::string& first, const std::string& last, int cls, int channel, bool withPlane = true) {
    const int n = static_cast<int>(race.pilots.size()) + 1;
    auto p = std::make_unique<HALVOPilot>(n);
    p->firstName = first;
    p->lastName = last;
    p->ama = std::to_string(7000 + n);
    p->SetClass(cls);
    p->channel = channel;
    p->paid = p->waiver = 1;
    race.pilots.push_back(std::move(p));
    if (withPlane) Plane(n, 0, 1);
    return n;
  }
  int Plane(int pilot, int backup, int safety) {
    auto plane = std::make_unique<HALVOPlane>();
    plane->number = static_cast<int>(race.planes.size()) + 1;
    plane->pilot = pilot;
    plane->backup = backup;
    plane->safetyChecked = safety;
    plane->type = plane->colour = plane->engine = "Unknown";
    HALVOPilot& p = *race.pilots[static_cast<size_t>(pilot - 1)];
    p.planeSlots[p.planeCount++] = plane->number;
    race.planes.push_back(std::move(plane));
    return race.planes.back()->number;
  }
  // A round of a class: its heats' lanes by pilot number (0 empty).
  void Round(int ci, std::vector<std::array<int, 4>> heats, bool complete = false) {
    HALVOMatrix& m = race.matrix.ClassMatrix(ci);
    m.SetClass(ci);
    m.lanesPerHeat = 4;
    race.matrix.matrixed[static_cast<size_t>(ci)] = 1;
    HALVORound* round = m.AddRound(std::make_unique<HALVORound>());
    for (const auto& lanes : heats) {
      auto heat = std::make_unique<HALVOHeat>();
      for (int l = 0; l < 4; ++l) heat->lanePilot[l] = lanes[static_cast<size_t>(l)];
      heat->complete = complete ? 1 : 0;
      round->AddHeat(std::move(heat));
    }
    race.matrix.maxHeatsPerRound = std::max(race.matrix.maxHeatsPerRound, static_cast<int32_t>(heats.size()));
  }
  // Results of a heat, lane by lane: finish, time in hundredths, points.
  void Result(int ci, int round, int heat, std::vector<std::array<int, 3>> lanes) {
    HALVOHeat& h =
        *race.matrix.ClassMatrix(ci).RoundAt(static_cast<size_t>(round))->HeatAt(static_cast<size_t>(heat));
    for (size_t l = 0; l < lanes.size(); ++l) {
      h.laneFinish[l] = lanes[l][0];
      h.laneTime[l].SetTotal(lanes[l][1]);
      h.lanePoints[l] = lanes[l][2];
    }
  }
  std::string Save(const ScratchFolder& folder, const std::string& name) {
    race.ComputeClassStatistics();
    EXPECT_THAT(race.SaveAs(folder / name), IsOk());
    return folder / name;
  }

  HALVORaceDoc race;
};

// With no prompter the program shows its real message boxes.
inline std::unique_ptr<CZELTARaceApp> StartApp(SettingsStore& settings, Prompter* prompter,
                                               const ScratchFolder& folder) {
  StartupOptions o;
  o.settings = &settings;
  o.prompter = prompter;
  o.startFolder = QString::fromStdString(folder.Path());
  o.desktopFolder = QString::fromStdString(folder / "Desktop");
  o.show = true;
  auto app = std::make_unique<CZELTARaceApp>(o);
  EXPECT_TRUE(app->Startup());
  return app;
}

// Lets posted commands, pass-ons and closed windows run their course.
inline void Settle() {
  for (int i = 0; i < 6; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// How often a signal came.
struct SignalCount {
  template <class Sender, class Signal>
  SignalCount(Sender* sender, Signal signal) {
    QObject::connect(sender, signal, &guard, [this] { ++count; });
  }
  int count = 0;
  QObject guard;
};

// --- what a list shows ---

inline QString Cell(QTreeView* view, int row, int column) {
  return view->model()->index(row, column).data().toString();
}
inline Texts Column(QTreeView* view, int column) {
  Texts out;
  for (int r = 0; r < view->model()->rowCount(); ++r) out << Cell(view, r, column);
  return out;
}
inline Texts Row(QTreeView* view, int row, int firstColumn, int endColumn) {
  Texts out;
  for (int c = firstColumn; c < endColumn; ++c) out << Cell(view, row, c);
  return out;
}
inline int RowWith(QTreeView* view, int column, const QString& text) {
  return static_cast<int>(Column(view, column).indexOf(text));
}

// The menu, toolbar or context menu item of a command, in its popups too.
inline QAction* ActionIn(QWidget* owner, int command) {
  for (QAction* a : owner->actions()) {
    if (a->data().toInt() == command && !a->isSeparator()) return a;
    if (a->menu()) {
      if (QAction* inner = ActionIn(a->menu(), command)) return inner;
    }
  }
  return nullptr;
}

// --- the director's hands ---

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}
// A row is clicked where the director sees it: scrolled into view first.
inline QPoint RowPoint(QTreeView* view, int row) {
  const QModelIndex index = view->model()->index(row, 1);
  view->scrollTo(index);
  return view->visualRect(index).center();
}
// Below the last row: beside every row.
inline QPoint BesidePoint(QTreeView* view) {
  const int rows = view->model()->rowCount();
  const int below = rows > 0 ? view->visualRect(view->model()->index(rows - 1, 0)).bottom() + 8 : 8;
  return QPoint(20, std::min(below, view->viewport()->height() - 2));
}
inline void ClickAt(QTreeView* view, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(view->viewport(), QEvent::MouseButtonPress, pos, button);
  SendMouse(view->viewport(), QEvent::MouseButtonRelease, pos, button);
}
inline void Click(QTreeView* view, int row, Qt::MouseButton button = Qt::LeftButton) {
  ClickAt(view, RowPoint(view, row), button);
}
inline void ClickBeside(QTreeView* view) { ClickAt(view, BesidePoint(view)); }
inline void DoubleClickAt(QTreeView* view, QPoint pos) {
  ClickAt(view, pos);
  SendMouse(view->viewport(), QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
  SendMouse(view->viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}
inline void DoubleClick(QTreeView* view, int row) { DoubleClickAt(view, RowPoint(view, row)); }
inline void DoubleClickBeside(QTreeView* view) { DoubleClickAt(view, BesidePoint(view)); }
inline void ClickHeader(QTreeView* view, int column) {
  QHeaderView* header = view->header();
  const QPoint pos(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                   header->height() / 2);
  SendMouse(header->viewport(), QEvent::MouseButtonPress, pos, Qt::LeftButton);
  SendMouse(header->viewport(), QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}
// Asks for the list's context menu, as the window system does after a right
// click, and returns the menu that opened.
inline QMenu* OpenedContextMenu(QTreeView* view) {
  const QPoint pos(10, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// What every race-day window test starts from: a fixed clock, settings of a
// machine that has run the program before, a race built in code and saved in
// a scratch folder, the program opened on it, and the director's hands on its
// dialogs and message boxes.
class RaceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { settings.SetInt("Switches", "First Time", 3); }

  // Saves the race built so far (unless a test saved it already) and opens it;
  // with real boxes the director answers the program's message boxes (through
  // the driver) instead of the scripted prompter.
  void Open(bool realBoxes = false) {
    if (racePath.empty()) racePath = build.Save(folder, "club.rwr");
    app = StartApp(settings, realBoxes ? nullptr : &prompter, folder);
    ASSERT_TRUE(app->OpenRaceFile(QString::fromStdString(racePath)));
  }
  CMainFrame* Frame() { return app->Frame(); }
  HALVORaceDoc& Race() { return *app->Race(); }
  HALVOPilotView* Pilots() { return qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow)); }
  // The Heats window, opened the first time it is asked for.
  HALVOHeatView* Heats() {
    if (!app->Window(kHeatsWindow)) app->ViewHeats();
    return qobject_cast<HALVOHeatView*>(app->Window(kHeatsWindow));
  }

  FixedClock clock{1700000000};  // a test that needs another time sets it
  ScopedClock scope{clock};
  MemorySettings settings;
  ScriptedPrompter prompter;
  ScratchFolder folder;
  RaceBuilder build;
  std::string racePath;
  std::unique_ptr<CZELTARaceApp> app;
  WindowDirector driver;
};

}  // namespace zelta
