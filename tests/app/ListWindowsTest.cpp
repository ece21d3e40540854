// The Pilots, Planes and Heats windows through the real main window: what
// they list and in which order, the texts and pictures of their cells, the
// class filter passed between them, widths kept in the settings, clicks, keys
// and context menus, and updates that redraw without rebuilding.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ListWindowsSupport.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/AppPictures.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "common/MemorySettings.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "forms/RefreshHints.h"
#include "qtui/FontWidths.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

// A test fills build first, sets any widths in settings, and then calls Open(), which saves the
// race and starts the program on that file. From then on the program works on its own document, so
// later changes to the race go through Race() and not through build. Commands run through Frame(),
// and Settle() lets posted ones finish before the lists are read.
class ListWindows : public RaceWindowTest {
 protected:
  // Needs Open() first, because app is null until then. Like Heats(), it opens the window when
  // there is none, so after a test closes the window the next call builds a new one. Pilots()
  // differs: it only looks its window up.
  HALVOPlaneView* Planes() {
    if (!app->Window(kPlanesWindow)) app->ViewPlanes();
    return qobject_cast<HALVOPlaneView*>(app->Window(kPlanesWindow));
  }
};

// --- Pilots window ---

// Bronze: Adams and Baker tie on 5 points (fly-off points 1 and 3), Clark and
// Dixon on 4 (Clark flew the class's best clean time, Dixon has no time).
// Silver: Evans's best lap is the class's best and a breakout; Fox is slower.
// Ghost has no class.
void TwoClassStandings(RaceBuilder& b) {
  b.race.classUsed = {1, 1, 0};
  // Lets the fly-off points set below decide between pilots with equal points.
  b.race.resolveTiesByFlyOff = 1;
  b.race.raceFinished = 1;
  // Pilot() numbers the pilots from 1 in the order of the calls, so Adams is 1 and Fox is 6. Pilot
  // n therefore sits at index n - 1 of race.pilots.
  const int adams = b.Pilot("Al", "Adams", 0, 12), baker = b.Pilot("Bo", "Baker", 0, 14);
  const int clark = b.Pilot("Cy", "Clark", 0, 16), dixon = b.Pilot("Di", "Dixon", 0, 18);
  const int evans = b.Pilot("Ed", "Evans", 1, 20), fox = b.Pilot("Fay", "Fox", 1, 22);
  b.Pilot("Gus", "Ghost", -1, 24);
  b.race.pilots[static_cast<size_t>(adams - 1)]->flyOff = 1;
  b.race.pilots[static_cast<size_t>(baker - 1)]->flyOff = 3;
  b.Round(0, {{adams, baker, clark, dixon}}, true);
  // Each triple is finish, time in hundredths and points, in lane order, and both Bronze rounds
  // seat the same pilots in the same lanes. Over the two rounds Adams gets 4 + 1 = 5, Baker 3 + 2
  // = 5, Clark 2 + 2 = 4 and Dixon 1 + 3 = 4. Dixon's time is 0 both times, which counts as no
  // time.
  b.Result(0, 0, 0, {{{1, 10000, 4}, {2, 10100, 3}, {3, 9500, 2}, {4, 0, 1}}});
  b.Round(0, {{adams, baker, clark, dixon}}, true);
  b.Result(0, 1, 0, {{{4, 11000, 1}, {3, 10500, 2}, {2, 9800, 2}, {1, 0, 3}}});
  b.Round(1, {{evans, fox, 0, 0}}, true);
  b.Result(1, 0, 0, {{{1, 8000, 2}, {2, 8500, 1}}});
  // Result() writes only finish, time and points, so Evans's breakout in lane 1 is marked on the
  // heat itself.
  b.race.matrix.ClassMatrix(1).RoundAt(0)->HeatAt(0)->laneBreakout[0] = 1;
}

