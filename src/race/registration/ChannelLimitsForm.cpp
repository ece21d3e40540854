/*
 * Lets the user enter one channel limit per class, each in its own spin field. The caller fills
 * the fields with SetLimits, picks the visible ones with ShowClasses and reads them back with
 * Limits.
 */
#include "race/registration/ChannelLimitsForm.h"

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {
constexpr int kControls[kClassCount] = {ChannelLimitsForm::kBronze, ChannelLimitsForm::kSilver,
                                        ChannelLimitsForm::kGold};
}  // namespace

ChannelLimitsForm::ChannelLimitsForm() {
  caption_ = zelta::Text(registration_text::kChannelLimitsCaption);
  focus_ = kBronze;
  for (int c : kControls) {
    SetSpinRange(c, kMin, kMax);
    StoreInt(c, kDefault);
  }
}

int ChannelLimitsForm::ControlOf(int classIndex) { return kControls[classIndex]; }

void ChannelLimitsForm::SetLimits(const std::array<int, kClassCount>& limits) {
  for (int c = 0; c < kClassCount; ++c) StoreInt(kControls[c], limits[c]);
}

void ChannelLimitsForm::ShowClasses(const std::array<bool, kClassCount>& shown) {
  // Zero stands for no field chosen yet, so the first shown class gets the focus. It stays 0 when
  // none is shown.
  focus_ = 0;
  for (int c = 0; c < kClassCount; ++c) {
    SetVisible(kControls[c], shown[c]);
    if (shown[c] && focus_ == 0) focus_ = kControls[c];
  }
}

FormCheck ChannelLimitsForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  for (int c : kControls) {
    int value = 0;
    // Hidden fields are not checked, and the first failing field ends the loop.
    if (Visible(c) && !CheckIntRange(prompter, dx, c, kMin, kMax, value)) break;
  }
  return Verdict(dx);
}

std::array<int, kClassCount> ChannelLimitsForm::Limits() const {
  std::array<int, kClassCount> out{};
  for (int c = 0; c < kClassCount; ++c) {
    // Text that is no number yields the default, for hidden fields too. The range is checked in
    // Validate, not here.
    if (!ParseFieldInt(Text(kControls[c]), out[c])) out[c] = kDefault;
  }
  return out;
}

}  // namespace zelta
