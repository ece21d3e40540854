// Result entry, score confirmation, fly-off points and Finish through the real
// main window, played as a director would: the same answers given to the
// core's flows must leave the same race and show the same messages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "ListWindowsSupport.h"
#include "app/commands/FormSpinBox.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "common/Clock.h"
#include "common/Texts.h"
#include "reports/HeatReports.h"
#include "scoring/EnterResults.h"
#include "scoring/FinishCommands.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

constexpr int32_t kNow = 1700000000;
constexpr int kBronze = 0;
using Field = EnterResultsForm::Field;

// --- the dialogs' controls ---

int ControlOf(Field field, int lane) { return EnterResultsForm::ControlOf(field, lane); }

FormSpinBox* Spin(QDialog* dlg, int control) {
  return Control<FormSpinBox>(dlg, Named("spin", control).c_str());
}
QString TextOf(QDialog* dlg, int control) { return Spin(dlg, control)->text(); }
void TypeIn(QDialog* dlg, int control, const QString& text) {
  Type(EditOf(dlg, Named("spin", control).c_str()), text);
}
QString LabelText(QDialog* dlg, int control) {
  auto* label = Control<QLabel>(dlg, Named("label", control).c_str());
  return label ? label->text() : QString();
}
QCheckBox* Box(QDialog* dlg, int control) { return Control<QCheckBox>(dlg, Named("check", control).c_str()); }
// A lane's time, finish and cuts fields as the dialog shows them.
QStringList LaneFields(QDialog* dlg, int lane) {
  QStringList out;
  for (Field f : {Field::Finish, Field::Minutes, Field::Seconds, Field::Hundredths, Field::Cuts})
    out << TextOf(dlg, ControlOf(f, lane));
  return out;
}

// The field with the keyboard focus: a number field is the spin box around
// the line edit.
QWidget* FocusField() {
  QWidget* w = QApplication::focusWidget();
  if (w && qobject_cast<FormSpinBox*>(w->parentWidget())) w = w->parentWidget();
  return w;
}
QString SelectedText(QWidget* field) {
  auto* edit = field ? field->findChild<QLineEdit*>() : nullptr;
  return edit ? edit->selectedText() : QString();
}

