/*
 * Checks the byte format in which an archive stores strings, counts, filler and object lists, and
 * the errors it throws on bad input. Many of the tests write into one Archive, compare its bytes,
 * and read them back through a second one; the others feed hand-made bytes straight to a reader. A
 * reader gets a class registry that turns the class names in the bytes into records, so a class
 * must be registered before an object of it can be read. The small records defined here serve as
 * contents.
 */
#include <gtest/gtest.h>

#include "archive/Archive.h"
#include "archive/CodePage.h"

namespace zelta {

namespace {

// The loop variable is unsigned so that a byte such as 0xEB gives the digits 14 and 11; as a
// signed char it could be negative and index outside the table.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string o;
  for (unsigned char c : s) {
    if (!o.empty()) o += ' ';
    o += d[c >> 4];
    o += d[c & 15];
  }
  return o;
}

// Built byte by byte, so zero bytes are kept where a plain C string would end at the first one.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// The body is a single 32-bit integer, low byte first: a value of 7 is stored as 07 00 00 00.
class Thing : public Record {
 public:
  int32_t value = 0;
  const char* ClassName() const override { return "Thing"; }
  void Serialize(Archive& ar) override { ar.Int(value); }
};

// A registered class with no body, used where a Thing is expected, so that the class itself is the
// only thing wrong.
class Other : public Record {
 public:
  const char* ClassName() const override { return "Other"; }
  void Serialize(Archive&) override {}
};

ClassRegistry Registry() {
  ClassRegistry r;
  r.Add<Thing>("Thing");
  r.Add<Other>("Other");
  return r;
}

// Lengths up to 254 take one byte. From 255 on, 0xFF is followed by two bytes, so 300 = 0x012C
// gives FF 2C 01. 65534 already needs the four-byte form, because FF FE FF marks wide text.
TEST(ArchiveTest, StringLengthForms) {
  struct Case {
    size_t len;
    std::string prefix;
  } cases[] = {
      {0, Bytes({0x00})},
      {1, Bytes({0x01})},
      {254, Bytes({0xFE})},
      {255, Bytes({0xFF, 0xFF, 0x00})},
      {300, Bytes({0xFF, 0x2C, 0x01})},
      {65533, Bytes({0xFF, 0xFD, 0xFF})},
      {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
  };
  ClassRegistry reg = Registry();
  for (const auto& c : cases) {
    Archive out;
    std::string text(c.len, 'x');
    out.WriteString(text);
    EXPECT_EQ(Hex(out.Bytes().substr(0, c.prefix.size())), Hex(c.prefix)) << c.len;
    EXPECT_EQ(out.Bytes().size(), c.prefix.size() + c.len);
    Archive in(out.Bytes(), reg);
    EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(ArchiveTest, TextIsWindows1252OnDiskAndWideWhenItMustBe) {
  ClassRegistry reg = Registry();
  {
    Archive out;
    out.WriteString("Zoë €");  // both in Windows-1252
    // The length counts the converted bytes: five here, though the same text takes eight in UTF-8.
    EXPECT_EQ(Hex(out.Bytes()), "05 5A 6F EB 20 80");
    Archive in(out.Bytes(), reg);
    EXPECT_EQ(in.ReadString(), "Zoë €");
  }
  {
    Archive out;
    out.WriteString("Zoë Ćwik");  // Ć has no Windows-1252 form
    // After the marker FF FE FF comes the length in 16-bit units, 8 for this text, which makes 16
    // bytes of UTF-16.
    EXPECT_EQ(Hex(out.Bytes().substr(0, 4)), "FF FE FF 08");
    EXPECT_EQ(out.Bytes().size(), 4u + 16u);
    Archive in(out.Bytes(), reg);
    EXPECT_EQ(in.ReadString(), "Zoë Ćwik");
  }
  // Every byte survives a round trip, the five undefined ones included.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)).value(), all);
}

TEST(ArchiveTest, WideStringWithLongLengthReads) {
  ClassRegistry reg = Registry();
  // 0xFF, 0xFFFE, then the length in its two-byte form, then UTF-16LE.
  std::string s = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 'A', 0, 'b', 0});
  Archive in(s, reg);
  EXPECT_EQ(in.ReadString(), "Ab");
  // The wide marker stands a second time where the length belongs, which is refused.
  std::string twice = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x01, 'A', 0});
  Archive bad(twice, reg);
  EXPECT_THROW(bad.ReadString(), ArchiveError);
}

