/*
 * Turns standings and a finish order into two members of a JSON object that the caller has already
 * opened and must close. One entry point works both out from a race and hands them to the other,
 * which also takes results computed earlier, so the layout is the same either way.
 */
#include "racetool/StandingsJson.h"

#include <string>

#include "race/HALVORaceDoc.h"
#include "scoring/PilotListOrder.h"
#include "scoring/Standings.h"

namespace zelta {

namespace {

void WriteClass(JsonWriter& w, const ClassStandings& cs) {
  w.BeginObject();
  w.Key("rows");
  w.BeginArray();
  // Stops at the smaller of the two counts: 8 rows with pilotsInClass 5 give 5 entries. A negative
  // pilotsInClass would turn huge in the cast, leaving the row count as the limit.
  for (size_t k = 0; k < cs.rows.size() && k < static_cast<size_t>(cs.pilotsInClass); ++k) {
    const StandingsRow& r = cs.rows[k];
    w.BeginObject();
    w.IntField("pilot", r.pilot);
    w.IntField("points", r.points);
    w.IntField("channel", r.channel);
    w.IntField("lane", r.lane);
    w.IntField("tie", r.tie ? 1 : 0);
    w.IntField("channelConflict", r.channelConflict ? 1 : 0);
    w.IntField("laneConflict", r.laneConflict ? 1 : 0);
    w.EndObject();
  }
  w.EndArray();
  w.IntField("tieGroups", cs.tieGroups);
  w.IntField("channelConflicts", cs.channelConflicts);
  w.IntField("laneConflicts", cs.laneConflicts);
  w.IntField("pilotsInvolved", cs.pilotsInvolved);
  w.IntField("pilotsInClass", cs.pilotsInClass);
  w.EndObject();
}

}  // namespace

void WriteStandingsJson(JsonWriter& w, const HALVORaceDoc& race) {
  WriteStandingsMembers(w, ComputeStandings(race), FinishOrder(race));
}

void WriteStandingsMembers(JsonWriter& w, const Standings& s, const std::vector<int32_t>& finishOrder) {
  w.Key("standings");
  w.BeginObject();
  w.IntField("tieGroups", s.tieGroups);
  w.Key("classes");
  w.BeginArray();
  for (const ClassStandings& cs : s.classes) WriteClass(w, cs);
  w.EndArray();
  w.Key("flyOff");
  w.BeginObject();
  // Keys count from 1, so flyOff[0] is written under "1".
  for (size_t i = 0; i < s.flyOff.size(); ++i) w.IntField(std::to_string(i + 1), s.flyOff[i]);
  w.EndObject();
  w.EndObject();

  w.Key("finishOrder");
  w.BeginArray(true);
  for (int32_t n : finishOrder) w.Int(n);
  w.EndArray();
}

}  // namespace zelta
