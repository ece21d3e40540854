#include "rostertool/core/RosterToolForms.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Texts.h"
#include "rostertool/core/RosterCsv.h"
#include "rostertool/core/RosterTexts.h"

namespace rostertool {

namespace {

const BrowseRequest kPilotFile{"Open Pilot File", ".hlv"};
const BrowseRequest kCsvFile{"Open CSV File", ".csv"};

// "/a/b/roster.hlv" with ".csv" -> "/a/b/roster.csv"; a name without an
// extension gives nothing (a dot in a folder name is not an extension).
std::string WithExtension(const std::string& path, const std::string& extension) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(0, dot) + extension;
}

// Characters, not bytes: a name is UTF-8.
size_t Characters(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

BrowseRequest FileForm::InputBrowse() const { return op_ == Operation::Export ? kPilotFile : kCsvFile; }
BrowseRequest FileForm::OutputBrowse() const { return op_ == Operation::Export ? kCsvFile : kPilotFile; }

void FileForm::InputChosen(const std::string& path) {
  if (path.empty()) return;
  input = path;
  if (Characters(output) < 2) {
    std::string proposed = WithExtension(input, OutputBrowse().extension);
    if (!proposed.empty()) output = proposed;
  }
}

void FileForm::OutputChosen(const std::string& path) {
  if (!path.empty()) output = path;
}

bool CheckFileNames(const std::string& input, const std::string& output, Prompter& prompter,
                    const ShownNames& shown) {
  if (input.empty()) {
    prompter.Error(Text(text::kMustEnterInput));
    return false;
  }
  if (output.empty()) {
    prompter.Error(Text(text::kMustEnterOutput));
    return false;
  }
  if (!FileExists(input)) {
    prompter.Error(FormatText(text::kInputMissing, (shown.input.empty() ? input : shown.input).c_str()));
    return false;
  }
  // The old output stays in place until a complete new one replaces it.
  if (FileExists(output) &&
      !prompter.AskYesNo(FormatText(text::kReplaceOutput, (shown.output.empty() ? output : shown.output).c_str())))
    return false;
  return true;
}

int RunOperation(Operation op, const std::string& input, const std::string& output, Prompter& prompter,
                 const ShownNames& shown) {
  return op == Operation::Export ? ExportRoster(input, output, prompter, RealFileOps(), shown)
                                 : ImportRoster(input, output, prompter, RealFileOps(), shown);
}

int RunRosterTool(Ui& ui, Prompter& prompter) {
  MainForm main;
  Operation op;
  for (;;) {
    if (!ui.ShowMain(main)) return 1;
    if (main.choice == 0 || main.choice == 1) {
      op = static_cast<Operation>(main.choice);
      break;
    }
  }
  FileForm files(op);
  for (;;) {
    if (!ui.ShowFiles(files)) return 1;
    const std::string input = files.input.empty() ? std::string() : ui.Absolute(files.input);
    const std::string output = files.output.empty() ? std::string() : ui.Absolute(files.output);
    // Messages name the files as they were typed.
    const ShownNames shown{files.input, files.output};
    if (!CheckFileNames(input, output, prompter, shown)) continue;
    switch (RunOperation(op, input, output, prompter, shown)) {
      case kWritten:
        return 0;
      case kMustEnd:
        return 1;
      default:
        break;
    }
  }
}

}  // namespace rostertool
