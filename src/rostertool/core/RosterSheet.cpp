/*
 * Writes rows of text as an .xlsx or .ods workbook and reads the first sheet of one back, all in
 * memory. For writing, the parts of the format are built as XML strings and Zip packs them into
 * one archive. For reading, ZipReader unpacks a part, ParseXml turns it into a tree, and a walk
 * over rows and cells fills SheetRow records with the sheet's row number and a fixed number of
 * columns. Failures go back as a Status with a reason. The two directions mirror each other: an
 * escape or element the writers use has to be understood by the readers.
 */
#include "rostertool/core/RosterSheet.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "archive/CodePage.h"
#include "kel/KelHtml.h"

namespace zelta {

namespace rostertool {

namespace {

// A roster is a few hundred rows; a part far larger than this is a damaged
// or hostile file (a ZIP bomb), not a roster.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;
// The rows a sheet has at most; ODF files repeat empty rows up to it to
// stand for the unused rest of the sheet.
constexpr long kMaxRows = 1 << 20;
// Rows with text a file may hold: far beyond any club's roster, far below
// what would exhaust memory.
constexpr size_t kMaxRosterRows = 100000;

// Goes into an XML attribute of both formats without escaping, so it must hold no quote, ampersand
// or angle bracket.
constexpr char kSheetName[] = "Pilots";
// Used for the mimetype part and the manifest entry when writing, and for the check in ReadSheet,
// so the three agree.
constexpr char kOdsMime[] = "application/vnd.oasis.opendocument.spreadsheet";

// ---- the ZIP container ----

using Part = std::pair<std::string, std::string>;  // name, bytes

// Copies the text before zip_error_fini releases what it may point into. The error is finished
// afterwards, so call this once for an error.
std::string ZipReason(zip_error_t* error) {
  std::string reason = zip_error_strerror(error);
  zip_error_fini(error);
  return reason;
}

// The parts zipped, in their order, the first stored (ODF wants its mimetype
// first and uncompressed, so a program can tell the file by its first bytes).
Status Zip(const std::vector<Part>& parts, bool storeFirst, std::string& out) {
  zip_error_t error;
  zip_error_init(&error);
  // An empty buffer that libzip grows; zip_close writes the finished archive into it.
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) return Status::Failed(ZipReason(&error));
  zip_source_keep(buffer);  // the archive's close must leave the bytes to read
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer);
    return Status::Failed(ZipReason(&error));
  }
  // Copies the reason first, because the error lives inside the archive that zip_discard frees.
  // Usable only while the archive is open.
  auto fail = [&](zip_error_t* why) {
    std::string reason = zip_error_strerror(why);
    zip_discard(archive);
    zip_source_free(buffer);
    return Status::Failed(reason);
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    // The final 0 means libzip borrows the bytes instead of freeing them. It reads them as late as
    // zip_close, so parts must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, parts[i].second.data(), parts[i].second.size(), 0);
    if (!data) return fail(zip_get_error(archive));
    const zip_int64_t index = zip_file_add(archive, parts[i].first.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful zip_file_add takes the source over; after a failed one it is still ours to
      // free.
      zip_source_free(data);
      return fail(zip_get_error(archive));
    }
    const zip_int32_t method = storeFirst && i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0) < 0)
      return fail(zip_get_error(archive));
  }
  // Compression happens here, so this is where most packing errors show. A failed close leaves the
  // archive open, which is why fail may still discard it; after a successful one the archive is
  // gone and fail must not be called.
  if (zip_close(archive) < 0) return fail(zip_get_error(archive));

  zip_stat_t st;
  zip_stat_init(&st);
  Status result = Status::OK();
  if (zip_source_open(buffer) < 0 || zip_source_stat(buffer, &st) < 0) {
    result = Status::Failed(zip_error_strerror(zip_source_error(buffer)));
  } else {
    // The buffer's size after the close is the size of the whole archive, so one read has to
    // deliver exactly that many bytes.
    out.resize(st.size);
    const zip_int64_t n = zip_source_read(buffer, out.data(), st.size);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
      result = Status::Failed(zip_error_strerror(zip_source_error(buffer)));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return result;
}

