#pragma once
// The score confirmation that follows Enter Results: Verify Pilot Scores
// (dialog 196) in "1 Cut = 1 Point" mode, Enter Pilot Scores (dialog 392) in
// "Manual" mode. Both have one row per lane; rows of lanes without a pilot
// are hidden.
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/Form.h"

namespace zelta {

class EnterResultsForm;
class HALVOHeat;
class Prompter;

// Read only: the director compares the computed points with the heat card.
class VerifyPilotScoresForm : public Form {
 public:
  // Lane n (0-3) adds n.
  enum Control : int { kPilotLabel = 1211, kPoints = 1216 };
  struct Row {
    bool hasPilot = false;
    std::string pilotLabel;
    std::string points;  // shown as text
  };
  explicit VerifyPilotScoresForm(const EnterResultsForm& results);
  static const char* Prompt();
  Row RowAt(int lane) const;
  // Nothing to check: OK confirms the points.
  FormCheck Validate(Prompter& prompter) override;
};

// The director confirms or overrides each lane's points.
class EnterPilotScoresForm : public Form {
 public:
  // Lane n (0-3) adds n.
  enum Control : int {
    kPilotLabel = 1211,
    kPoints = 1312,  // spin 1222 + n
  };
  static constexpr int kLow = -99, kHigh = 99;
  struct Row {
    bool hasPilot = false;
    std::string pilotLabel;
    std::string points;  // the field's text
  };
  // The fields start with the heat's stored points when it already has
  // results, else with the computed heat points.
  EnterPilotScoresForm(const EnterResultsForm& results, const HALVOHeat& heat);
  static const char* Prompt();

  Row RowAt(int lane) const;
  void EditPoints(int lane, std::string_view text) { SetText(kPoints + lane, text); }
  // Lane (0-3) whose field has the focus when shown; -1 for the default.
  int FocusLane() const;

  // Every shown field must hold a whole number from -99 to 99.
  FormCheck Validate(Prompter& prompter) override;
  int32_t Points(int lane) const;  // valid after Validate accepted
};

}  // namespace zelta
