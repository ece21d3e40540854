// The race program's shell through its real main window: start-up and the
// settings it writes, the shortcut, the window position, the menus and
// toolbars of every set of classes, command states, the save question, a
// dropped race file, and a dialog shown through the binder.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QSysInfo>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <filesystem>

#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/MemorySettings.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "support/RaceFileBytes.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

// A menu as text: "&File[&Close Race|-|...]" with popups nested.
QString Describe(const QList<QAction*>& actions) {
  // Each level is joined with "|", and a popup calls back into this function for its own actions,
  // so one string pins order, nesting, text and command numbers together. An action without a
  // number in its data reads as =0.
  QStringList parts;
  for (QAction* a : actions) {
    // Hidden entries leave no trace in the text, hidden separators included, so a comparison shows
    // what the user sees and not all that the menu holds. Greyed entries do appear; their state is
    // tested through Enabled or isEnabled.
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      parts << QStringLiteral("-");
    } else if (a->menu()) {
      parts << a->text() + QLatin1Char('[') + Describe(a->menu()->actions()) + QLatin1Char(']');
    } else {
      parts << a->text() + QLatin1Char('=') + QString::number(a->data().toInt());
    }
  }
  return parts.join(QLatin1Char('|'));
}

// Unlike Describe, this lists hidden actions too, and gives only numbers: two commands, a
// separator and a third command read as "57603 57607 - 32806".
QString DescribeToolbar(QToolBar* bar) {
  QStringList parts;
  for (QAction* a : bar->actions())
    parts << (a->isSeparator() ? QStringLiteral("-") : QString::number(a->data().toInt()));
  return parts.join(QLatin1Char(' '));
}

// Searches all descendants of root and returns the first match, or null when none carries the
// command, so callers check the result first. Separators are passed over because one without data
// also reads as 0.
QAction* FindAction(QWidget* root, int command) {
  for (QAction* a : root->findChildren<QAction*>()) {
    if (a->data().toInt() == command && !a->isSeparator()) return a;
  }
  return nullptr;
}

// The settings, the prompter and the folder belong to the fixture, while each app is a local of
// the test body. The app holds plain pointers to the first two, so it has to be gone before they
// are, and a test can start several apps one after another on the same state.
class Shell : public ::testing::Test {
 protected:
  // The default 3 is the value under which start-up asks nothing. 2 makes it ask about the
  // shortcut, and 0 leaves the key unwritten, which is how a very first start looks. The value is
  // written again on every call, so a second Start in one test overrides what the first app stored
  // there.
  std::unique_ptr<CZELTARaceApp> Start(int firstTime = 3) {
    if (firstTime > 0) settings.SetInt("Switches", "First Time", firstTime);
    StartupOptions o;
    o.settings = &settings;
    o.prompter = &prompter;
    o.startFolder = QString::fromStdString(folder.Path());
    o.desktopFolder = QString::fromStdString(folder / "Desktop");
    // The space in the path is deliberate: the desktop entry test checks that the path is quoted.
    o.programPath = QStringLiteral("/opt/zelta race/ZELTARace");
    o.show = true;
    auto app = std::make_unique<CZELTARaceApp>(o);
    // Only an expectation, so a failed start is reported and the app is still returned to the
    // test.
    EXPECT_TRUE(app->Startup());
    return app;
  }

  // A race file using the given classes (Bronze, Silver, Gold).
  QString MakeRace(const std::string& name, std::array<int32_t, 3> classes, bool matrixed = false) {
    // The race is built in memory, saved and dropped; the app under test then reads it back from
    // disk by the returned path. A matrixed race has only slot 0 marked, whatever classes it uses,
    // so {0, 1, 1} gets the same mark as {1, 0, 0}.
    HALVORaceDoc race;
    race.title = "Club Race";
    race.classUsed = classes;
    if (matrixed) race.matrix.matrixed[0] = 1;
    EXPECT_THAT(race.SaveAs(folder / name), IsOk());
    return QString::fromStdString(folder / name);
  }

  MemorySettings settings;
  ScriptedPrompter prompter;
  ScratchFolder folder;
};