TEST_F(ListWindows, PilotsAreRankedByPointsWithFlyOffsAndMarkedTimes) {
  TwoClassStandings(build);
  Open();
  HALVOPilotView* pilots = Pilots();
  ASSERT_NE(pilots, nullptr);
  EXPECT_EQ(app->SubWindow(kPilotsWindow)->windowTitle(), "Pilots - Club Race");
  // Column 3, the points, is the order the window opens with; no header has been clicked yet.
  EXPECT_EQ(pilots->SortColumn(), 3);
  // Bronze first; ties on points by fly-off points, then by low time with no
  // time last; the pilot without a class never shows.
  EXPECT_EQ(Column(pilots->View(), 0),
            (Texts{"Bo Baker", "Al Adams", "Cy Clark", "Di Dixon", "Ed Evans", "Fay Fox"}));
  // The fly-off points stand before the total: "F3 5" is Baker with 3 fly-off points and 5 points,
  // ahead of Adams with "F1 5". Clark and Dixon have no fly-off points, so only the total shows.
  EXPECT_EQ(Column(pilots->View(), 3), (Texts{"F3 5", "F1 5", "4", "4", "2", "1"}));
  // Each pilot shows the lower of his times. Baker's 10100 and 10500 hundredths give 1:41.00. The
  // star marks the class's best, 9500 for Clark and 8000 for Evans, and the B in front of it marks
  // that Evans's lap was a breakout.
  EXPECT_EQ(Column(pilots->View(), 4),
            (Texts{"1:41.00", "1:40.00", "* 1:35.00", "0:00.00", "B* 1:20.00", "1:25.00"}));
  EXPECT_EQ(Column(pilots->View(), 2), (Texts{"Bronze", "Bronze", "Bronze", "Bronze", "Silver", "Silver"}));
  EXPECT_EQ(Column(pilots->View(), 7), (Texts{"2", "1", "3", "4", "1", "2"}));

  // Every column sorts by its own rule; equal rows keep the list's order.
  struct Case {
    // The time column keeps the classes apart: Evans's 1:20.00 is the fastest of all, yet he
    // stands below Dixon, who has no time, because Bronze comes first. The lane column mixes the
    // classes, so Adams and Evans, both in lane 1, come before Baker and Fox in lane 2.
    int column;
    Texts names;
  } cases[] = {
      {0, {"Al Adams", "Bo Baker", "Cy Clark", "Di Dixon", "Ed Evans", "Fay Fox"}},
      {4, {"Cy Clark", "Al Adams", "Bo Baker", "Di Dixon", "Ed Evans", "Fay Fox"}},
      {7, {"Al Adams", "Ed Evans", "Bo Baker", "Fay Fox", "Cy Clark", "Di Dixon"}},
      {2, {"Al Adams", "Bo Baker", "Cy Clark", "Di Dixon", "Ed Evans", "Fay Fox"}},
  };
  for (const Case& c : cases) {
    ClickHeader(pilots->View(), c.column);
    EXPECT_EQ(pilots->SortColumn(), c.column);
    EXPECT_EQ(Column(pilots->View(), 0), c.names) << "column " << c.column;
  }
  for (int filter : {-1, 0, 1}) {
    // The filter value -1 means all classes. The command for All depends on the classes in use:
    // this Bronze and Silver race takes kAllFirst + 2, while a race with three classes takes
    // kAllFirst itself.
    Frame()->Run(filter == -1 ? cmd::kAllFirst + 2 : cmd::kBronze + filter);
    Settle();
    EXPECT_FALSE(Column(pilots->View(), 0).contains("Gus Ghost"));
  }
}

TEST_F(ListWindows, StatusPicturesFollowThePilot) {
  build.race.classUsed = {1, 0, 0};
  const int ok = build.Pilot("Ok", "Pilot", 0, 12), unpaid = build.Pilot("Un", "Paid", 0, 14);
  // Without the primary plane that Pilot() otherwise adds, this pilot is paid and signed but has
  // nothing to fly.
  const int noPlane = build.Pilot("No", "Plane", 0, 16, /*withPlane=*/false);
  build.race.pilots[static_cast<size_t>(unpaid - 1)]->paid = 0;
  Open();
  QTreeView* view = Pilots()->View();
  // Finds the row by the pilot's number in column 1, so the check doesn't depend on the sort
  // order. QIcon has no comparison of its own, so both icons are drawn at 16 x 16 and compared as
  // images.
  auto pictureOf = [&](int n) {
    const int row = RowWith(view, 1, QString::number(n));
    return view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
  };
  EXPECT_EQ(pictureOf(ok), ListIcon(AppPicture::kRowBlank).pixmap(16, 16).toImage());
  EXPECT_EQ(pictureOf(unpaid), ListIcon(AppPicture::kRowNotPaid).pixmap(16, 16).toImage());
  EXPECT_EQ(pictureOf(noPlane), ListIcon(AppPicture::kRowNoPlane).pixmap(16, 16).toImage());
}

