// The pilot's questions about his planes, answered from the race's plane list.
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"

namespace zelta {

namespace {

// The first of the pilot's planes with this backup flag; 0 when none. Slots
// naming no plane of the list are passed over.
int32_t FirstPlaneWithBackup(const HALVOPilot& pilot, const PlaneList& planes, int32_t backup) {
  int used = pilot.planeCount < HALVOPilot::kPlaneSlots ? pilot.planeCount : HALVOPilot::kPlaneSlots;
  for (int s = 0; s < used; ++s) {
    int32_t m = pilot.planeSlots[s];
    if (m < 1 || static_cast<size_t>(m) > planes.size()) continue;
    const HALVOPlane* plane = planes[static_cast<size_t>(m) - 1].get();
    if (plane && plane->backup == backup) return m;
  }
  return 0;
}

}  // namespace

int32_t HALVOPilot::PrimaryPlaneNumber(const PlaneList& planes) const {
  return FirstPlaneWithBackup(*this, planes, 0);
}

int32_t HALVOPilot::BackupPlaneNumber(const PlaneList& planes) const {
  return FirstPlaneWithBackup(*this, planes, 1);
}

bool HALVOPilot::PrimaryPlaneSafetyChecked(const PlaneList& planes) const {
  int32_t m = PrimaryPlaneNumber(planes);
  if (m == 0) return true;  // nothing to check yet
  return planes[static_cast<size_t>(m) - 1]->safetyChecked != 0;
}

}  // namespace zelta
