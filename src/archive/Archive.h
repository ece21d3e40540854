#pragma once
// Byte encoding of race and roster files. Little-endian, no padding, no header.
//
//   byte   1 byte     word 2 bytes    int 4 bytes signed    dword 4 bytes
//   eight-byte value  8 zero bytes (reserve blocks only; read and discarded)
//   string  len <= 254: byte len | len < 65534: 0xFF, word len |
//           else 0xFF, 0xFFFF, dword len; then len Windows-1252 bytes.
//           Wide form (read always; written only for text Windows-1252 cannot
//           hold): 0xFF, 0xFFFE, a length in the forms above, 2*len UTF-16LE bytes.
//   count   < 65535: word | 0xFFFF, dword
//   object reference
//           0x0000 null | word i (i <= 0x7FFE) or 0x7FFF, dword i: object seen before
//           | 0x8000|k or 0x7FFF, dword 0x80000000|k: new object of known class k
//           | 0xFFFF, word schema, word n, n name bytes: new object of a new class
//           Classes and objects share one index counter starting at 1.
//
// Load mode checks every length and count against the bytes left before it
// allocates anything, so no input can make the reader use memory out of
// proportion to the file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace zelta {

class Archive;

// A damaged or foreign stream. The message says what was wrong and where.
class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

// A record written by a newer version of the program (message 264). The kind
// is the word the message shows: "Pilots" or "Race".
class NewerFormatError : public std::runtime_error {
 public:
  explicit NewerFormatError(std::string kind);
  const std::string& Kind() const { return kind_; }

 private:
  std::string kind_;
};

class Record {
 public:
  virtual ~Record() = default;
  // The class name written in the class record of a record stored by reference.
  virtual const char* ClassName() const = 0;
  virtual void Serialize(Archive& ar) = 0;
};

inline constexpr uint16_t kRecordSchema = 100;
inline constexpr int32_t kRecordFormat = 100;

// The record classes a reader may create by name.
class ClassRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Record>()>;
  struct Entry {
    std::string name;
    uint16_t schema;
    Factory make;
  };
  void Add(std::string name, uint16_t schema, Factory make);
  template <typename T>
  void Add(std::string name) {
    Add(std::move(name), kRecordSchema, [] { return std::make_unique<T>(); });
  }
  const Entry* Find(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<Entry>> entries_;
};

class Archive {
 public:
  // Store mode: bytes accumulate in Bytes().
  Archive();
  // Load mode over a copy of data; the registry, which must outlive the
  // archive, names the classes that may appear.
  Archive(std::string data, const ClassRegistry& registry);
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool IsStoring() const { return storing_; }
  bool IsLoading() const { return !storing_; }

  const std::string& Bytes() const { return out_; }
  std::string TakeBytes() { return std::move(out_); }
  // Room for the bytes about to be written (a file about the size of the last).
  void Reserve(size_t bytes) { out_.reserve(bytes); }
  size_t Remaining() const { return in_.size() - pos_; }
  size_t Position() const { return pos_; }

  // --- store mode ---
  void WriteByte(uint8_t v);
  void WriteWord(uint16_t v);
  void WriteInt(int32_t v);
  void WriteDword(uint32_t v);
  void WriteZeros8();
  void WriteString(std::string_view utf8);
  void WriteCount(size_t n);
  void WriteObject(const Record* r);
  void WriteRaw(std::string_view bytes);

  // --- load mode ---
  uint8_t ReadByte();
  uint16_t ReadWord();
  int32_t ReadInt();
  uint32_t ReadDword();
  void Skip(size_t n);
  std::string ReadString();
  // A count of elements, each taking at least minElementBytes bytes in the
  // stream; a count the rest of the stream cannot hold is an error.
  size_t ReadCount(size_t minElementBytes = 2);
  // A new record, or null. A reference to a record already read (the same
  // record a second time) is refused, because every list owns its records.
  // When expected is given, a record it refuses is an error before its body
  // is read, so no record can stand inside a list of its own kind.
  std::unique_ptr<Record> ReadObject(bool (*expected)(const Record&) = nullptr);
  template <typename T>
  std::unique_ptr<T> ReadObjectOf(bool allowNull = false) {
    auto r = ReadObject([](const Record& made) { return dynamic_cast<const T*>(&made) != nullptr; });
    if (!r) {
      if (allowNull) return nullptr;
      Fail("an empty entry stands where a record is expected");
    }
    return std::unique_ptr<T>(static_cast<T*>(r.release()));
  }

  // --- either mode: store writes the value, load reads into it ---
  void Int(int32_t& v) { storing_ ? WriteInt(v) : void(v = ReadInt()); }
  void Str(std::string& s) {
    if (storing_)
      WriteString(s);
    else
      s = ReadString();
  }
  void Ints(int32_t* v, size_t n) {
    for (size_t i = 0; i < n; ++i) Int(v[i]);
  }
  // Reserve filler: n blank strings " " (read and discarded).
  void Blanks(int n);
  // n ints 0 (read and discarded).
  void ZeroInts(int n);
  // n eight-byte values (read and discarded).
  void Zeros8(int n);
  // The record format number that closes a record body. Storing writes the
  // current format. Loading reads it into format; a 0 marks the earlier layout,
  // whose legacy block (ints, eight-byte values, ints) is skipped before the
  // format becomes current. Returns true when the earlier layout was read.
  bool RecordFormat(int32_t& format, int legacyInts, int legacyEights, int legacyTailInts);

  // An object array or list of owned records: count, then one reference each.
  template <typename T>
  void Objects(std::vector<std::unique_ptr<T>>& v) {
    if (storing_) {
      WriteCount(v.size());
      for (auto& r : v) WriteObject(r.get());
    } else {
      size_t n = ReadCount(2);
      std::vector<std::unique_ptr<T>> read;
      read.reserve(n);
      for (size_t i = 0; i < n; ++i) read.push_back(ReadObjectOf<T>());
      v = std::move(read);
    }
  }

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(size_t n) const;
  uint32_t NextIndex();
  void ReadStringBytes(size_t len, bool wide, std::string& out);
  size_t ReadLength(bool allowWideMark, bool& wide);

  bool storing_;
  // store
  std::string out_;
  std::unordered_map<const Record*, uint32_t> writtenObjects_;
  std::map<std::string, uint32_t, std::less<>> writtenClasses_;
  // load
  std::string inBytes_;
  std::string_view in_;
  size_t pos_ = 0;
  const ClassRegistry* registry_ = nullptr;
  // Index -> class entry for class indexes, nullptr for object indexes.
  std::vector<const ClassRegistry::Entry*> loadTable_;
  uint32_t nextIndex_ = 1;
  // Records being read inside one another just now.
  int depth_ = 0;
};

}  // namespace zelta