TEST_F(ListWindows, ColumnWidthsComeFromTheSettingsAndGoBack) {
  build.race.classUsed = {1, 0, 0};
  build.Pilot("Al", "Adams", 0, 12);
  settings.SetInt("Views", "PilotsNameWidth", 250);  // above 200: taken for a mistake
  settings.SetInt("Views", "PilotsPointsWidth", 70);
  settings.SetInt("Views", "PlanesMultiEngineWidth", 90);
  settings.SetInt("Views", "PlanesNameWidth", 250);  // the Planes window takes any width
  Open();
  // Defaults are made for the 8-point face and scaled to the list's own.
  QHeaderView* pilots = Pilots()->View()->header();
  const QFont font = Pilots()->View()->font();
  // The font is captured by value because scaled() is used again after CloseRace(), when the view
  // it came from may be gone.
  const auto scaled = [font](int width) { return ScaledWidth(width, font); };
  // The stored 250 is refused, so the column gets its default of 120, scaled to the font. An
  // accepted width such as the 70 below is taken as it is, without scaling.
  EXPECT_EQ(pilots->sectionSize(0), scaled(120));
  EXPECT_EQ(pilots->sectionSize(1), scaled(30));
  EXPECT_EQ(pilots->sectionSize(3), 70);
  QHeaderView* planes = Planes()->View()->header();
  EXPECT_EQ(planes->sectionSize(0), 250);
  EXPECT_EQ(planes->sectionSize(5), scaled(60));
  EXPECT_EQ(planes->sectionSize(6), 90);

  pilots->resizeSection(7, 55);
  planes->resizeSection(4, 140);
  ASSERT_TRUE(app->CloseRace());
  // The width in use is what gets written, so the refused 250 is replaced by the scaled default.
  EXPECT_EQ(settings.GetInt("Views", "PilotsNameWidth", 0), scaled(120));
  EXPECT_EQ(settings.GetInt("Views", "PilotsLaneWidth", 0), 55);
  EXPECT_EQ(settings.GetInt("Views", "PlanesDescWidth", 0), 140);
  EXPECT_EQ(settings.GetInt("Views", "PlanesMultiEngineWidth", 0), 90);
}

// --- the class filter between the windows ---

