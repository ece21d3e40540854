#pragma once
// Result entry, fly-off points and Finish as the windows send them: the
// core's flows shown in the Enter Results (185), Verify Pilot Scores (196),
// Enter Pilot Scores (392) and Adjustments (231) dialogs over the main window.
#include "scoring/EnterResults.h"
#include "scoring/FinishCommands.h"

class QWidget;

namespace zelta {

class CZELTARaceApp;
class HALVOHeat;
class HALVOPilot;

// Enter Results on the Heats window's current heat.
EnterResultsOutcome RunEnterResults(CZELTARaceApp& app, HALVOHeat* heat);
// FlyOff Points for the Pilots window's selected pilot; true when stored.
bool RunFlyOffPoints(CZELTARaceApp& app, HALVOPilot& pilot);
// Finish is the application's: it comes from the Pilots window's File menu
// and from the main window's context menu, whichever window is active.
void InstallScoringCommands(CZELTARaceApp& app);

// The dialogs alone, for a flow to show its forms in.
EnterResultsUi ResultsDialogs(QWidget* parent);
ShowForm<FlyOffPointsForm> FlyOffPointsDialog(QWidget* parent);

}  // namespace zelta
