/*
 * Reduces a pilot's record and the race's channel counts to one status code, and maps such a code
 * to a picture file. The checks return at the first hit, so their order is their priority: a pilot
 * with neither waiver nor payment shows the waiver status.
 */
#include "reports/PilotStatus.h"

#include "race/HALVORaceDoc.h"

namespace zelta {

int PilotStatusOf(const HALVORaceDoc& race, const HALVOPilot& pilot) {
  if (pilot.waiver == 0) return kStatusNoWaiver;
  if (pilot.paid == 0) return kStatusNotPaid;
  if (pilot.dq != 0) return kStatusDisqualified;
  if (pilot.active == 0) return kStatusInactive;
  if (pilot.PrimaryPlaneNumber(race.planes) == 0) return kStatusNoPlane;
  if (!pilot.PrimaryPlaneSafetyChecked(race.planes)) return kStatusUnsafePlane;
  const int32_t ch = pilot.channel;
  // A channel outside the table ends the search here, before it is used as an index below.
  if (ch < 0 || ch >= kChannelCount) return kStatusNone;
  const int ci = pilot.classIndex;
  if (ci >= 0 && ci < kClassCount) {
    const auto& perClass = race.matrix.channelQuan[static_cast<size_t>(ci)];
    // A count of 1 is no conflict. The size test lets a short or empty count table pass as no
    // conflict too.
    if (static_cast<size_t>(ch) < perClass.size() && perClass[static_cast<size_t>(ch)] >= 2) {
      return kStatusChannelInClass;
    }
  }
  if (static_cast<size_t>(ch) < race.channelCounts.size() &&
      race.channelCounts[static_cast<size_t>(ch)] >= 2) {
    return kStatusChannelInRace;
  }
  return kStatusNone;
}

const char* PilotStatusPicture(int status) {
  switch (status) {
    case kStatusNotPaid:
      return "money.jpg";
    case kStatusNoWaiver:
      return "waiver.jpg";
    case kStatusDisqualified:
      return "disqualified.jpg";
    case kStatusInactive:
      return "inactive.jpg";
    case kStatusChannelInRace:
      return "yelradio.jpg";
    case kStatusChannelInClass:
      return "redradio.jpg";
    case kStatusNoPlane:
      return "noplane.jpg";
    case kStatusUnsafePlane:
      return "unsafe.jpg";
    default:
      return nullptr;
  }
}

}  // namespace zelta