TEST_F(ListWindows, AFilterChosenInOneWindowSwitchesTheOthersOnce) {
  build.race.classUsed = {1, 1, 1};
  const int b1 = build.Pilot("Bea", "Bronze", 0, 12), s1 = build.Pilot("Sam", "Silver", 1, 14);
  const int g1 = build.Pilot("Gil", "Gold", 2, 16);
  // Pilot() has already given Sam a primary plane, so this is his second one, and it must stay
  // hidden while a class is chosen.
  build.Plane(s1, /*backup=*/1, /*safety=*/1);
  build.Round(0, {{b1, 0, 0, 0}});
  build.Round(1, {{s1, 0, 0, 0}});
  build.Round(2, {{g1, 0, 0, 0}});
  Open();
  HALVOPilotView* pilots = Pilots();
  HALVOPlaneView* planes = Planes();
  HALVOHeatView* heats = Heats();
  // Heats was opened last, so Pilots is brought forward again to be the window in which the filter
  // is chosen.
  app->ViewPilots();
  // The counters are connected once all three windows are open, so filling the lists for the first
  // time isn't counted. A count of exactly 1 then shows that a filter passed on to the other
  // windows doesn't come back and rebuild a list twice.
  SignalCount pilotResets(pilots->View()->model(), &QAbstractItemModel::modelReset);
  SignalCount planeResets(planes->View()->model(), &QAbstractItemModel::modelReset);
  SignalCount heatResets(heats->View()->model(), &QAbstractItemModel::modelReset);

  Frame()->Run(cmd::kSilver);
  Settle();
  EXPECT_EQ(pilotResets.count, 1);
  EXPECT_EQ(planeResets.count, 1);
  EXPECT_EQ(heatResets.count, 1);
  for (RaceListWindow* w : std::initializer_list<RaceListWindow*>{pilots, planes, heats})
    EXPECT_EQ(w->ClassFilter(), 1) << w->objectName().toStdString();
  EXPECT_EQ(Race().classFilter, 1);
  EXPECT_EQ(Column(pilots->View(), 0), Texts{"Sam Silver"});
  EXPECT_EQ(Column(heats->View(), 0), Texts{"1.1 Silver"});
  // Under a class only the primary plane shows; the backup waits for All.
  EXPECT_EQ(Column(planes->View(), 0), Texts{"Sam Silver"});
  // The command of the class already shown is disabled, while the other classes and All stay
  // available.
  Frame()->UpdateCommands();
  EXPECT_FALSE(Frame()->Enabled(cmd::kSilver));
  EXPECT_TRUE(Frame()->Enabled(cmd::kGold));
  EXPECT_TRUE(Frame()->Enabled(cmd::kAllFirst));

  // All from the Heats window, and the windows opened later start on the
  // class the Pilots window shows.
  app->ViewHeats();
  Frame()->Run(cmd::kAllFirst);
  Settle();
  EXPECT_EQ(pilotResets.count, 2);
  EXPECT_EQ(planeResets.count, 2);
  EXPECT_EQ(pilots->ClassFilter(), -1);
  EXPECT_EQ(planes->ClassFilter(), -1);
  Frame()->Run(cmd::kGold);
  Settle();
  // Settle() must follow the close, since it also carries out deferred deletes. Only then does
  // Planes() find no window and open a new one, which has to start on Gold, filter 2, without
  // being told.
  app->SubWindow(kPlanesWindow)->close();
  Settle();
  EXPECT_EQ(Planes()->ClassFilter(), 2);
}

