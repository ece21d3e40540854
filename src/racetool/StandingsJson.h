#pragma once
// The standings and finish order of a race as JSON: the "standings" and
// "finishOrder" members of the race dump.
#include "racetool/Json.h"

namespace zelta {

class HALVORaceDoc;

// Writes the two members (keys and values) into the object being written.
// The standings are those a refresh would make now; the race is not changed.
// The finish order is the Pilots window's, sorted by points over all classes,
// with the fly-off points as stored.
void WriteStandingsJson(JsonWriter& w, const HALVORaceDoc& race);

}  // namespace zelta
