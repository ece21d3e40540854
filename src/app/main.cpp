// ZELTARace: the race program.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <string_view>

#include "app/shell/AppPictures.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/ShellOpen.h"

namespace zelta {

namespace {

void NameTheProgram() {
  QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
  QCoreApplication::setApplicationName(QStringLiteral("ZELTARace"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(CZELTARaceApp::kVersion));
}

// --help and --version print and end: they need no display.
bool OnlyAsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") return false;
    if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
        arg == "--version")
      return true;
  }
  return false;
}

}  // namespace

int Main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and the save says so; the signal would kill it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (OnlyAsksForHelpOrVersion(argc, argv)) {
    QCoreApplication core(argc, argv);
    NameTheProgram();
    ParseCommandLine(QCoreApplication::arguments());  // prints and ends the program
    return 0;
  }
  QApplication qapp(argc, argv);
  NameTheProgram();
  QApplication::setWindowIcon(ProgramIcon());

  const CommandLine commandLine = ParseCommandLine(QApplication::arguments());
  // A desktop open request goes to the program already running, if any.
  if (!commandLine.openFile.isEmpty() && HandToRunningProgram(commandLine.openFile)) return 0;

  StartupOptions options;
  CZELTARaceApp app(options);
  if (!app.Startup()) return app.ExitCode();

  ShellOpenServer server;
  QObject::connect(&server, &ShellOpenServer::OpenRequested, &app, &CZELTARaceApp::ShellOpen);
  // Another copy on this display keeps the desktop's files: this one then
  // takes none, and its end leaves that copy's socket alone.
  server.Listen();
  if (!commandLine.openFile.isEmpty()) {
    QTimer::singleShot(0, &app, [&app, path = commandLine.openFile] { app.ShellOpen(path); });
  }
  const int code = QApplication::exec();
  return code != 0 ? code : app.ExitCode();
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
