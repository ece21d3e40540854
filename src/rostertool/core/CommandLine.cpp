/*
 * Runs an export or import from command line words, with nobody there to answer questions.
 * ParseCommandLine yields a help request, an error, or an operation with two file names, and
 * RunCommandLine tests for them in that order. The names then pass through a FileForm, whose
 * checked paths go to RunOperation. StreamPrompter prints the messages of both stages and answers
 * them from one setting.
 */
#include "rostertool/core/CommandLine.h"

#include "common/Texts.h"
#include "rostertool/core/RosterCsv.h"
#include "rostertool/core/RosterTexts.h"

namespace zelta {

namespace rostertool {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cmd;
  std::vector<std::string> words;
  bool options = true;
  for (const auto& a : args) {
    // The first "--" is dropped and ends the options, so "export -- -a.csv b.csv" can name a file
    // that starts with a dash.
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--force") {
      cmd.force = true;
    } else if (options && a == "--stop-on-error") {
      cmd.stopOnError = true;
    } else if (options && (a == "--help" || a == "-h")) {
      // Parsing goes on after this and after an unknown option, so help is found anywhere before
      // "--" and wins over an error.
      cmd.help = true;
    } else if (options && a.size() > 1 && a[0] == '-') {
      // Only the first unknown option is reported. A lone "-" is too short to match and counts as
      // a word.
      if (cmd.error.empty()) cmd.error = FormatText(text::kUnknownOption, a.c_str());
    } else {
      words.push_back(a);
    }
  }
  if (cmd.help || !cmd.error.empty()) return cmd;
  if (words.empty() || (words[0] != "export" && words[0] != "import")) {
    cmd.error = FormatText(text::kUnknownOperation, words.empty() ? "" : words[0].c_str());
    return cmd;
  }
  cmd.operation = words[0] == "export" ? Operation::Export : Operation::Import;
  // Three words: the operation, the input and the output.
  if (words.size() != 3) {
    cmd.error = Text(text::kWrongFileCount);
    return cmd;
  }
  cmd.input = words[1];
  cmd.output = words[2];
  return cmd;
}

MsgAnswer StreamPrompter::Message(MsgIcon, MsgButtons buttons, const MsgText& msg) {
  out_ << msg.text;
  MsgAnswer answer = MsgAnswer::Ok;
  // A message with only an OK button gets Ok whatever the setting; for a question, the answer
  // given is printed after its text.
  if (buttons != MsgButtons::Ok) {
    answer = yes_ ? MsgAnswer::Yes : MsgAnswer::No;
    if (buttons == MsgButtons::OkCancel) answer = yes_ ? MsgAnswer::Ok : MsgAnswer::Cancel;
    out_ << ' '
         << (yes_ ? (buttons == MsgButtons::OkCancel ? "OK" : "Yes")
                  : (buttons == MsgButtons::OkCancel ? "Cancel" : "No"));
  }
  out_ << '\n';
  out_.flush();
  return answer;
}

std::string Usage() { return Text(text::kUsage); }

int RunCommandLine(const CommandLine& cmd, std::ostream& out, std::ostream& err,
                   const PathResolver& absolute) {
  if (cmd.help) {
    out << Usage();
    return kExitWritten;
  }
  if (!cmd.error.empty()) {
    err << cmd.error << "\n\n" << Usage();
    return kExitUsage;
  }
  // One prompter serves both stages, so its answer must be set anew between them: with --force and
  // --stop-on-error it says yes to the file checks, then no to the line questions.
  StreamPrompter prompter(err);
  // The replace question is answered by --force.
  prompter.SetAnswer(cmd.force);
  // The names go through the checks of the file dialog, as if typed there.
  FileForm form(cmd.operation, absolute);
  form.SetText(form.InputControl(), cmd.input);
  form.SetText(form.OutputControl(), cmd.output);
  if (!form.Validate(prompter)) return kExitNothingWritten;
  // The import's line questions: go on past bad lines unless told to stop.
  prompter.SetAnswer(!cmd.stopOnError);
  return ExitStatus(RunOperation(cmd.operation, form.InputPath(), form.OutputPath(), prompter, form.Shown()));
}

}  // namespace rostertool

}  // namespace zelta
