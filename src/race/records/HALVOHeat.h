#pragma once
// One heat: up to four lanes (index 0-3 for lanes 1-4), each a seated pilot and its result.
#include <cstdint>

#include "archive/Archive.h"
#include "race/records/HALVOHeatTime.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVORound;

class HALVOHeat : public Record {
 public:
  static constexpr int kLanes = 4;

  HALVOHeat();  // change time = now
  const char* ClassName() const override { return "HALVOHeat"; }
  void Serialize(Archive& ar) override;

  void Clear();         // reset results and empty every lane
  void ResetResults();  // lanes back to seated, complete 0, change time now
  bool IsComplete() const { return complete != 0; }
  bool HasPilot(int32_t pilotNumber) const;
  // Lane index (0-3) of the first lane holding the pilot, or -1.
  int LaneOf(int32_t pilotNumber) const;
  // Points of the first lane holding the pilot; found tells whether there is one.
  int32_t LanePoints(int32_t pilotNumber, bool* found = nullptr) const;
  // That lane's total into time; false when the pilot is not in the heat.
  bool LaneTime(int32_t pilotNumber, HALVOHeatTime& time) const;
  bool LaneHasCuts(int32_t pilotNumber) const;
  int32_t LaneBreakout(int32_t pilotNumber) const;
  // Lowers best to this heat's best clean time when lower or best is 0.
  void BestCleanTime(HALVOHeatTime& best) const;
  void Touch(int32_t pilotNumber);
  void RemovePilot(int32_t pilotNumber);
  // The pilot is in this heat and another seated pilot has this channel.
  bool WouldClash(int32_t pilotNumber, int32_t channel, const PilotList& pilots) const;
  // Every lane holding a gets b and every lane holding b gets a; change time untouched.
  void ExchangeNumbers(int32_t a, int32_t b);

  int32_t lanePilot[kLanes] = {0, 0, 0, 0};
  HALVOHeatTime laneTime[kLanes];
  int32_t laneCuts[kLanes] = {0, 0, 0, 0};
  int32_t lanePoints[kLanes] = {0, 0, 0, 0};
  int32_t laneFinish[kLanes] = {0, 0, 0, 0};
  int32_t laneStarted[kLanes] = {1, 1, 1, 1};
  int32_t laneFinished[kLanes] = {1, 1, 1, 1};
  int32_t laneBreakout[kLanes] = {0, 0, 0, 0};
  int32_t number = 0;
  int32_t reserved = 0;
  int32_t complete = 0;
  int32_t changeTime = 0;
  int32_t format = kRecordFormat;
  HALVORound* round = nullptr;  // not stored
};

}  // namespace zelta