class ScoringWindows : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    build.race.classUsed = {1, 0, 0};
    build.race.awardPlaces = 3;
    build.race.breakout[kBronze].SetParts(2, 5, 0);
  }

  // A round of four-lane heats (the lanes per heat the matrix gives a round).
  void Round(std::vector<std::array<int, 4>> heats, bool complete = false) {
    build.Round(kBronze, std::move(heats), complete);
    HALVOMatrix& m = build.race.matrix.ClassMatrix(kBronze);
    m.RoundAt(m.rounds.size() - 1)->valueD = 4;
  }
  // The race as it was opened, for the core's flow to play the same answers on.
  std::unique_ptr<HALVORaceDoc> Saved() {
    std::unique_ptr<HALVORaceDoc> race;
    EXPECT_THAT(HALVORaceDoc::Load(racePath, race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
    race->RecomputeMenus();
    return race;
  }
  static HALVOHeat* HeatOf(HALVORaceDoc& race, int round, int heat) {
    return race.matrix.ClassMatrix(kBronze)
        .RoundAt(static_cast<size_t>(round))
        ->HeatAt(static_cast<size_t>(heat));
  }

  // A pilot's row in the Pilots window: name, points, low time.
  Texts PilotRow(const QString& name) {
    QTreeView* view = Pilots()->View();
    const int row = RowWith(view, 0, name);
    EXPECT_GE(row, 0) << name.toStdString();
    return row < 0 ? Texts{} : Texts{Cell(view, row, 0), Cell(view, row, 3), Cell(view, row, 4)};
  }
};

// --- Enter Results ---

TEST_F(ScoringWindows, EveryRouteOpensEnterResultsOnTheChosenHeat) {
  const int a = build.Pilot("Al", "Adams", kBronze, 12), b = build.Pilot("Bo", "Baker", kBronze, 14);
  Round({{a, b, 0, 0}, {b, a, 0, 0}});
  Open();
  HALVOHeatView* heats = Heats();
  QTreeView* view = heats->View();
  Frame()->UpdateCommands();

  QStringList captions;
  auto cancel = [&](QDialog* dlg) {
    captions << dlg->windowTitle();
    Press(dlg, QDialogButtonBox::Cancel);
  };
  // The first heat is current as the window opens: Enter opens it at once.
  EXPECT_TRUE(Frame()->Enabled(cmd::kChange));
  driver.Then("EnterResultsDlg", cancel);
  Key(view, Qt::Key_Return);
  Settle();
  // The Edit menu's Change...
  Click(view, 1);
  EXPECT_TRUE(Frame()->Enabled(cmd::kChange));
  QAction* change = ActionIn(Frame()->menuBar(), cmd::kChange);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->text(), "&Change...");
  driver.Then("EnterResultsDlg", cancel);
  change->trigger();
  Settle();
  // ... the context menu's Enter Results...
  Click(view, 0, Qt::RightButton);
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  QAction* enter = ActionIn(menu, cmd::kChange);
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->text(), "E&nter Results...");
  EXPECT_TRUE(enter->isEnabled());
  menu->close();
  driver.Then("EnterResultsDlg", cancel);
  enter->trigger();
  Settle();
  // ... a double click, and Enter on the selected row.
  driver.Then("EnterResultsDlg", cancel);
  DoubleClick(view, 1);
  Settle();
  driver.Then("EnterResultsDlg", cancel);
  Key(view, Qt::Key_Up);
  Key(view, Qt::Key_Return);
  Settle();

  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_EQ(captions, (QStringList{"Enter Results Round 1 Heat 1", "Enter Results Round 1 Heat 2",
                                   "Enter Results Round 1 Heat 1", "Enter Results Round 1 Heat 2",
                                   "Enter Results Round 1 Heat 1"}));
  // Cancel changes nothing.
  EXPECT_FALSE(Race().modified);
  EXPECT_FALSE(HeatOf(Race(), 0, 0)->IsComplete());
  EXPECT_TRUE(prompter.Texts().empty());
}

