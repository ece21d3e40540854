#pragma once
// The two questions the Matrix command asks before pilots who have not
// signed the waiver (dialog 174) or not paid (dialog 175) take part. Each
// button ends the dialog with its own number.
#include <string>

#include "forms/Form.h"

namespace zelta {

enum class IncludeAnswer : int { Yes = 6, No = 7, CancelMatrix = 2 };

class CIncludeWarningDlg : public Form {
 public:
  enum Control : int { kCancelMatrix = 2, kYes = 6, kNo = 7 };

  int DialogId() const { return dialogId_; }
  // The question the dialog shows.
  const std::string& Message() const { return message_; }
  // The text of a button; "" for any other control.
  std::string Label(int control) const;
  // Nothing to take over: the button pressed is the answer.
  FormCheck Validate(Prompter&) override { return FormCheck::Accept(); }

 protected:
  CIncludeWarningDlg(int dialogId, int messageText);

 private:
  int dialogId_;
  std::string message_;
};

// "There are pilots who have not yet signed the waiver. ..."
class CWaiverWarningDlg : public CIncludeWarningDlg {
 public:
  CWaiverWarningDlg();
};

// "There are pilots who have not yet paid. ..."
class CPaidWarningDlg : public CIncludeWarningDlg {
 public:
  CPaidWarningDlg();
};

}  // namespace zelta
