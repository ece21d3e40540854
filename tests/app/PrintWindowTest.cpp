// Print and Print Pilot Info Cards from the race's windows, played through
// the report dialogs of the real main window: the pages kept in the html
// folder are the pages the core's writers give for the same answers, Cancel
// in any dialog writes nothing, and a print-now run reaches the printer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "ListWindowsSupport.h"
#include "app/commands/FormSpinBox.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "common/MemorySettings.h"
#include "print/PrintQueue.h"
#include "reports/ReportFixture.h"
#include "reports/ReportTexts.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/TestCups.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

namespace fs = std::filesystem;
using Pages = std::map<std::string, std::string>;
constexpr int32_t kNow = ReportRace::kNow;

bool Checked(QDialog* dlg, const char* name) { return Control<QAbstractButton>(dlg, name)->isChecked(); }
bool Shown(QDialog* dlg, const char* name) { return Control<QWidget>(dlg, name)->isVisible(); }

// Steps that end a dialog.
WindowDirector::Step Confirm() {
  return [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); };
}
WindowDirector::Step Dismiss() {
  return [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Cancel); };
}
WindowDirector::Step KeepFiles() {
  return [](QDialog* dlg) {
    ClickOn(dlg, "radio1288");
    Press(dlg, QDialogButtonBox::Ok);
  };
}

// The page files of an html folder with their bytes (the pictures aside).
Pages PagesIn(const std::string& html) {
  Pages out;
  for (const auto& e : fs::directory_iterator(html)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(f), {});
  }
  return out;
}
std::vector<std::string> Names(const Pages& pages) {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : pages) out.push_back(name);
  return out;
}

// A folder set up for printing: its html folder with every picture.
void MakeHtmlFolder(const std::string& folder) {
  fs::create_directories(folder + "/html/img");
  for (const std::string& picture : ReportRace::PictureNames()) {
    std::ofstream(folder + "/html/img/" + picture) << "picture";
  }
}

// The pages a core writer gives, with scripted answers, for the race file
// "club.rwr" of a folder as it was saved.
Pages CoreWriterPages(const std::string& folder, Director& director, ScriptedPrompter& prompter,
                      const std::function<ReportOutcome(HALVORaceDoc&, ReportContext&)>& print) {
  std::unique_ptr<HALVORaceDoc> race;
  EXPECT_THAT(HALVORaceDoc::Load(folder + "/club.rwr", race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  if (!race) return {};
  race->path = folder + "/club.rwr";
  race->RecomputeMenus();
  const ReportUi ui = director.Ui();
  ReportContext ctx{*race, prompter, ui};
  EXPECT_EQ(print(*race, ctx).end, ReportEnd::Written);
  EXPECT_EQ(director.overruns, 0);
  return PagesIn(folder + "/html");
}

// Bronze: twelve pilots in two rounds of three heats, the first round
// flown; Silver: four pilots in two rounds of one heat.
void BuildRace(RaceBuilder& build) {
  build.race.classUsed = {1, 1, 0};
  for (int i = 0; i < 12; ++i) build.Pilot("Bronze" + std::to_string(i + 1), "Flyer", 0, 11 + i);
  for (int i = 0; i < 4; ++i) build.Pilot("Silver" + std::to_string(i + 1), "Racer", 1, 30 + i);
  build.Round(0, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}, true);
  for (int h = 0; h < 3; ++h)
    build.Result(0, 0, h, {{1, 9000 + h, 4}, {2, 9100, 3}, {3, 9200, 2}, {4, 9300, 1}});
  build.Round(0, {{1, 5, 9, 2}, {6, 10, 3, 7}, {11, 4, 8, 12}});
  build.Round(1, {{13, 14, 15, 16}});
  build.Round(1, {{16, 15, 14, 13}});
  for (int ci : {0, 1}) {
    HALVOMatrix& m = build.race.matrix.ClassMatrix(ci);
    m.buildTime = m.changeTime = kNow - 3600;
    for (auto& round : m.rounds)
      for (auto& heat : round->heats) heat->changeTime = kNow - 3600;
  }
}

class PrintWindow : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    clock.Set(kNow);  // the date the core's report tests print
    BuildRace(build);
    MakeHtmlFolder(folder.Path());
    racePath = build.Save(folder, "club.rwr");
    // The same race beside it, for the core's writers to print.
    fs::create_directories(folder / "core");
    fs::copy_file(racePath, folder / "core/club.rwr");
    MakeHtmlFolder(folder / "core");
  }

  void Open() {
    RaceWindowTest::Open();
    frame = app->Frame();
  }
  // The Heats window made the active one, as its Print command needs.
  HALVOHeatView* Heats() {
    app->ViewHeats();
    Settle();
    return qobject_cast<HALVOHeatView*>(app->Window(kHeatsWindow));
  }

  // Runs a command from the race toolbar or, when it has none there, the
  // menu bar, and lets the dialogs it opens be played out.
  void Command(int command) {
    frame->UpdateCommands();
    QAction* action = ActionIn(frame->RaceToolbar(), command);
    if (!action) action = ActionIn(frame->menuBar(), command);
    ASSERT_NE(action, nullptr) << command;
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
    Settle();
    EXPECT_EQ(driver.Left(), 0u) << "dialogs that did not come up";
  }
  Pages AppPages() { return PagesIn(folder / "html"); }

  // The core's writer on the race as it was saved, with scripted answers.
  Pages CorePages(const std::function<ReportOutcome(HALVORaceDoc&, ReportContext&)>& print) {
    return CoreWriterPages(folder / "core", director, corePrompter, print);
  }
  CMainFrame* frame = nullptr;
  Director director;
  ScriptedPrompter corePrompter;
};

