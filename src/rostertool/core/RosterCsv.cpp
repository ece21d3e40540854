#include "rostertool/core/RosterCsv.h"

#include <algorithm>
#include <unordered_set>

#include "archive/CodePage.h"
#include "common/Texts.h"
#include "rostertool/core/RosterTexts.h"

namespace rostertool {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
// Appended to every line so that missing trailing items read as empty.
constexpr size_t kPaddingCommas = 12;

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kBlanks);
  return std::string(s.substr(b, e - b + 1));
}

// The item starting at pos; pos moves past the comma that ends it.
std::string NextItem(std::string_view text, size_t& pos) {
  const size_t start = pos;
  size_t p = text.find_first_not_of(kBlanks, start);
  if (p != std::string_view::npos && text[p] == '"') {
    std::string value;
    size_t q = p + 1;
    while (q < text.size()) {
      if (text[q] == '"') {
        if (q + 1 < text.size() && text[q + 1] == '"') {
          value += '"';
          q += 2;
          continue;
        }
        break;
      }
      value += text[q++];
    }
    // Only a well-formed quoted item counts as one; anything else is taken
    // literally, as a file from a program that does not quote means it.
    if (q < text.size()) {
      size_t after = text.find_first_not_of(kBlanks, q + 1);
      if (after == std::string_view::npos) {
        pos = text.size();
        return value;
      }
      if (text[after] == ',') {
        pos = after + 1;
        return value;
      }
    }
  }
  size_t comma = text.find(',', start);
  size_t end = comma == std::string_view::npos ? text.size() : comma;
  pos = comma == std::string_view::npos ? text.size() : comma + 1;
  return Trim(text.substr(start, end - start));
}

