// Pages laid out for paper without a printer: the status line, job names,
// the markup fixes, shrinking to the sheet, cutting long pages between
// tables, and one report into one PDF file.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextFrame>
#include <QTextTable>

#include "PrintFixture.h"
#include "common/Texts.h"
#include "kel/KelHtml.h"
#include "print/HtmlPage.h"
#include "print/PagePrinter.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

TEST(PrintStatus, TextsOfTheCounts) {
  struct Case {
    int waiting, jobs;
    std::string text;
  };
  const Case cases[] = {
      {1, 0, FormatText(301, 1)}, {2, 1, FormatText(300, 2) + " - " + FormatText(303, 1)}, {0, 0, ""},
      {0, 3, FormatText(302, 3)}, {5, 2, FormatText(300, 5) + " - " + FormatText(302, 2)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintStatusText(c.waiting, c.jobs), c.text) << c.waiting << "/" << c.jobs;
  EXPECT_EQ(PrintStatusText(2, 1), "Processing 2 Pages - 1 Page in Print Queue");
}

TEST(JobNames, FileUrlOfThePathCutWhereCupsCutsIt) {
  EXPECT_EQ(JobName("/races/Spring/html/x.html"), "file:///races/Spring/html/x.html");
  // A name over 255 bytes is cut there, never inside a character.
  const std::string folder = "/" + std::string(240, 'a') + "/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.html";
  const std::string name = JobName(folder);
  EXPECT_LE(name.size(), 255u);
  EXPECT_EQ(name.compare(0, 7, "file://"), 0);
  EXPECT_EQ(static_cast<unsigned char>(name.back()) & 0xC0u, 0x80u);  // ends on a whole é
  EXPECT_EQ(name, ("file://" + folder).substr(0, name.size()));
  EXPECT_EQ(ReportPdfPath("/r/html/Spring Race_HeatCards_01.html"), "/r/html/Spring Race_HeatCards_01.pdf");
}

TEST(BrowserMarkup, RowAlignmentPassesToItsCells) {
  EXPECT_EQ(BrowserMarkup("<TR ALIGN=center><TD BGCOLOR=WHITE>1</TD><TD ALIGN=left>P</TD></TR>"),
            "<TR ALIGN=center><TD ALIGN=center BGCOLOR=WHITE>1</TD><TD ALIGN=left>P</TD></TR>");
  // A nested table's rows have their own; the outer row's comes back after them.
  EXPECT_EQ(
      BrowserMarkup("<tr align=right><td><table><tr><td>a</td></tr></table></td><td>b</td></tr>"),
      "<tr align=right><td ALIGN=right><table><tr><td>a</td></tr></table></td><td ALIGN=right>b</td></tr>");
  EXPECT_EQ(BrowserMarkup("plain < text"), "plain < text");
}

class PageLayout : public ::testing::Test {
 protected:
  std::unique_ptr<HtmlPage> Load(const std::string& html) {
    dir.Write("page.html", html);
    auto page = std::make_unique<HtmlPage>();
    EXPECT_THAT(page->Load(dir / "page.html"), IsOk());
    return page;
  }
  std::vector<QRectF> Tables(HtmlPage& page) {
    std::vector<QRectF> out;
    for (auto it = page.Document().rootFrame()->begin(); !it.atEnd(); ++it) {
      if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
        out.push_back(page.Document().documentLayout()->frameBoundingRect(t));
    }
    return out;
  }
  ScratchFolder dir;
};

TEST_F(PageLayout, AWideCardIsShrunkToThePrintableWidth) {
  // A card written for a Print Resolution of 300: 300 x 6.3 pixels wide,
  // inside the table that holds it.
  auto page = Load(
      "<TABLE><TR><TD><TABLE BORDER=1 WIDTH=1890><TR><TD>Ln</TD><TD>Pts</TD></TR></TABLE></TD>"
      "<TD>S</TD></TR></TABLE>");
  const HtmlPage::Plan plan = page->Layout(8.0, 10.5);
  EXPECT_GE(plan.width, 1890);
  EXPECT_NEAR(plan.width * plan.scale, 8.0 * HtmlPage::kUnitsPerInch, 0.01);
  ASSERT_EQ(plan.cuts.size(), 1u);
  // The nested card keeps its width instead of being squeezed into its cell.
  QTextFrame* outer = page->Document().rootFrame()->childFrames().front();
  QTextFrame* card = outer->childFrames().front();
  EXPECT_GE(page->Document().documentLayout()->frameBoundingRect(card).width(), 1890);

  // A page that fits is printed as it is.
  auto narrow = Load("<TABLE BORDER=1 WIDTH=604><TR><TD>x</TD></TR></TABLE>");
  EXPECT_DOUBLE_EQ(narrow->Layout(8.0, 10.5).scale, 1.0);
}

TEST_F(PageLayout, APageALittleOverASheetIsShrunkOntoOne) {
  // Two tables of 600 pixels: 1200 against a sheet of 1008.
  const std::string tall = "<TABLE HEIGHT=600 BORDER=1><TR><TD>a</TD></TR></TABLE>";
  auto page = Load(tall + tall);
  const HtmlPage::Plan plan = page->Layout(8.0, 10.5);
  ASSERT_EQ(plan.cuts.size(), 1u);
  EXPECT_LT(plan.scale, 1.0);
  EXPECT_LE(plan.cuts.front().second * plan.scale, 10.5 * HtmlPage::kUnitsPerInch + 0.01);
}

TEST_F(PageLayout, ALongPageIsCutBetweenTablesNeverThroughOne) {
  std::string html;
  for (int t = 0; t < 12; ++t) {
    html += "<TABLE BORDER=1 WIDTH=500>";
    for (int row = 0; row < 7; ++row)
      html += "<TR><TD>heat " + std::to_string(t) + " lane " + std::to_string(row) + "</TD></TR>";
    html += "</TABLE><BR>";
  }
  // And one table taller than a sheet, which must be cut somewhere.
  html += "<TABLE BORDER=1>";
  for (int row = 0; row < 120; ++row) html += "<TR><TD>row " + std::to_string(row) + "</TD></TR>";
  html += "</TABLE>";
  auto page = Load(html);
  const HtmlPage::Plan plan = page->Layout(8.0, 10.5);
  const double sheet = 10.5 * HtmlPage::kUnitsPerInch / plan.scale;
  ASSERT_GE(plan.cuts.size(), 3u);
  EXPECT_DOUBLE_EQ(plan.cuts.front().first, 0);
  EXPECT_DOUBLE_EQ(plan.cuts.back().second, page->Document().size().height());
  for (size_t i = 0; i < plan.cuts.size(); ++i) {
    const auto [top, bottom] = plan.cuts[i];
    if (i > 0) {
      EXPECT_DOUBLE_EQ(top, plan.cuts[i - 1].second);
    }
    // What the sheet shows stays on it; a border at the cut may show twice.
    const auto [from, to] = plan.shown[i];
    EXPECT_LE(from, top);
    EXPECT_GE(to, bottom);
    EXPECT_LE((to - from) * plan.scale, 10.5 * HtmlPage::kUnitsPerInch + 0.01) << "sheet " << i;
    for (const QRectF& t : Tables(*page)) {
      if (t.height() > sheet) continue;
      EXPECT_FALSE(t.top() < bottom && bottom < t.bottom())
          << "sheet " << i << " ends inside a table at " << bottom;
    }
  }
}

TEST_F(PageLayout, AReportIntoOnePdfWithItsPictures) {
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  std::filesystem::create_directories(dir / "html/img");
  ASSERT_TRUE(picture.save(QString::fromStdString(dir / "html/img/logo.png")));
  std::vector<std::string> pages;
  for (const char* word : {"Alpha", "Bravo", "Charlie"})
    pages.push_back(WritePage(dir, std::string(word) + ".html", word));
  dir.Write("html/Bravo.html", "<HTML><BODY><H1>Bravo</H1><IMG SRC=\"img/logo.png\"></BODY></HTML>");

  const std::string pdf = ReportPdfPath(pages.front());
  ASSERT_THAT(WritePdf(pages, pdf, Paper::Sheet(215.9, 279.4, 0, 0, 0, 0), "Alpha"), IsOk());
  ASSERT_EQ(PdfPages(pdf), 3);
  EXPECT_EQ(PdfPageSize(pdf), "612 x 792");
  for (int p = 1; p <= 3; ++p)
    EXPECT_NE(PdfText(pdf, p).find(std::vector<std::string>{"Alpha", "Bravo", "Charlie"}[p - 1]),
              std::string::npos);
  // The picture beside the page shows on it.
  EXPECT_NE(Output("pdfimages -f 2 -l 2 -list " + Quoted(pdf)).find("40    20"), std::string::npos);

  // A page that cannot be read: a message naming it, and no PDF at all.
  const std::string second = dir / "html/Second.pdf";
  std::filesystem::remove(pages[2]);
  const Status unread = WritePdf(pages, second, Paper::LocaleDefault(), "x");
  EXPECT_FALSE(unread.ok());
  EXPECT_NE(unread.message().find(pages[2]), std::string::npos) << unread.message();
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_FALSE(std::filesystem::exists(second + ".part"));
}

// The print style and face list in a page's head are for browsers: Qt lays
// out and paints a report page exactly as it does the page without them.
TEST_F(PageLayout, ThePrintStyleAndFaceListLeaveQtsPageAsItWas) {
  auto without = [](std::string html) {
    const size_t style = html.find("<STYLE>");
    if (style != std::string::npos) html.erase(style, html.find("</STYLE>") + 8 - style);
    const std::string faces = std::string("FACE=\"") + kKelPageFaces + "\"";
    for (size_t at; (at = html.find(faces)) != std::string::npos;)
      html.replace(at, faces.size(), "FACE=\"Verdana\"");
    return html;
  };
  auto paint = [](HtmlPage& page) {
    const HtmlPage::Plan plan = page.Layout(7.5, 10.0);
    QImage image(static_cast<int>(plan.width), static_cast<int>(page.Document().size().height()) + 1,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    page.Document().drawContents(&painter);
    return std::make_pair(plan, image);
  };
  for (int resolution : {96, 300}) {
    RacePages race(resolution, 1);
    // The race's faces as a new race has them, so the page's own face is the one shown.
    race.r.race.printFont = race.r.race.printTitleFont = "Verdana";
    std::vector<std::string> pages = race.HeatResults();
    for (const std::string& cards : race.HeatCards()) pages.push_back(cards);
    ASSERT_EQ(pages.size(), 3u);
    for (const std::string& path : pages) {
      SCOPED_TRACE(path + " at " + std::to_string(resolution));
      const std::string html = race.r.ReadHtml(std::filesystem::path(path).filename().string());
      ASSERT_NE(html.find("<STYLE>"), std::string::npos);
      ASSERT_NE(without(html), html);
      HtmlPage styled, plain;
      ASSERT_THAT(styled.Load(path), IsOk());
      race.r.dir.Write("html/plain.html", without(html));
      ASSERT_THAT(plain.Load(race.r.dir / "html/plain.html"), IsOk());
      const auto [styledPlan, styledImage] = paint(styled);
      const auto [plainPlan, plainImage] = paint(plain);
      EXPECT_EQ(styledPlan.scale, plainPlan.scale);
      EXPECT_EQ(styledPlan.width, plainPlan.width);
      EXPECT_EQ(styledPlan.cuts, plainPlan.cuts);
      EXPECT_TRUE(styledImage == plainImage);
    }
  }
}

}  // namespace

}  // namespace zelta
