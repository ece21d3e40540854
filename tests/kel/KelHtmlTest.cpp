/*
 * Pins down, byte for byte, the HTML that the Kel page and item classes produce, and what happens
 * when a page is written to disk. Items are put into a page or a table by address, and their
 * settings are read when they are rendered, so a test can change an object and render it again.
 * Single items are checked through ToString, whole pages through FileBytes, and Punch is used
 * where the file itself or its error message matters. The shared constants hold the fixed start
 * and end of a page, so a change to the page's head or font must be made there as well as in the
 * classes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/Files.h"
#include "common/Prompter.h"
#include "kel/KelHtml.h"
#include "support/FailingFileOps.h"
#include "support/MessageNumbers.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

// A nonzero `suppressCenter` drops the CENTER tags around the item itself. It doesn't reach into a
// table's cells, which settle their own centring while the table is written.
std::string Render(const KelHtmlItem& item, int suppressCenter = 0) {
  std::string out;
  item.ToString(out, suppressCenter);
  return out;
}

// Matches don't overlap, because each search resumes after the end of the last match. `what` must
// not be empty, or the search would find the same place forever.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The head's print style is for browsers; its face list ends in a generic face.
const std::string kStyle =
    "<STYLE>@page { margin: 0.25in } @media print { TABLE TABLE, TR { page-break-inside: avoid } }</STYLE>";
// Items compare their own settings with this font: size 2, black, Verdana. The fallback faces
// after Verdana play no part in that comparison.
const std::string kFont = "<FONT COLOR=BLACK SIZE=2 FACE=\"Verdana, DejaVu Sans, Arial, sans-serif\">";
// Built from the two constants above, so it has to stay below them: strings at namespace scope are
// initialised in the order they are written.
const std::string kHead = "<HTML><HEAD><TITLE>T</TITLE>" + kStyle + "<BODY>" + kFont;
const std::string kTail = "</FONT></BODY></HTML>";

// Uses EXPECT because ASSERT can't return from a function that gives back a value. After a failed
// read the test goes on with whatever `out` holds.
std::string ReadAll(const std::string& path) {
  std::string out;
  EXPECT_THAT(ReadWholeFile(path, out), IsOk()) << path;
  return out;
}

// Follows one page from its items to the file on disk. A successful save must not show any
// message, hence the empty transcript.
TEST(KelHtmlTest, MinimalPageIsExactToTheByte) {
  ScratchFolder dir;
  KelHtml page;
  KelHtmlText abc("abc");
  page.SetURL(dir / "page.html");
  page.SetTitle("T");
  page.AddItem(&abc);

  NumberCheckingPrompter prompter;
  ASSERT_TRUE(page.Punch(prompter));
  EXPECT_TRUE(prompter.Transcript().empty());
  EXPECT_EQ(ReadAll(dir / "page.html"), kHead + "<CENTER>abc</CENTER>" + kTail);
  EXPECT_FALSE(FileExists(dir / "page.html.part~"));
}

TEST(KelHtmlTest, BackgroundImageIsWrittenWithoutQuotes) {
  KelHtml page;
  page.SetTitle("T");
  page.SetBgImage("img/bg.jpg");
  EXPECT_EQ(page.FileBytes(),
            "<HTML><HEAD><TITLE>T</TITLE>" + kStyle + "<BODY BACKGROUND=img/bg.jpg>" + kFont + kTail);
  // An empty name takes the BACKGROUND attribute away again instead of writing it with no value.
  page.SetBgImage("");
  EXPECT_EQ(page.FileBytes(), kHead + kTail);
}

// Only a scale above 0 and below 1 writes a zoom. It is given to at most three decimals without
// trailing zeros, so 96.0 / 700 = 0.13714... becomes 0.137, and a tiny scale is held at 0.01 so
// that it can't round to nothing.
TEST(KelHtmlTest, PrintScaleBelowOneZoomsThePageInPrintOnly) {
  struct Case {
    double scale;
    const char* zoom;  // empty: no zoom
  } cases[] = {{1, ""},           {1.5, ""},      {0, ""},        {-1, ""},
               {0.9, "0.9"},      {0.32, "0.32"}, {0.16, "0.16"}, {96.0 / 700, "0.137"},
               {0.000001, "0.01"}};
  for (const auto& c : cases) {
    KelHtml page;
    page.SetTitle("T");
    page.SetPrintScale(c.scale);
    const std::string style =
        *c.zoom == 0
            ? kStyle
            : "<STYLE>@page { margin: 0.25in } @media print { TABLE TABLE, TR { page-break-inside: avoid } "
              "BODY { zoom: " +
                  std::string(c.zoom) + " } }</STYLE>";
    EXPECT_EQ(page.FileBytes(), "<HTML><HEAD><TITLE>T</TITLE>" + style + "<BODY>" + kFont + kTail) << c.scale;
  }
}

// Colour and face are compared without regard to case. Each setting is judged on its own, so a
// different size writes SIZE alone, and the attributes come in the order COLOR, SIZE, FACE.
TEST(KelHtmlTest, FontTagOnlyForSettingsThatDifferFromThePageFont) {
  struct Case {
    const char* size;
    const char* color;
    const char* face;
    const char* expected;
  } cases[] = {
      {"2", "BLACK", "Verdana", "<CENTER>x</CENTER>"},
      {"2", "black", "verdana", "<CENTER>x</CENTER>"},
      {"2", "Black", "VERDANA", "<CENTER>x</CENTER>"},
      {"+1", "black", "Verdana", "<CENTER><FONT SIZE=+1>x</FONT></CENTER>"},
      {"2", "RED", "verdana", "<CENTER><FONT COLOR=RED>x</FONT></CENTER>"},
      {"2", "BLACK", "Arial", "<CENTER><FONT FACE=\"Arial\">x</FONT></CENTER>"},
      {"+2", "#FF0000", "Times New Roman",
       "<CENTER><FONT COLOR=#FF0000 SIZE=+2 FACE=\"Times New Roman\">x</FONT></CENTER>"},
  };
  for (const auto& c : cases) {
    KelHtmlText text("x");
    text.SetFontSize(c.size);
    text.SetFontColor(c.color);
    text.SetFont(c.face);
    EXPECT_EQ(Render(text), c.expected) << c.size << " " << c.color << " " << c.face;
  }
}

TEST(KelHtmlTest, EmptyFontArgumentsKeepTheSetting) {
  KelHtmlText text("x");
  text.SetFontSize("+1");
  text.SetFontColor("RED");
  text.SetFont("Arial");
  text.SetFontSize("");
  text.SetFontColor("");
  text.SetFont("");
  EXPECT_EQ(Render(text), "<CENTER><FONT COLOR=RED SIZE=+1 FACE=\"Arial\">x</FONT></CENTER>");
}

TEST(KelHtmlTest, ItemKinds) {
  KelHtmlText bold("Gold");
  bold.SetBold(1);
  EXPECT_EQ(Render(bold), "<CENTER><B>Gold</B></CENTER>");
  bold.SetCenter(0);
  EXPECT_EQ(Render(bold), "<B>Gold</B>");
  // Suppressing the centring of an item that isn't centred changes nothing.
  EXPECT_EQ(Render(bold, 1), "<B>Gold</B>");

  KelHtmlText plain("abc");
  EXPECT_EQ(Render(plain, 1), "abc");

  // Raw HTML ignores its font and centre settings.
  KelHtmlString raw("<BR>");
  raw.SetFontSize("+4");
  raw.SetFontColor("RED");
  EXPECT_EQ(Render(raw), "<BR>");

  KelHtmlImage image;
  // An image made without a name still writes a source, "C:/", and has no border until an outline
  // width is set.
  EXPECT_EQ(Render(image), "<CENTER><IMG SRC=\"C:/\" BORDER=0></CENTER>");
  KelHtmlImage logo("img/ZELTA_LOGO.jpg");
  logo.SetOutlineWidth(2);
  logo.SetFontSize("+1");
  EXPECT_EQ(Render(logo), "<CENTER><FONT SIZE=+1><IMG SRC=\"img/ZELTA_LOGO.jpg\" BORDER=2></FONT></CENTER>");
}

// A row takes its VALIGN and ALIGN from its first cell. Cell A is centred and at the top, so the
// row says both, while the cell repeats only VALIGN=top; B, placed left, overrides the row with an
// ALIGN of its own. The cells' texts lose their CENTER tags because the alignment is already
// written, but the title keeps its own.
TEST(KelHtmlTest, TableWithTitleAlignmentAndShades) {
  KelHtmlText title("Heats");
  title.SetFontSize("+2");
  KelHtmlText a("A"), b("B"), c("C");
  KelHtmlTable table(&title, "2");
  table.SetOutlineWidth(0);
  table.SetWidth("630");
  table.AddColItem(&a, 0, KelCenter, KelTop);
  table.AddColItem(&b, 0, KelLeft, KelCenter);
  table.AddColItem(&c, 1, KelRight, KelBottom);
  // The place is given as row, then column: this shades C, the first cell of the second row.
  table.SetItemBgColor(1, 0, KelGray);

  EXPECT_EQ(Render(table),
            "<CENTER>"
            "\n<TABLE BORDER=0 BGCOLOR=WHITE CELLPADDING=2 CELLSPACING=0 WIDTH=630>"
            "\n<TR><TD COLSPAN=2 ALIGN=CENTER><CENTER><FONT SIZE=+2>Heats</FONT></CENTER></TD></TR>"
            "\n<TR VALIGN=top ALIGN=center>"
            "\n<TD VALIGN=top BGCOLOR=WHITE>A</TD>"
            "\n<TD ALIGN=left BGCOLOR=WHITE>B</TD>"
            "\n</TR>"
            "\n<TR VALIGN=bottom ALIGN=right>"
            "\n<TD VALIGN=bottom ALIGN=right BGCOLOR=GRAY>C</TD>"
            "\n</TR>"
            "\n</TABLE>"
            "</CENTER>");
}

TEST(KelHtmlTest, AlignFlagRunsOnForTheRestOfTheTable) {
  KelHtmlText a("a"), b("b"), c("c"), d("d");
  KelHtmlTable table;
  // A first cell placed "top" horizontally writes no row ALIGN, so its items
  // are still centred, until a cell-level ALIGN turns the flag on.
  table.AddColItem(&a, 0, KelTop, KelCenter);
  // This cell's ALIGN=left turns the flag on. From here on c, and d in the next row, are written
  // without CENTER although neither has an ALIGN of its own.
  table.AddColItem(&b, 0, KelLeft, KelCenter);
  table.AddColItem(&c, 0, KelBottom, KelCenter);
  table.AddColItem(&d, 1, KelTop, KelCenter);
  const std::string html = Render(table, 1);
  EXPECT_EQ(html,
            "\n<TABLE BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0>"
            "\n<TR>"
            "\n<TD BGCOLOR=WHITE><CENTER>a</CENTER></TD>"
            "\n<TD ALIGN=left BGCOLOR=WHITE>b</TD>"
            "\n<TD BGCOLOR=WHITE>c</TD>"
            "\n</TR>"
            "\n<TR>"
            "\n<TD BGCOLOR=WHITE>d</TD>"
            "\n</TR>"
            "\n</TABLE>");

  // The usual case: the first row's centre placement stops all CENTER tags in cells.
  KelHtmlTable usual;
  usual.AddColItem(&a, 0, KelCenter, KelCenter);
  EXPECT_EQ(Count(Render(usual), "<CENTER>"), 1u);  // the table's own
}

// The title spans the columns of the widest row and is left out when that row has fewer than two
// cells.
TEST(KelHtmlTest, TitleRowNeedsTwoColumns) {
  KelHtmlText title("Title"), x("x");
  KelHtmlTable empty(&title);
  EXPECT_EQ(Render(empty, 1),
            "\n<TABLE BORDER=1 BGCOLOR=WHITE CELLPADDING=4 CELLSPACING=0>"
            "\n</TABLE>");

  KelHtmlTable single(&title);
  // Rows 0 and 5 hold one cell each, so the table is still one column wide. Only the second cell
  // in row 5 makes it two and brings the title out.
  single.AddColItem(&x, 0, KelCenter, KelCenter);
  single.AddColItem(&x, 5, KelCenter, KelCenter);
  EXPECT_EQ(Count(Render(single), "COLSPAN"), 0u);

  single.AddColItem(&x, 5, KelCenter, KelCenter);
  EXPECT_EQ(Count(Render(single), "<TD COLSPAN=2 ALIGN=CENTER>"), 1u);

  // A title with no widest column, then set later, is honoured at rendering time.
  KelHtmlTable late;
  late.AddColItem(&x, 0, KelCenter, KelCenter);
  late.AddColItem(&x, 0, KelCenter, KelCenter);
  late.SetTitle(&title);
  EXPECT_NE(Render(late).find("<TD COLSPAN=2 ALIGN=CENTER><CENTER>Title</CENTER></TD>"), std::string::npos);
}

TEST(KelHtmlTest, ShadeCodes) {
  struct Case {
    int shade;
    const char* name;
  } cases[] = {{0, "BLACK"}, {200, "GRAY"}, {255, "WHITE"}, {100, "WHITE"}, {-1, "WHITE"}, {201, "WHITE"}};
  KelHtmlString blank("&nbsp;");
  for (const auto& c : cases) {
    KelHtmlTable table;
    // Shades belong to a place in the table, not to a cell, so the order of shading and adding
    // doesn't matter.
    table.SetItemBgColor(0, 1, c.shade);  // before the cell exists
    table.AddColItem(&blank, 0, KelCenter, KelCenter);
    table.AddColItem(&blank, 0, KelCenter, KelCenter);
    table.AddColItem(&blank, 0, KelCenter, KelCenter);
    table.SetItemBgColor(0, 2, c.shade);  // after
    const std::string html = Render(table);
    const std::string cell = std::string("\n<TD BGCOLOR=") + c.name + ">&nbsp;</TD>";
    // The first cell is never shaded, so the first white cell must also be the first cell of all.
    EXPECT_EQ(html.find("\n<TD BGCOLOR=WHITE>&nbsp;</TD>"), html.find("\n<TD BGCOLOR")) << c.shade;
    // Two cells carry the shade. A code that comes out as WHITE also matches the unshaded first
    // cell, which makes three.
    EXPECT_EQ(Count(html, cell), std::string(c.name) == "WHITE" ? 3u : 2u) << c.shade;
    // An unknown code such as 100 is kept as given; it turns into WHITE only when the table is
    // written.
    EXPECT_EQ(table.GetItemBgColor(0, 1), c.shade);
  }

  KelHtmlTable table;
  // Rows and columns run from 0 to 399. Shades for places outside are ignored and must not land in
  // another cell, which is why (0, 0) has to stay white.
  table.SetItemBgColor(400, 0, KelBlack);
  table.SetItemBgColor(0, 400, KelBlack);
  table.SetItemBgColor(-1, 0, KelBlack);
  EXPECT_EQ(table.GetItemBgColor(0, 0), KelWhite);
  table.SetItemBgColor(3, 3, KelBlack);
  table.SetItemBgColor(3, 3, KelWhite);
  EXPECT_EQ(table.GetItemBgColor(3, 3), KelWhite);
}

TEST(KelHtmlTest, WidthAndHeightAreClearedByEmptyText) {
  KelHtmlTable table;
  table.SetWidth("630");
  table.SetHeight("40");
  table.SetBgColor("YELLOW");
  EXPECT_NE(Render(table).find("BGCOLOR=YELLOW CELLPADDING=4 CELLSPACING=0 WIDTH=630 HEIGHT=40>"),
            std::string::npos);
  table.SetWidth("");
  table.SetHeight("");
  EXPECT_NE(Render(table).find("CELLSPACING=0>"), std::string::npos);
  // Padding is assigned as given, even empty.
  table.SetPadding("");
  EXPECT_NE(Render(table).find("CELLPADDING= CELLSPACING=0>"), std::string::npos);
}

TEST(KelHtmlTest, RowsHoldAtMost400CellsAndOnly400Rows) {
  KelHtmlText title("T"), x("x");
  KelHtmlTable table(&title);
  // The 401st cell is dropped, leaving the row at its limit of 400.
  for (int i = 0; i < 401; ++i) table.AddColItem(&x, 7, KelCenter, KelCenter);
  table.AddColItem(&x, 400, KelCenter, KelCenter);
  table.AddColItem(&x, -1, KelCenter, KelCenter);
  table.AddColItem(&x, 399, KelCenter, KelCenter);

  EXPECT_EQ(table.GetColCount(7), 400);
  // This is the index of the last column, not a count: 399 here gives the title a COLSPAN of 400.
  EXPECT_EQ(table.GetWidestCol(), 399);
  EXPECT_EQ(table.GetColCount(399), 1);
  const std::string html = Render(table);
  EXPECT_NE(html.find("<TD COLSPAN=400 ALIGN=CENTER>"), std::string::npos);
  // 400 cells in row 7 and one in row 399; the ones offered to rows 400 and -1 are gone.
  EXPECT_EQ(Count(html, "\n<TD BGCOLOR=WHITE>x</TD>"), 401u);
  EXPECT_EQ(Count(html, "\n<TR ALIGN=center>"), 2u);  // rows 7 and 399 only
}

// A null item is allowed and keeps its place in the row, so the cells after it don't shift.
TEST(KelHtmlTest, MissingCellItemWritesAnEmptyCell) {
  KelHtmlTable table;
  table.AddColItem(nullptr, 0, KelLeft, KelCenter);
  EXPECT_NE(Render(table).find("\n<TD ALIGN=left BGCOLOR=WHITE></TD>"), std::string::npos);
}

TEST(KelHtmlTest, NestedTablesAndLineEndsInTheFile) {
  KelHtmlText name("Zoë Müller"), blank("&nbsp;");
  KelHtmlTable inner;
  inner.AddColItem(&name, 0, KelLeft, KelCenter);
  KelHtmlTable outer;
  outer.AddColItem(&inner, 0, KelLeft, KelCenter);
  outer.AddColItem(&blank, 0, KelCenter, KelCenter);
  KelHtml page;
  page.SetTitle("Résultats");
  page.AddItem(&outer);

  // Compose gives the page as UTF-8 with plain line feeds. FileBytes turns the same text into what
  // goes to disk: CR LF line ends and pure ASCII.
  const std::string composed = page.Compose();
  EXPECT_NE(composed.find("Zoë Müller"), std::string::npos);

  const std::string bytes = page.FileBytes();
  // Equal counts here and in the next line mean that each line feed gained exactly one carriage
  // return and none was added or lost.
  EXPECT_EQ(Count(bytes, "\n"), Count(composed, "\n"));
  EXPECT_EQ(Count(bytes, "\r\n"), Count(composed, "\n"));
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
  EXPECT_NE(bytes.find("<TITLE>R&#233;sultats</TITLE>"), std::string::npos);
  EXPECT_NE(bytes.find(">Zo&#235; M&#252;ller</TD>"), std::string::npos);
  // The loop variable is unsigned on purpose: where char is signed, bytes from 0x80 up would be
  // negative and pass the test.
  for (unsigned char c : bytes) ASSERT_LT(c, 0x80);
}

// Characters outside ASCII become decimal references: E2 82 AC decodes to 0x20AC, which is 8364.
// In invalid input each bad byte gives a replacement character (65533) of its own, so the three
// bytes of the surrogate give three.
TEST(KelHtmlTest, FileTextEncoding) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"a\nb", "a\r\nb"},
      {"a\r\nb", "a\r\r\nb"},  // a carriage return of its own stays beside the new one
      {"\n\n", "\r\n\r\n"},
      {"\xE2\x82\xAC", "&#8364;"},                   // euro sign
      {"\xF0\x9F\x8F\x81", "&#127937;"},             // chequered flag, 4 bytes
      {"x\xFFy", "x&#65533;y"},                      // not UTF-8 at all
      {"\xC3", "&#65533;"},                          // cut short
      {"\xC0\xAF", "&#65533;&#65533;"},              // overlong form of '/'
      {"\xED\xA0\x80", "&#65533;&#65533;&#65533;"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(KelHtmlFileText(c.in), c.out) << c.in;
}

TEST(KelHtmlTest, EscapeForUserData) {
  // The ampersands of the new entities must not be escaped again, or "<" would end up as
  // "&amp;lt;".
  EXPECT_EQ(KelHtmlEscape("Tom & \"Jerry\" <Jr>"), "Tom &amp; &quot;Jerry&quot; &lt;Jr&gt;");
}

TEST(KelHtmlTest, PunchIntoAMissingFolderSaysSoAndWritesNothing) {
  ScratchFolder dir;
  KelHtml page;
  KelHtmlText abc("abc");
  page.AddItem(&abc);
  const std::string url = dir / "html/x.html";
  page.SetURL(url);

  NumberCheckingPrompter prompter;
  // The folder is not created on the way. The message says "open" here and "write" when the disk
  // fills up, so the two failures can be told apart.
  EXPECT_FALSE(page.Punch(prompter));
  ASSERT_EQ(prompter.Transcript().size(), 1u);
  EXPECT_EQ(prompter.Transcript()[0].icon, MsgIcon::Error);
  EXPECT_EQ(prompter.Transcript()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(prompter.Texts()[0], "Can't open file " + url + ", error = " + std::to_string(ENOENT) + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

  // Unchanged, the page can be written once the folder is there.
  std::filesystem::create_directory(dir / "html");
  EXPECT_TRUE(page.Punch(prompter));
  EXPECT_EQ(page.GetURL(), url);
  EXPECT_EQ(ReadAll(url),
            "<HTML><HEAD><TITLE></TITLE>" + kStyle + "<BODY>" + kFont + "<CENTER>abc</CENTER>" + kTail);
}

// The bytes go to a work file that replaces the page only once it is complete, so a write that
// fails partway never touches the old page.
TEST(KelHtmlTest, FailedWriteKeepsTheOldPage) {
  ScratchFolder dir;
  const std::string url = dir / "cards.html";
  ASSERT_THAT(SaveFileAtomic(url, "old page"), IsOk());

  KelHtmlText abc("abc");
  KelHtml page;
  page.SetURL(url);
  page.AddItem(&abc);
  NumberCheckingPrompter prompter;
  // Takes a few bytes, then the disk is full.
  FailingFileOps ops({.op = FailingFileOps::Op::Write, .error = ENOSPC, .fullAfter = 10});
  EXPECT_FALSE(page.Punch(prompter, ops));
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0], "Can't write file " + url + ", error = " + std::to_string(ENOSPC) + "\n");
  EXPECT_EQ(ReadAll(url), "old page");
  EXPECT_FALSE(FileExists(url + ".part~"));
}

// Make passes its arguments on to the item's constructor and returns a pointer to an item the pool
// keeps. Tables refer to their items by such pointers, so the pool has to live until the last
// rendering.
TEST(KelHtmlTest, PoolKeepsItemsForTheReport) {
  KelHtmlPool pool;
  auto* title = pool.Make<KelHtmlText>("Pilots");
  auto* table = pool.Make<KelHtmlTable>(title, "2");
  table->AddColItem(pool.Make<KelHtmlText>("a"), 0, KelLeft, KelCenter);
  table->AddColItem(pool.Make<KelHtmlImage>("img/finish.jpg"), 0, KelCenter, KelCenter);
  // The title, the table and the two cell items; putting an item into a table adds nothing to the
  // pool.
  EXPECT_EQ(pool.Size(), 4u);
  EXPECT_NE(Render(*table).find("<IMG SRC=\"img/finish.jpg\" BORDER=0>"), std::string::npos);
}

}  // namespace

}  // namespace zelta