// Heat 1 of the round is flown already; heat 2 has every kind of lane: a
// breakout time, two cuts, a DNS and a DNF. Storing it completes the round, so
// the pilots' points and low times appear, redrawn without a rebuild.
TEST_F(ScoringWindows, AHeatOfBreakoutCutsDnsAndDnfRedrawsThePilotsWithPointsAndLowTimes) {
  const char* names[][2] = {{"Al", "Adams"}, {"Bo", "Baker"}, {"Cy", "Clark"}, {"Dee", "Dunn"},
                            {"Ed", "Evans"}, {"Flo", "Fox"},  {"Gus", "Gray"}};
  for (int i = 0; i < 7; ++i) build.Pilot(names[i][0], names[i][1], kBronze, 12 + i);
  Round({{1, 2, 3, 0}, {4, 5, 6, 7}});
  build.Result(kBronze, 0, 0, {{1, 14000, 4}, {2, 14200, 3}, {3, 14500, 2}});
  HeatOf(build.race, 0, 0)->complete = kNow - 600;
  Open();
  HALVOHeatView* heats = Heats();
  Frame()->Run(cmd::kHeatCards);
  EXPECT_EQ(PilotRow("Al Adams"), (Texts{"Al Adams", "0", "0:00.00"}));  // round 1 is still open
  SignalCount pilotResets(Pilots()->View()->model(), &QAbstractItemModel::modelReset);
  SignalCount heatResets(heats->View()->model(), &QAbstractItemModel::modelReset);

  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Enter Results Round 1 Heat 2");
    EXPECT_EQ(LabelText(dlg, EnterResultsForm::kPilotLabel), "Dee Dunn");
    EXPECT_EQ(LabelText(dlg, EnterResultsForm::kPlaneLabel + 3), "Unknown Unknown");
    EXPECT_EQ(LaneFields(dlg, 0), (QStringList{"0", "2", "40", "50", "0"}));  // Bronze's proposed time
    // Lane 1 flew below the breakout time: its finish is refused as it is typed.
    TypeIn(dlg, ControlOf(Field::Minutes, 0), "2");
    TypeIn(dlg, ControlOf(Field::Seconds, 0), "1");
    TypeIn(dlg, ControlOf(Field::Hundredths, 0), "0");
    TypeIn(dlg, ControlOf(Field::Finish, 0), "1");
    EXPECT_EQ(TextOf(dlg, ControlOf(Field::Finish, 0)), "0");
    // Two cuts clear lane 2's finish and time.
    TypeIn(dlg, ControlOf(Field::Finish, 1), "2");
    TypeIn(dlg, ControlOf(Field::Cuts, 1), "2");
    EXPECT_EQ(LaneFields(dlg, 1), (QStringList{"0", "0", "0", "0", "2"}));
    // DNS and DNF clear their lanes; a checked box clicked again stays checked.
    Box(dlg, EnterResultsForm::kDns + 2)->click();
    Box(dlg, EnterResultsForm::kDnf + 3)->click();
    Box(dlg, EnterResultsForm::kDnf + 3)->click();
    EXPECT_EQ(LaneFields(dlg, 2), (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_TRUE(Box(dlg, EnterResultsForm::kDns + 2)->isChecked());
    EXPECT_TRUE(Box(dlg, EnterResultsForm::kDnf + 3)->isChecked());
    EXPECT_FALSE(Box(dlg, EnterResultsForm::kDns + 3)->isChecked());
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Verify Pilot Scores");
    EXPECT_EQ(dlg->findChild<QLabel*>("labelPrompt")->text(), "Verify the points below match the heat card");
    EXPECT_EQ(LabelText(dlg, VerifyPilotScoresForm::kPilotLabel + 1), "Ed Evans");
    for (int lane = 0; lane < 4; ++lane)
      EXPECT_EQ(LabelText(dlg, VerifyPilotScoresForm::kPoints + lane), "0");
    Press(dlg, QDialogButtonBox::Ok);
  });
  Click(heats->View(), 1, Qt::RightButton);
  QMenu* menu = OpenedContextMenu(heats->View());
  ASSERT_NE(menu, nullptr);
  QAction* enter = ActionIn(menu, cmd::kChange);
  ASSERT_NE(enter, nullptr);
  menu->close();
  enter->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);

  EXPECT_EQ(pilotResets.count, 0);
  EXPECT_EQ(heatResets.count, 0);
  EXPECT_EQ(PilotRow("Al Adams"), (Texts{"Al Adams", "4", "2:20.00"}));
  EXPECT_EQ(PilotRow("Cy Clark"), (Texts{"Cy Clark", "2", "2:25.00"}));
  EXPECT_EQ(PilotRow("Dee Dunn"), (Texts{"Dee Dunn", "0", "B* 2:01.00"}));  // the class's best, a breakout
  EXPECT_EQ(PilotRow("Ed Evans"), (Texts{"Ed Evans", "0", "0:00.00"}));
  EXPECT_EQ(Column(Pilots()->View(), 0).mid(0, 4), (Texts{"Al Adams", "Bo Baker", "Cy Clark", "Dee Dunn"}));
  EXPECT_EQ(Row(heats->View(), 1, 2, 6),
            (Texts{"Finish=0 Time=2:01.00 Cuts=0 Pts=0 D Dunn ", "Max Cuts  Points=0 E Evans",
                   "DNS  Points=0 F Fox", "DNF Points=0 G Gray"}));
  EXPECT_TRUE(Frame()->Enabled(cmd::kSaveRace));

  // The core's flow, the same answers.
  auto race = Saved();
  ScriptedPrompter corePrompter;
  EnterResultsUi ui;
  ui.enterResults = [](EnterResultsForm& f) {
    f.EditMinutes(0, "2");
    f.EditSeconds(0, "1");
    f.EditHundredths(0, "0");
    f.EditFinish(0, "1");
    f.EditFinish(1, "2");
    f.EditCuts(1, "2");
    f.ClickDns(2);
    f.ClickDnf(3);
    f.ClickDnf(3);
    return DialogResult::Ok;
  };
  ui.verifyScores = [](VerifyPilotScoresForm&) { return DialogResult::Ok; };
  ASSERT_EQ(EnterResults(*race, HeatOf(*race, 0, 1), corePrompter, ui), EnterResultsOutcome::Stored);
  // The breakout warning while typing, then the standings of a complete race.
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{316, 292}));
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

