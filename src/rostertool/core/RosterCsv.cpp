#include "rostertool/core/RosterCsv.h"

#include <algorithm>
#include <unordered_set>

#include "archive/CodePage.h"
#include "common/CommonTexts.h"
#include "common/Files.h"
#include "common/Texts.h"
#include "rostertool/core/RosterSheet.h"
#include "rostertool/core/RosterTexts.h"

namespace zelta {

namespace rostertool {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
// Appended to every line so that missing trailing items read as empty.
constexpr size_t kPaddingCommas = 12;
// The separators a header line may name, in the order they are tried.
constexpr char kSeparators[] = {',', ';', '\t'};

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kBlanks);
  return std::string(s.substr(b, e - b + 1));
}

// Reads the records of CSV text one at a time. A record is one line, unless a
// quoted item runs across line ends, as spreadsheets write a cell holding a
// line break; such an item keeps its line ends exactly as the file has them.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : text_(text), sep_(separator) {
    // Blanks around an item, except the separator itself and the line end.
    for (char c : std::string_view(" \t\r\v\f"))
      if (c != sep_) blanks_ += c;
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The file line the next record starts on, from 1.
  int Line() const { return line_; }

  // The items of the next record, as many as it has.
  std::vector<std::string> Next() {
    std::vector<std::string> items;
    for (;;) {
      bool more = false;
      items.push_back(Item(more));
      if (!more) return items;
    }
  }

 private:
  // The item at the read position; more tells whether a separator ended it
  // (rather than the line or the text).
  std::string Item(bool& more) {
    const size_t start = pos_;
    size_t p = text_.find_first_not_of(blanks_, start);
    if (p != std::string_view::npos && text_[p] == '"') {
      std::string value;
      int lineEnds = 0;
      size_t q = p + 1;
      while (q < text_.size()) {
        if (text_[q] == '"') {
          if (q + 1 < text_.size() && text_[q + 1] == '"') {
            value += '"';
            q += 2;
            continue;
          }
          break;
        }
        if (text_[q] == '\n') ++lineEnds;
        value += text_[q++];
      }
      // Only a well-formed quoted item counts as one; anything else is taken
      // literally, up to the end of its line, as a file from a program that
      // does not quote means it.
      if (q < text_.size()) {
        size_t after = text_.find_first_not_of(blanks_, q + 1);
        if (after == std::string_view::npos || text_[after] == sep_ || text_[after] == '\n') {
          line_ += lineEnds;
          End(after, more);
          return value;
        }
      }
    }
    size_t end = text_.find_first_of(std::string{sep_, '\n'}, start);
    std::string value =
        Trim(text_.substr(start, (end == std::string_view::npos ? text_.size() : end) - start));
    End(end, more);
    return value;
  }

  // Moves past the separator or line end at `at` (npos: the end of the text).
  void End(size_t at, bool& more) {
    more = at != std::string_view::npos && text_[at] == sep_;
    if (at == std::string_view::npos) {
      pos_ = text_.size();
      return;
    }
    if (text_[at] == '\n') ++line_;
    pos_ = at + 1;
  }

  std::string_view text_;
  char sep_;
  std::string blanks_;
  size_t pos_ = 0;
  int line_ = 1;
};

// The items of a record as a line of the old layout gives them: the twelve
// commas the reading appends make missing trailing items empty, so a record
// needs three items for all 14; items past the 14th are dropped.
std::vector<std::string> PadItems(std::vector<std::string> items) {
  const size_t count = std::min(items.size() + kPaddingCommas - 1, static_cast<size_t>(kCsvItems));
  items.resize(count);
  return items;
}

