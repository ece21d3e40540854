#pragma once
// The Set Channel Limits dialog (200): the most pilots of a class that may
// share one channel, per class; 0 is no limit.
#include <array>

#include "forms/Form.h"
#include "race/records/Classes.h"

namespace zelta {

class ChannelLimitsForm : public Form {
 public:
  enum Control : int {
    kBronze = 1223,  // spin 1222
    kSilver = 1224,  // spin 1225
    kGold = 1226,    // spin 1227
  };
  static constexpr int kMin = 0;
  static constexpr int kMax = 32;
  static constexpr int kDefault = 3;

  // Every limit at the default of 3, every row shown.
  ChannelLimitsForm();

  static int ControlOf(int classIndex);
  void SetLimits(const std::array<int, kClassCount>& limits);
  // Only the rows of the classes the race runs are shown.
  void ShowClasses(const std::array<bool, kClassCount>& shown);

  // Takes the shown limits over (0 to 32 each).
  FormCheck Validate(Prompter& prompter) override;
  // The limits as the dialog holds them, hidden rows included.
  std::array<int, kClassCount> Limits() const;
};

}  // namespace zelta
