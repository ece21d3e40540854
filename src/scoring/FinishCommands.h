#pragma once
// Finishing the race and recording fly-off points.
#include <cstdint>
#include <functional>
#include <string>

#include "scoring/FormSupport.h"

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
class FlyOffPointsForm {
 public:
  static constexpr const char* kCaption = "Adjustments";
  static constexpr const char* kLabel = "Fly Off Points";
  static constexpr int32_t kLow = 0, kHigh = 99;

  FlyOffPointsForm(const HALVOPilot& pilot, Prompter& prompter);
  const std::string& PilotName() const { return name_; }
  const std::string& Points() const { return points_; }
  void EditPoints(const std::string& text) { points_ = text; }
  // The field must hold a whole number from 0 to 99.
  FormVerdict CheckOnOk();
  int32_t Value() const { return NumberOrZero(points_); }  // after CheckOnOk accepted

 private:
  Prompter& prompter_;
  std::string name_;
  std::string points_;
};

// FlyOff Points: ties are resolved by fly-off, a pilot is selected, the race
// has tie groups, and the pilot is open for fly-off points.
bool FlyOffPointsEnabled(const HALVORaceDoc* race, const HALVOPilot* selectedPilot);
// Shows the form (again while its value is refused); OK stores the points.
// Returns true when they were stored.
bool SetFlyOffPoints(HALVORaceDoc& race, HALVOPilot& pilot, Prompter& prompter,
                     const std::function<FormEnd(FlyOffPointsForm&)>& show);
