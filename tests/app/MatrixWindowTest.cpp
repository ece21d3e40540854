// Matrix, Swap Pilots, Reset Heat and Reset Round through the real main
// window, played as a director would: the same answers given to the core's
// flows must leave the same race.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ListWindowsSupport.h"
#include "app/commands/FormSpinBox.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "common/Clock.h"
#include "common/Texts.h"
#include "matrix/MatrixCommand.h"
#include "matrix/MatrixTrace.h"
#include "matrix/SwapPilots.h"
#include "scoring/ResetCommands.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

constexpr int32_t kNow = 1700000000;
constexpr int kLaneColumn = 7;    // Pilots window
constexpr int kPointsColumn = 3;  // Pilots window

// The command's item in the menu bar, its state brought up to date.
QAction* MenuItem(CMainFrame* frame, int command) {
  frame->UpdateCommands();
  return ActionIn(frame->menuBar(), command);
}

QString ButtonText(QDialog* dlg, QDialogButtonBox::StandardButton which) {
  return dlg->findChild<QDialogButtonBox*>()->button(which)->text();
}

std::unique_ptr<HALVORaceDoc> LoadRace(const std::string& path) {
  std::unique_ptr<HALVORaceDoc> race;
  EXPECT_THAT(HALVORaceDoc::Load(path, race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  if (race) race->RecomputeMenus();
  return race;
}

class MatrixWindows : public RaceWindowTest {
 protected:
  QTreeView* PilotsList() { return Pilots()->View(); }
  // Runs a menu item with its dialogs played by the driver.
  void Trigger(QAction* action) {
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
    action->trigger();
    Settle();
    EXPECT_EQ(driver.Left(), 0u);
  }
};

// --- Matrix ---

TEST_F(MatrixWindows, TwoClassMatrixWithTheWaiverQuestionAnsweredNo) {
  build.race.classUsed = {1, 1, 0};
  for (const char* name : {"Adams", "Baker", "Clark", "Dixon"})
    build.Pilot("A", name, 0, 11 + (name[0] - 'A'));
  for (const char* name : {"Evans", "Fox", "Gray"}) build.Pilot("E", name, 1, 21 + (name[0] - 'E'));
  build.race.pilots[3]->waiver = 0;  // Dixon has not signed
  Open();
  CMainFrame* frame = Frame();

  // Offered wherever the race's menus and the main window's context menu have it.
  ASSERT_TRUE(MenuItem(frame, cmd::kMatrix)->isEnabled());
  EXPECT_FALSE(MenuItem(frame, cmd::kViewHeats)->isEnabled());
  QMenu* context = frame->BuildContextMenu(kMainContextMenu, frame);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(ActionIn(context, cmd::kMatrix)->isEnabled());
  delete context;
  EXPECT_EQ(Cell(PilotsList(), RowWith(PilotsList(), 0, "A Adams"), kLaneColumn), " ");

  driver
      .Then("MatrixDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Matrix");
              EXPECT_EQ(ButtonText(dlg, QDialogButtonBox::Ok), "Continue");
              EXPECT_EQ(ButtonText(dlg, QDialogButtonBox::Cancel), "Cancel Matrix");
              EXPECT_TRUE(Control<QCheckBox>(dlg, "check1048")->isChecked());
              EXPECT_TRUE(Control<QCheckBox>(dlg, "check1049")->isChecked());
              EXPECT_TRUE(Control<QCheckBox>(dlg, "check1050")->isHidden());  // Gold has no pilots
              EXPECT_TRUE(Control<QLabel>(dlg, "label1302")->isHidden());
              EXPECT_TRUE(Control<FormSpinBox>(dlg, "spin1513")->isHidden());
              EXPECT_TRUE(Control<QCheckBox>(dlg, "check1047")->isChecked());
              EXPECT_EQ(EditOf(dlg, "spin1511")->text(), "1");
              EXPECT_EQ(EditOf(dlg, "spin1052")->text(), "7");
              // Out of range first: the dialog stays, at the field.
              Type(EditOf(dlg, "spin1052"), "65");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("MatrixDlg",
            [](QDialog* dlg) {
              EXPECT_TRUE(EditOf(dlg, "spin1052")->hasFocus());
              Type(EditOf(dlg, "spin1052"), "3");
              Type(EditOf(dlg, "spin1053"), "2");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("IncludeWarningDlg", [](QDialog* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Warning");
        EXPECT_EQ(Control<QLabel>(dlg, "labelMessage")->text().toStdString(), Text(768));
        EXPECT_EQ(ButtonText(dlg, QDialogButtonBox::Yes), "Yes");
        EXPECT_TRUE(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Yes)->isDefault());
        EXPECT_EQ(ButtonText(dlg, QDialogButtonBox::Cancel), "Cancel Matrix");
        Press(dlg, QDialogButtonBox::No);
      });
  Trigger(ActionIn(frame->RaceToolbar(), cmd::kMatrix));

  // The windows show the new matrix; the Heats window can be opened now.
  EXPECT_NE(Cell(PilotsList(), RowWith(PilotsList(), 0, "A Adams"), kLaneColumn), " ");
  EXPECT_EQ(Cell(PilotsList(), RowWith(PilotsList(), 0, "A Dixon"), kLaneColumn), " ");  // left out
  QAction* viewHeats = MenuItem(frame, cmd::kViewHeats);
  Trigger(viewHeats);
  HALVOHeatView* heats = qobject_cast<HALVOHeatView*>(app->Window(kHeatsWindow));
  ASSERT_NE(heats, nullptr);
  EXPECT_EQ(app->ActiveKind(), kHeatsWindow);
  EXPECT_TRUE(Race().modified);

  // --- the same answers to the core's command ---
  auto core = LoadRace(racePath);
  ScriptedPrompter corePrompter;
  std::filesystem::create_directory(folder / "core");
  MatrixDialogs dialogs;
  int matrixShown = 0;
  dialogs.matrix = [&](CMatrixDlg& f) {
    f.SetText(CMatrixDlg::kEndRound, ++matrixShown == 1 ? "65" : "3");
    f.SetText(CMatrixDlg::kStartRoll, "2");
    return DialogResult::Ok;
  };
  dialogs.includeWarning = [](CIncludeWarningDlg&) { return IncludeAnswer::No; };
  ASSERT_THAT(MatrixCommand(*core, corePrompter, dialogs, folder / "core"), IsOk());

  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(prompter.Texts().size(), 1u);  // the range of the end round
  EXPECT_EQ(Race().Encode(), core->Encode());
  EXPECT_EQ(heats->Rows().size(), ListedHeats(*core, -1).size());
  EXPECT_EQ(Race().matrix.ClassMatrix(0).rounds.size(), 3u);
  EXPECT_EQ(Race().matrix.ClassMatrix(1).rounds.size(), 3u);
  // The trace log lies in the folder the program started in.
  const std::string trace = folder.Read(MatrixTrace::kFileName);
  EXPECT_FALSE(trace.empty());
  EXPECT_EQ(trace, folder.Read(std::string("core/") + MatrixTrace::kFileName));
}

TEST_F(MatrixWindows, ClassLeftWithOnePilotIsOfferedAgainWithoutIt) {
  build.race.classUsed = {1, 1, 0};
  build.Pilot("A", "Adams", 0, 11);
  build.Pilot("B", "Baker", 0, 12);
  for (int i = 0; i < 3; ++i) build.Pilot("E", "Evans" + std::to_string(i), 1, 21 + i);
  build.race.pilots[1]->paid = 0;
  Open();

  driver.Then("MatrixDlg", [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); })
      .Then("IncludeWarningDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(Control<QLabel>(dlg, "labelMessage")->text().toStdString(), Text(769));
              Press(dlg, QDialogButtonBox::No);
            })
      .Then("MatrixDlg", [](QDialog* dlg) {
        // Bronze would fly with one pilot: it is not offered, nor the question box.
        EXPECT_TRUE(Control<QCheckBox>(dlg, "check1048")->isHidden());
        EXPECT_TRUE(Control<QLabel>(dlg, "label1300")->isHidden());
        EXPECT_TRUE(Control<QCheckBox>(dlg, "check1047")->isHidden());
        EXPECT_TRUE(Control<QCheckBox>(dlg, "check1049")->isChecked());
        Press(dlg, QDialogButtonBox::Ok);
      });
  QMenu* context = Frame()->BuildContextMenu(kMainContextMenu, Frame());
  ASSERT_NE(context, nullptr);
  Trigger(ActionIn(context, cmd::kMatrix));
  delete context;

  auto core = LoadRace(racePath);
  ScriptedPrompter corePrompter;
  MatrixDialogs dialogs;
  dialogs.matrix = [](CMatrixDlg&) { return DialogResult::Ok; };
  dialogs.includeWarning = [](CIncludeWarningDlg&) { return IncludeAnswer::No; };
  ASSERT_THAT(MatrixCommand(*core, corePrompter, dialogs, ""), IsOk());
  EXPECT_EQ(Race().Encode(), core->Encode());
  EXPECT_FALSE(Race().matrix.matrixed[0]);
  EXPECT_TRUE(Race().matrix.matrixed[1]);
  EXPECT_TRUE(MenuItem(Frame(), cmd::kViewHeats)->isEnabled());
}

// A pilot who cannot fly stops the command before anything is built.
TEST_F(MatrixWindows, PlaneRefusalsLeaveTheRaceAsItWas) {
  struct Case {
    const char* name;
    std::function<void(RaceBuilder&)> race;
    const char* caption;  // the condition dialog's; "" for message 175 alone
    int message;
  };
  const Case cases[] = {
      {"fewer planes than pilots", [](RaceBuilder& b) { b.Pilot("C", "Clark", 0, 13, false); }, "", 175},
      {"no primary plane",
       [](RaceBuilder& b) {
         b.Pilot("C", "Clark", 0, 13, false);
         b.Plane(1, 0, 1);  // Adams's second plane: as many planes as pilots
       },
       "No Plane", 213},
      {"not safety checked",
       [](RaceBuilder& b) {
         const int clark = b.Pilot("C", "Clark", 0, 13, false);
         b.Plane(clark, 0, 0);
       },
       "Safety Hazard", 214},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaceBuilder b;
    b.race.classUsed = {1, 0, 0};
    b.Pilot("A", "Adams", 0, 11);
    b.Pilot("B", "Baker", 0, 12);
    c.race(b);
    const std::string path = b.Save(folder, std::string(c.name) + ".rwr");
    ScriptedPrompter p;
    auto run = StartApp(settings, &p, folder);
    ASSERT_TRUE(run->OpenRaceFile(QString::fromStdString(path)));
    const std::string before = run->Race()->Encode();

    if (c.message != 175) {
      driver.Then("MatrixDlg", [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); })
          .Then("ConditionDlg", [c](QDialog* dlg) {
            EXPECT_EQ(dlg->windowTitle(), c.caption);
            EXPECT_EQ(Control<QLabel>(dlg, "text1062")->text().toStdString(),
                      FormatText(c.message, "C", "Clark", "Bronze", "C"));
            EXPECT_EQ(Control<QLabel>(dlg, "labelFixedLine")->text(), "This condition must be corrected.");
            EXPECT_EQ(ButtonText(dlg, QDialogButtonBox::Cancel), "Cancel Matrix");
            Press(dlg, QDialogButtonBox::Cancel);
          });
    }
    run->Frame()->UpdateCommands();
    Trigger(ActionIn(run->Frame()->RaceToolbar(), cmd::kMatrix));

    EXPECT_EQ(p.Ids(), c.message == 175 ? std::vector<int>{175} : std::vector<int>{});
    EXPECT_EQ(run->Race()->Encode(), before);
    EXPECT_FALSE(run->Race()->modified);
    EXPECT_FALSE(MenuItem(run->Frame(), cmd::kViewHeats)->isEnabled());
    EXPECT_FALSE(folder.Exists(MatrixTrace::kFileName));
  }
}

