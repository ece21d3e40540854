#pragma once
// The HTML page builder of the printed reports. A page (KelHtml) holds an
// ordered list of items: text, raw HTML, pictures and tables. Neither the page
// nor a table owns the items it points to; the report writer keeps them alive
// until Punch has run (KelHtmlPool does that bookkeeping).
//
// The output is old-style HTML with upper-case tags and colour names, exact to
// the byte, because the print pipeline prints these files as they stand. Text
// is UTF-8 in memory; the file is plain ASCII: every character beyond ASCII is
// written as a numeric character reference (&#233;), which reads the same in
// QTextDocument and in any browser whatever encoding it assumes. Line ends in
// the file are CR LF.
//
// The head carries a short print style for a director who prints the kept
// pages from a browser: a margin, no card or heat table split between sheets,
// and a scale for pages that would run off one sheet. The race program's own printing reads
// the same files with Qt's rich text, which ignores all of it and fits pages
// itself.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kel/KelExport.h"

namespace zelta {

class Prompter;
class FileOps;

// Placement codes of table cells, one numbering for both directions. The
// vertical code uses only top and bottom, the horizontal one centre, left, right.
enum KelPlace : int { KelCenter = 0, KelTop = 1, KelBottom = 2, KelLeft = 3, KelRight = 4 };

// Cell shades: 0 black, 200 gray, anything else white.
enum KelShade : int { KelBlack = 0, KelGray = 200, KelWhite = 255 };

class KEL_API KelHtmlItem {
 public:
  virtual ~KelHtmlItem();

  // Appends the item's HTML. A nonzero suppressCenter keeps it from writing
  // CENTER tags (tables pass it to their cells once a row has set ALIGN).
  virtual void ToString(std::string& out, int suppressCenter) const = 0;

  // An empty argument leaves the setting as it was.
  void SetFont(std::string_view face);
  void SetFontColor(std::string_view color);
  void SetFontSize(std::string_view size);
  void SetCenter(int center) { center_ = center; }

  const std::string& GetFont() const { return fontFace_; }
  const std::string& GetFontColor() const { return fontColor_; }
  const std::string& GetFontSize() const { return fontSize_; }
  int GetCenter() const { return center_; }

 protected:
  KelHtmlItem() = default;
  KelHtmlItem(const KelHtmlItem&) = default;
  KelHtmlItem& operator=(const KelHtmlItem&) = default;

  // The CENTER and FONT tags around an item's own text. Open returns whether
  // it opened a FONT tag; Close takes that answer back.
  bool Open(std::string& out, int suppressCenter) const;
  void Close(std::string& out, int suppressCenter, bool fontTagOpen) const;

 private:
  std::string fontSize_ = "2";
  std::string fontColor_ = "BLACK";
  std::string fontFace_ = "Verdana";
  int center_ = 1;
};

// Text, written as it stands: it may hold markup such as "&nbsp;" or "<BR>".
// Put user data (names) through KelHtmlEscape first.
class KEL_API KelHtmlText : public KelHtmlItem {
 public:
  KelHtmlText();
  explicit KelHtmlText(std::string text);
  ~KelHtmlText() override;

  void SetText(std::string_view text) { text_ = text; }
  void SetBold(unsigned char bold) { bold_ = bold != 0 ? 1 : 0; }
  const std::string& GetText() const { return text_; }
  int GetBold() const { return bold_; }

  void ToString(std::string& out, int suppressCenter) const override;

 private:
  std::string text_;
  int bold_ = 0;
};

// Raw HTML with no CENTER or FONT tags of its own; font and centre settings
// have no effect on it.
class KEL_API KelHtmlString : public KelHtmlItem {
 public:
  KelHtmlString();
  explicit KelHtmlString(std::string html);
  ~KelHtmlString() override;

  void SetString(std::string_view html) { html_ = html; }
  const std::string& GetString() const { return html_; }

  void ToString(std::string& out, int suppressCenter) const override;

 private:
  std::string html_;
};

class KEL_API KelHtmlImage : public KelHtmlItem {
 public:
  KelHtmlImage();
  explicit KelHtmlImage(std::string url);
  ~KelHtmlImage() override;

  void SetURL(std::string_view url) { url_ = url; }
  void SetOutlineWidth(int width);
  const std::string& GetURL() const { return url_; }
  const std::string& GetOutlineWidth() const { return outlineWidth_; }

  void ToString(std::string& out, int suppressCenter) const override;

 private:
  std::string outlineWidth_ = "0";
  std::string url_;
};

// A table of up to 400 rows of up to 400 cells. Cells are stored as they are
// added (a heat card uses a few dozen of the 160 000 places), so a report can
// hold thousands of tables at once.
class KEL_API KelHtmlTable : public KelHtmlItem {
 public:
  static constexpr int kMaxRows = 400;
  static constexpr int kMaxCols = 400;

  KelHtmlTable();
  explicit KelHtmlTable(const KelHtmlItem* title);
  KelHtmlTable(const KelHtmlItem* title, std::string padding);
  ~KelHtmlTable() override;