// A stopwatch sheet typed without the mouse: digits, Tab, Space and Enter
// from lane 1's minutes, where the dialog opens with the text selected.
TEST_F(ScoringWindows, AWholeHeatIsTypedWithTheKeyboardAlone) {
  for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
    build.Pilot("Al", last, kBronze, 12 + (last[0] - 'A'));
  Round({{1, 2, 3, 4}});
  Open();
  QTreeView* view = Heats()->View();
  view->setFocus();
  Key(view, Qt::Key_Down);  // the first heat
  ASSERT_EQ(Heats()->CurrentHeat(), HeatOf(Race(), 0, 0));

  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    Settle();
    ASSERT_EQ(FocusField(), Spin(dlg, ControlOf(Field::Minutes, 0)));
    EXPECT_EQ(SelectedText(FocusField()), "2");
    // Lane by lane: minutes, seconds, hundredths, cuts, DNS, DNF, finish.
    KeysToFocus("2\t31\t07\t\t\t\t2\t");
    EXPECT_EQ(FocusField(), Spin(dlg, ControlOf(Field::Minutes, 1)));
    EXPECT_EQ(SelectedText(FocusField()), "2");  // a tab into a field selects its text
    KeysToFocus("2\t30\t00\t\t\t\t1\t");
    KeysToFocus("\t\t\t2\t\t\t\t");  // two cuts: nothing else to type
    KeysToFocus("\t\t\t\t\t ");      // DNF
    EXPECT_EQ(LaneFields(dlg, 0), (QStringList{"2", "2", "31", "07", "0"}));
    EXPECT_EQ(LaneFields(dlg, 2), (QStringList{"0", "0", "0", "0", "2"}));
    EXPECT_TRUE(Box(dlg, EnterResultsForm::kDnf + 3)->isChecked());
    KeysToFocus("\n");
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) {
    EXPECT_EQ(LabelText(dlg, VerifyPilotScoresForm::kPoints), "3");
    EXPECT_EQ(LabelText(dlg, VerifyPilotScoresForm::kPoints + 1), "4");
    KeysToFocus("\n");
  });
  Key(view, Qt::Key_Return);
  Settle();
  ASSERT_EQ(driver.Left(), 0u);

  const HALVOHeat& heat = *HeatOf(Race(), 0, 0);
  ASSERT_TRUE(heat.IsComplete());
  EXPECT_EQ(heat.laneTime[0].Text(), "2:31.07");
  EXPECT_EQ(heat.laneFinish[1], 1);
  EXPECT_EQ(heat.laneCuts[2], 2);
  EXPECT_EQ(heat.laneFinished[3], 0);

  auto race = Saved();
  ScriptedPrompter corePrompter;
  EnterResultsUi ui;
  ui.enterResults = [](EnterResultsForm& f) {
    f.EditMinutes(0, "2"), f.EditSeconds(0, "31"), f.EditHundredths(0, "07"), f.EditFinish(0, "2");
    f.EditMinutes(1, "2"), f.EditSeconds(1, "30"), f.EditHundredths(1, "00"), f.EditFinish(1, "1");
    f.EditCuts(2, "2");
    f.ClickDnf(3);
    return DialogResult::Ok;
  };
  ui.verifyScores = [](VerifyPilotScoresForm&) { return DialogResult::Ok; };
  ASSERT_EQ(EnterResults(*race, HeatOf(*race, 0, 0), corePrompter, ui), EnterResultsOutcome::Stored);
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

