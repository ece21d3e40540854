/*
 * Works out scoring figures from the race at call time, mostly from the class matrices, so a
 * result follows the current heats. The per-pilot functions share one lookup from pilot number to
 * class matrix and fall back to a neutral value when it yields none.
 */
#include "scoring/RaceFigures.h"

#include "race/HALVORaceDoc.h"

namespace zelta {

namespace {

const HALVOMatrix* MatrixOf(const HALVORaceDoc& race, int32_t pilotNumber) {
  const HALVOPilot* pilot = race.PilotByNumber(pilotNumber);
  if (!pilot || pilot->classIndex < 0 || pilot->classIndex >= kClassCount) return nullptr;
  return &race.matrix.ClassMatrix(pilot->classIndex);
}

}  // namespace

int32_t PointsInRound(const HALVORaceDoc& race, int32_t pilotNumber, int round) {
  const HALVOMatrix* m = MatrixOf(race, pilotNumber);
  return m && round >= 0 ? m->PointsOfPilotInRound(static_cast<size_t>(round), pilotNumber) : 0;
}

// The output is cleared first, so a pilot without a matrix or a negative round leaves a blank time
// and returns 0.
int TimeInRound(const HALVORaceDoc& race, int32_t pilotNumber, int round, HALVOHeatTime& time) {
  time = HALVOHeatTime{};
  const HALVOMatrix* m = MatrixOf(race, pilotNumber);
  return m && round >= 0 ? m->TimeOfPilotInRound(static_cast<size_t>(round), pilotNumber, time) : 0;
}

HALVOHeatTime FastTime(const HALVORaceDoc& race, int classIndex) {
  if (classIndex < 0 || classIndex >= kClassCount) return HALVOHeatTime{};
  return race.matrix.ClassMatrix(classIndex).BestCleanTime();
}

int PilotLane(const HALVORaceDoc& race, int32_t pilotNumber) {
  const HALVOMatrix* m = MatrixOf(race, pilotNumber);
  if (!m) return -1;
  // Rounds are walked from the last backwards: a pilot seated in lane 2 in the first round and
  // lane 0 in the third gets 0.
  for (auto r = m->rounds.rbegin(); r != m->rounds.rend(); ++r) {
    const int lane = (*r)->LaneOf(pilotNumber);
    if (lane >= 0) return lane;
  }
  return -1;
}

bool FlyOffInEffect(const HALVORaceDoc& race) {
  return race.resolveTiesByFlyOff != 0 && (race.AllRacingComplete() || race.raceFinished != 0);
}

}  // namespace zelta
