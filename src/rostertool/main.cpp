// RosterTool: with no arguments the dialogs, otherwise the command line for
// scripts, which needs no display.
#include <QApplication>
#include <csignal>
#include <iostream>
#include <string>

#include "common/Files.h"
#include "qtui/QtPrompter.h"
#include "rostertool/core/CommandLine.h"
#include "rostertool/gui/DialogUi.h"
#include "rostertool/gui/RosterToolIcon.h"

namespace zelta {

int Main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and the save says so; the signal would kill it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "RosterTool " << ZELTA_VERSION << '\n';
    return 0;
  }
  if (argc > 1) {
    const rostertool::CommandLine cmd =
        rostertool::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    return rostertool::RunCommandLine(cmd, std::cout, std::cerr, AbsolutePath);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("RosterTool"));
  QApplication::setWindowIcon(RosterToolIcon());
  QtPrompter prompter(QStringLiteral("RosterTool"));
  DialogUi ui;
  return rostertool::ExitStatus(rostertool::RunRosterTool(ui, prompter));
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
