#pragma once
// One pilot record as a JSON object, for the roster dump and the race dump.
#include "racetool/Json.h"

class HALVOPilot;

// Every stored field, in a fixed key order (docs/racetool.md).
void WritePilotJson(JsonWriter& w, const HALVOPilot& p);
