#include "matrix/CWaiverWarningDlg.h"

#include "common/Texts.h"

namespace {

constexpr int kCaption = 767;  // "Warning"
constexpr int kWaiverQuestion = 768;
constexpr int kPaidQuestion = 769;
constexpr int kYesText = 770;
constexpr int kNoText = 771;
constexpr int kCancelMatrixText = 764;

}  // namespace

CIncludeWarningDlg::CIncludeWarningDlg(int dialogId, int messageText)
    : dialogId_(dialogId), message_(::Text(messageText)) {
  caption_ = ::Text(kCaption);
  focus_ = kYes;  // the default button
}

std::string CIncludeWarningDlg::Label(int control) const {
  switch (control) {
    case kYes: return ::Text(kYesText);
    case kNo: return ::Text(kNoText);
    case kCancelMatrix: return ::Text(kCancelMatrixText);
    default: return std::string();
  }
}

CWaiverWarningDlg::CWaiverWarningDlg() : CIncludeWarningDlg(174, kWaiverQuestion) {}

CPaidWarningDlg::CPaidWarningDlg() : CIncludeWarningDlg(175, kPaidQuestion) {}
