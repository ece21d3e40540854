/*
 * Checks that rosters survive the trip through .xlsx, .ods and .csv, and that bad spreadsheets are
 * refused without touching the output. Round-trip tests export a roster, import the result and
 * compare the fields read back. The others start at the import: Xlsx and Ods wrap raw row XML in a
 * minimal workbook and ZipOf packs it in memory. A prompter collects the messages, which are
 * compared as text. Each loop pass makes its own folder and prompter, so one case cannot affect
 * the next.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "rostertool/RosterFixture.h"
#include "rostertool/TrickyRoster.h"
#include "rostertool/core/RosterCsv.h"
#include "rostertool/core/RosterSheet.h"
#include "rostertool/core/RosterTexts.h"
#include "support/MessageNumbers.h"

namespace zelta {

using namespace rosterfixture;
using rostertool::ExportRoster;
using rostertool::ImportRoster;

namespace {

// A ZIP of the parts, as a spreadsheet program would save it.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the source. The extra reference taken here keeps
  // the finished bytes readable until zip_source_free drops it at the end.
  zip_source_keep(buffer);
  zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  // The last argument of zip_source_buffer is 0, so libzip does not take over the bytes. It reads
  // them during zip_close, so the parts must stay alive and unchanged until then.
  for (const auto& [name, bytes] : parts)
    zip_file_add(z, name.c_str(), zip_source_buffer(z, bytes.data(), bytes.size(), 0), 0);
  // The archive is written into the buffer here and not by the adds, so its size can be taken only
  // after this call.
  EXPECT_EQ(zip_close(z), 0);
  zip_stat_t st;
  zip_source_open(buffer);
  zip_source_stat(buffer, &st);
  std::string out(st.size, '\0');
  zip_source_read(buffer, out.data(), st.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}

// The parts an .xlsx needs around its first sheet, with shared strings.
std::string Xlsx(const std::string& sheetData, const std::string& sharedStrings = "<sst/>") {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  // The reader has to follow the links from _rels/.rels to xl/book.xml, then from the first
  // sheet's id s2 to b.xml, which holds the caller's rows. Taking a.xml by mistake gives a sheet
  // without titles. One sheet target is relative to the workbook's folder and the other starts at
  // the package root.
  return ZipOf({
      {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"r1\" Type=\"" + rel +
                          "/officeDocument\" Target=\"xl/book.xml\"/></Relationships>"},
      // Two sheets, the first listed named by a relationship that is not the
      // first: the first sheet is the workbook's, whatever its part's name.
      {"xl/book.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                          "\"><sheets><sheet name=\"Roster\" sheetId=\"2\" r:id=\"s2\"/>"
                          "<sheet name=\"Other\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>"},
      {"xl/_rels/book.xml.rels",
       "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"s1\" Type=\"" + rel +
           "/worksheet\" Target=\"sheets/a.xml\"/><Relationship Id=\"s2\" Type=\"" + rel +
           "/worksheet\" Target=\"/xl/sheets/b.xml\"/><Relationship Id=\"t\" "
           "Type=\"" +
           rel + "/sharedStrings\" Target=\"strings.xml\"/></Relationships>"},
      {"xl/sheets/a.xml", "<worksheet xmlns=\"" + main + "\"><sheetData/></worksheet>"},
      {"xl/sheets/b.xml",
       "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
      {"xl/strings.xml", sharedStrings},
  });
}

// The titles as shared strings 0-13, and the row of them.
std::string TitleStrings(const std::string& more) {
  // Strings passed in more follow the 14 titles, so the first of them has index 14. Titles go in
  // unescaped and must hold no markup characters such as & or <.
  std::string sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  for (const auto& t : rostertool::ColumnTitles()) sst += "<si><t>" + t + "</t></si>";
  return sst + more + "</sst>";
}
// The cells carry no reference, so their columns follow from their order. The number lets a test
// put the titles below row 1.
std::string TitleRow(int number) {
  std::string row = "<row r=\"" + std::to_string(number) + "\">";
  for (int i = 0; i < 14; ++i) row += "<c t=\"s\"><v>" + std::to_string(i) + "</v></c>";
  return row + "</row>";
}

std::string Ods(const std::string& rows) {
  std::string content =
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
      "<table:table table:name=\"Roster\"><table:table-row>";
  for (const auto& t : rostertool::ColumnTitles())
    content += "<table:table-cell><text:p>" + t + "</text:p></table:table-cell>";
  content += "</table:table-row>" + rows +
             "</table:table><table:table table:name=\"Other\"/></office:spreadsheet></office:body>"
             "</office:document-content>";
  return ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

const std::string kTail = "\n\nLine is discarded\n\nContinue ?";

}  // namespace

// Roster -> table -> roster keeps every field of the tricky roster, in each
// of the three formats.
TEST(SheetTest, EveryFormatKeepsTheTrickyRoster) {
  const auto tricky = TrickyItems();
  // The upper-case name checks that the format is chosen from the extension without regard to
  // case.
  for (const char* name : {"out.xlsx", "out.ods", "out.csv", "OUT.XLSX"}) {
    SCOPED_TRACE(name);
    ScratchFolder d;
    NumberCheckingPrompter p;
    const std::string roster = d.Write("in.hlv", rostertool::WriteRoster(PilotsOf(tricky)));
    ASSERT_TRUE(ExportRoster(roster, d / name, p).ok()) << p.Texts().back();
    ASSERT_TRUE(ImportRoster(d / name, d / "back.hlv", p).ok()) << p.Texts().back();
    // The pilots come back sorted by AMA number, so they are compared with the sorted rows and not
    // with the order of TrickyItems.
    EXPECT_EQ(ItemsOf(d.Read("back.hlv")), SortedByAma(tricky));
    // TrickyItems has six rows; a row added there changes this number as well.
    EXPECT_EQ(p.Texts().back(), "Import -> Pilot File " + d / "back.hlv" + " created OK with 6 Pilots");
  }
}

// Characters XML cannot carry: .xlsx escapes them (and text that looks like
// its escape); .ods refuses the export and writes nothing.
TEST(SheetTest, ControlCharacters) {
  auto rows = TrickyItems();
  // Item 7 is the address. _x0041_ is how .xlsx would escape the letter A, so an exporter that
  // left it alone would have it read back as A.
  rows[0][7] = "bell\x07 and _x0041_ literally";
  ScratchFolder d;
  NumberCheckingPrompter p;
  const std::string roster = d.Write("in.hlv", rostertool::WriteRoster(PilotsOf(rows)));
  ASSERT_TRUE(ExportRoster(roster, d / "a.xlsx", p).ok());
  ASSERT_TRUE(ImportRoster(d / "a.xlsx", d / "back.hlv", p).ok());
  EXPECT_EQ(ItemsOf(d.Read("back.hlv")), SortedByAma(rows));

  // Had the export opened the file for writing before it checked the text, these bytes would be
  // gone at the end.
  d.Write("a.ods", "old bytes");
  EXPECT_TRUE(ExportRoster(roster, d / "a.ods", p).stopped());
  EXPECT_EQ(p.Transcript().back().id, rostertool::text::kSheetCannotHold);
  EXPECT_NE(p.Texts().back().find("Pilot 007123 has a control character"), std::string::npos);
  EXPECT_EQ(d.Read("a.ods"), "old bytes");
}

// Workbooks as spreadsheet programs write them: shared strings, number cells,
// rows and cells left out, repeated cells and rows, several paragraphs.
TEST(SheetTest, ImportReadsCellsOfEveryKind) {
  // In the xlsx case 9.7301E4 has to arrive as 97301 and the 14-digit pager unchanged, the two
  // inline runs join, and the phonetic text is dropped. Row 4 is asked about under its own number
  // although row 3 is absent. The last row has no number, so it follows as row 5, which its N5
  // cell agrees with, and its boolean 1 becomes TRUE.
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::array<std::string, 5>> pilots;  // id, last, first, post code, pager
    std::vector<std::string> questions;
  } cases[] = {
      {"xlsx",
       Xlsx(TitleRow(1) +
                // numbers as typed: no ".0", no exponent, no rounding of the digits shown
                "<row r=\"2\"><c r=\"A2\"><v>7123</v></c><c r=\"B2\" t=\"s\"><v>14</v></c>"
                "<c r=\"C2\" t=\"inlineStr\"><is><r><t>Ren</t></r><r><t>\xC3\xA9</t></r></is></c>"
                "<c r=\"G2\" t=\"n\"><v>9.7301E4</v></c><c r=\"N2\"><v>12345678901234</v></c></row>"
                // row 3 left out; row 4 without a first name
                "<row r=\"4\"><c r=\"A4\" t=\"str\"><v>8</v></c><c r=\"B4\" t=\"s\"><v>14</v></c></row>"
                // cells without references follow each other; booleans as the sheet shows them
                "<row><c t=\"inlineStr\"><is><t>9</t></is></c><c t=\"inlineStr\"><is><t>Cole</t></is></c>"
                "<c t=\"inlineStr\"><is><t xml:space=\"preserve\"> Cy </t></is></c><c r=\"N5\" "
                "t=\"b\"><v>1</v></c>"
                "</row>",
            TitleStrings("<si><t>M\xC3\xBCller</t><rPh><t>phonetic</t></rPh></si>")),
       {{"7123", "M\xC3\xBCller", "Ren\xC3\xA9", "97301", "12345678901234"},
        {"9", "Cole", " Cy ", "", "TRUE"}},
       {"Input line 4 has invalid Pilot First Name"}},
      {"ods",
       Ods("<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
           "table:number-columns-repeated=\"14\"/></table:table-row>"
           "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"7123\">"
           "<text:p>7,123.00</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
           "<text:p>M\xC3\xBCller</text:p></table:table-cell><table:table-cell><text:p><text:s/>Ren"
           "<text:span>\xC3\xA9</text:span><text:s text:c=\"2\"/>x</text:p><office:annotation><text:p>note"
           "</text:p></office:annotation></table:table-cell><table:table-cell "
           "table:number-columns-repeated=\"3\">"
           "<text:p>r</text:p></table:table-cell><table:covered-table-cell><text:p>a<text:tab/>b</text:p>"
           "<text:p>c<text:line-break/>d</text:p></table:covered-table-cell></table:table-row>"
           "<table:table-row><table:table-cell><text:p>9</text:p></table:table-cell><table:table-cell/>"
           "<table:table-cell><text:p>Cy</text:p></table:table-cell></table:table-row>"
           "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell/></table:table-row>"),
       {{"7123", "M\xC3\xBCller", " Ren\xC3\xA9  x", "a\tb\nc\nd", ""}},
       {"Input line 5 has invalid Pilot Last Name"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder d;
    NumberCheckingPrompter p;
    const std::string in = d.Write(std::string("in.") + c.name, c.file);
    ASSERT_TRUE(ImportRoster(in, d / "out.hlv", p).ok()) << p.Texts().back();
    std::vector<std::string> expected;
    for (const auto& q : c.questions) expected.push_back(q + kTail);
    expected.push_back("Import -> Pilot File " + d / "out.hlv" + " created OK with " +
                       std::to_string(c.pilots.size()) + " Pilots");
    // No answers are scripted, so the prompter's default has to let the import go on past the bad
    // row.
    EXPECT_EQ(p.Texts(), expected);
    std::vector<std::array<std::string, 5>> got;
    for (const auto& it : ItemsOf(d.Read("out.hlv"))) got.push_back({it[0], it[1], it[2], it[6], it[13]});
    if (std::string(c.name) == "ods") {
      // The covered cell is column G, the post code.
      ASSERT_EQ(got.size(), 1u);
      // The r cell is repeated three times and fills items 3 to 5, which puts the covered cell at
      // item 6.
      EXPECT_EQ(ItemsOf(d.Read("out.hlv"))[0][3], "r");
      EXPECT_EQ(ItemsOf(d.Read("out.hlv"))[0][5], "r");
    }
    EXPECT_EQ(got, c.pilots);
  }
}

// Files that are not a roster workbook are refused with the reason, and the
// output stays as it was.
TEST(SheetTest, RefusedWorkbooksWriteNothing) {
  // The cases below spoil this workbook by cutting it in half, which loses the ZIP directory at
  // its end, or by giving it an .ods name, which sends it to the other reader.
  const std::string good =
      Xlsx(TitleRow(1) + "<row r=\"2\"><c t=\"inlineStr\"><is><t>1</t></is></c></row>", TitleStrings(""));
  // The titles must fill the first row: neither titles on row 2 nor Pilot ID alone will do.
  // TitleStrings("") defines strings 0 to 13, so index 99 is missing.
  struct Case {
    const char* name;
    std::string file;
    std::string message;  // %IN stands for the input path
  } cases[] = {
      {"x.xlsx", "", "Input spreadsheet %IN cannot be read\n\nThe file is empty."},
      {"x.xlsx", "Pilot ID,Last Name\r\n",
       "Input spreadsheet %IN cannot be read\n\nnot a spreadsheet file ("},
      {"x.xlsx", good.substr(0, good.size() / 2),
       "Input spreadsheet %IN cannot be read\n\nnot a spreadsheet file ("},
      {"x.ods", ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
       "Input spreadsheet %IN cannot be read\n\ncontent.xml: "},
      {"x.ods", ZipOf({{"content.xml", "<office:document-content"}}),
       "Input spreadsheet %IN cannot be read\n\ncontent.xml is damaged (line 1): "},
      {"x.ods", ZipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}}),
       "Input spreadsheet %IN cannot be read\n\nnot an OpenDocument spreadsheet"},
      {"x.xlsx", Xlsx(TitleRow(2), TitleStrings("")),
       "Input spreadsheet %IN does not start with the roster's titles, so nothing was imported."},
      {"x.xlsx", Xlsx("<row r=\"1\"><c t=\"inlineStr\"><is><t>Pilot ID</t></is></c></row>"),
       "Input spreadsheet %IN does not start with the roster's titles"},
      {"x.xlsx", Xlsx(TitleRow(1) + "<row r=\"3\"><c t=\"s\"><v>99</v></c></row>", TitleStrings("")),
       "Input spreadsheet %IN cannot be read\n\nxl/sheets/b.xml: row 3 names a shared string that is "
       "missing"},
      {"x.xlsx", Xlsx(TitleRow(1), TitleStrings("")), "No valid pilots found in spreadsheet %IN"},
      {"x.ods", good, "Input spreadsheet %IN cannot be read\n\ncontent.xml: "},
      // A row repeated past any roster is refused before it is made.
      {"x.ods",
       Ods("<table:table-row table:number-rows-repeated=\"200000\"><table:table-cell><text:p>1</text:p>"
           "</table:table-cell></table:table-row>"),
       "Input spreadsheet %IN cannot be read\n\ncontent.xml has more rows than a roster can hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchFolder d;
    NumberCheckingPrompter p;
    const std::string in = d.Write(c.name, c.file);
    d.Write("out.hlv", "old bytes");
    EXPECT_TRUE(ImportRoster(in, d / "out.hlv", p).stopped());
    ASSERT_EQ(p.Texts().size(), 1u);
    std::string expected = c.message;
    // Each message must contain %IN: without it find returns npos and replace throws.
    expected.replace(expected.find("%IN"), 3, in);
    // Only the start is compared, so a case can stop at a colon or bracket and leave out the
    // detail after it.
    EXPECT_EQ(p.Texts()[0].substr(0, expected.size()), expected);
    EXPECT_EQ(d.Read("out.hlv"), "old bytes");
  }
}

}  // namespace zelta
