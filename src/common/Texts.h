#pragma once
// Every user text lives in one table under its resource number; code quotes
// texts by number (Texts.cpp), never by re-typing them.
#include <string>

#include "common/Prompter.h"

namespace zelta {

// The text with this resource number; an empty string for an unknown number.
const char* Text(int id);

// printf-style formatting, as the texts' placeholders are written.
std::string Format(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Text(id) formatted with the arguments.
template <typename... Args>
std::string FormatText(int id, Args... args) {
  if constexpr (sizeof...(Args) == 0) {
    return Text(id);
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return Format(Text(id), args...);
#pragma GCC diagnostic pop
  }
}

// Text(id) formatted with the arguments, as a message that keeps its number.
template <typename... Args>
MsgText Msg(int id, Args... args) {
  return MsgText(id, FormatText(id, args...));
}

}  // namespace zelta
