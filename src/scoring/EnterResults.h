#pragma once
// The Enter Results command: the Enter Results form, the score confirmation,
// and storing the heat.
#include <functional>

#include "forms/ShowUntilAccepted.h"
#include "scoring/EnterResultsForm.h"
#include "scoring/ScoreForms.h"

namespace zelta {

class HALVORaceDoc;
class HALVOHeat;
class Prompter;

// Shows a form and answers how the director left it. The program binds a
// dialog to the form; a test plays the director.
struct EnterResultsUi {
  ShowForm<EnterResultsForm> enterResults;
  ShowForm<VerifyPilotScoresForm> verifyScores;  // "1 Cut = 1 Point"
  ShowForm<EnterPilotScoresForm> enterScores;    // "Manual"
};

enum class EnterResultsOutcome { Stored, Cancelled, NoHeat };

// Enabled when a heat is selected in the heats window.
bool EnterResultsEnabled(const HALVOHeat* selectedHeat);

// Runs the command on the heats window's current heat. Cancel in the Enter
// Results form ends it with nothing changed; a score form left without OK
// goes back to the Enter Results form with its values.
EnterResultsOutcome EnterResults(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter,
                                 const EnterResultsUi& ui);

// Writes an accepted form into the heat (points from the Enter Pilot Scores
// form when given), stamps it complete, counts the change, tells the windows
// and refreshes the standings.
void StoreHeatResults(HALVORaceDoc& race, HALVOHeat& heat, const EnterResultsForm& form,
                      const EnterPilotScoresForm* manualPoints, Prompter& prompter);

}  // namespace zelta
