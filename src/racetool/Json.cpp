/*
 * Writes JSON to a stream piece by piece, with a stack of open containers that decides commas,
 * line breaks and indentation. Keys and values alike first go through BeforeValue, which puts the
 * separator; a key then sets a flag so that its value follows directly. Callers pair each begin
 * with its end and give a key before each value in an object.
 */
#include "racetool/Json.h"

namespace zelta {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one
// (overlong forms and surrogates included).
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = at(i);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (at(i + k) & 0x3F);
  }
  // The bytes E0 80 80 decode to 0, which is below 0x800, so they are refused as overlong.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  return n;
}

}  // namespace

std::string JsonQuote(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = Utf8SequenceLength(s, i);
    if (n == 0) {
      out += "\\ufffd";
      // Skips a single byte, so a valid character right after a broken sequence is kept.
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

void JsonWriter::Indent(size_t depth) {
  out_ << '\n';
  for (size_t i = 0; i < depth; ++i) out_ << "  ";
}

void JsonWriter::BeforeValue() {
  // The key has already written the comma and indentation for this pair.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (stack_.empty()) return;
  Frame& f = stack_.back();
  // The first item gets no comma; the count also tells the end calls whether the container was
  // empty.
  if (f.count++ > 0) out_ << (f.oneLine ? ", " : ",");
  if (!f.oneLine) Indent(stack_.size());
}

void JsonWriter::BeginObject() {
  BeforeValue();
  out_ << '{';
  stack_.push_back({false, false, 0});
}

void JsonWriter::EndObject() {
  bool any = stack_.back().count > 0;
  stack_.pop_back();
  // Indents after the pop, so the brace lines up with the line that opened it; an empty object
  // stays "{}".
  if (any) Indent(stack_.size());
  out_ << '}';
}

void JsonWriter::BeginArray(bool oneLine) {
  BeforeValue();
  out_ << '[';
  stack_.push_back({true, oneLine, 0});
}

void JsonWriter::EndArray() {
  Frame f = stack_.back();
  stack_.pop_back();
  if (f.count > 0 && !f.oneLine) Indent(stack_.size());
  out_ << ']';
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  out_ << JsonQuote(key) << ": ";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view s) {
  BeforeValue();
  out_ << JsonQuote(s);
}

void JsonWriter::Int(int64_t v) {
  BeforeValue();
  out_ << v;
}

void JsonWriter::Bool(bool v) {
  BeforeValue();
  out_ << (v ? "true" : "false");
}

void JsonWriter::Null() {
  BeforeValue();
  out_ << "null";
}

void JsonWriter::Finish() { out_ << '\n'; }

}  // namespace zelta
