/*
 * Fills two score dialogs from the Enter Results form, one for reading and one for editing. The
 * constructors copy each seated lane's label and points into controls numbered base plus lane, and
 * hide the rows of empty lanes. That visibility is then the only record of which lanes have a
 * pilot, so the later methods test it before they read a field.
 */
#include "scoring/ScoreForms.h"

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "race/records/HALVOHeat.h"
#include "scoring/EnterResultsForm.h"
#include "scoring/FormSupport.h"
#include "scoring/ScoringTexts.h"

namespace zelta {

namespace {
constexpr int kLanes = EnterResultsForm::kLanes;
}  // namespace

VerifyPilotScoresForm::VerifyPilotScoresForm(const EnterResultsForm& results) {
  // Qualified because plain Text inside these classes is the form's own reader of a control's
  // text.
  caption_ = zelta::Text(scoring_text::kVerifyScoresCaption);
  for (int l = 0; l < kLanes; ++l) {
    const EnterResultsForm::Lane lane = results.LaneAt(l);
    SetVisible(kPilotLabel + l, lane.hasPilot);
    SetVisible(kPoints + l, lane.hasPilot);
    if (!lane.hasPilot) continue;
    Store(kPilotLabel + l, lane.pilotLabel);
    StoreInt(kPoints + l, results.Result(l).points);
  }
}

const char* VerifyPilotScoresForm::Prompt() { return zelta::Text(scoring_text::kVerifyScoresText); }

VerifyPilotScoresForm::Row VerifyPilotScoresForm::RowAt(int lane) const {
  if (!Visible(kPoints + lane)) return {};
  return {true, Text(kPilotLabel + lane), Text(kPoints + lane)};
}

FormCheck VerifyPilotScoresForm::Validate(Prompter&) { return FormCheck::Accept(); }

EnterPilotScoresForm::EnterPilotScoresForm(const EnterResultsForm& results, const HALVOHeat& heat) {
  caption_ = zelta::Text(scoring_text::kEnterScoresCaption);
  for (int l = 0; l < kLanes; ++l) {
    const EnterResultsForm::Lane lane = results.LaneAt(l);
    SetVisible(kPilotLabel + l, lane.hasPilot);
    SetVisible(kPoints + l, lane.hasPilot);
    if (!lane.hasPilot) continue;
    Store(kPilotLabel + l, lane.pilotLabel);
    StoreInt(kPoints + l, heat.IsComplete() ? heat.lanePoints[l] : results.Result(l).points);
    SetSpinRange(kPoints + l, kLow, kHigh);
  }
}

const char* EnterPilotScoresForm::Prompt() { return zelta::Text(scoring_text::kEnterScoresText); }

EnterPilotScoresForm::Row EnterPilotScoresForm::RowAt(int lane) const {
  if (!Visible(kPoints + lane)) return {};
  return {true, Text(kPilotLabel + lane), Text(kPoints + lane)};
}

// Focus on control 1314 gives 1314 - 1312 = lane 2; a control outside the four points fields gives
// -1.
int EnterPilotScoresForm::FocusLane() const {
  const int lane = Focus() - kPoints;
  return lane >= 0 && lane < kLanes ? lane : -1;
}

// Stops at the first field that fails, leaving later lanes unchecked; the verdict comes from the
// exchange object all the checks share. Hidden lanes are skipped.
FormCheck EnterPilotScoresForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  for (int l = 0; l < kLanes; ++l) {
    int v = 0;
    if (Visible(kPoints + l) && !CheckIntRange(prompter, dx, kPoints + l, kLow, kHigh, v)) break;
  }
  return Verdict(dx);
}

// Parses the field's text again, since Validate keeps none of the numbers it read. A lane without
// a pilot gives 0.
int32_t EnterPilotScoresForm::Points(int lane) const {
  return Visible(kPoints + lane) ? NumberOrZero(Text(kPoints + lane)) : 0;
}

}  // namespace zelta
