// The pilot listing and the pilot information cards played through their
// dialogs and read back cell by cell.
#include <gtest/gtest.h>

#include "HtmlCells.h"
#include "ReportFixture.h"
#include "common/Texts.h"
#include "reports/PilotStatus.h"
#include "reports/ReportTexts.h"
#include "scoring/PilotListOrder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using Texts = std::vector<std::string>;
// HtmlCell::Text drops tags but does not decode entities, so a blank cell reads back as this
// literal, while a cell that holds just a picture reads back as an empty string.
const std::string kBlank = "&nbsp;";

// Runs the listing for a two-class race. GoogleTest builds a fresh fixture for each test, so a
// test may change pilots or files without affecting the next one.
class PilotListingTest : public ::testing::Test {
 protected:
  // Bronze: Ann, Bob, Cy in one complete heat (Bob fastest); Silver: Di
  // (a breakout, the fastest), Ed and the inactive Fay; a disqualified and an
  // inactive Bronze pilot without points.
  PilotListingTest() {
    // Pilots are numbered from 1 in the order they are added, so Ann is 1, Di 4 and Hal 8. The
    // heats and the Pilot(n) calls below rely on these numbers; a new pilot belongs at the end.
    // The second argument is the channel.
    r.AddPilot(kBronze, 11, "Ann", "Able");
    r.AddPilot(kBronze, 12, "Bob", "Baker");
    r.AddPilot(kBronze, 13, "Cy", "Cole");
    r.AddPilot(kSilver, 21, "Di", "Dee");
    r.AddPilot(kSilver, 22, "Ed", "Eve");
    r.AddPilot(kSilver, 23, "Fay", "Fox");
    r.AddPilot(kBronze, 14, "Gus", "Grey");
    r.AddPilot(kBronze, 15, "Hal", "Hill");
    r.Pilot(4).orgNumber = "Z-4";
    r.Pilot(6).active = 0;
    r.Pilot(7).dq = 1;
    r.Pilot(8).active = 0;
    // The entries are pilot numbers by lane, with 0 for an empty lane. Placed then takes the lane
    // index, the place, the time in hundredths of a second and, as its last argument, the points:
    // Bob in lane index 1 gets place 1, 12345 (2:03.45) and 3 points.
    HALVOHeat& b = *r.AddRound(kBronze, {{1, 2, 3, 0}})->heats[0];
    ReportRace::Placed(b, 0, 2, 12500, 0, 2);
    ReportRace::Placed(b, 1, 1, 12345, 0, 3);
    ReportRace::Placed(b, 2, 3, 13000, 0, 1);
    HALVOHeat& s = *r.AddRound(kSilver, {{4, 5, 6, 0}})->heats[0];
    ReportRace::Placed(s, 0, 1, 10000, 0, 3);
    // The index is the lane, so this marks Di, who flies in lane index 0. Her time then prints
    // with a B in front.
    s.laneBreakout[0] = 1;
    ReportRace::Placed(s, 1, 2, 10500, 0, 2);
    ReportRace::Placed(s, 2, 3, 11000, 0, 1);
    r.Complete(b);
    r.Complete(s);
    // Comes after the results and pilot flags are set. A test that edits channels later has to run
    // it again.
    r.race.ComputeClassStatistics();
  }

  // Plays one listing through the dialogs. The edit callback runs while the column dialog is open,
  // so it can both check the defaults and change them before Ok is answered. The window stays a
  // member so that tests can look at the column choice afterwards.
  ReportOutcome Print(int sortColumn, std::function<void(SelectPilotPrintForm&)> edit = nullptr) {
    window.sortColumn = sortColumn;
    window.rows = PilotsWindowRows(r.race, -1, sortColumn);
    director.selectPilotPrint.push_back([edit](SelectPilotPrintForm& f) {
      if (edit) edit(f);
      return DialogResult::Ok;
    });
    // The cancel test queues its own disposition answer instead, which is why it does not go
    // through this helper.
    director.KeepFiles();
    ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui};
    return PrintPilotListing(ctx, window);
  }

  ReportRace r;
  Director director;
  ReportUi ui;
  PilotsWindowState window;
};

