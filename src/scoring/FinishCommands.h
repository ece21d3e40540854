#pragma once
// Finishing the race and recording fly-off points.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "forms/Form.h"
#include "forms/ShowUntilAccepted.h"

namespace zelta {

class HALVORaceDoc;
class HALVOPilot;
class Prompter;

// Finish: a race is open, some class is matrixed and some class matrix has a
// complete round.
bool FinishEnabled(const HALVORaceDoc* race);
// Marks the race finished (asking question 291 when rounds are still open) and
// runs the standings refresh with its messages.
void FinishRace(HALVORaceDoc* race, Prompter& prompter);

// The Adjustments form (dialog 231): one pilot's fly-off points.
class FlyOffPointsForm : public Form {
 public:
  enum Control : int {
    kPilotName = 1294,
    kPoints = 1295,  // spin 1222
  };
  static constexpr int32_t kLow = 0, kHigh = 99;

  explicit FlyOffPointsForm(const HALVOPilot& pilot);
  const std::string& PilotName() const { return Text(kPilotName); }
  const std::string& Points() const { return Text(kPoints); }
  void EditPoints(std::string_view text) { SetText(kPoints, text); }
  // The field must hold a whole number from 0 to 99.
  FormCheck Validate(Prompter& prompter) override;
  int32_t Value() const;  // after Validate accepted
};

// FlyOff Points: ties are resolved by fly-off, a pilot is selected, the race
// has tie groups, and the pilot is open for fly-off points.
bool FlyOffPointsEnabled(const HALVORaceDoc* race, const HALVOPilot* selectedPilot);
// Shows the form (again while its value is refused); OK stores the points.
// Returns true when they were stored.
bool SetFlyOffPoints(HALVORaceDoc& race, HALVOPilot& pilot, Prompter& prompter,
                     const ShowForm<FlyOffPointsForm>& show);

}  // namespace zelta
