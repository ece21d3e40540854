#include "rostertool/gui/DialogUi.h"

#include "common/Files.h"
#include "rostertool/gui/Dialogs.h"

bool DialogUi::ShowMain(rostertool::MainForm& form) {
  CRosterToolDlg dlg(form);
  return dlg.exec() == QDialog::Accepted;
}

bool DialogUi::ShowFiles(rostertool::FileForm& form) {
  if (form.operation() == rostertool::Operation::Export) {
    CExportDlg dlg(form, browse_);
    return dlg.exec() == QDialog::Accepted;
  }
  CImportDlg dlg(form, browse_);
  return dlg.exec() == QDialog::Accepted;
}

std::string DialogUi::Absolute(const std::string& path) { return AbsolutePath(path); }
