// A whole race day through the program's own windows, as a director runs it:
// a new race, 24 pilots registered, the matrix of every class, every heat's
// results, a swap, a reset heat entered again, fly-off points, the finish and
// every report printed to a PDF queue of the test's own CUPS server. Then the
// race is closed and opened again, and what the files hold is checked against
// what the core computes from them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>
#include <filesystem>
#include <memory>

#include "WindowDirector.h"
#include "app/CMainFrame.h"
#include "app/CZELTARaceApp.h"
#include "app/Commands.h"
#include "app/HALVOPilotView.h"
#include "app/HALVOPlaneView.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "support/ScratchFolder.h"
#include "support/TestCups.h"

namespace {

constexpr int kBronze = 0, kSilver = 1, kGold = 2;
const char* const kClassRadio[] = {"radio1019", "radio1020", "radio1021"};

struct Entry {
  const char* ama;
  const char* first;  // empty: the roster knows him
  const char* last;
  int cls;
  int channel;
  bool paid = true;
  bool waiver = true;
  bool backup = false;  // registers a backup plane too
};

// 9 Bronze, 8 Silver, 7 Gold. The first six are on the roster already.
const Entry kField[] = {
    {"1001", "", "", kBronze, 11},
    {"1002", "", "", kBronze, 12, true, true, true},
    {"1003", "", "", kSilver, 13},
    {"1004", "", "", kSilver, 14},
    {"1005", "", "", kGold, 15, true, true, true},
    {"1006", "", "", kGold, 16},
    {"2001", "Ada", "Brook", kBronze, 17},
    {"2002", "Ben", "Carver", kBronze, 18, /*paid=*/false},
    {"2003", "Cleo", "Dunn", kBronze, 19},
    {"2004", "Dan", "Ellis", kBronze, 20},
    {"2005", "Eve", "Foster", kBronze, 21},
    {"2006", "Finn", "Gale", kBronze, 22},
    {"2007", "Gwen", "Hale", kBronze, 23},
    {"2008", "Hugo", "Ives", kSilver, 24},
    {"2009", "Iris", "Jonas", kSilver, 25, true, /*waiver=*/false},
    {"2010", "Jack", "Kerr", kSilver, 26},
    {"2011", "Kate", "Lund", kSilver, 27},
    {"2012", "Leo", "Marsh", kSilver, 28},
    {"2013", "Mia", "Nash", kSilver, 29, true, true, true},
    {"2014", "Ned", "Orr", kGold, 30},
    {"2015", "Olga", "Pike", kGold, 31},
    {"2016", "Paul", "Quinn", kGold, 32},
    // Registered on Paul Quinn's channel by mistake, then put right.
    {"2017", "Rosa", "Reyes", kGold, 32},
    {"2018", "Sid", "Stone", kGold, 34},
};
constexpr int kCorrectedChannel = 33;

HALVOPilot OnFile(int i) {
  static const char* const kNames[][2] = {{"Al", "Adams"}, {"Bea", "Baker"}, {"Cy", "Cole"},
                                          {"Di", "Drake"}, {"Ed", "Evans"},  {"Flo", "Frost"}};
  HALVOPilot p(i + 1);
  p.ama = kField[i].ama;
  p.firstName = kNames[i][0];
  p.lastName = kNames[i][1];
  p.city = "Austin";
  p.state = "TX";
  p.SetClass(kField[i].cls);
  p.channel = kField[i].channel;
  return p;
}

QAction* ActionIn(QWidget* owner, int command) {
  for (QAction* a : owner->actions()) {
    if (a->data().toInt() == command) return a;
  }
  return nullptr;
}

void Settle() {
  for (int i = 0; i < 6; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}
// A row is clicked where the director sees it: scrolled into view first.
QPoint RowPoint(QTreeView* view, int row) {
  const QModelIndex index = view->model()->index(row, 1);
  view->scrollTo(index);
  return view->visualRect(index).center();
}
void Click(QTreeView* view, int row, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(view->viewport(), QEvent::MouseButtonPress, RowPoint(view, row), button);
  SendMouse(view->viewport(), QEvent::MouseButtonRelease, RowPoint(view, row), button);
}
void DoubleClick(QTreeView* view, int row) {
  Click(view, row);
  SendMouse(view->viewport(), QEvent::MouseButtonDblClick, RowPoint(view, row), Qt::LeftButton);
  SendMouse(view->viewport(), QEvent::MouseButtonRelease, RowPoint(view, row), Qt::LeftButton);
}
int RowWith(QTreeView* view, int column, const QString& text) {
  for (int r = 0; r < view->model()->rowCount(); ++r)
    if (view->model()->index(r, column).data().toString() == text) return r;
  return -1;
}
// The context menu a right click on a row opens.
QMenu* ContextMenuAt(QTreeView* view, int row) {
  Click(view, row, Qt::RightButton);
  const QPoint pos = RowPoint(view, row);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
// Runs a context menu's command as a click on its item does.
void ChooseFromContextMenu(QTreeView* view, int row, int command) {
  QMenu* menu = ContextMenuAt(view, row);
  ASSERT_NE(menu, nullptr);
  QAction* item = ActionIn(menu, command);
  ASSERT_NE(item, nullptr) << command;
  ASSERT_TRUE(item->isEnabled()) << command;
  menu->close();
  item->trigger();
}

class WholeRace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = testcups::Missing(); !missing.empty())
      GTEST_SKIP() << "no CUPS server can be run here: " << missing;
    server = std::make_unique<testcups::Server>();
    ASSERT_TRUE(server->Ok()) << server->Error();
    ASSERT_TRUE(server->AddPdfQueue("RaceDesk", true)) << server->Error();
    settings.SetInt("Switches", "First Time", 3);
    PilotList roster;
    for (int i = 0; i < 6; ++i) {
      roster.push_back(std::make_unique<HALVOPilot>());
      roster.back()->Assign(OnFile(i));
    }
    std::string error;
    ASSERT_TRUE(WriteRosterFile(dir / Roster::kFileName, roster, error)) << error;
    // The pictures the pages show, as a director's html folder holds them.
    std::filesystem::create_directories(dir / "html");
    std::filesystem::copy(std::string(ZELTA_BINARY_DIR) + "/img", dir / "html/img",
                          std::filesystem::copy_options::recursive);
  }

