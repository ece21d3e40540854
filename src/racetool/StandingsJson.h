#pragma once
// The standings and finish order of a race as JSON: the "standings" and
// "finishOrder" members of the race dump.
#include <cstdint>
#include <vector>

#include "racetool/Json.h"

namespace zelta {

class HALVORaceDoc;
struct Standings;

// Writes the two members (keys and values) into the object being written.
// The standings are those a refresh would make now; the race is not changed.
// The finish order is the Pilots window's, sorted by points over all classes,
// with the fly-off points as stored.
void WriteStandingsJson(JsonWriter& w, const HALVORaceDoc& race);
// The same members from standings and a finish order worked out earlier (the
// live results keep them as plain data, away from the race).
void WriteStandingsMembers(JsonWriter& w, const Standings& s, const std::vector<int32_t>& finishOrder);

}  // namespace zelta