TEST_F(ListWindows, BackupPlanesShowOnlyUnderAllWithABlankClass) {
  build.race.classUsed = {1, 1, 0};
  const int al = build.Pilot("Al", "Adams", 1, 12), bo = build.Pilot("Bo", "Baker", 0, 14);
  // The planes are numbered as they are added: Al's primary is 1, Bo's primary 2, Al's backup 3
  // and Bo's backup 4. Bo's backup is also the one that isn't safety-checked.
  build.Plane(al, /*backup=*/1, /*safety=*/1);
  build.Plane(bo, /*backup=*/1, /*safety=*/0);
  build.Pilot("Gus", "Ghost", -1, 16);  // his plane never shows
  Open();
  HALVOPlaneView* planes = Planes();
  QTreeView* view = planes->View();
  EXPECT_EQ(planes->SortColumn(), 1);
  EXPECT_EQ(app->SubWindow(kPlanesWindow)->windowTitle(), "Planes - Club Race");
  EXPECT_EQ(Column(view, 0), (Texts{"Al Adams", "Al Adams", "Bo Baker", "Bo Baker"}));
  // A backup's class cell holds one space, not an empty text, so a comparison with "" would fail.
  EXPECT_EQ(Column(view, 2), (Texts{"Silver", " ", "Bronze", " "}));
  const QImage backup =
      view->model()->index(1, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
  const QImage crashed =
      view->model()->index(3, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
  EXPECT_EQ(backup, ListIcon(AppPicture::kRowBackupPlane).pixmap(16, 16).toImage());
  // Row 3 is both a backup and unsafe; the unsafe picture takes precedence over the backup one.
  EXPECT_EQ(crashed, ListIcon(AppPicture::kRowUnsafePlane).pixmap(16, 16).toImage());

  ClickHeader(view, 2);  // primary planes first, by class; backups after them
  EXPECT_EQ(Column(view, 2), (Texts{"Bronze", "Silver", " ", " "}));
  Frame()->Run(cmd::kSilver);
  Settle();
  EXPECT_EQ(Column(view, 0), Texts{"Al Adams"});
  Frame()->Run(422);  // All of a Bronze-and-Silver race
  Settle();
  // The race has five planes, but the one of the pilot without a class stays out even under All.
  EXPECT_EQ(view->model()->rowCount(), 4);
  EXPECT_EQ(Pilots()->ClassFilter(), -1);
  Frame()->UpdateCommands();
  EXPECT_FALSE(Frame()->Enabled(cmd::kPrint));
}

// --- Heats window ---

TEST_F(ListWindows, HeatsAreNumberedThroughTheClassAndLinedUpUnderItsName) {
  build.race.classUsed = {1, 0, 0};
  std::vector<int> p;
  for (int i = 0; i < 6; ++i)
    p.push_back(build.Pilot("P" + std::to_string(i), "Pilot" + std::to_string(i), 0, 12 + i));
  // Lanes left out of a heat's braces become 0, which means empty. Two rounds of three heats give
  // six rows, and the heat number runs on through the rounds: heat 2.1 is number 4.
  for (int r = 0; r < 2; ++r) build.Round(0, {{p[0], p[1]}, {p[2], p[3]}, {p[4], p[5]}});
  Open();
  HALVOHeatView* heats = Heats();
  QTreeView* view = heats->View();
  EXPECT_EQ(app->SubWindow(kHeatsWindow)->windowTitle(), "Heats - Club Race");
  EXPECT_EQ(Column(view, 1), (Texts{"1", "2", "3", "4", "5", "6"}));
  const int blanks = heats->ClassNameBlanks()[0];
  const QFontMetrics metrics(view->font());
  EXPECT_GT(blanks, 0);
  // The padding is a whole number of spaces, rounded down. If the name were 45 pixels wide and a
  // space 4, it would be 45 / 4 = 11 spaces.
  EXPECT_EQ(blanks, metrics.horizontalAdvance("Bronze") / metrics.horizontalAdvance(' '));
  const QString pad(blanks, ' ');
  // Only the first heat of the class carries its name. The other rows end in spaces of about the
  // same width, so in the right-aligned column the round and heat numbers stand under each other.
  EXPECT_EQ(Column(view, 0),
            (Texts{"1.1 Bronze", "1.2 " + pad, "1.3 " + pad, "2.1 " + pad, "2.2 " + pad, "2.3 " + pad}));
  QStringList headers;
  for (int c = 0; c < 6; ++c) headers << view->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (Texts{"Round.Heat", "Heat", "Lane 1", "Lane 2", "Lane 3", "Lane 4"}));
  // Only the right-align bit is tested, as the role may carry a vertical alignment as well.
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
            Qt::AlignRight);
}

