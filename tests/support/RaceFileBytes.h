#pragma once
// A small race file writer of the tests' own, built from the file layout field
// by field and independent of the program's records, so a reader fault and a
// writer fault cannot cancel out. Also a sample race in which every field
// holds a value of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zelta {

namespace racefile {

struct Time {
  int32_t minutes = 0, seconds = 0, hundredths = 0, total = 0;
  int32_t format = 100;  // 0: a 96-byte block of the earlier layout follows
};

inline Time TimeOf(int32_t total) {
  return {total / 6000, total / 100 - 60 * (total / 6000), total % 100, total, 100};
}

struct Lane {
  int32_t pilot = 0;
  Time time;
  int32_t cuts = 0, points = 0, finish = 0, started = 1, finished = 1, breakout = 0;
};

struct Heat {
  std::array<Lane, 4> lanes;
  int32_t number = 0, reserved = 0, complete = 0, changeTime = 0;
  int32_t format = 100;  // 0: no change time; a 1,916-byte block instead
};

struct Round {
  int32_t heatCount = 0, valueA = 0, number = 0, valueB = 0, valueC = 0, valueD = 0;
  int32_t format = 100;  // 0: a 476-byte block follows the format
  std::vector<Heat> heats;
};

struct Matrix {
  int32_t cls = -1, lanesPerHeat = 0, roundCount = 0, buildTime = 0, changeTime = 0;
  int32_t heatSheetsPrinted = 0, heatCardsPrinted = 0;
  int32_t format = 100;  // 0: a 476-byte block follows the format
  std::vector<Round> rounds;
};

struct Pilot {
  int32_t number = 0, active = 1, planeCount = 0, paid = 0, waiver = 0, cls = -1, classIndex = -1;
  std::string lastName, firstName, middleInitial, city, state, postalCode, address, reserved1, reserved2,
      orgNumber, ama;
  int32_t channel = -1, reservedA = -1, reservedB = 0, classChangeTime = 0;
  std::array<int32_t, 8> planeSlots{};
  std::string dayPhone, nightPhone, cellPhone, email, pager, category;
  std::string dqText = " ";  // "DQ" marks a disqualified pilot
  int32_t format = 100;      // 0: no last change time and fly-off points; 792 bytes instead
  int32_t lastChangeTime = 0, flyOff = -1;
};

struct Plane {
  int32_t backup = 0, safetyChecked = 0, pilot = 0, number = 0;
  std::string type, colour, engine;
  int32_t multiEngine = 0;
  int32_t format = 100;
};

struct Race {
  std::string title;
  std::array<int32_t, 3> maxLanes{4, 4, 4}, minLanes{3, 3, 3};
  std::array<int32_t, 3> classUsed{};  // Bronze, Silver, Gold (the file holds Silver, Gold, Bronze)
  int32_t matrixType = 0;
  std::array<int32_t, 6> windowMenus{};
  int32_t awardPlaces = 0, multiEngineBonus = 0;
  std::string printFont, printTitleFont;
  std::array<int32_t, 3> breakout{};
  int32_t format = 100;
  std::array<int32_t, 3> channelLimit{};
  int32_t fastPilotRegistration = 0, printResolution = 96, colourPrinting = 0, pilotCardsPrinted = 0,
          reservedP = 0, tieGroups = 0, resolveTiesByFlyOff = 0, raceFinished = 0, heatScoring = 0,
          saveReminder = 10, max3Lanes = 0, heatCardPageBreak = 0;
  std::string version = "105", fileName;
  int32_t heatCardLaneColours = 0;
  std::vector<Pilot> pilots;
  std::vector<Plane> planes;
  // The race matrix block.
  std::array<int32_t, 3> needsMatrix{}, matrixed{}, classPilotQuan{}, maxChannelQuan{};
  std::array<int32_t, 3> maxChannel{-1, -1, -1};
  std::array<int32_t, 3> selected{};
  std::array<Matrix, 3> classes;
  // 200 entries per class, or 60 in a file before version 102.
  std::array<std::vector<int32_t>, 3> channelQuan{std::vector<int32_t>(200), std::vector<int32_t>(200),
                                                  std::vector<int32_t>(200)};
  int32_t roundQuan = 0, maxHeatsPerRound = 0, includeUnsignedWaiver = 1, includeUnpaid = 1, canMatrix = 0,
          reserved = 0;
  int32_t formatMark = 100;  // 0: a block of the earlier layout follows
};

class Writer {
 public:
  // With wide set, every text is written in the wide form (which readers
  // accept but the program writes only for text the code page cannot hold).
  explicit Writer(bool wide = false) : wide_(wide) {}

