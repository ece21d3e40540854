#pragma once
// A roster file writer of the tests' own, built from the file layout byte by
// byte and independent of the program's records and archive, so that a fault
// in the reader or writer cannot be hidden by the same fault here. Texts are
// given as Windows-1252 bytes, or as UTF-16 for the wide form.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

namespace rosterfile {

// One text field: narrow bytes, or wide (UTF-16) when wide is set.
struct Text {
  std::string narrow;
  std::u16string wide;
  bool isWide = false;
  Text() = default;
  Text(const char* s) : narrow(s) {}             // NOLINT: plain texts read best as literals
  Text(std::string s) : narrow(std::move(s)) {}  // NOLINT
  static Text Wide(std::u16string w) {
    Text t;
    t.wide = std::move(w);
    t.isWide = true;
    return t;
  }
};

struct Pilot {
  int32_t number = 0, active = 1, planeCount = 0, paid = 0, waiver = 0, cls = -1, classIndex = -1;
  Text lastName, firstName, middleInitial, city, state, postalCode, address, reserved1, reserved2, orgNumber,
      ama;
  int32_t channel = -1, reservedA = -1, reservedB = 0, classChangeTime = 0;
  std::array<int32_t, 8> planeSlots{};
  Text dayPhone, nightPhone, cellPhone, email, pager, category;
  Text dqMark = " ";
  int32_t reserveMarker = 33;
  int32_t format = 100;  // 0: a 792-byte legacy block stands where the last two ints are
  int32_t lastChangeTime = 0, flyOff = -1;
};

class Bytes {
 public:
  Bytes& U8(uint8_t v) {
    out_ += static_cast<char>(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
  Bytes& Raw(const std::string& s) {
    out_ += s;
    return *this;
  }
  Bytes& Length(size_t n) {
    if (n <= 254) return U8(static_cast<uint8_t>(n));
    if (n <= 65533) return U8(0xFF).U16(static_cast<uint16_t>(n));
    return U8(0xFF).U16(0xFFFF).U32(static_cast<uint32_t>(n));
  }
  Bytes& Str(const Text& t) {
    if (!t.isWide) return Length(t.narrow.size()).Raw(t.narrow);
    U8(0xFF).U16(0xFFFE).Length(t.wide.size());
    for (char16_t c : t.wide) U16(static_cast<uint16_t>(c));
    return *this;
  }
  Bytes& Count(size_t n) {
    return n < 0xFFFF ? U16(static_cast<uint16_t>(n)) : U16(0xFFFF).U32(static_cast<uint32_t>(n));
  }
  const std::string& str() const { return out_; }

 private:
  std::string out_;
};

inline void Body(Bytes& b, const Pilot& p) {
  b.I32(p.number).I32(p.active).I32(p.planeCount).I32(p.paid).I32(p.waiver).I32(p.cls).I32(p.classIndex);
  for (const Text* t : {&p.lastName, &p.firstName, &p.middleInitial, &p.city, &p.state, &p.postalCode,
                        &p.address, &p.reserved1, &p.reserved2, &p.orgNumber, &p.ama})
    b.Str(*t);
  b.I32(p.channel).I32(p.reservedA).I32(p.reservedB).I32(p.classChangeTime);
  for (int32_t s : p.planeSlots) b.I32(s);
  for (const Text* t : {&p.dayPhone, &p.nightPhone, &p.cellPhone, &p.email, &p.pager, &p.category}) b.Str(*t);
  b.Str(p.dqMark);
  for (int i = 0; i < 33; ++i) b.U8(1).U8(' ');
  b.I32(p.reserveMarker).I32(p.format);
  if (p.format == 0) {
    // 78 ints, 40 eight-byte values, 40 ints; not zeros, so a reader must skip them unread.
    b.Raw(std::string(792, '\xAB'));
  } else {
    b.I32(p.lastChangeTime).I32(p.flyOff);
  }
}

// The class record of HALVOPilot (index 1), then tag 0x8001 for the others.
inline std::string Roster(const std::vector<Pilot>& pilots) {
  Bytes b;
  b.Count(pilots.size());
  for (size_t i = 0; i < pilots.size(); ++i) {
    if (i == 0)
      b.U16(0xFFFF).U16(100).U16(10).Raw("HALVOPilot");
    else
      b.U16(0x8001);
    Body(b, pilots[i]);
  }
  return b.str();
}

// A pilot in which every field holds a value of its own.
inline Pilot Sample(int n = 1) {
  Pilot p;
  std::string k = std::to_string(n);
  p.number = n;
  p.active = 0;
  p.planeCount = 2;
  p.paid = 1;
  p.waiver = 1;
  p.cls = 2;
  p.classIndex = 2;
  p.lastName = "Smith" + k;
  p.firstName = "John";
  p.middleInitial = "Q";
  p.city = "Austin";
  p.state = "TX";
  p.postalCode = "78701";
  p.address = "1 Main St";
  p.reserved1 = "r1";
  p.reserved2 = "r2";
  p.orgNumber = "Z-" + k;
  p.ama = "A" + k;
  p.channel = 23;
  p.reservedA = 7;
  p.reservedB = 9;
  p.classChangeTime = 1700000000;
  p.planeSlots = {3, 4, 0, 0, 0, 0, 0, 11};
  p.dayPhone = "555-0101";
  p.nightPhone = "555-0102";
  p.cellPhone = "555-0103";
  p.email = "john@example.org";
  p.pager = "555-0104";
  p.category = "Senior";
  p.dqMark = "DQ";
  p.lastChangeTime = 1700000100;
  p.flyOff = 5;
  return p;
}

}  // namespace rosterfile

}  // namespace zelta
