#pragma once
// The Plane dialog (150) of Register Plane, Add Plane and Modify Plane.
#include "forms/Form.h"

namespace zelta {

class HALVOPlane;

class PlaneForm : public Form {
 public:
  enum Control : int {
    kPilotNumber = 1032,
    kType = 1041,  // editable drop-down lists
    kColour = 1042,
    kEngine = 1233,
    kSafetyChecked = 1053,
    kMultiEngine = 1335,
  };

  enum class Purpose { Register, Add, Modify };

  // Opens on the data of plane. Register Plane takes pilot numbers 1 to
  // pilotCount; Add Plane and Modify Plane show the pilot number read-only.
  // The backup flag has no control: the command fixes it.
  PlaneForm(Purpose purpose, const HALVOPlane& plane, int pilotCount);

  Purpose GetPurpose() const { return purpose_; }
  // The highest pilot number the field takes; 0 means none is set (a race
  // without pilots, where the plane check explains what is missing).
  int PilotNumberLimit() const { return limit_; }

  // Takes the pilot number over.
  FormCheck Validate(Prompter& prompter) override;
  // Puts the dialog's data into a plane (after a passing Validate); the
  // backup flag and the plane number stay as they are.
  void ApplyTo(HALVOPlane& plane) const;

 private:
  Purpose purpose_;
  int limit_;
};

}  // namespace zelta
