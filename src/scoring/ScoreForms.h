#pragma once
// The score confirmation that follows Enter Results: Verify Pilot Scores
// (dialog 196) in "1 Cut = 1 Point" mode, Enter Pilot Scores (dialog 392) in
// "Manual" mode.
#include <array>
#include <cstdint>
#include <string>

#include "scoring/FormSupport.h"

class EnterResultsForm;
class HALVOHeat;
class Prompter;

// Read only: the director compares the computed points with the heat card.
class VerifyPilotScoresForm {
 public:
  static constexpr const char* kCaption = "Verify Pilot Scores";
  static constexpr const char* kPrompt = "Verify the points below match the heat card";
  struct Row {
    bool hasPilot = false;
    std::string pilotLabel;
    std::string points;  // shown as text
  };
  explicit VerifyPilotScoresForm(const EnterResultsForm& results);
  const Row& RowAt(int lane) const { return rows_.at(static_cast<size_t>(lane)); }

 private:
  std::array<Row, 4> rows_;
};

// The director confirms or overrides each lane's points.
class EnterPilotScoresForm {
 public:
  static constexpr const char* kCaption = "Enter Pilot Scores";
  static constexpr const char* kPrompt = "Enter the points below if different";
  static constexpr int32_t kLow = -99, kHigh = 99;
  struct Row {
    bool hasPilot = false;
    std::string pilotLabel;
    std::string points;  // the field's text
  };
  // The fields start with the heat's stored points when it already has
  // results, else with the computed heat points.
  EnterPilotScoresForm(const EnterResultsForm& results, const HALVOHeat& heat, Prompter& prompter);

  const Row& RowAt(int lane) const { return rows_.at(static_cast<size_t>(lane)); }
  void EditPoints(int lane, const std::string& text) { rows_.at(static_cast<size_t>(lane)).points = text; }
  // Lane (0-3) whose field gets the focus when shown; -1 for the default.
  int FocusLane() const { return focusLane_; }

  // Every shown field must hold a whole number from -99 to 99.
  FormVerdict CheckOnOk();
  int32_t Points(int lane) const;  // valid after CheckOnOk accepted

 private:
  Prompter& prompter_;
  std::array<Row, 4> rows_;
  int focusLane_ = -1;
};