// Sorted by points, the listing is a table of tables: the outer table has one row per class, and
// the first cell of that row holds the ranked table of the class.
TEST_F(PilotListingTest, ByPointsOneRankedTablePerClass) {
  r.race.colourPrinting = 1;
  ReportOutcome out = Print(kColPoints, [](SelectPilotPrintForm& f) {
    EXPECT_FALSE(f.Checked(SelectPilotPrintForm::kClass));  // grouped: the class is the table
    EXPECT_TRUE(f.Visible(SelectPilotPrintForm::kIcons));
    EXPECT_FALSE(f.Checked(SelectPilotPrintForm::kIcons));
  });
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_PilotListByPoints.html")});
  EXPECT_EQ(out.name, "Pilot Listing");
  // A 1 hides a column. Index 5 is the channel, as the cancel test shows by ticking it and finding
  // 0; here it is 1 and the header below has no channel column.
  EXPECT_EQ(window.hideFlags, (std::array<int, 8>{0, 1, 1, 0, 0, 1, 1, 0}));

  const std::string page = r.ReadHtml("Spring Race_PilotListByPoints.html");
  const std::string head =
      "<HTML><HEAD><TITLE>Spring Fly-In - Pilot Listing Ordered By Points Within Class </TITLE>"
      "<STYLE>@page { margin: 0.25in } @media print { TABLE TABLE, TR { page-break-inside: avoid } "
      "}</STYLE><BODY>"
      "<FONT COLOR=BLACK SIZE=2 FACE=\"Verdana, DejaVu Sans, Arial, sans-serif\">"
      "<CENTER><IMG SRC=\"img/ZELTA_LOGO.jpg\" BORDER=0></CENTER>"
      "<CENTER><FONT SIZE=+4 FACE=\"Times\"><B>Spring Fly-In</B></FONT></CENTER><BR>"
      "<CENTER><FONT SIZE=+2 FACE=\"Arial\"><B>Ordered By Points Within Class</B></FONT></CENTER><BR>"
      "<CENTER>\r\n<TABLE BORDER=0 ";
  // Compares the start of the page byte for byte, line ends included. The expected text stops
  // inside the TABLE tag, so the rest of its attributes is not covered here.
  EXPECT_EQ(page.substr(0, head.size()), head);

  auto tables = ReadTables(page);
  // A sponsor table would be a second table at page level, so this also shows that none is written
  // without sponsor pictures.
  ASSERT_EQ(tables.size(), 1u);
  const HtmlTable& main = tables[0];
  EXPECT_EQ(main.Title(), nullptr);  // one class table a row: the main title does not show
  ASSERT_EQ(main.rows.size(), 2u);
  // at() throws when the nested table is missing, which GoogleTest reports as a failure of this
  // test.
  const HtmlTable& bronze = main.rows[0].cells[0].tables.at(0);
  EXPECT_EQ(bronze.Title()->cells[0].Text(), "After 1 Round");
  // The span has to match the four columns of the header row checked next.
  EXPECT_EQ(bronze.Title()->cells[0].attrs, " COLSPAN=4 ALIGN=CENTER");
  // BodyRow skips the title, so body row 0 is the header and the pilots start at 1. In a class
  // table the header of the rank column is the class name.
  EXPECT_EQ(bronze.RowTexts(0), (Texts{"Bronze", "Name", "Low Time", "Points"}));
  EXPECT_NE(bronze.BodyRow(0).cells[0].inner.find("<FONT COLOR=RED SIZE=+1 FACE=\"Arial\">Bronze</FONT>"),
            std::string::npos);
  ASSERT_EQ(bronze.BodySize(), 4u);  // the disqualified and the inactive pilot without points are left out
  // The two stars mark the fastest time of the class. 12345 hundredths are 123.45 seconds, or
  // 2:03.45.
  EXPECT_EQ(bronze.RowTexts(1), (Texts{"1", "Bob Baker", "** 2:03.45", "3"}));
  EXPECT_EQ(bronze.RowTexts(2), (Texts{"2", "Ann Able", "2:05.00", "2"}));
  EXPECT_EQ(bronze.RowTexts(3), (Texts{"3", "Cy Cole", "2:10.00", "1"}));
  // Colours are checked on the inner HTML because RowTexts strips the FONT tags.
  EXPECT_EQ(bronze.BodyRow(1).cells[2].inner, "<FONT COLOR=RED>** 2:03.45</FONT>");
  EXPECT_EQ(bronze.BodyRow(1).cells[1].attrs, " ALIGN=left BGCOLOR=WHITE");
  EXPECT_EQ(bronze.BodyRow(1).cells[3].attrs, " ALIGN=right BGCOLOR=WHITE");

  const HtmlTable& silver = main.rows[1].cells[0].tables.at(0);
  // The header plus Di, Ed and Fay. Fay is inactive like Hal in Bronze, but her 1 point keeps her
  // in the list.
  ASSERT_EQ(silver.BodySize(), 4u);  // the inactive pilot with points is listed
  // Di's breakout does not cost her the fastest mark: 10000 hundredths print as 1:40.00 with both
  // the B and the stars.
  EXPECT_EQ(silver.RowTexts(1), (Texts{"1", "Di Dee", "B** 1:40.00", "3"}));
  EXPECT_EQ(silver.RowTexts(3), (Texts{"3", "Fay Fox", "1:50.00", "1"}));
}

