/*
 * Turns each trace call into indented text, keeps a copy in memory if asked, and appends it to the
 * log file. Quicky builds the entry at the current nesting depth and hands it to Emit, which opens
 * and closes the file around that one write. The first entry after StartNewFile also clears the
 * captured copy and marks the file to be emptied.
 */
#include "matrix/MatrixTrace.h"

#include <cstdio>

#include "common/Texts.h"

namespace zelta {

namespace {

// Text-mode output: every line feed goes to disk as CR LF, also those inside a label.
std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// Short rows are padded so the text column stays aligned: with offset 16 and total 20, four bytes
// are printed and twelve columns are blank.
std::string DumpLine(const unsigned char* base, int offset, int total) {
  std::string hex = Format("%08X", static_cast<unsigned>(offset));
  std::string chars;
  for (int col = 0; col < 16; ++col) {
    if (col % 4 == 0) hex += ' ';
    int at = offset + col;
    if (at < total) {
      unsigned char b = base[at];
      hex += Format("%02X", b);
      chars += (b <= 32 || b >= 128) ? ' ' : static_cast<char>(b);
    } else {
      hex += "  ";
      chars += ' ';
    }
  }
  return hex + " <" + chars + ">";
}

}  // namespace

MatrixTrace::MatrixTrace(std::string folder) : folder_(std::move(folder)) {}

std::string MatrixTrace::Path() const {
  if (folder_.empty()) return std::string();
  if (folder_.back() == '/') return folder_ + kFileName;
  return folder_ + "/" + kFileName;
}

void MatrixTrace::Quicky(const std::string& label, int type, int32_t value, const void* address) {
  // Depth stops at kMaxDepth, so the widest indent is 2 * 32 = 64 spaces, within these 73.
  static const std::string kSpaces(73, ' ');
  const std::string indent = kSpaces.substr(0, static_cast<size_t>(2 * depth_));

  bool startsRun = false;
  if (startNewFile_) {
    startNewFile_ = false;
    startsRun = true;
    fileNeedsTruncate_ = true;
    depth_ = 0;
  }

  std::string text;
  switch (type) {
    case 1:
      text = label;
      break;
    case 2:
      text = label + Format("%d", value);
      break;
    case 3:
      text = label + Format("%u", static_cast<unsigned>(value));
      break;
    case 4:
      text = label + Format("%p", reinterpret_cast<void*>(static_cast<intptr_t>(value)));
      break;
    case 5:
      text = label + (value != 0 ? "TRUE" : "FALSE");
      break;
    case 6:
      text = label + Format(" %08X", static_cast<unsigned>(value));
      break;
    case 7:
      text = "ENTER " + label;
      break;
    case 8:
      text = "EXIT " + label;
      break;
    case 9:
      break;
    default:
      text = Format("Unknown Quicky Type = %u", static_cast<unsigned>(type));
      break;
  }

  std::string out;
  if (type == 9) {
    out = indent + "Dump Memory " + label + Format(" at %p\n", address);
    const auto* base = static_cast<const unsigned char*>(address);
    const int total = (base != nullptr && value > 0) ? value : 0;
    // Rounds up to whole rows of 16: 20 bytes give 2 rows. A null address or a length of 0 or less
    // gives none, leaving the heading followed by an empty entry line.
    const int blocks = (total + 15) / 16;
    for (int b = 0; b < blocks; ++b) {
      std::string line = DumpLine(base, b * 16, total);
      if (b + 1 < blocks) {
        out += indent + line + "\n";
      } else {
        text = line;  // the last line is the entry's own line
      }
    }
  }
  out += indent + text + "\n";
  Emit(ToCrLf(out), startsRun);

  // Depth changes after the entry is written, so an ENTER line stands at the outer indent and its
  // EXIT line at the inner one.
  if (type == 7 && depth_ < kMaxDepth) ++depth_;
  if (type == 8 && depth_ > 0) --depth_;
}

void MatrixTrace::Emit(const std::string& bytes, bool startsRun) {
  if (capture_ != nullptr) {
    if (startsRun) capture_->clear();
    *capture_ += bytes;
  }
  if (folder_.empty()) return;
  // Binary mode, because ToCrLf has already put in the carriage returns.
  std::FILE* f = std::fopen(Path().c_str(), fileNeedsTruncate_ ? "wb" : "ab");
  if (f == nullptr) {
    // Still to be emptied: a later entry that can write must not append to
    // an earlier run's lines.
    writeFailed_ = true;
    return;
  }
  fileNeedsTruncate_ = false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes, so a failed close counts as a failed write too.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) writeFailed_ = true;
}

}  // namespace zelta
