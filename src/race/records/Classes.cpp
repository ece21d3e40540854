#include "race/records/Classes.h"

#include <algorithm>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"

namespace zelta {

namespace {

// The name shown for a class value outside the table; it has no resource of its own.
constexpr const char* kUnknownClass = "Unknown";

bool Is72MHz(int32_t ch) { return ch >= 11 && ch <= 60; }
bool Is50MHz(int32_t ch) { return ch >= 0 && ch <= 9; }
bool IsPseudo(int32_t ch) { return ch >= 100 && ch <= 199; }

}  // namespace

std::string ClassName(int32_t cls) {
  int32_t index = ClassIndex(cls);
  return index < 0 ? kUnknownClass : Text(race_text::kBronze + index);
}

int32_t ClassIndex(int32_t cls) { return cls >= 0 && cls < kClassCount ? cls : -1; }

bool ValidateChannel(int32_t channel, bool confirm, Prompter& prompter) {
  if (Is72MHz(channel)) return true;
  if (Is50MHz(channel) || IsPseudo(channel)) {
    if (!confirm) return true;
    return prompter.AskYesNo(Msg(race_text::kChannelQuestion, channel));
  }
  prompter.Error(Msg(race_text::kChannelRange, 0, 9, 11, 60, 100, 199));
  return false;
}

}  // namespace zelta
