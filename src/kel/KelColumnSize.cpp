/*
 * Measures one column by putting the header text and then each item text through the caller's
 * measurer, keeping the largest width and the largest height apart, so the two may come from
 * different texts. The measurer's selected font is shared state: it changes on the way and is put
 * back at the end.
 */
#include "kel/KelColumnSize.h"

#include <algorithm>
#include <optional>

namespace zelta {

KelListSource::~KelListSource() = default;
KelTextMeasurer::~KelTextMeasurer() = default;

namespace {

// The first maxChars characters of UTF-8 text.
std::string FirstChars(const std::string& text, int maxChars) {
  if (maxChars <= 0) return {};
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A UTF-8 continuation byte has the form 10xxxxxx, so any other byte starts a character and
    // the cut falls between characters. With maxChars 1, "éa" is cut at byte 2.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == maxChars) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

}  // namespace

int KelGetMaxColItemSize(const KelListSource& list, KelTextMeasurer& dc, int column, int maxChars,
                         KelSize& size, const KelFont* itemFont, const KelFont* headerFont,
                         int useHeaderFont) {
  std::string header;
  if (!list.GetColumnHeader(column, header)) return 0;
  header = FirstChars(header, maxChars);

  std::optional<KelFont> before;
  auto select = [&](const KelFont* font) {
    if (font == nullptr) return;
    KelFont previous = dc.SelectFont(*font);
    // Only the first switch is remembered; the second may hand back the header font chosen here,
    // not the caller's.
    if (!before) before = std::move(previous);
  };

  KelSize most;
  auto keep = [&](KelSize s) {
    most.cx = std::max(most.cx, s.cx);
    most.cy = std::max(most.cy, s.cy);
  };

  select(useHeaderFont != 0 ? headerFont : itemFont);
  keep(dc.TextExtent(header));

  select(itemFont);
  const int count = list.GetItemCount();
  for (int i = 0; i < count; ++i) keep(dc.TextExtent(list.GetItemText(i, column)));

  size = most;
  if (before) dc.SelectFont(*before);
  return 1;
}

}  // namespace zelta
