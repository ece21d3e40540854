/*
 * Copies what the live results need out of the race into plain values. The standings and the
 * finish order are computed once for the whole race, then each used class picks its own pilots
 * from that order and walks its listed heats for the counts, the last stored heat and the next
 * ones. Heats are copied by one helper, which fills in results only for a complete heat.
 */
#include "live/LiveSnapshot.h"

#include "common/Texts.h"
#include "live/LiveTexts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVORound.h"
#include "reports/HeatListTexts.h"
#include "reports/HeatReports.h"
#include "scoring/PilotListOrder.h"

namespace zelta {

namespace {

LiveHeat TakeHeat(const HALVORaceDoc& race, const HALVOHeat& heat) {
  LiveHeat out;
  out.round = heat.round ? heat.round->number : 0;
  out.heat = heat.number;
  out.id = std::to_string(out.round) + "." + std::to_string(out.heat);
  out.stored = heat.IsComplete();
  for (int l = 0; l < HALVOHeat::kLanes; ++l) {
    // Empty lanes are left out, but the others keep their number: pilots on lanes 1 and 3 give two
    // entries, numbered 1 and 3.
    if (heat.lanePilot[l] == 0) continue;
    LiveLane lane;
    lane.lane = l + 1;
    // Relies on the lane colour texts having consecutive ids in lane order.
    lane.colour = Text(live_text::kLaneColour1 + l);
    lane.pilot = heat.lanePilot[l];
    // A number without a pilot record still gets its lane, with an empty name and channel -1.
    if (const HALVOPilot* p = race.PilotByNumber(lane.pilot)) {
      lane.name = p->ShortName();
      lane.channel = p->channel;
    }
    if (out.stored) {
      lane.finish = heat.laneFinish[l];
      if (heat.laneTime[l].total != 0) lane.time = heat.laneTime[l].Text();
      lane.cuts = heat.laneCuts[l];
      lane.points = heat.lanePoints[l];
      // The order the heat cards give them: DNF before DNS before Max Cuts.
      if (heat.laneFinished[l] == 0)
        lane.result = Text(live_text::kResultDnf);
      else if (heat.laneStarted[l] == 0)
        lane.result = Text(live_text::kResultDns);
      else if (heat.laneCuts[l] >= 2)
        lane.result = Text(live_text::kResultMaxCuts);
    }
    lane.text = HeatLaneText(race, heat, l, out.stored ? kHeatCardsMode : kHeatSheetsMode);
    out.lanes.push_back(std::move(lane));
  }
  return out;
}

bool Seated(const HALVOHeat& heat) {
  for (int32_t p : heat.lanePilot)
    if (p != 0) return true;
  return false;
}

}  // namespace

LiveSnapshot TakeLiveSnapshot(const HALVORaceDoc& race) {
  LiveSnapshot snap;
  snap.title = race.title;
  snap.finished = race.raceFinished != 0;
  snap.standings = ComputeStandings(race);
  snap.finishOrder = FinishOrder(race);
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (!race.classUsed[static_cast<size_t>(ci)]) continue;
    LiveClass c;
    c.classIndex = ci;
    c.name = ClassName(ci);
    int place = 0;
    // Indexed by pilot number, hence one slot more than there are pilots; slot 0 stays unused and
    // numbers out of range count as not tied.
    std::vector<bool> tied(race.pilots.size() + 1, false);
    for (const StandingsRow& r : snap.standings.classes[static_cast<size_t>(ci)].rows)
      if (r.pilot > 0 && static_cast<size_t>(r.pilot) < tied.size())
        tied[static_cast<size_t>(r.pilot)] = r.tie;
    // The race's finish order ranks by class first, so a class's own order
    // is its part of it (one sort instead of one per class).
    for (int32_t n : snap.finishOrder) {
      const HALVOPilot* p = race.PilotByNumber(n);
      if (!p || p->classIndex != ci) continue;
      LiveStandingRow row;
      // Only pilots of this class advance the place: with the order 5, 2, 7 and pilot 2 in another
      // class, 5 is placed 1 and 7 is placed 2. Tied pilots still get different places.
      row.place = ++place;
      row.pilot = n;
      row.name = p ? p->FullName() : std::string();
      row.points = PilotPointsText(race, n);
      row.lowTime = PilotLowTimeText(race, n);
      row.tie = n > 0 && static_cast<size_t>(n) < tied.size() && tied[static_cast<size_t>(n)];
      c.standings.push_back(std::move(row));
    }
    // The last stored heat is the one whose results were stored last; on
    // equal times (a file of the earlier layout keeps none) the later heat.
    const HALVOHeat* last = nullptr;
    for (const HeatPlace& place : ListedHeats(race, ci)) {
      const HALVOHeat* heat = HeatAt(race, place);
      if (!heat || !Seated(*heat)) continue;
      // Counting goes on after the list of next heats is full: five seated heats with one stored
      // give heats 5, heatsStored 1 and three nextHeats.
      ++c.heats;
      if (heat->IsComplete()) {
        ++c.heatsStored;
        if (!last || heat->changeTime >= last->changeTime) last = heat;
      } else if (c.nextHeats.size() < kLiveNextHeats) {
        c.nextHeats.push_back(TakeHeat(race, *heat));
      }
    }
    // Copied after the loop, so that only the final choice is built; a class without a stored heat
    // leaves lastHeat empty.
    if (last) c.lastHeat = TakeHeat(race, *last);
    snap.classes.push_back(std::move(c));
  }
  return snap;
}

}  // namespace zelta
