// Byte layouts of the plane, heat time, heat, round, class matrix and race
// matrix records: each is read from bytes built by hand, every field is
// checked, and writing it back must give the same bytes.
#include <gtest/gtest.h>

#include <functional>

#include "RecordsTestBytes.h"
#include "common/Clock.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORaceMatrix.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"

namespace zelta {

namespace {

// Sizes of the legacy blocks that follow a format number 0.
constexpr size_t kHeatTimeLegacy = 96;
constexpr size_t kHeatLegacy = 1916;
constexpr size_t kRoundLegacy = 476;
constexpr size_t kMatrixLegacy = 476;
// The sum behind the figure: 479 * 4 + 160 * 8 + 160 * 4 = 1916 + 1280 + 640 = 3836 bytes.
constexpr size_t kRaceMatrixLegacy = 3836;  // 479 ints, 160 eight-byte values, 160 ints

// Written straight after a record and read back after it. If the reader consumed too few or too
// many bytes, the next int would not be this value, so a wrong block size shows at once.
constexpr int32_t kSentinel = 0x5A5A1234;

// Built once, on the first call, and shared by the archives that read. Only classes that appear
// with a class record need to be here; heat times and matrices are read by calling their own
// functions directly.
const ClassRegistry& Registry() {
  static const ClassRegistry r = [] {
    ClassRegistry reg;
    reg.Add<HALVOPlane>("HALVOPlane");
    reg.Add<HALVORound>("HALVORound");
    reg.Add<HALVOHeat>("HALVOHeat");
    return reg;
  }();
  return r;
}

// --- hand-built bodies ---

struct TimeSpec {
  // total is the whole time in hundredths: 1 min, 1 s and 7 hundredths give 6000 + 100 + 7 = 6107.
  int32_t m, s, h, total;
};

// Appends one heat time in file order. The format number comes last and decides what follows: 100
// ends the body, 0 is followed by the legacy block that a reader has to skip.
void HeatTimeBody(TestBytes& b, const TimeSpec& t, bool legacy = false) {
  b.Int(t.m).Int(t.s).Int(t.h).Int(t.total).Blanks(5);
  if (legacy) {
    b.Int(0).Filler(kHeatTimeLegacy);
  } else {
    b.Int(100);
  }
}

struct LaneSpec {
  int32_t pilot;
  TimeSpec time;
  int32_t cuts, points, finish, started, finished, breakout;
};

// change is written only in today's layout, so a heat written with legacy set loses it.
struct HeatSpec {
  LaneSpec lanes[4];
  int32_t number, reserved, complete, change;
};

// Every field a different value, so a field read into the wrong place shows.
HeatSpec SampleHeat(int32_t base) {
  HeatSpec h{};
  for (int i = 0; i < 4; ++i) {
    // Steps of 100 keep the lanes apart: with base 1000, lane 1 uses 1001 and 1004 to 1009, lane 2
    // uses 1101 and 1104 to 1109, and the heat's own fields take 1011 to 1014. The time's total
    // agrees with its parts: for lane 1, 1 min 2 s 3 hundredths is 6203.
    int32_t v = base + 100 * i;
    h.lanes[i] = {v + 1, {1, 2 + i, 3 + i, 6000 + 100 * (2 + i) + 3 + i}, v + 4, v + 5, v + 6, v + 7, v + 8,
                  v + 9};
  }
  h.number = base + 11;
  h.reserved = base + 12;
  h.complete = base + 13;
  h.change = base + 14;
  return h;
}

// The legacy flag applies to the heat's own format number only. The four lane times inside keep
// today's layout, so the heat's legacy block is tested apart from theirs.
void HeatBody(TestBytes& b, const HeatSpec& h, bool legacy = false) {
  for (const LaneSpec& l : h.lanes) {
    b.Int(l.pilot);
    HeatTimeBody(b, l.time);
    b.Int(l.cuts).Int(l.points).Int(l.finish).Int(l.started).Int(l.finished).Int(l.breakout);
  }
  // The two literal 4s have no field in HeatSpec and ExpectHeat does not look at them; only the
  // comparison of written bytes covers them.
  b.Int(4).Int(h.number).Int(4).Int(h.reserved).Int(h.complete).Blanks(80);
  if (legacy) {
    b.Int(0).Filler(kHeatLegacy);
  } else {
    // The change time follows the format number, so it exists only when that number is 100.
    b.Int(100).Int(h.change);
  }
}

// change is passed on its own because a heat of the earlier layout must read as 0, whatever the
// spec says. The format is expected to be 100 for both layouts, since reading brings an old record
// up to date.
void ExpectHeat(const HALVOHeat& heat, const HeatSpec& h, int32_t change) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("lane " + std::to_string(i + 1));
    const LaneSpec& l = h.lanes[i];
    EXPECT_EQ(heat.lanePilot[i], l.pilot);
    EXPECT_EQ(heat.laneTime[i].minutes, l.time.m);
    EXPECT_EQ(heat.laneTime[i].seconds, l.time.s);
    EXPECT_EQ(heat.laneTime[i].hundredths, l.time.h);
    EXPECT_EQ(heat.laneTime[i].total, l.time.total);
    EXPECT_EQ(heat.laneCuts[i], l.cuts);
    EXPECT_EQ(heat.lanePoints[i], l.points);
    EXPECT_EQ(heat.laneFinish[i], l.finish);
    EXPECT_EQ(heat.laneStarted[i], l.started);
    EXPECT_EQ(heat.laneFinished[i], l.finished);
    EXPECT_EQ(heat.laneBreakout[i], l.breakout);
  }
  EXPECT_EQ(heat.number, h.number);
  EXPECT_EQ(heat.reserved, h.reserved);
  EXPECT_EQ(heat.complete, h.complete);
  EXPECT_EQ(heat.changeTime, change);
  EXPECT_EQ(heat.format, 100);
}