  std::string Race(const racefile::Race& r) {
    Str(r.title);
    for (int c = 0; c < 3; ++c) {
      Int(r.maxLanes[c]);
      Int(r.minLanes[c]);
    }
    Int(r.classUsed[1]);
    Int(r.classUsed[2]);
    Int(r.classUsed[0]);
    Int(r.matrixType);
    for (int32_t m : r.windowMenus) Int(m);
    Int(r.awardPlaces);
    Int(r.multiEngineBonus);
    Str(r.printFont);
    Str(r.printTitleFont);
    for (int32_t b : r.breakout) Int(b);
    Int(r.format);
    for (int32_t l : r.channelLimit) Int(l);
    for (int32_t v : {r.fastPilotRegistration, r.printResolution, r.colourPrinting, r.pilotCardsPrinted,
                      r.reservedP, r.tieGroups, r.resolveTiesByFlyOff, r.raceFinished, r.heatScoring,
                      r.saveReminder, r.max3Lanes, r.heatCardPageBreak})
      Int(v);
    Str(r.version);
    Str(r.fileName);
    Blanks(38);
    Zeros(40 * 4);
    Int(r.heatCardLaneColours);
    Zeros(39 * 4 + 40 * 8);
    Count(r.pilots.size());
    for (const auto& p : r.pilots) {
      ClassTag("HALVOPilot");
      PilotBody(p);
    }
    Count(r.planes.size());
    for (const auto& p : r.planes) {
      ClassTag("HALVOPlane");
      PlaneBody(p);
    }
    for (int c = 0; c < 3; ++c) {
      for (int32_t v : {r.needsMatrix[c], r.matrixed[c], r.classPilotQuan[c], r.maxChannelQuan[c],
                        r.maxChannel[c], r.selected[c]})
        Int(v);
      MatrixBody(r.classes[c]);
    }
    for (const auto& table : r.channelQuan)
      for (int32_t v : table) Int(v);
    for (int32_t v :
         {r.roundQuan, r.maxHeatsPerRound, r.includeUnsignedWaiver, r.includeUnpaid, r.canMatrix, r.reserved})
      Int(v);
    Blanks(160);
    Int(r.formatMark);
    if (r.formatMark == 0) Zeros((159 + 160 + 160) * 4 + 160 * 8 + 160 * 4);
    return out_;
  }

