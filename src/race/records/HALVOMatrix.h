#pragma once
// The heat matrix of one class: its rounds in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "archive/Archive.h"
#include "race/records/HALVORound.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVOMatrix {
 public:
  HALVOMatrix();  // change time = now
  // Moving hands the rounds over and points them at their new matrix.
  HALVOMatrix(HALVOMatrix&& other) noexcept;
  HALVOMatrix& operator=(HALVOMatrix&& other) noexcept;
  void Serialize(Archive& ar);  // always embedded

  void Reset();  // lanes 0, round count 0, change time now, build 0, printed 0, format 100; rounds deleted
  void SetClass(int32_t c);  // class and class index together
  HALVORound* AddRound(std::unique_ptr<HALVORound> round);
  const HALVORound* RoundAt(size_t index) const {
    return index < rounds.size() ? rounds[index].get() : nullptr;
  }
  HALVORound* RoundAt(size_t index) { return index < rounds.size() ? rounds[index].get() : nullptr; }

  bool AllRoundsComplete() const;
  bool AnyRoundComplete() const;
  bool AnyRoundStarted() const;
  int CompletedRoundCount() const;
  int HeatsBeforeRound(int roundNumber, int base) const;
  int LargestHeatCount() const;
  int32_t PointsOfPilotInRound(size_t index, int32_t pilotNumber) const;
  // 1 when the lane had cuts, 2 when a breakout, 0 otherwise; the time is copied out.
  int TimeOfPilotInRound(size_t index, int32_t pilotNumber, HALVOHeatTime& time) const;
  HALVOHeatTime BestCleanTime() const;
  int FirstChannelClashRound(const PilotList& pilots) const;
  bool PilotInEveryOpenRound(int32_t pilotNumber) const;
  bool ClashInOpenHeat(int32_t pilotNumber, int32_t channel, const PilotList& pilots) const;

  void RemovePilotEverywhere(int32_t pilotNumber);
  // Stamps every heat that seats the pilot, and the matrix.
  void TouchPilot(int32_t pilotNumber);
  // As TouchPilot, leaving flown heats as they are: after a channel change
  // their cards must keep the channel they were flown on.
  void TouchPilotInOpenHeats(int32_t pilotNumber);
  // Removes the pilot from the open heats of rounds under way where the new
  // channel clashes and stamps his heats in rounds not started; complete
  // rounds and flown heats are never changed. The matrix is stamped when a
  // heat was.
  void ApplyChannelChange(int32_t pilotNumber, int32_t channel, const PilotList& pilots);

  int32_t cls = -1;
  int32_t classIndex = -1;
  int32_t lanesPerHeat = 0;
  int32_t roundCount = 0;
  int32_t format = kRecordFormat;
  std::vector<std::unique_ptr<HALVORound>> rounds;
  int32_t changeTime = 0;
  int32_t buildTime = 0;
  int32_t heatSheetsPrinted = 0;
  int32_t heatCardsPrinted = 0;
};

}  // namespace zelta