TEST_F(PrintWindow, HeatCardsKeptInTheHtmlFolderAreTheCoreWritersPages) {
  Open();
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  Command(cmd::kHeatCards);
  ASSERT_EQ(heats->DisplayMode(), kHeatCardsMode);

  driver
      .Then("HeatPrintTypeDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Select Heat Details Print Type");
              EXPECT_EQ(Control<QLabel>(dlg, "labelProse")->text().toStdString(), zelta::Text(701));
              EXPECT_TRUE(Checked(dlg, "radio1273"));  // the race is not complete: cards
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("PrintHeatsDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Heat Cards");
              EXPECT_TRUE(Shown(dlg, "check1357"));
              EXPECT_TRUE(Checked(dlg, "check1357"));
              EXPECT_FALSE(Shown(dlg, "check1269"));
              EXPECT_FALSE(Shown(dlg, "groupWing"));  // wing flags belong to heat sheets
              EXPECT_EQ(Control<QLineEdit>(dlg, "edit1205")->text(),
                        QString::fromStdString(PrintDateText(kNow)));
              // From round 1 on, Silver left out.
              Type(EditOf(dlg, "spin1201"), "1");
              EXPECT_TRUE(Checked(dlg, "check1199"));
              ClickOn(dlg, "check1199");
              EXPECT_FALSE(Shown(dlg, "check1200"));  // Gold has no heats
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg", [](QDialog* dlg) {
        EXPECT_TRUE(Checked(dlg, "radio1288"));  // a new race keeps its files
        ClickOn(dlg, "radio1288");
        Press(dlg, QDialogButtonBox::Ok);
      });
  Command(cmd::kPrint);

  const Pages pages = AppPages();
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"club_HeatCards_01.html", "club_HeatCards_02.html"}));
  EXPECT_EQ(app->Race()->matrix.ClassMatrix(0).heatCardsPrinted, kNow);
  EXPECT_EQ(app->Race()->matrix.ClassMatrix(1).heatCardsPrinted, 0);
  EXPECT_TRUE(frame->Enabled(cmd::kSaveRace));
  EXPECT_FALSE(app->Printing().Started());
  EXPECT_TRUE(prompter.Texts().empty()) << ::testing::PrintToString(prompter.Texts());

  director.heatPrintType.push_back(zelta::Ok<HeatPrintTypeForm>());
  director.printHeats.push_back([](PrintHeatsForm& f) {
    f.SetText(PrintHeatsForm::kBeginRound, "1");
    f.SetChecked(PrintHeatsForm::kSilver, false);
    return DialogResult::Ok;
  });
  director.KeepFiles();
  EXPECT_EQ(pages, CorePages([](HALVORaceDoc& race, ReportContext& ctx) {
              HeatsWindowState window;
              window.displayMode = kHeatCardsMode;
              window.rows = HeatsWindowRows(race, -1);
              return PrintHeats(ctx, window);
            }));

  // A second print asks whether only the changed cards are wanted; Cancel
  // there leaves the pages and the race as they are.
  const bool modifiedBefore = app->Race()->modified;
  const int32_t changes = app->Race()->changeCounter;
  driver.Then("HeatPrintTypeDlg", Confirm()).Then("PrintOnlyChangedDlg", [](QDialog* dlg) {
    EXPECT_TRUE(Checked(dlg, "check1291"));
    Press(dlg, QDialogButtonBox::Cancel);
  });
  Command(cmd::kPrint);
  EXPECT_EQ(AppPages(), pages);
  EXPECT_EQ(app->Race()->modified, modifiedBefore);
  EXPECT_EQ(app->Race()->changeCounter, changes);
}

