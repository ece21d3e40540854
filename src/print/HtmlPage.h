#pragma once
// One report page file laid out for paper: the page is read into a
// QTextDocument with its folder as the base (so "img/..." pictures show),
// shrunk to the printable width, and cut into sheets where no card table is
// split. Pages that run a little over one sheet (four cards, eight heat
// results) are shrunk onto one sheet instead.
#include <QPageLayout>
#include <QTextDocument>
#include <string>
#include <utility>
#include <vector>

#include "common/Status.h"

class QPagedPaintDevice;
class QPainter;

namespace zelta {

// Where the pages are printed: the sheet and its printable area.
struct Paper {
  QPageLayout layout;
  // Pages are never printed closer to the sheet's edge than this.
  static constexpr double kMinMarginMm = 6.35;
  // The paper of this place: Letter where the system's locale measures in
  // inches, else A4.
  static Paper LocaleDefault();
  // A sheet of the given size in millimetres, with the printer's margins
  // (raised to the minimum).
  static Paper Sheet(double widthMm, double heightMm, double left, double top, double right, double bottom);
};

class HtmlPage {
 public:
  // Pages whose content runs up to this many sheets are shrunk onto one.
  static constexpr double kOneSheetLimit = 1.5;
  // Layout units per inch: the page's pixels are the browser's 1/96 inch.
  static constexpr double kUnitsPerInch = 96.0;
  // Room for a table border drawn across the edge of what a sheet shows.
  static constexpr double kBorder = 2.0;

  HtmlPage();
  // Reads the page file; a failure carries the reason it cannot be read.
  Status Load(const std::string& path);

  // How the page goes onto sheets of a printable area (inches).
  struct Plan {
    double scale = 1.0;                           // sheet inches per layout inch
    double width = 0;                             // layout width of the page (units)
    std::vector<std::pair<double, double>> cuts;  // each sheet's [top, bottom) in layout units
    // What each sheet shows: its cut, and where the cut runs between the
    // rows of a table too tall for a sheet, the border at the cut on both
    // sheets.
    std::vector<std::pair<double, double>> shown;
  };
  Plan Layout(double printableWidthInches, double printableHeightInches);

  // Paints the page onto a paged device the painter is open on, a new sheet
  // before each one but the very first of the device (`first` tracks that).
  void Paint(QPainter& painter, QPagedPaintDevice& device, bool& first);

  QTextDocument& Document() { return doc_; }

 private:
  QTextDocument doc_;
};

// Makes the page markup read as a browser reads it where QTextDocument
// differs: a row's ALIGN passes to the cells of the row that have none.
std::string BrowserMarkup(const std::string& html);

}  // namespace zelta
