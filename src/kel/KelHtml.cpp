/*
 * Builds a report page as one string and puts it on disk by way of a work file. Compose walks the
 * page's items in the order they were added; each appends its markup to the shared string, and a
 * table calls its title and cell items in turn, so tables nest by recursion. The composed text is
 * then turned into the file's bytes, written to the work file and renamed over the target. Items
 * are held by bare pointer and must outlive the last call that composes the page. A recorder
 * wrapped around the file operations keeps the first cause of failure for the message.
 */
#include "kel/KelHtml.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelTexts.h"

namespace zelta {

namespace {

// Folds A to Z only, so the result does not depend on the locale; bytes beyond ASCII must match
// exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A shade other than the two tested reads as white, so an unlisted number still gives a valid
// colour name.
const char* ShadeName(int shade) {
  if (shade == KelBlack) return "BLACK";
  if (shade == KelGray) return "GRAY";
  return "WHITE";
}

// Codes other than top and bottom write no attribute and leave the vertical placement to the
// browser.
void AppendVAlign(std::string& out, int vPlace) {
  if (vPlace == KelTop)
    out += " VALIGN=top";
  else if (vPlace == KelBottom)
    out += " VALIGN=bottom";
}

// Remembers the cause of the first failing step of a save, so the message can
// tell "can't open" from "can't write" and give the system's error number.
class CauseRecorder : public FileOps {
 public:
  // Only a reference is kept, so the wrapped operations must outlive the recorder.
  explicit CauseRecorder(FileOps& inner) : inner_(inner) {}

  int Create(const std::string& path) override {
    int fd = inner_.Create(path);
    // A work file name another save holds is not a failure: another name is tried.
    if (fd < 0 && errno != EEXIST) Note(EIO, true);
    return fd;
  }
  long Write(int fd, const char* data, size_t n) override {
    long done = inner_.Write(fd, data, n);
    // EINTR is passed over because a write interrupted by a signal can be repeated and is no cause
    // of failure in itself.
    if (done < 0 && errno != EINTR) Note(EIO, false);
    // A write that returns 0 reports no error, so errno may hold an old value; it is not read, and
    // a full disk is recorded instead.
    if (done == 0) Note(ENOSPC, false, false);
    return done;
  }
  bool Sync(int fd) override { return Check(inner_.Sync(fd)); }
  bool Close(int fd) override { return Check(inner_.Close(fd)); }
  bool Rename(const std::string& from, const std::string& to) override {
    return Check(inner_.Rename(from, to));
  }
  bool Link(const std::string& from, const std::string& to) override { return Check(inner_.Link(from, to)); }
  // Removing the work file is clean-up after a failure; its own failure is not the cause.
  bool Remove(const std::string& path) override { return inner_.Remove(path); }

  bool OpenFailed() const { return openFailed_; }
  unsigned Cause() const { return cause_; }

 private:
  bool Check(bool ok) {
    if (!ok) Note(EIO, false);
    return ok;
  }
  // The first cause wins, since a later failure, such as a close after a failed write, would hide
  // it. Call it straight after the failing step, before errno can change. Both fallbacks in use
  // are nonzero, so a cause of 0 means that nothing was noted.
  void Note(int fallback, bool open, bool useErrno = true) {
    if (cause_ != 0) return;
    int e = useErrno && errno != 0 ? errno : fallback;
    cause_ = static_cast<unsigned>(e);
    openFailed_ = open;
  }