// --- Swap Pilots ---

// Bronze: Adams 11, Baker 12, Clark 13, Dixon 14, Evans 12 (Baker's channel),
// Fox 16; two rounds of two heats, neither flown.
class SwapWindows : public MatrixWindows {
 protected:
  void SetUp() override {
    MatrixWindows::SetUp();
    build.race.classUsed = {1, 0, 0};
    int ch = 11;
    for (const char* name : {"Adams", "Baker", "Clark", "Dixon", "Evans", "Fox"})
      build.Pilot("A", name, 0, ch++);
    build.race.pilots[4]->channel = 12;
    build.Round(0, {{1, 2, 3, 0}, {4, 5, 6, 0}});
    build.Round(0, {{1, 2, 4, 0}, {3, 5, 6, 0}});
    Open();
  }
};

TEST_F(SwapWindows, SwapTwoPilotsThenACancelledConflictPutsEveryHeatBack) {
  HALVOHeatView* heats = Heats();
  QTreeView* view = heats->View();
  EXPECT_EQ(Cell(view, 0, 2), "A Adams Ch11");

  // Two pilots in every heat not yet flown, from the Edit menu.
  prompter.Yes();  // the caution question
  driver.Then("SwapPilotsDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Swap Pilots");
    EXPECT_TRUE(Control<QRadioButton>(dlg, "radio1235")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dlg, "radio1236")->isHidden());  // Silver has no heats
    EXPECT_TRUE(Control<QRadioButton>(dlg, "radio1327")->isChecked());
    EXPECT_EQ(Control<QLabel>(dlg, "label1321")->text(), "Swap this Pilot ==> Heat");
    Control<QRadioButton>(dlg, "radio1328")->click();
    EXPECT_FALSE(Control<QRadioButton>(dlg, "radio1327")->isChecked());
    EXPECT_EQ(Control<QLabel>(dlg, "label1321")->text(), "Swap Pilot Number ==>");
    EXPECT_EQ(Control<QLabel>(dlg, "label1322")->text(), "With Pilot Number ==>");
    EXPECT_TRUE(Control<FormSpinBox>(dlg, "spin1241")->isHidden());
    EXPECT_TRUE(Control<QLabel>(dlg, "label1324")->isHidden());
    Type(EditOf(dlg, "spin1238"), "1");
    Type(EditOf(dlg, "spin1237"), "4");
    // Each number with its pilot's name beside it.
    EXPECT_EQ(Control<QLabel>(dlg, "label1330")->text(), "A Adams");
    EXPECT_EQ(Control<QLabel>(dlg, "label1331")->text(), "A Dixon");
    Type(EditOf(dlg, "spin1237"), "9");  // no such pilot: no name
    EXPECT_TRUE(Control<QLabel>(dlg, "label1331")->isHidden());
    Type(EditOf(dlg, "spin1237"), "4");
    Press(dlg, QDialogButtonBox::Ok);
  });
  QTreeView* pilots = PilotsList();
  SignalCount pilotRedraws(pilots->model(), &QAbstractItemModel::dataChanged);
  Trigger(MenuItem(Frame(), cmd::kSwapPilots));
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{150, 181}));
  EXPECT_GT(pilotRedraws.count, 0);
  EXPECT_EQ(Cell(pilots, RowWith(pilots, 0, "A Dixon"), kLaneColumn), "1");  // his seat in round 2
  EXPECT_EQ(prompter.Transcript()[0].defaultButton, MsgAnswer::No);
  EXPECT_EQ(Cell(view, 0, 2), "A Dixon Ch14");  // redrawn with the new seats
  EXPECT_EQ(Cell(view, 1, 2), "A Adams Ch11");
  const std::string afterSwap = Race().Encode();

  // Evans onto Baker's channel in round 1: refused until resolved; Cancel
  // takes it back.
  prompter.Yes();
  driver
      .Then("SwapPilotsDlg",
            [](QDialog* dlg) {
              EXPECT_TRUE(Control<QRadioButton>(dlg, "radio1327")->isChecked());
              Type(EditOf(dlg, "spin1241"), "1");
              Type(EditOf(dlg, "spin1238"), "1");
              Type(EditOf(dlg, "spin1242"), "3");
              Type(EditOf(dlg, "spin1237"), "2");
              Type(EditOf(dlg, "spin1243"), "2");
              // A heat slot names the pilot seated in it.
              EXPECT_EQ(Control<QLabel>(dlg, "label1330")->text(), "3 A Clark");
              EXPECT_EQ(Control<QLabel>(dlg, "label1331")->text(), "5 A Evans");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("SwapPilotsDlg", [](QDialog* dlg) {
        EXPECT_EQ(EditOf(dlg, "spin1242")->text(), "3");  // what was typed stays
        Press(dlg, QDialogButtonBox::Cancel);
      });
  Click(view, 2, Qt::RightButton);
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  QAction* swap = ActionIn(menu, cmd::kSwapPilots);
  menu->close();
  Trigger(swap);
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{150, 181, 150, 180, 797}));
  EXPECT_EQ(prompter.Texts()[3], FormatText(180, "Bronze", 1));
  EXPECT_EQ(Race().Encode(), afterSwap);
  EXPECT_EQ(Cell(view, 0, 4), "A Clark Ch13");

  // --- the same answers to the core's command ---
  auto core = LoadRace(racePath);
  ScriptedPrompter corePrompter;
  corePrompter.Yes();
  ASSERT_TRUE(SwapPilotsCommand(*core, corePrompter, [](CSwapPilotsDlg& d) {
    d.SetChecked(CSwapPilotsDlg::kPilotsAllHeats, true);
    d.SetText(CSwapPilotsDlg::kFirstValue, "1");
    d.SetText(CSwapPilotsDlg::kSecondValue, "4");
    return DialogResult::Ok;
  }));
  corePrompter.Yes();
  int shown = 0;
  EXPECT_FALSE(SwapPilotsCommand(*core, corePrompter, [&](CSwapPilotsDlg& d) {
    if (++shown > 1) return DialogResult::Cancel;
    d.SetText(CSwapPilotsDlg::kRound, "1");
    d.SetText(CSwapPilotsDlg::kFirstValue, "1");
    d.SetText(CSwapPilotsDlg::kFirstLane, "3");
    d.SetText(CSwapPilotsDlg::kSecondValue, "2");
    d.SetText(CSwapPilotsDlg::kSecondLane, "2");
    return DialogResult::Ok;
  }));
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), core->Encode());
}

