#pragma once
// The five registration commands as the list windows send them: the core's
// flows shown in the Pilot (391) and Plane (150) dialogs over the main window.
#include "race/registration/Registration.h"

class QWidget;

namespace zelta {

class CZELTARaceApp;

FlowResult RunRegisterPilot(CZELTARaceApp& app);
FlowResult RunModifyPilot(CZELTARaceApp& app, HALVOPilot& pilot);
FlowResult RunAddPlane(CZELTARaceApp& app, HALVOPilot& pilot);
FlowResult RunRegisterPlane(CZELTARaceApp& app);
FlowResult RunModifyPlane(CZELTARaceApp& app, HALVOPlane& plane);

// The dialogs alone, for a flow to show its forms in.
ShowPilotForm PilotDialog(QWidget* parent);
ShowPlaneForm PlaneDialog(QWidget* parent);

}  // namespace zelta
