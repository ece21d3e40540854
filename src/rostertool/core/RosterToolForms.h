#pragma once
// The rules of RosterTool's dialogs and its one-operation flow. The Qt dialogs
// only bind widgets to these forms; tests play the user through the Ui port.
#include <functional>
#include <string>

#include "common/Prompter.h"
#include "forms/Form.h"
#include "rostertool/core/RosterCsv.h"

namespace zelta {

namespace rostertool {

enum class Operation { Export = 0, Import = 1 };

// The first dialog (102): export or import.
class MainForm : public Form {
 public:
  enum Control : int { kExport = 1002, kImport = 1003 };
  MainForm();
  // 0 export, 1 import, -1 neither.
  int Choice() const { return RadioValue(kExport); }
  // The dialog's choice as it takes it over (any other value checks neither).
  void SetChoice(int choice) { StoreRadioValue(kExport, choice); }
  // A choice other than export or import shows the dialog again.
  FormCheck Validate(Prompter& prompter) override;
};

// A file browse a dialog button asks for: the chooser's title and the
// extension, dot included.
struct BrowseRequest {
  std::string title;
  std::string extension;
};

// The path as the core must see it (absolute) for a name as typed.
using PathResolver = std::function<std::string(const std::string&)>;

// The Export (129) or Import (130) dialog: an input and an output file name.
class FileForm : public Form {
 public:
  enum Control : int {
    kExportInput = 1006,
    kExportOutput = 1005,
    kExportInputBrowse = 1013,
    kExportOutputBrowse = 1014,
    kImportInput = 1008,
    kImportOutput = 1007,
    kImportInputBrowse = 1015,
    kImportOutputBrowse = 1016,
  };
  // Names typed by the user reach the checks through absolute; without one
  // they are taken as they stand.
  explicit FileForm(Operation op, PathResolver absolute = {});
  Operation operation() const { return op_; }
  int InputControl() const { return op_ == Operation::Export ? kExportInput : kImportInput; }
  int OutputControl() const { return op_ == Operation::Export ? kExportOutput : kImportOutput; }

  // The names as typed, and as the core sees them (empty stays empty).
  const std::string& Input() const { return Text(InputControl()); }
  const std::string& Output() const { return Text(OutputControl()); }
  std::string InputPath() const;
  std::string OutputPath() const;
  // Messages name the files as they were typed.
  ShownNames Shown() const { return {Input(), Output()}; }

  BrowseRequest InputBrowse() const;
  BrowseRequest OutputBrowse() const;
  // A browse result; an empty one (the chooser was cancelled) changes nothing.
  // A chosen input proposes the output name with the output's extension while
  // the output field is (nearly) empty.
  void InputChosen(const std::string& path);
  void OutputChosen(const std::string& path);

  // The checks on OK: both names given, the input there, and a Yes to
  // replacing an output that exists. Each failure shows the dialog again
  // with the focus on the input name, as every showing has it.
  FormCheck Validate(Prompter& prompter) override;

 private:
  Operation op_;
  PathResolver absolute_;
};

// Runs the export or import; the result is as ExportRoster's.
Status RunOperation(Operation op, const std::string& input, const std::string& output, Prompter& prompter,
                    const ShownNames& shown = {});

// What the flow needs from the windows.
class Ui {
 public:
  virtual ~Ui() = default;
  // Shows the form's dialog: Ok, or Cancel when the user cancelled it.
  virtual DialogResult ShowMain(MainForm& form) = 0;
  virtual DialogResult ShowFiles(FileForm& form) = 0;
  // The path as the core must see it (absolute); names typed by the user are
  // relative to the folder the program started in.
  virtual std::string Absolute(const std::string& path) { return path; }
};

// The whole program run: one choice, then the file dialog until one export or
// import has written its file or the user cancels: ok() when a file was
// written, stopped() when the user cancelled, failed() when the run had to
// end (a roster from a newer program; the user was told).
Status RunRosterTool(Ui& ui, Prompter& prompter);

}  // namespace rostertool

}  // namespace zelta
