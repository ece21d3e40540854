#pragma once
// Figures derived from the heats on demand, never stored. Totals and low times
// are the race's own queries (PilotPoints, PilotLowTime); these complete them.
#include <cstdint>

#include "race/records/HALVOHeatTime.h"

namespace zelta {

class HALVORaceDoc;

// Points of a pilot in round r (0-based) of the pilot's class matrix.
int32_t PointsInRound(const HALVORaceDoc& race, int32_t pilotNumber, int round);
// Low time of a pilot in round r and its kind (0 clean, 1 cuts, 2 breakout).
int TimeInRound(const HALVORaceDoc& race, int32_t pilotNumber, int round, HALVOHeatTime& time);

// The class's fast time: its matrix's best clean time (breakouts count).
HALVOHeatTime FastTime(const HALVORaceDoc& race, int classIndex);

// Lane (0-3) of the pilot in the last round of his class matrix that seats
// him; -1 when no round does.
int PilotLane(const HALVORaceDoc& race, int32_t pilotNumber);

// Whether fly-off points are in effect: ties are resolved by fly-off and the
// racing is complete or the race was finished.
bool FlyOffInEffect(const HALVORaceDoc& race);

}  // namespace zelta