TEST_F(Shell, FirstStartWritesTheTableAndAsksForTheShortcut) {
  // The answer has to be ready before Start, because the question comes up inside Startup.
  prompter.No();
  auto app = Start(0);
  // Declining counts as settled: the value goes to 3, as it does after a shortcut was made. Only a
  // shortcut that failed leaves it at 2.
  EXPECT_EQ(settings.GetInt("Switches", "First Time", -1), 3);
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0], Text(324));
  // The blanks around the word are part of the stored text.
  EXPECT_EQ(settings.GetString("ClientWindow", "ZELTA_ClientMsg2Text", ""), " Pylon ");
  EXPECT_EQ(settings.GetString("ClientWindow", "ZELTA_ClientMsg3Text", ""), "Racing");
  EXPECT_EQ(settings.GetString("ClientWindow", "ClientMsg2Font", ""), "Brush Script MT");
  EXPECT_EQ(settings.GetString("ClientWindow", "ClientMsg3Font", ""), "Brush Script MT");
  EXPECT_EQ(settings.GetInt("Pointer", "FlagPointer", -1), 1);
  const std::pair<const char*, int> ints[] = {
      {"LimitChannels", 1},     {"LimitChannelsBronze", 3}, {"LimitChannelsSilver", 3},
      {"LimitChannelsGold", 3}, {"Limit3Lanes", 0},         {"FastPilotRegister", 0},
      {"HeatScoring", 0},       {"ResolveTies", 0},         {"SaveReminder", 10},
      {"ColorPrinter", 1},      {"HeatCardLaneColors", 1},  {"HeatCardPageBreak", 0},
      {"PrintResolution", 96},  {"AwardPlaces", 3},         {"MultipleEngineBonus", 0},
  };
  // The fallback -1 is none of the expected values, so a missing key cannot pass for a default,
  // not even where 0 is expected.
  for (const auto& [key, value] : ints) {
    EXPECT_TRUE(settings.Has("Defaults", key)) << key;
    EXPECT_EQ(settings.GetInt("Defaults", key, -1), value) << key;
  }
  EXPECT_EQ(settings.GetString("Defaults", "PrintFont", ""), "Verdana");
  EXPECT_EQ(settings.GetString("Defaults", "PrintTitleFont", ""), "Verdana");
  // The roster is made in the start folder.
  EXPECT_TRUE(folder.Exists("ZELTA_Pilots.HLV"));
}

TEST_F(Shell, SecondStartAsksOnlyTheQuestionAndKeepsTwoWhenTheShortcutFails) {
  // A value of the user's own, placed before the start, shows that a start at 2 does not write the
  // first-start table over it.
  settings.SetString("ClientWindow", "ZELTA_ClientMsg2Text", "kept");
  prompter.Yes();
  auto app = Start(2);  // no Desktop folder: the shortcut cannot be made
  // The whole list is compared, so an extra message about the shortcut that could not be made
  // would fail here as well.
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{Text(324)});
  // Staying at 2 means that the next start asks again.
  EXPECT_EQ(settings.GetInt("Switches", "First Time", -1), 2);
  EXPECT_EQ(settings.GetString("ClientWindow", "ZELTA_ClientMsg2Text", ""), "kept");
  // The defaults are written only when the key was missing altogether, so here they stay absent.
  EXPECT_FALSE(settings.Has("Defaults", "AwardPlaces"));
}

