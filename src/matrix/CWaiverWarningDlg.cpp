/*
 * Builds a question with the buttons Yes, No and Cancel Matrix; the derived classes supply only
 * the dialog number and the question.
 */
#include "matrix/CWaiverWarningDlg.h"

#include "common/Texts.h"
#include "matrix/MatrixTexts.h"

namespace zelta {

// The question is looked up once, here, and kept, so Message() can return a reference to it.
CIncludeWarningDlg::CIncludeWarningDlg(int dialogId, int messageText)
    : dialogId_(dialogId), message_(zelta::Text(messageText)) {
  caption_ = zelta::Text(matrix_text::kWarningCaption);
  focus_ = kYes;  // the default button
}

std::string CIncludeWarningDlg::Label(int control) const {
  switch (control) {
    case kYes:
      return zelta::Text(matrix_text::kYes);
    case kNo:
      return zelta::Text(matrix_text::kNo);
    case kCancelMatrix:
      return zelta::Text(matrix_text::kCancelMatrix);
    default:
      return std::string();
  }
}

CWaiverWarningDlg::CWaiverWarningDlg() : CIncludeWarningDlg(174, matrix_text::kWaiverQuestion) {}

CPaidWarningDlg::CPaidWarningDlg() : CIncludeWarningDlg(175, matrix_text::kPaidQuestion) {}

}  // namespace zelta