TEST(ArchiveTest, Counts) {
  ClassRegistry reg = Registry();
  for (size_t n : {size_t{0}, size_t{65534}, size_t{65535}, size_t{70000}}) {
    Archive out;
    out.WriteCount(n);
    // 65535 is the escape value of the two-byte form, so it is itself written long: FF FF and then
    // four bytes.
    EXPECT_EQ(out.Bytes().size(), n < 65535 ? 2u : 6u);
    Archive in(out.Bytes(), reg);
    EXPECT_EQ(in.ReadCount(0), n);
  }
  Archive out;
  out.WriteCount(65535);
  EXPECT_EQ(Hex(out.Bytes()), "FF FF FF FF 00 00");
}

// Classes and objects draw their numbers from one sequence. The class takes 1 and the first object
// 2, and later objects refer to the class as 0x8000 + 1, stored as 01 80.
TEST(ArchiveTest, ObjectReferencesShareOneIndexTable) {
  std::vector<std::unique_ptr<Thing>> list;
  for (int i = 0; i < 3; ++i) {
    list.push_back(std::make_unique<Thing>());
    list.back()->value = i + 7;
  }
  Archive out;
  out.Objects(list);
  // count 3; new class (index 1) + object 2; then 0x8001 twice (objects 3 and 4).
  EXPECT_EQ(Hex(out.Bytes()),
            "03 00 FF FF 64 00 05 00 54 68 69 6E 67 07 00 00 00 01 80 08 00 00 00 01 80 09 00 00 00");
  ClassRegistry reg = Registry();
  Archive in(out.Bytes(), reg);
  std::vector<std::unique_ptr<Thing>> back;
  in.Objects(back);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2]->value, 9);
}

TEST(ArchiveTest, LongClassTagForm) {
  ClassRegistry reg = Registry();
  // A class reference in the 0x7FFF + dword form reads like the short form.
  std::string s = Bytes({0xFF, 0xFF, 0x64, 0x00, 0x05, 0x00, 'T',  'h',  'i', 'n', 'g', 1, 0,
                         0,    0,    0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 2,   0,   0,   0});
  Archive in(s, reg);
  EXPECT_EQ(in.ReadObjectOf<Thing>()->value, 1);
  EXPECT_EQ(in.ReadObjectOf<Thing>()->value, 2);
}

TEST(ArchiveTest, LoadErrors) {
  ClassRegistry reg = Registry();
  // One valid object: it gives the class index 1 and the object index 2, which the cases built on
  // it then misuse.
  const std::string thing = Bytes({0xFF, 0xFF, 0x64, 0x00, 0x05, 0x00, 'T', 'h', 'i', 'n', 'g', 1, 0, 0, 0});
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated int", thing.substr(0, thing.size() - 1)},
      {"unknown class", Bytes({0xFF, 0xFF, 0x64, 0x00, 0x03, 0x00, 'F', 'o', 'o'})},
      {"schema 99", Bytes({0xFF, 0xFF, 0x63, 0x00, 0x05, 0x00, 'T', 'h', 'i', 'n', 'g', 1, 0, 0, 0})},
      {"schema 101", Bytes({0xFF, 0xFF, 0x65, 0x00, 0x05, 0x00, 'T', 'h', 'i', 'n', 'g', 1, 0, 0, 0})},
      {"name of 64", Bytes({0xFF, 0xFF, 0x64, 0x00, 0x40, 0x00}) + std::string(64, 'a')},
      {"object index not assigned", Bytes({0x05, 0x00})},
      {"class index not assigned", Bytes({0x01, 0x80})},
      {"class index naming an object", thing + Bytes({0x02, 0x80})},
      {"object index naming a class", thing + Bytes({0x01, 0x00})},
      {"back-reference", thing + Bytes({0x02, 0x00})},
      {"wrong class", Bytes({0xFF, 0xFF, 0x64, 0x00, 0x05, 0x00, 'O', 't', 'h', 'e', 'r'})},
      {"null in list", Bytes({0x00, 0x00})},
  };
  for (const auto& c : cases) {
    Archive in(c.bytes, reg);
    // Two reads, because the cases that begin with a valid object fail only at the second.
    EXPECT_THROW(
        {
          in.ReadObjectOf<Thing>();
          in.ReadObjectOf<Thing>();
        },
        ArchiveError)
        << c.what;
  }
}

