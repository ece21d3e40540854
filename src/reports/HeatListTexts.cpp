/*
 * Lists a race's heats as index triples, finds the heat a triple stands for, and builds the texts
 * that describe one heat. Round and class details come through the heat's own pointers to its
 * round and matrix, with a fallback when either is null, while lane texts look the pilot up in the
 * race.
 */
#include "reports/HeatListTexts.h"

#include <algorithm>
#include <utility>

#include "common/Texts.h"
#include "forms/Form.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "reports/HeatReports.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {

constexpr int kMaxBlanks = 31;

// A non-null result also means heat.round is set, which HeatRunningNumber relies on.
const HALVOMatrix* MatrixOf(const HALVOHeat& heat) { return heat.round ? heat.round->matrix : nullptr; }

}  // namespace

std::vector<HeatPlace> ListedHeats(const HALVORaceDoc& race, int classFilter) {
  std::vector<HeatPlace> out;
  for (int ci = 0; ci < kClassCount; ++ci) {
    if (classFilter != -1 && classFilter != ci) continue;
    const auto& rounds = race.matrix.ClassMatrix(ci).rounds;
    for (size_t r = 0; r < rounds.size(); ++r) {
      // Empty slots are skipped but still counted: if the first round is null, heats of the second
      // keep round 1, so HeatAt finds them by the same position.
      if (!rounds[r]) continue;
      for (size_t h = 0; h < rounds[r]->heats.size(); ++h) {
        if (rounds[r]->heats[h]) out.push_back({ci, static_cast<int>(r), static_cast<int>(h)});
      }
    }
  }
  return out;
}

const HALVOHeat* HeatAt(const HALVORaceDoc& race, const HeatPlace& place) {
  // Negative positions are refused before the casts to size_t below would make them huge. A
  // default HeatPlace, all -1, therefore gives null.
  if (place.classIndex < 0 || place.classIndex >= kClassCount || place.round < 0 || place.heat < 0)
    return nullptr;
  const HALVORound* round =
      race.matrix.ClassMatrix(place.classIndex).RoundAt(static_cast<size_t>(place.round));
  return round ? round->HeatAt(static_cast<size_t>(place.heat)) : nullptr;
}

HALVOHeat* HeatAt(HALVORaceDoc& race, const HeatPlace& place) {
  // as_const selects the const overload; without it this function would call itself endlessly. The
  // cast only gives back the write access the caller already has to the race.
  return const_cast<HALVOHeat*>(HeatAt(std::as_const(race), place));
}

std::string HeatIdText(const HALVOHeat& heat, int blanks) {
  const int round = heat.round ? heat.round->number : 0;
  std::string tail;
  if (round == 1 && heat.number == 1) {
    const HALVOMatrix* m = MatrixOf(heat);
    tail = ClassName(m ? m->cls : -1);
  } else {
    // Clamped before the cast, as a negative count would become an enormous length: -3 gives no
    // blanks, 40 gives 31.
    tail.assign(static_cast<size_t>(std::clamp(blanks, 0, kMaxBlanks)), ' ');
  }
  return FormatText(report_text::kHeatRow, round, heat.number, tail.c_str());
}

int HeatRunningNumber(const HALVOHeat& heat) {
  const HALVOMatrix* m = MatrixOf(heat);
  if (!m) return heat.number;
  return m->HeatsBeforeRound(heat.round->number, heat.number);
}

std::string HeatLaneText(const HALVORaceDoc& race, const HALVOHeat& heat, int lane, int displayMode) {
  if (lane < 0 || lane >= HALVOHeat::kLanes || heat.lanePilot[lane] == 0) return {};
  const HALVOPilot* pilot = race.PilotByNumber(heat.lanePilot[lane]);
  if (!pilot) return {};
  const std::string name = pilot->ShortName();
  // Any mode other than kHeatCardsMode gets the pilot text, and a category of nothing but white
  // space is left out together with its separating blank.
  if (displayMode != kHeatCardsMode) {
    const std::string category = TrimWhite(pilot->category);
    if (category.empty()) return Format("%s Ch%d", name.c_str(), pilot->channel);
    return Format("%s %s Ch%d", name.c_str(), category.c_str(), pilot->channel);
  }
  if (heat.laneFinished[lane] == 0) return FormatText(report_text::kLaneDnf, name.c_str());
  if (heat.laneStarted[lane] == 0) return FormatText(report_text::kLaneDns, name.c_str());
  // From two cuts on, only the name goes into the text: 1 cut still shows placing, time and
  // points, 2 cuts show none of them.
  if (heat.laneCuts[lane] >= 2) return FormatText(report_text::kLaneMaxCuts, name.c_str());
  const std::string time = heat.laneTime[lane].Text();
  return FormatText(report_text::kLaneResult, heat.laneFinish[lane], time.c_str(), heat.laneCuts[lane],
                    heat.lanePoints[lane], name.c_str());
}

}  // namespace zelta