bool SameTitle(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The separator whose split of the header gives the 14 column titles (in any
// case, trailing empty columns allowed); 0 when none does.
char HeaderSeparator(std::string_view text) {
  const auto& titles = ColumnTitles();
  for (char sep : kSeparators) {
    CsvReader reader(text, sep);
    const auto items = reader.Next();
    if (items.size() < titles.size()) continue;
    bool same = true;
    for (size_t i = 0; i < items.size() && same; ++i)
      same = i < titles.size() ? SameTitle(items[i], titles[i]) : items[i].empty();
    if (same) return sep;
  }
  return 0;
}

// A spreadsheet opening the file takes an item starting with one of these as
// a formula; tab and CR count because spreadsheets drop them and read what
// follows.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Whether the text is apostrophes (at least `apostrophes` of them) followed by
// a formula start. Export adds one apostrophe to every such text, import takes
// one away, so a name that really starts with "'=" comes back as it was.
bool ApostrophesThenFormula(std::string_view s, size_t apostrophes) {
  size_t n = s.find_first_not_of('\'');
  return n != std::string_view::npos && n >= apostrophes &&
         kFormulaStarts.find(s[n]) != std::string_view::npos;
}

std::string CsvField(const std::string& s) {
  // Spreadsheets split on comma, semicolon and tab alike, and the import trims
  // blanks around an item that is not quoted.
  bool quote = s.find_first_of(",;\t\"\r\n") != std::string::npos ||
               (!s.empty() && (kBlanks.find(s.front()) != std::string_view::npos ||
                               kBlanks.find(s.back()) != std::string_view::npos));
  const std::string text = ApostrophesThenFormula(s, 0) ? "'" + s : s;
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// A Windows-1252 byte with its capital letters folded to small ones: A-Z,
// the accented capitals and the four capitals among 0x8A-0x9F.
uint32_t FoldCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32u;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32u;
  switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
      return c + 16u;  // S caron, OE, Z caron
    case 0x9F:
      return 0xFF;  // Y diaeresis
    default:
      return c;
  }
}

// Sort key of one text: every character by its Windows-1252 byte with the
// case of letters folded, so that capitals and small letters of the roster's
// code page compare equal; characters beyond it come after all of those.
std::vector<uint32_t> AmaKey(const std::string& utf8) {
  std::vector<uint32_t> key;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    len = std::min(len, utf8.size() - i);
    std::string_view ch(utf8.data() + i, len);
    if (len == 1) {
      key.push_back(FoldCp1252(c));
    } else if (auto narrow = Utf8ToCp1252(ch); narrow && narrow->size() == 1) {
      key.push_back(FoldCp1252(static_cast<unsigned char>((*narrow)[0])));
    } else {
      uint32_t cp = 0;
      for (char b : ch) cp = (cp << 6) | (static_cast<unsigned char>(b) & 0x3F);
      key.push_back(0x100 + cp);
    }
    i += len;
  }
  return key;
}

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

// Whether the bytes hold at least one UTF-8 sequence of two or more bytes.
bool HasUtf8Sequence(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) < 0xC2) continue;
    for (size_t len = 2; len <= 4 && i + len <= s.size(); ++len)
      if (ValidUtf8(s.substr(i, len))) return true;
  }
  return false;
}

// The file's text as UTF-8. A spreadsheet may start its file with a byte-order
// mark: UTF-8's is dropped, and UTF-16 (its "Unicode text") is converted.
// Files saved by older copies of this tool, or by a spreadsheet in the
// Windows code page, hold no UTF-8 at all; reading them as Windows-1252 keeps
// every accented name. A UTF-8 file with a few bad bytes stays UTF-8, and
// checkLines tells the import to refuse the records holding them, so one
// stray byte does not garble every other name.
struct CsvDecoded {
  std::string text;
  bool checkLines = false;
};

CsvDecoded CsvText(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return {Utf16LeToUtf8(bytes.substr(2))};
  if (bytes.starts_with("\xFE\xFF")) {
    std::string swapped(bytes.substr(2));
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return {Utf16LeToUtf8(swapped)};
  }
  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  if (marked) bytes.remove_prefix(3);
  if (ValidUtf8(bytes)) return {std::string(bytes)};
  if (!marked && !HasUtf8Sequence(bytes)) return {Cp1252ToUtf8(bytes)};
  return {std::string(bytes), true};
}

std::unique_ptr<HALVOPilot> PilotFromItems(const std::vector<std::string>& it) {
  auto p = std::make_unique<HALVOPilot>();
  p->ama = it[0];
  p->lastName = it[1];
  p->firstName = it[2];
  p->middleInitial = it[3];
  p->city = it[4];
  p->state = it[5];
  p->postalCode = it[6];
  p->address = it[7];
  p->orgNumber = it[8];
  p->dayPhone = it[9];
  p->nightPhone = it[10];
  p->cellPhone = it[11];
  p->email = it[12];
  p->pager = it[13];
  return p;
}

const char* Shown(const std::string& shown, const std::string& path) {
  return shown.empty() ? path.c_str() : shown.c_str();
}

// Reads the input; a failure is shown, and the run stops.
Status ReadInput(const std::string& path, const char* shown, std::string& bytes, Prompter& prompter) {
  Status read = ReadWholeFile(path, bytes);
  if (read.ok()) return read;
  prompter.Error(Msg(text::kInputUnreadable, shown, read.message().c_str()));
  return Status::Stopped();
}