// Points and low time rank within a class, so their order text says so; name and channel do not.
// The lane column has no wording of its own, which leaves both the file name and the order text
// ending after "By".
TEST_F(PilotListingTest, FileNameAndOrderTextFollowTheSortColumn) {
  struct Case {
    int column;
    const char* file;
    const char* order;
  };
  for (const Case& c :
       {Case{kColName, "Spring Race_PilotListByName.html", "Ordered By Name"},
        Case{kColLowTime, "Spring Race_PilotListByLow Time.html", "Ordered By Low Time Within Class"},
        Case{kColChannel, "Spring Race_PilotListByChannel.html", "Ordered By Channel"},
        Case{kColLane, "Spring Race_PilotListBy.html", "Ordered By "}}) {
    ReportOutcome out = Print(c.column);
    ASSERT_EQ(out.written, Texts{r.Html(c.file)}) << c.column;
    // The closing tag is part of the search, so a text that goes on, such as a stray "Within
    // Class", does not match.
    EXPECT_NE(r.ReadHtml(c.file).find(std::string("<B>") + c.order + "</B>"), std::string::npos) << c.column;
  }
}

TEST_F(PilotListingTest, ByNameOneTableWithTitleHeaderAndIcons) {
  r.race.colourPrinting = 1;
  r.Pilot(2).paid = 0;
  r.Pilot(5).channel = 21;  // shares Di's channel in Silver
  // The constructor computed the statistics with the old channels, so they are renewed before the
  // shared channel is expected to show. The unpaid mark does not depend on this:
  // MissingPicturesWarn gets it without a second call.
  r.race.ComputeClassStatistics();
  Print(kColName, [](SelectPilotPrintForm& f) {
    EXPECT_TRUE(f.Checked(SelectPilotPrintForm::kIcons));  // offered when sorted by name or number
    f.SetChecked(SelectPilotPrintForm::kNumber, true);
    f.SetChecked(SelectPilotPrintForm::kOrg, true);
  });
  auto tables = ReadTables(r.ReadHtml("Spring Race_PilotListByName.html"));
  ASSERT_EQ(tables.size(), 1u);
  const HtmlTable& main = tables[0];
  EXPECT_EQ(main.attrs, " BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0");
  // Stops the test here if there is no title, since the next check dereferences it.
  ASSERT_NE(main.Title(), nullptr);
  EXPECT_NE(main.Title()->cells[0].inner.find("<FONT SIZE=+1 FACE=\"Times\">Pilots - Spring Fly-In</FONT>"),
            std::string::npos);
  EXPECT_EQ(main.RowTexts(0), (Texts{kBlank, "Name", "#", "Class", "Low Time", "Points", "ZELTA"}));
  // The header plus six pilots; Gus and Hal are left out as in the listing by points. In this
  // order body row n holds pilot n, which the row numbers below use.
  ASSERT_EQ(main.BodySize(), 7u);
  EXPECT_EQ(main.RowTexts(1), (Texts{kBlank, "Ann Able", "1", "Bronze", "2:05.00", "2", kBlank}));
  EXPECT_EQ(main.BodyRow(2).cells[0].inner, "<IMG SRC=\"img/money.jpg\" BORDER=0>");  // Bob has not paid
  // The first cell is empty text rather than a blank because it holds a picture, checked on the
  // next line.
  EXPECT_EQ(main.RowTexts(4), (Texts{"", "Di Dee", "4", "Silver", "B** 1:40.00", "3", "Z-4"}));
  EXPECT_EQ(main.BodyRow(4).cells[0].inner, "<IMG SRC=\"img/redradio.jpg\" BORDER=0>");
  EXPECT_EQ(main.BodyRow(6).cells[0].inner, "<IMG SRC=\"img/inactive.jpg\" BORDER=0>");  // Fay
}

