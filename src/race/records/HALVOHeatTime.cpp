#include "race/records/HALVOHeatTime.h"

#include "archive/Archive.h"
#include "common/Texts.h"

namespace zelta {

// Body: minutes, seconds, hundredths, total, 5 blanks, format. Format 0 is
// followed by a 96-byte block of the earlier layout.
void HALVOHeatTime::Serialize(Archive& ar) {
  ar.Int(minutes);
  ar.Int(seconds);
  ar.Int(hundredths);
  ar.Int(total);
  ar.Blanks(5);
  ar.RecordFormat(format, 4 + 5, 5, 5);
}

void HALVOHeatTime::SetParts(int32_t m, int32_t s, int32_t h) {
  minutes = m;
  seconds = s;
  hundredths = h;
  total = h + 100 * s + 6000 * m;
}

void HALVOHeatTime::SetTotal(int32_t t) {
  total = t;
  minutes = t / 6000;
  seconds = t / 100 - 60 * minutes;
  hundredths = t % 100;
}

std::string HALVOHeatTime::Text() const { return Format("%d:%02d.%02d", minutes, seconds, hundredths); }

bool HALVOHeatTime::PlausibleForClass(int32_t cls) const {
  // The fastest a plane of each class can fly the course.
  static constexpr int32_t kLeast[] = {12000, 10000, 8000};
  if (cls < 0 || cls > 2) return true;
  return total >= kLeast[cls];
}

}  // namespace zelta
