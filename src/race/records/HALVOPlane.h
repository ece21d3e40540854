#pragma once
// One plane a pilot flies in the race.
#include <cstdint>
#include <string>

#include "archive/Archive.h"

namespace zelta {

class HALVOPlane : public Record {
 public:
  const char* ClassName() const override { return "HALVOPlane"; }
  void Serialize(Archive& ar) override;

  // Copies every field but the record format.
  void Assign(const HALVOPlane& other);
  // Any of backup, safety checked, multi engine, pilot, plane number, type, colour, engine differs.
  bool Differs(const HALVOPlane& other) const;

  int32_t backup = 0;
  std::string type, colour, engine;
  int32_t pilot = 0;
  int32_t number = 0;
  int32_t safetyChecked = 0;
  int32_t format = kRecordFormat;
  int32_t multiEngine = 0;
};

// The Plane dialog's choice lists, each starting with "Unknown".
extern const char* const kPlaneTypes[15];
extern const char* const kPlaneColours[11];
extern const char* const kPlaneEngines[12];

}  // namespace zelta
