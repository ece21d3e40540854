#pragma once
// A pilot's status: the first thing that keeps him from racing as he should.
// The Pilots window shows it as the row picture, the pilot listing as an icon.
#include <cstdint>

namespace zelta {

class HALVORaceDoc;
class HALVOPilot;

enum PilotStatus : int {
  kStatusNone = 0,
  kStatusNotPaid = 1,
  kStatusNoWaiver = 2,
  kStatusDisqualified = 3,
  kStatusInactive = 4,
  kStatusChannelInRace = 5,   // another pilot of the race is on his channel
  kStatusChannelInClass = 6,  // another pilot of his class is on his channel
  kStatusNoPlane = 7,
  kStatusUnsafePlane = 8,
};

// Tested in this order, the first that applies wins: waiver, fee,
// disqualified, inactive, no primary plane, primary plane not safety checked,
// channel shared in the class, channel shared in the race. The channel counts
// are the race's statistics (HALVORaceDoc::ComputeClassStatistics).
int PilotStatusOf(const HALVORaceDoc& race, const HALVOPilot& pilot);

// The picture file of a status ("waiver.jpg" ...); nullptr for none.
const char* PilotStatusPicture(int status);

}  // namespace zelta
