#pragma once
// The matrix generator's trace log: one line per decision, so a director can
// see why a class got its lanes and heats. The file is reopened for every
// entry and a write that fails is dropped: the generator never depends on it.
#include <cstdint>
#include <string>

namespace zelta {

class MatrixTrace {
 public:
  static constexpr const char* kFileName = "ZELTARaceMatrixDebug.log";
  static constexpr int kMaxDepth = 32;

  // folder: where the log lives (the folder the program started in). An empty
  // folder writes no file; the captured copy (CaptureTo) still sees every line.
  explicit MatrixTrace(std::string folder = std::string());

  // QuickyType: 1 label, 2 signed, 3 unsigned, 4 pointer, 5 TRUE/FALSE,
  // 6 hex, 7 ENTER (indents), 8 EXIT (outdents), 9 memory dump of value bytes at address.
  void Quicky(const std::string& label, int type = 1, int32_t value = 0, const void* address = nullptr);
  void Line(const std::string& label) { Quicky(label, 1); }
  void Value(const std::string& label, int32_t value) { Quicky(label, 2, value); }

  // The next entry empties the file and starts at depth 0.
  void StartNewFile() { startNewFile_ = true; }

  std::string Path() const;
  int Depth() const { return depth_; }
  // Whether some entry could not be written to the file.
  bool WriteFailed() const { return writeFailed_; }
  // Keeps a copy of every byte written, as it would be on disk (tests, comparisons).
  void CaptureTo(std::string* sink) { capture_ = sink; }

 private:
  void Emit(const std::string& bytes, bool startsRun);

  std::string folder_;
  bool startNewFile_ = true;  // set at program start
  bool fileNeedsTruncate_ = false;
  int depth_ = 0;
  bool writeFailed_ = false;
  std::string* capture_ = nullptr;
};

}  // namespace zelta