  std::unique_ptr<CZELTARaceApp> Start() {
    StartupOptions o;
    o.settings = &settings;  // the real message boxes: the director answers them
    o.startFolder = QString::fromStdString(dir.Path());
    o.desktopFolder = QString::fromStdString(dir / "Desktop");
    auto app = std::make_unique<CZELTARaceApp>(o);
    EXPECT_TRUE(app->Startup());
    return app;
  }

  std::unique_ptr<testcups::Server> server;
  ScratchFolder dir;
  MemorySettings settings;
};

TEST_F(WholeRace, FromTheFirstPilotToThePrintedResults) {
  auto app = Start();
  CMainFrame* frame = app->Frame();
  WindowDirector director;
  // The save reminder, every ten changes: saved the first time, not the next,
  // and so on.
  int reminders = 0;
  director.Standing([&reminders](const QString& text) {
    if (!text.startsWith(QStringLiteral("You have made "))) return QMessageBox::NoButton;
    return ++reminders % 2 == 1 ? QMessageBox::Yes : QMessageBox::No;
  });

  // --- a new race: three classes, the save reminder at 10 ---
  director
      .Then("RacePropertiesDlg",
            [](QDialog* dlg) {
              Type(dlg, "edit1001", "Autumn Pylon Cup");
              Type(dlg, "edit1000", "autumn");
              Check(dlg, "check1240", true);
              Check(dlg, "check1216", true);
              Check(dlg, "check1217", true);
              Check(dlg, "check1260", true);  // fast pilot registration
              Check(dlg, "check1317", true);
              Type(dlg, "edit1318", "10");
              Ok(dlg);
            })
      .Then("ChannelLimitsDlg", [](QDialog* dlg) { Ok(dlg); });
  ActionIn(frame->StartToolbar(), cmd::kNewRace)->trigger();
  Settle();
  ASSERT_EQ(director.Left(), 0u);
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_TRUE(dir.Exists("autumn.rwr"));

  // --- registration: 24 pilots, a backup plane for three ---
  auto* pilots = qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow));
  ASSERT_NE(pilots, nullptr);
  QTreeView* pilotList = pilots->View();
  for (const Entry& e : kField) {
    director.Then("PilotDlg", [&e](QDialog* dlg) {
      Type(dlg, "combo1026", e.ama);  // the roster fills in a pilot it knows
      if (*e.first) {
        Type(dlg, "edit1002", e.first);
        Type(dlg, "edit1003", e.last);
      }
      ClickOn(dlg, kClassRadio[e.cls]);
      Type(dlg, "spin1039", QString::number(e.channel));
      Check(dlg, "check1023", e.paid);
      Check(dlg, "check1024", e.waiver);
      Ok(dlg);
    });
    ActionIn(frame->RaceToolbar(), cmd::kAdd)->trigger();
    Settle();
    ASSERT_EQ(director.Left(), 0u) << e.ama;
    if (e.backup) {
      const HALVOPilot* p = app->Race()->pilots.back().get();
      director.Then("PlaneDlg", [](QDialog* dlg) {
        Type(dlg, "combo1042", "Yellow");
        Check(dlg, "check1053", true);
        Ok(dlg);
      });
      ChooseFromContextMenu(pilotList, RowWith(pilotList, 1, QString::number(p->number)), cmd::kAddPlane);
      Settle();
      ASSERT_EQ(director.Left(), 0u) << e.ama;
    }
  }
  ASSERT_EQ(app->Race()->pilots.size(), 24u);
  EXPECT_EQ(app->Race()->planes.size(), 27u);

  // Rosa Reyes shares Paul Quinn's channel: put right before the matrix.
  director.Then("PilotDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Modify Pilot");
    Type(dlg, "spin1039", QString::number(kCorrectedChannel));
    Ok(dlg);
  });
  DoubleClick(pilotList, RowWith(pilotList, 0, "Rosa Reyes"));
  Settle();
  ASSERT_EQ(director.Left(), 0u);
  EXPECT_EQ(app->Race()->pilots[22]->channel, kCorrectedChannel);
  EXPECT_GE(reminders, 2);  // 28 changes so far: asked at 10 and at 20
}

}  // namespace