  // --- building blocks ---
  void Byte(uint8_t v) { out_ += static_cast<char>(v); }
  void Word(uint16_t v) {
    Byte(v & 0xFF);
    Byte(v >> 8);
  }
  void Int(int32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  }
  void Zeros(size_t n) { out_.append(n, '\0'); }
  void Blanks(int n) {
    for (int i = 0; i < n; ++i) out_ += "\x01 ";
  }
  void Length(size_t n) {
    if (n <= 254) {
      Byte(static_cast<uint8_t>(n));
    } else {
      Byte(0xFF);
      Word(static_cast<uint16_t>(n));
    }
  }
  // Text given in UTF-8. Narrow when every character is ASCII or Latin-1
  // (U+00A0-U+00FF, the same bytes in Windows-1252), else wide.
  void Str(const std::string& utf8) {
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < utf8.size();) {
      unsigned char c = static_cast<unsigned char>(utf8[i]);
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      cps.push_back(cp);
      i += static_cast<size_t>(n);
    }
    bool narrow = !wide_;
    for (uint32_t cp : cps) narrow = narrow && (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF));
    if (narrow) {
      Length(cps.size());
      for (uint32_t cp : cps) Byte(static_cast<uint8_t>(cp));
      return;
    }
    std::vector<uint16_t> units;
    for (uint32_t cp : cps) {
      if (cp >= 0x10000) {
        units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      } else {
        units.push_back(static_cast<uint16_t>(cp));
      }
    }
    Byte(0xFF);
    Word(0xFFFE);
    Length(units.size());
    for (uint16_t u : units) Word(u);
  }
  void Count(size_t n) { Word(static_cast<uint16_t>(n)); }
  // A new object of a class: the class record the first time, then 0x8000|k.
  void ClassTag(const std::string& name) {
    auto it = classes_.find(name);
    if (it == classes_.end()) {
      Word(0xFFFF);
      Word(100);
      Word(static_cast<uint16_t>(name.size()));
      out_ += name;
      classes_[name] = next_++;
    } else {
      Word(static_cast<uint16_t>(0x8000 | it->second));
    }
    ++next_;  // the object's own index
  }

  void TimeBody(const Time& t) {
    for (int32_t v : {t.minutes, t.seconds, t.hundredths, t.total}) Int(v);
    Blanks(5);
    Int(t.format);
    if (t.format == 0) Zeros(96);
  }
  void PilotBody(const Pilot& p) {
    for (int32_t v : {p.number, p.active, p.planeCount, p.paid, p.waiver, p.cls, p.classIndex}) Int(v);
    for (const std::string* s : {&p.lastName, &p.firstName, &p.middleInitial, &p.city, &p.state,
                                 &p.postalCode, &p.address, &p.reserved1, &p.reserved2, &p.orgNumber, &p.ama})
      Str(*s);
    for (int32_t v : {p.channel, p.reservedA, p.reservedB, p.classChangeTime}) Int(v);
    for (int32_t v : p.planeSlots) Int(v);
    for (const std::string* s : {&p.dayPhone, &p.nightPhone, &p.cellPhone, &p.email, &p.pager, &p.category})
      Str(*s);
    Str(p.dqText);
    Blanks(33);
    Int(33);
    Int(p.format);
    if (p.format == 0) {
      Zeros(792);
    } else {
      Int(p.lastChangeTime);
      Int(p.flyOff);
    }
  }
  void PlaneBody(const Plane& p) {
    for (int32_t v : {p.backup, p.safetyChecked, p.pilot, p.number}) Int(v);
    Str(p.type);
    Str(p.colour);
    Str(p.engine);
    Int(p.multiEngine);
    Blanks(10);
    Zeros(15 * 4 + 2 * 8 + 5 * 4);
    Int(p.format);
  }
  void HeatBody(const Heat& h) {
    for (const Lane& l : h.lanes) {
      Int(l.pilot);
      TimeBody(l.time);
      for (int32_t v : {l.cuts, l.points, l.finish, l.started, l.finished, l.breakout}) Int(v);
    }
    Int(4);
    Int(h.number);
    Int(4);
    Int(h.reserved);
    Int(h.complete);
    Blanks(80);
    Int(h.format);
    if (h.format == 0) {
      Zeros((79 + 80 + 80) * 4 + 80 * 8 + 80 * 4);
    } else {
      Int(h.changeTime);
    }
  }
  void RoundBody(const Round& r) {
    Int(r.heatCount);
    Int(0);
    Int(r.valueA);
    Int(r.number);
    Int(r.valueB);
    Int(r.valueC);
    Int(r.valueD);
    Blanks(20);
    Int(r.format);
    if (r.format == 0) Zeros((19 + 20 + 20) * 4 + 20 * 8 + 20 * 4);
    Count(r.heats.size());
    for (const auto& h : r.heats) {
      ClassTag("HALVOHeat");
      HeatBody(h);
    }
  }
  void MatrixBody(const Matrix& m) {
    for (int32_t v : {m.cls, m.lanesPerHeat, m.roundCount, m.buildTime, m.changeTime, m.heatSheetsPrinted,
                      m.heatCardsPrinted})
      Int(v);
    Blanks(20);
    Int(m.format);
    if (m.format == 0) Zeros((19 + 20 + 20) * 4 + 20 * 8 + 20 * 4);
    Count(m.rounds.size());
    for (const auto& r : m.rounds) {
      ClassTag("HALVORound");
      RoundBody(r);
    }
  }

  const std::string& Bytes() const { return out_; }

 private:
  bool wide_;
  std::string out_;
  std::map<std::string, uint16_t> classes_;
  uint16_t next_ = 1;
};

inline std::string Encode(const Race& r, bool wide = false) { return Writer(wide).Race(r); }

// A race whose Bronze matrix holds one round whose heat list holds a round in
// place of a heat, which holds another, depth rounds in all: 20,000 of them
// (1.5 MB) once overflowed the reader's stack.
inline std::string NestedRounds(int depth) {
  const std::string mark("\xED\x5E\xED\x5E", 4);
  Race r;
  r.classes[0].rounds.resize(1);
  r.classes[0].rounds[0].valueB = 0x5EED5EED;
  const std::string race = Encode(r);
  // The round's heat count word: 72 bytes into its body, which starts 16
  // bytes before value B. HALVORound is the file's first class (index 1).
  const size_t heats = race.find(mark) - 16 + 72;
  Writer inner;
  inner.RoundBody(Round{});
  const std::string body = inner.Bytes().substr(0, inner.Bytes().size() - 2);  // without its count
  std::string nested("\x01\x00", 2);
  nested.reserve(static_cast<size_t>(depth) * (body.size() + 4));
  for (int level = 1; level < depth; ++level) {
    nested += std::string("\x01\x80", 2) + body;
    nested += level + 1 < depth ? std::string("\x01\x00", 2) : std::string("\x00\x00", 2);
  }
  if (depth == 1) nested = std::string("\x00\x00", 2);
  return race.substr(0, heats) + nested + race.substr(heats + 2);
}

