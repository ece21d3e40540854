#pragma once
// Opening race files from the desktop: a file manager starts the program with
// "--open FILE". A program already running for this user on this display takes
// the file over a local socket and the second start ends; otherwise the new
// program opens the file once its start-up has finished.
//
// The socket belongs to the copy that made it, for that copy's life: a lock
// file beside it says who holds it, a later copy leaves a socket that answers
// alone, and only its maker removes it.
//
// On the socket: the file's path as its bytes on disk (QFile::encodeName)
// ending in a NUL, which no path holds, then "received\n" back.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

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
  // The socket's name for this user and display (or login session, without
  // one); ZELTARACE_INSTANCE overrides it, so a test can run instances of its own.
  static QString SocketName();

  explicit ShellOpenServer(QObject* parent = nullptr);
  ~ShellOpenServer() override;
  // Starts listening; false when another copy holds the name or it cannot be
  // had. A failed listen leaves every file as it was.
  bool Listen(const QString& name = SocketName());
  QString FullName() const { return server_.fullServerName(); }

 signals:
  void OpenRequested(const QString& path);

 private:
  void Accept();
  std::unique_ptr<QLockFile> lock_;  // released after the socket is gone
  QLocalServer server_;
};

// Hands a file to the program already running; true when one took it.
bool HandToRunningProgram(const QString& path, const QString& name = ShellOpenServer::SocketName(),
                          int timeoutMs = 3000);

}  // namespace zelta