// Keys typed on past a stored heat, meant for the next one, go nowhere: the
// save reminder that falls due comes up once the heat is stored, takes only
// keys pressed after it is shown, and no other heat is opened or changed.
TEST_F(ScoringWindows, KeysTypedAheadPastAStoredHeatAnswerNothingAndReachNoHeat) {
  build.race.saveReminder = 1;
  for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
    build.Pilot("Al", last, kBronze, 12 + (last[0] - 'A'));
  Round({{1, 2, 3, 4}, {2, 1, 4, 3}});
  Open(true);
  const std::string onDisk = folder.Read("club.rwr");
  QTreeView* view = Heats()->View();
  view->setFocus();
  // The first heat is current as the window opens.
  ASSERT_EQ(Heats()->CurrentHeat(), HeatOf(Race(), 0, 0));

  driver.Then("EnterResultsDlg", [](QDialog*) {
    Settle();
    KeysToFocus("2\t31\t07\t\t\t\t2\t2\t30\t00\t\t\t\t1\t");
    KeysToFocus("2\t33\t00\t\t\t\t3\t2\t34\t00\t\t\t\t4\t\n");
  });
  driver.Then("VerifyScoresDlg", [](QDialog*) {
    // On to the next heat before the program is ready for it.
    TypeAhead({Qt::Key_Down, Qt::Key_Return, Qt::Key_2, Qt::Key_Return, Qt::Key_Return});
    KeysToFocus("\n");
  });
  bool storedFirst = false;
  driver.Then("QMessageBox", [&](QDialog* dlg) {
    storedFirst = HeatOf(Race(), 0, 0)->IsComplete();
    EXPECT_EQ(qobject_cast<QMessageBox*>(dlg)->text().toStdString(), FormatText(297, 1));
    Press(qobject_cast<QMessageBox*>(dlg), QMessageBox::No);
  });
  Key(view, Qt::Key_Return);
  Settle();
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_TRUE(storedFirst);
  EXPECT_EQ(HeatOf(Race(), 0, 0)->laneTime[0].Text(), "2:31.07");
  EXPECT_FALSE(HeatOf(Race(), 0, 1)->IsComplete());
  EXPECT_EQ(Heats()->CurrentHeat(), HeatOf(Race(), 0, 0));
  EXPECT_TRUE(folder.Read("club.rwr") == onDisk) << "saved by a key typed ahead";
  Race().modified = false;
}

// Lanes left at the time the heat opened with are asked about once; No
// brings the director back to the first of them.
TEST_F(ScoringWindows, ProposedTimesLeftStandingAreAskedAbout) {
  const int a = build.Pilot("Al", "Adams", kBronze, 12), b = build.Pilot("Bo", "Baker", kBronze, 14);
  Round({{a, b, 0, 0}});
  Open();
  QWidget* focusOnReturn = nullptr;
  driver
      .Then("EnterResultsDlg",
            [](QDialog* dlg) {
              TypeIn(dlg, ControlOf(Field::Finish, 0), "1");
              TypeIn(dlg, ControlOf(Field::Finish, 1), "2");
              TypeIn(dlg, ControlOf(Field::Seconds, 0), "31");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("EnterResultsDlg", [&focusOnReturn](QDialog* dlg) {
        Settle();
        focusOnReturn = FocusField();
        EXPECT_EQ(focusOnReturn, Spin(dlg, ControlOf(Field::Minutes, 1)));
        Press(dlg, QDialogButtonBox::Cancel);
      });
  prompter.No();
  Click(Heats()->View(), 0);
  Frame()->Run(cmd::kChange);
  Settle();
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{"Lane 2 still shows the proposed time 2:40.50. Store it as flown?"}));
  EXPECT_EQ(prompter.Transcript()[0].defaultButton, MsgAnswer::No);
  EXPECT_NE(focusOnReturn, nullptr);
  EXPECT_FALSE(HeatOf(Race(), 0, 0)->IsComplete());
}