TEST_F(PilotListingTest, SponsorTableShowsThePicturesThatExist) {
  // Does nothing if the folder is already there.
  std::filesystem::create_directory(r.dir / "html/img");
  // The content is no real picture: the page refers to the file by name, and it is enough that the
  // file exists.
  r.dir.Write("html/img/sponsor2.jpg", "jpeg");
  Print(kColName);
  std::string page = r.ReadHtml("Spring Race_PilotListByName.html");
  auto tables = ReadTables(page);
  ASSERT_EQ(tables.size(), 2u);
  const HtmlTable& sponsors = tables[0];
  EXPECT_EQ(sponsors.attrs, " BORDER=0 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0");
  EXPECT_EQ(sponsors.Title()->cells[0].Text(), "Sponsored By");
  ASSERT_EQ(sponsors.BodySize(), 1u);
  // A single picture goes in the middle of the three cells, with blanks on both sides.
  EXPECT_EQ(sponsors.RowTexts(0), (Texts{kBlank, "", kBlank}));
  EXPECT_EQ(sponsors.BodyRow(0).cells[1].inner, "<IMG SRC=\"img/sponsor2.jpg\" BORDER=0>");
  EXPECT_NE(page.find("\r\n</TABLE></CENTER><BR>"), std::string::npos);

  r.dir.Write("html/img/sponsor3.jpg", "jpeg");
  r.dir.Write("html/img/sponsor4.jpg", "jpeg");
  Print(kColName);
  // The assignment replaces the elements that sponsors refers to, so from here on the table has to
  // be read through tables[0].
  tables = ReadTables(r.ReadHtml("Spring Race_PilotListByName.html"));
  EXPECT_EQ(tables[0].RowTexts(0), (Texts{"", "", ""}));
  // With three pictures the row fills from the left. There is no sponsor1, so sponsor2 moves from
  // the middle cell to the first.
  EXPECT_EQ(tables[0].BodyRow(0).cells[0].inner, "<IMG SRC=\"img/sponsor2.jpg\" BORDER=0>");
}

// The logo and the status pictures the page shows, missing: one warning, and
// the page is written.
TEST_F(PilotListingTest, MissingPicturesWarn) {
  r.race.colourPrinting = 1;
  // Puts the unpaid picture on the page, so that its missing file matters.
  r.Pilot(2).paid = 0;
  std::filesystem::remove(r.dir / "html/img/money.jpg");
  std::filesystem::remove(r.dir / "html/img/ZELTA_LOGO.jpg");
  ReportOutcome out = Print(kColName);
  EXPECT_EQ(out.end, ReportEnd::Written);
  EXPECT_TRUE(r.dir.Exists("html/Spring Race_PilotListByName.html"));
  // Both missing files share one message, the logo first; a message for each file would make this
  // list longer.
  EXPECT_EQ(r.prompter.Texts(), Texts{"The pictures folder " + (r.dir / "html/img") +
                                      " lacks these pictures, so the pages will print without them:\n"
                                      "ZELTA_LOGO.jpg, money.jpg"});
  EXPECT_EQ(r.prompter.Transcript()[0].icon, MsgIcon::Warning);
}

// The column dialog is accepted and the disposition dialog after it is cancelled. The column
// choice has to survive in the window although no page is written.
TEST_F(PilotListingTest, CancelKeepsTheColumnChoiceAndWritesNothing) {
  window.sortColumn = kColName;
  window.rows = PilotsWindowRows(r.race, -1, kColName);
  director.selectPilotPrint.push_back([](SelectPilotPrintForm& f) {
    f.SetChecked(SelectPilotPrintForm::kChannel, true);
    return DialogResult::Ok;
  });
  director.disposition.push_back(Cancel<HtmlDispositionForm>());
  ui = director.Ui();
  ReportContext ctx{r.race, r.prompter, ui};
  EXPECT_EQ(PrintPilotListing(ctx, window).end, ReportEnd::Cancelled);
  EXPECT_EQ(window.hideFlags[5], 0);
  EXPECT_TRUE(r.HtmlFiles().empty());
  EXPECT_EQ(r.race.printDisposition, 16);
}

// --- pilot cards ------------------------------------------------------------

