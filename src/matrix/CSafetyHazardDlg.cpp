#include "matrix/CSafetyHazardDlg.h"

#include <utility>

#include "common/Texts.h"

namespace {

constexpr int kSafetyHazardCaption = 772;  // "Safety Hazard"
constexpr int kNoPlaneCaption = 773;       // "No Plane"
constexpr int kMustBeCorrected = 774;      // "This condition must be corrected."
constexpr int kCancelMatrixText = 764;

}  // namespace

CConditionDlg::CConditionDlg(int dialogId, int captionText, std::string message) : dialogId_(dialogId) {
  caption_ = ::Text(captionText);
  focus_ = kCancelMatrix;
  Store(kMessage, std::move(message));
  SetReadOnly(kMessage, true);
}

std::string CConditionDlg::FixedLine() { return ::Text(kMustBeCorrected); }

std::string CConditionDlg::Label(int control) const {
  return control == kCancelMatrix ? std::string(::Text(kCancelMatrixText)) : std::string();
}

CSafetyHazardDlg::CSafetyHazardDlg(std::string message)
    : CConditionDlg(180, kSafetyHazardCaption, std::move(message)) {}

CNoPlaneDlg::CNoPlaneDlg(std::string message) : CConditionDlg(182, kNoPlaneCaption, std::move(message)) {}
