// ZELTARace: the race program.
#include <QApplication>

#include "app/AppPictures.h"
#include "app/CZELTARaceApp.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kelvane"));
  QApplication::setApplicationName(QStringLiteral("ZELTARace"));
  QApplication::setApplicationVersion(QString::fromLatin1(CZELTARaceApp::kVersion));
  QApplication::setWindowIcon(ProgramIcon());

  StartupOptions options;
  options.arguments = QApplication::arguments();
  CZELTARaceApp app(options);
  if (!app.Startup()) return app.ExitCode();
  const int code = QApplication::exec();
  return code != 0 ? code : app.ExitCode();
}
