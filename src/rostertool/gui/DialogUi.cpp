/*
 * Builds the dialog that matches a form, runs it modally and reports how it was left; the entered
 * values stay in the form.
 */
#include "rostertool/gui/DialogUi.h"

#include "common/Files.h"
#include "rostertool/gui/Dialogs.h"

namespace zelta {

namespace {
DialogResult Run(QDialog& dlg) {
  return dlg.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}
}  // namespace

DialogResult DialogUi::ShowMain(rostertool::MainForm& form) {
  CRosterToolDlg dlg(form);
  return Run(dlg);
}

DialogResult DialogUi::ShowFiles(rostertool::FileForm& form) {
  if (form.operation() == rostertool::Operation::Export) {
    // The dialog gets a copy of browse_, which stays usable for the next showing.
    CExportDlg dlg(form, browse_);
    return Run(dlg);
  }
  CImportDlg dlg(form, browse_);
  return Run(dlg);
}

std::string DialogUi::Absolute(const std::string& path) { return AbsolutePath(path); }

}  // namespace zelta
