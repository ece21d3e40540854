#pragma once
// Opening race files from the desktop: a file manager starts the program with
// "--open FILE". A program already running for this user takes the file over
// a local socket and the second start ends; otherwise the new program opens
// the file once its start-up has finished.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zelta {

// What the command line asks for. A bare file name opens nothing: only
// --open does, and only as a desktop open request.
struct CommandLine {
  QString openFile;  // absolute, empty for none
};
// Parses the program's arguments; --help and --version print and end the
// program as the parser does.
CommandLine ParseCommandLine(const QStringList& arguments);

class ShellOpenServer : public QObject {
  Q_OBJECT
 public:
  // The socket's name for this user (ZELTARACE_INSTANCE overrides it, so a
  // test can run instances of its own).
  static QString SocketName();

  explicit ShellOpenServer(QObject* parent = nullptr);
  // Starts listening; false when the name cannot be had.
  bool Listen(const QString& name = SocketName());
  QString FullName() const { return server_.fullServerName(); }

 signals:
  void OpenRequested(const QString& path);

 private:
  void Accept();
  QLocalServer server_;
};

// Hands a file to the program already running; true when one took it.
bool HandToRunningProgram(const QString& path, const QString& name = ShellOpenServer::SocketName(),
                          int timeoutMs = 3000);

}  // namespace zelta
