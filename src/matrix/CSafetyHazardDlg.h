#pragma once
// The two dialogs that stop the Matrix command for a pilot whose plane is not
// ready: no plane registered (dialog 182) or a plane not safety checked
// (dialog 180). Each shows the reason, the line "This condition must be
// corrected." and the one button Cancel Matrix.
#include <string>

#include "forms/Form.h"

namespace zelta {

class CConditionDlg : public Form {
 public:
  enum Control : int { kCancelMatrix = 2, kMessage = 1062 };

  int DialogId() const { return dialogId_; }
  // The reason, as shown in control 1062.
  const std::string& Message() const { return Text(kMessage); }
  // "This condition must be corrected."
  static std::string FixedLine();
  std::string Label(int control) const;
  FormCheck Validate(Prompter&) override { return FormCheck::Accept(); }

 protected:
  CConditionDlg(int dialogId, int captionText, std::string message);

 private:
  int dialogId_;
};

class CSafetyHazardDlg : public CConditionDlg {
 public:
  explicit CSafetyHazardDlg(std::string message);
};

class CNoPlaneDlg : public CConditionDlg {
 public:
  explicit CNoPlaneDlg(std::string message);
};

}  // namespace zelta
