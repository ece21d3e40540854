#pragma once
// Measuring a list view's column: the widest and tallest of its header text
// and its item texts. The list and the text measurement are interfaces here;
// the window side implements them over its own list model and font metrics.
#include <string>
#include <string_view>

#include "kel/KelExport.h"

namespace zelta {

struct KelSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const KelSize&) const = default;
};

// A font as the measuring side needs it described.
struct KelFont {
  std::string face;
  int height = 0;  // character height in pixels; 0 = the device's default
  int weight = 400;
  bool italic = false;
  bool operator==(const KelFont&) const = default;
};

// The list whose column is measured.
class KEL_API KelListSource {
 public:
  virtual ~KelListSource();
  // The column's header text; false when the list has no such column.
  virtual bool GetColumnHeader(int column, std::string& text) const = 0;
  virtual int GetItemCount() const = 0;
  virtual std::string GetItemText(int item, int column) const = 0;
};

// Measures text as it will be drawn, in the font last selected.
class KEL_API KelTextMeasurer {
 public:
  virtual ~KelTextMeasurer();
  // Makes the font current and returns the one that was current before.
  virtual KelFont SelectFont(const KelFont& font) = 0;
  virtual KelSize TextExtent(std::string_view text) = 0;
};

// Measures the header text (at most maxChars characters; in the header font
// when useHeaderFont is nonzero, else the item font) and every item's text of
// the column in the item font, and stores the largest width and the largest
// height in size. A null font leaves the measurer's font as it is; the font
// current before the call is current again after it. Returns 0, leaving size
// untouched, when the list has no such column; else 1.
KEL_API int KelGetMaxColItemSize(const KelListSource& list, KelTextMeasurer& dc, int column, int maxChars,
                                 KelSize& size, const KelFont* itemFont, const KelFont* headerFont,
                                 int useHeaderFont);

}  // namespace zelta