  FileOps& inner_;
  unsigned cause_ = 0;
  bool openFailed_ = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// KelHtmlItem

KelHtmlItem::~KelHtmlItem() = default;

void KelHtmlItem::SetFont(std::string_view face) {
  if (!face.empty()) fontFace_ = face;
}

void KelHtmlItem::SetFontColor(std::string_view color) {
  if (!color.empty()) fontColor_ = color;
}

void KelHtmlItem::SetFontSize(std::string_view size) {
  if (!size.empty()) fontSize_ = size;
}

// CENTER is opened outside FONT and Close ends them in reverse order, so both calls need the same
// suppressCenter. Defaults are compared without regard to case. For red text in Verdana size 2,
// the FONT tag carries COLOR alone.
bool KelHtmlItem::Open(std::string& out, int suppressCenter) const {
  if (center_ != 0 && suppressCenter == 0) out += "<CENTER>";
  const bool defaultColor = EqualsNoCase(fontColor_, "BLACK");
  const bool defaultSize = EqualsNoCase(fontSize_, "2");
  const bool defaultFace = EqualsNoCase(fontFace_, "Verdana");
  // The page's own font is Verdana size 2 in black, so defaults need no tag.
  if (defaultColor && defaultSize && defaultFace) return false;
  out += "<FONT";
  if (!defaultColor) {
    out += " COLOR=";
    out += fontColor_;
  }
  if (!defaultSize) {
    out += " SIZE=";
    out += fontSize_;
  }
  if (!defaultFace) {
    out += " FACE=\"";
    out += fontFace_;
    out += "\"";
  }
  out += ">";
  return true;
}

void KelHtmlItem::Close(std::string& out, int suppressCenter, bool fontTagOpen) const {
  if (fontTagOpen) out += "</FONT>";
  if (center_ != 0 && suppressCenter == 0) out += "</CENTER>";
}

// ---------------------------------------------------------------------------
// Text, raw HTML, picture

KelHtmlText::KelHtmlText() = default;
KelHtmlText::KelHtmlText(std::string text) : text_(std::move(text)) {}
KelHtmlText::~KelHtmlText() = default;

void KelHtmlText::ToString(std::string& out, int suppressCenter) const {
  const bool font = Open(out, suppressCenter);
  if (bold_ != 0) out += "<B>";
  out += text_;
  if (bold_ != 0) out += "</B>";
  Close(out, suppressCenter, font);
}

KelHtmlString::KelHtmlString() = default;
KelHtmlString::KelHtmlString(std::string html) : html_(std::move(html)) {}
KelHtmlString::~KelHtmlString() = default;

void KelHtmlString::ToString(std::string& out, int) const { out += html_; }

KelHtmlImage::KelHtmlImage() : url_("C:/") {}
KelHtmlImage::KelHtmlImage(std::string url) : url_(std::move(url)) {}
KelHtmlImage::~KelHtmlImage() = default;

void KelHtmlImage::SetOutlineWidth(int width) { outlineWidth_ = std::to_string(width); }

void KelHtmlImage::ToString(std::string& out, int suppressCenter) const {
  const bool font = Open(out, suppressCenter);
  out += "<IMG SRC=\"";
  out += url_;
  out += "\" BORDER=";
  out += outlineWidth_;
  out += ">";
  Close(out, suppressCenter, font);
}

// ---------------------------------------------------------------------------
// KelHtmlTable

KelHtmlTable::KelHtmlTable() = default;
KelHtmlTable::KelHtmlTable(const KelHtmlItem* title) : title_(title) {}
KelHtmlTable::KelHtmlTable(const KelHtmlItem* title, std::string padding)
    : padding_(std::move(padding)), title_(title) {}
KelHtmlTable::~KelHtmlTable() = default;

// The new cell's column is the row's present cell count, so the order of calls sets the places
// from left to right. Rows skipped over stay empty: a first cell added to row 3 makes four rows,
// of which ToString writes one.
void KelHtmlTable::AddColItem(const KelHtmlItem* item, int row, int hPlace, int vPlace) {
  if (row < 0 || row >= kMaxRows) return;
  if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
  auto& cells = rows_[static_cast<size_t>(row)];
  const int column = static_cast<int>(cells.size());
  if (column >= kMaxCols) return;
  // This is an index, not a count: a table with one cell per row keeps 0, the same as an empty
  // table.
  if (column > widestCol_) widestCol_ = column;
  cells.push_back({item, hPlace, vPlace});
}

void KelHtmlTable::SetItemBgColor(int row, int column, int shade) {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxCols) return;
  // Columns stay below 400, so no two cells share a number: row 2, column 3 gives 803, and row 3,
  // column 0 gives 1200.
  const int place = row * kMaxCols + column;
  auto it = std::lower_bound(shades_.begin(), shades_.end(), place,
                             [](const Shade& s, int p) { return s.place < p; });
  const bool found = it != shades_.end() && it->place == place;
  // White is what a place without an entry reads as, so setting it drops the entry instead of
  // storing one.
  if (shade == KelWhite) {
    if (found) shades_.erase(it);
  } else if (found) {
    it->shade = shade;
  } else {
    // The iterator stands at the first larger place, so inserting here keeps the order that both
    // binary searches depend on.
    shades_.insert(it, {place, shade});
  }
}

// The cell itself need not exist: a place with no stored shade, or one outside the table's limits,
// reads as white.
int KelHtmlTable::GetItemBgColor(int row, int column) const {
  if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxCols) return KelWhite;
  const int place = row * kMaxCols + column;
  auto it = std::lower_bound(shades_.begin(), shades_.end(), place,
                             [](const Shade& s, int p) { return s.place < p; });
  return it != shades_.end() && it->place == place ? it->shade : KelWhite;
}

int KelHtmlTable::GetColCount(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return 0;
  return static_cast<int>(rows_[static_cast<size_t>(row)].size());
}

// GetColCount gives 0 for a row that is not there, so the column test guards the row index as
// well. Null is also the answer for a cell that was added with a null item.
const KelHtmlItem* KelHtmlTable::GetColItem(int row, int column) const {
  if (column < 0 || column >= GetColCount(row)) return nullptr;
  return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)].item;
}