// --- Reset Heat and Reset Round ---

// Bronze: round 1 flown (Adams beat Baker, Clark beat Dixon), round 2 not; the
// race offers to save after every change.
class ResetWindows : public MatrixWindows {
 protected:
  void SetUp() override {
    MatrixWindows::SetUp();
    build.race.classUsed = {1, 0, 0};
    int ch = 11;
    for (const char* name : {"Adams", "Baker", "Clark", "Dixon"}) build.Pilot("A", name, 0, ch++);
    build.race.saveReminder = 1;
    build.Round(0, {{1, 2, 0, 0}, {3, 4, 0, 0}}, true);
    build.Round(0, {{1, 3, 0, 0}, {2, 4, 0, 0}});
    build.Result(0, 0, 0, {{1, 9000, 2}, {2, 9500, 1}});
    build.Result(0, 0, 1, {{1, 9100, 2}, {2, 9600, 1}});
    Open();
    std::filesystem::copy_file(racePath, folder / "core.rwr");
  }
};

TEST_F(ResetWindows, ResetHeatAndRoundWithTheSaveQuestionAnsweredBothWays) {
  HALVOHeatView* heats = Heats();
  QTreeView* view = heats->View();
  CMainFrame* frame = Frame();
  QTreeView* pilots = PilotsList();
  const int adams = RowWith(pilots, 0, "A Adams");
  EXPECT_EQ(Cell(pilots, adams, kPointsColumn), "2");

  Trigger(MenuItem(frame, cmd::kHeatCards));
  EXPECT_EQ(Cell(view, 0, 2), "Finish=1 Time=1:30.00 Cuts=0 Pts=2 A Adams ");
  Click(view, 2);  // round 2 has no results
  EXPECT_FALSE(MenuItem(frame, cmd::kResetHeat)->isEnabled());
  EXPECT_FALSE(MenuItem(frame, cmd::kResetRound)->isEnabled());

  // Reset Heat from the Edit menu; Yes to the reset, No to saving now.
  Click(view, 0);
  EXPECT_TRUE(MenuItem(frame, cmd::kResetRound)->isEnabled());
  prompter.Yes().No();
  const std::string onDisk = folder.Read("club.rwr");
  SignalCount pilotRedraws(pilots->model(), &QAbstractItemModel::dataChanged);
  Trigger(MenuItem(frame, cmd::kResetHeat));
  EXPECT_GT(pilotRedraws.count, 0);  // the totals on screen follow at once
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{746, 297}));
  EXPECT_FALSE(Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0)->IsComplete());
  EXPECT_EQ(Cell(view, 0, 2), "Finish=0 Time=0:00.00 Cuts=0 Pts=0 A Adams ");
  EXPECT_EQ(Cell(pilots, RowWith(pilots, 0, "A Adams"), kPointsColumn), "0");  // round 1 no longer counts
  EXPECT_TRUE(Race().modified);
  EXPECT_EQ(folder.Read("club.rwr"), onDisk);
  EXPECT_FALSE(MenuItem(frame, cmd::kResetHeat)->isEnabled());
  EXPECT_TRUE(MenuItem(frame, cmd::kResetRound)->isEnabled());  // heat 2 still has results

  // Reset Round from the context menu on heat 2; Yes saves the race.
  Click(view, 1, Qt::RightButton);
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  QAction* resetRound = ActionIn(menu, cmd::kResetRound);
  EXPECT_TRUE(ActionIn(menu, cmd::kResetHeat)->isEnabled());
  menu->close();
  prompter.Yes().Yes();
  Trigger(resetRound);
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{746, 297, 747, 297}));
  EXPECT_FALSE(Race().modified);
  EXPECT_FALSE(frame->Enabled(cmd::kSaveRace));
  EXPECT_FALSE(MenuItem(frame, cmd::kResetRound)->isEnabled());
  EXPECT_EQ(LoadRace(racePath)->Encode(), Race().Encode());

  // --- the same answers to the core's commands ---
  auto core = LoadRace(folder / "core.rwr");
  ScriptedPrompter corePrompter;
  corePrompter.Yes().No().Yes().Yes();
  HALVORound& round = *core->matrix.ClassMatrix(0).RoundAt(0);
  ResetHeat(*core, round.HeatAt(0), corePrompter);
  ResetRound(*core, round.HeatAt(1), corePrompter);
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), core->Encode());
}

