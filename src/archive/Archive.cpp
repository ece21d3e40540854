/*
 * Stores and loads trees of records as a byte stream, with the same Record::Serialize running in
 * both directions as storing_ decides. Storing appends to out_; loading moves pos_ through in_ and
 * checks lengths against the bytes left before using them. Classes and records share one series of
 * index numbers that the file mentions only in references, so loading must count them in exactly
 * the order storing did. Bad input ends in an ArchiveError.
 */
#include "archive/Archive.h"

#include "archive/CodePage.h"

namespace zelta {

namespace {
// Stays below bit 31, which marks a class in a long reference, so an index can never be mistaken
// for one.
constexpr uint32_t kMaxIndex = 0x3FFFFFFD;
constexpr size_t kMaxClassName = 63;
// The deepest the files nest records is a heat in a round; the bound leaves
// room for that and stops a damaged file from nesting as deep as it is long.
constexpr int kMaxNesting = 4;
}  // namespace

NewerFormatError::NewerFormatError(std::string kind)
    : std::runtime_error("record of a newer format"), kind_(std::move(kind)) {}

void ClassRegistry::Add(std::string name, uint16_t schema, Factory make) {
  // Each entry has its own allocation because loadTable_ keeps pointers to entries, which must
  // survive growth of the vector.
  entries_.push_back(std::make_unique<Entry>(Entry{std::move(name), schema, std::move(make)}));
}

const ClassRegistry::Entry* ClassRegistry::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e->name == name) return e.get();
  return nullptr;
}

Archive::Archive() : storing_(true) {}

// The registry is kept by address, so it must outlive the archive.
Archive::Archive(std::string data, const ClassRegistry& registry)
    : storing_(false), inBytes_(std::move(data)), in_(inBytes_), registry_(&registry) {
  loadTable_.push_back(nullptr);  // index 0: the null reference
}

// The position is where reading has got to, often just past the value that was wrong.
void Archive::Fail(const std::string& what) const {
  throw ArchiveError(what + " (at byte " + std::to_string(pos_) + ")");
}

// While loading, each call goes with one push_back to loadTable_, which keeps a slot's number
// equal to the index the writer gave.
uint32_t Archive::NextIndex() {
  if (nextIndex_ > kMaxIndex) Fail("the file holds more records than the format allows");
  return nextIndex_++;
}

// --- store ---

void Archive::WriteByte(uint8_t v) { out_ += static_cast<char>(v); }

void Archive::WriteWord(uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out_.append(bytes, 2);
}

void Archive::WriteDword(uint32_t v) {
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  out_.append(bytes, 4);
}

void Archive::WriteInt(int32_t v) { WriteDword(static_cast<uint32_t>(v)); }

void Archive::WriteZeros8() { out_.append(8, '\0'); }

void Archive::WriteRaw(std::string_view bytes) { out_.append(bytes); }

namespace {
// The short forms stop early because their top values are marks: 0xFF announces a word, 0xFFFF a
// dword and 0xFFFE wide text. So 254 is FE, 300 is FF 2C 01, and 70000 is FF FF FF 70 11 01 00.
void WriteLength(Archive& ar, size_t len) {
  if (len <= 254) {
    ar.WriteByte(static_cast<uint8_t>(len));
  } else if (len <= 65533) {
    ar.WriteByte(0xFF);
    ar.WriteWord(static_cast<uint16_t>(len));
  } else {
    ar.WriteByte(0xFF);
    ar.WriteWord(0xFFFF);
    ar.WriteDword(static_cast<uint32_t>(len));
  }
}
}  // namespace

void Archive::WriteString(std::string_view utf8) {
  if (auto narrow = Utf8ToCp1252(utf8)) {
    WriteLength(*this, narrow->size());
    out_ += *narrow;
    return;
  }
  // Text the code page cannot hold keeps every character in the wide form.
  std::string wide = Utf8ToUtf16Le(utf8);
  WriteByte(0xFF);
  WriteWord(0xFFFE);
  // The length counts 16-bit units, not bytes. A single Greek capital omega is stored as FF FE FF
  // 01 A9 03.
  WriteLength(*this, wide.size() / 2);
  out_ += wide;
}