// A field that is not a number, or a value the checks refuse, brings the
// director back into that field with its text selected.
TEST_F(ScoringWindows, ARefusedEntryBringsTheDirectorBackToItsField) {
  const int a = build.Pilot("Al", "Adams", kBronze, 12), b = build.Pilot("Bo", "Baker", kBronze, 14);
  Round({{a, b, 0, 0}});
  Open();
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    // Rows without a pilot are hidden with their labels and separators.
    EXPECT_TRUE(Spin(dlg, ControlOf(Field::Minutes, 2))->isHidden());
    EXPECT_TRUE(Box(dlg, EnterResultsForm::kDnf + 3)->isHidden());
    EXPECT_TRUE(dlg->findChild<QLabel*>("label1126")->isHidden());
    EXPECT_TRUE(dlg->findChild<QLabel*>("colonC")->isHidden());
    EXPECT_TRUE(dlg->findChild<QLabel*>("orDidNotD")->isHidden());
    EXPECT_FALSE(dlg->findChild<QLabel*>("colonB")->isHidden());
    TypeIn(dlg, ControlOf(Field::Finish, 0), "1");
    TypeIn(dlg, ControlOf(Field::Seconds, 0), "3x");
    // The finish arrows stop at the number of pilots in the heat.
    FormSpinBox* finish = Spin(dlg, ControlOf(Field::Finish, 1));
    for (int i = 0; i < 3; ++i) Key(finish, Qt::Key_Up);
    EXPECT_EQ(finish->text(), "2");
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, ControlOf(Field::Seconds, 0)));
    EXPECT_EQ(SelectedText(FocusField()), "3x");
    EXPECT_EQ(TextOf(dlg, ControlOf(Field::Finish, 1)), "2");  // the rest as typed
    KeysToFocus("35");
    TypeIn(dlg, ControlOf(Field::Hundredths, 1), "100");
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, ControlOf(Field::Hundredths, 1)));
    KeysToFocus("10\n");
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); });
  Heats();
  DoubleClick(Heats()->View(), 0);
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  EXPECT_EQ(prompter.Texts()[0], "Lane 1, seconds: please enter an integer.");
  EXPECT_EQ(prompter.Texts()[1], "An invalid time value was entered for Lane 2");
  EXPECT_EQ(HeatOf(Race(), 0, 0)->laneTime[0].Text(), "2:35.50");
  EXPECT_EQ(HeatOf(Race(), 0, 0)->laneTime[1].Text(), "2:40.10");
}