// An archive opened over bytes the caller keeps.
class ZipReader {
 public:
  // The bytes are not copied: they must outlive the reader. A failure is kept in reason_ and
  // leaves archive_ null, so ask ok() before Read.
  explicit ZipReader(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!src) {
      reason_ = ZipReason(&error);
      return;
    }
    // On success the archive owns src and frees it when discarded, so only the failure branch
    // frees it here.
    archive_ = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!archive_) {
      zip_source_free(src);
      reason_ = ZipReason(&error);
      return;
    }
    zip_error_fini(&error);
  }
  ~ZipReader() {
    // Discarding closes the archive without trying to write anything back.
    if (archive_) zip_discard(archive_);
  }
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool ok() const { return archive_ != nullptr; }
  const std::string& reason() const { return reason_; }
  bool Has(const std::string& name) const {
    return archive_ && zip_name_locate(archive_, name.c_str(), 0) >= 0;
  }

  // The part's bytes; a failure says which part and why.
  Status Read(const std::string& name, std::string& out) const {
    // Needs an open archive, unlike Has, which answers false without one.
    zip_file_t* file = zip_fopen(archive_, name.c_str(), 0);
    if (!file) return Status::Failed(name + ": " + zip_error_strerror(zip_get_error(archive_)));
    out.clear();
    char chunk[1 << 14];
    for (;;) {
      const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
      if (n < 0) {
        std::string reason = name + ": " + zip_error_strerror(zip_file_get_error(file));
        zip_fclose(file);
        return Status::Failed(reason);
      }
      if (n == 0) break;
      out.append(chunk, static_cast<size_t>(n));
      // Counts the bytes really unpacked rather than believing the size the archive states.
      // Checked after each chunk of 16384 bytes, so memory passes the limit by one chunk at most.
      if (out.size() > kMaxPartBytes) {
        zip_fclose(file);
        return Status::Failed(name + " is too large for a roster");
      }
    }
    zip_fclose(file);
    return Status::OK();
  }

 private:
  zip_t* archive_ = nullptr;
  std::string reason_;
};

// ---- XML ----

struct DocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses a part without the network and without printing anything; a
// failure says where.
Status ParseXml(const std::string& name, const std::string& bytes, Doc& doc) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return Status::Failed(name + ": out of memory");
  // The cast to int fits because ZipReader::Read refuses parts over 64 MiB (67108864 bytes).
  doc.reset(xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  Status result = Status::OK();
  // A document without a root element counts as damaged too. Callers use the root of a
  // successfully parsed document without testing it for null.
  if (!doc || !xmlDocGetRootElement(doc.get())) {
    // The error belongs to the parser context, so its text is copied before the context is freed.
    // The line breaks that end libxml2's messages are cut off to let the reason stand inside a
    // sentence.
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    std::string why = e && e->message ? e->message : "not XML";
    while (!why.empty() && why.back() == '\n') why.pop_back();
    result = Status::Failed(name + " is damaged (line " + std::to_string(e ? e->line : 0) + "): " + why);
    doc.reset();
  }
  xmlFreeParserCtxt(ctxt);
  return result;
}

Status ReadXml(const ZipReader& zip, const std::string& name, Doc& doc) {
  std::string bytes;
  Status read = zip.Read(name, bytes);
  if (!read.ok()) return read;
  return ParseXml(name, bytes, doc);
}

// Both formats are matched by local names: the parts this reads use each
// name once, and the formats' strict and transitional namespaces differ.
bool Is(const xmlNode* n, const char* name) {
  // Accepts null and answers false. Text and comment nodes between elements fail the type test, so
  // walks over children skip the white space of an indented file.
  return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// The first direct child of that name, or null. A null parent gives null, so calls can be nested
// along a path and tested once at the end.
xmlNode* Child(const xmlNode* n, const char* name) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (Is(c, name)) return c;
  return nullptr;
}

// An attribute by its local name, in any namespace; empty when absent.
std::string Attr(const xmlNode* n, const char* name) {
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    if (std::strcmp(reinterpret_cast<const char*>(a->name), name) != 0) continue;
    // Gives null for an attribute that is present but empty, which becomes an empty string. Use
    // HasAttr where absent and empty must be told apart.
    xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
    std::string value = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return value;
  }
  return {};
}

bool HasAttr(const xmlNode* n, const char* name) {
  for (const xmlAttr* a = n->properties; a; a = a->next)
    if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0) return true;
  return false;
}

// Joins the text of all nodes below n with blanks kept as they are. libxml2 hands out a copy,
// which must go back through xmlFree.
std::string Content(const xmlNode* n) {
  xmlChar* v = xmlNodeGetContent(n);
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// A count attribute (ODF's repeats): 1 when absent or nonsense.
long Count(const xmlNode* n, const char* name) {
  const std::string v = Attr(n, name);
  long count = 1;
  // The whole text must be a number that fits: "3" gives 3, while "3x", "0", "-2" and a value
  // beyond the range of long give 1.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), count);
  return ec == std::errc() && end == v.data() + v.size() && count >= 1 ? count : 1;
}

// Escapes text for XML element content: the page builder's escaping, which
// covers XML's characters, and a CR as a reference, since a parser turns a
// literal CR LF into LF.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : KelHtmlEscape(text)) {
    if (c == '\r') {
      out += "&#13;";
    } else {
      out += c;
    }
  }
}

