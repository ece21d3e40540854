/*
 * Checks what was typed into a dialog field and turns it into a number where one is wanted. The
 * field checks share one path: the control is made current in the exchange, the text is counted or
 * parsed, and a failure goes through Refuse, which shows the message and then fails the exchange
 * at that control. The caller's value is written only after the checks have passed.
 */
#include "kel/KelValidate.h"

#include <climits>
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelTexts.h"

namespace zelta {

namespace {

// A field check's box has only OK; of the port's icons the warning suits a
// value to correct best.
void Show(Prompter& prompter, const MsgText& msg) { prompter.Warning(msg); }

// The result is false whatever is passed in, so a check can report and leave in one return
// statement. Fail() records the control that is current at this moment, which is why the checks
// call PrepareCtrl first.
bool Refuse(Prompter& prompter, KelDataExchange* dx, const MsgText& msg) {
  Show(prompter, msg);
  if (dx != nullptr) dx->Fail();
  return false;
}

}  // namespace

size_t KelCharCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
    // points: "é" is the bytes C3 A9 and counts as 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool KelValidateStr(Prompter& prompter, int checkType, KelDataExchange* dx, std::string_view text, int n,
                    int control, std::string_view label) {
  if (dx != nullptr) dx->PrepareCtrl(control);
  const std::string name(label);
  const long long length = static_cast<long long>(KelCharCount(text));
  switch (checkType) {
    case KelCheckNotEmpty:
      if (length == 0) return Refuse(prompter, dx, Msg(kel_text::kMustEnter, name.c_str()));
      break;
    case KelCheckAtLeast:
      if (length < n) return Refuse(prompter, dx, Msg(kel_text::kAtLeastChars, name.c_str(), n));
      break;
    case KelCheckAtMost:
      if (length > n) return Refuse(prompter, dx, Msg(kel_text::kAtMostChars, name.c_str(), n));
      break;
    case KelCheckExactly:
      if (length != n) return Refuse(prompter, dx, Msg(kel_text::kExactlyChars, name.c_str(), n));
      break;
    default:
      break;
  }
  return true;
}

std::string KelFormatPositional(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // One digit is read, so "%12" is argument 1 followed by "2". A marker without an argument
    // stays as written, and inserted text is not searched for markers again.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t k = static_cast<size_t>(text[i + 1] - '1');
      if (k < args.size()) {
        out += *(args.begin() + k);
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string KelParseIntMessage() { return Text(kel_text::kParseInt); }

std::string KelIntRangeMessage(long long low, long long high) {
  // The views in the list point into temporary strings, which live until the whole expression has
  // been evaluated.
  return KelFormatPositional(Text(kel_text::kParseIntRange), {std::to_string(low), std::to_string(high)});
}

std::string KelMaxCharsMessage(int maxChars) {
  return KelFormatPositional(Text(kel_text::kParseStringSize), {std::to_string(maxChars)});
}

bool KelParseInt(std::string_view text, long long& value) {
  size_t i = 0;
  size_t end = text.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < end && blank(text[i])) ++i;
  while (end > i && blank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // A blank field or a lone sign ends here.
  if (i == end) return false;
  // Accumulate on the negative side so LLONG_MIN still fits.
  long long result = 0;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const int digit = c - '0';
    // Division rounds towards zero. After 922337203685477580 a digit 8 still fits and gives
    // LLONG_MIN, while a 9 is refused before the multiplication could overflow.
    if (result < (LLONG_MIN + digit) / 10) return false;
    result = result * 10 - digit;
  }
  if (!negative) {
    // LLONG_MIN has no positive counterpart, so 9223372036854775808 passes only with a minus sign.
    if (result == LLONG_MIN) return false;
    result = -result;
  }
  value = result;
  return true;
}

bool KelFieldInt(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text, int& value) {
  if (dx != nullptr) dx->PrepareCtrl(control);
  long long v = 0;
  // A whole number too large for int gets the same message as a text that is no number.
  if (!KelParseInt(text, v) || v < INT_MIN || v > INT_MAX)
    return Refuse(prompter, dx, MsgText(kel_text::kParseInt, KelParseIntMessage()));
  value = static_cast<int>(v);
  return true;
}

bool KelFieldIntRange(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text, int low,
                      int high, int& value) {
  if (dx != nullptr) dx->PrepareCtrl(control);
  long long v = 0;
  if (!KelParseInt(text, v)) return Refuse(prompter, dx, MsgText(kel_text::kParseInt, KelParseIntMessage()));
  if (v < low || v > high)
    return Refuse(prompter, dx, MsgText(kel_text::kParseIntRange, KelIntRangeMessage(low, high)));
  value = static_cast<int>(v);
  return true;
}

bool KelFieldMaxChars(Prompter& prompter, KelDataExchange* dx, int control, std::string_view text,
                      int maxChars) {
  if (dx != nullptr) dx->PrepareCtrl(control);
  // The cast keeps the comparison signed; compared as size_t, a negative maxChars would become a
  // huge limit.
  if (static_cast<long long>(KelCharCount(text)) > maxChars)
    return Refuse(prompter, dx, MsgText(kel_text::kParseStringSize, KelMaxCharsMessage(maxChars)));
  return true;
}

}  // namespace zelta