TEST_F(Shell, YesMakesAnExecutableDesktopEntryForThisProgram) {
  // The folder must exist before Start, since the entry is written during Startup and the app does
  // not create a missing desktop folder.
  std::filesystem::create_directory(folder / "Desktop");
  prompter.Yes();
  auto app = Start(2);
  EXPECT_EQ(settings.GetInt("Switches", "First Time", -1), 3);
  const std::string entry = folder.Read("Desktop/ZELTARace.desktop");
  EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
  // Without the quotes, the space would split the path into a program and an argument when the
  // desktop runs the entry.
  EXPECT_NE(entry.find("Exec=\"/opt/zelta race/ZELTARace\"\n"), std::string::npos) << entry;
  // The working folder is the start folder, so a start from the desktop finds the same roster.
  EXPECT_NE(entry.find("Path=" + folder.Path() + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon="), std::string::npos);
  // Desktops commonly refuse to launch an entry that is not executable, so the owner's execute bit
  // is checked on the file itself.
  const auto perms = std::filesystem::status(folder / "Desktop/ZELTARace.desktop").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

// The two blocks are two runs of the program. The first app is destroyed at the end of its block,
// and only the settings carry the position over to the second.
TEST_F(Shell, PositionIsStoredAfterANormalCloseOnly) {
  {
    auto app = Start();
    // The stored bottom and right are top plus height and left plus width: 50 + 500 = 550 and 40 +
    // 700 = 740. QRect::bottom() and right() would give one less each.
    app->Frame()->setGeometry(40, 50, 700, 500);
    app->Frame()->StorePosition();
    EXPECT_EQ(settings.GetInt("Windows", "Main Top", -1), 50);
    EXPECT_EQ(settings.GetInt("Windows", "Main Bot", -1), 550);
    EXPECT_EQ(settings.GetInt("Windows", "Main Left", -1), 40);
    EXPECT_EQ(settings.GetInt("Windows", "Main Right", -1), 740);
  }
  {
    auto app = Start();
    // The round trip has to be exact; taking the stored edges as inclusive would make the window
    // grow by a pixel at each start.
    EXPECT_EQ(app->Frame()->geometry(), QRect(40, 50, 700, 500));
    app->Frame()->showMaximized();
    app->Frame()->StorePosition();
    EXPECT_EQ(settings.GetInt("Windows", "Main Top", -1), 50);  // nothing new for a maximised window
    app->Frame()->showNormal();
    // A left edge of -20 makes the whole position unfit to store, so the 40 from the first run
    // stays.
    app->Frame()->setGeometry(-20, 60, 700, 500);  // partly off the left edge
    app->Frame()->StorePosition();
    EXPECT_EQ(settings.GetInt("Windows", "Main Left", -1), 40);
  }
}

// One frame goes through every case in turn, because the menus and toolbars are switched on a
// living window. Each round opens a race, looks at the Pilots, Heats and Planes windows, and
// closes the race again.
TEST_F(Shell, MenusAndToolbarsFollowTheClassesAndTheActiveWindow) {
  auto app = Start();
  CMainFrame* frame = app->Frame();
  // With no race open, only the commands that need none are shown, and File offers New and Open in
  // place of Close and Save.
  EXPECT_EQ(Describe(frame->menuBar()->actions()),
            "&File[&New Race...=57600|&Open Race...=57601|-|Recent Race=57616|-|E&xit=57665]|"
            "&View[&Toolbar=59392]|&Help[Race Day &Guide=57670|&Symbols=57671|-|&About ZELTA Race...=57664]");
  EXPECT_EQ(DescribeToolbar(frame->StartToolbar()), "57600 57601");

  // One set of classes with the texts expected for it. The context menu is compared only at its
  // start, because the entries after Add New do not depend on the classes in this table.
  struct Case {
    std::array<int32_t, 3> classes;
    const char* pilotsSelect;  // the Pilots window's filter popup ("" for none)
    const char* pilotsToolbar;
    const char* heatsSelect;
    const char* pilotsContextStart;
  };
  // The All command has its own number for each set: 420 for all three classes, 422 for Bronze and
  // Silver, 424 for Bronze and Gold, 426 for Silver and Gold. A race with one class has nothing to
  // select, so its Pilots toolbar ends after 57672. The places of the separators differ between
  // the sets too, and the strings pin them.
  const Case cases[] = {
      {{1, 0, 0},
       "",
       "57603 57607 - 32806 - 32819 - 32778 32804 57672",
       "&Select[Heat &Cards=32825|&Heat Sheets=32826]",
       "Add &New...=32819"},
      {{1, 1, 1},
       "&Select[&Class[&Bronze=32797|&Silver=32798|&Gold=32799]|&All=420]",
       "57603 57607 - 32806 - 32819 - 32778 32804 57672 - 32797 32798 32799 420",
       "&Select[&Class[&Bronze=32797|&Silver=32798|&Gold=32799]|&All=420|-|Heat &Cards=32825|&Heat "
       "Sheets=32826]",
       "&All=420|&Bronze=32797|&Silver=32798|&Gold=32799|-|Add &New...=32819"},
      {{1, 1, 0},
       "&Select[&Class[&Bronze=32797|&Silver=32798]|&All=422]",
       "57603 - 57607 - 32806 - 32819 - 32778 32804 57672 - 32797 32798 422",
       "&Select[&Class[&Bronze=32797|&Silver=32798]|&All=422|-|Heat &Cards=32825|&Heat Sheets=32826]",
       "&All=422|&Bronze=32797|&Silver=32798|-|Add &New...=32819"},
      {{1, 0, 1},
       "&Select[&Class[&Bronze=32797|&Gold=32799]|&All=424]",
       "57603 - 57607 - 32806 - 32819 - 32778 32804 57672 - 32797 - 32799 424",
       "&Select[&Class[&Bronze=32797|&Gold=32799]|&All=424|-|Heat &Cards=32825|&Heat Sheets=32826]",
       "&All=424|&Bronze=32797|&Gold=32799|-|Add &New...=32819"},
      {{0, 1, 1},
       "&Select[&Class[&Silver=32798|&Gold=32799]|&All=426]",
       "57603 - 57607 - 32806 - 32819 - 32778 32804 57672 - 32798 32799 426",
       "&Select[&Class[&Silver=32798|&Gold=32799]|&All=426|-|Heat &Cards=32825|&Heat Sheets=32826]",
       "&All=426|&Silver=32798|&Gold=32799|-|Add &New...=32819"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The trace takes the number before MakeRace raises it, so a failure in trace 2 concerns the
    // race file r2.rwr.
    SCOPED_TRACE(n);
    // The race is matrixed so that the Heats window may be opened further down; without that the
    // command is greyed.
    ASSERT_TRUE(app->OpenRaceFile(MakeRace("r" + std::to_string(n++) + ".rwr", c.classes, true)));
    // Opening a race brings up its Pilots window, so View lists Heats and Planes here but not
    // Pilots.
    const QString bar = Describe(frame->menuBar()->actions());
    EXPECT_TRUE(
        bar.startsWith("&File[&Close Race=57602|&Save Race\tCtrl+S=57603|Save Race "
                       "&As...=57604|-|&Matrix...=32806|-|&Print...=57607|"
                       "Print Pilot &Info Cards...=32854|Share &Live "
                       "Results...=57673|-|P&roperties...=32853|-|&Finish...=32860|-|E&xit=57665]|"
                       "&Edit[&Add...=32819|&Change...=32820]|&View[&Heats=32804|&Planes=32778|Results "
                       "&Board=57672|-|&Toolbar=59392]|"))
        << bar.toStdString();
    EXPECT_EQ(bar.contains(QString::fromUtf8(c.pilotsSelect)), true) << bar.toStdString();
    EXPECT_TRUE(
        bar.endsWith("&Window[&Cascade=57650|&Tile=57651]|&Help[Race Day "
                     "&Guide=57670|&Symbols=57671|-|&About ZELTA Race...=57664]"));
    EXPECT_EQ(DescribeToolbar(frame->RaceToolbar()).toStdString(), c.pilotsToolbar);
    // The two toolbars stand in for each other: one is shown with a race open, the other without.
    EXPECT_TRUE(frame->RaceToolbar()->isVisible());
    EXPECT_FALSE(frame->StartToolbar()->isVisible());
    // The menu is built anew for the call and handed over, so the test deletes it.
    std::unique_ptr<QMenu> context(frame->BuildContextMenu(kPilotsContextType, nullptr));
    ASSERT_TRUE(context);
    EXPECT_TRUE(Describe(context->actions()).startsWith(QString::fromUtf8(c.pilotsContextStart)))
        << Describe(context->actions()).toStdString();

    // On the Heats window the Select popup also holds the heat cards and heat sheets, and with a
    // single class it holds only those two.
    app->ViewHeats();
    EXPECT_EQ(app->ActiveKind(), kHeatsWindow);
    const QString heats = Describe(frame->menuBar()->actions());
    EXPECT_TRUE(heats.contains(QString::fromUtf8(c.heatsSelect))) << heats.toStdString();
    app->ViewPlanes();
    EXPECT_EQ(app->ActiveKind(), kPlanesWindow);
    frame->UpdateCommands();
    // With the Planes window active: View Planes greyed, Pilots and Heats offered.
    EXPECT_FALSE(frame->Enabled(cmd::kViewPlanes));
    EXPECT_TRUE(frame->Enabled(cmd::kViewPilots));
    EXPECT_TRUE(frame->Enabled(cmd::kViewHeats));
    // The menu text leaves the Planes entry out altogether, as it left out Pilots while that
    // window was active.
    EXPECT_TRUE(Describe(frame->menuBar()->actions())
                    .contains("&View[&Pilots=32777|&Heats=32804|Results &Board=57672|-|&Toolbar=59392]"));
    // Closed while its Heats and Planes windows are still open: closing the race has to take all
    // its windows along, or the count after the loop would not be 0.
    ASSERT_TRUE(app->CloseRace());
  }
  EXPECT_TRUE(frame->StartToolbar()->isVisible());
  EXPECT_FALSE(frame->RaceToolbar()->isVisible());
  EXPECT_EQ(app->DocumentsOpen(), 0);
}

// Walks one race through the states that the commands depend on: unchanged, changed, matrixed, and
// then with the toolbar switched off.
TEST_F(Shell, CommandStatesFollowTheRace) {
  auto app = Start();
  CMainFrame* frame = app->Frame();
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("plain.rwr", {1, 0, 0})));
  frame->UpdateCommands();
  QAction* save = FindAction(frame->menuBar(), cmd::kSaveRace);
  ASSERT_NE(save, nullptr);
  // A race just read from disk has nothing to save.
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(frame->Enabled(cmd::kViewHeats));  // no class matrixed yet
  // NoteChange marks the race as modified and Notify tells the views. The menu's action is looked
  // at only after UpdateCommands, which brings the action in line with the race.
  app->Race()->NoteChange(prompter);
  app->Race()->Notify(ViewTarget::Race, 0);
  frame->UpdateCommands();
  EXPECT_TRUE(save->isEnabled());
  app->Race()->matrix.matrixed[0] = 1;
  app->Race()->Notify(ViewTarget::Heats, 1);
  // Enabled is asked directly here, with no UpdateCommands in between, so the answer has to come
  // from the race as it stands now.
  EXPECT_TRUE(frame->Enabled(cmd::kViewHeats));
  // A second View Heats activates the window it made.
  app->ViewHeats();
  QMdiSubWindow* heats = app->SubWindow(kHeatsWindow);
  // Going back to Pilots first matters: with Heats still active, the next call would have nothing
  // to activate.
  app->ViewPilots();
  app->ViewHeats();
  EXPECT_EQ(app->SubWindow(kHeatsWindow), heats);
  // An open race with its Pilots window counts 1, so the Heats window has added one and the second
  // View Heats none.
  EXPECT_EQ(app->DocumentsOpen(), 2);
  // The toolbar toggle and its check mark.
  QAction* toggle = FindAction(frame->menuBar(), cmd::kToolbar);
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isChecked());
  // The toggle works on the frame's toolbar at once, but the check mark follows only with
  // UpdateCommands.
  frame->Run(cmd::kToolbar);
  frame->UpdateCommands();
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_FALSE(frame->RaceToolbar()->isVisible());
  // A command nobody handles is greyed, never a dead button.
  constexpr int kUnhandled = 32999;
  EXPECT_FALSE(frame->Enabled(kUnhandled));
  // The race is still marked as modified when the app goes out of scope, so an answer is laid
  // ready for the save question.
  prompter.No();
}

// Cancel comes first because it leaves the race open, so No can be tried on the same change. Yes
// then needs the race opened again.
TEST_F(Shell, TheSaveQuestionsThreeAnswers) {
  auto app = Start();
  const QString path = MakeRace("q.rwr", {1, 0, 0});
  // The bytes on disk before the change are kept to show that answering No writes nothing at all.
  const std::string before = folder.Read("q.rwr");
  ASSERT_TRUE(app->OpenRaceFile(path));
  app->Race()->title = "Changed Title";
  app->Race()->NoteChange(prompter);

  prompter.Cancel();
  EXPECT_FALSE(app->CloseRace());
  EXPECT_NE(app->Race(), nullptr);
  // The question names the race by its title as changed in memory, not by its file name or the
  // title on disk.
  EXPECT_EQ(prompter.Texts().back(), FormatText(6303, "Changed Title"));

  prompter.No();
  EXPECT_TRUE(app->CloseRace());
  EXPECT_EQ(app->Race(), nullptr);
  // A comparison of whole files also catches a save that would write the old title back in
  // different bytes.
  EXPECT_EQ(folder.Read("q.rwr"), before);

  ASSERT_TRUE(app->OpenRaceFile(path));
  app->Race()->title = "Saved Title";
  app->Race()->NoteChange(prompter);
  prompter.Yes();
  EXPECT_TRUE(app->CloseRace());
  std::unique_ptr<HALVORaceDoc> back;
  // Loaded apart from the app, so the title seen is the one that reached the disk and not one left
  // in memory.
  ASSERT_THAT(HALVORaceDoc::Load(path.toStdString(), back), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(back->title, "Saved Title");
  EXPECT_EQ(app->RecentRaces().first(), path);
}

// The first race is unchanged, so it can close without a question; only the path and the count
// tell which race is open afterwards.
TEST_F(Shell, ADroppedRaceFileOpensAfterTheOpenOneCloses) {
  auto app = Start();
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("first.rwr", {1, 0, 0})));
  const QString second = MakeRace("second.rwr", {0, 1, 0});
  EXPECT_TRUE(app->Frame()->OpenDropped({QUrl::fromLocalFile(second)}));
  // Only local files are taken from a drop. This refusal comes right after an accepted drop and
  // must not disturb it.
  EXPECT_FALSE(app->Frame()->OpenDropped({QUrl(QStringLiteral("https://example.invalid/x.rwr"))}));
  // The events are run before looking, so an open put off to the event loop has taken place.
  QApplication::processEvents();
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_EQ(QString::fromStdString(app->Race()->path), second);
  EXPECT_EQ(app->DocumentsOpen(), 1);
}

