// The heat reports played through their dialogs, read back cell by cell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "HtmlCells.h"
#include "ReportFixture.h"
#include "common/Texts.h"
#include "reports/ReportTexts.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using Texts = std::vector<std::string>;

class HeatReportsTest : public ::testing::Test {
 protected:
  ReportOutcome Print(int mode, int classFilter = -1) {
    window.displayMode = mode;
    window.classFilter = classFilter;
    window.rows = HeatsWindowRows(r.race, classFilter);
    ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui, *fileOps};
    return PrintHeats(ctx, window);
  }
  // Heat cards mode, "Heat Cards", dialog 194 as proposed (after an optional
  // edit), files kept.
  ReportOutcome PrintCards(std::function<void(PrintHeatsForm&)> edit = nullptr) {
    director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
      f.SetChecked(HeatPrintTypeForm::kHeatCards, true);
      return DialogResult::Ok;
    });
    director.printHeats.push_back([edit](PrintHeatsForm& f) {
      if (edit) edit(f);
      return DialogResult::Ok;
    });
    director.KeepFiles();
    return Print(kHeatCardsMode);
  }
  ReportOutcome PrintResults(int pilot = 0) {
    director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
      f.SetChecked(HeatPrintTypeForm::kHeatResults, true);
      return DialogResult::Ok;
    });
    director.detailPilot.push_back([pilot](DetailPilotForm& f) {
      f.SetText(DetailPilotForm::kPilotNumber, std::to_string(pilot));
      return DialogResult::Ok;
    });
    director.printHeats.push_back(Ok<PrintHeatsForm>());
    director.KeepFiles();
    return Print(kHeatCardsMode);
  }

  // The cards of a page: each top-level table holds cards in its rows; a
  // card is a table whose title row holds the header table.
  std::vector<HtmlTable> Cards(const std::string& file) {
    std::vector<HtmlTable> cards;
    for (const HtmlTable& holder : ReadTables(r.ReadHtml(file))) {
      for (const HtmlRow& row : holder.rows) {
        for (const HtmlCell& cell : row.cells) {
          for (const HtmlTable& t : cell.tables) cards.push_back(t);
        }
      }
    }
    return cards;
  }
  // The tables that hold the cards of a page keep the page builder's default
  // outline, so each card (each pair of results) is framed for cutting.
  void ExpectFramedHolders(const std::string& file, size_t holders) {
    auto tables = ReadTables(r.ReadHtml(file));
    ASSERT_EQ(tables.size(), holders) << file;
    for (const HtmlTable& holder : tables)
      EXPECT_EQ(holder.attrs, " BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0") << file;
  }
  // The 16 pilots of Bronze in rounds of `perRound` heats.
  void BronzeRounds(int rounds, int perRound) {
    for (int i = 0; i < 4 * perRound; ++i) r.AddPilot(kBronze, 11 + i);
    r.AddRounds(kBronze, rounds, perRound, 1);
  }

  ReportRace r;
  Director director;
  ReportUi ui;
  HeatsWindowState window;
  FileOps* fileOps = &RealFileOps();
};

TEST_F(HeatReportsTest, NineHeatsMakeThreeCardFilesOfFourFourAndOne) {
  BronzeRounds(3, 3);
  ReportOutcome out = PrintCards();
  ASSERT_EQ(out.end, ReportEnd::Written);
  EXPECT_FALSE(out.printNow);
  EXPECT_EQ(out.name, "Heat Cards");
  EXPECT_EQ(out.written,
            (Texts{r.Html("Spring Race_HeatCards_01.html"), r.Html("Spring Race_HeatCards_02.html"),
                   r.Html("Spring Race_HeatCards_03.html")}));
  EXPECT_EQ(Cards("Spring Race_HeatCards_01.html").size(), 4u);
  EXPECT_EQ(Cards("Spring Race_HeatCards_02.html").size(), 4u);
  EXPECT_EQ(Cards("Spring Race_HeatCards_03.html").size(), 1u);
  EXPECT_EQ(r.HtmlFiles().size(), 3u);
  // The command stamped the class as printed, both kinds, and counted the change.
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted, ReportRace::kNow);
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatSheetsPrinted, ReportRace::kNow);
  EXPECT_TRUE(r.race.modified);
  EXPECT_EQ(director.shown,
            (Texts{"Select Heat Details Print Type", "Print Heat Cards", "HTML File Disposition"}));
  EXPECT_EQ(director.overruns, 0);
}

TEST_F(HeatReportsTest, AFailedPrintLeavesThePreviousPagesAndTheRaceFileAsTheyWere) {
  BronzeRounds(3, 3);
  ASSERT_EQ(PrintCards().end, ReportEnd::Written);
  const auto pages = r.HtmlContents();
  ASSERT_EQ(pages.size(), 3u);
  // A reminder at every change, answered Yes: a save in the middle of the
  // report would store the stamps of a print that never came out.
  r.race.saveReminder = 1;
  ASSERT_THAT(r.race.Save(), IsOk());
  const std::string raceFile = r.dir.Read("Spring Race.rwr");
  r.clock.Advance(60);
  r.Pilot(1).lastName = "Renamed";  // every new first page differs from the old

  FailingFileOps disk = PageDiskFull(2);
  fileOps = &disk;
  director.onlyChanged.push_back([](PrintOnlyChangedForm& f) {
    f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, false);
    return DialogResult::Ok;
  });
  ReportOutcome out = PrintCards();
  EXPECT_EQ(out.end, ReportEnd::Stopped);
  EXPECT_TRUE(out.written.empty());
  EXPECT_EQ(r.prompter.Texts(),
            Texts{"Can't write file " + r.Html("Spring Race_HeatCards_02.html") + ", error = 28\n"});
  EXPECT_EQ(r.HtmlContents(), pages);  // byte for byte, and no work file left behind
  EXPECT_EQ(r.dir.Read("Spring Race.rwr"), raceFile);
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted, ReportRace::kNow);
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatSheetsPrinted, ReportRace::kNow);
  EXPECT_EQ(director.overruns, 0);
}

