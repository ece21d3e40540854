#pragma once
// RosterTool's dialogs. Each binds its widgets to a form of the core, which
// holds the values and the rules; the dialogs hold none of their own.
#include <QDialog>

#include "rostertool/core/RosterToolForms.h"
#include "rostertool/gui/BrowseForFile.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace zelta {

// Export or import.
class CRosterToolDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CRosterToolDlg(rostertool::MainForm& form, QWidget* parent = nullptr);
  void accept() override;
  void ShowAbout();

 private:
  rostertool::MainForm& form_;
  QButtonGroup* choice_;
};

// The input and output file names of an export or import.
class CFileNamesDlg : public QDialog {
  Q_OBJECT
 public:
  void accept() override;

 protected:
  CFileNamesDlg(rostertool::FileForm& form, BrowseFunction browse, const QString& inputBrowseText,
                const QString& outputBrowseText, QWidget* parent);
  void showEvent(QShowEvent* e) override;

 private:
  void Browse(bool input);
  void ShowForm();

  rostertool::FileForm& form_;
  BrowseFunction browse_;
  QLineEdit* input_;
  QLineEdit* output_;
};

class CExportDlg : public CFileNamesDlg {
  Q_OBJECT
 public:
  CExportDlg(rostertool::FileForm& form, BrowseFunction browse, QWidget* parent = nullptr);
};

class CImportDlg : public CFileNamesDlg {
  Q_OBJECT
 public:
  CImportDlg(rostertool::FileForm& form, BrowseFunction browse, QWidget* parent = nullptr);
};

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace zelta
