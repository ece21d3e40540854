/*
 * Converts text between UTF-8 and two encodings, Windows-1252 and UTF-16LE, one code point at a
 * time. Both conversions from UTF-8 pull characters through NextUtf8, and both conversions to
 * UTF-8 push them through AppendUtf8. They treat bad input differently: Utf8ToCp1252 gives up on
 * the whole text, while the UTF-16 pair puts U+FFFD in its place and goes on. No state is kept
 * between calls.
 */
#include "archive/CodePage.h"

#include <cstdint>

namespace zelta {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252.
const char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 character at i; returns false on an invalid sequence.
bool NextUtf8(std::string_view s, size_t& i, char32_t& c) {
  // Needs i < s.size(). Each path moves i forward by at least one and never past the end, so
  // callers' loops finish even on damaged text.
  auto b = static_cast<unsigned char>(s[i]);
  int n;
  if (b < 0x80) {
    c = b;
    n = 0;
  } else if ((b & 0xE0) == 0xC0) {
    c = b & 0x1F;
    n = 1;
  } else if ((b & 0xF0) == 0xE0) {
    c = b & 0x0F;
    n = 2;
  } else if ((b & 0xF8) == 0xF0) {
    c = b & 0x07;
    n = 3;
  } else {
    ++i;
    return false;
  }
  for (int k = 1; k <= n; ++k) {
    if (i + k >= s.size()) {
      i += k;
      return false;
    }
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) {
      // Stops on the offending byte, which may start a character itself: C3 41 fails once, then
      // yields 'A'.
      i += k;
      return false;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  i += n + 1;
  // Smallest code point for each count of continuation bytes. Rejects overlong forms: C0 80
  // decodes to 0, below 0x80. By now i is past the whole sequence, so it counts as one error.
  static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  return true;
}

}  // namespace

// Does not check c; Utf16LeToUtf8 replaces lone surrogates before calling.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else if (b < 0xA0) {
      AppendUtf8(out, kHigh[b - 0x80]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    if (!NextUtf8(utf8, i, c)) return std::nullopt;
    // U+0080..U+009F must go through the table: U+0081 is found there and gives byte 0x81, but
    // U+0080 is not, since byte 0x80 means U+20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (int k = 0; k < 32; ++k) {
      if (kHigh[k] == c) {
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  // An odd last byte is dropped.
  size_t units = bytes.size() / 2;
  auto unit = [&](size_t k) {
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                 (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
  };
  for (size_t k = 0; k < units; ++k) {
    char32_t c = unit(k);
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units) {
      char32_t lo = unit(k + 1);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        ++k;
        AppendUtf8(out, c);
        continue;
      }
    }
    // Only the unpaired unit is replaced; the unit after it is decoded on its own.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    AppendUtf8(out, c);
  }
  return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
  std::string out;
  auto put = [&](char16_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    if (!NextUtf8(utf8, i, c)) c = 0xFFFD;
    if (c >= 0x10000) {
      // Leaves 20 bits, ten for each surrogate.
      c -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (c >> 10)));
      put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace zelta