// The caller's suppressCenter governs only the table's own tags and its title; the cells are given
// the local aligned flag instead.
void KelHtmlTable::ToString(std::string& out, int suppressCenter) const {
  const bool font = Open(out, suppressCenter);

  out += "\n<TABLE BORDER=";
  out += std::to_string(outlineWidth_);
  out += " BGCOLOR=";
  out += bgColor_;
  out += " CELLPADDING=";
  out += padding_;
  out += " CELLSPACING=0";
  if (!width_.empty()) {
    out += " WIDTH=";
    out += width_;
  }
  if (!height_.empty()) {
    out += " HEIGHT=";
    out += height_;
  }
  out += ">";

  // A title only makes sense above two or more columns.
  if (title_ != nullptr && widestCol_ != 0) {
    out += "\n<TR><TD COLSPAN=";
    // The widest index is one less than the column count: index 2 means three columns, so COLSPAN
    // is 3.
    out += std::to_string(widestCol_ + 1);
    out += " ALIGN=CENTER>";
    title_->ToString(out, suppressCenter);
    out += "</TD></TR>";
  }

  // Once a row or cell has set ALIGN, the cells place their items themselves and
  // CENTER tags would only fight it; the flag stays set for the rest of the table.
  int aligned = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const auto& cells = rows_[r];
    // An empty row writes nothing, yet r still counts it, so the shades of later rows stay with
    // their own cells.
    if (cells.empty()) continue;
    out += "\n<TR";
    // The first cell's two placement codes stand for the whole row.
    AppendVAlign(out, cells.front().vPlace);
    switch (cells.front().hPlace) {
      case KelCenter:
        out += " ALIGN=center";
        aligned = 1;
        break;
      case KelLeft:
        out += " ALIGN=left";
        aligned = 1;
        break;
      case KelRight:
        out += " ALIGN=right";
        aligned = 1;
        break;
      default:
        break;
    }
    out += ">";
    for (size_t c = 0; c < cells.size(); ++c) {
      const Cell& cell = cells[c];
      out += "\n<TD";
      AppendVAlign(out, cell.vPlace);
      // Centre writes no attribute on the cell, so such a cell follows the row's ALIGN, if there
      // is one.
      if (cell.hPlace == KelLeft) {
        out += " ALIGN=left";
        aligned = 1;
      } else if (cell.hPlace == KelRight) {
        out += " ALIGN=right";
        aligned = 1;
      }
      out += " BGCOLOR=";
      out += ShadeName(GetItemBgColor(static_cast<int>(r), static_cast<int>(c)));
      out += ">";
      // A null item leaves the cell empty, but it still takes up its column and shows its shade.
      if (cell.item != nullptr) cell.item->ToString(out, aligned);
      out += "</TD>";
    }
    out += "\n</TR>";
  }

  out += "\n</TABLE>";
  Close(out, suppressCenter, font);
}

// ---------------------------------------------------------------------------
// KelHtml

KelHtml::KelHtml() = default;
KelHtml::~KelHtml() = default;

std::string KelHtml::Compose() const {
  std::string page = "<HTML><HEAD><TITLE>";
  page += title_;
  page += "</TITLE>";
  // No closing HEAD tag is written: HTML allows it to be left out, and BODY ends the head.
  page += KelHtmlPrintStyle(printScale_);
  if (!bgImage_.empty()) {
    page += "<BODY BACKGROUND=";
    page += bgImage_;
    page += ">";
  } else {
    page += "<BODY>";
  }
  page += "<FONT COLOR=BLACK SIZE=2 FACE=\"";
  page += kKelPageFaces;
  page += "\">";
  // Page items stand in no aligned cell, so they get 0 and may write their CENTER tags.
  for (const KelHtmlItem* item : items_) {
    if (item != nullptr) item->ToString(page, 0);
  }
  page += "</FONT></BODY></HTML>";
  return page;
}

std::string KelHtmlPrintStyle(double scale) {
  // Print only, so a page on screen looks as it always has. The cards and
  // heats are the nested tables; a browser moves one that would not fit to
  // the next sheet. The outer tables of the heat sheets and the pilot listing
  // run over several sheets and must be free to break between their rows.
  std::string style =
      "<STYLE>@page { margin: 0.25in } @media print { TABLE TABLE, TR { page-break-inside: avoid }";
  // A scale of 0 or less, or of 1 or more, writes no zoom at all.
  if (scale > 0 && scale < 1) {
    char zoom[32];
    // The floor keeps a tiny scale from being rounded to 0.000: 0.001 is raised to 0.01. Trailing
    // zeros are then trimmed, so 0.75 is printed as 0.750 and written as 0.75.
    std::snprintf(zoom, sizeof zoom, "%.3f", std::max(scale, 0.01));
    std::string z = zoom;
    while (z.back() == '0') z.pop_back();
    style += " BODY { zoom: " + z + " }";
  }
  style += " }</STYLE>";
  return style;
}

