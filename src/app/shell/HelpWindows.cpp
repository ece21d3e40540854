/*
 * Builds two read-only windows around a text browser: a guide loaded from a Markdown file, and a
 * legend whose HTML is put together here from text ids and list icons. The legend grows from the
 * inside out, cells into rows, rows into tables, tables into the page, while the numbers of the
 * bitmaps used are collected on the side. The page goes into the document first and the collected
 * pictures follow as its resources. Each window deletes itself when closed, which empties the
 * QPointer slot, so the next request makes a new one.
 */
#include "app/shell/HelpWindows.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "common/Files.h"
#include "common/Texts.h"

namespace zelta {

namespace {

QString T(int id) { return QString::fromUtf8(Text(id)); }

// Text for the page: the legend's texts are set as text, never as markup.
QString H(int id) { return T(id).toHtmlEscaped(); }

// The address is only a key: the page's img tag and addResource must both build it here, or the
// picture is not found. Bitmap 12 gives "symbol:12".
QUrl PictureUrl(int bitmap) { return QUrl(QStringLiteral("symbol:%1").arg(bitmap)); }

// A row picture as the legend shows it: the list's own icon, which the
// document gets once the page is set (setting a page drops its resources).
QString Picture(std::vector<int>& used, int bitmap) {
  used.push_back(bitmap);
  return QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\">").arg(PictureUrl(bitmap).toString());
}

// The symbol goes in as markup, so it must come from Picture or Code; the meaning is escaped by H.
// One arg call fills both places in a single pass, so a "%2" inside the symbol is not taken for a
// place.
QString Row(const QString& symbol, int meaning) {
  return QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td></tr>").arg(symbol, H(meaning));
}
QString Code(const QString& text) { return QStringLiteral("<code>%1</code>").arg(text.toHtmlEscaped()); }

QString Table(int caption, const QString& rows) {
  return QStringLiteral(
             "<h3>%1</h3><table cellpadding=\"4\" cellspacing=\"0\" border=\"1\">"
             "<tr><th>%2</th><th>%3</th></tr>%4</table>")
      .arg(H(caption), H(app_text::kSymbolColumn), H(app_text::kMeaningColumn), rows);
}

// doc is not the document: it receives the numbers of the bitmaps the page uses, repeats included.
QString SymbolsPage(std::vector<int>& doc) {
  using namespace app_text;
  const struct {
    int bitmap, meaning;
  } pilotRows[] = {
      {AppPicture::kRowBlank, kSymbolReady},
      {AppPicture::kRowNoWaiver, kSymbolNoWaiver},
      {AppPicture::kRowNotPaid, kSymbolNotPaid},
      {AppPicture::kRowDisqualified, kSymbolDisqualified},
      {AppPicture::kRowInactive, kSymbolInactive},
      {AppPicture::kRowNoPlane, kSymbolNoPlane},
      {AppPicture::kRowUnsafePlane, kSymbolUnsafePlane},
      {AppPicture::kRowChannelInClass, kSymbolChannelInClass},
      {AppPicture::kRowChannelInRace, kSymbolChannelInRace},
  };
  QString pilots;
  for (const auto& r : pilotRows) pilots += Row(Picture(doc, r.bitmap), r.meaning);

  const QString columns = Row(Code(QStringLiteral("8")), kSymbolPoints) +
                          Row(Code(QStringLiteral("F0 8")), kSymbolFlyOff) +
                          Row(Code(QStringLiteral("* 2:36.48")), kSymbolBestTime) +
                          Row(Code(QStringLiteral("B 2:34.90")), kSymbolBreakout) +
                          Row(Code(QStringLiteral("B* 2:34.90")), kSymbolBestBreakout);

  const QString planes = Row(Picture(doc, AppPicture::kRowBlank), kSymbolPrimaryPlane) +
                         Row(Picture(doc, AppPicture::kRowBackupPlane), kSymbolBackupPlane) +
                         Row(Picture(doc, AppPicture::kRowUnsafePlane), kSymbolUncheckedPlane);

  const QString heats = Row(Picture(doc, AppPicture::kRowChequered), kSymbolFlown) +
                        Row(Code(QStringLiteral("Finish=1 Time=2:37.29 Cuts=0 Pts=4")), kSymbolLaneResult) +
                        Row(Code(QStringLiteral("DNS Points=0")), kSymbolDns) +
                        Row(Code(QStringLiteral("DNF Points=0")), kSymbolDnf) +
                        Row(Code(QStringLiteral("Max Cuts Points=0")), kSymbolMaxCuts);

  return QStringLiteral("<h2>%1</h2>").arg(H(kSymbolsHeading)) + Table(kSymbolsPilotRows, pilots) +
         Table(kSymbolsPilotColumns, columns) + Table(kSymbolsPlaneRows, planes) +
         Table(kSymbolsHeats, heats);
}

}  // namespace

// Qt::Window gives the widget a frame of its own even with a parent; the parent still deletes it
// if the parent goes first.
HelpWindow::HelpWindow(QWidget* parent, const QString& objectName, const QString& title)
    : QWidget(parent, Qt::Window) {
  setObjectName(objectName);
  setWindowTitle(title);
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
  // Most of a small laptop screen, so the guide's pictures fit without scrolling sideways.
  QSize size(900, 700);
  // boundedTo takes the smaller value for each side: with 1366 x 728 available the limit is 1229 x
  // 655, so the window becomes 900 x 655. With no screen it stays 900 x 700.
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  resize(size);
}

HelpWindow* MakeGuideWindow(QWidget* parent) {
  auto* w = new HelpWindow(parent, QStringLiteral("GuideWindow"), T(app_text::kGuideTitle));
  const std::string folder = ProgramDataFolder("guide");
  const QString guide = QString::fromStdString(folder + "/guide.md");
  // An empty folder name would make the path "/guide.md", at the root of the file system, so it
  // counts as not found.
  if (!folder.empty() && FileExists(folder + "/guide.md")) {
    // The pictures are named relative to the guide, as on the web.
    w->Browser()->setSource(QUrl::fromLocalFile(guide), QTextDocument::MarkdownResource);
  } else {
    w->Browser()->setPlainText(
        QString::fromUtf8(FormatText(app_text::kGuideMissing, "share/zeltarace/guide/guide.md")));
  }
  return w;
}

HelpWindow* MakeSymbolsWindow(QWidget* parent) {
  auto* w = new HelpWindow(parent, QStringLiteral("SymbolsWindow"), T(app_text::kSymbolsTitle));
  QTextDocument* doc = w->Browser()->document();
  std::vector<int> pictures;
  // SymbolsPage fills pictures while it builds the page, so the loop below depends on this call.
  doc->setHtml(SymbolsPage(pictures));
  // A bitmap used in two tables comes up twice; the second addResource replaces the first under
  // the same address.
  for (int bitmap : pictures)
    doc->addResource(QTextDocument::ImageResource, PictureUrl(bitmap),
                     ListIcon(bitmap).pixmap(16, 16).toImage());
  // Drawn when painted: the page gives each picture's size, so the layout holds.
  w->resize(w->width() * 3 / 4, w->height());
  return w;
}

void ShowHelpWindow(QPointer<HelpWindow>& slot, HelpWindow* (*make)(QWidget*), QWidget* parent) {
  if (!slot) slot = make(parent);
  slot->show();
  slot->raise();
  slot->activateWindow();
}

}  // namespace zelta