// A heat the window no longer lists cannot be reset, and a flown heat or
// round goes only after Yes in a real box: No (the default) and Escape keep it.
class ResetAsks : public MatrixWindows {
 protected:
  void SetUp() override {
    MatrixWindows::SetUp();
    build.race.classUsed = {1, 1, 0};
    int ch = 11;
    for (const char* name : {"Adams", "Baker", "Clark", "Dixon"}) build.Pilot("A", name, 0, ch++);
    for (const char* name : {"Evans", "Fox"}) build.Pilot("S", name, 1, ch++);
    build.race.saveReminder = 0;
    build.Round(0, {{1, 2, 0, 0}, {3, 4, 0, 0}}, true);
    build.Result(0, 0, 0, {{1, 9000, 2}, {2, 9500, 1}});
    build.Result(0, 0, 1, {{1, 9100, 2}, {2, 9600, 1}});
    build.Round(1, {{5, 6, 0, 0}});
    Open(true);
  }
  HALVOHeat* BronzeHeat(int heat) {
    return Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(static_cast<size_t>(heat));
  }
};

TEST_F(ResetAsks, OnlyAListedFlownHeatAndOnlyAfterYes) {
  QTreeView* view = Heats()->View();
  CMainFrame* frame = Frame();
  const std::string onDisk = folder.Read("club.rwr");
  const std::string before = Race().Encode();

  // Bronze heat 1 chosen, then the window shows Silver only.
  Click(view, 0);
  ASSERT_EQ(Heats()->CurrentHeat(), BronzeHeat(0));
  EXPECT_TRUE(MenuItem(frame, cmd::kResetRound)->isEnabled());
  Trigger(MenuItem(frame, cmd::kSilver));
  EXPECT_FALSE(MenuItem(frame, cmd::kResetHeat)->isEnabled());
  EXPECT_FALSE(MenuItem(frame, cmd::kResetRound)->isEnabled());
  frame->Run(cmd::kResetRound);  // as a stale menu item or shortcut would
  frame->Run(cmd::kResetHeat);
  Settle();
  EXPECT_EQ(Race().Encode(), before);

  // All classes again: the heat is listed and selected once more.
  Trigger(MenuItem(frame, Race().allClassesCommand));
  ASSERT_TRUE(MenuItem(frame, cmd::kResetRound)->isEnabled());
  QString asked;
  QMessageBox::StandardButton preselected = QMessageBox::NoButton;
  driver.Then("QMessageBox", [&](QDialog* dlg) {
    auto* box = qobject_cast<QMessageBox*>(dlg);
    asked = box->text();
    preselected = box->standardButton(box->defaultButton());
    Key(box, Qt::Key_Return, QStringLiteral("\r"));  // the default button
  });
  Trigger(MenuItem(frame, cmd::kResetRound));
  EXPECT_EQ(asked, "Reset Bronze round 1?\n\nThe results of 2 flown heats will be lost.");
  EXPECT_EQ(preselected, QMessageBox::No);
  driver.Then("QMessageBox", [](QDialog* dlg) { Key(dlg, Qt::Key_Escape); });
  Trigger(MenuItem(frame, cmd::kResetHeat));
  EXPECT_EQ(Race().Encode(), before);
  EXPECT_FALSE(Race().modified);

  driver.Answer("Reset Bronze round 1 heat 1?\n\nThe results of this flown heat will be lost.",
                QMessageBox::Yes);
  Trigger(MenuItem(frame, cmd::kResetHeat));
  EXPECT_FALSE(BronzeHeat(0)->IsComplete());
  EXPECT_TRUE(BronzeHeat(1)->IsComplete());
  EXPECT_TRUE(Race().modified);
  EXPECT_TRUE(folder.Read("club.rwr") == onDisk);
  // Closing without saving: the test's end has no box to answer.
  Race().modified = false;
}

}  // namespace

}  // namespace zelta