// "1 Cut = 1 Point": the director checks the points against the heat card,
// goes back to correct an entry and confirms.
TEST_F(ScoringWindows, VerifyPilotScoresGoesBackToTheEntriesAndConfirms) {
  for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
    build.Pilot("Al", last, kBronze, 12 + (last[0] - 'A'));
  Round({{1, 2, 3, 4}});
  Open();
  auto typeFinishes = [](QDialog* dlg, const char* order) {
    for (int lane = 0; lane < 4; ++lane)
      TypeIn(dlg, ControlOf(Field::Finish, lane), QString(QChar(order[lane])));
  };
  driver.Then("EnterResultsDlg", [&](QDialog* dlg) {
    typeFinishes(dlg, "1234");
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) {
    QStringList shown;
    for (int lane = 0; lane < 4; ++lane) shown << LabelText(dlg, VerifyPilotScoresForm::kPoints + lane);
    EXPECT_EQ(shown, (QStringList{"4", "3", "2", "1"}));
    Press(dlg, QDialogButtonBox::Cancel);  // the card says Baker won
  });
  driver.Then("EnterResultsDlg", [&](QDialog* dlg) {
    EXPECT_EQ(TextOf(dlg, ControlOf(Field::Finish, 3)), "4");  // back with the entries kept
    typeFinishes(dlg, "2134");
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) {
    EXPECT_EQ(LabelText(dlg, VerifyPilotScoresForm::kPoints), "3");
    Press(dlg, QDialogButtonBox::Ok);
  });
  DoubleClick(Heats()->View(), 0);
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  EXPECT_EQ(PilotRow("Al Baker"), (Texts{"Al Baker", "4", "* 2:40.50"}));

  auto race = Saved();
  ScriptedPrompter corePrompter;
  int shown = 0;
  EnterResultsUi ui;
  ui.enterResults = [&shown](EnterResultsForm& f) {
    const char* order = shown++ == 0 ? "1234" : "2134";
    for (int lane = 0; lane < 4; ++lane) f.EditFinish(lane, std::string(1, order[lane]));
    return DialogResult::Ok;
  };
  int verified = 0;
  ui.verifyScores = [&verified](VerifyPilotScoresForm&) {
    return verified++ == 0 ? DialogResult::Cancel : DialogResult::Ok;
  };
  ASSERT_EQ(EnterResults(*race, HeatOf(*race, 0, 0), corePrompter, ui), EnterResultsOutcome::Stored);
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

// "Manual": the director overrides a lane's points; a value out of range
// keeps him in that field.
TEST_F(ScoringWindows, EnterPilotScoresTakesTheDirectorsPoints) {
  build.race.heatScoring = 1;
  for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
    build.Pilot("Al", last, kBronze, 12 + (last[0] - 'A'));
  Round({{1, 2, 3, 4}});
  Open();
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    for (int lane = 0; lane < 4; ++lane) {
      TypeIn(dlg, ControlOf(Field::Seconds, lane), QString::number(41 + lane));
      TypeIn(dlg, ControlOf(Field::Finish, lane), QString::number(lane + 1));
    }
    TypeIn(dlg, ControlOf(Field::Cuts, 3), "1");  // a cut is no point of its own here
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("EnterScoresDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Enter Pilot Scores");
    EXPECT_EQ(dlg->findChild<QLabel*>("labelPrompt")->text(), "Enter the points below if different");
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, EnterPilotScoresForm::kPoints));
    QStringList proposed;
    for (int lane = 0; lane < 4; ++lane) proposed << TextOf(dlg, EnterPilotScoresForm::kPoints + lane);
    EXPECT_EQ(proposed, (QStringList{"4", "3", "2", "1"}));
    TypeIn(dlg, EnterPilotScoresForm::kPoints + 3, "100");
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("EnterScoresDlg", [](QDialog* dlg) {
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, EnterPilotScoresForm::kPoints + 3));
    EXPECT_EQ(SelectedText(FocusField()), "100");
    KeysToFocus("0\n");
  });
  DoubleClick(Heats()->View(), 0);
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  EXPECT_EQ(PilotRow("Al Dunn"), (Texts{"Al Dunn", "0", "0:00.00"}));  // a lap with a cut is no low time
  EXPECT_EQ(prompter.Texts()[0], "Please enter an integer between -99 and 99.");

  auto race = Saved();
  ScriptedPrompter corePrompter;
  EnterResultsUi ui;
  ui.enterResults = [](EnterResultsForm& f) {
    for (int lane = 0; lane < 4; ++lane) {
      f.EditSeconds(lane, std::to_string(41 + lane));
      f.EditFinish(lane, std::to_string(lane + 1));
    }
    f.EditCuts(3, "1");
    return DialogResult::Ok;
  };
  int shown = 0;
  ui.enterScores = [&shown](EnterPilotScoresForm& s) {
    s.EditPoints(3, shown++ == 0 ? "100" : "0");
    return DialogResult::Ok;
  };
  ASSERT_EQ(EnterResults(*race, HeatOf(*race, 0, 0), corePrompter, ui), EnterResultsOutcome::Stored);
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

// --- Finish and fly-off points ---

