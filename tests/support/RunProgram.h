#pragma once
// Runs a built program through the shell, as a script would, with what the
// shell may set around it (a file-size limit, another user), and hands back
// its exit status and output.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace zelta {

struct ProgramRun {
  int status;  // the exit status; 128 + the signal's number when a signal ended it
  std::string out, err;
};

// A word the shell passes on as it is.
inline std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The program in the build tree, by its name ("RaceTool").
inline std::string BuiltProgram(const std::string& name) { return ZELTA_BINARY_DIR "/src/" + name; }

// Runs `before` (shell commands, may be empty), then program with args, after
// `wrapper` when given (a command that runs the program, e.g. as another
// user); the output goes through files in dir.
inline ProgramRun RunProgram(const ScratchFolder& dir, const std::string& program,
                             const std::vector<std::string>& args, const std::string& before = {},
                             const std::string& wrapper = {}) {
  std::string line = (wrapper.empty() ? "" : wrapper + " ") + ShellWord(program);
  for (const std::string& a : args) line += " " + ShellWord(a);
  const std::string out = dir / "program-stdout.txt", err = dir / "program-stderr.txt";
  const std::string script =
      (before.empty() ? "" : before + "; ") + "exec " + line + " >" + ShellWord(out) + " 2>" + ShellWord(err);
  const int rc = std::system(("/bin/sh -c " + ShellWord(script)).c_str());
  int status = -1;
  if (WIFEXITED(rc)) status = WEXITSTATUS(rc);
  if (WIFSIGNALED(rc)) status = 128 + WTERMSIG(rc);
  ProgramRun run{status, dir.Read("program-stdout.txt"), dir.Read("program-stderr.txt")};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

// For a test of files the user may not write: root may write any file, so a
// test run as root runs the program as "nobody" (the wrapper for RunProgram);
// any other user runs it as himself.
inline bool RunsAsRoot() { return ::geteuid() == 0; }
inline std::string AsUnprivileged() {
  return RunsAsRoot() ? "setpriv --reuid=nobody --regid=nogroup --clear-groups" : "";
}

}  // namespace zelta