TEST_F(ListWindows, HeatCardsShowResultsWithDnfBeforeDnsBeforeMaxCuts) {
  build.race.classUsed = {1, 0, 0};
  const int a = build.Pilot("Al", "Adams", 0, 12), b = build.Pilot("Bo", "Baker", 0, 14);
  const int c = build.Pilot("Cy", "Clark", 0, 16), d = build.Pilot("Di", "Dixon", 0, 18);
  // The spaces around a category are trimmed in the cell, and a category of nothing but spaces
  // adds nothing: "A Adams Expert Ch12" against "B Baker Ch14".
  build.race.pilots[static_cast<size_t>(a - 1)]->category = "  Expert ";
  build.race.pilots[static_cast<size_t>(b - 1)]->category = "   ";
  build.Round(0, {{a, b, c, d}, {a, b, c, 0}}, true);
  // Every lane gets points here, so the zeros expected for the first three lanes on the heat cards
  // can't come from the stored values.
  build.Result(0, 0, 0, {{{1, 9012, 4}, {2, 9100, 3}, {3, 9200, 2}, {4, 9300, 1}}});
  HALVOHeat& h = *build.race.matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0);
  h.laneStarted[0] = 0;                         // DNS
  h.laneFinished[1] = 0, h.laneStarted[1] = 0;  // DNF wins over DNS
  h.laneCuts[2] = 2;                            // max cuts, whatever the finish
  h.laneCuts[3] = 1;
  // Round() marked both heats complete; this one goes back to a heat still to be flown, with lane
  // 4 empty.
  build.race.matrix.ClassMatrix(0).RoundAt(0)->HeatAt(1)->complete = 0;
  Open();
  HALVOHeatView* heats = Heats();
  QTreeView* view = heats->View();
  EXPECT_EQ(Row(view, 0, 2, 6),
            (Texts{"A Adams Expert Ch12", "B Baker Ch14", "C Clark Ch16", "D Dixon Ch18"}));
  Frame()->Run(cmd::kHeatCards);
  EXPECT_EQ(heats->DisplayMode(), 1);
  // DNS, DNF and too many cuts each replace the whole result and show 0 points in place of the
  // stored 4, 3 and 2. Dixon's single cut is below the limit, so his result stands, with 9300
  // hundredths shown as 1:33.00.
  EXPECT_EQ(Row(view, 0, 2, 6),
            (Texts{"DNS  Points=0 A Adams", "DNF Points=0 B Baker", "Max Cuts  Points=0 C Clark",
                   "Finish=4 Time=1:33.00 Cuts=1 Pts=1 D Dixon "}));
  // A heat without results: zeros in every seated lane, nothing in an empty one.
  EXPECT_EQ(Row(view, 1, 2, 6), (Texts{"Finish=0 Time=0:00.00 Cuts=0 Pts=0 A Adams ",
                                       "Finish=0 Time=0:00.00 Cuts=0 Pts=0 B Baker ",
                                       "Finish=0 Time=0:00.00 Cuts=0 Pts=0 C Clark ", ""}));
  const auto picture = [&](int row) {
    return view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
  };
  EXPECT_EQ(picture(0), ListIcon(AppPicture::kRowChequered).pixmap(16, 16).toImage());
  EXPECT_EQ(picture(1), ListIcon(AppPicture::kRowBlank).pixmap(16, 16).toImage());
  Frame()->UpdateCommands();
  // Enabled() reports the check mark through its second argument. The two display modes exclude
  // each other, so with cards shown the same variable must turn false for the sheets command.
  bool checked = false;
  EXPECT_TRUE(Frame()->Enabled(cmd::kHeatCards, &checked));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Frame()->Enabled(cmd::kHeatSheets, &checked));
  EXPECT_FALSE(checked);
}

TEST_F(ListWindows, EachDisplayModeKeepsItsOwnWidths) {
  build.race.classUsed = {1, 0, 0};
  const int a = build.Pilot("Al", "Adams", 0, 12);
  build.Round(0, {{a, 0, 0, 0}});
  build.race.matrix.maxHeatsPerRound = 1;
  settings.SetInt("Views", "HeatsSheetLane1Width", 111);
  settings.SetInt("Views", "HeatsCardLane1Width", 222);
  Open();
  HALVOHeatView* heats = Heats();
  QHeaderView* header = heats->View()->header();
  const auto scaled = [&](int width) { return ScaledWidth(width, heats->View()->font()); };
  EXPECT_EQ(header->sectionSize(2), 111);
  EXPECT_EQ(header->sectionSize(3), scaled(90));
  EXPECT_EQ(header->sectionSize(0), scaled(90));
  header->resizeSection(2, 150);  // dragged in sheets mode: not kept
  // The switch to cards takes the card widths from the settings, 222 for lane 1, and the cards'
  // own default of 350 where none is stored.
  Frame()->Run(cmd::kHeatCards);
  EXPECT_EQ(header->sectionSize(2), 222);
  EXPECT_EQ(header->sectionSize(3), scaled(350));
  header->resizeSection(2, 260);
  // A refresh that lists the heats again keeps the columns while neither the
  // mode nor the heats per round changed; a new heats-per-round builds them anew.
  Race().Notify(ViewTarget::Heats, kHintRebuild);
  EXPECT_EQ(header->sectionSize(2), 260);
  Race().matrix.maxHeatsPerRound = 2;
  Race().Notify(ViewTarget::Heats, kHintRebuild);
  // The columns are built from the settings again, and the 260 was never written there, so the
  // stored 222 returns.
  EXPECT_EQ(header->sectionSize(2), 222);
  header->resizeSection(2, 270);
  app->SubWindow(kHeatsWindow)->close();
  Settle();
  // Closing writes the widths of the mode on show, here the cards. The sheet width is still 111,
  // which shows that the 150 dragged earlier was dropped at the switch.
  EXPECT_EQ(settings.GetInt("Views", "HeatsCardLane1Width", 0), 270);
  EXPECT_EQ(settings.GetInt("Views", "HeatsSheetLane1Width", 0), 111);
  // Opened again: heat sheets, with their widths.
  EXPECT_EQ(Heats()->DisplayMode(), 0);
  // The view and its header are fetched afresh, because the header pointer used above belonged to
  // the closed window.
  EXPECT_EQ(Heats()->View()->header()->sectionSize(2), 111);
}