class PilotCardsTest : public ::testing::Test {
 protected:
  // Plays one print of the cards. The question about changed cards is answered only if
  // pilotCardsPrinted is not 0, that is, after an earlier print; the argument is the answer given
  // to it.
  ReportOutcome Print(bool answerOnlyChanged = true) {
    if (r.race.pilotCardsPrinted != 0) {
      director.onlyChanged.push_back([answerOnlyChanged](PrintOnlyChangedForm& f) {
        f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, answerOnlyChanged);
        return DialogResult::Ok;
      });
    }
    director.KeepFiles();
    ui = director.Ui();
    ReportContext ctx{r.race, r.prompter, ui, *fileOps};
    return PrintPilotCards(ctx, PilotsWindowRows(r.race, -1, kColNumber));
  }
  // Counts one card per row of the page table. It gives 0 when the page does not have exactly one
  // top table, so a changed layout fails the count instead of passing by chance.
  size_t CardCount(const std::string& file) {
    auto tables = ReadTables(r.ReadHtml(file));
    return tables.size() == 1 ? tables[0].rows.size() : 0;
  }
  // A card of a page (page table, row table, card table) and its two tables.
  static const HtmlTable& CardTable(const std::vector<HtmlTable>& page, size_t row) {
    // Goes down page row, row table and card table; at() throws if a level is missing. The result
    // refers into page, so the caller must keep the page alive while using it.
    return page.at(0).rows.at(row).cells.at(0).tables.at(0).rows.at(0).cells.at(0).tables.at(0);
  }
  // The first row of the card table holds the pilot's details, the second row his heats.
  static const HtmlTable& Card(const std::vector<HtmlTable>& page, size_t row) {
    return CardTable(page, row).rows.at(0).cells.at(0).tables.at(0);
  }
  static const HtmlTable& Heats(const std::vector<HtmlTable>& page, size_t row) {
    return CardTable(page, row).rows.at(1).cells.at(0).tables.at(0);
  }

  ReportRace r;
  Director director;
  ReportUi ui;
  // Not owned. A test may point it at its own FileOps, which must then outlive the Print calls
  // that use it.
  FileOps* fileOps = &RealFileOps();
};

TEST_F(PilotCardsTest, NineActivePilotsThenChangedRuns) {
  for (int i = 0; i < 10; ++i) r.AddPilot(kBronze, 11 + i);
  // Leaves nine pilots to print: at four cards a page that makes 4, 4 and 1.
  r.Pilot(10).active = 0;
  r.AddRounds(kBronze, 1, 2, 1);
  ReportOutcome out = Print();
  EXPECT_EQ(out.name, "Pilot Information Cards");
  EXPECT_EQ(out.written,
            (Texts{r.Html("Spring Race_PilotInfoCards_01.html"), r.Html("Spring Race_PilotInfoCards_02.html"),
                   r.Html("Spring Race_PilotInfoCards_03.html")}));
  EXPECT_EQ(CardCount("Spring Race_PilotInfoCards_01.html"), 4u);
  EXPECT_EQ(CardCount("Spring Race_PilotInfoCards_02.html"), 4u);
  EXPECT_EQ(CardCount("Spring Race_PilotInfoCards_03.html"), 1u);
  EXPECT_EQ(r.race.pilotCardsPrinted, ReportRace::kNow);
  EXPECT_TRUE(r.race.modified);

  // Nothing edited since: the director is told; no card, and the pages of
  // the last print and its time stay.
  r.dir.Write("html/Spring Race_ChangedPilotInfoCards_02.html", "old");
  // Moves the clock so that a print time recorded by mistake would differ from kNow below.
  r.clock.Advance(30);
  out = Print();
  EXPECT_EQ(out.end, ReportEnd::Nothing);
  EXPECT_TRUE(out.written.empty());
  EXPECT_EQ(r.prompter.Texts(), Texts{zelta::Text(report_text::kNoChangedPilotCards)});
  EXPECT_TRUE(r.dir.Exists("html/Spring Race_ChangedPilotInfoCards_02.html"));
  EXPECT_TRUE(r.dir.Exists("html/Spring Race_PilotInfoCards_03.html"));
  EXPECT_EQ(r.race.pilotCardsPrinted, ReportRace::kNow);

  // One pilot edited: his card alone.
  r.clock.Advance(30);
  r.Pilot(6).lastChangeTime = Now();
  r.clock.Advance(30);
  out = Print();
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_ChangedPilotInfoCards_01.html")});
  auto page = ReadTables(r.ReadHtml("Spring Race_ChangedPilotInfoCards_01.html"));
  ASSERT_EQ(page[0].rows.size(), 1u);
  EXPECT_EQ(Card(page, 0).RowTexts(1)[0], "Pilot6 Last6");

  // An edit in the same second as that print may have come after it: his
  // card is printed again.
  r.Pilot(7).lastChangeTime = Now();
  r.clock.Advance(1);
  out = Print();
  ASSERT_EQ(out.written, Texts{r.Html("Spring Race_ChangedPilotInfoCards_01.html")});
  page = ReadTables(r.ReadHtml("Spring Race_ChangedPilotInfoCards_01.html"));
  // An edit time equal to the print time counts as changed. Counted from kNow, the last print and
  // the edit of pilot 7 are both at 90 seconds, so he is printed; pilot 6 was edited at 60 and
  // drops out.
  ASSERT_EQ(page[0].rows.size(), 1u);
  EXPECT_EQ(Card(page, 0).RowTexts(1)[0], "Pilot7 Last7");

  // A full print again removes both sets first.
  out = Print(false);
  EXPECT_EQ(out.written.size(), 3u);
  EXPECT_FALSE(r.dir.Exists("html/Spring Race_ChangedPilotInfoCards_01.html"));
  EXPECT_EQ(director.overruns, 0);
}