std::string KelHtml::FileBytes() const { return KelHtmlFileText(Compose()); }

bool KelHtml::Punch(Prompter& prompter) const { return Punch(prompter, RealFileOps()); }

namespace {
// SaveTarget does not go through the recorder, so when it fails the cause is still 0; EIO then
// stands in, with the "can't write" message.
void ShowPunchFailure(const std::string& url, const CauseRecorder& recorder, Prompter& prompter) {
  const unsigned cause = recorder.Cause() != 0 ? recorder.Cause() : static_cast<unsigned>(EIO);
  const int id = recorder.OpenFailed() ? kel_text::kCantOpenFile : kel_text::kCantWriteFile;
  prompter.Error(Msg(id, url.c_str(), cause));
}
}  // namespace

// The second step runs only once the first has filled in work. Each step shows its own message, so
// a failed save gives just one.
bool KelHtml::Punch(Prompter& prompter, FileOps& ops) const {
  std::string work;
  return PunchWork(prompter, ops, work) && PunchPlace(url_, work, prompter, ops);
}

// SaveTarget must come first, as the work file is made for the path it yields. On true the work
// file is left to the caller, who has to pass it to PunchPlace or remove it.
bool KelHtml::PunchWork(Prompter& prompter, FileOps& ops, std::string& work) const {
  CauseRecorder recorder(ops);
  std::string target;
  if (SaveTarget(url_, target).ok() && WriteWorkFile(target, FileBytes(), work, recorder).ok()) return true;
  ShowPunchFailure(url_, recorder, prompter);
  return false;
}

// Needs only the two paths, so a report can write the work files of its pages first and place them
// once all are written. The target is worked out again from url, which must be the one PunchWork
// used.
bool KelHtml::PunchPlace(const std::string& url, const std::string& work, Prompter& prompter, FileOps& ops) {
  CauseRecorder recorder(ops);
  std::string target;
  if (SaveTarget(url, target).ok() && recorder.Rename(work, target)) return true;
  // Runs for a failed SaveTarget as well as a failed rename. The recorder notes nothing for a
  // removal, so the message still gives the earlier cause.
  recorder.Remove(work);
  ShowPunchFailure(url, recorder, prompter);
  return false;
}

// ---------------------------------------------------------------------------
// Text helpers

std::string KelHtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is enough: the four marks are ASCII, and no byte of a longer UTF-8
  // character is. Escape a text once only, as a second run would escape the ampersands written by
  // the first.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// ASCII bytes are copied, a well-formed UTF-8 sequence becomes one decimal reference, and a byte
// that starts no such sequence becomes one replacement sign.
std::string KelHtmlFileText(std::string_view page) {
  std::string out;
  // The extra eighth is only a first guess at the added bytes; the string grows beyond it when
  // needed.
  out.reserve(page.size() + page.size() / 8);
  const size_t n = page.size();
  size_t i = 0;
  while (i < n) {
    const auto c = static_cast<unsigned char>(page[i]);
    if (c == '\n') {
      // Text-mode storage: every line feed gets its carriage return, even one
      // that already follows a carriage return.
      out += "\r\n";
      ++i;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t len = 0;
    uint32_t cp = 0;
    uint32_t least = 0;
    // The lead byte gives the length and the top bits, and least is the smallest code point that
    // needs that length. A stray continuation byte, or one from F8 up, matches no case and leaves
    // len at 0.
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1Fu, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0Fu, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07u, least = 0x10000;
    }
    // The length is tested before the following bytes are read, so a character cut off at the end
    // of the page is not read past it.
    bool good = len != 0 && i + len <= n;
    for (size_t k = 1; good && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(page[i + k]);
      if ((cc & 0xC0) != 0x80) good = false;
      // Each continuation byte adds six bits. For é, the bytes C3 A9, cp starts at 3 and becomes 3
      // * 64 + 41 = 233.
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Turns down overlong forms, values above the Unicode range and UTF-16 surrogates. C0 80
    // decodes to 0, which is below 0x80, and so ends up as two replacement signs.
    if (good && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
    if (!good) {
      // A stray byte is not a character; show the replacement sign and go on.
      out += "&#65533;";
      // Only the one byte is skipped, so a good character right after a broken lead byte survives:
      // C3 followed by "A" gives the sign and then "A".
      ++i;
      continue;
    }
    out += "&#";
    out += std::to_string(cp);
    out += ';';
    i += len;
  }
  return out;
}

}  // namespace zelta
