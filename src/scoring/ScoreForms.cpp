#include "scoring/ScoreForms.h"

#include "race/records/HALVOHeat.h"
#include "scoring/EnterResultsForm.h"

VerifyPilotScoresForm::VerifyPilotScoresForm(const EnterResultsForm& results) {
  for (int l = 0; l < 4; ++l) {
    const auto& lane = results.LaneAt(l);
    if (!lane.hasPilot) continue;
    rows_[static_cast<size_t>(l)] = {true, lane.pilotLabel, std::to_string(results.Result(l).points)};
  }
}

EnterPilotScoresForm::EnterPilotScoresForm(const EnterResultsForm& results, const HALVOHeat& heat,
                                           Prompter& prompter)
    : prompter_(prompter) {
  for (int l = 0; l < 4; ++l) {
    const auto& lane = results.LaneAt(l);
    if (!lane.hasPilot) continue;
    const int32_t points = heat.IsComplete() ? heat.lanePoints[l] : results.Result(l).points;
    rows_[static_cast<size_t>(l)] = {true, lane.pilotLabel, std::to_string(points)};
  }
}

FormVerdict EnterPilotScoresForm::CheckOnOk() {
  for (int l = 0; l < 4; ++l) {
    const Row& row = rows_[static_cast<size_t>(l)];
    if (!row.hasPilot) continue;
    int32_t v = 0;
    if (ReadFieldInRange(prompter_, row.points, kLow, kHigh, v)) continue;
    focusLane_ = l;
    return FormVerdict::Reopen;
  }
  return FormVerdict::Accept;
}

int32_t EnterPilotScoresForm::Points(int lane) const {
  const Row& row = rows_.at(static_cast<size_t>(lane));
  return row.hasPilot ? NumberOrZero(row.points) : 0;
}
