#include "matrix/CWaiverWarningDlg.h"

#include "common/Texts.h"
#include "matrix/MatrixTexts.h"

CIncludeWarningDlg::CIncludeWarningDlg(int dialogId, int messageText)
    : dialogId_(dialogId), message_(::Text(messageText)) {
  caption_ = ::Text(matrix_text::kWarningCaption);
  focus_ = kYes;  // the default button
}

std::string CIncludeWarningDlg::Label(int control) const {
  switch (control) {
    case kYes:
      return ::Text(matrix_text::kYes);
    case kNo:
      return ::Text(matrix_text::kNo);
    case kCancelMatrix:
      return ::Text(matrix_text::kCancelMatrix);
    default:
      return std::string();
  }
}

CWaiverWarningDlg::CWaiverWarningDlg() : CIncludeWarningDlg(174, matrix_text::kWaiverQuestion) {}

CPaidWarningDlg::CPaidWarningDlg() : CIncludeWarningDlg(175, matrix_text::kPaidQuestion) {}
