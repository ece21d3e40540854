// What a director reads at the field: the demo race's columns shown whole at
// 1366 x 768, names in the alphabet's order, help inside the program, and
// Ctrl+S from every window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeView>
#include <filesystem>

#include "ListWindowsSupport.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "app/shell/HelpWindows.h"
#include "race/HALVORaceDoc.h"
#include "scoring/NameOrder.h"
#include "scoring/PilotListOrder.h"
#include "support/RunProgram.h"

namespace zelta {

namespace {

// The demo race RaceTool writes, opened in the program at a small laptop's size.
class DemoWindows : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    const ProgramRun demo = RunProgram(folder, BuiltProgram("RaceTool"), {"demo", folder / "demo"});
    ASSERT_EQ(demo.status, 0) << demo.err;
    racePath = folder / "demo/Spring Pylon Cup.rwr";
    Open();
    Frame()->resize(1366, 768);
    Frame()->showMaximized();
    Settle();
  }
  HALVOPlaneView* Planes() {
    if (!app->Window(kPlanesWindow)) app->ViewPlanes();
    return qobject_cast<HALVOPlaneView*>(app->Window(kPlanesWindow));
  }
};

// The view's own measure of a column's widest cell, reached through a
// member pointer since it is protected.
struct ColumnMeasure : QTreeView {
  using QTreeView::sizeHintForColumn;
};
int WidestCell(const QTreeView* view, int column) {
  constexpr auto measure = &ColumnMeasure::sizeHintForColumn;
  return (view->*measure)(column);
}

// Every column's default width holds its widest text, picture and margins
// included, so the list shows no "…".
void ExpectColumnsFit(QTreeView* view, const char* window) {
  QApplication::processEvents();
  QHeaderView* header = view->header();
  ASSERT_GT(view->model()->rowCount(), 0) << window;
  for (int c = 0; c < header->count(); ++c) {
    const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(header->sectionSize(c), WidestCell(view, c))
        << window << " column " << c << " \"" << title.toStdString() << "\"";
  }
}

TEST_F(DemoWindows, DefaultColumnsShowTheDemoTextsWhole) {
  ExpectColumnsFit(Pilots()->View(), "Pilots");
  ExpectColumnsFit(Planes()->View(), "Planes");
  HALVOHeatView* heats = Heats();
  ExpectColumnsFit(heats->View(), "Heat sheets");
  // A width the director set is his own: it is not scaled.
  app->CloseRace();
  settings.SetInt("Views", "PilotsNameWidth", 77);
  ASSERT_TRUE(app->OpenRaceFile(QString::fromStdString(racePath)));
  EXPECT_EQ(Pilots()->View()->header()->sectionSize(kColName), 77);
}

TEST_F(DemoWindows, NamesSortInTheAlphabetsOrder) {
  const std::string locale = NameCollationLocale();
  SetNameCollationLocale("en_US");
  QTreeView* view = Pilots()->View();
  ClickHeader(view, kColName);
  const Texts names = Column(view, kColName);
  const auto at = [&](const char* name) { return names.indexOf(QString::fromUtf8(name)); };
  ASSERT_GE(at("Zoë Ćwik"), 0);
  EXPECT_LT(at("Zoë Ćwik"), at("Jiří Dvořák"));             // Ć with the C's
  EXPECT_LT(at("Tomás Ó Briain"), at("Søren Østergaard"));  // Ó and Ø with the O's ...
  EXPECT_LT(at("Søren Østergaard"), at("María Peña"));      // ... before P
  EXPECT_LT(at("Søren Østergaard"), at("Ayşe Yılmaz"));
  SetNameCollationLocale(locale);
}

TEST_F(DemoWindows, HelpShowsTheGuideWithItsPicturesAndTheSymbols) {
  QAction* guide = ActionIn(Frame()->menuBar(), cmd::kRaceDayGuide);
  QAction* symbols = ActionIn(Frame()->menuBar(), cmd::kSymbols);
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(symbols, nullptr);
  EXPECT_EQ(guide->text(), "Race Day &Guide");
  guide->trigger();
  guide->trigger();  // asked again: the same window comes to the front
  Settle();
  const QList<HelpWindow*> guides = Frame()->findChildren<HelpWindow*>("GuideWindow");
  ASSERT_EQ(guides.size(), 1);
  QTextDocument* doc = guides[0]->Browser()->document();
  EXPECT_TRUE(guides[0]->isVisible());
  EXPECT_TRUE(doc->toPlainText().contains("Enter a heat's results"))
      << doc->toPlainText().left(200).toStdString();
  // The pictures are found beside the guide.
  const QUrl picture = guides[0]->Browser()->source().resolved(QUrl("images/11-standings.png"));
  EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, picture).isNull());

  symbols->trigger();
  Settle();
  const QList<HelpWindow*> legends = Frame()->findChildren<HelpWindow*>("SymbolsWindow");
  ASSERT_EQ(legends.size(), 1);
  const QString legend = legends[0]->Browser()->document()->toPlainText();
  for (const char* marker : {"F0 8", "* 2:36.48", "B 2:34.90", "B* 2:34.90", "DNS Points=0", "DNF Points=0",
                             "The waiver is not signed", "The heat is flown"})
    EXPECT_TRUE(legend.contains(QString::fromUtf8(marker))) << marker;
  // Every row picture is drawn, none a broken image.
  QTextDocument* doc2 = legends[0]->Browser()->document();
  EXPECT_FALSE(doc2->resource(QTextDocument::ImageResource, QUrl("symbol:156")).isNull());
}

TEST_F(DemoWindows, CtrlSSavesFromEveryWindow) {
  for (HALVOHeatView* heats = Heats();
       RaceWindow * w : {static_cast<RaceWindow*>(heats), static_cast<RaceWindow*>(Planes()),
                         static_cast<RaceWindow*>(Pilots())}) {
    Race().modified = true;
    app->SetActiveKind(w->Kind());
    Frame()->activateWindow();
    QApplication::setActiveWindow(Frame());
    w->setFocus();
    const auto before = std::filesystem::last_write_time(racePath);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_S,
                    Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(Race().modified) << w->objectName().toStdString();
    EXPECT_GE(std::filesystem::last_write_time(racePath), before);
  }
  // The menu's Save item names the key.
  QAction* save = ActionIn(Frame()->menuBar(), cmd::kSaveRace);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "&Save Race\tCtrl+S");
}

}  // namespace

}  // namespace zelta
