/*
 * Holds the values and checks behind two dialogs and the loop that runs one export or import.
 * RunRosterTool shows a MainForm until its choice passes Validate, turns that choice into an
 * Operation and builds a FileForm, whose operation selects its caption, control numbers and browse
 * requests. Typed names stay in the form's texts; absolute paths are worked out from them at each
 * check and again when the run starts. One FileForm serves every round, so the names survive a
 * stopped run.
 */
#include "rostertool/core/RosterToolForms.h"

#include <algorithm>

#include "common/Files.h"
#include "common/Texts.h"
#include "forms/ShowUntilAccepted.h"
#include "rostertool/core/RosterCsv.h"
#include "rostertool/core/RosterTexts.h"

namespace zelta {

namespace rostertool {

namespace {

const BrowseRequest kPilotFile{"Open Pilot File", ".hlv"};
const BrowseRequest kCsvFile{"Open CSV File", ".csv"};

// "/a/b/roster.hlv" with ".csv" -> "/a/b/roster.csv"; a name without an
// extension gives nothing (a dot in a folder name is not an extension).
std::string WithExtension(const std::string& path, const std::string& extension) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // "/a.b/roster" has its last dot at 2 and its last slash at 4, so it counts as having no
  // extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(0, dot) + extension;
}

// Characters, not bytes: a name is UTF-8.
size_t Characters(const std::string& s) {
  // UTF-8 continuation bytes start with the bits 10; counting the other bytes makes "é", two bytes
  // long, one character.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

MainForm::MainForm() {
  caption_ = zelta::Text(text::kMainCaption);
  AddRadioGroup({kExport, kImport});
  StoreRadioValue(kExport, 0);
  focus_ = kExport;
}

FormCheck MainForm::Validate(Prompter&) {
  // RunRosterTool casts the accepted choice straight to Operation, so -1 must not get past this
  // check.
  return Choice() == 0 || Choice() == 1 ? FormCheck::Accept() : FormCheck::Reopen(kExport);
}

FileForm::FileForm(Operation op, PathResolver absolute) : op_(op), absolute_(std::move(absolute)) {
  caption_ = zelta::Text(op == Operation::Export ? text::kExportCaption : text::kImportCaption);
  focus_ = InputControl();
}

std::string FileForm::InputPath() const {
  // The resolver is tested first because calling an empty std::function throws.
  return Input().empty() || !absolute_ ? Input() : absolute_(Input());
}
std::string FileForm::OutputPath() const {
  return Output().empty() || !absolute_ ? Output() : absolute_(Output());
}

BrowseRequest FileForm::InputBrowse() const { return op_ == Operation::Export ? kPilotFile : kCsvFile; }
BrowseRequest FileForm::OutputBrowse() const { return op_ == Operation::Export ? kCsvFile : kPilotFile; }

void FileForm::InputChosen(const std::string& path) {
  if (path.empty()) return;
  Store(InputControl(), path);
  // A single leftover character still gives way to the proposal; an output name of two or more
  // characters is kept.
  if (Characters(Output()) < 2) {
    std::string proposed = WithExtension(path, OutputBrowse().extension);
    if (!proposed.empty()) Store(OutputControl(), proposed);
  }
}

void FileForm::OutputChosen(const std::string& path) {
  if (!path.empty()) Store(OutputControl(), path);
}

// The same-file check comes before the question about replacing, so the user is not asked to
// approve overwriting the input. It is also the one failure that puts the focus on the output
// name.
FormCheck FileForm::Validate(Prompter& prompter) {
  const FormCheck reopen = FormCheck::Reopen(InputControl());
  if (Input().empty()) {
    prompter.Error(Msg(text::kMustEnterInput));
    return reopen;
  }
  if (Output().empty()) {
    prompter.Error(Msg(text::kMustEnterOutput));
    return reopen;
  }
  if (!FileExists(InputPath())) {
    prompter.Error(Msg(text::kInputMissing, Input().c_str()));
    return reopen;
  }
  // Written over its own input, the run would lose the very file it reads.
  if (SameFile(InputPath(), OutputPath())) {
    prompter.Error(Msg(text::kOutputIsInput, Output().c_str()));
    return FormCheck::Reopen(OutputControl());
  }
  // The old output stays in place until a complete new one replaces it.
  if (FileExists(OutputPath()) && !prompter.AskYesNo(Msg(text::kReplaceOutput, Output().c_str())))
    return reopen;
  return FormCheck::Accept();
}

Status RunOperation(Operation op, const std::string& input, const std::string& output, Prompter& prompter,
                    const ShownNames& shown) {
  return op == Operation::Export ? ExportRoster(input, output, prompter, RealFileOps(), shown)
                                 : ImportRoster(input, output, prompter, RealFileOps(), shown);
}

Status RunRosterTool(Ui& ui, Prompter& prompter) {
  MainForm main;
  if (!ShowUntilAccepted(
          main, [&ui](MainForm& f) { return ui.ShowMain(f); }, prompter))
    return Status::Stopped();
  const auto op = static_cast<Operation>(main.Choice());
  FileForm files(op, [&ui](const std::string& path) { return ui.Absolute(path); });
  // An operation that refuses its input (a damaged file, say) shows the
  // names again.
  for (;;) {
    if (!ShowUntilAccepted(
            files, [&ui](FileForm& f) { return ui.ShowFiles(f); }, prompter))
      return Status::Stopped();
    Status run = RunOperation(op, files.InputPath(), files.OutputPath(), prompter, files.Shown());
    // Success and failure both end the loop; a stopped run goes round again, and cancelling the
    // file dialog is the way out.
    if (!run.stopped()) return run;
  }
}

}  // namespace rostertool

}  // namespace zelta