// A file dropped or opened is read before the open race goes: a damaged or
// foreign file, or a newer program's race, leaves it (and the program, and
// the roster) as they were.
TEST_F(Shell, AFileThatCannotBeOpenedLeavesTheOpenRaceAsItWas) {
  auto app = Start();
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("open.rwr", {1, 0, 0})));
  // The open race is modified on purpose: if one of the bad files led to a close, a save question
  // would show up among the messages.
  app->Race()->title = "Changed";
  app->Race()->NoteChange(prompter);
  // The address is kept to show that the very same race object stays open, not one read again from
  // its file.
  HALVORaceDoc* open = app->Race();
  HALVOPilot roster(1);
  roster.ama = "4711";
  roster.lastName = "Newman";
  // The pilot exists only in memory at this point. A refused file that ended the program or
  // reloaded the roster would lose him.
  app->GetRoster().Append(roster);

  // The first 40 bytes of a good race: it begins like a real file and then breaks off.
  folder.Write("damaged.rwr", folder.Read("open.rwr").substr(0, 40));
  // A complete sample race in which only the format number is changed, so the refusal rests on the
  // version and not on damage.
  racefile::Race newer = racefile::SampleRace();
  newer.format = 101;
  folder.Write("newer.rwr", racefile::Encode(newer));
  folder.Write("notes.txt", "not a race");

  EXPECT_FALSE(app->OpenRaceFile(QString::fromStdString(folder / "damaged.rwr")));
  EXPECT_FALSE(app->OpenRaceFile(QString::fromStdString(folder / "newer.rwr")));
  EXPECT_FALSE(
      app->Frame()->OpenDropped({QUrl::fromLocalFile(QString::fromStdString(folder / "notes.txt"))}));
  QApplication::processEvents();
  EXPECT_EQ(app->Race(), open);
  EXPECT_EQ(app->Race()->title, "Changed");
  EXPECT_TRUE(app->Race()->modified);
  EXPECT_EQ(app->DocumentsOpen(), 1);
  // A refused file is no failure of the program, so the exit code stays 0.
  EXPECT_EQ(app->ExitCode(), 0);
  const std::vector<int> ids = prompter.Ids();  // no save question: nothing was closed
  // One message for each refused file, in the order they were tried. The size is asserted because
  // the lines below index into the list.
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[1], 6310);
  EXPECT_EQ(prompter.Texts()[1], FormatText(6310, "newer.rwr"));
  EXPECT_EQ(prompter.Texts()[2], FormatText(6309, "notes.txt"));

  // The program goes on, and the day's new pilot reaches the roster at exit.
  prompter.No();
  // Ending the app writes the roster and lets go of it, so this has to come before the roster is
  // loaded again.
  app.reset();
  Roster back;
  ScriptedPrompter quiet;
  ASSERT_EQ(back.Load(folder.Path(), quiet).status, Roster::LoadStatus::Loaded);
  ASSERT_EQ(back.Size(), 1u);
  EXPECT_EQ(back.At(0).lastName, "Newman");
}

