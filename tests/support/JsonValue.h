/*
 * Turns a JSON text into a tree of values by recursive descent, then lets a test walk that tree.
 * The parsing helpers share the text and one position, passed by reference; each moves the
 * position past what it consumed, so the next picks up exactly there. Malformed text and a read of
 * the wrong kind both end in an exception, so a test stops at the fault instead of going on with a
 * default.
 */
#pragma once
// A small JSON reader for tests that check program output: objects keep their
// keys in written order, numbers are integers (all RaceTool writes).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelta {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Int, String, Array, Object };

  static JsonValue Parse(const std::string& text) {
    size_t pos = 0;
    JsonValue v = ParseValue(text, pos);
    SkipSpace(text, pos);
    // One value must fill the whole text: "1 2" parses 1, then fails here at position 2.
    if (pos != text.size()) throw std::runtime_error("JSON: text after the value at " + std::to_string(pos));
    return v;
  }

  Kind kind() const { return kind_; }
  int64_t Int() const {
    Expect(Kind::Int);
    return int_;
  }
  // The reference points into this value, so the value must outlive it.
  const std::string& Str() const {
    Expect(Kind::String);
    return str_;
  }
  // Any kind may ask: a scalar has neither items nor members and gives 0.
  size_t size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }
  const JsonValue& operator[](size_t i) const {
    Expect(Kind::Array);
    if (i >= items_.size()) throw std::runtime_error("JSON: index " + std::to_string(i) + " out of range");
    return items_[i];
  }
  // Searches in written order, so the first of two equal keys wins.
  const JsonValue& operator[](const std::string& key) const {
    Expect(Kind::Object);
    for (const auto& [k, v] : members_)
      if (k == key) return v;
    throw std::runtime_error("JSON: no key \"" + key + "\"");
  }
  // Unlike the lookup by key, this does not throw on a value that is no object; it answers false.
  bool Has(const std::string& key) const {
    for (const auto& m : members_)
      if (m.first == key) return true;
    return false;
  }
  std::vector<std::string> Keys() const {
    Expect(Kind::Object);
    std::vector<std::string> keys;
    for (const auto& m : members_) keys.push_back(m.first);
    return keys;
  }
  // Each element goes through Int(), so one that is not an integer throws.
  std::vector<int64_t> Ints() const {
    Expect(Kind::Array);
    std::vector<int64_t> out;
    for (const auto& v : items_) out.push_back(v.Int());
    return out;
  }

 private:
  void Expect(Kind k) const {
    if (kind_ != k) throw std::runtime_error("JSON: value of another kind");
  }
  static void SkipSpace(const std::string& t, size_t& p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\n' || t[p] == '\r' || t[p] == '\t')) ++p;
  }
  // Skips white space first, then consumes c or throws, leaving the position just after it.
  static void Need(const std::string& t, size_t& p, char c) {
    SkipSpace(t, p);
    if (p >= t.size() || t[p] != c)
      throw std::runtime_error(std::string("JSON: expected ") + c + " at " + std::to_string(p));
    ++p;
  }
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  static std::string ParseString(const std::string& t, size_t& p) {
    Need(t, p, '"');
    std::string out;
    while (p < t.size() && t[p] != '"') {
      char c = t[p++];
      if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("JSON: raw control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash that ends the text leaves the loop, and the check for the closing quote then
      // throws.
      if (p >= t.size()) break;
      char e = t[p++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          // substr would quietly return fewer digits at the end of the text, hence the check
          // beforehand.
          if (p + 4 > t.size()) throw std::runtime_error("JSON: short \\u escape");
          AppendUtf8(out, static_cast<uint32_t>(std::stoul(t.substr(p, 4), nullptr, 16)));
          p += 4;
          break;
        }
        default:
          throw std::runtime_error("JSON: bad escape");
      }
    }
    Need(t, p, '"');
    return out;
  }
  static JsonValue ParseValue(const std::string& t, size_t& p) {
    SkipSpace(t, p);
    if (p >= t.size()) throw std::runtime_error("JSON: text ends early");
    JsonValue v;
    char c = t[p];
    if (c == '{') {
      v.kind_ = Kind::Object;
      ++p;
      SkipSpace(t, p);
      if (p < t.size() && t[p] == '}') {
        ++p;
        return v;
      }
      for (;;) {
        std::string key = ParseString(t, p);
        Need(t, p, ':');
        v.members_.emplace_back(std::move(key), ParseValue(t, p));
        SkipSpace(t, p);
        if (p < t.size() && t[p] == ',') {
          // A value must follow the comma: in "[1,]" the next ParseValue meets the bracket and
          // throws.
          ++p;
          continue;
        }
        Need(t, p, '}');
        return v;
      }
    }
    if (c == '[') {
      v.kind_ = Kind::Array;
      ++p;
      SkipSpace(t, p);
      if (p < t.size() && t[p] == ']') {
        ++p;
        return v;
      }
      for (;;) {
        v.items_.push_back(ParseValue(t, p));
        SkipSpace(t, p);
        if (p < t.size() && t[p] == ',') {
          ++p;
          continue;
        }
        Need(t, p, ']');
        return v;
      }
    }
    if (c == '"') {
      v.kind_ = Kind::String;
      v.str_ = ParseString(t, p);
      return v;
    }
    for (const char* word : {"true", "false", "null"}) {
      // Near the end of the text compare sees only what is left, so a cut word such as "tru" does
      // not match.
      if (t.compare(p, std::string(word).size(), word) == 0) {
        p += std::string(word).size();
        v.kind_ = word[0] == 'n' ? Kind::Null : Kind::Bool;
        v.int_ = word[0] == 't';
        return v;
      }
    }
    size_t end = p;
    if (end < t.size() && t[end] == '-') ++end;
    while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    // Neither a sign nor a digit was found, so no kind of value starts here.
    if (end == p) throw std::runtime_error("JSON: unexpected character at " + std::to_string(p));
    v.kind_ = Kind::Int;
    // Digits end the number: "1.5" yields 1 and the caller then rejects the point. A number beyond
    // 64 bits makes stoll throw std::out_of_range, which is not a runtime_error.
    v.int_ = std::stoll(t.substr(p, end - p));
    p = end;
    return v;
  }

  Kind kind_ = Kind::Null;
  // Holds the number of an Int and 1 or 0 for a Bool.
  int64_t int_ = 0;
  std::string str_;
  std::vector<JsonValue> items_;
  // A vector of pairs rather than a map, which keeps the written order that Keys() reports.
  std::vector<std::pair<std::string, JsonValue>> members_;
};

}  // namespace zelta