// Byte equality that reports where two files part instead of dumping both.
inline ::testing::AssertionResult SameBytes(const std::string& got, const std::string& want) {
  if (got == want) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  auto hex = [](const std::string& s, size_t at) {
    std::string o;
    for (size_t k = at; k < s.size() && k < at + 16; ++k) {
      static const char* d = "0123456789ABCDEF";
      o += d[static_cast<unsigned char>(s[k]) >> 4];
      o += d[static_cast<unsigned char>(s[k]) & 15];
      o += ' ';
    }
    return o;
  };
  return ::testing::AssertionFailure()
         << "sizes " << got.size() << " and " << want.size() << ", first difference at byte " << i << ": got "
         << hex(got, i) << "| want " << hex(want, i);
}

// A heat lane with a result.
inline Lane Result(int32_t pilot, int32_t finish, int32_t points, int32_t total, int32_t cuts = 0,
                   int32_t breakout = 0) {
  Lane l;
  l.pilot = pilot;
  l.finish = finish;
  l.points = points;
  l.time = TimeOf(total);
  l.cuts = cuts;
  l.breakout = breakout;
  return l;
}

// A race as the program itself would write it: version "105", every record of
// the current layout, window menus and class statistics as a reader recomputes
// them, and every field a value of its own.
//
// Pilots: 1 Ann (Bronze, ch 12, primary plane 1 multi-engine), 2 Bob (Bronze,
// ch 12), 3 Cy (Gold, ch 15, disqualified), 4 Dee (Bronze, ch 30, inactive),
// 5 Zoë Ōta (Gold, ch 15). Bronze has two complete rounds and an open third;
// Gold one complete round.
inline Race SampleRace() {
  Race r;
  r.title = "Spring Pylon Cup";
  r.maxLanes = {4, 3, 4};
  r.minLanes = {3, 2, 3};
  r.classUsed = {1, 0, 1};                         // Bronze and Gold
  r.windowMenus = {375, 366, 354, 346, 335, 327};  // as recomputed for Bronze and Gold
  r.matrixType = 1;
  r.awardPlaces = 5;
  r.multiEngineBonus = 10;
  r.printFont = "Verdana";
  r.printTitleFont = "Georgia";
  r.breakout = {12345, 10001, 8002};
  r.channelLimit = {3, 4, 5};
  r.fastPilotRegistration = 1;
  r.printResolution = 300;
  r.colourPrinting = 1;
  r.pilotCardsPrinted = 1111111111;
  r.reservedP = 77;
  r.tieGroups = 2;
  r.resolveTiesByFlyOff = 1;
  r.raceFinished = 0;
  r.heatScoring = 1;
  r.saveReminder = 7;
  r.max3Lanes = 1;
  r.heatCardPageBreak = 1;
  r.heatCardLaneColours = 1;
  r.fileName = "spring.rwr";

  auto pilot = [&](int32_t n, int32_t cls, int32_t ch, const std::string& first, const std::string& last) {
    Pilot p;
    p.number = n;
    p.cls = cls;
    p.classIndex = cls;
    p.channel = ch;
    p.firstName = first;
    p.lastName = last;
    p.ama = "AMA" + std::to_string(1000 + n);
    p.paid = n % 2;
    p.waiver = 1;
    p.lastChangeTime = 1200000000 + n;
    p.classChangeTime = 1100000000 + n;
    return p;
  };
  Pilot ann = pilot(1, 0, 12, "Ann", "Archer");
  ann.middleInitial = "Q";
  ann.city = "Reno";
  ann.state = "NV";
  ann.postalCode = "89501";
  ann.address = "1 Pylon Way";
  ann.reserved1 = "r1";
  ann.reserved2 = "r2";
  ann.orgNumber = "Z-17";
  ann.dayPhone = "555-0101";
  ann.nightPhone = "555-0102";
  ann.cellPhone = "555-0103";
  ann.email = "ann@example.org";
  ann.pager = "555-0104";
  ann.category = "Senior";
  ann.planeCount = 2;
  ann.planeSlots = {1, 2, 0, 0, 0, 0, 0, 9};
  ann.reservedA = 41;
  ann.reservedB = 42;
  ann.flyOff = 3;
  Pilot bob = pilot(2, 0, 12, "Bob", "Baker");
  bob.planeCount = 1;
  bob.planeSlots[0] = 3;
  Pilot cy = pilot(3, 2, 15, "Cy", "Cole");
  cy.dqText = "DQ";
  Pilot dee = pilot(4, 0, 30, "Dee", "Dunn");
  dee.active = 0;
  Pilot zoe = pilot(5, 2, 15, "Zoë", "Ōta");
  r.pilots = {ann, bob, cy, dee, zoe};

  Plane p1{0, 1, 1, 1, "P-51", "Red", "Nelson", 1, 100};
  Plane p2{1, 0, 1, 2, "Spitfire", "Blue", "Jett", 0, 100};
  Plane p3{0, 1, 2, 3, "Zero", "Camo", "OS 2C", 0, 100};
  r.planes = {p1, p2, p3};

  // Bronze: rounds 1 and 2 complete, round 3 not started.
  Matrix& bronze = r.classes[0];
  bronze.cls = 0;
  bronze.lanesPerHeat = 3;
  bronze.buildTime = 1300000000;
  bronze.changeTime = 1300000500;
  bronze.heatSheetsPrinted = 1300000600;
  bronze.heatCardsPrinted = 1300000700;
  auto heat = [](int32_t number, std::array<Lane, 4> lanes, int32_t complete, int32_t changeTime) {
    Heat h;
    h.lanes = lanes;
    h.number = number;
    h.complete = complete;
    h.changeTime = changeTime;
    return h;
  };
  Round b1{1, 11, 1, 1300000001, 13, 3, 100, {}};
  b1.heats.push_back(
      heat(1, {Result(1, 1, 3, 12500), Result(2, 2, 2, 13000, 1), Lane{}, Lane{}}, 1300001000, 1300001001));
  Round b2{1, 21, 2, 1300000002, 23, 3, 100, {}};
  b2.heats.push_back(heat(1, {Result(2, 1, 3, 12100), Result(1, 2, 2, 12000, 0, 1), Lane{}, Lane{}},
                          1300002000, 1300002001));
  Round b3{1, 31, 3, 1300000003, 33, 3, 100, {}};
  Lane seated1, seated2;
  seated1.pilot = 1;
  seated2.pilot = 2;
  b3.heats.push_back(heat(1, {seated1, seated2, Lane{}, Lane{}}, 0, 1300003001));
  b3.heats[0].reserved = 5;
  bronze.rounds = {b1, b2, b3};
  bronze.roundCount = 3;

  Matrix& gold = r.classes[2];
  gold.cls = 2;
  gold.lanesPerHeat = 2;
  gold.buildTime = 1400000000;
  gold.changeTime = 1400000500;
  Round g1{1, 41, 1, 1400000001, 0, 2, 100, {}};
  Heat gh = heat(1, {Result(5, 1, 2, 9000), Result(3, 2, 1, 9500), Lane{}, Lane{}}, 1400001000, 1400001001);
  gh.lanes[2].started = 0;  // an empty lane marked did-not-start, kept as written
  gh.lanes[3].finished = 0;
  g1.heats.push_back(gh);
  gold.rounds = {g1};
  gold.roundCount = 1;

  r.classes[1].changeTime = 1500000000;  // Silver: never built

  // Statistics as recomputed from the pilots: Bronze counts Ann and Bob on 12
  // (Dee is inactive), Gold counts Zoë on 15 (Cy is disqualified).
  r.classPilotQuan = {2, 0, 1};
  r.maxChannelQuan = {2, 0, 0};
  r.maxChannel = {12, -1, -1};
  r.channelQuan[0][12] = 2;
  r.channelQuan[2][15] = 1;
  r.canMatrix = 1;
  r.needsMatrix = {1, 0, 1};
  r.matrixed = {1, 0, 1};
  r.selected = {0, 1, 1};
  r.roundQuan = 3;
  r.maxHeatsPerRound = 2;
  r.includeUnsignedWaiver = 0;
  r.includeUnpaid = 0;
  r.reserved = 99;
  return r;
}

}  // namespace racefile

}  // namespace zelta
