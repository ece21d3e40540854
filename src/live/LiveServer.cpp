/*
 * Runs the HTTP handler on a thread of its own and passes it race snapshots through one slot
 * guarded by a mutex. Publish fills the slot and queues a call to the handler, which comes back
 * through TakePending for whatever is newest. Start, Stop and Addresses use the thread pointer,
 * port and running flag without the lock, so they belong on the owner's thread.
 */
#include "live/LiveServer.h"

#include <QNetworkInterface>
#include <QThread>

#include "live/LiveHttp.h"

namespace zelta {

// --- LiveServer ------------------------------------------------------------------

LiveServer::LiveServer(LiveLimits limits, QObject* parent) : QObject(parent), limits_(limits) {}

LiveServer::~LiveServer() { Stop(); }

Status LiveServer::Start(quint16 port, const QHostAddress& bind) {
  Stop();
  thread_ = new QThread;
  thread_->setObjectName(QStringLiteral("LiveServer"));
  auto* http = new LiveHttp(this, limits_);
  http->moveToThread(thread_);
  // It goes with its thread.
  connect(thread_, &QThread::finished, http, &QObject::deleteLater);
  thread_->start();
  QString error;
  quint16 bound = 0;
  // The owner waits here for the listening socket only, never for a client.
  QMetaObject::invokeMethod(
      http, [&] { error = http->Listen(bind, port, bound); }, Qt::BlockingQueuedConnection);
  // Once the event loop has ended, the finished signal deletes the handler, so only the thread
  // object is left to delete here.
  if (!error.isEmpty()) {
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    return Status::Failed(error.toStdString());
  }
  running_ = true;
  port_ = bound;
  bind_ = bind;
  std::lock_guard<std::mutex> guard(pendingLock_);
  http_ = http;
  // A snapshot published before the start is served from now on.
  if (pending_) {
    posted_ = true;
    QMetaObject::invokeMethod(
        http_, [h = http_] { h->TakeSnapshot(); }, Qt::QueuedConnection);
  }
  return Status::OK();
}

void LiveServer::Stop() {
  if (!thread_) return;
  {
    // With http_ cleared under the lock, no later Publish can queue a call to a handler that is
    // about to go.
    std::lock_guard<std::mutex> guard(pendingLock_);
    http_ = nullptr;
    posted_ = false;
  }
  thread_->quit();
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  running_ = false;
  port_ = 0;
  // Reset only after the wait, since the server thread may store a version until then.
  version_.store(0);
}

void LiveServer::Publish(std::shared_ptr<const LiveSnapshot> snapshot) {
  std::lock_guard<std::mutex> guard(pendingLock_);
  pending_ = std::move(snapshot);
  // At most one call is queued: three snapshots published before the server takes one cost a
  // single render, of the third.
  if (posted_ || !http_) return;
  posted_ = true;
  QMetaObject::invokeMethod(
      http_, [h = http_] { h->TakeSnapshot(); }, Qt::QueuedConnection);
}

std::shared_ptr<const LiveSnapshot> LiveServer::TakePending() {
  std::lock_guard<std::mutex> guard(pendingLock_);
  // Cleared before the render starts, so a snapshot published during it queues another call.
  posted_ = false;
  // Kept, not moved out: a restart serves the latest snapshot again.
  return pending_;
}

QList<QUrl> LiveServer::Addresses() const {
  QList<QUrl> urls;
  if (!running_) return urls;
  auto add = [&](const QHostAddress& a) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(a.toString());
    url.setPort(port_);
    url.setPath(QStringLiteral("/"));
    urls.push_back(url);
  };
  if (bind_ == QHostAddress::Any || bind_ == QHostAddress::AnyIPv4 || bind_ == QHostAddress::AnyIPv6) {
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
      if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) add(a);
    }
    add(QHostAddress(QHostAddress::LocalHost));
  } else {
    add(bind_);
  }
  return urls;
}

}  // namespace zelta