void Archive::WriteCount(size_t n) {
  // 65535 itself takes the long form, since 0xFFFF is the mark for it.
  if (n < 0xFFFF) {
    WriteWord(static_cast<uint16_t>(n));
  } else {
    WriteWord(0xFFFF);
    WriteDword(static_cast<uint32_t>(n));
  }
}

void Archive::WriteObject(const Record* r) {
  if (!r) {
    WriteWord(0);
    return;
  }
  // Records are recognised by address, so they must stay alive and in place until storing is done.
  if (auto it = writtenObjects_.find(r); it != writtenObjects_.end()) {
    uint32_t i = it->second;
    if (i <= 0x7FFE) {
      WriteWord(static_cast<uint16_t>(i));
    } else {
      WriteWord(0x7FFF);
      WriteDword(i);
    }
    return;
  }
  const char* name = r->ClassName();
  if (auto it = writtenClasses_.find(name); it != writtenClasses_.end()) {
    uint32_t k = it->second;
    // A class index of 0x7FFF would give 0xFFFF here, the mark of a new class, so short references
    // end at 0x7FFE.
    if (k <= 0x7FFE) {
      WriteWord(static_cast<uint16_t>(0x8000 | k));
    } else {
      WriteWord(0x7FFF);
      WriteDword(0x80000000u | k);
    }
  } else {
    std::string_view n(name);
    WriteWord(0xFFFF);
    WriteWord(kRecordSchema);
    WriteWord(static_cast<uint16_t>(n.size()));
    out_ += n;
    writtenClasses_.emplace(std::string(n), NextIndex());
  }
  // The record takes its number before its contents are stored, so records nested in it get later
  // ones; ReadObject counts the same way. The cast is needed because Serialize also loads and so
  // is not const.
  writtenObjects_.emplace(r, NextIndex());
  const_cast<Record*>(r)->Serialize(*this);
}

// --- load ---

void Archive::Need(size_t n) const {
  // Comparing with what remains avoids pos_ + n, which could overflow for a huge n.
  if (n > Remaining()) Fail("the file ends too early");
}

uint8_t Archive::ReadByte() {
  Need(1);
  return static_cast<uint8_t>(in_[pos_++]);
}

