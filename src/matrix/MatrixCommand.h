#pragma once
// The Matrix command (32806): checks that every pilot can fly, asks which
// classes and rounds to build, asks about pilots without waiver or payment,
// and builds the chosen classes. Every dialog is shown through a callback so
// that a test plays the director.
#include <functional>
#include <string>

#include "common/Status.h"
#include "matrix/CMatrixDlg.h"
#include "matrix/CSafetyHazardDlg.h"
#include "matrix/CWaiverWarningDlg.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVORaceDoc;
class MatrixTrace;
class Prompter;

// Show the Matrix dialog: Continue (Ok) or Cancel Matrix (Cancel).
using ShowMatrixDlg = std::function<DialogResult(CMatrixDlg&)>;
// Show CWaiverWarningDlg or CPaidWarningDlg: the button pressed.
using ShowIncludeWarningDlg = std::function<IncludeAnswer(CIncludeWarningDlg&)>;
// Show CNoPlaneDlg or CSafetyHazardDlg; its only button cancels the matrix.
using ShowConditionDlg = std::function<void(CConditionDlg&)>;

struct MatrixDialogs {
  ShowMatrixDlg matrix;
  ShowIncludeWarningDlg includeWarning;
  ShowConditionDlg condition;
};

// The enabling rule of the command: a race is open and some class has two or
// more active, not disqualified pilots (the race's CanMatrix flag).
bool CanMatrix(const HALVORaceDoc* race);

// The command as the race document runs it: message 175 when the race has
// fewer planes than pilots, then RunMatrixCommand with a trace log in
// traceFolder ("" writes none); after a build the heats window is told to
// rebuild its list (hint 1). Stopped when the command is not enabled or
// message 175 was shown; otherwise RunMatrixCommand's result.
Status MatrixCommand(HALVORaceDoc& race, Prompter& prompter, const MatrixDialogs& dialogs,
                     const std::string& traceFolder);

// From the Matrix dialog to GenerateMatrix. OK when the chosen classes were
// built; Stopped when the director cancelled or a plane check failed (its
// dialog already told him why); GenerateMatrix's result when a class was not
// built. Cancelling or a failed check leaves the race as it was.
Status RunMatrixCommand(HALVORaceDoc& race, Prompter& prompter, const MatrixDialogs& dialogs,
                        MatrixTrace& trace);

// OK when every active, not disqualified pilot of the class has a primary
// plane that is safety checked; otherwise the first pilot in the list who has
// not is reported in CNoPlaneDlg (message 213) or CSafetyHazardDlg (message
// 214) and the answer is Stopped.
Status CheckPlanes(const HALVORaceDoc& race, int classIndex, const ShowConditionDlg& show);

// Pilots of the class without a signed waiver, or unpaid; inactive and
// disqualified pilots count too.
int CountUnsignedWaivers(const PilotList& pilots, int classIndex);
int CountUnpaid(const PilotList& pilots, int classIndex);

}  // namespace zelta