struct RoundSpec {
  int32_t heatCount, a, number, b, c, d;
};

// Stops after the format number or legacy block. The caller must append the heat list itself: a
// word with the count, then that many heats. heatCount is a separate stored field, and the caller
// keeps the two in step.
void RoundBody(TestBytes& b, const RoundSpec& r, bool legacy = false) {
  b.Int(r.heatCount).Int(0).Int(r.a).Int(r.number).Int(r.b).Int(r.c).Int(r.d).Blanks(20);
  if (legacy) {
    b.Int(0).Filler(kRoundLegacy);
  } else {
    b.Int(100);
  }
}

void ExpectRound(const HALVORound& round, const RoundSpec& r) {
  EXPECT_EQ(round.heatCount, r.heatCount);
  EXPECT_EQ(round.valueA, r.a);
  EXPECT_EQ(round.number, r.number);
  EXPECT_EQ(round.valueB, r.b);
  EXPECT_EQ(round.valueC, r.c);
  EXPECT_EQ(round.valueD, r.d);
  EXPECT_EQ(round.format, 100);
}

struct MatrixSpec {
  int32_t cls, lanes, roundCount, build, change, sheets, cards;
};

// As with a round, the caller appends the list, here the count word and the rounds. A matrix has
// no class record in front, so the first class named after it gets number 1.
void MatrixBody(TestBytes& b, const MatrixSpec& m, bool legacy = false) {
  b.Int(m.cls)
      .Int(m.lanes)
      .Int(m.roundCount)
      .Int(m.build)
      .Int(m.change)
      .Int(m.sheets)
      .Int(m.cards)
      .Blanks(20);
  if (legacy) {
    b.Int(0).Filler(kMatrixLegacy);
  } else {
    b.Int(100);
  }
}

// A new archive for each call, so class and object numbers start again at 1 and the result can be
// compared with bytes built by hand from the start.
std::string Store(Record& r) {
  Archive ar;
  ar.WriteObject(&r);
  return ar.TakeBytes();
}

// --- heat time ---

TEST(RecordsEncodingTest, HeatTimeReadsAndWritesItsBody) {
  TestBytes b;
  HeatTimeBody(b, {1, 1, 7, 6107});
  Archive in(b.str(), Registry());
  HALVOHeatTime t;
  t.Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(t.minutes, 1);
  EXPECT_EQ(t.seconds, 1);
  EXPECT_EQ(t.hundredths, 7);
  EXPECT_EQ(t.total, 6107);
  // Four ints, five blanks of two bytes each and the format number: 16 + 10 + 4 = 30 bytes.
  EXPECT_EQ(b.size(), 16u + 10u + 4u);

  // An archive made without bytes is for writing; the same Serialize then stores the fields
  // instead of loading them.
  Archive out;
  t.Serialize(out);
  EXPECT_EQ(out.Bytes(), b.str());
}

