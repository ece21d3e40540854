/*
 * Checks the text MatrixTrace produces, both in a captured string and in the log file of a folder.
 * Quicky picks the form of a line from its type number, and types 7 and 8 also move the depth that
 * indents later lines, so one call shapes the next. The file tests read the log while the trace
 * object still exists, so a line must be readable as soon as its call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MatrixFixture.h"
#include "common/Files.h"
#include "matrix/MatrixTrace.h"

namespace zelta {

using namespace matrixtest;

namespace {

std::string ReadFile(const std::string& path) {
  std::string out;
  // A trace not written reads as empty, which the checks then catch.
  if (!ReadWholeFile(path, out).ok()) out.clear();
  return out;
}

// Type 3 reads the same 32 bits as unsigned, so -1 gives 4294967295, and type 5 takes 2 as TRUE,
// not just 1. Types 0 and 12 drop the label and print their number.
TEST(MatrixTraceTest, EachQuickyTypeWritesItsLine) {
  struct Case {
    int type;
    std::string label;
    int32_t value;
    std::string line;
  } cases[] = {
      {1, "PreMatrix Setup", 77, "PreMatrix Setup"},
      {2, "HeatsPerRound=", -3, "HeatsPerRound=-3"},
      {3, "Unsigned=", -1, "Unsigned=4294967295"},
      {5, "Flag=", 2, "Flag=TRUE"},
      {5, "Flag=", 0, "Flag=FALSE"},
      {6, "Hex", 0x1A2B, "Hex 00001A2B"},
      {6, "Hex", -1, "Hex FFFFFFFF"},
      {7, "Scatter", 0, "ENTER Scatter"},
      {8, "Scatter", 0, "EXIT Scatter"},
      {0, "ignored", 0, "Unknown Quicky Type = 0"},
      {12, "ignored", 0, "Unknown Quicky Type = 12"},
  };
  for (const auto& c : cases) {
    // A fresh trace for each case starts at depth 0; a shared one would indent every case after
    // the type 7 line.
    MatrixTrace trace;
    std::string captured;
    trace.CaptureTo(&captured);
    trace.Quicky(c.label, c.type, c.value);
    EXPECT_EQ(captured, c.line + "\r\n") << "type " << c.type;
  }
}

TEST(MatrixTraceTest, PointerTypePrintsTheValueAsAnAddress) {
  MatrixTrace trace;
  std::string captured;
  trace.CaptureTo(&captured);
  trace.Quicky("At=", 4, 0x1234);
  char expected[64];
  // The text of %p differs between C libraries, so it is formatted here instead of spelled out.
  std::snprintf(expected, sizeof expected, "At=%p\r\n", reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(captured, expected);
}

TEST(MatrixTraceTest, EnterAndExitIndentFollowingLinesWithinZeroTo32) {
  MatrixTrace trace;
  std::string captured;
  trace.CaptureTo(&captured);
  // ENTER is written at the old depth and then raises it; EXIT is written at the current depth and
  // then lowers it. EXIT inner therefore lines up with b, not with ENTER inner.
  trace.Quicky("outer", 7);
  trace.Line("a");
  trace.Quicky("inner", 7);
  trace.Line("b");
  trace.Quicky("inner", 8);
  trace.Quicky("outer", 8);
  trace.Quicky("extra", 8);  // never below 0
  trace.Line("c");
  EXPECT_EQ(Lines(captured), (std::vector<std::string>{"ENTER outer", "  a", "  ENTER inner", "    b",
                                                       "    EXIT inner", "  EXIT outer", "EXIT extra", "c"}));

  // The depth is 0 again here, so 40 entries would pass the limit; two spaces for each of 32
  // levels give the 64 below.
  for (int i = 0; i < 40; ++i) trace.Quicky("deep", 7);
  EXPECT_EQ(trace.Depth(), 32);
  captured.clear();
  trace.Line("x");
  EXPECT_EQ(captured, std::string(64, ' ') + "x\r\n");
}

TEST(MatrixTraceTest, LineFeedsInsideALabelBecomeCrLf) {
  MatrixTrace trace;
  std::string captured;
  trace.CaptureTo(&captured);
  trace.Line("\nAll Pilot Numbers");
  trace.Line("NonConflictPilotsLoadedQuan=05 \n");
  EXPECT_EQ(captured, "\r\nAll Pilot Numbers\r\nNonConflictPilotsLoadedQuan=05 \r\n\r\n");
}

TEST(MatrixTraceTest, MemoryDumpOf20BytesWritesHeaderAndTwoLines) {
  MatrixTrace trace;
  std::string captured;
  trace.CaptureTo(&captured);
  trace.Quicky("x", 7);  // the dump is indented like any entry
  captured.clear();
  const unsigned char bytes[20] = {'A', 'B', ' ', 0x01, 0x7F, 0x80, 0xFF, 'z', '0', '1',
                                   '2', '3', '4', '5',  '6',  '7',  'W',  'X', 'Y', 0x00};
  trace.Quicky("Lanes", 9, 20, bytes);
  char header[80];
  std::snprintf(header, sizeof header, "  Dump Memory Lanes at %p", static_cast<const void*>(bytes));
  // Sixteen bytes fill a line, so the last 4 start at offset 10 hex. Three missing groups of eight
  // digits and a space make the 27 blanks; the 0x00 byte and 12 missing ones make the 13.
  EXPECT_EQ(Lines(captured),
            (std::vector<std::string>{
                header,
                "  00000000 41422001 7F80FF7A 30313233 34353637 <AB  \x7F  z01234567>",
                "  00000010 57585900" + std::string(27, ' ') + " <WXY" + std::string(13, ' ') + ">",
            }));
}

TEST(MatrixTraceTest, EmptyDumpWritesHeaderAndAnEmptyLine) {
  MatrixTrace trace;
  std::string captured;
  trace.CaptureTo(&captured);
  trace.Quicky("none", 9, 0, nullptr);
  char header[80];
  std::snprintf(header, sizeof header, "Dump Memory none at %p", static_cast<const void*>(nullptr));
  EXPECT_EQ(Lines(captured), (std::vector<std::string>{header, ""}));
}

TEST(MatrixTraceTest, FileIsCrLfAndANewRunReplacesTheOldOne) {
  ScratchFolder folder;
  MatrixTrace trace(folder.Path());
  EXPECT_EQ(trace.Path(), folder.Path() + "/ZELTARaceMatrixDebug.log");
  trace.Quicky("first", 7);
  trace.Value("RollCount=", 1);
  EXPECT_EQ(ReadFile(trace.Path()), "ENTER first\r\n  RollCount=1\r\n");

  // The new file's first line still takes the indentation the entry found;
  // the depth is back to 0 from the next line on.
  trace.StartNewFile();
  trace.Line("second run");
  trace.Line("next");
  EXPECT_EQ(ReadFile(trace.Path()), "  second run\r\nnext\r\n");
}

TEST(MatrixTraceTest, AFolderThatCannotBeWrittenIsReportedButNeverStopsTheWriter) {
  ScratchFolder folder;
  MatrixTrace trace(folder.Path() + "/missing/sub");
  std::string captured;
  trace.CaptureTo(&captured);
  trace.Line("one");
  trace.Line("two");
  EXPECT_TRUE(trace.WriteFailed());
  EXPECT_EQ(captured, "one\r\ntwo\r\n");
  EXPECT_FALSE(FileExists(trace.Path()));
}

TEST(MatrixTraceTest, AFileThatBecomesWritableLaterStillHoldsOnlyThisRun) {
  ScratchFolder folder;
  const std::string sub = folder.Path() + "/later";
  MatrixTrace trace(sub);
  trace.Line("lost");  // the folder does not exist yet
  std::filesystem::create_directories(sub);
  {
    std::ofstream old(sub + "/ZELTARaceMatrixDebug.log", std::ios::binary);
    old << "old run\r\n";
  }
  // The first open that succeeds replaces the old content and later lines are appended. A failed
  // write must not count as having started the file, or the old run would stay in it.
  trace.Line("kept");
  trace.Line("also kept");
  EXPECT_EQ(ReadFile(trace.Path()), "kept\r\nalso kept\r\n");
}

}  // namespace

}  // namespace zelta
