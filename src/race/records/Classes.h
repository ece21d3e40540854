#pragma once
// Racing class names and indexes, and the radio channel ranges.
#include <cstdint>
#include <string>

namespace zelta {

class Prompter;

inline constexpr int kClassCount = 3;  // Bronze, Silver, Gold
inline constexpr int kChannelCount = 200;

// "Bronze", "Silver", "Gold"; "Unknown" for any other value.
std::string ClassName(int32_t cls);
// 0, 1, 2 for those classes; -1 for any other value.
int32_t ClassIndex(int32_t cls);
// Whether the channel may be used: 11-60 always; 0-9 and 100-199 after question
// 152 when confirm is set; anything else shows message 151 and is refused.
bool ValidateChannel(int32_t channel, bool confirm, Prompter& prompter);

}  // namespace zelta
