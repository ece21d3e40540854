#pragma once
// A race time in minutes, seconds and hundredths; total is in hundredths, 0 = no time.
#include <cstdint>
#include <string>

namespace zelta {

class Archive;

class HALVOHeatTime {
 public:
  void Serialize(Archive& ar);  // always embedded

  void SetParts(int32_t minutes, int32_t seconds, int32_t hundredths);
  void SetTotal(int32_t total);
  std::string Text() const;  // "%d:%02d.%02d"
  bool operator<(const HALVOHeatTime& o) const { return total < o.total; }
  // Bronze needs 2:00.00, Silver 1:40.00, Gold 1:20.00; other classes always pass.
  bool PlausibleForClass(int32_t cls) const;

  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t hundredths = 0;
  int32_t total = 0;
  int32_t format = 100;
};

}  // namespace zelta