// A print killed while its pages are being renamed into place leaves a mix
// of the two prints and its journal; the next save into the html folder
// finishes the switch, so the folder holds the whole new print and nothing
// of the old one.
TEST_F(HeatReportsTest, APrintKilledWhileItsPagesGoInPlaceIsFinishedByTheNextSave) {
  BronzeRounds(3, 3);
  auto dated = [](const char* date) {
    return [date](PrintHeatsForm& f) {
      f.SetChecked(PrintHeatsForm::ClassControl(kBronze), true);
      f.SetText(PrintHeatsForm::kPrintDate, date);
    };
  };
  ASSERT_EQ(PrintCards(dated("01/01/24")).end, ReportEnd::Written);
  r.dir.Write("html/Spring Race_HeatCards_04.html", "the last page of a longer print");
  r.dir.Write("html/Spring Race_ChangedHeatCards_01.html", "changed cards");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Stopped dead at the second rename: no clean-up of any kind runs.
    FailingFileOps killed({.op = FailingFileOps::Op::Rename, .at = 2, .instead = [] { ::_exit(9); }});
    fileOps = &killed;
    director.onlyChanged.push_back([](PrintOnlyChangedForm& f) {
      f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, false);
      return DialogResult::Ok;
    });
    (void)PrintCards(dated("02/02/24"));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
  auto isNew = [&](const std::string& page) {
    return r.ReadHtml(page).find(">02/02/24<") != std::string::npos;
  };
  const Texts cards = {"Spring Race_HeatCards_01.html", "Spring Race_HeatCards_02.html",
                       "Spring Race_HeatCards_03.html"};
  EXPECT_TRUE(isNew(cards[0]));
  EXPECT_FALSE(isNew(cards[1]));

  // The next run began after the killed one had written its files.
  const std::time_t hourAgo = std::time(nullptr) - 3600;
  for (const std::string& name : r.HtmlFiles()) {
    const struct timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
    if (name.ends_with("~")) {
      ASSERT_EQ(::utimensat(AT_FDCWD, r.Html(name).c_str(), times, 0), 0);
    }
  }
  ASSERT_THAT(SaveFileAtomic(r.Html("Spring Race_PilotListByName.html"), "the next report"), IsOk());
  Texts after = cards;
  after.push_back("Spring Race_PilotListByName.html");
  EXPECT_EQ(r.HtmlFiles(), after);
  for (const std::string& page : cards) EXPECT_TRUE(isNew(page)) << page;
}