// Two copies on one roster would each write their own list at the end, and
// the one ending last would drop the other's pilots: a second start on the
// folder ends before it reads anything, naming the copy that holds it.
TEST_F(Shell, ASecondCopyOnTheSameRosterIsRefusedUntilTheFirstEnds) {
  // Both copies live in this one process, so the hold on the roster has to work between two app
  // objects as well as between two processes.
  auto first = Start();
  HALVOPilot adams(1);
  adams.ama = "1001";
  adams.lastName = "Adams";
  // Adams is not on disk yet. A second copy that started anyway would have an empty list and could
  // write it over his entry at its end.
  first->GetRoster().Append(adams);

  // The options are filled in by hand, because Start expects Startup to succeed and here it must
  // not.
  StartupOptions o;
  o.settings = &settings;
  o.startFolder = QString::fromStdString(folder.Path());
  o.show = false;
  // The message names the folder, the process number and the host of the holder. The number is
  // this test's own, since the first copy runs in the same process.
  const std::string expected =
      FormatText(6311, folder.Path().c_str(), std::to_string(QCoreApplication::applicationPid()).c_str(),
                 QSysInfo::machineHostName().toStdString().c_str());
  for (int attempt = 0; attempt < 2; ++attempt) {  // a refused copy's end frees nothing
    // A fresh prompter for each attempt, so the list of messages holds that attempt's refusal
    // alone.
    ScriptedPrompter refused;
    o.prompter = &refused;
    CZELTARaceApp second(o);
    EXPECT_FALSE(second.Startup());
    EXPECT_NE(second.ExitCode(), 0);
    // A refused copy never makes its main window, so Frame() is null after a failed Startup.
    EXPECT_EQ(second.Frame(), nullptr);
    EXPECT_EQ(second.GetRoster().Size(), 0u);
    ASSERT_EQ(refused.Ids(), std::vector<int>{6311});
    EXPECT_EQ(refused.Texts()[0], expected);
  }
  EXPECT_EQ(first->GetRoster().Size(), 1u);

  // The first writes its roster and lets go; the next start has Adams.
  first.reset();
  // The lock file goes with the copy that held it, so an ordinary end leaves nothing in the
  // folder.
  EXPECT_FALSE(folder.Exists("ZELTA_Pilots.HLV.lock"));
  // Cleared so that the check below speaks only of the third start.
  prompter.Clear();
  auto third = Start();
  EXPECT_TRUE(prompter.Texts().empty());
  ASSERT_EQ(third->GetRoster().Size(), 1u);
  EXPECT_EQ(third->GetRoster().At(0).lastName, "Adams");
}