TEST_F(PilotCardsTest, AFailedPrintLeavesThePreviousPagesAndTheRaceFileAsTheyWere) {
  for (int i = 0; i < 9; ++i) r.AddPilot(kBronze, 11 + i);
  r.AddRounds(kBronze, 1, 2, 1);
  ASSERT_EQ(Print().end, ReportEnd::Written);
  // Numbered far beyond the three pages of this print: it has to survive the failed print and go
  // with the successful one.
  r.dir.Write("html/Spring Race_PilotInfoCards_250.html", "a page of a longer print");
  const auto pages = r.HtmlContents();
  r.race.saveReminder = 1;
  ASSERT_THAT(r.race.Save(), IsOk());
  const std::string raceFile = r.dir.Read("Spring Race.rwr");
  r.clock.Advance(60);
  // Changes the content of page 1, so that a page replaced too early would differ from the
  // contents kept above.
  r.Pilot(1).lastName = "Renamed";

  // The failure comes at the third page, when the first two have already gone through. The old
  // pages must therefore stay untouched until the whole new set is written.
  FailingFileOps disk = PageDiskFull(3);
  fileOps = &disk;
  ReportOutcome out = Print(false);
  EXPECT_EQ(out.end, ReportEnd::Stopped);
  EXPECT_EQ(r.prompter.Texts(),
            Texts{"Can't write file " + r.Html("Spring Race_PilotInfoCards_03.html") + ", error = 28\n"});
  EXPECT_EQ(r.HtmlContents(), pages);
  EXPECT_EQ(r.dir.Read("Spring Race.rwr"), raceFile);
  EXPECT_EQ(r.race.pilotCardsPrinted, ReportRace::kNow);

  // The same print on a disk with room replaces them all, page 250 too.
  fileOps = &RealFileOps();
  r.prompter.Clear();
  ASSERT_EQ(Print(false).end, ReportEnd::Written);
  EXPECT_EQ(r.HtmlFiles(), (Texts{"Spring Race_PilotInfoCards_01.html", "Spring Race_PilotInfoCards_02.html",
                                  "Spring Race_PilotInfoCards_03.html"}));
  // The clock moved once, by 60 seconds, and the failed print left the time at kNow; the
  // successful one records the new time.
  EXPECT_EQ(r.race.pilotCardsPrinted, ReportRace::kNow + 60);
}

TEST_F(PilotCardsTest, CardsForAFinerPrinterAreScaledBackInABrowser) {
  for (int i = 0; i < 4; ++i) r.AddPilot(kGold, 11 + i);
  r.AddRounds(kGold, 1, 1, 1);
  r.race.printResolution = 300;
  Print();
  const std::string page = r.ReadHtml("Spring Race_PilotInfoCards_01.html");
  // The temporary tables live until the end of this statement, long enough for the reference that
  // Card returns. At 300 dots per inch, 6.3 inches are 1890 pixels.
  EXPECT_EQ(Card(ReadTables(page), 0).attrs,
            " BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0 WIDTH=1890");
  // A browser counts 96 pixels to the inch, so the zoom is 96 / 300 = 0.32.
  EXPECT_EQ(PrintZoom(page), "0.32");  // 1890 pixels print 6.3 inches wide
}

