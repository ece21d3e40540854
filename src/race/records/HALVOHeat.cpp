#include "race/records/HALVOHeat.h"

#include "common/Clock.h"
#include "race/records/HALVOPilot.h"

namespace zelta {

namespace {

// The lane count the file repeats around the heat number; read and ignored.
constexpr int32_t kStoredLaneCount = 4;

// Channel of pilot number n (its position in the list), or nullptr.
const HALVOPilot* PilotAt(const PilotList& pilots, int32_t n) {
  if (n < 1 || static_cast<size_t>(n) > pilots.size()) return nullptr;
  return pilots[static_cast<size_t>(n) - 1].get();
}

}  // namespace

HALVOHeat::HALVOHeat() : changeTime(Now()) {}

// Body: per lane pilot, time, cuts, points, finish, started, finished,
// breakout; then 4, number, 4, reserved, complete, 80 blanks, format, change
// time. Format 0 has a 1,916-byte block of the earlier layout instead of the
// change time.
void HALVOHeat::Serialize(Archive& ar) {
  for (int i = 0; i < kLanes; ++i) {
    ar.Int(lanePilot[i]);
    laneTime[i].Serialize(ar);
    ar.Int(laneCuts[i]);
    ar.Int(lanePoints[i]);
    ar.Int(laneFinish[i]);
    ar.Int(laneStarted[i]);
    ar.Int(laneFinished[i]);
    ar.Int(laneBreakout[i]);
  }
  int32_t lanes = kStoredLaneCount;
  ar.Int(lanes);
  ar.Int(number);
  lanes = kStoredLaneCount;
  ar.Int(lanes);
  ar.Int(reserved);
  ar.Int(complete);
  ar.Blanks(80);
  if (ar.RecordFormat(format, 79 + 80 + 80, 80, 80)) {
    changeTime = 0;  // the earlier layout kept none
  } else {
    ar.Int(changeTime);
  }
}

void HALVOHeat::Clear() {
  ResetResults();
  for (auto& p : lanePilot) p = 0;
}

void HALVOHeat::ResetResults() {
  for (int i = 0; i < kLanes; ++i) {
    laneTime[i] = HALVOHeatTime();
    laneCuts[i] = 0;
    lanePoints[i] = 0;
    laneFinish[i] = 0;
    laneStarted[i] = 1;
    laneFinished[i] = 1;
    laneBreakout[i] = 0;
  }
  complete = 0;
  changeTime = Now();
}

bool HALVOHeat::HasPilot(int32_t pilotNumber) const { return LaneOf(pilotNumber) >= 0; }

int HALVOHeat::LaneOf(int32_t pilotNumber) const {
  for (int i = 0; i < kLanes; ++i) {
    if (lanePilot[i] == pilotNumber) return i;
  }
  return -1;
}

int32_t HALVOHeat::LanePoints(int32_t pilotNumber, bool* found) const {
  int lane = LaneOf(pilotNumber);
  if (found) *found = lane >= 0;
  return lane >= 0 ? lanePoints[lane] : 0;
}

bool HALVOHeat::LaneTime(int32_t pilotNumber, HALVOHeatTime& time) const {
  int lane = LaneOf(pilotNumber);
  if (lane < 0) return false;
  time.SetTotal(laneTime[lane].total);
  return true;
}

bool HALVOHeat::LaneHasCuts(int32_t pilotNumber) const {
  int lane = LaneOf(pilotNumber);
  return lane >= 0 && laneCuts[lane] > 0;
}

int32_t HALVOHeat::LaneBreakout(int32_t pilotNumber) const {
  int lane = LaneOf(pilotNumber);
  return lane >= 0 ? laneBreakout[lane] : 0;
}

void HALVOHeat::BestCleanTime(HALVOHeatTime& best) const {
  for (int i = 0; i < kLanes; ++i) {
    if (lanePilot[i] == 0 || laneTime[i].total == 0 || laneCuts[i] != 0) continue;
    if (best.total == 0 || laneTime[i].total < best.total) best.SetTotal(laneTime[i].total);
  }
}

void HALVOHeat::Touch(int32_t pilotNumber) {
  if (HasPilot(pilotNumber)) changeTime = Now();
}

void HALVOHeat::RemovePilot(int32_t pilotNumber) {
  if (pilotNumber <= 0) return;  // 0 marks an empty lane, not a pilot
  int lane = LaneOf(pilotNumber);
  if (lane < 0) return;
  lanePilot[lane] = 0;
  changeTime = Now();
}

bool HALVOHeat::WouldClash(int32_t pilotNumber, int32_t channel, const PilotList& pilots) const {
  if (pilotNumber <= 0 || !HasPilot(pilotNumber)) return false;
  for (int i = 0; i < kLanes; ++i) {
    int32_t other = lanePilot[i];
    if (other <= 0 || other == pilotNumber) continue;
    const HALVOPilot* p = PilotAt(pilots, other);
    if (p && p->channel == channel) return true;
  }
  return false;
}

void HALVOHeat::ExchangeNumbers(int32_t a, int32_t b) {
  for (auto& p : lanePilot) {
    if (p == a) {
      p = b;
    } else if (p == b) {
      p = a;
    }
  }
}

}  // namespace zelta
