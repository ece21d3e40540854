#pragma once
// One pilot record as JSON, for the roster dump and the race dump.
#include "racetool/Json.h"

namespace zelta {

class HALVOPilot;

// Every stored field as members of the object being written, in a fixed key
// order (docs/racetool.md); a race dump adds its own members after them.
void WritePilotFields(JsonWriter& w, const HALVOPilot& p);
// The pilot as one object of just those members.
void WritePilotJson(JsonWriter& w, const HALVOPilot& p);

}  // namespace zelta