uint16_t Archive::ReadWord() {
  Need(2);
  auto b = reinterpret_cast<const unsigned char*>(in_.data() + pos_);
  pos_ += 2;
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t Archive::ReadDword() {
  Need(4);
  auto b = reinterpret_cast<const unsigned char*>(in_.data() + pos_);
  pos_ += 4;
  // Each byte is widened first: b[3] << 24 as an int would overflow from 0x80 up.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

int32_t Archive::ReadInt() { return static_cast<int32_t>(ReadDword()); }

void Archive::Skip(size_t n) {
  Need(n);
  pos_ += n;
}

size_t Archive::ReadLength(bool allowWideMark, bool& wide) {
  uint8_t b = ReadByte();
  if (b != 0xFF) return b;
  uint16_t w = ReadWord();
  if (w == 0xFFFF) return ReadDword();
  if (w == 0xFFFE) {
    if (!allowWideMark) Fail("a text is marked as wide twice");
    wide = true;
    bool again = false;
    // The second call refuses another wide mark, so the recursion ends after one step and again
    // stays false.
    return ReadLength(false, again);
  }
  return w;
}

std::string Archive::ReadString() {
  bool wide = false;
  size_t len = ReadLength(true, wide);
  if (wide) {
    // Halving the remainder instead of doubling len keeps a huge length from overflowing.
    if (len > Remaining() / 2) Fail("the file ends inside a text");
    std::string_view raw = in_.substr(pos_, len * 2);
    pos_ += len * 2;
    return Utf16LeToUtf8(raw);
  }
  if (len > Remaining()) Fail("the file ends inside a text");
  std::string_view raw = in_.substr(pos_, len);
  pos_ += len;
  return Cp1252ToUtf8(raw);
}

size_t Archive::ReadCount(size_t minElementBytes) {
  size_t n = ReadWord();
  if (n == 0xFFFF) n = ReadDword();
  // Stops a damaged count before the caller makes room for it: with 100 bytes left and at least 8
  // per element, 12 passes and 13 fails. A minimum of 0 turns the check off.
  if (minElementBytes > 0 && n > Remaining() / minElementBytes)
    Fail("a list is longer than the rest of the file");
  return n;
}

std::unique_ptr<Record> Archive::ReadObject(bool (*expected)(const Record&)) {
  uint16_t t = ReadWord();
  uint32_t v;
  if (t == 0x7FFF) {
    v = ReadDword();
  } else {
    // Moves the class bit from 15 to 31, so short and long references look alike from here on:
    // 0x8005 becomes 0x80000005.
    v = (static_cast<uint32_t>(t & 0x8000) << 16) | (t & 0x7FFF);
  }
  const ClassRegistry::Entry* cls = nullptr;
  if (!(v & 0x80000000u)) {
    if (v == 0) return nullptr;
    if (v >= loadTable_.size()) Fail("a reference names a record not yet read");
    if (loadTable_[v]) Fail("a reference names a class where a record is expected");
    // A record is returned with a single owner, so a second reference to it has nothing to give
    // back.
    Fail("the same record is referred to twice");
  }
  // Tests t, not v: a long reference to class 0x7FFF has the same v as the new-class mark.
  if (t == 0xFFFF) {
    uint16_t schema = ReadWord();
    uint16_t n = ReadWord();
    if (n > kMaxClassName) Fail("a class name is too long");
    Need(n);
    std::string_view name = in_.substr(pos_, n);
    pos_ += n;
    cls = registry_->Find(name);
    if (!cls) Fail("unknown record class \"" + std::string(name) + "\"");
    if (schema != cls->schema) Fail("record class " + cls->name + " has schema " + std::to_string(schema));
    NextIndex();
    // The first class takes slot 1 and its record slot 2, so a second record of that class begins
    // with 0x8001.
    loadTable_.push_back(cls);
  } else {
    uint32_t k = v & 0x7FFFFFFFu;
    if (k == 0 || k >= loadTable_.size()) Fail("a class reference names a class not yet read");
    cls = loadTable_[k];
    if (!cls) Fail("a class reference names a record");
  }
  std::unique_ptr<Record> r = cls->make();
  // Checked before Serialize, so a record of the wrong class never reads any contents.
  if (expected && !expected(*r))
    Fail("a record of class " + cls->name + " stands where another class is expected");
  if (depth_ >= kMaxNesting) Fail("records are nested deeper than the format allows");
  NextIndex();
  // A null slot stands for a record, which is how references to records and to classes are told
  // apart.
  loadTable_.push_back(nullptr);
  ++depth_;
  r->Serialize(*this);
  --depth_;
  return r;
}

// --- either mode ---

void Archive::Blanks(int n) {
  if (storing_) {
    // Each blank is a one-character string: its length byte, then the blank.
    for (int i = 0; i < n; ++i) out_.append("\x01 ", 2);
    return;
  }
  // The texts are read and dropped whatever they hold, so the position stays right even if they
  // are not blanks.
  for (int i = 0; i < n; ++i) ReadString();
}

void Archive::ZeroInts(int n) {
  for (int i = 0; i < n; ++i) storing_ ? WriteInt(0) : void(ReadInt());
}

void Archive::Zeros8(int n) {
  for (int i = 0; i < n; ++i) storing_ ? WriteZeros8() : Skip(8);
}

// A leading 0 marks the older layout: its filler is skipped in file order, format is set to the
// current one, and only the result true tells the caller. Counts of 2, 1 and 1 skip 8 + 8 + 4 = 20
// bytes. Any other number is handed back unjudged with false; storing leaves format untouched.
bool Archive::RecordFormat(int32_t& format, int legacyInts, int legacyEights, int legacyTailInts) {
  if (storing_) {
    WriteInt(kRecordFormat);
    return false;
  }
  format = ReadInt();
  if (format != 0) return false;
  ZeroInts(legacyInts);
  Zeros8(legacyEights);
  ZeroInts(legacyTailInts);
  format = kRecordFormat;
  return true;
}

}  // namespace zelta
