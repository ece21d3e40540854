// The program killed dead (SIGKILL, no chance to save) right after a heat is
// stored and a pilot registered: started again, it finds both. The program
// that is killed is this test program run again as a separate process, playing
// the director's part through the real windows until it is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QThread>
#include <QToolBar>
#include <fstream>

#include "ListWindowsSupport.h"
#include "app/commands/FormSpinBox.h"
#include "app/shell/Commands.h"
#include "race/RaceRecovery.h"
#include "race/Roster.h"
#include "reports/HeatListTexts.h"
#include "scoring/EnterResultsForm.h"

namespace zelta {

namespace {

constexpr const char* kChildFolder = "ZELTA_CRASH_FOLDER";
constexpr const char* kNewAma = "8001";

// The race both halves use: two Bronze pilots in one heat.
void BuildRace(RaceBuilder& build) {
  build.race.classUsed = {1, 0, 0};
  build.race.awardPlaces = 3;
  build.Pilot("Al", "Adams", 0, 12);
  build.Pilot("Bo", "Baker", 0, 14);
  build.Round(0, {{1, 2, 0, 0}});
  build.race.matrix.ClassMatrix(0).RoundAt(0)->valueD = 2;
}

// The director at the field until the program dies under him.
class CrashChild : public RaceWindowTest {};

TEST_F(CrashChild, StoresAHeatRegistersAPilotAndWaitsToBeKilled) {
  const QString target = qEnvironmentVariable(kChildFolder);
  if (target.isEmpty()) GTEST_SKIP() << "runs only as the program CrashRecovery kills";
  racePath = target.toStdString() + "/club.rwr";
  StartupOptions o;
  o.settings = &settings;
  o.prompter = &prompter;  // every question answered Yes
  o.startFolder = target;
  app = std::make_unique<CZELTARaceApp>(o);
  ASSERT_TRUE(app->Startup());
  ASSERT_TRUE(app->OpenRaceFile(QString::fromStdString(racePath)));

  using F = EnterResultsForm::Field;
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    for (int lane = 0; lane < 2; ++lane) {
      Type(EditOf(dlg, Named("spin", EnterResultsForm::ControlOf(F::Seconds, lane)).c_str()),
           QString::number(31 + lane));
      Type(EditOf(dlg, Named("spin", EnterResultsForm::ControlOf(F::Finish, lane)).c_str()),
           QString::number(lane + 1));
    }
    Ok(dlg);
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) { Ok(dlg); });
  Click(Heats()->View(), 0);
  Frame()->Run(cmd::kChange);
  Settle();
  ASSERT_TRUE(HeatAt(Race(), HeatPlace{0, 0, 0})->IsComplete());

  driver.Then("PilotDlg", [](QDialog* dlg) {
    Type(Control<QComboBox>(dlg, "combo1026")->lineEdit(), kNewAma);
    Type(Control<QLineEdit>(dlg, "edit1002"), "Cy");
    Type(Control<QLineEdit>(dlg, "edit1003"), "Newman");
    Control<QRadioButton>(dlg, "radio1019")->click();  // Bronze
    Type(Control<FormSpinBox>(dlg, "spin1039")->findChild<QLineEdit*>(), "16");
    Control<QCheckBox>(dlg, "check1023")->click();
    Control<QCheckBox>(dlg, "check1024")->click();
    Ok(dlg);
  });
  driver.ExpectOverruns(3);  // the plane dialogs that may follow are left alone
  app->ViewPilots();
  Settle();
  QAction* add = ActionIn(Frame()->RaceToolbar(), cmd::kAdd);
  ASSERT_NE(add, nullptr);
  add->trigger();
  Settle();
  ASSERT_EQ(Race().pilots.size(), 3u);

  // Ready to be killed once the writer thread has the last change on disk (a
  // few milliseconds after it, far less than any director's next step); the
  // program goes on running as it would at the field.
  app->Recovery().Writer().Flush();
  std::ofstream(target.toStdString() + "/ready") << "ready\n";
  for (;;) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}

TEST(CrashRecovery, AHeatAndAPilotSurviveAKillAndComeBackOnTheNextStart) {
  ScratchFolder folder;
  {
    RaceBuilder build;
    BuildRace(build);
    build.Save(folder, "club.rwr");
  }
  const std::string saved = folder.Read("club.rwr");

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildFolder, QString::fromStdString(folder.Path()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=CrashChild.StoresAHeatRegistersAPilotAndWaitsToBeKilled")});
  ASSERT_TRUE(child.waitForStarted(10000));
  QElapsedTimer waited;
  waited.start();
  while (!folder.Exists("ready") && child.state() == QProcess::Running && waited.elapsed() < 60000)
    QThread::msleep(20);
  ASSERT_TRUE(folder.Exists("ready")) << "the program never got there";
  ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  // Nothing was saved at the end: the race file is as it was...
  EXPECT_TRUE(folder.Read("club.rwr") == saved);
  ASSERT_TRUE(folder.Exists("club.rwr.recovery~"));
  // ... but the new pilot is on the roster already.
  {
    Roster roster;
    ScriptedPrompter quiet;
    ASSERT_EQ(roster.Load(folder.Path(), quiet).status, Roster::LoadStatus::Loaded);
    EXPECT_TRUE(roster.FindByAma(kNewAma));
  }

  // Started again: the race comes back with the heat and the pilot.
  MemorySettings settings;
  settings.SetInt("Switches", "First Time", 3);
  ScriptedPrompter prompter;
  prompter.Yes();
  auto app = StartApp(settings, &prompter, folder);
  ASSERT_TRUE(app->OpenRaceFile(QString::fromStdString(folder / "club.rwr")));
  ASSERT_EQ(prompter.Ids(), (std::vector<int>{625}));
  HALVORaceDoc& race = *app->Race();
  EXPECT_TRUE(race.modified);
  EXPECT_TRUE(HeatAt(race, HeatPlace{0, 0, 0})->IsComplete());
  ASSERT_EQ(race.pilots.size(), 3u);
  EXPECT_EQ(race.pilots[2]->lastName, "Newman");
  EXPECT_TRUE(app->GetRoster().FindByAma(kNewAma));

  // Saved now: the recovery file has done its work.
  ASSERT_TRUE(app->SaveRace());
  app->Recovery().Writer().Flush();
  EXPECT_FALSE(folder.Exists("club.rwr.recovery~"));
}

}  // namespace

}  // namespace zelta
