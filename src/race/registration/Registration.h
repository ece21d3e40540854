#pragma once
// Registration commands: Register Pilot, Modify Pilot, Register Plane, Add
// Plane and Modify Plane. Each shows its dialog through a callback, checks
// what the director entered, asks through the prompter and shows the dialog
// again (entries kept) until the entry is accepted or cancelled. Cancel
// leaves race and roster as they were.
#include <functional>

#include "common/Files.h"
#include "race/registration/PilotForm.h"
#include "race/registration/PlaneForm.h"

namespace zelta {

class HALVOPilot;
class HALVOPlane;
class HALVORaceDoc;
class Prompter;
class Roster;

struct RegistrationContext {
  HALVORaceDoc& race;
  Roster& roster;
  Prompter& prompter;
  FileOps& fileOps = RealFileOps();  // for the save that the change count may offer
};

enum class FlowResult {
  Done,       // the race changed
  Unchanged,  // confirmed, but nothing was different
  Cancelled,  // the director cancelled; nothing changed
};

// Shows the form as a dialog and answers how it was closed.
using ShowPilotForm = std::function<DialogResult(PilotForm&)>;
using ShowPlaneForm = std::function<DialogResult(PlaneForm&)>;

// Register Pilot (32819 in the Pilots window): a new pilot with his primary
// plane, the roster brought up to date.
FlowResult RegisterPilot(RegistrationContext& ctx, const ShowPilotForm& show);
// Modify Pilot (32820 in the Pilots window) on pilot, the race's selected pilot.
FlowResult ModifyPilot(RegistrationContext& ctx, HALVOPilot& pilot, const ShowPilotForm& show);
// Register Plane (32819 in the Planes window): a primary plane for the pilot
// number entered.
FlowResult RegisterPlane(RegistrationContext& ctx, const ShowPlaneForm& show);
// Add Plane (32841) for pilot, the race's selected pilot: his backup plane
// when he has a primary one.
FlowResult AddPlane(RegistrationContext& ctx, HALVOPilot& pilot, const ShowPlaneForm& show);
// Modify Plane (32820 in the Planes window) on plane, the selected plane.
FlowResult ModifyPlane(RegistrationContext& ctx, HALVOPlane& plane, const ShowPlaneForm& show);

}  // namespace zelta