TEST_F(PilotCardsTest, CardCellByCell) {
  // The pilot at i = 10 is number 11 with channel 21. The ampersand in his name shows that the
  // page escapes it; Text leaves the entity as it is.
  for (int i = 0; i < 24; ++i) r.AddPilot(kGold, 11 + i, i == 10 ? "Kim" : "", i == 10 ? "Kay & Co" : "");
  r.Pilot(11).orgNumber = "Z-11";
  r.AddRounds(kGold, 1, 6, 1);
  // Round 2: pilot 11 in the third heat, lane 4.
  r.AddRound(
      kGold,
      {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 12, 11}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}});
  r.race.printResolution = 96;
  Print();
  auto page = ReadTables(r.ReadHtml("Spring Race_PilotInfoCards_03.html"));
  const HtmlTable& info = Card(page, 2);  // pilots 9-12 on page 3; 11 is the third card
  // 6.3 inches at 96 dots are 604.8 pixels, cut to 604.
  EXPECT_EQ(info.attrs, " BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0 WIDTH=604");
  // Four cards fit a sheet in a browser as they are.
  EXPECT_EQ(PrintZoom(r.ReadHtml("Spring Race_PilotInfoCards_03.html")), "");
  EXPECT_EQ(info.RowTexts(0), (Texts{"Name", "#", "Chan", "Class", "AMA", "ZELTA", "Lane"}));
  // The lane is 3, the one of round 1, although round 2 puts him in lane 4.
  EXPECT_EQ(info.RowTexts(1), (Texts{"Kim Kay &amp; Co", "11", "21", "Gold", "100011", "Z-11", "3"}));
  EXPECT_NE(info.BodyRow(1).cells[0].inner.find("<FONT SIZE=+1 FACE=\"Arial\">"), std::string::npos);

  const HtmlTable& heats = Heats(page, 2);
  EXPECT_EQ(heats.Title()->cells[0].Text(), "Heats");
  // The first row numbers the heats through all rounds: with six heats in round 1, the third heat
  // of round 2 is 6 + 3 = 9. The second row gives the same heats by round.
  EXPECT_EQ(heats.RowTexts(0), (Texts{"3", "9"}));
  EXPECT_EQ(heats.RowTexts(1), (Texts{"R1H3", "R2H3"}));
  EXPECT_EQ(heats.RowTexts(2), (Texts{kBlank, kBlank}));
  EXPECT_NE(heats.BodyRow(1).cells[1].inner.find("<FONT SIZE=1 FACE=\"Arial\">R2H3</FONT>"),
            std::string::npos);
}

TEST_F(PilotCardsTest, PilotsChangingLanesShowVariable) {
  r.AddPilot(kBronze, 11);
  r.AddRounds(kBronze, 1, 1, 1);
  r.race.matrixType = 1;
  r.race.colourPrinting = 1;
  r.race.heatCardLaneColours = 1;
  Print();
  const auto page = ReadTables(r.ReadHtml("Spring Race_PilotInfoCards_01.html"));
  const HtmlTable& info = Card(page, 0);
  EXPECT_EQ(info.RowTexts(0)[6], kBlank);
  // Lane colours are on, as in LanePictureWithColourLanes, but a pilot who changes lanes gets the
  // word instead of a picture.
  EXPECT_EQ(info.RowTexts(1)[6], "Variable");
}

TEST_F(PilotCardsTest, LanePictureWithColourLanes) {
  r.AddPilot(kBronze, 11);
  // Pilot 1 flies in the third lane, hence the picture HC_L3 below.
  r.AddRound(kBronze, {{0, 0, 1, 0}});
  r.race.colourPrinting = 1;
  r.race.heatCardLaneColours = 1;
  Print();
  const auto page = ReadTables(r.ReadHtml("Spring Race_PilotInfoCards_01.html"));
  const HtmlTable& info = Card(page, 0);
  EXPECT_EQ(info.BodyRow(1).cells[6].inner, "<IMG SRC=\"img/HC_L3.jpg\" BORDER=0>");
  EXPECT_NE(info.BodyRow(1).cells[3].inner.find("COLOR=RED"), std::string::npos);
}

// Eight pilots fill two pages, and both need lane pictures. The single message names the four lane
// files together, and the pages are still written.
TEST_F(PilotCardsTest, NoImgFolderWarnsOnceForEveryPage) {
  for (int i = 0; i < 8; ++i) r.AddPilot(kBronze, 11 + i);
  r.AddRounds(kBronze, 1, 2, 1);
  r.race.colourPrinting = 1;
  r.race.heatCardLaneColours = 1;
  std::filesystem::remove_all(r.dir / "html/img");
  EXPECT_EQ(Print().written.size(), 2u);
  EXPECT_EQ(r.prompter.Texts(), Texts{FormatText(report_text::kNoImgFolder, (r.dir / "html").c_str(),
                                                 "HC_L1.jpg, HC_L2.jpg, HC_L3.jpg, HC_L4.jpg")});
}

