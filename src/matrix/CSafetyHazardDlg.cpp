/*
 * Builds a form that shows one reason and a Cancel Matrix button; the derived classes differ only
 * in dialog number and caption.
 */
#include "matrix/CSafetyHazardDlg.h"

#include <utility>

#include "common/Texts.h"
#include "matrix/MatrixTexts.h"

namespace zelta {

CConditionDlg::CConditionDlg(int dialogId, int captionText, std::string message) : dialogId_(dialogId) {
  caption_ = zelta::Text(captionText);
  focus_ = kCancelMatrix;
  // The control holds the only copy of the reason, which Message() reads back, so it is made
  // read-only to keep the text unchanged.
  Store(kMessage, std::move(message));
  SetReadOnly(kMessage, true);
}

std::string CConditionDlg::FixedLine() { return zelta::Text(matrix_text::kMustBeCorrected); }

std::string CConditionDlg::Label(int control) const {
  return control == kCancelMatrix ? std::string(zelta::Text(matrix_text::kCancelMatrix)) : std::string();
}

CSafetyHazardDlg::CSafetyHazardDlg(std::string message)
    : CConditionDlg(180, matrix_text::kSafetyHazardCaption, std::move(message)) {}

CNoPlaneDlg::CNoPlaneDlg(std::string message)
    : CConditionDlg(182, matrix_text::kNoPlaneCaption, std::move(message)) {}

}  // namespace zelta