// The code point of a UTF-8 character at i (its length in len), or -1.
long CodePointAt(std::string_view s, size_t i, size_t& len) {
  // The lead byte alone decides the length, and continuation bytes are not checked. For E2 82 AC
  // the length is 3 and the value grows from 0x2 to 0x82 to 0x20AC, the euro sign.
  const auto c = static_cast<unsigned char>(s[i]);
  len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // A character cut off by the end of the text still reports length 1, so a loop that adds len
  // moves on.
  if (i + len > s.size()) {
    len = 1;
    return -1;
  }
  long cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

// Characters XML 1.0 cannot carry at all, not even as a reference.
bool XmlForbids(long cp) {
  // The -1 that CodePointAt gives for a cut-off character is below 0x20 as well, so it counts as
  // forbidden.
  return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF;
}

std::string Hex4(long cp) {
  static const char digits[] = "0123456789ABCDEF";
  std::string h(4, '0');
  // Fills from the right, four bits at a time: 0x1B becomes "001B". Only the low 16 bits are used,
  // which covers the code points XmlForbids names.
  for (int k = 3; k >= 0; --k, cp >>= 4) h[static_cast<size_t>(k)] = digits[cp & 0xF];
  return h;
}

bool IsHex4(std::string_view s) {
  // The size test matters at the end of a text, where the caller's substr may come back shorter
  // than four characters.
  return s.size() == 4 && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

// ---- .xlsx ----

constexpr char kXlsxMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice: as the namespace of the r: prefix in the workbook, and as the start of each
// relationship type, with "/officeDocument", "/worksheet" or "/styles" added.
constexpr char kRelTypes[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPkgRels[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kXmlDecl[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// A text as an .xlsx string: characters XML cannot carry, and text that
// would read as such an escape, go as _xHHHH_.
std::string XlsxText(std::string_view text) {
  // Looks at the raw text first and escapes for XML afterwards, since code points and "_x"
  // patterns are only recognizable before entities are put in.
  std::string escaped;
  for (size_t i = 0; i < text.size();) {
    size_t len;
    const long cp = CodePointAt(text, i, len);
    if (XmlForbids(cp)) {
      escaped += "_x" + Hex4(cp) + "_";
    } else if (text[i] == '_' && i + 7 <= text.size() && text[i + 1] == 'x' &&
               IsHex4(text.substr(i + 2, 4)) && text[i + 6] == '_') {
      // Replaces only the underscore; the rest of the pattern follows as plain text. "_x0041_" is
      // written as "_x005F_x0041_", which XlsxDecode turns back into "_x0041_" and not into "A".
      escaped += "_x005F_";
    } else {
      escaped.append(text.substr(i, len));
    }
    i += len;
  }
  std::string out;
  AppendEscaped(out, escaped);
  return out;
}

// The reverse of XlsxText's escapes, in one pass from left to right. A decoded character is never
// examined again, so an underscore that came from "_x005F_" cannot start a new escape.
std::string XlsxDecode(const std::string& s) {
  if (s.find("_x") == std::string::npos) return s;
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '_' && i + 7 <= s.size() && s[i + 1] == 'x' && IsHex4(std::string_view(s).substr(i + 2, 4)) &&
        s[i + 6] == '_') {
      AppendUtf8(out, static_cast<char32_t>(std::stol(s.substr(i + 2, 4), nullptr, 16)));
      i += 7;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// Letters count from 1 without a zero digit, hence the n - 1. Index 0 gives "A", 25 gives "Z"; for
// 27, n is 28, which yields "B", then n is 1, which yields "A": "AB".
std::string ColumnName(size_t index) {
  std::string name;
  for (size_t n = index + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

// The parts find each other by path and id, so a change to one name has to be made everywhere it
// occurs: the sheet's path stands in the content types and in the workbook's relationships, and
// its rId1 in the workbook. Cells carry their text inline, so no shared strings part is needed.
std::vector<Part> XlsxParts(const std::vector<std::vector<std::string>>& rows) {
  std::vector<Part> parts;
  parts.emplace_back("[Content_Types].xml",
                     std::string(kXmlDecl) +
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" "
                         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
                         "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                         "</Types>");
  // The entry point of the package: a reader starts here to learn which part is the workbook.
  parts.emplace_back("_rels/.rels", std::string(kXmlDecl) + "<Relationships xmlns=\"" + kPkgRels +
                                        "\"><Relationship Id=\"rId1\" Type=\"" + kRelTypes +
                                        "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  parts.emplace_back("xl/workbook.xml", std::string(kXmlDecl) + "<workbook xmlns=\"" + kXlsxMain +
                                            "\" xmlns:r=\"" + kRelTypes + "\"><sheets><sheet name=\"" +
                                            kSheetName +
                                            "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
  parts.emplace_back("xl/_rels/workbook.xml.rels",
                     std::string(kXmlDecl) + "<Relationships xmlns=\"" + kPkgRels +
                         "\"><Relationship Id=\"rId1\" Type=\"" + kRelTypes +
                         "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                         kRelTypes + "/styles\" Target=\"styles.xml\"/></Relationships>");
  // Style 1 is the text number format "@": cells typed into the columns
  // later stay text as well.
  parts.emplace_back("xl/styles.xml",
                     std::string(kXmlDecl) + "<styleSheet xmlns=\"" + kXlsxMain +
                         "\"><fonts count=\"1\"><font><sz val=\"11\"/></font></fonts>"
                         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                         "<borders count=\"1\"><border><left/><right/><top/><bottom/>"
                         "<diagonal/></border></borders>"
                         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
                         "fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                         "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
                         "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"49\" fontId=\"0\" "
                         "fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                         "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" "
                         "xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>");
  // The widest row decides how many columns get the text style. With no cells the column element
  // is left out, as its max of 0 would lie below its min of 1.
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  std::string sheet = std::string(kXmlDecl) + "<worksheet xmlns=\"" + kXlsxMain + "\">";
  if (columns > 0)
    sheet += "<cols><col min=\"1\" max=\"" + std::to_string(columns) +
             "\" width=\"18\" style=\"1\" customWidth=\"1\"/></cols>";
  sheet += "<sheetData>";
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string number = std::to_string(r + 1);
    sheet += "<row r=\"" + number + "\">";
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // With c = 1 and r = 2 the reference is "B3". s="1" picks the second cellXfs entry, the text
      // format, so an id such as "007" stays as typed; xml:space keeps blanks at the ends of the
      // text.
      sheet +=
          "<c r=\"" + ColumnName(c) + number + "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
      sheet += XlsxText(rows[r][c]);
      sheet += "</t></is></c>";
    }
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  parts.emplace_back("xl/worksheets/sheet1.xml", std::move(sheet));
  return parts;
}

// "B12" -> 1; -1 when the reference names no column.
long ColumnOf(const std::string& ref) {
  // The reverse of ColumnName, with the row digits ignored: for "AB7", A gives 1, B gives 1 * 26 +
  // 2 = 28, and the result is 27. Lower-case letters do not count as a column.
  long col = 0;
  size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
    col = col * 26 + (ref[i] - 'A' + 1);
    // Stops long before col could overflow on an endless run of letters.
    if (col > kMaxRows) return -1;
  }
  return i == 0 ? -1 : col - 1;
}

// A number cell's value as the digits it stands for: no ".0", no exponent.
std::string NumberText(const std::string& value) {
  double d = 0;
  const char* first = value.data();
  const char* last = first + value.size();
  while (first < last && (*first == ' ' || *first == '+')) ++first;
  // The whole value must parse, or it is returned untouched, an empty one included.
  // "5.551234567E9" becomes "5551234567" and "12.0" becomes "12", so a phone number or id stored
  // as a number reads as its digits.
  auto [end, ec] = std::from_chars(first, last, d);
  if (ec != std::errc() || end != last) return value;
  // Fixed notation can be long: 1e308 takes 309 digits. A result that did not fit would make the
  // value come back as written.
  char buffer[400];
  auto [out, ec2] = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
  if (ec2 != std::errc()) return value;
  std::string digits(buffer, out);
  return digits == "-0" ? "0" : digits;
}

// The text of a shared string or inline string: its runs, without the
// phonetic guides.
std::string StringItem(const xmlNode* si) {
  std::string text;
  // Only direct children count. Plain text sits in a t element, formatted text in several r runs,
  // each with its own t; other elements add nothing.
  for (const xmlNode* c = si->children; c; c = c->next) {
    if (Is(c, "t")) {
      text += Content(c);
    } else if (Is(c, "r")) {
      if (const xmlNode* t = Child(c, "t")) text += Content(t);
    }
  }
  // Shared and inline strings are decoded here, so callers must not decode them again: a second
  // pass would turn the text "_x0041_" into "A".
  return XlsxDecode(text);
}

// "xl/workbook.xml" with "worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml";
// a target from the root ("/xl/...") stands as it is.
std::string Resolve(const std::string& from, const std::string& target) {
  // Names inside the ZIP have no leading slash, so it is dropped.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  const size_t slash = from.find_last_of('/');
  std::string base = slash == std::string::npos ? "" : from.substr(0, slash + 1);
  std::string rest = target;
  // Each "../" removes one folder from base: "xl/worksheets/" becomes "xl/". At the root base
  // stays empty, so surplus steps change nothing.
  while (rest.starts_with("../")) {
    rest.erase(0, 3);
    if (!base.empty()) base.pop_back();
    const size_t up = base.find_last_of('/');
    base = up == std::string::npos ? "" : base.substr(0, up + 1);
  }
  return base + rest;
}

// The relationships of a part: Id -> (Type, Target resolved).
struct Relationship {
  // The target is already a part name in the archive and can be passed to ZipReader as it is.
  std::string id, type, target;
};
std::vector<Relationship> Relationships(const ZipReader& zip, const std::string& part) {
  std::vector<Relationship> rels;
  // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; the empty part
  // name stands for the package itself and gives "_rels/.rels".
  const size_t slash = part.find_last_of('/');
  const std::string relsName = (slash == std::string::npos ? "" : part.substr(0, slash + 1)) + "_rels/" +
                               (slash == std::string::npos ? part : part.substr(slash + 1)) + ".rels";
  Doc doc;
  // An absent or damaged part reads as no relationships. The caller decides what that means:
  // ReadXlsx falls back to the usual workbook name, but fails when the sheet cannot be found.
  if (!zip.Has(relsName) || !ReadXml(zip, relsName, doc).ok()) return rels;
  for (const xmlNode* r = xmlDocGetRootElement(doc.get())->children; r; r = r->next)
    if (Is(r, "Relationship"))
      rels.push_back({Attr(r, "Id"), Attr(r, "Type"), Resolve(part, Attr(r, "Target"))});
  return rels;
}

// Compares only the end of the type, because the strict and transitional forms of the format begin
// differently. The pointer refers into rels, so that list must outlive it.
const Relationship* OfType(const std::vector<Relationship>& rels, std::string_view typeEnd) {
  for (const auto& r : rels)
    if (r.type.ends_with(typeEnd)) return &r;
  return nullptr;
}

// Follows the package to the workbook, the workbook to its first sheet, and then reads the rows,
// with the shared strings loaded beforehand because cells refer to them by index.
Status ReadXlsx(const ZipReader& zip, size_t columns, std::vector<SheetRow>& rows) {
  const auto root = Relationships(zip, "");
  const Relationship* office = OfType(root, "/officeDocument");
  const std::string workbookName = office ? office->target : "xl/workbook.xml";
  Doc workbook;
  Status read = ReadXml(zip, workbookName, workbook);
  if (!read.ok()) return read;
  // The first sheet in the workbook's own order, whatever its part is called.
  const xmlNode* sheet = Child(Child(xmlDocGetRootElement(workbook.get()), "sheets"), "sheet");
  if (!sheet) return Status::Failed(workbookName + " names no sheet");
  const auto rels = Relationships(zip, workbookName);
  // This is the r:id attribute. Attr compares whole local names, so the sheetId attribute beside
  // it does not match.
  const std::string sheetId = Attr(sheet, "id");
  std::string sheetName;
  for (const auto& r : rels)
    if (r.id == sheetId) sheetName = r.target;
  if (sheetName.empty()) return Status::Failed("the first sheet's part is missing");

  // Stays empty when the workbook has no such part, as in the files XlsxParts writes. Entries keep
  // document order, since a cell names its string by position from 0.
  std::vector<std::string> shared;
  if (const Relationship* strings = OfType(rels, "/sharedStrings")) {
    Doc doc;
    read = ReadXml(zip, strings->target, doc);
    if (!read.ok()) return read;
    for (const xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next)
      if (Is(si, "si")) shared.push_back(StringItem(si));
  }

  Doc doc;
  read = ReadXml(zip, sheetName, doc);
  if (!read.ok()) return read;
  const xmlNode* data = Child(xmlDocGetRootElement(doc.get()), "sheetData");
  if (!data) return Status::Failed(sheetName + " holds no sheet data");
  long rowNumber = 0;
  for (const xmlNode* row = data->children; row; row = row->next) {
    if (!Is(row, "row")) continue;
    const long given = Count(row, "r");
    // A row without a number follows the one before it: after r="5" comes 6. Numbers may jump,
    // because files leave out empty rows.
    rowNumber = HasAttr(row, "r") ? given : rowNumber + 1;
    if (rowNumber > kMaxRows) return Status::Failed(sheetName + " has more rows than a sheet can hold");
    // Starts with all columns empty, so cells the file leaves out read as empty text.
    SheetRow out{static_cast<int>(rowNumber), std::vector<std::string>(columns)};
    bool any = false;
    long col = -1;
    for (const xmlNode* c = row->children; c; c = c->next) {
      if (!Is(c, "c")) continue;
      // A cell's own reference wins; without a usable one it stands right of the previous cell.
      // After "D5" (3) the next such cell gets 4.
      const long at = HasAttr(c, "r") ? ColumnOf(Attr(c, "r")) : col + 1;
      col = at < 0 ? col + 1 : at;
      if (col >= static_cast<long>(columns)) continue;
      const std::string type = Attr(c, "t");
      const xmlNode* v = Child(c, "v");
      std::string text;
      // Tested before the check for v, because an inline string keeps its text in an is element
      // and normally has no v.
      if (type == "inlineStr") {
        if (const xmlNode* is = Child(c, "is")) text = StringItem(is);
      } else if (!v) {
        // A cell with formatting but no value leaves its column empty.
        continue;
      } else if (type == "s") {
        const long index = std::atol(Content(v).c_str());
        // An index outside the list fails the whole read, so a damaged file does not silently lose
        // a name.
        if (index < 0 || static_cast<size_t>(index) >= shared.size())
          return Status::Failed(sheetName + ": row " + std::to_string(rowNumber) +
                                " names a shared string that is missing");
        text = shared[static_cast<size_t>(index)];
      } else if (type == "b") {
        text = Content(v) == "1" ? "TRUE" : "FALSE";
      } else if (type == "str" || type == "e" || type == "d") {
        // Formula results, error values and ISO dates carry their text in v itself, so they are
        // taken as written.
        text = XlsxDecode(Content(v));
      } else {
        // Everything else is a number, including a cell with no type at all, which is the format's
        // default.
        text = NumberText(Content(v));
      }
      any = any || !text.empty();
      out.cells[static_cast<size_t>(col)] = std::move(text);
    }
    // Rows without text are dropped before the limit is tested, so formatted but empty rows do not
    // use it up. The rows kept still carry their sheet numbers.
    if (!any) continue;
    if (rows.size() >= kMaxRosterRows)
      return Status::Failed(sheetName + " has more rows than a roster can hold");
    rows.push_back(std::move(out));
  }
  return Status::OK();
}

// ---- .ods ----

// Text as ODF paragraph content. A line feed starts a new paragraph, as
// spreadsheets write a cell's line break; blanks that readers collapse or
// drop (more than one in a row, or at either end of a paragraph) are counted
// elements. A tab and a CR LF go as character references inside the
// paragraph: Calc keeps them so, where it drops a tab element and reads a CR
// before a paragraph's end as a second line break.
std::string OdsCell(std::string_view text) {
  if (text.empty()) return "<table:table-cell table:style-name=\"ce1\"/>";
  std::string out = "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>";
  size_t i = 0;
  bool paragraphStart = true;
  while (i < text.size()) {
    const char c = text[i];
    // Must come before the general branch, which would take the CR alone and leave the LF to start
    // a new paragraph.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += "&#13;&#10;";
      paragraphStart = false;
      i += 2;
    } else if (c == '\n') {
      out += "</text:p><text:p>";
      paragraphStart = true;
      ++i;
    } else if (c == '\t') {
      out += "&#9;";
      paragraphStart = false;
      ++i;
    } else if (c == ' ') {
      const size_t next = text.find_first_not_of(' ', i);
      const size_t n = (next == std::string_view::npos ? text.size() : next) - i;
      const bool paragraphEnd = next == std::string_view::npos || text[next] == '\n';
      // One blank between two characters is written literally and the rest are counted. "a  b"
      // becomes a, a blank, one text:s, b; in " c" at the start of a paragraph the single blank is
      // a text:s, since readers would drop a literal one.
      size_t counted = n;
      if (!paragraphStart && !paragraphEnd) {
        out += ' ';
        --counted;
      }
      if (counted > 0)
        out += counted == 1 ? "<text:s/>" : "<text:s text:c=\"" + std::to_string(counted) + "\"/>";
      paragraphStart = false;
      i += n;
    } else {
      const size_t next = text.find_first_of("\r\n\t ", i);
      size_t end = next == std::string_view::npos ? text.size() : next;
      // Without this step the piece would be empty and the loop would never advance. AppendEscaped
      // then writes the CR as a reference.
      if (end == i) ++end;  // a CR on its own
      AppendEscaped(out, text.substr(i, end - i));
      paragraphStart = false;
      i = end;
    }
  }
  return out + "</text:p></table:table-cell>";
}

std::vector<Part> OdsParts(const std::vector<std::vector<std::string>>& rows) {
  std::vector<Part> parts;
  // Has to stay the first part, because Zip stores the part at index 0 uncompressed.
  parts.emplace_back("mimetype", kOdsMime);
  parts.emplace_back("META-INF/manifest.xml",
                     std::string(kXmlDecl) +
                         "<manifest:manifest "
                         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                         "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" "
                         "manifest:version=\"1.2\" manifest:media-type=\"" +
                         kOdsMime +
                         "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
                         "manifest:media-type=\"text/xml\"/></manifest:manifest>");
  // Starts at 1 so that the column repeat below stays valid even for an empty table.
  size_t columns = 1;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  // Style ce1 has the text data style: cells typed into the columns later
  // stay text as well.
  std::string content =
      std::string(kXmlDecl) +
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\">"
      "<office:automatic-styles>"
      "<number:text-style style:name=\"N100\"><number:text-content/></number:text-style>"
      "<style:style style:name=\"co1\" style:family=\"table-column\">"
      "<style:table-column-properties style:column-width=\"1.25in\"/></style:style>"
      "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N100\"/>"
      "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"";
  content += kSheetName;
  content += "\"><table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"" +
             std::to_string(columns) + "\" table:default-cell-style-name=\"ce1\"/>";
  for (const auto& row : rows) {
    content += "<table:table-row>";
    for (const auto& cell : row) content += OdsCell(cell);
    content += "</table:table-row>";
  }
  content += "</table:table></office:spreadsheet></office:body></office:document-content>";
  parts.emplace_back("content.xml", std::move(content));
  return parts;
}

// The text of paragraph content: counted blanks, tabs and line breaks as the
// characters, spans and links as their text, notes left out.
void OdsText(const xmlNode* n, std::string& out) {
  for (const xmlNode* c = n->children; c; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content) out += reinterpret_cast<const char*>(c->content);
    } else if (Is(c, "s")) {
      // The cap of 65536 keeps a damaged count from filling memory with blanks.
      out.append(static_cast<size_t>(std::min<long>(Count(c, "c"), 1 << 16)), ' ');
    } else if (Is(c, "tab")) {
      out += '\t';
    } else if (Is(c, "line-break")) {
      out += '\n';
    } else if (c->type == XML_ELEMENT_NODE && !Is(c, "annotation") && !Is(c, "note")) {
      OdsText(c, out);
    }
  }
}

std::string OdsCellText(const xmlNode* cell) {
  const std::string type = Attr(cell, "value-type");
  // Numbers come from the value attribute, because the paragraph holds them as displayed: a cell
  // showing "1,234.50" has the value 1234.5. Other types, dates among them, use the displayed
  // text.
  if ((type == "float" || type == "percentage" || type == "currency") && HasAttr(cell, "value"))
    return NumberText(Attr(cell, "value"));
  std::string text;
  // A flag rather than a test for empty text, so an empty first paragraph still counts as a line:
  // OdsCell writes "\nx" as an empty paragraph and one with x, and this gives "\nx" again.
  bool first = true;
  for (const xmlNode* p = cell->children; p; p = p->next) {
    if (!Is(p, "p") && !Is(p, "h")) continue;
    if (!first) text += '\n';
    first = false;
    OdsText(p, text);
  }
  return text;
}

// Walks the rows of a table, through row groups and header rows.
Status OdsRows(const xmlNode* parent, size_t columns, long& rowNumber, std::vector<SheetRow>& rows) {
  // rowNumber is the number of sheet rows passed so far. It is shared with the recursive calls, so
  // numbering runs on through groups and header rows.
  for (const xmlNode* row = parent->children; row; row = row->next) {
    if (Is(row, "table-row-group") || Is(row, "table-header-rows") || Is(row, "table-rows")) {
      Status inner = OdsRows(row, columns, rowNumber, rows);
      if (!inner.ok()) return inner;
      continue;
    }
    if (!Is(row, "table-row")) continue;
    const long repeat = Count(row, "number-rows-repeated");
    SheetRow out{static_cast<int>(rowNumber + 1), std::vector<std::string>(columns)};
    bool any = false;
    size_t col = 0;
    for (const xmlNode* c = row->children; c && col < columns; c = c->next) {
      // Covered cells lie hidden under a merged one but still take up a column; skipping them
      // would shift the rest of the row to the left.
      if (!Is(c, "table-cell") && !Is(c, "covered-table-cell")) continue;
      const std::string text = OdsCellText(c);
      const long times = Count(c, "number-columns-repeated");
      // The text is stored once for each repeated column, and stops at the columns asked for,
      // since a last empty cell often repeats to the sheet's edge.
      for (long k = 0; k < times && col < columns; ++k) out.cells[col++] = text;
      any = any || !text.empty();
    }
    // Empty repeated rows are the sheet's unused rest; rows repeated with
    // text in them are that many rows.
    if (!any) {
      rowNumber = std::min(rowNumber + repeat, kMaxRows);
      continue;
    }
    if (rowNumber + repeat > kMaxRows || rows.size() + static_cast<size_t>(repeat) > kMaxRosterRows)
      return Status::Failed("content.xml has more rows than a roster can hold");
    // Each copy gets its own number: after 4 rows, a row repeated 3 times becomes rows 5, 6 and 7.
    for (long k = 0; k < repeat; ++k) {
      out.number = static_cast<int>(++rowNumber);
      rows.push_back(out);
    }
  }
  return Status::OK();
}

Status ReadOds(const ZipReader& zip, size_t columns, std::vector<SheetRow>& rows) {
  Doc doc;
  Status read = ReadXml(zip, "content.xml", doc);
  if (!read.ok()) return read;
  // Only the first table is read. A missing element anywhere on the path gives null here, because
  // Child passes null on.
  const xmlNode* table = Child(Child(Child(xmlDocGetRootElement(doc.get()), "body"), "spreadsheet"), "table");
  if (!table) return Status::Failed("content.xml holds no sheet");
  long rowNumber = 0;
  return OdsRows(table, columns, rowNumber, rows);
}

}  // namespace

TableFormat FormatOfPath(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // The dot must belong to the file name: "/old.ods/roster" has its last dot before the last slash
  // and is CSV. An unknown extension is CSV too, so there is no failure to handle.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return TableFormat::Csv;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == "xlsx" ? TableFormat::Xlsx : ext == "ods" ? TableFormat::Ods : TableFormat::Csv;
}

bool SheetCanHold(TableFormat format, std::string_view text) {
  // An .xlsx takes any text because XlsxText has an escape for forbidden characters; ODF has none.
  // A vertical tab is therefore refused for .ods, while tab, LF and CR pass.
  if (format != TableFormat::Ods) return true;
  for (size_t i = 0; i < text.size();) {
    size_t len;
    if (XmlForbids(CodePointAt(text, i, len))) return false;
    i += len;
  }
  return true;
}

Status WriteSheet(TableFormat format, const std::vector<std::vector<std::string>>& rows, std::string& bytes) {
  // OdsCell does not filter characters, so a forbidden one has to be stopped here or the file
  // would not be valid XML.
  for (const auto& row : rows)
    for (const auto& cell : row)
      if (!SheetCanHold(format, cell)) return Status::Failed("a text holds a control character");
  if (format == TableFormat::Ods) return Zip(OdsParts(rows), true, bytes);
  return Zip(XlsxParts(rows), false, bytes);
}

// The bytes are only borrowed while this runs. After a failure rows may hold those read so far and
// must not be used. The import asks for one column more than a roster has, so that it can notice a
// title too many.
Status ReadSheet(TableFormat format, std::string_view bytes, size_t columns, std::vector<SheetRow>& rows) {
  rows.clear();
  ZipReader zip(bytes);
  if (!zip.ok()) return Status::Failed("not a spreadsheet file (" + zip.reason() + ")");
  if (format == TableFormat::Ods) {
    std::string mime;
    // A missing or unreadable mimetype is let through and content.xml decides. The prefix test
    // also admits spreadsheet templates, whose type only adds "-template".
    if (zip.Has("mimetype") && zip.Read("mimetype", mime).ok() && mime != kOdsMime &&
        !mime.starts_with("application/vnd.oasis.opendocument.spreadsheet"))
      return Status::Failed("not an OpenDocument spreadsheet (" + mime + ")");
    return ReadOds(zip, columns, rows);
  }
  return ReadXlsx(zip, columns, rows);
}

}  // namespace rostertool

}  // namespace zelta