TEST_F(PrintWindow, HeatResultsOfOnePilotComeBackUntilThePilotNumberIsGood) {
  Open();
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  Command(cmd::kHeatCards);
  driver
      .Then("HeatPrintTypeDlg",
            [](QDialog* dlg) {
              ClickOn(dlg, "radio1274");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("DetailPilotDlg",
            [](QDialog* dlg) {
              EXPECT_TRUE(Checked(dlg, "check1296"));
              EXPECT_EQ(Control<FormSpinBox>(dlg, "spin1297")->text(), "0");
              // Typing a number clears All Pilots; "0" on its own sets it again.
              Type(EditOf(dlg, "spin1297"), "0");
              EXPECT_TRUE(Checked(dlg, "check1296"));
              ClickOn(dlg, "check1296");
              EXPECT_FALSE(Checked(dlg, "check1296"));
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("DetailPilotDlg",
            [](QDialog* dlg) {
              Type(EditOf(dlg, "spin1297"), "2");
              EXPECT_FALSE(Checked(dlg, "check1296"));
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("PrintHeatsDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Heat Results");
              // Only the pilot's class, fixed.
              EXPECT_TRUE(Shown(dlg, "check1198"));
              EXPECT_TRUE(Checked(dlg, "check1198"));
              EXPECT_FALSE(Control<QCheckBox>(dlg, "check1198")->isEnabled());
              EXPECT_FALSE(Shown(dlg, "check1199"));
              EXPECT_FALSE(Shown(dlg, "check1357"));
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg", KeepFiles());
  Command(cmd::kPrint);
  EXPECT_EQ(prompter.Ids(), (std::vector<int>{287}));  // "Single pilot number cannot be zero"

  director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
    f.SetChecked(HeatPrintTypeForm::kHeatResults, true);
    return DialogResult::Ok;
  });
  director.detailPilot.push_back([](DetailPilotForm& f) {
    f.SetText(DetailPilotForm::kPilotNumber, "2");
    return DialogResult::Ok;
  });
  director.printHeats.push_back(zelta::Ok<PrintHeatsForm>());
  director.KeepFiles();
  const Pages pages = AppPages();
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"club_Results Pilot Bronze2 Flyer_01.html"}));
  EXPECT_EQ(pages, CorePages([](HALVORaceDoc& race, ReportContext& ctx) {
              HeatsWindowState window;
              window.displayMode = kHeatCardsMode;
              window.rows = HeatsWindowRows(race, -1);
              return PrintHeats(ctx, window);
            }));
}

TEST_F(PrintWindow, TheWingFlagChoiceIsOfferedAgainWhileTheHeatsWindowLives) {
  Open();
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  ASSERT_EQ(heats->DisplayMode(), kHeatSheetsMode);
  driver
      .Then("PrintHeatsDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Heat Sheets");
              EXPECT_TRUE(Shown(dlg, "groupWing"));
              EXPECT_TRUE(Checked(dlg, "radio1354"));  // Don't Display at first
              EXPECT_FALSE(Shown(dlg, "check1357"));
              EXPECT_FALSE(Shown(dlg, "check1269"));  // icons need a colour printer
              ClickOn(dlg, "radio1352");
              EXPECT_FALSE(Checked(dlg, "radio1354"));
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg", KeepFiles());
  Command(cmd::kPrint);
  const std::string sheet = folder.Read("html/club_HeatSheets.html");
  EXPECT_NE(sheet.find("img/WFLL1.jpg"), std::string::npos);
  EXPECT_EQ(heats->WingFlagChoice(), PrintHeatsForm::kWingNoseLeft);

  // The next print offers Nose Left; a cancelled print keeps the choice.
  driver.Then("PrintHeatsDlg", [](QDialog* dlg) {
    EXPECT_TRUE(Checked(dlg, "radio1352"));
    ClickOn(dlg, "radio1353");
    Press(dlg, QDialogButtonBox::Cancel);
  });
  Command(cmd::kPrint);
  EXPECT_EQ(heats->WingFlagChoice(), PrintHeatsForm::kWingNoseLeft);

  // A new Heats window starts from Don't Display.
  app->SubWindow(kHeatsWindow)->close();
  Settle();
  heats = Heats();
  ASSERT_NE(heats, nullptr);
  driver.Then("PrintHeatsDlg", [](QDialog* dlg) {
    EXPECT_TRUE(Checked(dlg, "radio1354"));
    Press(dlg, QDialogButtonBox::Cancel);
  });
  Command(cmd::kPrint);
}

TEST_F(PrintWindow, PilotListingAndCardsFromThePilotsWindow) {
  Open();
  HALVOPilotView* pilots = Pilots();
  ASSERT_NE(pilots, nullptr);
  ASSERT_EQ(pilots->SortColumn(), 3);

  driver
      .Then("SelectPilotPrintDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Select  Pilot Print");
              EXPECT_FALSE(Shown(dlg, "check1268"));  // no colour printer: no icons
              EXPECT_FALSE(Checked(dlg, "check1171"));
              EXPECT_FALSE(Checked(dlg, "check1176"));  // by points the class is the table
              EXPECT_TRUE(Checked(dlg, "check1183"));
              ClickOn(dlg, "check1171");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg", KeepFiles());
  Command(cmd::kPrint);
  ASSERT_EQ(Names(AppPages()), (std::vector<std::string>{"club_PilotListByPoints.html"}));
  EXPECT_EQ(pilots->ReportState().hideFlags[1], 0);

  // The columns chosen are offered again.
  driver.Then("SelectPilotPrintDlg", [](QDialog* dlg) {
    EXPECT_TRUE(Checked(dlg, "check1171"));
    Press(dlg, QDialogButtonBox::Cancel);
  });
  Command(cmd::kPrint);

  // Print Pilot Info Cards, from the Pilots window's context menu.
  driver.Then("HtmlDispositionDlg", KeepFiles());
  QMenu* menu = OpenedContextMenu(pilots->View());
  ASSERT_NE(menu, nullptr);
  QAction* cards = ActionIn(menu, cmd::kPrintPilotCards);
  if (!cards) cards = ActionIn(frame->menuBar(), cmd::kPrintPilotCards);
  ASSERT_NE(cards, nullptr);
  menu->close();
  ASSERT_TRUE(cards->isEnabled());
  cards->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  const Pages pages = AppPages();
  EXPECT_EQ(Names(pages),
            (std::vector<std::string>{"club_PilotInfoCards_01.html", "club_PilotInfoCards_02.html",
                                      "club_PilotInfoCards_03.html", "club_PilotInfoCards_04.html",
                                      "club_PilotListByPoints.html"}));
  EXPECT_EQ(app->Race()->pilotCardsPrinted, kNow);

  director.selectPilotPrint.push_back([](SelectPilotPrintForm& f) {
    f.SetChecked(SelectPilotPrintForm::kNumber, true);
    return DialogResult::Ok;
  });
  director.KeepFiles();
  director.KeepFiles();
  EXPECT_EQ(pages, CorePages([](HALVORaceDoc& race, ReportContext& ctx) {
              PilotsWindowState window;
              window.rows = PilotsWindowRows(race, -1, 3);
              const ReportOutcome listing = PrintPilotListing(ctx, window);
              EXPECT_EQ(listing.end, ReportEnd::Written);
              return PrintPilotCards(ctx, window.rows);
            }));

  // Print Pilot Info Cards belongs to the Pilots window; Print in the Planes
  // window has no report.
  Heats();
  frame->UpdateCommands();
  EXPECT_FALSE(frame->Enabled(cmd::kPrintPilotCards));
  EXPECT_TRUE(frame->Enabled(cmd::kPrint));
  app->ViewPlanes();
  Settle();
  frame->UpdateCommands();
  EXPECT_FALSE(frame->Enabled(cmd::kPrintPilotCards));
  EXPECT_FALSE(frame->Enabled(cmd::kPrint));
  EXPECT_TRUE(prompter.Texts().empty()) << ::testing::PrintToString(prompter.Texts());
}

// Cancel in any report dialog writes nothing and leaves the race unchanged.
TEST_F(PrintWindow, CancelInAnyDialogWritesNothing) {
  struct Case {
    const char* what;
    int window;
    int mode;  // the Heats window's display mode
    int command;
    std::vector<std::pair<const char*, WindowDirector::Step>> steps;
  };
  auto printNow = [](QDialog* dlg) {
    ClickOn(dlg, "radio1287");
    Press(dlg, QDialogButtonBox::Ok);
  };
  const std::vector<Case> cases = {
      {"print type", kHeatsWindow, kHeatCardsMode, cmd::kPrint, {{"HeatPrintTypeDlg", Dismiss()}}},
      {"detail pilot",
       kHeatsWindow,
       kHeatCardsMode,
       cmd::kPrint,
       {{"HeatPrintTypeDlg",
         [](QDialog* dlg) {
           ClickOn(dlg, "radio1274");
           Press(dlg, QDialogButtonBox::Ok);
         }},
        {"DetailPilotDlg", Dismiss()}}},
      {"print heats", kHeatsWindow, kHeatSheetsMode, cmd::kPrint, {{"PrintHeatsDlg", Dismiss()}}},
      {"disposition",
       kHeatsWindow,
       kHeatSheetsMode,
       cmd::kPrint,
       {{"PrintHeatsDlg", Confirm()}, {"HtmlDispositionDlg", Dismiss()}}},
      {"reminder",
       kHeatsWindow,
       kHeatSheetsMode,
       cmd::kPrint,
       {{"PrintHeatsDlg", Confirm()}, {"HtmlDispositionDlg", printNow}, {"PrintReminderDlg", Dismiss()}}},
      {"pilot listing", kPilotsWindow, 0, cmd::kPrint, {{"SelectPilotPrintDlg", Dismiss()}}},
      {"pilot cards", kPilotsWindow, 0, cmd::kPrintPilotCards, {{"HtmlDispositionDlg", Dismiss()}}},
  };
  Open();
  const int32_t flags = app->Race()->printDisposition;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.window == kHeatsWindow) {
      HALVOHeatView* heats = Heats();
      ASSERT_NE(heats, nullptr);
      if (heats->DisplayMode() != c.mode)
        Command(c.mode == kHeatCardsMode ? cmd::kHeatCards : cmd::kHeatSheets);
    } else {
      app->ViewPilots();
      Settle();
    }
    for (const auto& [dialog, step] : c.steps) driver.Then(dialog, step);
    Command(c.command);
    EXPECT_TRUE(AppPages().empty());
    EXPECT_FALSE(app->Race()->modified);
    EXPECT_EQ(app->Race()->printDisposition, flags);
  }
  EXPECT_FALSE(app->Printing().Started());
  EXPECT_TRUE(prompter.Texts().empty()) << ::testing::PrintToString(prompter.Texts());
}