  void SetTitle(const KelHtmlItem* title) { title_ = title; }
  void SetOutlineWidth(int width) { outlineWidth_ = width; }
  // Assigned as given; an empty width or height writes no attribute.
  void SetWidth(std::string_view width) { width_ = width; }
  void SetHeight(std::string_view height) { height_ = height; }
  void SetPadding(std::string_view padding) { padding_ = padding; }
  void SetBgColor(std::string_view color) { bgColor_ = color; }

  // The shade of cell (row, column), before or after the cell is added.
  // Places outside 0-399 are ignored.
  void SetItemBgColor(int row, int column, int shade);
  // Appends a cell to the row. A row outside 0-399 and a 401st cell are ignored.
  void AddColItem(const KelHtmlItem* item, int row, int hPlace, int vPlace);

  const KelHtmlItem* GetTitle() const { return title_; }
  int GetOutlineWidth() const { return outlineWidth_; }
  const std::string& GetWidth() const { return width_; }
  const std::string& GetHeight() const { return height_; }
  const std::string& GetPadding() const { return padding_; }
  const std::string& GetBgColor() const { return bgColor_; }
  // The number of rows, up to the highest row used.
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  // The highest column index (0-based) used in any row.
  int GetWidestCol() const { return widestCol_; }
  int GetColCount(int row) const;
  const KelHtmlItem* GetColItem(int row, int column) const;
  int GetItemBgColor(int row, int column) const;

  void ToString(std::string& out, int suppressCenter) const override;

 private:
  struct Cell {
    const KelHtmlItem* item;
    int hPlace;
    int vPlace;
  };
  struct Shade {
    int place;  // row * kMaxCols + column
    int shade;
  };

  int outlineWidth_ = 1;
  std::string width_;
  std::string height_;
  std::string padding_ = "4";
  const KelHtmlItem* title_ = nullptr;
  std::string bgColor_ = "WHITE";
  int widestCol_ = 0;
  std::vector<std::vector<Cell>> rows_;  // grows to the highest row used
  std::vector<Shade> shades_;            // sorted by place; only shades other than 255
};

class KEL_API KelHtml {
 public:
  KelHtml();
  virtual ~KelHtml();

  void SetTitle(std::string_view title) { title_ = title; }
  void SetBgImage(std::string_view image) { bgImage_ = image; }
  void SetURL(std::string_view url) { url_ = url; }
  // How much a browser shrinks the page when it prints it (the race
  // program's own printing fits pages itself): below 1 for a page that would
  // run off its sheet as it stands. 1, the default, prints it as it is.
  void SetPrintScale(double scale) { printScale_ = scale; }
  double GetPrintScale() const { return printScale_; }
  std::string GetURL() const { return url_; }
  const std::string& GetTitle() const { return title_; }
  const std::string& GetBgImage() const { return bgImage_; }

  void AddItem(const KelHtmlItem* item) { items_.push_back(item); }
  const std::vector<const KelHtmlItem*>& GetItems() const { return items_; }

  // The page as composed: UTF-8, "\n" line ends.
  std::string Compose() const;
  // The bytes Punch writes: Compose() in ASCII with CR LF line ends.
  std::string FileBytes() const;

  // Writes the file at the URL (a work file renamed over it when complete, so
  // a failed write never leaves half a page). On failure shows "Can't open
  // file ..." or "Can't write file ..." with the cause's number and returns
  // false; the page is unchanged and can be written again.
  bool Punch(Prompter& prompter) const;
  bool Punch(Prompter& prompter, FileOps& ops) const;
  // Punch in two steps, for a report whose pages must land together.
  // PunchWork writes the page into a work file of its own beside its file
  // and leaves it there (work receives its path); PunchPlace renames a work
  // file over the page file at url (where a symbolic link there leads). A
  // failure shows Punch's message and leaves no work file behind.
  bool PunchWork(Prompter& prompter, FileOps& ops, std::string& work) const;
  static bool PunchPlace(const std::string& url, const std::string& work, Prompter& prompter, FileOps& ops);

 private:
  std::string bgImage_;
  std::string url_ = "C:/KelHtml.html";
  std::string title_;
  double printScale_ = 1;
  std::vector<const KelHtmlItem*> items_;
};

// The face list of a page: Verdana where it is installed, else faces alike,
// ending in the generic face so no browser falls back to a serif.
inline constexpr const char* kKelPageFaces = "Verdana, DejaVu Sans, Arial, sans-serif";

// The page's print style for a browser, with the page scaled by `scale`
// when that is below 1 (see KelHtml::SetPrintScale).
KEL_API std::string KelHtmlPrintStyle(double scale);

// Escapes &, <, > and " so that user data (a pilot's name) shows as written.
KEL_API std::string KelHtmlEscape(std::string_view text);

// UTF-8 page text to the bytes of the page file: characters beyond ASCII as
// numeric references (a broken UTF-8 byte as U+FFFD), LF as CR LF.
KEL_API std::string KelHtmlFileText(std::string_view page);

// Keeps the items of one report alive until the report is done, so a writer
// can make thousands of items without deleting each one by hand.
class KelHtmlPool {
 public:
  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    auto item = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
  }
  size_t Size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<KelHtmlItem>> items_;
};

}  // namespace zelta