// Writes the output; a failure is shown, and the run stops.
Status WriteOutput(const std::string& path, const char* shown, std::string_view bytes, Prompter& prompter,
                   FileOps& ops) {
  Status saved = SaveFileAtomic(path, bytes, ops);
  if (saved.ok()) return saved;
  prompter.Error(Msg(text::kOutputNotWritten, shown, saved.message().c_str()));
  return Status::Stopped();
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line, char separator) {
  CsvReader reader(line, separator);
  return PadItems(reader.Next());
}

const std::string& CsvHeader() {
  static const std::string header =
      "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,"
      "Day Phone,Night Phone,Cell Phone,E-Mail Address,Pager";
  return header;
}

std::vector<std::string> PilotItems(const HALVOPilot& p) {
  return {p.ama,     p.lastName,  p.firstName, p.middleInitial, p.city,      p.state, p.postalCode,
          p.address, p.orgNumber, p.dayPhone,  p.nightPhone,    p.cellPhone, p.email, p.pager};
}

const std::vector<std::string>& ColumnTitles() {
  static const std::vector<std::string> titles = [] {
    CsvReader header(CsvHeader(), ',');
    return header.Next();
  }();
  return titles;
}

std::string CsvLine(const HALVOPilot& p) {
  const auto items = PilotItems(p);
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) line += ',';
    line += CsvField(items[i]);
  }
  return line;
}

void SortByAma(PilotArray& pilots) {
  std::stable_sort(pilots.begin(), pilots.end(),
                   [](const auto& a, const auto& b) { return AmaKey(a->ama) < AmaKey(b->ama); });
}

Status ExportRoster(const std::string& rosterPath, const std::string& csvPath, Prompter& prompter,
                    FileOps& ops, const ShownNames& shown) {
  const char* shownIn = Shown(shown.input, rosterPath);
  const char* shownOut = Shown(shown.output, csvPath);
  std::string bytes;
  Status read = ReadInput(rosterPath, shownIn, bytes, prompter);
  if (!read.ok()) return read;
  if (bytes.empty()) {
    prompter.Error(Msg(text::kInputPilotFileEmpty, shownIn));
    return Status::Stopped();
  }
  PilotArray pilots;
  try {
    pilots = ReadRoster(bytes);
  } catch (const NewerFormatError& e) {
    const MsgText newer = Msg(common_text::kNewerFormat, e.Kind().c_str(), e.Kind().c_str());
    prompter.Error(newer);
    return Status::Failed(newer.text);
  } catch (const ArchiveError& e) {
    prompter.Error(Msg(text::kRosterDamaged, shownIn, e.what()));
    return Status::Stopped();
  }
  SortByAma(pilots);
  std::string out;
  const TableFormat format = FormatOfPath(csvPath);
  if (format == TableFormat::Csv) {
    // The byte-order mark makes spreadsheets read the names as UTF-8 rather
    // than in a legacy code page.
    out = "\xEF\xBB\xBF" + CsvHeader() + "\r\n";
    for (const auto& p : pilots) out += CsvLine(*p) + "\r\n";
  } else {
    std::vector<std::vector<std::string>> rows = {ColumnTitles()};
    for (const auto& p : pilots) {
      rows.push_back(PilotItems(*p));
      for (const auto& item : rows.back()) {
        if (SheetCanHold(format, item)) continue;
        prompter.Error(Msg(text::kSheetCannotHold, p->ama.c_str(), FileNamePart(shownOut).c_str()));
        return Status::Stopped();
      }
    }
    Status built = WriteSheet(format, rows, out);
    if (!built.ok()) {
      prompter.Error(Msg(text::kOutputNotWritten, shownOut, built.message().c_str()));
      return Status::Stopped();
    }
  }
  Status written = WriteOutput(csvPath, shownOut, out, prompter, ops);
  if (written.ok()) prompter.Information(Msg(text::kExportCreated, shownOut));
  return written;
}