std::string CsvField(const std::string& s) {
  size_t first = s.find_first_not_of(kBlanks);
  bool quote = s.find(',') != std::string::npos || (first != std::string::npos && s[first] == '"');
  if (!quote) return s;
  std::string out = "\"";
  for (char c : s) {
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
    case 0x8A: case 0x8C: case 0x8E: return c + 16u;  // S caron, OE, Z caron
    case 0x9F: return 0xFF;                           // Y diaeresis
    default: return c;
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

// Lines of the file: each ends at a line feed, which is not part of it, nor is
// a carriage return before it. A last line without a line feed still counts.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  return lines;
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

bool ReadInput(const std::string& path, const char* shown, std::string& bytes, Prompter& prompter) {
  std::string error;
  if (ReadWholeFile(path, bytes, error)) return true;
  prompter.Error(FormatText(text::kInputUnreadable, shown, error.c_str()));
  return false;
}

bool WriteOutput(const std::string& path, const char* shown, std::string_view bytes, Prompter& prompter,
                 FileOps& ops) {
  std::string error;
  if (SaveFileAtomic(path, bytes, error, ops)) return true;
  prompter.Error(FormatText(text::kOutputNotWritten, shown, error.c_str()));
  return false;
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::string text(line);
  std::replace(text.begin(), text.end(), '\n', ',');
  text.append(kPaddingCommas, ',');
  std::vector<std::string> items;
  size_t pos = 0;
  while (items.size() < static_cast<size_t>(kCsvItems) && pos < text.size()) items.push_back(NextItem(text, pos));
  return items;
}

const std::string& CsvHeader() {
  static const std::string header =
      "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,"
      "Day Phone,Night Phone,Cell Phone,E-Mail Address,Pager";
  return header;
}

std::string CsvLine(const HALVOPilot& p) {
  const std::string* fields[kCsvItems] = {&p.ama,       &p.lastName,  &p.firstName,  &p.middleInitial, &p.city,
                                          &p.state,     &p.postalCode, &p.address,   &p.orgNumber,     &p.dayPhone,
                                          &p.nightPhone, &p.cellPhone, &p.email,     &p.pager};
  std::string line;
  for (int i = 0; i < kCsvItems; ++i) {
    if (i) line += ',';
    line += CsvField(*fields[i]);
  }
  return line;
}

void SortByAma(PilotArray& pilots) {
  std::stable_sort(pilots.begin(), pilots.end(),
                   [](const auto& a, const auto& b) { return AmaKey(a->ama) < AmaKey(b->ama); });
}

int ExportRoster(const std::string& rosterPath, const std::string& csvPath, Prompter& prompter, FileOps& ops,
                 const ShownNames& shown) {
  const char* shownIn = Shown(shown.input, rosterPath);
  const char* shownOut = Shown(shown.output, csvPath);
  std::string bytes;
  if (!ReadInput(rosterPath, shownIn, bytes, prompter)) return kNothingWritten;
  if (bytes.empty()) {
    prompter.Error(FormatText(text::kInputPilotFileEmpty, shownIn));
    return kNothingWritten;
  }
  PilotArray pilots;
  try {
    pilots = ReadRoster(bytes);
  } catch (const NewerFormatError& e) {
    prompter.Error(FormatText(text::kNewerFormat, e.Kind().c_str(), e.Kind().c_str()));
    return kMustEnd;
  } catch (const ArchiveError& e) {
    prompter.Error(FormatText(text::kRosterDamaged, shownIn, e.what()));
    return kNothingWritten;
  }
  SortByAma(pilots);
  std::string csv = CsvHeader() + "\r\n";
  for (const auto& p : pilots) csv += CsvLine(*p) + "\r\n";
  if (!WriteOutput(csvPath, shownOut, csv, prompter, ops)) return kNothingWritten;
  prompter.Information(FormatText(text::kExportCreated, shownOut));
  return kWritten;
}

int ImportRoster(const std::string& csvPath, const std::string& rosterPath, Prompter& prompter, FileOps& ops,
                 const ShownNames& shown) {
  const char* shownIn = Shown(shown.input, csvPath);
  const char* shownOut = Shown(shown.output, rosterPath);
  std::string bytes;
  if (!ReadInput(csvPath, shownIn, bytes, prompter)) return kNothingWritten;
  if (bytes.empty()) {
    prompter.Error(FormatText(text::kInputCsvFileEmpty, shownIn));
    return kNothingWritten;
  }
  // CSV files saved by older copies of this tool, or by a spreadsheet in the
  // Windows code page, are not UTF-8; reading them as Windows-1252 keeps
  // every accented name.
  const std::string textBytes = ValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
  const auto lines = Lines(textBytes);

  PilotArray pilots;
  std::unordered_set<std::string> ids;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;  // the header is line 1
    const auto items = SplitCsvLine(lines[i]);
    std::string question;
    if (items.size() < static_cast<size_t>(kCsvItems)) {
      question = FormatText(text::kLineTooFewItems, lineNumber, kCsvItems);
    } else if (items[0].empty()) {
      question = FormatText(text::kLineInvalidId, lineNumber);
    } else if (items[1].empty()) {
      question = FormatText(text::kLineInvalidLastName, lineNumber);
    } else if (items[2].empty()) {
      question = FormatText(text::kLineInvalidFirstName, lineNumber);
    } else if (!ids.insert(items[0]).second) {
      question = FormatText(text::kLineDuplicateId, lineNumber);
    } else {
      pilots.push_back(PilotFromItems(items));
    }
    if (!question.empty() && !prompter.AskYesNo(question)) return kNothingWritten;
  }

  if (pilots.empty()) {
    prompter.Error(FormatText(text::kNoValidPilots, shownIn));
    return kNothingWritten;
  }
  if (!WriteOutput(rosterPath, shownOut, WriteRoster(pilots), prompter, ops)) return kNothingWritten;
  prompter.Information(FormatText(text::kImportCreated, shownOut, static_cast<int>(pilots.size())));
  return kWritten;
}

}  // namespace rostertool
