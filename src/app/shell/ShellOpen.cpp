#include "app/shell/ShellOpen.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

namespace zelta {

namespace {
constexpr char kReceived[] = "received\n";
constexpr qint64 kMaxRequest = 64 * 1024;  // the path and its NUL

// Where QLocalServer puts the socket of a name.
QString SocketPath(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return name;
  return QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name;
}

// A display or session name as a file name's part: ":0" and "wayland-0"
// stay apart and readable, nothing of it can leave the folder.
QString FileNamePart(const QString& text) {
  QString out = text.left(48);
  for (QChar& c : out) {
    const bool safe = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                      c == QLatin1Char('-');
    if (!safe) c = QLatin1Char('_');
  }
  return out;
}

// Whether a program answers on the socket. Only a refused connection or a
// missing file says no: a socket that cannot be judged is left alone.
bool SomeoneAnswers(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(1000)) {
    probe.disconnectFromServer();
    return true;
  }
  return probe.error() != QLocalSocket::ConnectionRefusedError &&
         probe.error() != QLocalSocket::ServerNotFoundError;
}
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
  parser.process(arguments);
  CommandLine out;
  if (parser.isSet(QStringLiteral("open")))
    out.openFile = QFileInfo(parser.value(QStringLiteral("open"))).absoluteFilePath();
  return out;
}

QString ShellOpenServer::SocketName() {
  const QString custom = qEnvironmentVariable("ZELTARACE_INSTANCE");
  if (!custom.isEmpty()) return custom;
  QString name = QStringLiteral("ZELTARace-%1").arg(::getuid());
  // Two logins of one user each keep their own program.
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"}) {
    const QString session = qEnvironmentVariable(variable);
    if (!session.isEmpty()) return name + QLatin1Char('-') + FileNamePart(session);
  }
  return name;
}

ShellOpenServer::ShellOpenServer(QObject* parent) : QObject(parent) {
  // Only this user may hand files over.
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &ShellOpenServer::Accept);
}

ShellOpenServer::~ShellOpenServer() {
  // The socket file goes with the server, then the name is free.
  server_.close();
  lock_.reset();
}

bool ShellOpenServer::Listen(const QString& name) {
  if (server_.isListening() || name.isEmpty()) return false;
  const QString path = SocketPath(name);
  // The lock makes looking and listening one step between copies; a lock of
  // a copy that died is taken over.
  auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  // A socket nobody answers on was left by a copy that died; one that
  // answers belongs to a copy that does not know the lock.
  const QFileInfo existing(path);
  if (existing.exists() || existing.isSymLink()) {
    if (SomeoneAnswers(path)) return false;
    if (!QFile::remove(path)) return false;
  }
  if (!server_.listen(name)) return false;
  lock_ = std::move(lock);
  return true;
}

void ShellOpenServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      const qsizetype end = socket->peek(kMaxRequest).indexOf('\0');
      if (end < 0) {
        if (socket->bytesAvailable() >= kMaxRequest) socket->abort();
        return;
      }
      const QString path = QFile::decodeName(socket->read(end + 1).chopped(1));
      socket->write(kReceived);
      socket->flush();
      socket->disconnectFromServer();
      if (!path.isEmpty()) emit OpenRequested(path);
    });
  }
}

bool HandToRunningProgram(const QString& path, const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray request = QFile::encodeName(path);
  if (request.isEmpty() || request.contains('\0') || request.size() >= kMaxRequest) return false;
  request.append('\0');
  socket.write(request);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readLine() == kReceived;
}

}  // namespace zelta
