#include "archive/Archive.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"

namespace zelta {

// Only the classes that stand in collections appear in files by name; the
// heat time, the class matrix and the race matrix are always embedded.
const ClassRegistry& RaceRecordClasses() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.Add<HALVOPilot>("HALVOPilot");
    r.Add<HALVOPlane>("HALVOPlane");
    r.Add<HALVORound>("HALVORound");
    r.Add<HALVOHeat>("HALVOHeat");
    return r;
  }();
  return registry;
}

}  // namespace zelta
