/*
 * Takes the results of one heat through two forms and writes them into the heat. The results form
 * comes first; the race's scoring mode then picks a form for points typed by hand or one that
 * confirms the computed points. StoreHeatResults runs after the second form is accepted. The
 * results form is created once, outside the loop, which is how its values survive a step back.
 */
#include "scoring/EnterResults.h"

#include "common/Clock.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "scoring/Standings.h"

namespace zelta {

bool EnterResultsEnabled(const HALVOHeat* selectedHeat) { return selectedHeat != nullptr; }

EnterResultsOutcome EnterResults(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter,
                                 const EnterResultsUi& ui) {
  if (!heat) return EnterResultsOutcome::NoHeat;
  EnterResultsForm form(race, *heat, prompter);
  // Leaving the score form without OK goes back to Enter Results with its values.
  for (;;) {
    if (!ShowUntilAccepted(form, ui.enterResults, prompter)) return EnterResultsOutcome::Cancelled;
    if (race.heatScoring == 1) {
      EnterPilotScoresForm scores(form, *heat);
      if (!ShowUntilAccepted(scores, ui.enterScores, prompter)) continue;
      StoreHeatResults(race, *heat, form, &scores, prompter);
    } else {
      VerifyPilotScoresForm verify(form);
      if (!ShowUntilAccepted(verify, ui.verifyScores, prompter)) continue;
      StoreHeatResults(race, *heat, form, nullptr, prompter);
    }
    return EnterResultsOutcome::Stored;
  }
}

void StoreHeatResults(HALVORaceDoc& race, HALVOHeat& heat, const EnterResultsForm& form,
                      const EnterPilotScoresForm* manualPoints, Prompter& prompter) {
  for (int l = 0; l < HALVOHeat::kLanes; ++l) {
    // A lane without a pilot keeps whatever the heat held for it.
    if (!form.LaneAt(l).hasPilot) continue;
    const EnterResultsForm::LaneResult r = form.Result(l);
    heat.laneTime[l].SetParts(r.minutes, r.seconds, r.hundredths);
    heat.laneFinish[l] = r.finish;
    heat.laneCuts[l] = r.cuts;
    // Points typed by hand replace the computed ones, for lanes marked as not started or not
    // finished too.
    heat.lanePoints[l] = manualPoints ? manualPoints->Points(l) : r.points;
    heat.laneBreakout[l] = r.breakout ? 1 : 0;
    heat.laneStarted[l] = r.dns ? 0 : 1;
    heat.laneFinished[l] = r.dnf ? 0 : 1;
    heat.changeTime = Now();
  }
  // Stamped before the notices go out, so that whatever they set off finds a completed heat.
  heat.complete = Now();
  heat.changeTime = Now();
  race.NoteChange(prompter);
  race.Notify(ViewTarget::Heats, 0);
  race.Notify(ViewTarget::Race, 0);
  RefreshStandings(race, prompter, race.AllRacingComplete() || race.raceFinished != 0);
}

}  // namespace zelta