// Baker and Clark tie for second on 3 points; the race is flown. Finish from
// the Pilots window's File menu tells of the tie, then the director enters
// Clark's fly-off points from the Pilots window's context menu.
TEST_F(ScoringWindows, FinishTellsOfTheTieAndFlyOffPointsSettleIt) {
  build.race.resolveTiesByFlyOff = 1;
  for (const char* last : {"Adams", "Baker", "Clark", "Dunn"})
    build.Pilot("Al", last, kBronze, 12 + (last[0] - 'A'));
  Round({{1, 2, 3, 4}}, /*complete=*/true);
  build.Result(kBronze, 0, 0, {{1, 14000, 4}, {2, 14200, 3}, {3, 14300, 3}, {4, 14500, 1}});
  Open();
  QTreeView* view = Pilots()->View();
  Click(view, RowWith(view, 0, "Al Clark"));
  EXPECT_FALSE(Frame()->Enabled(cmd::kFlyOffPoints));  // no tie known before Finish
  ASSERT_TRUE(Frame()->Enabled(cmd::kFinish));

  prompter.Yes();  // see the list of the pilots involved
  QAction* finish = ActionIn(Frame()->menuBar(), cmd::kFinish);
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(finish->text(), "&Finish...");
  finish->trigger();
  Settle();
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{284, 0}));
  EXPECT_EQ(prompter.Texts().back(), "Bronze:\n  - Al Baker\n  - Al Clark\n");
  EXPECT_EQ(PilotRow("Al Clark"), (Texts{"Al Clark", "F0 3", "2:23.00"}));

  // Adams is not in the tie.
  Click(view, RowWith(view, 0, "Al Adams"), Qt::RightButton);
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  QAction* flyOff = ActionIn(menu, cmd::kFlyOffPoints);
  ASSERT_NE(flyOff, nullptr);
  EXPECT_EQ(flyOff->text(), "&FlyOff Points...");
  EXPECT_FALSE(flyOff->isEnabled());
  menu->close();
  Click(view, RowWith(view, 0, "Al Clark"), Qt::RightButton);
  menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  flyOff = ActionIn(menu, cmd::kFlyOffPoints);
  ASSERT_NE(flyOff, nullptr);
  EXPECT_TRUE(flyOff->isEnabled());
  menu->close();
  driver.Then("FlyOffPointsDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Adjustments");
    EXPECT_EQ(LabelText(dlg, FlyOffPointsForm::kPilotName), "Al Clark");
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, FlyOffPointsForm::kPoints));
    EXPECT_EQ(SelectedText(FocusField()), "0");
    KeysToFocus("100\n");
  });
  driver.Then("FlyOffPointsDlg", [](QDialog* dlg) {
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, FlyOffPointsForm::kPoints));
    EXPECT_EQ(SelectedText(FocusField()), "100");
    KeysToFocus("x\n");
  });
  driver.Then("FlyOffPointsDlg", [](QDialog* dlg) {
    Settle();
    EXPECT_EQ(FocusField(), Spin(dlg, FlyOffPointsForm::kPoints));
    KeysToFocus("2\n");
  });
  flyOff->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  // Clark won the fly-off: he ranks above Baker on the same points.
  EXPECT_EQ(Column(view, 0), (Texts{"Al Adams", "Al Clark", "Al Baker", "Al Dunn"}));
  EXPECT_EQ(PilotRow("Al Clark"), (Texts{"Al Clark", "F2 3", "2:23.00"}));
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{284, 0, 61714, 61712}));

  auto race = Saved();
  ScriptedPrompter corePrompter;
  corePrompter.Yes();
  FinishRace(race.get(), corePrompter);
  int shown = 0;
  ASSERT_TRUE(SetFlyOffPoints(*race, *race->PilotByNumber(3), corePrompter, [&shown](FlyOffPointsForm& f) {
    const char* typed[] = {"100", "x", "2"};
    f.EditPoints(typed[shown++]);
    return DialogResult::Ok;
  }));
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

// Finish from the main window's context menu before the last round is flown
// asks first; No leaves the race as it was.
TEST_F(ScoringWindows, FinishFromTheMainContextMenuAsksWhileRoundsAreOpen) {
  const int a = build.Pilot("Al", "Adams", kBronze, 12), b = build.Pilot("Bo", "Baker", kBronze, 14);
  Round({{a, b, 0, 0}}, /*complete=*/true);
  Round({{b, a, 0, 0}});
  build.Result(kBronze, 0, 0, {{1, 14000, 4}, {2, 14200, 3}});
  Open();
  Heats();  // the Heats window is active: Finish is still the main window's
  auto finishFromContextMenu = [&] {
    const QPoint pos(5, Frame()->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, Frame()->mapToGlobal(pos));
    QApplication::sendEvent(Frame(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "contextMenu230");
    QAction* finish = ActionIn(menu, cmd::kFinish);
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isEnabled());
    menu->close();
    finish->trigger();
    Settle();
  };
  prompter.No();
  finishFromContextMenu();
  EXPECT_EQ(Race().raceFinished, 0);
  EXPECT_FALSE(Race().modified);
  prompter.Yes();
  finishFromContextMenu();
  EXPECT_EQ(Race().raceFinished, 1);
  EXPECT_TRUE(Race().modified);
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{291, 291, 292}));

  auto race = Saved();
  ScriptedPrompter corePrompter;
  corePrompter.No();
  FinishRace(race.get(), corePrompter);
  corePrompter.Yes();
  FinishRace(race.get(), corePrompter);
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  EXPECT_EQ(Race().Encode(), race->Encode());
}

}  // namespace

}  // namespace zelta