// --- updates ---

TEST_F(ListWindows, AStoredHeatRedrawsWithoutRebuildingAnyList) {
  build.race.classUsed = {1, 0, 0};
  const int a = build.Pilot("Al", "Adams", 0, 12), b = build.Pilot("Bo", "Baker", 0, 14);
  build.Round(0, {{a, b, 0, 0}});
  Open();
  HALVOPilotView* pilots = Pilots();
  HALVOHeatView* heats = Heats();
  // Heat cards show finish, time and points in the cells, so the stored result can be read there
  // at the end.
  Frame()->Run(cmd::kHeatCards);
  SignalCount pilotResets(pilots->View()->model(), &QAbstractItemModel::modelReset);
  SignalCount heatResets(heats->View()->model(), &QAbstractItemModel::modelReset);
  SignalCount heatRedraws(heats->View()->model(), &QAbstractItemModel::dataChanged);
  EXPECT_EQ(Column(pilots->View(), 0), (Texts{"Al Adams", "Bo Baker"}));

  // Baker wins the heat, as Enter Results stores it.
  HALVOHeat& h = *Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0);
  h.laneFinish[0] = 2, h.laneFinish[1] = 1;
  h.lanePoints[0] = 1, h.lanePoints[1] = 2;
  h.laneTime[0].SetTotal(9100), h.laneTime[1].SetTotal(9000);
  h.complete = 1;
  // The record must be complete before the windows are told, since they read it when notified. No
  // Settle() follows, so the lists have to be up to date when Notify() returns.
  Race().Notify(ViewTarget::Heats, kHintRedraw);
  Race().Notify(ViewTarget::Race, kHintRedraw);

  EXPECT_EQ(pilotResets.count, 0);
  EXPECT_EQ(heatResets.count, 0);
  EXPECT_GE(heatRedraws.count, 1);
  // Baker's 2 points now beat Adams's 1, so the rows change places although the model was never
  // reset.
  EXPECT_EQ(Column(pilots->View(), 0), (Texts{"Bo Baker", "Al Adams"}));
  EXPECT_EQ(Column(pilots->View(), 3), (Texts{"2", "1"}));
  EXPECT_EQ(Row(heats->View(), 0, 2, 3), Texts{"Finish=2 Time=1:31.00 Cuts=0 Pts=1 A Adams "});
}

// --- mouse and keys ---

