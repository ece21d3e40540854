/*
 * Ranks each matrixed class by points, finds the ties that reach the award places and turns them
 * into fly-off states and messages. Computing works on a separate result and leaves the race
 * alone; the refresh then copies that result into the race, optionally shows the messages and
 * notifies the race view. Ranking must come before the tie walk, which compares neighbouring rows
 * and relies on equal points standing together.
 */
#include "scoring/Standings.h"

#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "scoring/RaceFigures.h"
#include "scoring/ScoringTexts.h"

namespace zelta {

namespace {

// Insertion sort into a table of fixed size. With rows of 12, 9 and 9 points, a new pilot on 9
// goes to index 3 and one on 10 to index 1. The test for pilot 0 stops the search at the first
// empty row, whose 0 points would otherwise count as a real score.
void RankClass(const HALVORaceDoc& race, int c, ClassStandings& cs) {
  cs.rows.assign(race.pilots.size() + 1, StandingsRow{});
  for (size_t i = 0; i < race.pilots.size(); ++i) {
    const HALVOPilot* pilot = race.pilots[i].get();
    if (!pilot || pilot->classIndex != c) continue;
    ++cs.pilotsInClass;
    const int32_t n = static_cast<int32_t>(i) + 1;
    StandingsRow row;
    row.pilot = n;
    row.points = race.PilotPoints(n);
    row.channel = pilot->channel;
    row.lane = PilotLane(race, n);
    // Before the first row holding fewer points, or into the first empty row;
    // equal points so keep pilot-list order.
    size_t at = 0;
    while (at < cs.rows.size() && cs.rows[at].pilot != 0 && cs.rows[at].points >= row.points) ++at;
    if (at >= cs.rows.size()) continue;  // cannot happen: one row more than pilots
    cs.rows.insert(cs.rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    // Drops the empty last row that the insert pushed out, so the table keeps its size.
    cs.rows.pop_back();
  }
}

// Compares row k with row k + 1 among the class's pilots. A tie counts when its upper row is
// within the award places, or when it continues a group already counted. With 2 award places and
// points 20, 15, 15, 15, the pair at k = 1 opens a group and the pair at k = 2 extends it past the
// places: one group, three pilots involved.
void WalkTies(const HALVORaceDoc& race, ClassStandings& cs) {
  auto& rows = cs.rows;
  const int award = race.awardPlaces;
  int32_t tiePoints = 0;   // T: points of the current tie group
  int32_t lastPoints = 0;  // L: points of the last group counted
  for (int k = 0; k + 1 < cs.pilotsInClass; ++k) {
    StandingsRow& a = rows[static_cast<size_t>(k)];
    StandingsRow& b = rows[static_cast<size_t>(k) + 1];
    if (a.points == b.points) {
      if (k < award || a.points == tiePoints) {
        a.tie = b.tie = true;
        // Compares the row with the whole group, not just its neighbour, and marks both sides. The
        // last pilot of a group is never row a of a tied pair, so he gets his marks only this way.
        for (size_t j = 0; j < rows.size(); ++j) {
          if (j == static_cast<size_t>(k) || rows[j].points != a.points) continue;
          if (rows[j].channel == a.channel) rows[j].channelConflict = a.channelConflict = true;
          if (rows[j].lane == a.lane) rows[j].laneConflict = a.laneConflict = true;
        }
        if (a.points != tiePoints) {
          ++cs.tieGroups;
          tiePoints = a.points;
        }
        // The first pair of a group brings in two pilots, each further pair one more.
        if (tiePoints != lastPoints) {
          lastPoints = tiePoints;
          cs.pilotsInvolved += 2;
        } else {
          cs.pilotsInvolved += 1;
        }
      }
    } else if (k >= award) {
      // Points only fall from here on, so no later tie can touch an award place.
      break;
    } else {
      tiePoints = 0;
    }
  }
  for (const auto& r : rows) {
    cs.channelConflicts += r.channelConflict ? 1 : 0;
    cs.laneConflicts += r.laneConflict ? 1 : 0;
  }
}

}  // namespace

Standings ComputeStandings(const HALVORaceDoc& race) {
  Standings s;
  s.flyOff.reserve(race.pilots.size());
  bool anyMatrixed = false;
  for (int c = 0; c < 3; ++c) anyMatrixed = anyMatrixed || race.matrix.matrixed[static_cast<size_t>(c)] != 0;
  // Once any class has a matrix, everyone starts at -1 and only tied pilots are raised to 0 below,
  // so earlier fly-off points do not carry over.
  for (const auto& p : race.pilots) s.flyOff.push_back(anyMatrixed || !p ? -1 : p->flyOff);

  for (int c = 0; c < 3; ++c) {
    if (race.matrix.matrixed[static_cast<size_t>(c)] == 0) continue;
    ClassStandings& cs = s.classes[static_cast<size_t>(c)];
    RankClass(race, c, cs);
    WalkTies(race, cs);
    s.tieGroups += cs.tieGroups;
  }
  // Only the pilots of the tie groups are open for fly-off points.
  for (const auto& cs : s.classes) {
    for (const auto& r : cs.rows) {
      if (r.tie && r.pilot >= 1 && static_cast<size_t>(r.pilot) <= s.flyOff.size()) {
        s.flyOff[static_cast<size_t>(r.pilot) - 1] = 0;
      }
    }
  }
  return s;
}

Standings RefreshStandings(HALVORaceDoc& race, Prompter& prompter, bool withMessages) {
  Standings s = ComputeStandings(race);
  // The refresh follows NoteChange, whose save reminder may already have
  // written the file; what it changes must still be offered for saving.
  bool changed = race.tieGroups != s.tieGroups;
  race.tieGroups = s.tieGroups;
  for (size_t i = 0; i < race.pilots.size() && i < s.flyOff.size(); ++i) {
    if (!race.pilots[i]) continue;
    // The old value must be compared before the next line overwrites it.
    changed = changed || race.pilots[i]->flyOff != s.flyOff[i];
    race.pilots[i]->flyOff = s.flyOff[i];
  }
  // Only ever set here, never cleared, so a change noted earlier stays pending when this refresh
  // alters nothing.
  if (changed) race.modified = true;
  if (withMessages) ShowStandingsMessages(race, s, prompter);
  if (race.tieGroups != 0 && race.resolveTiesByFlyOff != 0) race.Notify(ViewTarget::Race, 0);
  return s;
}

// Expects standings computed from this same race, because rows and fly-off entries are matched to
// its pilots by number.
void ShowStandingsMessages(const HALVORaceDoc& race, const Standings& s, Prompter& prompter) {
  using namespace scoring_text;
  if (race.resolveTiesByFlyOff == 0) {
    prompter.Information(Msg(kNoFlyOffs));
    return;
  }
  if (s.tieGroups == 0) {
    prompter.Information(Msg(kNoTies));
    return;
  }
  for (int c = 0; c < 3; ++c) {
    const ClassStandings& cs = s.classes[static_cast<size_t>(c)];
    if (race.matrix.matrixed[static_cast<size_t>(c)] == 0 || cs.tieGroups == 0) continue;
    const std::string name = ClassName(c);
    // The question goes by the number of its first line.
    MsgText question = cs.tieGroups == 1 ? Msg(kTieInClass, name.c_str(), cs.pilotsInvolved)
                                         : Msg(kTiesInClass, cs.tieGroups, name.c_str(), cs.pilotsInvolved);
    std::string& q = question.text;
    q += cs.channelConflicts == 0   ? Text(kNoChannelConflicts)
         : cs.channelConflicts == 1 ? Text(kOneChannelConflict)
                                    : FormatText(kChannelConflicts, cs.channelConflicts);
    q += cs.laneConflicts == 0   ? Text(kNoLaneConflicts)
         : cs.laneConflicts == 1 ? Text(kOneLaneConflict)
                                 : FormatText(kLaneConflicts, cs.laneConflicts);
    q += Text(kAddFlyOffPoints);
    q += Text(kSeeList);
    // No skips only this class's list; the next class with ties still gets its question.
    if (!prompter.AskYesNo(question)) continue;

    std::string list = name + ":\n";
    for (const auto& r : cs.rows) {
      const HALVOPilot* pilot = race.PilotByNumber(r.pilot);
      // The tie test comes first: an empty row has pilot 0 and would index flyOff before its
      // start.
      if (!r.tie || !pilot || s.flyOff[static_cast<size_t>(r.pilot) - 1] == -1) continue;
      list += "  - " + pilot->firstName + " " + pilot->lastName;
      if (r.channelConflict) list += " - Channel Conflict";
      if (r.laneConflict) list += " - Lane Conflict";
      list += "\n";
    }
    // A list made here, with no text of the table.
    prompter.Information(MsgText(0, list));
  }
}

}  // namespace zelta
