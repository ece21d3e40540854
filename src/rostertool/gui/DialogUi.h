/*
 * Connects the dialog flow to Qt: one object answers its requests for windows and absolute paths,
 * and keeps the file chooser handed to each file dialog.
 */
#pragma once
#include "common/Prompter.h"
#include "rostertool/core/RosterToolForms.h"
#include "rostertool/gui/BrowseForFile.h"

namespace zelta {

// Shows RosterTool's forms as modal Qt dialogs.
class DialogUi : public rostertool::Ui {
 public:
  explicit DialogUi(BrowseFunction browse = BrowseForFile) : browse_(std::move(browse)) {}
  DialogResult ShowMain(rostertool::MainForm& form) override;
  DialogResult ShowFiles(rostertool::FileForm& form) override;
  std::string Absolute(const std::string& path) override;

 private:
  BrowseFunction browse_;
};

}  // namespace zelta
