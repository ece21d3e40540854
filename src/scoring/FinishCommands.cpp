/*
 * Carries out the closing steps of a race: setting or clearing its finished flag, and storing one
 * pilot's fly-off points. Both commands change the document first and call NoteChange and Notify
 * afterwards, so whatever those reach reads the new values. The Enabled functions hold the
 * conditions; apart from the null check in FinishRace, the commands do not test them again.
 */
#include "scoring/FinishCommands.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "race/HALVORaceDoc.h"
#include "scoring/FormSupport.h"
#include "scoring/ScoringTexts.h"
#include "scoring/Standings.h"

namespace zelta {

namespace {
constexpr int kRebuild = 1;  // the race windows refill their lists
}

bool FinishEnabled(const HALVORaceDoc* race) {
  return race && race->matrix.AnyClassMatrixed() && race->matrix.AnyClassHasCompleteRound();
}

void FinishRace(HALVORaceDoc* race, Prompter& prompter) {
  if (!race) return;
  if (!race->AllRacingComplete() && !prompter.AskYesNo(Msg(scoring_text::kFinishEarly))) {
    // Declining takes back an earlier Finish, so fly-off points stop showing.
    // The flag changes before NoteChange, whose save reminder may write the file.
    const bool wasFinished = race->raceFinished != 0;
    race->raceFinished = 0;
    if (wasFinished) {
      race->NoteChange(prompter);
      race->Notify(ViewTarget::Race, kRebuild);
    }
    return;
  }
  if (race->raceFinished == 0) {
    race->raceFinished = 1;
    race->NoteChange(prompter);
    race->Notify(ViewTarget::Race, kRebuild);
  }
  // Runs even when the race was already finished, so a repeated Finish still refreshes the
  // standings without noting a change.
  RefreshStandings(*race, prompter, true);
}

FlyOffPointsForm::FlyOffPointsForm(const HALVOPilot& pilot) {
  caption_ = zelta::Text(scoring_text::kFlyOffPointsCaption);
  Store(kPilotName, pilot.firstName + " " + pilot.lastName);
  StoreInt(kPoints, pilot.flyOff);
  SetSpinRange(kPoints, kLow, kHigh);
}

FormCheck FlyOffPointsForm::Validate(Prompter& prompter) {
  // Value() parses the text again and turns an unreadable one into 0, which is also a legal entry,
  // so only this check tells the two apart.
  KelDataExchange dx;
  int v = 0;
  CheckIntRange(prompter, dx, kPoints, kLow, kHigh, v);
  return Verdict(dx);
}

int32_t FlyOffPointsForm::Value() const { return NumberOrZero(Points()); }

bool FlyOffPointsEnabled(const HALVORaceDoc* race, const HALVOPilot* selectedPilot) {
  return race && race->resolveTiesByFlyOff != 0 && selectedPilot && race->tieGroups != 0 &&
         selectedPilot->flyOff != -1;
}

bool SetFlyOffPoints(HALVORaceDoc& race, HALVOPilot& pilot, Prompter& prompter,
                     const ShowForm<FlyOffPointsForm>& show) {
  FlyOffPointsForm form(pilot);
  // Leaving here keeps the pilot and the race untouched.
  if (!ShowUntilAccepted(form, show, prompter)) return false;
  pilot.flyOff = form.Value();
  race.Notify(ViewTarget::Race, 0);
  race.NoteChange(prompter);
  return true;
}

}  // namespace zelta
