#pragma once
// Reads the tables of a report page back into rows and cells, so a test can
// compare a page cell by cell with what the report should hold.
#include <stdexcept>
#include <string>
#include <vector>

namespace zelta {

struct HtmlTable;

struct HtmlCell {
  std::string attrs;              // the TD's attributes, e.g. " ALIGN=left BGCOLOR=WHITE"
  std::string inner;              // everything between the TD's tags
  std::vector<HtmlTable> tables;  // tables inside the cell, in order

  // The cell's text without tags and line ends (nested tables included).
  std::string Text() const {
    std::string out;
    bool inTag = false;
    for (char c : inner) {
      if (c == '<')
        inTag = true;
      else if (c == '>')
        inTag = false;
      else if (!inTag && c != '\r' && c != '\n')
        out += c;
    }
    return out;
  }
};

struct HtmlRow {
  std::string attrs;
  std::vector<HtmlCell> cells;
  // The title row a table writes when it has a title and some row has 2+ cells.
  bool IsTitle() const { return cells.size() == 1 && cells[0].attrs.rfind(" COLSPAN=", 0) == 0; }
};

struct HtmlTable {
  std::string attrs;
  std::vector<HtmlRow> rows;

  const HtmlRow* Title() const { return !rows.empty() && rows[0].IsTitle() ? &rows[0] : nullptr; }
  // The rows after the title row, by index.
  size_t BodySize() const { return rows.size() - (Title() != nullptr ? 1 : 0); }
  const HtmlRow& BodyRow(size_t i) const { return rows.at(i + (Title() != nullptr ? 1 : 0)); }
  std::vector<std::string> RowTexts(size_t bodyRow) const {
    std::vector<std::string> out;
    for (const HtmlCell& c : BodyRow(bodyRow).cells) out.push_back(c.Text());
    return out;
  }
};

class HtmlTableReader {
 public:
  explicit HtmlTableReader(const std::string& html) : s_(html) {}

  // The tables at page level, in order.
  std::vector<HtmlTable> TopTables() {
    std::vector<HtmlTable> out;
    for (;;) {
      size_t at = s_.find("<TABLE", pos_);
      if (at == std::string::npos) return out;
      pos_ = at;
      out.push_back(Table());
    }
  }

 private:
  std::string Attrs() {
    size_t close = s_.find('>', pos_);
    if (close == std::string::npos) throw std::runtime_error("unclosed tag");
    size_t nameEnd = s_.find_first_of(" >", pos_);
    std::string attrs = s_.substr(nameEnd, close - nameEnd);
    pos_ = close + 1;
    return attrs;
  }
  bool At(const char* tag) const { return s_.compare(pos_, std::char_traits<char>::length(tag), tag) == 0; }

  HtmlTable Table() {
    HtmlTable t;
    t.attrs = Attrs();
    for (;;) {
      size_t next = s_.find('<', pos_);
      if (next == std::string::npos) throw std::runtime_error("unclosed TABLE");
      pos_ = next;
      if (At("</TABLE>")) {
        pos_ += 8;
        return t;
      }
      if (At("<TR")) {
        t.rows.push_back(Row());
      } else {
        ++pos_;
      }
    }
  }

  HtmlRow Row() {
    HtmlRow r;
    r.attrs = Attrs();
    for (;;) {
      size_t next = s_.find('<', pos_);
      if (next == std::string::npos) throw std::runtime_error("unclosed TR");
      pos_ = next;
      if (At("</TR>")) {
        pos_ += 5;
        return r;
      }
      if (At("<TD")) {
        r.cells.push_back(Cell());
      } else {
        ++pos_;
      }
    }
  }

  HtmlCell Cell() {
    HtmlCell c;
    c.attrs = Attrs();
    const size_t begin = pos_;
    for (;;) {
      size_t next = s_.find('<', pos_);
      if (next == std::string::npos) throw std::runtime_error("unclosed TD");
      pos_ = next;
      if (At("</TD>")) {
        c.inner = s_.substr(begin, pos_ - begin);
        pos_ += 5;
        return c;
      }
      if (At("<TABLE")) {
        c.tables.push_back(Table());
      } else {
        ++pos_;
      }
    }
  }

  const std::string& s_;
  size_t pos_ = 0;
};

// The zoom of a page's print style ("0.32"); empty when it prints unscaled.
inline std::string PrintZoom(const std::string& html) {
  const size_t at = html.find("BODY { zoom: ");
  if (at == std::string::npos || at > html.find("</STYLE>")) return {};
  const size_t from = at + 13;
  return html.substr(from, html.find(' ', from) - from);
}

inline std::vector<HtmlTable> ReadTables(const std::string& html) {
  return HtmlTableReader(html).TopTables();
}

}  // namespace zelta
