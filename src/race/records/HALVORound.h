#pragma once
// One round of a class: its heats in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "archive/Archive.h"
#include "race/records/HALVOHeat.h"

namespace zelta {

class HALVOMatrix;

class HALVORound : public Record {
 public:
  const char* ClassName() const override { return "HALVORound"; }
  void Serialize(Archive& ar) override;

  // heat count += 1, the heat takes that number, change time now, appended.
  HALVOHeat* AddHeat(std::unique_ptr<HALVOHeat> heat);
  const HALVOHeat* HeatAt(size_t index) const { return index < heats.size() ? heats[index].get() : nullptr; }
  HALVOHeat* HeatAt(size_t index) { return index < heats.size() ? heats[index].get() : nullptr; }
  bool IsComplete() const;                        // at least one heat, all complete
  bool HasStarted() const;                        // any heat complete
  int HeatPositionOf(int32_t pilotNumber) const;  // 0-based, or -1
  int LaneOf(int32_t pilotNumber) const;          // 0-based lane in the first heat holding him, or -1
  void Reset();                                   // reset results of every heat; values B and C := 0

  std::vector<std::unique_ptr<HALVOHeat>> heats;
  int32_t heatCount = 0;
  int32_t valueA = 0;
  int32_t valueB = 0;  // time stamp: when the generator wrote the heats
  int32_t valueC = 0;
  int32_t valueD = 0;  // lanes per heat the generator wrote the round with
  int32_t number = 0;
  int32_t format = kRecordFormat;
  HALVOMatrix* matrix = nullptr;  // not stored
};

}  // namespace zelta
