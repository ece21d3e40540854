#pragma once
// The rules of RosterTool's dialogs and its one-operation flow. The Qt dialogs
// only bind widgets to these forms; tests play the user through the Ui port.
#include <string>

#include "common/Prompter.h"
#include "rostertool/core/RosterCsv.h"

namespace rostertool {

enum class Operation { Export = 0, Import = 1 };

// The first dialog: export or import.
struct MainForm {
  int choice = 0;  // 0 export, 1 import
};

// A file browse a dialog button asks for: the chooser's title and the
// extension, dot included.
struct BrowseRequest {
  std::string title;
  std::string extension;
};

// The Export or Import dialog: an input and an output file name.
class FileForm {
 public:
  explicit FileForm(Operation op) : op_(op) {}
  Operation operation() const { return op_; }

  BrowseRequest InputBrowse() const;
  BrowseRequest OutputBrowse() const;
  // A browse result; an empty one (the chooser was cancelled) changes nothing.
  // A chosen input proposes the output name with the output's extension while
  // the output field is (nearly) empty.
  void InputChosen(const std::string& path);
  void OutputChosen(const std::string& path);

  std::string input;
  std::string output;

 private:
  Operation op_;
};

// The checks on OK: both names given, the input there, and a Yes to replacing
// an output that exists. False means "show the dialog again". Messages name
// the files as shown says.
bool CheckFileNames(const std::string& input, const std::string& output, Prompter& prompter,
                    const ShownNames& shown = {});

// Runs the export or import; returns a RunResult.
int RunOperation(Operation op, const std::string& input, const std::string& output, Prompter& prompter,
                 const ShownNames& shown = {});

// What the flow needs from the windows.
class Ui {
 public:
  virtual ~Ui() = default;
  // Shows the form's dialog; false when the user cancelled it.
  virtual bool ShowMain(MainForm& form) = 0;
  virtual bool ShowFiles(FileForm& form) = 0;
  // The path as the core must see it (absolute); names typed by the user are
  // relative to the folder the program started in.
  virtual std::string Absolute(const std::string& path) { return path; }
};

// The whole program run: one choice, then the file dialog until one export or
// import has written its file or the user cancels. Returns the exit status:
// 0 when a file was written, 1 otherwise.
int RunRosterTool(Ui& ui, Prompter& prompter);

}  // namespace rostertool