TEST_F(HeatReportsTest, EveryOldPageOfTheReportGoesWhateverItsNumberAndNoOtherFile) {
  BronzeRounds(3, 3);
  for (const char* old : {"Spring Race_HeatCards_04.html", "Spring Race_HeatCards_201.html",
                          "Spring Race_HeatCards_3072.html", "Spring Race_ChangedHeatCards_250.html"}) {
    r.dir.Write(std::string("html/") + old, "old");
  }
  const Texts others = {"Other_HeatCards_01.html",      "Spring Race_HeatCards_01.html.bak",
                        "Spring Race_HeatCards_7.html", "Spring Race_HeatCards_notes.html",
                        "Spring Race_HeatSheets.html",  "Spring Race_PilotInfoCards_300.html"};
  for (const std::string& name : others) r.dir.Write("html/" + name, "not a heat card page");
  // With a reminder at every change the race is saved, after the pages.
  r.race.saveReminder = 1;
  ASSERT_EQ(PrintCards().end, ReportEnd::Written);
  Texts want = others;
  for (const char* page :
       {"Spring Race_HeatCards_01.html", "Spring Race_HeatCards_02.html", "Spring Race_HeatCards_03.html"}) {
    want.push_back(page);
  }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(r.HtmlFiles(), want);
  std::unique_ptr<HALVORaceDoc> saved;
  ASSERT_THAT(HALVORaceDoc::Load(r.race.path, saved), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(saved->matrix.ClassMatrix(kBronze).heatCardsPrinted, ReportRace::kNow);
}

TEST_F(HeatReportsTest, RoundPageBreakGivesEachRoundItsOwnPage) {
  BronzeRounds(3, 3);
  r.race.heatCardPageBreak = 1;
  ReportOutcome out = PrintCards();
  ASSERT_EQ(out.written.size(), 3u);
  for (int page = 1; page <= 3; ++page) {
    auto cards = Cards(Format("Spring Race_HeatCards_%02d.html", page));
    ASSERT_EQ(cards.size(), 3u) << page;
    for (const HtmlTable& card : cards) {
      EXPECT_EQ(card.Title()->cells[0].tables[0].RowTexts(0)[2].substr(0, 2), Format("R%d", page));
    }
  }
}

// One heat card, every cell: the header row shows in the card's title row,
// the lane table beside the start column, lane pictures for a colour printer.
TEST_F(HeatReportsTest, HeatCardCellByCell) {
  r.AddPilot(kSilver, 23, "John", "Smith");
  r.Pilot(1).middleInitial = "Q";
  r.AddPilot(kSilver, 31, "Ann", "O'Neil <Jr>");
  r.AddRound(kSilver, {{1, 0, 2, 0}, {0, 0, 0, 0}});
  r.race.colourPrinting = 1;
  r.race.heatCardLaneColours = 1;
  r.race.printResolution = 100;
  PrintCards([](PrintHeatsForm& f) { f.SetText(PrintHeatsForm::kPrintDate, "11/15/23"); });

  const std::string page = r.ReadHtml("Spring Race_HeatCards_01.html");
  EXPECT_EQ(page.rfind("<HTML><HEAD><TITLE>Print Heat Cards</TITLE><STYLE>", 0), 0u);
  EXPECT_EQ(PrintZoom(page), "0.9");
  auto cards = Cards("Spring Race_HeatCards_01.html");
  ASSERT_EQ(cards.size(), 2u);
  ExpectFramedHolders("Spring Race_HeatCards_01.html", 2);
  // A heat card's holder: the card, then an empty line.
  const HtmlTable holder = ReadTables(page).at(0);
  ASSERT_EQ(holder.rows.size(), 2u);
  EXPECT_EQ(holder.rows[1].cells.at(0).inner, "<BR>");
  const HtmlTable& card = cards[0];
  EXPECT_EQ(card.attrs, " BORDER=0 BGCOLOR=WHITE CELLPADDING=2 CELLSPACING=0");
  ASSERT_NE(card.Title(), nullptr);
  EXPECT_EQ(card.Title()->cells[0].attrs, " COLSPAN=2 ALIGN=CENTER");
  const HtmlTable& header = card.Title()->cells[0].tables.at(0);
  EXPECT_EQ(header.RowTexts(0),
            (Texts{"1", "Silver", "R1H1", "Spring Fly-In", "11/15/23", "Breakout 1:45 "}));
  EXPECT_NE(header.rows[0].cells[0].inner.find("<FONT SIZE=+1 FACE=\"Arial\"><B>1</B></FONT>"),
            std::string::npos);
  EXPECT_NE(header.rows[0].cells[1].inner.find("COLOR=RED"), std::string::npos);

  ASSERT_EQ(card.BodySize(), 1u);
  const HtmlRow& body = card.BodyRow(0);
  ASSERT_EQ(body.cells.size(), 2u);
  const HtmlTable& lanes = body.cells[0].tables.at(0);
  EXPECT_EQ(lanes.attrs, " BORDER=1 BGCOLOR=WHITE CELLPADDING=2 CELLSPACING=0 WIDTH=630");
  EXPECT_EQ(lanes.RowTexts(0), (Texts{"Ln", "Pilot", "Ch", "Fin", "M:S.HH", "Cts", "DN", "Pts"}));
  const std::string nbsp = "&nbsp;";
  EXPECT_EQ(lanes.RowTexts(1), (Texts{"", "JQ Smith", "23", nbsp, nbsp, nbsp, nbsp, nbsp}));
  EXPECT_NE(lanes.rows[1].cells[0].inner.find("<IMG SRC=\"img/HC_L1.jpg\" BORDER=0>"), std::string::npos);
  EXPECT_EQ(lanes.rows[1].cells[1].attrs, " ALIGN=left BGCOLOR=WHITE");
  EXPECT_EQ(lanes.RowTexts(2), (Texts{"", nbsp, nbsp, nbsp, nbsp, nbsp, nbsp, nbsp}));
  // Names are written as text, never as markup.
  EXPECT_EQ(lanes.RowTexts(3)[1], "A O'Neil &lt;Jr&gt;");
  const HtmlTable& start = body.cells[1].tables.at(0);
  EXPECT_EQ(start.RowTexts(0), Texts{"START"});
  EXPECT_EQ(start.RowTexts(1), Texts{"ROUND"});
  // The second heat of the round has the column, empty.
  const HtmlTable& empty = cards[1].BodyRow(0).cells[1].tables.at(0);
  EXPECT_EQ(empty.RowTexts(0), Texts{nbsp});
}

// Heat results: the result cells of a placed lane, a lane with two cuts, a
// DNS and a DNF lane; two cards to a table; no lane pictures, no width.
TEST_F(HeatReportsTest, HeatResultsCellByCell) {
  for (int i = 0; i < 4; ++i) r.AddPilot(kBronze, 11 + i);
  r.AddRounds(kBronze, 1, 2, 1);
  r.race.colourPrinting = 1;
  r.race.heatCardLaneColours = 1;
  HALVOHeat& h = r.Heat(kBronze, 0, 0);
  ReportRace::Placed(h, 0, 1, 12345, 1, 4);  // 2:03.45
  ReportRace::Placed(h, 1, 0, 13000, 2, 0);
  h.laneStarted[2] = 0;
  h.laneFinished[3] = 0;
  r.CompleteRound(kBronze, 0);
  ASSERT_EQ(PrintResults().end, ReportEnd::Written);

  auto tables = ReadTables(r.ReadHtml("Spring Race_HeatResults_01.html"));
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0].rows.size(), 2u);  // both heats in one table, one per row
  ExpectFramedHolders("Spring Race_HeatResults_01.html", 1);
  auto cards = Cards("Spring Race_HeatResults_01.html");
  const HtmlTable& lanes = cards[0].BodyRow(0).cells[0].tables.at(0);
  EXPECT_EQ(lanes.attrs, " BORDER=1 BGCOLOR=WHITE CELLPADDING=2 CELLSPACING=0");
  const std::string nbsp = "&nbsp;";
  EXPECT_EQ(lanes.RowTexts(1), (Texts{"1", "P Last1", "11", "1", "2:03.45", "1", nbsp, "4"}));
  EXPECT_EQ(lanes.RowTexts(2), (Texts{"2", "P Last2", "12", nbsp, nbsp, "2", nbsp, "0"}));
  EXPECT_EQ(lanes.RowTexts(3), (Texts{"3", "P Last3", "13", nbsp, nbsp, nbsp, "S", "0"}));
  EXPECT_EQ(lanes.RowTexts(4), (Texts{"4", "P Last4", "14", nbsp, nbsp, nbsp, "F", "0"}));
  EXPECT_NE(lanes.rows[1].cells[1].inner.find("<FONT SIZE=1 FACE=\"Arial\">"), std::string::npos);
  // No start column on results; the blank beside the lanes keeps the header showing.
  EXPECT_EQ(cards[0].BodyRow(0).cells[1].Text(), nbsp);
  EXPECT_NE(cards[0].Title(), nullptr);
}

