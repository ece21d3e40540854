#include "live/LiveHttp.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QUrlQuery>

namespace zelta {

namespace {

using Status_ = QHttpServerResponder::StatusCode;
using Headers = QList<std::pair<QByteArray, QByteArray>>;

constexpr char kWaiting[] = "zeltaLiveWaiting";
constexpr int kSweepMs = 250;

// Answers given before Qt HttpServer has the connection (no request object
// exists yet to make a responder from): fixed texts, written as they stand.
constexpr char kTooManyConnections[] =
    "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr char kHeadTooLarge[] =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

void Send(QHttpServerResponder& r, Status_ status, const Headers& headers, const QByteArray& body) {
  r.writeStatusLine(status);
  for (const auto& [key, value] : headers) r.writeHeader(key, value);
  r.writeHeader("Connection", "close");
  r.writeHeader("X-Content-Type-Options", "nosniff");
  if (status != Status_::NotModified) r.writeHeader("Content-Length", QByteArray::number(body.size()));
  r.writeBody(body);
}

// Each connection carries one request: the answer ends it. That keeps the
// head check in front of every request and the connection count equal to
// the clients being answered.
void Finish(QTcpSocket* socket) {
  if (socket) socket->disconnectFromHost();
}

QByteArray Sha256Source(const std::string& text) {
  return "'sha256-" +
         QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toBase64() +
         "'";
}

// Whether an If-None-Match header names this tag (or is "*").
bool Matches(const QByteArray& ifNoneMatch, const QByteArray& etag) {
  if (ifNoneMatch.isEmpty()) return false;
  for (QByteArray tag : ifNoneMatch.split(',')) {
    tag = tag.trimmed();
    if (tag.startsWith("W/")) tag = tag.mid(2);
    if (tag == "*" || tag == etag) return true;
  }
  return false;
}

}  // namespace

// --- LiveListener -------------------------------------------------------------

LiveListener::LiveListener(const LiveLimits& limits, QObject* parent)
    : QTcpServer(parent), limits_(limits), sweep_(this) {
  sweep_.setInterval(kSweepMs);
  connect(&sweep_, &QTimer::timeout, this, &LiveListener::Sweep);
  sweep_.start();
}

void LiveListener::SetWaiting(QTcpSocket* socket, bool waiting) { socket->setProperty(kWaiting, waiting); }

void LiveListener::incomingConnection(qintptr descriptor) {
  if (static_cast<int>(sockets_.size()) >= limits_.maxConnections) {
    // No socket object for a refused client: a short answer the kernel takes
    // at once, then the descriptor is closed.
    (void)::send(static_cast<int>(descriptor), kTooManyConnections, sizeof kTooManyConnections - 1,
                 MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(static_cast<int>(descriptor));
    return;
  }
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    ::close(static_cast<int>(descriptor));
    return;
  }
  // Never more than one head (and a byte to tell it is too long) is held
  // until the head check has passed.
  socket->setReadBufferSize(limits_.maxHeadBytes + 1);
  Watch& w = sockets_[socket];
  w.opened.start();
  w.active.start();
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    auto it = sockets_.find(socket);
    if (it == sockets_.end()) return;
    it->active.start();
    if (!it->handedOver) CheckHead(socket);
  });
  connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
    auto it = sockets_.find(socket);
    if (it != sockets_.end()) it->active.start();
  });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QObject::destroyed, this, [this, socket] { sockets_.remove(socket); });
}

void LiveListener::CheckHead(QTcpSocket* socket) {
  const QByteArray head = socket->peek(limits_.maxHeadBytes + 1);
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end >= 0 && end + 4 <= limits_.maxHeadBytes) {
    sockets_[socket].handedOver = true;
    // Qt HttpServer reads from here on; what it is sent after the head (a
    // body) is bounded by the same buffer, which its reads empty.
    socket->setReadBufferSize(64 * 1024);
    addPendingConnection(socket);  // Qt HttpServer connects to the socket now
    emit socket->readyRead();      // for the head that is waiting already
    return;
  }
  if (head.size() > limits_.maxHeadBytes) {
    sockets_[socket].handedOver = true;  // nothing more is read from it
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write(kHeadTooLarge, sizeof kHeadTooLarge - 1);
    socket->disconnectFromHost();
  }
}

void LiveListener::Sweep() {
  std::vector<QTcpSocket*> idle;
  for (auto it = sockets_.begin(); it != sockets_.end(); ++it) {
    if (it.key()->property(kWaiting).toBool()) continue;
    const bool slowHead = !it->handedOver && it->opened.hasExpired(limits_.idleMs);
    if (slowHead || it->active.hasExpired(limits_.idleMs)) idle.push_back(it.key());
  }
  for (QTcpSocket* s : idle) s->abort();  // emits disconnected; the socket goes
}

// --- LiveHttp ------------------------------------------------------------------

// The timers are children so that they move to the server's thread with it.
LiveHttp::LiveHttp(LiveServer* owner, const LiveLimits& limits)
    : owner_(owner), limits_(limits), pollTimer_(this) {
  pageCsp_ = "default-src 'none'; connect-src 'self'; script-src " + Sha256Source(LivePageScript()) +
             "; style-src " + Sha256Source(LivePageStyle()) + "; base-uri 'none'; form-action 'none'";
  pollTimer_.setInterval(kSweepMs);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { AnswerPolls(); });
  pollTimer_.start();
}

