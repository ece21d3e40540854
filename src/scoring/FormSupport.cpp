#include "scoring/FormSupport.h"

#include <cstdint>

#include "common/Prompter.h"
#include "kel/KelValidate.h"

bool ReadWholeNumber(const std::string& text, int32_t& value) {
  int v = 0;
  if (!ParseFieldInt(text, v)) return false;
  value = v;
  return true;
}

int32_t NumberOrZero(const std::string& text) {
  int32_t v = 0;
  return ReadWholeNumber(text, v) ? v : 0;
}

bool ReadField(Prompter& prompter, const std::string& text, int32_t& value) {
  int v = 0;
  if (!KelFieldInt(prompter, nullptr, 0, text, v)) return false;
  value = v;
  return true;
}

bool ReadFieldInRange(Prompter& prompter, const std::string& text, int32_t low, int32_t high,
                      int32_t& value) {
  int v = 0;
  if (!KelFieldIntRange(prompter, nullptr, 0, text, low, high, v)) return false;
  value = v;
  return true;
}

void ShowNotInRange(Prompter& prompter, int32_t low, int32_t high) {
  prompter.Warning(KelIntRangeMessage(low, high));
}