// While a dialog is up (New Race, above all), a race from the desktop is
// refused: the new race then opens alone, with its windows on it.
TEST_F(Shell, ADesktopOpenDuringNewRaceIsRefused) {
  auto app = Start();
  const QString other = MakeRace("other.rwr", {1, 0, 0});
  // The director holds one step for each dialog, in the order they are expected. The steps must be
  // in place before Run, which does not return until the dialogs it shows are closed.
  WindowDirector driver;
  driver
      .Then("RacePropertiesDlg",
            [&](QDialog* dlg) {
              // Called from within the dialog's own event loop, which is where a request from the
              // desktop would arrive while New Race is up.
              app->ShellOpen(other);
              // Gives an open that was merely put off the chance to happen, so the null race below
              // means a real refusal.
              QApplication::processEvents();
              EXPECT_EQ(app->Race(), nullptr);
              // The refusal goes to the status bar, since a message box would come up over the
              // dialog in use.
              EXPECT_EQ(app->Frame()->statusBar()->currentMessage().toStdString(),
                        FormatText(6308, "other.rwr"));
              Type(dlg->findChild<QLineEdit*>("edit1001"), "Spring");
              Type(dlg->findChild<QLineEdit*>("edit1000"), "spring");
              dlg->findChild<QCheckBox*>("check1240")->click();  // Bronze
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("ChannelLimitsDlg", [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); });
  app->Frame()->Run(cmd::kNewRace);
  // No step is left over, so each dialog that was expected did come up.
  EXPECT_EQ(driver.Left(), 0u);
  ASSERT_NE(app->Race(), nullptr);
  // The name was typed without an ending; the dialog's result has .rwr added.
  EXPECT_EQ(QFileInfo(QString::fromStdString(app->Race()->path)).fileName(), "spring.rwr");
  EXPECT_EQ(app->DocumentsOpen(), 1);
  ASSERT_NE(app->Window(kPilotsWindow), nullptr);
  // The addresses are compared: the Pilots window must show the race that the app holds, not
  // another one.
  EXPECT_EQ(&app->Window(kPilotsWindow)->Race(), app->Race());

  // Once the race is closed, the desktop's race opens, even after printing
  // made the print document count.
  ASSERT_TRUE(app->CloseRace());
  // Raises the document count with no race open. The desktop's race must still open, so the
  // decision has to rest on the race and not on the count.
  app->AddDocument();  // as the print document does from the first print on
  app->ShellOpen(other);
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_EQ(QString::fromStdString(app->Race()->path), other);
  // With a race open, a further one from the desktop is refused with message 6307; 6308 is the one
  // for a dialog being up.
  app->ShellOpen(MakeRace("third.rwr", {1, 0, 0}));
  EXPECT_EQ(QString::fromStdString(app->Race()->path), other);
  EXPECT_EQ(app->Frame()->statusBar()->currentMessage().toStdString(), FormatText(6307, "third.rwr"));
  // Takes back the extra count from above so that the two calls balance before the app ends.
  app->RemoveDocument();
}

// Takes New Race through a refused OK, a corrected entry and the channel limits, then checks the
// race, its file, its window title and the stored default.
TEST_F(Shell, NewRaceThroughTheRacePropertiesDialog) {
  auto app = Start();
  WindowDirector driver;
  driver
      .Then("RacePropertiesDlg",
            [](QDialog* dlg) {
              // OK with no class: message 148, and the dialog comes back.
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("RacePropertiesDlg",
            [](QDialog* dlg) {
              auto* title = dlg->findChild<QLineEdit*>("edit1001");
              ASSERT_NE(title, nullptr);
              // The blanks at both ends are there to be trimmed: the race ends up with the title
              // "Spring Pylon Race".
              Type(title, "  Spring Pylon Race ");
              auto* file = dlg->findChild<QLineEdit*>("edit1000");
              Type(file, "spring");
              dlg->findChild<QCheckBox*>("check1217")->click();  // Gold
              auto* reminder = dlg->findChild<QCheckBox*>("check1317");
              reminder->click();  // off: the changes field empties and greys
              EXPECT_EQ(dlg->findChild<QLineEdit*>("edit1318")->text(), "");
              EXPECT_FALSE(dlg->findChild<QLineEdit*>("edit1318")->isEnabled());
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("ChannelLimitsDlg", [](QDialog* dlg) {
        // Only Gold's row is shown.
        EXPECT_TRUE(dlg->findChild<QWidget*>("spin1223")->isHidden());
        // Gold is the only class ticked, so its spin box is shown and Bronze's box and label are
        // hidden.
        EXPECT_FALSE(dlg->findChild<QWidget*>("spin1226")->isHidden());
        EXPECT_TRUE(dlg->findChild<QWidget*>("labelBronze")->isHidden());
        Press(dlg, QDialogButtonBox::Ok);
      });
  app->Frame()->Run(cmd::kNewRace);
  EXPECT_EQ(driver.Left(), 0u);
  ASSERT_GE(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0], Text(148));
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_EQ(app->Race()->title, "Spring Pylon Race");
  EXPECT_EQ(app->Race()->classUsed, (std::array<int32_t, 3>{0, 0, 1}));
  // A reminder switched off is kept as the number 0; there is no separate flag on the race.
  EXPECT_EQ(app->Race()->saveReminder, 0);
  // The file is there although nobody chose Save: New Race writes it at once.
  EXPECT_TRUE(folder.Exists("spring.rwr"));
  EXPECT_EQ(app->SubWindow(kPilotsWindow)->windowTitle(), "Pilots - Spring Pylon Race");
  // The choice also becomes the default for later races. This start wrote no defaults of its own,
  // so the 0 can only come from the dialog.
  EXPECT_EQ(settings.GetInt("Defaults", "SaveReminder", -1), 0);
}

}  // namespace

namespace {

// The first pass enters one bad value and one good one. The dialog has to come back with the good
// one kept and the focus on the bad one.
TEST_F(Shell, PropertiesComeBackAtTheFieldAtFault) {
  auto app = Start();
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("props.rwr", {1, 0, 0})));
  QString focusOnReturn;  // the focused widget, or its owner for a spin box's edit
  WindowDirector driver;
  driver
      .Then("RacePropertiesDlg",
            [](QDialog* dlg) {
              // The Bronze box of a class the race runs cannot be cleared.
              EXPECT_FALSE(dlg->findChild<QCheckBox*>("check1240")->isEnabled());
              EXPECT_TRUE(dlg->findChild<QWidget*>("label1259")->isHidden());  // no file name here
              auto* award = dlg->findChild<QAbstractSpinBox*>("spin1244");
              ASSERT_NE(award, nullptr);
              award->setFocus();
              auto* edit = award->findChild<QLineEdit*>();
              // 11 is one above the allowed range of 1 to 10. It is typed into the spin box's
              // inner line edit, as a user would do it.
              Type(edit, "11");
              Type(dlg->findChild<QLineEdit*>("edit1001"), "Autumn Cup");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("RacePropertiesDlg", [&focusOnReturn](QDialog* dlg) {
        // The focus settles only once the events of showing the dialog have run.
        QApplication::processEvents();
        if (QWidget* f = QApplication::focusWidget()) {
          // A spin box may pass the focus to its inner edit, so that edit is reported under the
          // name of the spin box around it.
          focusOnReturn = qobject_cast<QAbstractSpinBox*>(f->parentWidget()) ? f->parentWidget()->objectName()
                                                                             : f->objectName();
        }
        // The typed title is kept; the award places are put right.
        EXPECT_EQ(dlg->findChild<QLineEdit*>("edit1001")->text(), "Autumn Cup");
        auto* edit = dlg->findChild<QAbstractSpinBox*>("spin1244")->findChild<QLineEdit*>();
        Type(edit, "5");
        Press(dlg, QDialogButtonBox::Ok);
      });
  app->Frame()->Run(cmd::kProperties);
  EXPECT_EQ(driver.Left(), 0u);
  ASSERT_FALSE(prompter.Texts().empty());
  EXPECT_EQ(prompter.Texts()[0], "Please enter an integer between 1 and 10.");
  EXPECT_EQ(focusOnReturn, "spin1244");
  EXPECT_EQ(app->Race()->title, "Autumn Cup");
  EXPECT_EQ(app->Race()->awardPlaces, 5);
  EXPECT_TRUE(app->Race()->modified);
  // The window title follows the new race title without the window being opened again.
  EXPECT_EQ(app->SubWindow(kPilotsWindow)->windowTitle(), "Pilots - Autumn Cup");
  // The accepted dialog left the race modified, so the save question at the end may need this
  // answer.
  prompter.No();
}

// A dialog that comes back after a refused entry stays where the director
// put it and as large as he made it, as moved and sized through the window
// system (a window manager's move marks nothing on the widget).
TEST_F(Shell, ADialogShownAgainKeepsItsPlaceAndSize) {
  auto app = Start();
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("place.rwr", {1, 0, 0})));
  QRect left;
  WindowDirector driver;
  driver
      .Then("RacePropertiesDlg",
            [&left](QDialog* dlg) {
              QWindow* window = dlg->windowHandle();
              ASSERT_NE(window, nullptr);
              // Position and size are taken from the widget before the move, as the base for the
              // expected rectangle.
              const QRect first(dlg->pos(), dlg->size());
              // Shifted by 137 and 59 and enlarged by 40 and 30, uneven amounts that a default
              // placement would hardly hit by chance.
              window->setGeometry(QRect(window->geometry().topLeft() + QPoint(137, 59),
                                        window->geometry().size() + QSize(40, 30)));
              // The widget learns of a change made on its window only through events, so they are
              // run before pos() and size() are read.
              QApplication::processEvents();
              left = QRect(dlg->pos(), dlg->size());
              // Makes sure that the move has reached the widget; otherwise the second step would
              // compare a dialog that never moved.
              ASSERT_EQ(left, QRect(first.topLeft() + QPoint(137, 59), first.size() + QSize(40, 30)));
              // The out-of-range 11 is there only to have the dialog refused and shown again.
              Type(dlg->findChild<QAbstractSpinBox*>("spin1244")->findChild<QLineEdit*>(), "11");
              Press(dlg, QDialogButtonBox::Ok);
            })
      .Then("RacePropertiesDlg", [&left](QDialog* dlg) {
        QApplication::processEvents();
        EXPECT_EQ(QRect(dlg->pos(), dlg->size()), left);
        // Cancel leaves the race as it was, so nothing needs saving at the end of this test.
        Press(dlg, QDialogButtonBox::Cancel);
      });
  app->Frame()->Run(cmd::kProperties);
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Please enter an integer between 1 and 10."});
  // A rectangle never filled in is empty, so this shows that the first step did record one.
  EXPECT_FALSE(left.isEmpty());
}

// The animation depends on the document count: allowed at 0, stopped by a race, and allowed again
// once the race and its Planes window are gone.
TEST_F(Shell, ThePlaneFliesOnlyWhileNoDocumentExists) {
  auto app = Start();
  EXPECT_TRUE(app->MayAnimate());
  ASSERT_TRUE(app->OpenRaceFile(MakeRace("fly.rwr", {1, 0, 0})));
  EXPECT_FALSE(app->MayAnimate());
  app->ViewPlanes();
  ASSERT_TRUE(app->CloseRace());
  EXPECT_EQ(app->DocumentsOpen(), 0);
  EXPECT_TRUE(app->MayAnimate());
}

}  // namespace

}  // namespace zelta