LiveHttp::~LiveHttp() = default;

QString LiveHttp::Listen(const QHostAddress& address, quint16 port, quint16& boundPort) {
  listener_ = new LiveListener(limits_, this);
  if (!listener_->listen(address, port)) {
    const QString reason = listener_->errorString();
    delete listener_;
    listener_ = nullptr;
    return reason.isEmpty() ? QStringLiteral("unknown error") : reason;
  }
  boundPort = listener_->serverPort();
  bind(listener_);
  return {};
}

void LiveHttp::TakeSnapshot() {
  const std::shared_ptr<const LiveSnapshot> snap = owner_->TakePending();
  if (!snap) return;
  auto docs = std::make_shared<const LiveDocuments>(RenderLiveDocuments(*snap));
  const bool changed = !docs_ || docs_->version != docs->version;
  docs_ = std::move(docs);
  if (!changed) return;
  owner_->version_.store(docs_->version);
  const quint64 v = docs_->version;
  QMetaObject::invokeMethod(
      owner_, [o = owner_, v] { emit o->VersionChanged(v); }, Qt::QueuedConnection);
  AnswerPolls();
}

void LiveHttp::SendVersion(QHttpServerResponder& responder, QTcpSocket* socket) {
  const QByteArray body = "{\"version\": " + QByteArray::number(docs_ ? docs_->version : 0) + "}\n";
  Send(responder, Status_::Ok, {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}, body);
  Finish(socket);
}

void LiveHttp::AnswerPolls() {
  const quint64 now = docs_ ? docs_->version : 0;
  std::vector<Poll> keep;
  keep.reserve(polls_.size());
  for (Poll& p : polls_) {
    if (!p.socket) continue;  // the client went; its responder is dropped unused
    if (p.since == now && !p.waited.hasExpired(limits_.pollMs)) {
      keep.push_back(std::move(p));
      continue;
    }
    LiveListener::SetWaiting(p.socket, false);
    SendVersion(*p.responder, p.socket);
  }
  polls_ = std::move(keep);
}

bool LiveHttp::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  const Headers text = {{"Content-Type", "text/plain; charset=utf-8"}};
  if (request.method() != QHttpServerRequest::Method::Get) {
    Send(responder, Status_::MethodNotAllowed, {{"Allow", "GET"}, text.front()},
         "Only GET is served here.\n");
    Finish(socket);
    return true;
  }
  // Only these exact paths: nothing a client sends ever names a file.
  const QString path = request.url().path(QUrl::FullyEncoded);
  enum { kPage, kRace, kStandings, kHeats, kEvents, kUnknown } what = kUnknown;
  if (path == QLatin1String("/")) what = kPage;
  if (path == QLatin1String("/api/v1/race")) what = kRace;
  if (path == QLatin1String("/api/v1/standings")) what = kStandings;
  if (path == QLatin1String("/api/v1/heats")) what = kHeats;
  if (path == QLatin1String("/api/v1/events")) what = kEvents;
  if (what == kUnknown) {
    Send(responder, Status_::NotFound, text, "Not found.\n");
    Finish(socket);
    return true;
  }
  if (!docs_) {
    Send(responder, Status_::ServiceUnavailable, {{"Retry-After", "2"}, text.front()}, "No results yet.\n");
    Finish(socket);
    return true;
  }
  if (what == kEvents) {
    bool ok = false;
    const quint64 since = request.query().queryItemValue(QStringLiteral("since")).toULongLong(&ok);
    if (!ok || since != docs_->version) {
      SendVersion(responder, socket);
      return true;
    }
    Poll p;
    p.socket = socket;
    p.responder = std::make_unique<QHttpServerResponder>(std::move(responder));
    p.since = since;
    p.waited.start();
    LiveListener::SetWaiting(socket, true);
    polls_.push_back(std::move(p));
    return true;
  }
  static const char* const kinds[] = {"page", "race", "standings", "heats"};
  const QByteArray etag = "\"" + QByteArray::number(docs_->version, 16) + "-" + kinds[what] + "\"";
  if (Matches(request.value("If-None-Match"), etag)) {
    Send(responder, Status_::NotModified, {{"ETag", etag}, {"Cache-Control", "no-cache"}}, {});
    Finish(socket);
    return true;
  }
  const std::string& body = what == kPage        ? docs_->page
                            : what == kRace      ? docs_->race
                            : what == kStandings ? docs_->standings
                                                 : docs_->heats;
  Headers headers = {{"ETag", etag}, {"Cache-Control", "no-cache"}};
  if (what == kPage) {
    headers.push_back({"Content-Type", "text/html; charset=utf-8"});
    headers.push_back({"Content-Security-Policy", pageCsp_});
    headers.push_back({"Referrer-Policy", "no-referrer"});
  } else {
    headers.push_back({"Content-Type", "application/json"});
  }
  Send(responder, Status_::Ok, headers, QByteArray::fromStdString(body));
  Finish(socket);
  return true;
}

void LiveHttp::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  Send(responder, Status_::NotFound, {{"Content-Type", "text/plain; charset=utf-8"}}, "Not found.\n");
  Finish(socket);
}

}  // namespace zelta
