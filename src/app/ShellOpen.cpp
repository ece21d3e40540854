/*
 * Passes a race file from a newly started program to one already running, over a local socket.
 * ParseCommandLine turns --open into an absolute path, and HandToRunningProgram sends a path as
 * one line and waits for the answer. In the running program ShellOpenServer reads that line,
 * answers, and then emits OpenRequested. Both ends must use the same socket name.
 */
#include "app/ShellOpen.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>

namespace zelta {

namespace {
// One line each way: the file's path, then the answer.
constexpr char kReceived[] = "received\n";
constexpr qint64 kMaxRequest = 64 * 1024;
}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("ZELTARace: runs a radio-control pylon air race."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption({QStringLiteral("open"), QStringLiteral("Open the race file FILE (as the desktop does)."),
                    QStringLiteral("FILE")});
  parser.addPositionalArgument(QStringLiteral("file"),
                               QStringLiteral("Ignored: open a race from the File menu or with --open."));
  // Ends the process itself on --help, --version or an unknown option, so the code below sees only
  // valid arguments.
  parser.process(arguments);
  CommandLine out;
  // Made absolute against this process's working directory, since the receiving program may run in
  // another.
  if (parser.isSet(QStringLiteral("open")))
    out.openFile = QFileInfo(parser.value(QStringLiteral("open"))).absoluteFilePath();
  return out;
}

QString ShellOpenServer::SocketName() {
  const QString custom = qEnvironmentVariable("ZELTARACE_INSTANCE");
  if (!custom.isEmpty()) return custom;
  return QStringLiteral("ZELTARace-%1").arg(::getuid());
}

ShellOpenServer::ShellOpenServer(QObject* parent) : QObject(parent) {
  // Only this user may hand files over.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &ShellOpenServer::Accept);
}

bool ShellOpenServer::Listen(const QString& name) {
  if (server_.listen(name)) return true;
  // A socket left by a program that ended without closing it: nobody answers
  // there (a running one would have taken the file), so it can go.
  if (server_.serverError() == QAbstractSocket::AddressInUseError) {
    QLocalServer::removeServer(name);
    return server_.listen(name);
  }
  return false;
}

void ShellOpenServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // A path can arrive in pieces: wait for the newline, but drop a sender with over 64 KiB and
      // still no complete line.
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest) socket->abort();
        return;
      }
      const QString path = QString::fromUtf8(socket->readLine(kMaxRequest)).trimmed();
      socket->write(kReceived);
      socket->flush();
      socket->disconnectFromServer();
      // Comes after the answer is flushed, so a slow handler does not hold up the sender.
      if (!path.isEmpty()) emit OpenRequested(path);
    });
  }
}

bool HandToRunningProgram(const QString& path, const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(path.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The timeout applies to each wait, not to the whole exchange. A false from here on does not
  // prove that the path never arrived.
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readLine() == kReceived;
}

}  // namespace zelta
