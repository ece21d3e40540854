#include "race/registration/PlaneForm.h"

#include <climits>
#include <iterator>

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "race/records/HALVOPlane.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {

// Pilot numbers the field takes outside Register Plane.
constexpr int kMaxPilotNumber = 999;

template <size_t N>
std::vector<std::string> ListOf(const char* const (&items)[N]) {
  return std::vector<std::string>(std::begin(items), std::end(items));
}

}  // namespace

PlaneForm::PlaneForm(Purpose purpose, const HALVOPlane& plane, int pilotCount)
    : purpose_(purpose), limit_(purpose == Purpose::Register ? pilotCount : kMaxPilotNumber) {
  caption_ = zelta::Text(purpose == Purpose::Modify ? registration_text::kModifyPlaneCaption
                                                    : registration_text::kRegisterPlaneCaption);
  focus_ = purpose == Purpose::Register ? kPilotNumber : kType;
  SetItems(kType, ListOf(kPlaneTypes));
  SetItems(kColour, ListOf(kPlaneColours));
  SetItems(kEngine, ListOf(kPlaneEngines));
  SetReadOnly(kPilotNumber, purpose != Purpose::Register);

  // A new plane's pilot 0 shows as it is; the range check refuses it.
  StoreInt(kPilotNumber, plane.pilot);
  Store(kType, plane.type);
  Store(kColour, plane.colour);
  Store(kEngine, plane.engine);
  StoreChecked(kSafetyChecked, plane.safetyChecked != 0);
  StoreChecked(kMultiEngine, plane.multiEngine != 0);
}

FormCheck PlaneForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  int number = 0;
  // With no pilot registered there is no range to name; the plane check then
  // says that pilots come first.
  if (limit_ >= 1)
    CheckIntRange(prompter, dx, kPilotNumber, 1, limit_, number);
  else
    CheckIntRange(prompter, dx, kPilotNumber, 1, INT_MAX, number);
  return Verdict(dx);
}

void PlaneForm::ApplyTo(HALVOPlane& plane) const {
  int number = 0;
  if (ParseFieldInt(Text(kPilotNumber), number)) plane.pilot = number;
  plane.type = Text(kType);
  plane.colour = Text(kColour);
  plane.engine = Text(kEngine);
  plane.safetyChecked = Checked(kSafetyChecked) ? 1 : 0;
  plane.multiEngine = Checked(kMultiEngine) ? 1 : 0;
}

}  // namespace zelta
