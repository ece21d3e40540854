#pragma once
// The matrix commands as the windows send them: Matrix (32806) from any race
// window or the main window's context menu, and Swap Pilots (32849), Reset
// Round (32827) and Reset Heat (32863) from the Heats window. The core's
// flows run with their dialogs shown over the main window.
#include "matrix/MatrixCommand.h"
#include "matrix/SwapPilots.h"

class QWidget;

namespace zelta {

class CZELTARaceApp;

// Matrix: enabled while the race has a class that can be built.
bool MatrixEnabled(const CZELTARaceApp& app);
// Runs the command with its trace log in the start folder; the result of the
// core's command, whose failure, if any, has been shown.
Status RunMatrix(CZELTARaceApp& app);

// Swap Pilots, Reset Round and Reset Heat: false for any other command;
// otherwise whether the command is enabled now (the resets on the Heats
// window's current heat).
bool HeatsMatrixCommandState(const CZELTARaceApp& app, int command, bool& enabled);
// Runs one of those three commands; false for any other command.
bool RunHeatsMatrixCommand(CZELTARaceApp& app, int command);

// The dialogs alone, for a flow to show its forms in.
MatrixDialogs MatrixDialogsOver(QWidget* parent);
ShowSwapPilotsDlg SwapPilotsDialog(QWidget* parent);

}  // namespace zelta
