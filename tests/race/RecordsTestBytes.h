#pragma once
// A small byte writer for the record tests, written apart from Archive so a
// fault in the record code cannot hide behind the same fault in the writer.
#include <cstdint>
#include <string>

#include "archive/Archive.h"

namespace zelta {

class TestBytes {
 public:
  TestBytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  TestBytes& Word(uint16_t v) {
    out_ += static_cast<char>(v & 0xFF);
    out_ += static_cast<char>(v >> 8);
    return *this;
  }
  // A string shorter than 255 bytes: one length byte, then the text.
  TestBytes& Str(const std::string& s) {
    out_ += static_cast<char>(s.size());
    out_ += s;
    return *this;
  }
  TestBytes& Blanks(int n) {
    for (int i = 0; i < n; ++i) out_ += "\x01 ";
    return *this;
  }
  TestBytes& Zeros(size_t n) {
    out_.append(n, '\0');
    return *this;
  }
  // Bytes of a legacy block; not zeros, so that a reader must skip them unread.
  TestBytes& Filler(size_t n) {
    out_.append(n, '\xAB');
    return *this;
  }
  // A reference to a new object of a class not seen before in the stream.
  TestBytes& NewClass(const std::string& name, uint16_t schema = 100) {
    Word(0xFFFF).Word(schema).Word(static_cast<uint16_t>(name.size()));
    out_ += name;
    return *this;
  }
  // A reference to a new object of the class with index k.
  TestBytes& ClassRef(uint16_t k) { return Word(static_cast<uint16_t>(0x8000 | k)); }
  TestBytes& Null() { return Word(0); }
  TestBytes& Raw(const std::string& s) {
    out_ += s;
    return *this;
  }

  const std::string& str() const { return out_; }
  size_t size() const { return out_.size(); }

 private:
  std::string out_;
};

}  // namespace zelta
