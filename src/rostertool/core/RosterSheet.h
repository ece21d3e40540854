#pragma once
// The roster as a spreadsheet file: an .xlsx (Office Open XML) or an .ods
// (OpenDocument) workbook of one sheet, every cell a text cell, so that
// numbers with leading zeros, long digit strings and formula-like names stay
// exactly as they are.
//
// Both formats are ZIP files of XML parts. libzip reads and writes the
// container for both (one library, and it builds the workbook in memory, so
// the file is saved through the same atomic save as the CSV); libxml2 parses
// the parts. libxml2 is preferred over expat here because its tree keeps the
// code that walks shared strings, relationships and repeated ODF rows short.
#include <string>
#include <string_view>
#include <vector>

#include "common/Status.h"

namespace zelta {

namespace rostertool {

enum class TableFormat { Csv, Xlsx, Ods };

// By the path's extension, in any case: ".xlsx", ".ods", anything else CSV.
TableFormat FormatOfPath(const std::string& path);

// One row of the first sheet: its number as the spreadsheet shows it (from 1)
// and its cells from column A on, as text.
struct SheetRow {
  int number = 0;
  std::vector<std::string> cells;
};

// Whether every character of the text can stand in a cell of the format:
// .ods (XML 1.0) has no way to hold control characters other than tab,
// line feed and carriage return; .xlsx escapes them.
bool SheetCanHold(TableFormat format, std::string_view text);

// A workbook of one sheet "Pilots" holding rows (the first is the titles),
// every cell typed as text. Fails only when the container cannot be built
// or a text cannot be held (SheetCanHold).
Status WriteSheet(TableFormat format, const std::vector<std::vector<std::string>>& rows, std::string& bytes);

// The rows of the workbook's first sheet that hold a text in one of their
// first `columns` cells, each cut to `columns` cells. A cell is read whatever
// its type: a number as the digits of its value (7123, never 7123.0 or
// 7.123E3), any other one as the text it shows. Fails with a reason when the
// bytes are not a workbook of the format or are damaged.
Status ReadSheet(TableFormat format, std::string_view bytes, size_t columns, std::vector<SheetRow>& rows);

}  // namespace rostertool

}  // namespace zelta
