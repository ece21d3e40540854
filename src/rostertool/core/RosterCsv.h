#pragma once
// The roster as comma-separated text: one header line, then one line per pilot
// with 14 items, every line ending in CR LF; the text is UTF-8 after a
// byte-order mark, so spreadsheets do not read it in a legacy code page.
//
// Items are written as they are, except:
// - an item holding a comma, semicolon, tab, double quote, CR or LF, or with
//   blanks at either end, is written in double quotes with inner quotes
//   doubled: spreadsheets split on all three separators, and the import trims
//   blanks around an item that is not quoted;
// - an item a spreadsheet would take for a formula (starting with = + - @,
//   tab or CR, after any apostrophes) gets one leading apostrophe, which the
//   import takes away again, so the round trip is exact.
//
// The roster may also go to and come from an .xlsx or .ods workbook
// (RosterSheet.h), chosen by the file's extension.
#include <string>
#include <string_view>
#include <vector>

#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Status.h"
#include "rostertool/core/HALVOPilot.h"

namespace zelta {

namespace rostertool {

inline constexpr int kCsvItems = 14;

// The items of one record, at most 14. A record needs two separators for 14
// items: the missing trailing items are empty. Items are trimmed of blanks; a
// quoted item keeps its text between the quotes exactly, line breaks included,
// so a record ends at the first line end outside quotes.
std::vector<std::string> SplitCsvLine(std::string_view line, char separator = ',');

// The header line and a pilot's line, without the line end.
const std::string& CsvHeader();
// The 14 column titles, and a pilot's 14 items in their order.
const std::vector<std::string>& ColumnTitles();
std::vector<std::string> PilotItems(const HALVOPilot& pilot);
std::string CsvLine(const HALVOPilot& pilot);

// Sorts by AMA number ignoring the case of letters (those of Windows-1252);
// equal numbers keep their order.
void SortByAma(PilotArray& pilots);

// How messages name the input and the output: as the user gave them, which
// may be relative to where the program started. Empty: the path itself.
struct ShownNames {
  std::string input;
  std::string output;
};

// What an export or import did, for the shell to act on. Every message has
// gone through the prompter already, a failure's too:
//   ok()       the output was written; the program ends
//   stopped()  nothing was written (the user was told why, or said No); the
//              dialog shows again
//   failed()   a roster from a newer program: end at once, write nothing
//
// Reads a roster file and writes it sorted by AMA number as CSV, or as an
// .xlsx or .ods workbook when the output's name ends so. An existing output
// file is replaced only by a complete new one.
Status ExportRoster(const std::string& rosterPath, const std::string& csvPath, Prompter& prompter,
                    FileOps& ops = RealFileOps(), const ShownNames& shown = {});

// Reads a CSV file (lines ending in LF or CR LF; UTF-8, or Windows-1252 when
// the file holds no UTF-8 at all; UTF-16 after its byte-order mark), asks
// about every line it cannot use, and writes the accepted pilots as a roster
// file. In a UTF-8 file a line that is not valid UTF-8 is one it cannot use.
// The header line names the separator: the one (comma, semicolon or tab) that
// splits it into the 14 column titles; a file whose header none splits so is
// refused. An input named .xlsx or .ods is read as that workbook: its first
// sheet's first row must hold the titles, and each later row that holds
// anything is a pilot, named in questions by its row number. A No to any
// question stops the import and writes nothing. The result is as
// ExportRoster's.
Status ImportRoster(const std::string& csvPath, const std::string& rosterPath, Prompter& prompter,
                    FileOps& ops = RealFileOps(), const ShownNames& shown = {});

}  // namespace rostertool

}  // namespace zelta