// In a browser four cards, or eight heats of results, are scaled onto one
// Letter sheet, and cards written for a printer's resolution back to 6.3
// inches wide, whichever is smaller.
TEST_F(HeatReportsTest, CardAndResultPagesCarryTheirPrintScale) {
  BronzeRounds(2, 2);
  r.CompleteRound(kBronze, 0);
  const struct {
    int resolution;
    const char* cards;
  } cases[] = {{96, "0.9"}, {72, "0.9"}, {100, "0.9"}, {300, "0.32"}, {600, "0.16"}};
  for (const auto& c : cases) {
    r.race.printResolution = c.resolution;
    r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted = 0;
    ASSERT_EQ(PrintCards().end, ReportEnd::Written) << c.resolution;
    EXPECT_EQ(PrintZoom(r.ReadHtml("Spring Race_HeatCards_01.html")), c.cards) << c.resolution;
    ASSERT_EQ(PrintResults().end, ReportEnd::Written) << c.resolution;
    EXPECT_EQ(PrintZoom(r.ReadHtml("Spring Race_HeatResults_01.html")), "0.75") << c.resolution;
  }
}

TEST_F(HeatReportsTest, ResultsOfMoreThanEightHeatsKeepEveryPage) {
  BronzeRounds(3, 3);
  for (int round = 0; round < 3; ++round) r.CompleteRound(kBronze, round);
  r.dir.Write("html/Spring Race_HeatResults_03.html", "an older, longer listing");
  ReportOutcome out = PrintResults();
  EXPECT_EQ(out.name, "Heat Results");
  EXPECT_EQ(out.written,
            (Texts{r.Html("Spring Race_HeatResults_01.html"), r.Html("Spring Race_HeatResults_02.html")}));
  EXPECT_EQ(Cards("Spring Race_HeatResults_01.html").size(), 8u);
  EXPECT_EQ(Cards("Spring Race_HeatResults_02.html").size(), 1u);
  EXPECT_FALSE(r.dir.Exists("html/Spring Race_HeatResults_03.html"));
  // Results do not count as printed heat cards.
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted, 0);
}

TEST_F(HeatReportsTest, ChangedRunWritesOnlyChangedCards) {
  BronzeRounds(2, 3);
  // Each print a second after the changes before it: a change in the second
  // of a print counts as after it.
  r.clock.Advance(1);
  PrintCards();
  r.dir.Write("html/Spring Race_ChangedHeatCards_04.html", "old");
  r.clock.Advance(60);
  r.Heat(kBronze, 1, 2).Touch(r.Heat(kBronze, 1, 2).lanePilot[0]);
  r.clock.Advance(1);

  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());   // preselected: Heat Cards
  director.onlyChanged.push_back(Ok<PrintOnlyChangedForm>());  // starts checked
  PrintHeatsForm::ClassBox bronze;
  director.printHeats.push_back([&](PrintHeatsForm& f) {
    EXPECT_EQ(f.Caption(), "Print Changed Heat Cards");
    bronze.checked = f.Checked(PrintHeatsForm::kBronze);
    EXPECT_EQ(f.Text(PrintHeatsForm::kBeginRound), "1");
    EXPECT_EQ(f.Text(PrintHeatsForm::kEndRound), "2");
    return DialogResult::Ok;
  });
  director.KeepFiles();
  ReportOutcome out = Print(kHeatCardsMode);
  EXPECT_TRUE(bronze.checked);
  EXPECT_EQ(out.name, "Changed Heat Cards");
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_ChangedHeatCards_01.html")});
  auto cards = Cards("Spring Race_ChangedHeatCards_01.html");
  ASSERT_EQ(cards.size(), 1u);
  ExpectFramedHolders("Spring Race_ChangedHeatCards_01.html", 1);
  EXPECT_EQ(cards[0].Title()->cells[0].tables[0].RowTexts(0)[0], "6");
  EXPECT_EQ(cards[0].Title()->cells[0].tables[0].RowTexts(0)[2], "R2H3");
  EXPECT_FALSE(r.dir.Exists("html/Spring Race_ChangedHeatCards_04.html"));
  EXPECT_TRUE(r.dir.Exists("html/Spring Race_HeatCards_02.html"));  // the full set stays
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted, ReportRace::kNow + 62);

  // A class printed and unchanged since starts unchecked for a full print,
  // unless it is the race's only class; a class never printed starts
  // checked, even with no build time on file.
  r.AddPilot(kGold, 40);
  r.AddRound(kGold, {{5, 0, 0, 0}});
  r.clock.Advance(1);
  r.race.matrix.ClassMatrix(kGold).heatCardsPrinted = Now();
  r.AddPilot(kSilver, 41);
  r.AddRound(kSilver, {{6, 0, 0, 0}});
  r.race.matrix.ClassMatrix(kSilver).buildTime = 0;
  r.race.matrix.ClassMatrix(kSilver).changeTime = 0;
  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
  director.onlyChanged.push_back([](PrintOnlyChangedForm& f) {
    f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, false);
    return DialogResult::Ok;
  });
  director.printHeats.push_back([](PrintHeatsForm& f) {
    EXPECT_EQ(f.Caption(), "Print Heat Cards");
    EXPECT_FALSE(f.Checked(PrintHeatsForm::kBronze));
    EXPECT_FALSE(f.Checked(PrintHeatsForm::kGold));
    EXPECT_TRUE(f.Checked(PrintHeatsForm::kSilver));
    return DialogResult::Cancel;
  });
  EXPECT_EQ(Print(kHeatCardsMode).end, ReportEnd::Cancelled);
  // A Cancel leaves the pages of the previous print in place.
  EXPECT_TRUE(r.dir.Exists("html/Spring Race_ChangedHeatCards_01.html"));
  EXPECT_EQ(director.overruns, 0);
}