TEST(RecordsEncodingTest, HeatTimeOfEarlierLayoutSkipsItsLegacyBlock) {
  TestBytes b;
  HeatTimeBody(b, {2, 0, 0, 12000}, /*legacy=*/true);
  b.Int(kSentinel);
  Archive in(b.str(), Registry());
  HALVOHeatTime t;
  t.Serialize(in);
  EXPECT_EQ(t.total, 12000);
  EXPECT_EQ(t.format, 100);
  EXPECT_EQ(in.ReadInt(), kSentinel);

  // Writing does not bring the legacy block back: the expected bytes are today's body, with format
  // number 100 and nothing after it.
  TestBytes now;
  HeatTimeBody(now, {2, 0, 0, 12000});
  Archive out;
  t.Serialize(out);
  EXPECT_EQ(out.Bytes(), now.str());
}

// --- plane ---

TestBytes PlaneBytes() {
  TestBytes b;
  b.NewClass("HALVOPlane");
  b.Int(1).Int(1).Int(7).Int(12).Str("P-51").Str("Silver").Str("Thunder Tiger").Int(1);
  // The zeros are 60 + 16 + 20 = 96 bytes; with the format number they make the 100 bytes of
  // reserve and format counted in the size test below.
  b.Blanks(10).Zeros(15 * 4 + 2 * 8 + 5 * 4).Int(100);
  return b;
}

TEST(RecordsEncodingTest, PlaneReadsEveryFieldAndWritesTheSameBytes) {
  // A copy of its own, so the sentinel does not get into the bytes compared at the end, which come
  // from a new call.
  TestBytes b = PlaneBytes();
  b.Int(kSentinel);
  Archive in(b.str(), Registry());
  auto plane = in.ReadObjectOf<HALVOPlane>();
  EXPECT_EQ(in.ReadInt(), kSentinel);
  EXPECT_EQ(plane->backup, 1);
  EXPECT_EQ(plane->safetyChecked, 1);
  EXPECT_EQ(plane->pilot, 7);
  EXPECT_EQ(plane->number, 12);
  EXPECT_EQ(plane->type, "P-51");
  EXPECT_EQ(plane->colour, "Silver");
  EXPECT_EQ(plane->engine, "Thunder Tiger");
  EXPECT_EQ(plane->multiEngine, 1);
  EXPECT_EQ(plane->format, 100);

  EXPECT_EQ(Store(*plane), PlaneBytes().str());
}

TEST(RecordsEncodingTest, NewPlaneBodyIsFixedItemsPlusReserve) {
  HALVOPlane plane;
  std::string bytes = Store(plane);
  // The last 10 is the length of "HALVOPlane". The whole record comes to 16 + 16 + 3 + 4 + 20 +
  // 100 = 159 bytes, with one byte for each empty string.
  const size_t classRecord = 2 + 2 + 2 + 10;
  // 4 ints, three empty strings, multi engine, 20 bytes of blanks, 100 bytes of reserve and format.
  EXPECT_EQ(bytes.size(), classRecord + 16 + 3 + 4 + 20 + 100);
}

// --- round with heats ---

TEST(RecordsEncodingTest, RoundWithHeatsReadsEveryFieldAndWritesTheSameBytes) {
  const RoundSpec rs{2, 31, 3, 1500000000, 33, 4};
  const HeatSpec h1 = SampleHeat(1000), h2 = SampleHeat(2000);
  TestBytes b;
  b.NewClass("HALVORound");  // class 1, round 2
  RoundBody(b, rs);
  b.Word(2);
  b.NewClass("HALVOHeat");  // class 3, heat 4
  HeatBody(b, h1);
  // Classes and objects share one numbering, in the order they appear. The second heat names its
  // class by number 3 instead of repeating the record; an extra class or object before it would
  // shift that number.
  b.ClassRef(3);  // heat 5
  HeatBody(b, h2);

  Archive in(b.str(), Registry());
  auto round = in.ReadObjectOf<HALVORound>();
  EXPECT_EQ(in.Remaining(), 0u);
  ExpectRound(*round, rs);
  ASSERT_EQ(round->heats.size(), 2u);
  {
    SCOPED_TRACE("heat 1");
    ExpectHeat(*round->heats[0], h1, h1.change);
  }
  {
    SCOPED_TRACE("heat 2");
    ExpectHeat(*round->heats[1], h2, h2.change);
  }
  // The back pointer is not in the bytes; reading the round has to set it on its heats.
  for (const auto& h : round->heats) EXPECT_EQ(h->round, round.get());

  EXPECT_EQ(Store(*round), b.str());
}