// With no matrix the cards ask how many rounds to show; the number must be
// one the cards can hold, and the dialog keeps the director until it is.
// Cancel there writes nothing.
TEST(PrintWindowNoMatrix, CardsAskForTheRoundsToShow) {
  FixedClock clock{kNow};
  ScopedClock scope{clock};
  MemorySettings settings;
  settings.SetInt("Switches", "First Time", 3);
  ScriptedPrompter prompter;
  ScratchFolder folder;
  RaceBuilder build;
  build.race.classUsed = {1, 0, 0};
  for (int i = 0; i < 3; ++i) build.Pilot("Bronze" + std::to_string(i + 1), "Flyer", 0, 11 + i);
  MakeHtmlFolder(folder.Path());
  const std::string racePath = build.Save(folder, "club.rwr");
  fs::create_directories(folder / "core");
  fs::copy_file(racePath, folder / "core/club.rwr");
  MakeHtmlFolder(folder / "core");
  auto app = StartApp(settings, &prompter, folder);
  ASSERT_TRUE(app->OpenRaceFile(QString::fromStdString(racePath)));

  app->Frame()->UpdateCommands();
  QAction* cards = ActionIn(app->Frame()->menuBar(), cmd::kPrintPilotCards);
  ASSERT_NE(cards, nullptr);

  // Cancel there writes nothing.
  WindowDirector driver;
  prompter.Yes();  // print the cards without a matrix
  driver.Then("RoundCountDlg", Dismiss());
  cards->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  EXPECT_TRUE(PagesIn(folder / "html").empty());
  EXPECT_FALSE(app->Race()->modified);

  prompter.Yes();
  driver
      .Then("RoundCountDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(Control<QLabel>(dlg, "labelRounds")->text().toStdString(), zelta::Text(720));
              Type(EditOf(dlg, "spin1270"), "65");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("RoundCountDlg",
            [](QDialog* dlg) {
              Type(EditOf(dlg, "spin1270"), "5");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg", KeepFiles());
  cards->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  ASSERT_EQ(prompter.Ids(), (std::vector<int>{254, 254, 61714}));
  EXPECT_EQ(app->Race()->pilotCardsPrinted, kNow);

  Director director;
  ScriptedPrompter corePrompter;
  corePrompter.Yes();
  director.roundCount.push_back([](RoundCountForm& f) {
    f.SetText(RoundCountForm::kRounds, "5");
    return DialogResult::Ok;
  });
  director.KeepFiles();
  const Pages pages = PagesIn(folder / "html");
  EXPECT_EQ(Names(pages), (std::vector<std::string>{"club_PilotInfoCards_01.html"}));
  EXPECT_EQ(pages, CoreWriterPages(folder / "core", director, corePrompter,
                                   [](HALVORaceDoc& race, ReportContext& ctx) {
                                     return PrintPilotCards(ctx, PilotsWindowRows(race, -1, 3));
                                   }));
}

// Print Now sends the pages, in the order written, to the default printer;
// the reminder names the paper in bold, a size up, until told not to.
class PrintWindowNow : public PrintWindow {
 protected:
  void SetUp() override {
    if (const std::string missing = testcups::Missing(); !missing.empty())
      GTEST_SKIP() << "no CUPS server can be run here: " << missing;
    server = std::make_unique<testcups::Server>();
    ASSERT_TRUE(server->Ok()) << server->Error();
    ASSERT_TRUE(server->AddPdfQueue("ZeltaPdf", true)) << server->Error();
    PrintWindow::SetUp();
  }
  std::unique_ptr<testcups::Server> server;
};

TEST_F(PrintWindowNow, HeatCardsReachThePrinter) {
  Open();
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  Command(cmd::kHeatCards);
  driver.Then("HeatPrintTypeDlg", Confirm())
      .Then("PrintHeatsDlg",
            [](QDialog* dlg) {
              Type(EditOf(dlg, "spin1201"), "1");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg",
            [](QDialog* dlg) {
              ClickOn(dlg, "radio1287");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("PrintReminderDlg", [](QDialog* dlg) {
        auto* paper = Control<QLabel>(dlg, "label1290");
        EXPECT_EQ(paper->text(), "Card Stock");
        EXPECT_TRUE(paper->font().bold());
        EXPECT_GT(paper->font().pointSizeF(), dlg->font().pointSizeF());
        EXPECT_EQ(Control<QLabel>(dlg, "labelUsually")->text().toStdString(), zelta::Text(708));
        ClickOn(dlg, "check1289");
        Press(dlg, QDialogButtonBox::Ok);
      });
  Command(cmd::kPrint);
  const std::vector<std::string> names = Names(AppPages());
  ASSERT_EQ(names.size(), 2u);  // eight heats, four cards a page
  ASSERT_TRUE(app->Printing().Started());
  EXPECT_EQ(app->Race()->printDisposition & kDispositionRemind, 0);
  EXPECT_NE(app->Race()->printDisposition & kDispositionPrintNow, 0);

  QElapsedTimer waited;
  waited.start();
  while (!app->Printing().Idle() && waited.elapsed() < 120000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(server->WaitForPdfs(2)) << server->Logs();
  std::vector<std::string> titles;
  for (const auto& [id, title] : server->JobTitles()) titles.push_back(title);
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back("file://" + (folder / ("html/" + name)));
  EXPECT_EQ(titles, expected);
  EXPECT_TRUE(prompter.Texts().empty()) << ::testing::PrintToString(prompter.Texts());
}

// After one heat cards print, a full print starts with every class unticked
// (both printed, neither changed since); OK then says there is nothing to
// print, and the printed cards stay, their pages and the printer's jobs.
TEST_F(PrintWindowNow, NothingToPrintIsToldAndThePrintedCardsStay) {
  Open();
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  Command(cmd::kHeatCards);
  driver.Then("HeatPrintTypeDlg", Confirm())
      .Then("PrintHeatsDlg",
            [](QDialog* dlg) {
              EXPECT_TRUE(Checked(dlg, "check1198"));
              EXPECT_TRUE(Checked(dlg, "check1199"));
              Type(EditOf(dlg, "spin1201"), "1");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("HtmlDispositionDlg",
            [](QDialog* dlg) {
              ClickOn(dlg, "radio1287");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("PrintReminderDlg", Confirm());
  Command(cmd::kPrint);
  QElapsedTimer waited;
  waited.start();
  while (!app->Printing().Idle() && waited.elapsed() < 120000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(server->WaitForPdfs(2)) << server->Logs();  // eight heats, four cards a page
  const Pages pages = AppPages();
  ASSERT_EQ(pages.size(), 2u);
  const size_t jobs = server->JobTitles().size();
  const int32_t changes = app->Race()->changeCounter;

  driver.Then("HeatPrintTypeDlg", Confirm())
      .Then("PrintOnlyChangedDlg",
            [](QDialog* dlg) {
              ClickOn(dlg, "check1291");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("PrintHeatsDlg", [](QDialog* dlg) {
        EXPECT_FALSE(Checked(dlg, "check1198"));
        EXPECT_FALSE(Checked(dlg, "check1199"));
        Type(EditOf(dlg, "spin1201"), "1");
        Press(dlg, QDialogButtonBox::Ok);
      });
  Command(cmd::kPrint);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{zelta::Text(report_text::kNoHeatsToPrint)});
  EXPECT_EQ(AppPages(), pages);
  EXPECT_TRUE(app->Printing().Idle());
  EXPECT_EQ(server->JobTitles().size(), jobs);
  EXPECT_EQ(app->Race()->changeCounter, changes);
  EXPECT_EQ(app->Race()->matrix.ClassMatrix(0).heatCardsPrinted, kNow);
}

}  // namespace

}  // namespace zelta