// The changed heats of each class are those changed since that class's own
// cards were printed, so a class printed earlier than another loses none.
TEST_F(HeatReportsTest, ChangedCardsCompareEachClassWithItsOwnPrint) {
  r.AddPilot(kBronze, 11);
  r.AddPilot(kSilver, 12);
  r.AddRound(kBronze, {{1, 0, 0, 0}});
  r.AddRound(kSilver, {{2, 0, 0, 0}});
  r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted = ReportRace::kNow + 100;
  r.race.matrix.ClassMatrix(kSilver).heatCardsPrinted = ReportRace::kNow - 100;  // before its heat changed
  r.clock.Advance(200);
  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
  director.onlyChanged.push_back(Ok<PrintOnlyChangedForm>());
  director.printHeats.push_back(Ok<PrintHeatsForm>());
  director.KeepFiles();
  ReportOutcome out = Print(kHeatCardsMode);
  ASSERT_EQ(out.written.size(), 1u);
  auto cards = Cards("Spring Race_ChangedHeatCards_01.html");
  ASSERT_EQ(cards.size(), 1u);
  ExpectFramedHolders("Spring Race_ChangedHeatCards_01.html", 1);
  EXPECT_EQ(cards[0].Title()->cells[0].tables[0].RowTexts(0)[1], "Silver");
}

// Stamps count whole seconds: a heat changed in the second of a print may
// have changed after it, so it gets a new card.
TEST_F(HeatReportsTest, AChangeInTheSecondOfThePrintGetsANewCard) {
  BronzeRounds(1, 2);
  r.clock.Advance(1);
  ASSERT_EQ(PrintCards().end, ReportEnd::Written);
  r.Heat(kBronze, 0, 1).Touch(r.Heat(kBronze, 0, 1).lanePilot[0]);
  r.clock.Advance(1);
  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
  director.onlyChanged.push_back(Ok<PrintOnlyChangedForm>());
  director.printHeats.push_back(Ok<PrintHeatsForm>());
  director.KeepFiles();
  ReportOutcome out = Print(kHeatCardsMode);
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_ChangedHeatCards_01.html")});
  auto cards = Cards("Spring Race_ChangedHeatCards_01.html");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].Title()->cells[0].tables[0].RowTexts(0)[2], "R1H2");
}

// How the class boxes of a full heat cards print start once cards were
// printed: a class whose cards are up to date starts unticked, one with a
// change in or after the second of its print (its matrix, or any heat: the
// heats a changed-cards print would take) ticked, and only the classes the
// Heats window shows.
TEST(HeatCardsClassBoxes, AClassStartsTickedWhenItChangedSinceItsPrint) {
  constexpr int32_t kPrinted = ReportRace::kNow + 10;
  struct Case {
    const char* what;
    std::function<void(ReportRace&)> change;
    int filter;
    bool bronze, silver;
  };
  const Case cases[] = {
      {"nothing changed", [](ReportRace&) {}, -1, false, false},
      {"results entered in a Bronze heat",
       [](ReportRace& r) { r.Heat(kBronze, 0, 0).changeTime = kPrinted + 60; }, -1, true, false},
      {"a Bronze heat changed in the second of the print",
       [](ReportRace& r) { r.Heat(kBronze, 0, 0).changeTime = kPrinted; }, -1, true, false},
      {"Silver built again in the second of the print",
       [](ReportRace& r) { r.race.matrix.ClassMatrix(kSilver).buildTime = kPrinted; }, -1, false, true},
      {"a pilot change in the Silver matrix",
       [](ReportRace& r) { r.race.matrix.ClassMatrix(kSilver).changeTime = kPrinted + 5; }, -1, false, true},
      {"both changed, the window shows Silver",
       [](ReportRace& r) {
         r.Heat(kBronze, 0, 0).changeTime = kPrinted + 60;
         r.race.matrix.ClassMatrix(kSilver).changeTime = kPrinted + 5;
       },
       kSilver, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportRace r;
    for (int i = 0; i < 8; ++i) r.AddPilot(i < 4 ? kBronze : kSilver, 11 + i);
    r.AddRounds(kBronze, 1, 1, 1);
    r.AddRounds(kSilver, 1, 1, 5);
    for (int ci : {kBronze, kSilver}) r.race.matrix.ClassMatrix(ci).heatCardsPrinted = kPrinted;
    r.clock.Set(kPrinted + 100);
    c.change(r);

    Director director;
    director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
    director.onlyChanged.push_back([](PrintOnlyChangedForm& f) {
      f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, false);
      return DialogResult::Ok;
    });
    bool bronze = false, silver = false;
    director.printHeats.push_back([&](PrintHeatsForm& f) {
      bronze = f.Checked(PrintHeatsForm::kBronze);
      silver = f.Checked(PrintHeatsForm::kSilver);
      return DialogResult::Cancel;
    });
    HeatsWindowState window;
    window.displayMode = kHeatCardsMode;
    window.classFilter = c.filter;
    window.rows = HeatsWindowRows(r.race, c.filter);
    const ReportUi ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui};
    EXPECT_EQ(PrintHeats(ctx, window).end, ReportEnd::Cancelled);
    EXPECT_EQ(bronze, c.bronze);
    EXPECT_EQ(silver, c.silver);
  }
}