TEST_F(ListWindows, ClicksChooseTheCurrentRecordAndBesideTheRowsChangeNothing) {
  build.race.classUsed = {1, 0, 0};
  const int a = build.Pilot("Al", "Adams", 0, 12), b = build.Pilot("Bo", "Baker", 0, 14);
  build.Plane(a, /*backup=*/1, /*safety=*/1);
  build.Round(0, {{a, b, 0, 0}, {b, a, 0, 0}});
  Open();
  QTreeView* view = Pilots()->View();
  // No pilot is current when the window opens, so the commands that need one are disabled.
  Frame()->UpdateCommands();
  EXPECT_FALSE(Frame()->Enabled(cmd::kChange));
  EXPECT_FALSE(Frame()->Enabled(cmd::kAddPlane));
  EXPECT_FALSE(Frame()->Enabled(32850));  // Delete Pilot never

  Click(view, RowWith(view, 0, "Bo Baker"));
  EXPECT_EQ(Race().selectedPilot, Race().PilotByNumber(b));
  EXPECT_TRUE(Frame()->Enabled(cmd::kChange));
  EXPECT_TRUE(Frame()->Enabled(cmd::kAddPlane));
  ClickBeside(view);
  EXPECT_EQ(Race().selectedPilot, Race().PilotByNumber(b));
  EXPECT_TRUE(Frame()->Enabled(cmd::kChange));
  // Right click: Adams, with the Pilots context menu; he has both planes.
  Click(view, RowWith(view, 0, "Al Adams"), Qt::RightButton);
  EXPECT_EQ(Race().selectedPilot, Race().PilotByNumber(a));
  // A mouse press sent by hand doesn't bring a context menu request with it, so the helper sends
  // that event separately. The menu found is the active popup, which is why it is closed before
  // the test goes on.
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "contextMenu329");
  EXPECT_FALSE(Frame()->Enabled(cmd::kAddPlane));
  menu->close();
  EXPECT_FALSE(Frame()->Enabled(32850));
  // The arrow keys take the current pilot along.
  Key(view, Qt::Key_Down);
  EXPECT_EQ(Race().selectedPilot, Race().PilotByNumber(b));

  HALVOHeatView* heats = Heats();
  // The first heat is current as the window opens.
  EXPECT_EQ(app->SelectedHeat(), Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0));
  Click(heats->View(), 1);
  EXPECT_EQ(app->SelectedHeat(), Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(1));
  ClickBeside(heats->View());
  EXPECT_EQ(app->SelectedHeat(), Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(1));
  Click(heats->View(), 0, Qt::RightButton);
  menu = OpenedContextMenu(heats->View());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "contextMenu369");
  menu->close();
  EXPECT_EQ(app->SelectedHeat(), Race().matrix.ClassMatrix(0).RoundAt(0)->HeatAt(0));
  // A new matrix replaces the heats: none is current until one is chosen.
  Race().Notify(ViewTarget::Heats, kHintRebuild);
  // The heats themselves are still the same objects here; the rebuild hint alone is enough to drop
  // the current one.
  EXPECT_EQ(app->SelectedHeat(), nullptr);

  HALVOPlaneView* planes = Planes();
  Click(planes->View(), 1);
  // Adams's backup was added after both primaries and so is plane 3, but it is listed right after
  // his primary: the rows are planes 1, 3 and 2.
  EXPECT_EQ(app->SelectedPlane(), Race().PlaneByNumber(3));
}

TEST_F(ListWindows, DoubleClickAndEnterPostChangeOnTheRow) {
  build.race.classUsed = {1, 0, 0};
  build.Pilot("Al", "Adams", 0, 12);
  const int b = build.Pilot("Bo", "Baker", 0, 14);
  Open();
  QTreeView* view = Pilots()->View();
  // Enter with nothing selected does nothing.
  Key(view, Qt::Key_Return);
  Settle();
  EXPECT_TRUE(prompter.Texts().empty());

  // Kept outside the handler because the dialog is closed by the time the caption is checked.
  QString caption;
  // The handler is queued before the double click, since the dialog opens while Settle() runs the
  // posted command and has to be answered there.
  driver.Then("PilotDlg", [&](QDialog* dlg) {
    caption = dlg->windowTitle();
    EXPECT_EQ(dlg->findChild<QLineEdit*>("edit1003")->text(), "Baker");
    Press(dlg, QDialogButtonBox::Cancel);
  });
  DoubleClick(view, RowWith(view, 0, "Bo Baker"));
  Settle();
  // Nothing left in the queue proves that the dialog really opened; otherwise the checks inside
  // the handler would never have run.
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_EQ(caption, "Modify Pilot");
  EXPECT_EQ(Race().selectedPilot, Race().PilotByNumber(b));

  driver.Then("PilotDlg", [&](QDialog* dlg) {
    EXPECT_EQ(dlg->findChild<QLineEdit*>("edit1003")->text(), "Adams");
    Press(dlg, QDialogButtonBox::Cancel);
  });
  // The double click left Baker current in the second row, so one step up reaches Adams, and Enter
  // must open his record.
  Key(view, Qt::Key_Up);
  Key(view, Qt::Key_Return);
  Settle();
  EXPECT_EQ(driver.Left(), 0u);

  // A double click beside the rows opens nothing.
  DoubleClickBeside(view);
  Settle();
}

}  // namespace

}  // namespace zelta
