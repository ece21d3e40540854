#pragma once
// The live results on the field's network: a read-only HTTP server on its own
// thread. The owner (the race program's user-interface thread, or RaceTool
// serve) takes a snapshot after each change and publishes it; the server
// renders it and answers every client from the rendered documents. Neither
// side ever waits on the other or on a client: Publish only swaps a pointer.
//
//   GET /                   the phone page
//   GET /api/v1/race        JSON, with ETag / If-None-Match
//   GET /api/v1/standings   JSON, with ETag / If-None-Match
//   GET /api/v1/heats       JSON, with ETag / If-None-Match
//   GET /api/v1/events?since=V   {"version": N} once N differs from V (at
//                           once when it does already, else after at most
//                           LiveLimits::pollMs with the same version)
//
// docs/live.md describes the documents and the limits.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>

#include "common/Status.h"
#include "live/LiveSnapshot.h"

class QThread;

namespace zelta {

class LiveHttp;

struct LiveLimits {
  // Connections open at once; more are answered 503 and closed at once.
  int maxConnections = 800;
  // The request line and headers together; more is answered 431.
  int maxHeadBytes = 16 * 1024;
  // A connection that sends or takes no byte for this long is closed, and a
  // request must be complete this long after its connection opened.
  int idleMs = 10'000;
  // The longest wait of /api/v1/events.
  int pollMs = 30'000;
};

class LiveServer : public QObject {
  Q_OBJECT
 public:
  explicit LiveServer(LiveLimits limits = {}, QObject* parent = nullptr);
  ~LiveServer() override;  // stops the server

  // Listens on bind:port (port 0: any free port, see Port()). Fails with the
  // system's reason, e.g. when the port is taken. Answers 503 until the
  // first Publish.
  Status Start(quint16 port, const QHostAddress& bind = QHostAddress::LocalHost);
  void Stop();
  bool IsRunning() const { return running_; }
  quint16 Port() const { return port_; }

  // The new results; never blocks. Snapshots published faster than the
  // server renders them are skipped to the latest.
  void Publish(std::shared_ptr<const LiveSnapshot> snapshot);

  // Where phones reach the server: "http://ADDRESS:PORT/" for the bound
  // address, or for every IPv4 address of this computer when bound to all.
  QList<QUrl> Addresses() const;

  // The version of the results served now; 0 before the first is rendered.
  quint64 Version() const { return version_.load(); }

 signals:
  // The server serves a new version (emitted on the owner's thread).
  void VersionChanged(quint64 version);

 private:
  friend class LiveHttp;
  std::shared_ptr<const LiveSnapshot> TakePending();

  LiveLimits limits_;
  QThread* thread_ = nullptr;
  LiveHttp* http_ = nullptr;
  bool running_ = false;
  quint16 port_ = 0;
  QHostAddress bind_;
  std::atomic<quint64> version_{0};

  std::mutex pendingLock_;
  std::shared_ptr<const LiveSnapshot> pending_;
  bool posted_ = false;
};

}  // namespace zelta
