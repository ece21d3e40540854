/*
 * Turns a field's text into a number, with 0 for unreadable text.
 */
#include "scoring/FormSupport.h"

#include "forms/Form.h"

namespace zelta {

int32_t NumberOrZero(const std::string& text) {
  int v = 0;
  return ParseFieldInt(text, v) ? v : 0;
}

}  // namespace zelta