TEST(ArchiveTest, HugeDeclaredSizesFailBeforeAllocating) {
  ClassRegistry reg = Registry();
  // Declares 0x7FFFFFFF characters with a single byte behind them, so the length has to be checked
  // against what remains.
  Archive s(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), reg);
  EXPECT_THROW(s.ReadString(), ArchiveError);
  Archive w(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), reg);
  EXPECT_THROW(w.ReadString(), ArchiveError);
  // A count of 0x0FFFFFFF objects with two bytes left.
  Archive c(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x00, 0x00}), reg);
  std::vector<std::unique_ptr<Thing>> v;
  EXPECT_THROW(c.Objects(v), ArchiveError);
}

TEST(ArchiveTest, FillerBlocks) {
  Archive out;
  out.Blanks(2);
  out.ZeroInts(1);
  out.Zeros8(1);
  // Each blank is a one-character string, 01 20; then come four zero bytes for the integer and
  // eight for Zeros8.
  EXPECT_EQ(Hex(out.Bytes()), "01 20 01 20 00 00 00 00 00 00 00 00 00 00 00 00");
  ClassRegistry reg = Registry();
  Archive in(out.Bytes(), reg);
  in.Blanks(2);
  in.ZeroInts(1);
  in.Zeros8(1);
  EXPECT_EQ(in.Remaining(), 0u);
}

// A record holding a list of records of a class it is given.
template <typename Element>
class ListOf : public Record {
 public:
  // Counts the bodies whose reading began. Each element type has its own counter, which lasts
  // across tests, so a test resets it first.
  inline static int bodiesRead = 0;
  std::vector<std::unique_ptr<Element>> items;
  const char* ClassName() const override { return "List"; }
  void Serialize(Archive& ar) override {
    if (ar.IsLoading()) ++bodiesRead;
    ar.Objects(items);
  }
};
// A list of its own kind, so the class check lets it nest to any depth and only the depth limit
// can stop it.
class Node : public ListOf<Node> {};

// depth nested records of class 1 ("List", declared first), each the only entry of the one around it.
std::string Nested(int depth) {
  // The outermost record declares the class; each further level adds a count of 1 and a reference
  // to class 1, and a count of 0 closes the innermost. Nested(1) is 12 bytes, and each level adds
  // 4.
  std::string s = Bytes({0xFF, 0xFF, 0x64, 0x00, 0x04, 0x00, 'L', 'i', 's', 't'});
  for (int i = 1; i < depth; ++i) s += Bytes({0x01, 0x00, 0x01, 0x80});
  return s + Bytes({0x00, 0x00});
}

TEST(ArchiveTest, ARecordOfAnotherClassIsRefusedBeforeItsBodyIsRead) {
  ClassRegistry reg;
  reg.Add<ListOf<Thing>>("List");
  reg.Add<Thing>("Thing");
  // A List whose list of Things holds a List, which holds another, deeper
  // than any stack: refused at the first one, whose body is never read.
  Archive in(Nested(200000), reg);
  ListOf<Thing>::bodiesRead = 0;
  try {
    in.ReadObjectOf<ListOf<Thing>>();
    FAIL() << "read";
  } catch (const ArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("a record of class List stands where another class is expected"),
              std::string::npos)
        << e.what();
  }
  // Only the outer List's body was begun; the inner one was refused on its class alone.
  EXPECT_EQ(ListOf<Thing>::bodiesRead, 1);
}

TEST(ArchiveTest, NestingIsBoundedEvenWhereTheClassesAllowIt) {
  ClassRegistry reg;
  reg.Add<Node>("List");
  // Four levels are the most that can be read, and the fifth is refused.
  for (int depth : {1, 4}) {
    Archive in(Nested(depth), reg);
    EXPECT_NO_THROW(in.ReadObjectOf<Node>()) << depth;
    EXPECT_EQ(in.Remaining(), 0u) << depth;
  }
  // The huge depth shows that the limit acts on the way down, before the recursion can use up the
  // stack.
  for (int depth : {5, 200000}) {
    Archive in(Nested(depth), reg);
    try {
      in.ReadObjectOf<Node>();
      ADD_FAILURE() << depth << " levels read";
    } catch (const ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than the format allows"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace

}  // namespace zelta