namespace {

// A record of the input: where it starts (the file's line, or the sheet's
// row) and its items.
struct InputRecord {
  int number = 0;
  std::vector<std::string> items;
  bool badText = false;  // not valid UTF-8
};

// The records of a CSV file after its header; stopped when the file is
// refused (the user was told).
Status CsvRecords(std::string_view bytes, const char* shownIn, Prompter& prompter,
                  std::vector<InputRecord>& records) {
  const CsvDecoded decoded = CsvText(bytes);
  const char separator = HeaderSeparator(decoded.text);
  if (separator == 0) {
    prompter.Error(Msg(text::kCsvHeaderUnknown, shownIn, CsvHeader().c_str()));
    return Status::Stopped();
  }
  CsvReader reader(decoded.text, separator);
  reader.Next();  // the header
  while (!reader.AtEnd()) {
    // A record with a line break in a quoted item is named by its first line.
    InputRecord record{reader.Line(), PadItems(reader.Next())};
    for (auto& item : record.items) {
      if (ApostrophesThenFormula(item, 1)) item.erase(0, 1);
      if (decoded.checkLines && !ValidUtf8(item)) record.badText = true;
    }
    records.push_back(std::move(record));
  }
  return Status::OK();
}

// The records of a spreadsheet's first sheet after its titles row.
Status SheetRecords(TableFormat format, std::string_view bytes, const char* shownIn, Prompter& prompter,
                    std::vector<InputRecord>& records) {
  std::vector<SheetRow> rows;
  Status read = ReadSheet(format, bytes, kCsvItems + 1, rows);
  if (!read.ok()) {
    prompter.Error(Msg(text::kSheetUnreadable, shownIn, read.message().c_str()));
    return Status::Stopped();
  }
  const auto& titles = ColumnTitles();
  bool titled = !rows.empty() && rows[0].number == 1 && rows[0].cells[kCsvItems].empty();
  for (size_t i = 0; titled && i < titles.size(); ++i) titled = SameTitle(Trim(rows[0].cells[i]), titles[i]);
  if (!titled) {
    prompter.Error(Msg(text::kSheetTitlesUnknown, shownIn, CsvHeader().c_str()));
    return Status::Stopped();
  }
  for (size_t r = 1; r < rows.size(); ++r) {
    rows[r].cells.resize(kCsvItems);
    records.push_back({rows[r].number, std::move(rows[r].cells)});
  }
  return Status::OK();
}

bool Blank(const std::string& s) { return s.find_first_not_of(kBlanks) == std::string::npos; }

}  // namespace

Status ImportRoster(const std::string& csvPath, const std::string& rosterPath, Prompter& prompter,
                    FileOps& ops, const ShownNames& shown) {
  const char* shownIn = Shown(shown.input, csvPath);
  const char* shownOut = Shown(shown.output, rosterPath);
  std::string bytes;
  Status read = ReadInput(csvPath, shownIn, bytes, prompter);
  if (!read.ok()) return read;
  const TableFormat format = FormatOfPath(csvPath);
  if (bytes.empty()) {
    if (format == TableFormat::Csv)
      prompter.Error(Msg(text::kInputCsvFileEmpty, shownIn));
    else
      prompter.Error(Msg(text::kSheetUnreadable, shownIn, "The file is empty."));
    return Status::Stopped();
  }
  std::vector<InputRecord> records;
  Status parsed = format == TableFormat::Csv ? CsvRecords(bytes, shownIn, prompter, records)
                                             : SheetRecords(format, bytes, shownIn, prompter, records);
  if (!parsed.ok()) return parsed;

  PilotArray pilots;
  std::unordered_set<std::string> ids;
  for (const auto& record : records) {
    const auto& items = record.items;
    const int number = record.number;
    MsgText question;
    if (record.badText) {
      question = Msg(text::kLineNotUtf8, number);
    } else if (items.size() < static_cast<size_t>(kCsvItems)) {
      question = Msg(text::kLineTooFewItems, number, kCsvItems);
    } else if (Blank(items[0])) {
      question = Msg(text::kLineInvalidId, number);
    } else if (Blank(items[1])) {
      question = Msg(text::kLineInvalidLastName, number);
    } else if (Blank(items[2])) {
      question = Msg(text::kLineInvalidFirstName, number);
    } else if (!ids.insert(items[0]).second) {
      question = Msg(text::kLineDuplicateId, number);
    } else {
      pilots.push_back(PilotFromItems(items));
    }
    if (question.id != 0 && !prompter.AskYesNo(question)) return Status::Stopped();
  }

  if (pilots.empty()) {
    prompter.Error(format == TableFormat::Csv ? Msg(text::kNoValidPilots, shownIn)
                                              : Msg(text::kSheetNoPilots, shownIn));
    return Status::Stopped();
  }
  Status written = WriteOutput(rosterPath, shownOut, WriteRoster(pilots), prompter, ops);
  if (written.ok())
    prompter.Information(Msg(text::kImportCreated, shownOut, static_cast<int>(pilots.size())));
  return written;
}

}  // namespace rostertool

}  // namespace zelta
