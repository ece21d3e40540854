#include "print/HtmlPage.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cctype>

namespace zelta {

// --- paper -----------------------------------------------------------------

Paper Paper::Sheet(double widthMm, double heightMm, double left, double top, double right, double bottom) {
  const QPageSize size(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  const QMarginsF margins(std::max(left, kMinMarginMm), std::max(top, kMinMarginMm),
                          std::max(right, kMinMarginMm), std::max(bottom, kMinMarginMm));
  return Paper{QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter)};
}

Paper Paper::LocaleDefault() {
  const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  return inches ? Sheet(215.9, 279.4, 0, 0, 0, 0) : Sheet(210, 297, 0, 0, 0, 0);
}

// --- markup ----------------------------------------------------------------

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The value of an attribute inside a tag's text ("TR ALIGN=center"), or empty.
std::string Attribute(const std::string& tag, const char* name) {
  const std::string upper = Upper(tag);
  const std::string key = std::string(" ") + name + "=";
  size_t at = upper.find(key);
  if (at == std::string::npos) return {};
  at += key.size();
  const char quote = at < tag.size() && (tag[at] == '"' || tag[at] == '\'') ? tag[at] : 0;
  if (quote) ++at;
  size_t end = at;
  while (end < tag.size() &&
         (quote ? tag[end] != quote : !std::isspace(static_cast<unsigned char>(tag[end]))))
    ++end;
  return tag.substr(at, end - at);
}

std::string TagName(const std::string& tag) {
  size_t end = 0;
  while (end < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[end])) || tag[end] == '/')) ++end;
  return Upper(tag.substr(0, end));
}

}  // namespace

std::string BrowserMarkup(const std::string& html) {
  std::string out;
  out.reserve(html.size() + html.size() / 16);
  std::vector<std::string> rowAlign;  // one per open row, nested tables included
  size_t at = 0;
  while (at < html.size()) {
    const size_t open = html.find('<', at);
    if (open == std::string::npos) {
      out.append(html, at, std::string::npos);
      break;
    }
    const size_t close = html.find('>', open);
    if (close == std::string::npos) {
      out.append(html, at, std::string::npos);
      break;
    }
    out.append(html, at, open - at);
    const std::string tag = html.substr(open + 1, close - open - 1);
    const std::string name = TagName(tag);
    if (name == "TR") {
      rowAlign.push_back(Attribute(tag, "ALIGN"));
    } else if (name == "/TR") {
      if (!rowAlign.empty()) rowAlign.pop_back();
    } else if ((name == "TD" || name == "TH") && !rowAlign.empty() && !rowAlign.back().empty() &&
               Attribute(tag, "ALIGN").empty()) {
      out += "<" + tag.substr(0, 2) + " ALIGN=" + rowAlign.back() + tag.substr(2) + ">";
      at = close + 1;
      continue;
    }
    out.append(html, open, close - open + 1);
    at = close + 1;
  }
  return out;
}

// --- layout ----------------------------------------------------------------

namespace {

// QTextDocument lets a cell squeeze a table of fixed width inside it; a
// browser widens the cell. The column gets the nested table's width.
void WidenCellsOfFixedTables(QTextFrame* frame) {
  for (auto it = frame->begin(); !it.atEnd(); ++it) {
    QTextFrame* child = it.currentFrame();
    if (!child) continue;
    WidenCellsOfFixedTables(child);
    auto* table = qobject_cast<QTextTable*>(child);
    auto* parent = table ? qobject_cast<QTextTable*>(table->parentFrame()) : nullptr;
    if (!parent) continue;
    const QTextTableFormat format = table->format();
    if (format.width().type() != QTextLength::FixedLength) continue;
    const QTextTableCell cell = parent->cellAt(table->firstPosition() - 1);
    if (!cell.isValid() || cell.columnSpan() != 1) continue;
    QTextTableFormat parentFormat = parent->format();
    QList<QTextLength> columns = parentFormat.columnWidthConstraints();
    columns.resize(parent->columns());
    const double need = format.width().rawValue() + format.leftMargin() + format.rightMargin() +
                        2 * (parentFormat.cellPadding() + parentFormat.border());
    QTextLength& column = columns[cell.column()];
    if (column.type() == QTextLength::FixedLength && column.rawValue() >= need) continue;
    column = QTextLength(QTextLength::FixedLength, need);
    parentFormat.setColumnWidthConstraints(columns);
    parent->setFormat(parentFormat);
  }
}

void CollectTables(QTextFrame* frame, QAbstractTextDocumentLayout* layout, std::vector<QRectF>& out) {
  for (auto it = frame->begin(); !it.atEnd(); ++it) {
    QTextFrame* child = it.currentFrame();
    if (!child) continue;
    if (qobject_cast<QTextTable*>(child)) out.push_back(layout->frameBoundingRect(child));
    CollectTables(child, layout, out);
  }
}

// The lowest point at or above `limit` (and below `top`) where a sheet may
// end without cutting any of the spans; `top` when there is none.
double BreakAbove(double top, double limit, const std::vector<std::pair<double, double>>& keep) {
  double y = limit;
  for (bool moved = true; moved && y > top;) {
    moved = false;
    for (const auto& [a, b] : keep) {
      if (a < y && y < b) {
        y = a;
        moved = true;
      }
    }
  }
  return y;
}

}  // namespace

