#pragma once
// Roster bytes built and checked by hand from the file layout, independent of
// the archive and of RosterTool's record, plus a scratch folder per test.
// Texts here are Windows-1252 bytes, as they lie on disk.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace zelta {

namespace rosterfixture {

// The header line every roster CSV starts with, without its line end.
inline const std::string kCsvTitles =
    "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,Day Phone,Night Phone,"
    "Cell Phone,E-Mail Address,Pager";

// A pilot as the race program stores it, race fields included.
struct RacePilot {
  int32_t number = 3, active = 1, planeCount = 2, paid = 1, waiver = 1, cls = 2, classIndex = 2;
  std::string lastName, firstName, middleInitial, city, state, postalCode, address;
  std::string reserved1, reserved2, orgNumber, ama;
  int32_t channel = 27, reservedA = -1, reservedB = 0, classChangeTime = 1200000000;
  std::array<int32_t, 8> planes{4, 9, 0, 0, 0, 0, 0, 0};
  std::string dayPhone, nightPhone, cellPhone, email, pager, category = "Senior";
  std::string dqMark = "DQ";
  int32_t format = 100;  // 0: the earlier layout with its 792-byte legacy block
  int32_t lastChange = 1300000000, flyOff = 5;
};

// The sixteen texts of a pilot, in the order of the record body.
using Texts = std::array<std::string, 16>;
inline Texts TextsOf(const RacePilot& p) {
  return {p.lastName,   p.firstName, p.middleInitial, p.city,      p.state, p.postalCode,
          p.address,    p.reserved1, p.reserved2,     p.orgNumber, p.ama,   p.dayPhone,
          p.nightPhone, p.cellPhone, p.email,         p.pager};
}

class Writer {
 public:
  void U8(uint8_t v) { s += static_cast<char>(v); }
  void U16(uint16_t v) { U8(v & 0xFF), U8(v >> 8); }
  void I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    U16(u & 0xFFFF), U16(u >> 16);
  }
  void Str(const std::string& t) {
    if (t.size() <= 254) {
      U8(static_cast<uint8_t>(t.size()));
    } else {
      U8(0xFF), U16(static_cast<uint16_t>(t.size()));
    }
    s += t;
  }
  std::string s;
};

inline std::string EncodeRoster(const std::vector<RacePilot>& pilots) {
  Writer w;
  w.U16(static_cast<uint16_t>(pilots.size()));
  bool first = true;
  for (const auto& p : pilots) {
    if (first) {
      w.U16(0xFFFF), w.U16(100), w.U16(10);
      w.s += "HALVOPilot";
      first = false;
    } else {
      w.U16(0x8001);
    }
    for (int32_t v : {p.number, p.active, p.planeCount, p.paid, p.waiver, p.cls, p.classIndex}) w.I32(v);
    for (const auto* t : {&p.lastName, &p.firstName, &p.middleInitial, &p.city, &p.state, &p.postalCode,
                          &p.address, &p.reserved1, &p.reserved2, &p.orgNumber, &p.ama})
      w.Str(*t);
    for (int32_t v : {p.channel, p.reservedA, p.reservedB, p.classChangeTime}) w.I32(v);
    for (int32_t v : p.planes) w.I32(v);
    for (const auto* t : {&p.dayPhone, &p.nightPhone, &p.cellPhone, &p.email, &p.pager, &p.category})
      w.Str(*t);
    w.Str(p.dqMark);
    for (int i = 0; i < 33; ++i) w.Str(" ");
    w.I32(33);
    w.I32(p.format);
    if (p.format == 0) {
      for (int i = 0; i < 78; ++i) w.I32(0x11111111);
      for (int i = 0; i < 40; ++i) w.s += std::string(8, '\x22');
      for (int i = 0; i < 40; ++i) w.I32(0x33333333);
    } else {
      w.I32(p.lastChange), w.I32(p.flyOff);
    }
  }
  return w.s;
}

// Reads a roster the utility wrote, checking every byte that is not a text:
// the class record, the class tags, every race int 0, the blank category and
// disqualified mark, the 33 blanks, the zero count after them and format 100.
// Returns the texts of each pilot; a fault is reported as a test failure.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : b_(bytes) {}

  std::vector<Texts> Pilots() {
    std::vector<Texts> out;
    uint16_t n = U16();
    for (uint16_t i = 0; i < n && ok_; ++i) {
      if (i == 0) {
        Expect(U16() == 0xFFFF, "class record tag");
        Expect(U16() == 100, "schema");
        Expect(U16() == 10, "class name length");
        Expect(Raw(10) == "HALVOPilot", "class name");
      } else {
        Expect(U16() == 0x8001, "class tag");
      }
      Texts t;
      Zeros(7);
      for (int k = 0; k < 11; ++k) t[k] = Str();
      Zeros(4 + 8);
      for (int k = 11; k < 16; ++k) t[k] = Str();
      Expect(Str() == " ", "category");
      Expect(Str() == " ", "disqualified mark");
      for (int k = 0; k < 33; ++k) Expect(Str() == " ", "reserve blank");
      Zeros(1);
      Expect(I32() == 100, "record format");
      Zeros(2);
      out.push_back(t);
    }
    Expect(pos_ == b_.size(), "bytes after the roster");
    return out;
  }

 private:
  void Expect(bool cond, const char* what) {
    if (!cond && ok_) {
      ADD_FAILURE() << "roster byte " << pos_ << ": " << what;
      ok_ = false;
    }
  }
  std::string Raw(size_t n) {
    if (pos_ + n > b_.size()) {
      Expect(false, "file ends early");
      pos_ = b_.size();
      return {};
    }
    std::string r = b_.substr(pos_, n);
    pos_ += n;
    return r;
  }
  uint16_t U16() {
    std::string r = Raw(2);
    return r.size() < 2 ? 0
                        : static_cast<uint16_t>(static_cast<uint8_t>(r[0]) | static_cast<uint8_t>(r[1]) << 8);
  }
  int32_t I32() {
    uint32_t lo = U16(), hi = U16();
    return static_cast<int32_t>(lo | hi << 16);
  }
  void Zeros(int n) {
    for (int i = 0; i < n; ++i) Expect(I32() == 0, "race int not 0");
  }
  std::string Str() {
    std::string l = Raw(1);
    if (l.empty()) return {};
    size_t n = static_cast<uint8_t>(l[0]);
    if (n == 0xFF) n = U16();
    return Raw(n);
  }

  const std::string& b_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace rosterfixture

}  // namespace zelta