TEST_F(PilotCardsTest, WithoutAMatrixTheDirectorChoosesTheRounds) {
  r.AddPilot(kBronze, 11);
  // Declining the question ends the print without files and leaves pilotCardsPrinted at 0, so the
  // second Print below is again a first print and gets no question about changed cards.
  r.prompter.No();
  EXPECT_EQ(Print().end, ReportEnd::Cancelled);
  EXPECT_EQ(r.prompter.Texts(), Texts{zelta::Text(report_text::kCardsNoMatrix)});
  EXPECT_TRUE(r.HtmlFiles().empty());
  EXPECT_EQ(r.race.pilotCardsPrinted, 0);

  r.prompter.Yes();
  director.roundCount.push_back(Ok<RoundCountForm>());  // 0: refused
  director.roundCount.push_back([](RoundCountForm& f) {
    f.SetText(RoundCountForm::kRounds, "5");
    return DialogResult::Ok;
  });
  ASSERT_EQ(Print().written.size(), 1u);
  EXPECT_EQ(r.prompter.Texts().back(), "Please enter an integer between 1 and 64.");
  const auto page = ReadTables(r.ReadHtml("Spring Race_PilotInfoCards_01.html"));
  const HtmlTable& heats = Heats(page, 0);
  // Five rounds give five columns in each of the three rows. The parentheses matter: they build
  // five copies of kBlank.
  for (size_t row = 0; row < 3; ++row) EXPECT_EQ(heats.RowTexts(row), Texts(5, kBlank));
}

TEST_F(PilotCardsTest, AClassWithoutMatrixGetsBlankHeats) {
  r.AddPilot(kBronze, 11);
  r.AddPilot(kSilver, 12);
  r.AddRounds(kBronze, 2, 1, 1);
  r.prompter.Yes();
  Print();
  EXPECT_EQ(r.prompter.Texts(), Texts{zelta::Text(report_text::kCardsSomeNoMatrix)});
  const auto page = ReadTables(r.ReadHtml("Spring Race_PilotInfoCards_01.html"));
  EXPECT_EQ(Heats(page, 0).RowTexts(1), (Texts{"R1H1", "R2H1"}));
  // Silver has no heats of its own but gets as many blank columns as Bronze has rounds, here two.
  // Its lane cell is blank too.
  EXPECT_EQ(Heats(page, 1).RowTexts(1), (Texts{kBlank, kBlank}));
  EXPECT_EQ(Card(page, 1).RowTexts(1)[6], kBlank);
}

// Several pilots break more than one rule at once, so the expected status shows which rule comes
// first.
TEST(PilotStatusTest, FirstRuleThatAppliesWins) {
  ReportRace r;
  for (int i = 0; i < 4; ++i) r.AddPilot(kBronze, 11);  // 1-4 share channel 11 in Bronze
  r.AddPilot(kSilver, 11);                              // 5 shares it with Bronze only
  r.AddPilot(kSilver, 30);                              // 6 alone
  r.AddPilot(kGold, -1);                                // 7 without a channel
  r.Pilot(2).waiver = 0;
  // Pilot 2 lacks the waiver, has not paid and shares a channel: the waiver wins. Pilot 3, paid up
  // in nothing but the waiver, shows that the fee comes before the channel.
  r.Pilot(2).paid = 0;
  r.Pilot(3).paid = 0;
  r.Pilot(4).dq = 1;
  // The planes are indexed from 0, so this is the plane of pilot 6, whose channel nobody shares.
  r.race.planes[5]->safetyChecked = 0;
  // Needed after the pilots are added and edited, before a status that depends on shared channels
  // is read.
  r.race.ComputeClassStatistics();
  const std::vector<std::pair<int32_t, int>> cases = {
      {1, kStatusChannelInClass}, {2, kStatusNoWaiver},    {3, kStatusNotPaid}, {4, kStatusDisqualified},
      {5, kStatusChannelInRace},  {6, kStatusUnsafePlane}, {7, kStatusNone}};
  for (const auto& [n, status] : cases) EXPECT_EQ(PilotStatusOf(r.race, r.Pilot(n)), status) << n;
  r.Pilot(7).planeCount = 0;
  r.Pilot(7).planeSlots[0] = 0;
  // Pilot 7 now has no plane and is inactive. Inactive is reported first; the missing plane shows
  // once he is active again.
  r.Pilot(7).active = 0;
  EXPECT_EQ(PilotStatusOf(r.race, r.Pilot(7)), kStatusInactive);
  r.Pilot(7).active = 1;
  EXPECT_EQ(PilotStatusOf(r.race, r.Pilot(7)), kStatusNoPlane);
}

}  // namespace

}  // namespace zelta
