#pragma once
// A small JSON writer: indented output, UTF-8 strings escaped so that any text,
// even text with invalid bytes, gives valid JSON.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// s as a JSON string literal, quotes included. Control characters, quotes and
// back slashes are escaped; bytes that are not valid UTF-8 become U+FFFD.
std::string JsonQuote(std::string_view s);

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  // oneLine keeps a short array of plain values on one line: [1, 2, 3].
  void BeginArray(bool oneLine = false);
  void EndArray();
  // The key of the next value inside an object.
  void Key(std::string_view key);
  void String(std::string_view s);
  void Int(int64_t v);
  void Bool(bool v);
  void Null();

  void StringField(std::string_view key, std::string_view s) {
    Key(key);
    String(s);
  }
  void IntField(std::string_view key, int64_t v) {
    Key(key);
    Int(v);
  }
  // Ends the document with a line end.
  void Finish();

 private:
  struct Frame {
    bool array;
    bool oneLine;
    int count;
  };
  void BeforeValue();
  void Indent(size_t depth);

  std::ostream& out_;
  std::vector<Frame> stack_;
  bool afterKey_ = false;
};

}  // namespace zelta
