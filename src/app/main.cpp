// ZELTARace: the race program.
#include <QApplication>
#include <QTimer>
#include <csignal>

#include "app/AppPictures.h"
#include "app/CZELTARaceApp.h"
#include "app/ShellOpen.h"

namespace zelta {

int Main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and the save says so; the signal would kill it.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication qapp(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kelvane"));
  QApplication::setApplicationName(QStringLiteral("ZELTARace"));
  QApplication::setApplicationVersion(QString::fromLatin1(CZELTARaceApp::kVersion));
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