TEST(RecordsEncodingTest, EarlierLayoutRecordsAreFollowedCorrectlyByTheNextObject) {
  const RoundSpec r1{2, 0, 1, 0, 0, 4}, r2{0, 0, 2, 0, 0, 4};
  const HeatSpec h1 = SampleHeat(100), h2 = SampleHeat(200);
  TestBytes b;
  b.NewClass("HALVORound");  // class 1, round 2
  RoundBody(b, r1, /*legacy=*/true);
  b.Word(2);
  b.NewClass("HALVOHeat");  // class 3, heat 4
  HeatBody(b, h1, /*legacy=*/true);
  b.ClassRef(3);
  HeatBody(b, h2);
  // Works because the numbering carries on across separate ReadObjectOf calls on one archive. It
  // also shows that the legacy blocks before it were skipped exactly, or this tag would be read
  // from the wrong place.
  b.ClassRef(1);  // a second round
  RoundBody(b, r2);
  b.Word(0);

  Archive in(b.str(), Registry());
  auto first = in.ReadObjectOf<HALVORound>();
  auto second = in.ReadObjectOf<HALVORound>();
  EXPECT_EQ(in.Remaining(), 0u);
  ExpectRound(*first, r1);
  ASSERT_EQ(first->heats.size(), 2u);
  ExpectHeat(*first->heats[0], h1, /*change=*/0);
  ExpectHeat(*first->heats[1], h2, h2.change);
  ExpectRound(*second, r2);
  EXPECT_TRUE(second->heats.empty());

  // Written again, the records take today's layout.
  HeatSpec h1Now = h1;
  // The old heat had no change time in its bytes, so it is written as 0 and not as the 114 that
  // SampleHeat(100) put in the spec.
  h1Now.change = 0;
  TestBytes now;
  now.NewClass("HALVORound");
  RoundBody(now, r1);
  now.Word(2);
  now.NewClass("HALVOHeat");
  HeatBody(now, h1Now);
  now.ClassRef(3);
  HeatBody(now, h2);
  EXPECT_EQ(Store(*first), now.str());
}