HtmlPage::HtmlPage() {
  doc_.setDocumentMargin(0);
  // A browser's page text when a page names no face or size. No style hint:
  // it would pass to the faces the page names and override the system's
  // substitutes for them (Arial is a sans face wherever it is missing).
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSizeF(12);
  doc_.setDefaultFont(font);
}

Status HtmlPage::Load(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return Status::Failed(file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return Status::Failed(file.errorString().toStdString());
  const std::string markup = BrowserMarkup(bytes.toStdString());
  // The writers write UTF-8; a page from elsewhere may be in the Windows code page.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(QByteArray::fromStdString(markup));
  if (utf8.hasError()) text = QString::fromLatin1(markup.data(), static_cast<qsizetype>(markup.size()));

  doc_.setBaseUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath() + QLatin1Char('/')));
  doc_.setHtml(text);
  WidenCellsOfFixedTables(doc_.rootFrame());
  return Status::OK();
}

HtmlPage::Plan HtmlPage::Layout(double printableWidthInches, double printableHeightInches) {
  Plan plan;
  const double pageWidth = printableWidthInches * kUnitsPerInch;
  const double pageHeight = printableHeightInches * kUnitsPerInch;
  doc_.setTextWidth(pageWidth);
  plan.width = std::max(pageWidth, doc_.idealWidth());
  if (plan.width > pageWidth) doc_.setTextWidth(plan.width);
  plan.scale = pageWidth / plan.width;

  const double height = doc_.size().height();
  double sheet = pageHeight / plan.scale;
  if (height <= sheet || height <= sheet * kOneSheetLimit) {
    if (height > sheet) plan.scale *= sheet / height;
    plan.cuts.emplace_back(0, height);
    plan.shown.emplace_back(0, height + kBorder);
    return plan;
  }
  // Room for a border repeated at the top and the bottom of a sheet.
  sheet -= 2 * kBorder;

  // Sheets end between tables that fit on a sheet and between text lines.
  QAbstractTextDocumentLayout* layout = doc_.documentLayout();
  std::vector<QRectF> tables;
  CollectTables(doc_.rootFrame(), layout, tables);
  std::vector<std::pair<double, double>> tablesAndLines, lines;
  for (const QRectF& t : tables) {
    if (t.height() <= sheet) tablesAndLines.emplace_back(t.top(), t.bottom());
  }
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* text = b.layout();
    if (!text) continue;
    const double top = layout->blockBoundingRect(b).top() - text->boundingRect().top();
    for (int i = 0; i < text->lineCount(); ++i) {
      const QRectF r = text->lineAt(i).rect();
      lines.emplace_back(top + r.top(), top + r.bottom());
    }
  }
  tablesAndLines.insert(tablesAndLines.end(), lines.begin(), lines.end());

  for (double top = 0; top < height;) {
    const double limit = top + sheet;
    double bottom = height;
    if (limit < height) {
      bottom = BreakAbove(top, limit, tablesAndLines);
      // A table taller than what is left of a sheet after the one above it
      // still must not stop the page: then lines alone decide, then the sheet.
      if (bottom <= top) bottom = BreakAbove(top, limit, lines);
      if (bottom <= top) bottom = limit;
    }
    plan.cuts.emplace_back(top, bottom);
    top = bottom;
  }
  for (size_t i = 0; i < plan.cuts.size(); ++i) {
    const auto [top, bottom] = plan.cuts[i];
    auto throughTable = [&](double y) {
      return std::any_of(tables.begin(), tables.end(),
                         [y](const QRectF& t) { return t.top() < y && y < t.bottom(); });
    };
    const double from = i > 0 && throughTable(top) ? top - kBorder : top;
    const double to = i + 1 == plan.cuts.size() ? bottom + kBorder
                      : throughTable(bottom)    ? bottom + kBorder
                                                : bottom;
    plan.shown.emplace_back(from, to);
  }
  return plan;
}

void HtmlPage::Paint(QPainter& painter, QPagedPaintDevice& device, bool& first) {
  const QPageLayout page = device.pageLayout();
  const QRectF printable = page.paintRect(QPageLayout::Inch);
  const Plan plan = Layout(printable.width(), printable.height());
  const double dpi = device.logicalDpiX();
  const double unit = plan.scale * dpi / kUnitsPerInch;  // device pixels per layout unit
  const double left = (printable.width() * dpi - plan.width * unit) / 2;

  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  for (const auto& [top, end] : plan.shown) {
    if (!first) device.newPage();
    first = false;
    painter.save();
    painter.translate(left, 0);
    painter.scale(unit, unit);
    painter.translate(0, -top);
    context.clip = QRectF(-kBorder, top, plan.width + 2 * kBorder, end - top);
    painter.setClipRect(context.clip);
    doc_.documentLayout()->draw(&painter, context);
    painter.restore();
  }
}

}  // namespace zelta