// Choices that leave no heat to print are told, and touch nothing: the
// pages of the last print stay (the old card pages are not removed before
// there is something to write), no class is stamped, and no further
// question comes.
TEST_F(HeatReportsTest, NothingToPrintIsToldAndTheLastPrintStays) {
  for (int i = 0; i < 8; ++i) r.AddPilot(i < 4 ? kBronze : kSilver, 11 + i);
  r.AddRounds(kBronze, 2, 1, 1);
  r.AddRounds(kSilver, 2, 1, 5);
  r.clock.Advance(1);
  ASSERT_EQ(PrintCards().end, ReportEnd::Written);  // both classes, never printed before
  ASSERT_EQ(r.HtmlFiles(), Texts{"Spring Race_HeatCards_01.html"});
  const auto pages = r.HtmlContents();
  const int32_t changes = r.race.changeCounter;
  r.clock.Advance(60);

  struct Case {
    const char* what;
    int mode;
    std::function<void(Director&)> script;
  };
  const Case cases[] = {
      {"full heat cards, every class unchanged since its print", kHeatCardsMode,
       [](Director& d) {
         d.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
         d.onlyChanged.push_back([](PrintOnlyChangedForm& f) {
           f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, false);
           return DialogResult::Ok;
         });
         d.printHeats.push_back([](PrintHeatsForm& f) {
           EXPECT_FALSE(f.Checked(PrintHeatsForm::kBronze));
           EXPECT_FALSE(f.Checked(PrintHeatsForm::kSilver));
           return DialogResult::Ok;
         });
       }},
      {"changed heat cards with no change", kHeatCardsMode,
       [](Director& d) {
         d.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
         d.onlyChanged.push_back(Ok<PrintOnlyChangedForm>());
         d.printHeats.push_back(Ok<PrintHeatsForm>());
       }},
      {"heat sheets with every class unticked", kHeatSheetsMode,
       [](Director& d) {
         d.printHeats.push_back([](PrintHeatsForm& f) {
           f.SetChecked(PrintHeatsForm::kBronze, false);
           f.SetChecked(PrintHeatsForm::kSilver, false);
           return DialogResult::Ok;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r.prompter.Clear();
    c.script(director);
    const ReportOutcome out = Print(c.mode);
    EXPECT_EQ(out.end, ReportEnd::Nothing);
    EXPECT_TRUE(out.written.empty());
    EXPECT_EQ(r.prompter.Texts(), Texts{zelta::Text(report_text::kNoHeatsToPrint)});
    EXPECT_EQ(r.HtmlContents(), pages);
    for (int ci : {kBronze, kSilver}) {
      EXPECT_EQ(r.race.matrix.ClassMatrix(ci).heatCardsPrinted, ReportRace::kNow + 1);
      EXPECT_EQ(r.race.matrix.ClassMatrix(ci).heatSheetsPrinted, ReportRace::kNow + 1);
    }
    EXPECT_EQ(r.race.changeCounter, changes);
  }
  EXPECT_EQ(director.overruns, 0);
}

TEST_F(HeatReportsTest, HeatSheetsWithIconsAndWingFlags) {
  BronzeRounds(2, 1);
  r.CompleteRound(kBronze, 0);
  r.race.colourPrinting = 1;
  window.wingFlagChoice = PrintHeatsForm::kWingNoseUp;
  director.printHeats.push_back([](PrintHeatsForm& f) {
    EXPECT_TRUE(f.Visible(PrintHeatsForm::kIcons));
    EXPECT_FALSE(f.Checked(PrintHeatsForm::kIcons));
    EXPECT_FALSE(f.Visible(PrintHeatsForm::kStartCard));
    EXPECT_TRUE(f.Checked(PrintHeatsForm::kNoseUp));      // the remembered choice
    EXPECT_EQ(f.Text(PrintHeatsForm::kBeginRound), "2");  // after the complete rounds
    f.SetText(PrintHeatsForm::kBeginRound, "1");
    f.SetChecked(PrintHeatsForm::kIcons, true);
    f.SetChecked(PrintHeatsForm::kNoseLeft, true);
    return DialogResult::Ok;
  });
  director.KeepFiles();
  ReportOutcome out = Print(kHeatSheetsMode);
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_HeatSheets.html")});
  EXPECT_EQ(out.name, "Heat Sheets");
  EXPECT_EQ(window.wingFlagChoice, PrintHeatsForm::kWingNoseLeft);

  const std::string page = r.ReadHtml("Spring Race_HeatSheets.html");
  EXPECT_EQ(page.rfind("<HTML><HEAD><TITLE>Print Heat Sheets</TITLE>", 0), 0u);
  auto tables = ReadTables(page);
  ASSERT_EQ(tables.size(), 1u);
  const HtmlTable& sheet = tables[0];
  ASSERT_NE(sheet.Title(), nullptr);
  EXPECT_EQ(sheet.Title()->cells[0].attrs, " COLSPAN=7 ALIGN=CENTER");
  EXPECT_NE(sheet.Title()->cells[0].inner.find("<FONT SIZE=+2 FACE=\"Times\">Heats - Spring Fly-In</FONT>"),
            std::string::npos);
  ASSERT_EQ(sheet.BodySize(), 5u);  // flags, class header, round 1, separator, round 2
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(sheet.BodyRow(i).cells.size(), 7u);
  auto body = [&](size_t i) -> const HtmlRow& { return sheet.BodyRow(i); };
  for (int lane = 1; lane <= 4; ++lane) {
    EXPECT_EQ(body(0).cells[2 + lane].inner, Format("<IMG SRC=\"img/WFLCL%d.jpg\" BORDER=0>", lane));
  }
  EXPECT_EQ(sheet.RowTexts(1), (Texts{"&nbsp;", "&nbsp;", "Bronze", "Lane 1", "Lane 2", "Lane 3", "Lane 4"}));
  EXPECT_NE(body(1).cells[2].inner.find("<FONT COLOR=RED SIZE=+2 FACE=\"Arial\"><B>Bronze</B></FONT>"),
            std::string::npos);
  EXPECT_EQ(body(2).cells[0].inner, "<IMG SRC=\"img/finish.jpg\" BORDER=0>");
  EXPECT_EQ(sheet.RowTexts(2), (Texts{"", "1", "R1H1", "P Last1", "P Last2", "P Last3", "P Last4"}));
  for (const HtmlCell& c : body(3).cells) EXPECT_EQ(c.attrs, " BGCOLOR=BLACK");
  EXPECT_EQ(sheet.RowTexts(4), (Texts{"&nbsp;", "2", "R2H1", "P Last1", "P Last2", "P Last3", "P Last4"}));
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatSheetsPrinted, ReportRace::kNow);
  EXPECT_EQ(r.race.matrix.ClassMatrix(kBronze).heatCardsPrinted, 0);
}

TEST_F(HeatReportsTest, SinglePilotQuestionsAndASafeFileName) {
  r.AddPilot(kBronze, 11, "../../x", "a/b\\c:d");
  r.AddPilot(kSilver, 12);  // Silver has no rounds
  r.AddRound(kBronze, {{1, 0, 0, 0}});
  r.CompleteRound(kBronze, 0);
  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());  // race complete: Heat Results preselected
  auto type = [](const char* number) {
    return [number](DetailPilotForm& f) {
      f.SetText(DetailPilotForm::kPilotNumber, number);
      return DialogResult::Ok;
    };
  };
  director.detailPilot.push_back([](DetailPilotForm& f) {
    f.SetChecked(DetailPilotForm::kAllPilots, false);  // number stays 0
    return DialogResult::Ok;
  });
  director.detailPilot.push_back(type("2"));
  director.detailPilot.push_back(type("3"));  // beyond the pilots: the range message
  director.detailPilot.push_back(type("1"));
  director.printHeats.push_back([](PrintHeatsForm& f) {
    EXPECT_EQ(f.Caption(), "Print Heat Results");
    EXPECT_TRUE(f.Checked(PrintHeatsForm::kBronze));
    EXPECT_FALSE(f.Enabled(PrintHeatsForm::kBronze));
    EXPECT_FALSE(f.Visible(PrintHeatsForm::kSilver));
    return DialogResult::Ok;
  });
  director.KeepFiles();
  ReportOutcome out = Print(kHeatCardsMode);
  EXPECT_EQ(r.prompter.Texts(),
            (Texts{"Single pilot number cannot be zero",
                   "The single pilot selected has not been matrixed\nNo results can be printed",
                   "Please enter an integer between 0 and 2."}));
  EXPECT_EQ(r.prompter.Transcript()[0].icon, MsgIcon::Warning);
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_Results Pilot .._.._x a_b_c_d_01.html")});
  EXPECT_EQ(r.HtmlFiles(), Texts{"Spring Race_Results Pilot .._.._x a_b_c_d_01.html"});
  EXPECT_EQ(director.overruns, 0);
}

TEST_F(HeatReportsTest, ResultsBeforeAnyCompleteRoundCannotBeConfirmed) {
  BronzeRounds(1, 1);
  director.heatPrintType.push_back([](HeatPrintTypeForm& f) {
    EXPECT_EQ(f.GetChoice(), HeatPrintTypeForm::kChoiceCards);  // not complete: Heat Cards preselected
    f.SetChecked(HeatPrintTypeForm::kHeatResults, true);
    return DialogResult::Ok;
  });
  director.detailPilot.push_back(Ok<DetailPilotForm>());
  director.printHeats.push_back([](PrintHeatsForm& f) {
    EXPECT_EQ(f.Text(PrintHeatsForm::kEndRound), "0");
    return DialogResult::Ok;
  });
  director.ExpectOverruns(1);
  ReportOutcome out = Print(kHeatCardsMode);  // the second showing is cancelled by the director
  EXPECT_EQ(out.end, ReportEnd::Cancelled);
  EXPECT_EQ(r.prompter.Texts(), Texts{"Please enter an integer between 1 and 0."});
  EXPECT_EQ(director.overruns, 1);
  EXPECT_TRUE(r.HtmlFiles().empty());
  EXPECT_FALSE(r.race.modified);
}

// A folder named "HTML", as the original system's folders often are, is the
// html folder: the pages, and the removal of old pages, go into it.
TEST_F(HeatReportsTest, HtmlFolderOfAnyCase) {
  BronzeRounds(1, 3);
  std::filesystem::rename(r.dir / "html", r.dir / "HTML");
  r.dir.Write("HTML/Spring Race_HeatCards_02.html", "a page of an earlier print");
  ReportOutcome out = PrintCards();
  ASSERT_EQ(out.end, ReportEnd::Written);
  EXPECT_EQ(out.written, Texts{r.dir / "HTML/Spring Race_HeatCards_01.html"});
  EXPECT_TRUE(r.dir.Exists("HTML/Spring Race_HeatCards_01.html"));
  EXPECT_FALSE(r.dir.Exists("HTML/Spring Race_HeatCards_02.html"));
  EXPECT_FALSE(r.dir.Exists("html"));
  EXPECT_TRUE(r.prompter.Texts().empty());
}

// Pictures the html folder lacks: one warning for the whole report, however
// many pages show them, naming the folder and each missing picture; the
// pages are written all the same.
TEST(HeatReportsPicturesTest, MissingPicturesWarnOnce) {
  namespace fs = std::filesystem;
  const std::string exactNames =
      "\n\nThe pages look for 'img' and its pictures by their exact names, capital and small letters alike.";
  struct Case {
    const char* name;
    bool sheets;  // heat sheets with icons and wing flags; else colour heat cards
    std::function<void(const ScratchFolder&)> change;
    std::string warning;  // %H the html folder; empty: no warning
  } cases[] = {
      {"all there", false, [](const ScratchFolder&) {}, ""},
      {"no img folder", false, [](const ScratchFolder& d) { fs::remove_all(d / "html/img"); },
       "The html folder %H has no 'img' folder, so the pages will print without these pictures:\n"
       "HC_L1.jpg, HC_L2.jpg, HC_L3.jpg, HC_L4.jpg"},
      {"img folder in capitals", false,
       [](const ScratchFolder& d) { fs::rename(d / "html/img", d / "html/IMG"); },
       "The html folder %H has no 'img' folder, so the pages will print without these pictures:\n"
       "HC_L1.jpg, HC_L2.jpg, HC_L3.jpg, HC_L4.jpg\n\nThere is a folder 'IMG'." +
           exactNames},
      {"two lane pictures", false,
       [](const ScratchFolder& d) {
         fs::remove(d / "html/img/HC_L2.jpg");
         fs::rename(d / "html/img/HC_L3.jpg", d / "html/img/hc_l3.JPG");
       },
       "The pictures folder %H/img lacks these pictures, so the pages will print without them:\n"
       "HC_L2.jpg, HC_L3.jpg (there is hc_l3.JPG)" +
           exactNames},
      {"sheets: a flag and the finish mark", true,
       [](const ScratchFolder& d) {
         fs::remove(d / "html/img/WFLCL3.jpg");
         fs::remove(d / "html/img/finish.jpg");
       },
       "The pictures folder %H/img lacks these pictures, so the pages will print without them:\n"
       "WFLCL3.jpg, finish.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRace r;
    r.race.colourPrinting = 1;
    r.race.heatCardLaneColours = 1;
    for (int i = 0; i < 4; ++i) r.AddPilot(kBronze, 11 + i);
    r.AddRounds(kBronze, 5, 1, 1);  // five heats: two card pages
    // A heat with results, so the sheet shows the finish mark.
    if (c.sheets) r.CompleteRound(kBronze, 4);
    c.change(r.dir);
    Director director;
    if (c.sheets) {
      director.printHeats.push_back([](PrintHeatsForm& f) {
        f.SetChecked(PrintHeatsForm::kIcons, true);
        f.SetChecked(PrintHeatsForm::kNoseLeft, true);
        return DialogResult::Ok;
      });
    } else {
      director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
      director.printHeats.push_back(Ok<PrintHeatsForm>());
    }
    director.KeepFiles();
    ReportUi ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui};
    HeatsWindowState window;
    window.displayMode = c.sheets ? kHeatSheetsMode : kHeatCardsMode;
    window.rows = HeatsWindowRows(r.race, -1);
    ReportOutcome out = PrintHeats(ctx, window);
    EXPECT_EQ(out.end, ReportEnd::Written);
    EXPECT_EQ(out.written.size(), c.sheets ? 1u : 2u);
    if (c.warning.empty()) {
      EXPECT_TRUE(r.prompter.Texts().empty());
      continue;
    }
    std::string expected = c.warning;
    expected.replace(expected.find("%H"), 2, r.dir / "html");
    ASSERT_EQ(r.prompter.Texts(), Texts{expected});
    EXPECT_EQ(r.prompter.Transcript()[0].icon, MsgIcon::Warning);
  }
}

// Heat cards without colour show no picture: no img folder is no matter.
TEST(HeatReportsPicturesTest, CardsWithoutPicturesNeedNoImgFolder) {
  ReportRace r;
  std::filesystem::remove_all(r.dir / "html/img");
  r.AddPilot(kBronze, 11);
  r.AddRound(kBronze, {{1, 0, 0, 0}});
  Director director;
  director.heatPrintType.push_back(Ok<HeatPrintTypeForm>());
  director.printHeats.push_back(Ok<PrintHeatsForm>());
  director.KeepFiles();
  ReportUi ui = director.Ui();
  ReportContext ctx{r.race, r.prompter, ui};
  HeatsWindowState window;
  window.displayMode = kHeatCardsMode;
  window.rows = HeatsWindowRows(r.race, -1);
  EXPECT_EQ(PrintHeats(ctx, window).end, ReportEnd::Written);
  EXPECT_TRUE(r.prompter.Texts().empty());
}

// A race folder without html (or with html but no img) gets both, with the
// program's pictures, and the report goes on; only a folder that cannot be
// made stops it, before any question.
TEST(HeatReportsFolderTest, MissingHtmlFolderIsMadeWithThePictures) {
  ScratchFolder pictures;
  for (const char* name : {"finish.jpg", "ZELTA_LOGO.jpg"}) std::ofstream(pictures / name) << name;
  struct Case {
    const char* what;
    bool html;
  } cases[] = {{"no html folder", false}, {"html without img", true}};
  for (const Case& c : cases) {
    ReportRace r(false);
    if (c.html) std::filesystem::create_directory(r.dir / "html");
    r.AddPilot(kBronze, 11);
    r.AddRound(kBronze, {{1, 0, 0, 0}});
    Director director;
    director.printHeats.push_back(Ok<PrintHeatsForm>());
    director.KeepFiles();
    ReportUi ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui};
    ctx.pictures = pictures.Path();
    HeatsWindowState window;
    window.rows = HeatsWindowRows(r.race, -1);
    EXPECT_EQ(PrintHeats(ctx, window).end, ReportEnd::Written) << c.what;
    std::ifstream logo(r.dir / "html/img/ZELTA_LOGO.jpg");
    std::string text;
    std::getline(logo, text);
    EXPECT_EQ(text, "ZELTA_LOGO.jpg") << c.what;
    EXPECT_TRUE(std::filesystem::is_regular_file(r.dir / "html/img/finish.jpg")) << c.what;
  }
}

TEST(HeatReportsFolderTest, HtmlFolderThatCannotBeMadeStopsBeforeAnyQuestion) {
  ReportRace r(false);
  std::ofstream(r.dir / "html") << "a file where the folder would go";
  r.AddPilot(kBronze, 11);
  r.AddRound(kBronze, {{1, 0, 0, 0}});
  Director director;
  ReportUi ui = director.Ui();
  ReportContext ctx{r.race, r.prompter, ui};
  HeatsWindowState window;
  window.rows = HeatsWindowRows(r.race, -1);
  EXPECT_EQ(PrintHeats(ctx, window).end, ReportEnd::Stopped);
  EXPECT_EQ(r.prompter.Texts(), Texts{zelta::Text(report_text::kNoHtmlFolder)});
  EXPECT_EQ(r.prompter.Transcript()[0].icon, MsgIcon::Error);
  EXPECT_TRUE(director.shown.empty());
}

}  // namespace

}  // namespace zelta