TEST(RecordsEncodingTest, HeatListRefusesAnEmptyEntryOrAnotherClass) {
  // Each entry takes the place of the single heat the list announces: nothing at all, a registered
  // class of the wrong kind, an unregistered name, an unexpected schema, or object 2, which is the
  // round still being read.
  struct Case {
    const char* name;
    std::function<void(TestBytes&)> entry;
  } cases[] = {
      {"null", [](TestBytes& b) { b.Null(); }},
      {"plane", [](TestBytes& b) { b.Raw(PlaneBytes().str()); }},
      {"unknown class", [](TestBytes& b) { b.NewClass("HALVOStranger"); }},
      {"schema 99", [](TestBytes& b) { b.NewClass("HALVOHeat", 99); }},
      {"back-reference to the round", [](TestBytes& b) { b.Word(2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestBytes b;
    b.NewClass("HALVORound");
    RoundBody(b, {1, 0, 1, 0, 0, 4});
    // The list announces one entry, so the reader must take the bad one and cannot pass by finding
    // the list empty.
    b.Word(1);
    c.entry(b);
    Archive in(b.str(), Registry());
    EXPECT_THROW(in.ReadObjectOf<HALVORound>(), ArchiveError);
  }
}

// --- class matrix ---

TEST(RecordsEncodingTest, ClassMatrixReadsEveryFieldSetsBackReferencesAndWritesTheSameBytes) {
  const MatrixSpec ms{1, 3, 1, 1600000001, 1600000002, 1600000003, 1600000004};
  const RoundSpec rs{1, 0, 1, 1600000005, 0, 3};
  const HeatSpec h = SampleHeat(5000);
  TestBytes b;
  MatrixBody(b, ms);
  b.Word(1);
  b.NewClass("HALVORound");
  RoundBody(b, rs);
  b.Word(1);
  b.NewClass("HALVOHeat");
  HeatBody(b, h);

  Archive in(b.str(), Registry());
  HALVOMatrix m;
  m.Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(m.cls, 1);
  // classIndex has no place of its own in the bytes; it is set from cls when the matrix is read.
  EXPECT_EQ(m.classIndex, 1);
  EXPECT_EQ(m.lanesPerHeat, 3);
  EXPECT_EQ(m.roundCount, 1);
  EXPECT_EQ(m.buildTime, ms.build);
  EXPECT_EQ(m.changeTime, ms.change);
  EXPECT_EQ(m.heatSheetsPrinted, ms.sheets);
  EXPECT_EQ(m.heatCardsPrinted, ms.cards);
  EXPECT_EQ(m.format, 100);
  ASSERT_EQ(m.rounds.size(), 1u);
  ExpectRound(*m.rounds[0], rs);
  EXPECT_EQ(m.rounds[0]->matrix, &m);
  ASSERT_EQ(m.rounds[0]->heats.size(), 1u);
  ExpectHeat(*m.rounds[0]->heats[0], h, h.change);
  EXPECT_EQ(m.rounds[0]->heats[0]->round, m.rounds[0].get());

  Archive out;
  m.Serialize(out);
  EXPECT_EQ(out.Bytes(), b.str());
}

TEST(RecordsEncodingTest, ClassMatrixOfEarlierLayoutIsStampedBuiltAtReading) {
  // The clock must be in place before Serialize, because the build time of an old matrix is taken
  // from it during the read. The change time stays as stored, here 5.
  FixedClock clock(1700000000);
  ScopedClock scoped(clock);
  TestBytes b;
  MatrixBody(b, {2, 4, 0, 0, 5, 6, 7}, /*legacy=*/true);
  b.Word(0).Int(kSentinel);
  Archive in(b.str(), Registry());
  HALVOMatrix m;
  m.Serialize(in);
  EXPECT_EQ(in.ReadInt(), kSentinel);
  EXPECT_EQ(m.buildTime, 1700000000);
  EXPECT_EQ(m.changeTime, 5);
  EXPECT_EQ(m.classIndex, 2);
  EXPECT_EQ(m.format, 100);
}

TEST(RecordsEncodingTest, MovedClassMatrixKeepsItsRoundsPointingAtIt) {
  HALVOMatrix a;
  a.AddRound(std::make_unique<HALVORound>());
  // The rounds point back at their matrix by address, so a move has to redirect them. Move
  // construction and move assignment are checked separately, since each must do it.
  HALVOMatrix b(std::move(a));
  EXPECT_EQ(b.rounds[0]->matrix, &b);
  HALVOMatrix c;
  c = std::move(b);
  EXPECT_EQ(c.rounds[0]->matrix, &c);
}

// --- race matrix block ---

int32_t ChannelValue(int c, int ch) { return 1000 * (c + 1) + ch; }

// The race matrix block with the given number of channel entries per class;
// markLegacy writes format mark 0 and the old layout's block.
TestBytes RaceMatrixBlock(int channels, bool markLegacy) {
  TestBytes b;
  for (int c = 0; c < 3; ++c) {
    b.Int(c + 10).Int(c + 20).Int(c + 30).Int(c + 40).Int(c + 50).Int(c + 60);
    // The matrices inside keep format 100 even when the block is marked legacy, so their stored
    // build times 100 to 102 survive and are not replaced by the clock.
    MatrixBody(b, {c, 4, 0, 100 + c, 200 + c, 300 + c, 400 + c});
    b.Word(0);
  }
  // The channel tables come after all three classes, not next to each class's own fields. Values
  // such as 2059 for class 1, channel 59 tell class and channel apart, so a shifted table shows.
  for (int c = 0; c < 3; ++c) {
    for (int ch = 0; ch < channels; ++ch) b.Int(ChannelValue(c, ch));
  }
  b.Int(8).Int(5).Int(0).Int(1).Int(1).Int(77).Blanks(160);
  if (markLegacy) {
    b.Int(0).Filler(kRaceMatrixLegacy);
  } else {
    b.Int(100);
  }
  return b;
}

TEST(RecordsEncodingTest, RaceMatrixBlockReadsBothChannelTablesAndAlwaysWritesTwoHundred) {
  // newLayout is handed in by the caller because the block does not tell its own table size: it
  // selects 200 or 60 entries per class. The format mark is a separate matter and only decides
  // whether the legacy block follows.
  struct Case {
    const char* name;
    bool newLayout;
    int channels;
    bool markLegacy;
  } cases[] = {
      {"version 102 and up", true, 200, false},
      {"before version 102", false, 60, false},
      {"format mark 0", false, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestBytes b = RaceMatrixBlock(c.channels, c.markLegacy);
    b.Int(kSentinel);
    Archive in(b.str(), Registry());
    HALVORaceMatrix rm;
    rm.StoreOrLoadMatrix(in, c.newLayout);
    EXPECT_EQ(in.ReadInt(), kSentinel);

    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(rm.needsMatrix[k], k + 10);
      EXPECT_EQ(rm.matrixed[k], k + 20);
      EXPECT_EQ(rm.classPilotQuan[k], k + 30);
      EXPECT_EQ(rm.maxChannelQuan[k], k + 40);
      EXPECT_EQ(rm.maxChannel[k], k + 50);
      EXPECT_EQ(rm.selected[k], k + 60);
      const HALVOMatrix& m = rm.ClassMatrix(k);
      EXPECT_EQ(m.cls, k);
      EXPECT_EQ(m.buildTime, 100 + k);
      EXPECT_EQ(m.changeTime, 200 + k);
      EXPECT_EQ(m.heatSheetsPrinted, 300 + k);
      EXPECT_EQ(m.heatCardsPrinted, 400 + k);
      ASSERT_EQ(rm.channelQuan[k].size(), 200u);
      for (int ch = 0; ch < 200; ++ch) {
        // A short table is filled up to 200 with zeros: with 60 stored channels, entry 59 keeps
        // its value and entry 60 is 0. The check is an ASSERT so that a shifted table stops at the
        // first wrong entry.
        ASSERT_EQ(rm.channelQuan[k][ch], ch < c.channels ? ChannelValue(k, ch) : 0)
            << "class " << k << " ch " << ch;
      }
    }
    EXPECT_EQ(rm.roundQuan, 8);
    EXPECT_EQ(rm.maxHeatsPerRound, 5);
    EXPECT_EQ(rm.includeUnsignedWaiver, 0);
    EXPECT_EQ(rm.includeUnpaid, 1);
    EXPECT_EQ(rm.canMatrix, 1);
    EXPECT_EQ(rm.reserved, 77);
    EXPECT_EQ(rm.formatMark, 100);

    // Written: always 200 channels and today's layout; the old 60 keep their values.
    TestBytes expected;
    for (int k = 0; k < 3; ++k) {
      expected.Int(k + 10).Int(k + 20).Int(k + 30).Int(k + 40).Int(k + 50).Int(k + 60);
      MatrixBody(expected, {k, 4, 0, 100 + k, 200 + k, 300 + k, 400 + k});
      expected.Word(0);
    }
    for (int k = 0; k < 3; ++k) {
      for (int ch = 0; ch < 200; ++ch) expected.Int(ch < c.channels ? ChannelValue(k, ch) : 0);
    }
    expected.Int(8).Int(5).Int(0).Int(1).Int(1).Int(77).Blanks(160).Int(100);
    Archive out;
    // Written with the new layout even for blocks read with 60 channels, so a later read of these
    // bytes must pass true as well.
    rm.StoreOrLoadMatrix(out, true);
    EXPECT_EQ(out.Bytes(), expected.str());
  }
}

// --- damaged input ---

TEST(RecordsEncodingTest, EveryTruncationIsAnArchiveError) {
  TestBytes round;
  round.NewClass("HALVORound");
  RoundBody(round, {2, 0, 1, 0, 0, 4});
  round.Word(2).NewClass("HALVOHeat");
  HeatBody(round, SampleHeat(1));
  round.ClassRef(3);
  // The second heat is of the earlier layout, so some of the cuts fall inside a legacy block:
  // skipping bytes must check for the end of input just as reading them does.
  HeatBody(round, SampleHeat(2), /*legacy=*/true);
  // Two hundred channels together with format mark 0, so the cuts cover both the long table and
  // the legacy block at the end.
  const std::string raceMatrix = RaceMatrixBlock(200, true).str();

  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(Archive&)> read;
  } cases[] = {
      {"plane", PlaneBytes().str(), [](Archive& a) { a.ReadObjectOf<HALVOPlane>(); }},
      {"round", round.str(), [](Archive& a) { a.ReadObjectOf<HALVORound>(); }},
      {"race matrix", raceMatrix, [](Archive& a) { HALVORaceMatrix().StoreOrLoadMatrix(a, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The uncut bytes must read without error first; otherwise the failures below could come
      // from bad test data instead of the cut.
      Archive whole(c.bytes, Registry());
      ASSERT_NO_THROW(c.read(whole));
    }
    // From the empty input up to one byte short of the whole. Each length gets a new archive, so
    // nothing is carried over from a read that stopped halfway.
    for (size_t n = 0; n < c.bytes.size(); ++n) {
      Archive in(c.bytes.substr(0, n), Registry());
      ASSERT_THROW(c.read(in), ArchiveError) << "cut at " << n;
    }
  }
}

}  // namespace

}  // namespace zelta
