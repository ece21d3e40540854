#pragma once
// The server thread's side of LiveServer (not for other users): a listening
// socket that bounds connections and request heads before Qt HttpServer sees
// them, and the request handler on top.
#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <vector>

#include "live/LiveDocuments.h"
#include "live/LiveServer.h"

class QTcpSocket;

namespace zelta {

// Accepts connections up to the limit and holds each one until its request
// line and headers have arrived whole (within maxHeadBytes and idleMs); only
// then does Qt HttpServer get the socket. Over the limit a connection is told
// 503 and closed; an oversized head is told 431. Every connection that sends
// or takes nothing for idleMs is closed, unless it waits on /api/v1/events.
class LiveListener : public QTcpServer {
  Q_OBJECT
 public:
  LiveListener(const LiveLimits& limits, QObject* parent);
  int Open() const { return static_cast<int>(sockets_.size()); }
  // A waiting long poll is not idle.
  static void SetWaiting(QTcpSocket* socket, bool waiting);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  struct Watch {
    QElapsedTimer opened, active;
    bool handedOver = false;
  };
  void CheckHead(QTcpSocket* socket);
  void Sweep();

  LiveLimits limits_;
  QHash<QTcpSocket*, Watch> sockets_;
  QTimer sweep_;
};

class LiveHttp : public QAbstractHttpServer {
  Q_OBJECT
 public:
  LiveHttp(LiveServer* owner, const LiveLimits& limits);
  ~LiveHttp() override;
  // Called on the server thread. Empty on success, else the reason.
  QString Listen(const QHostAddress& address, quint16 port, quint16& boundPort);
  // A snapshot is pending at the owner: render the latest.
  void TakeSnapshot();

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

 private:
  struct Poll {
    QPointer<QTcpSocket> socket;
    std::unique_ptr<QHttpServerResponder> responder;
    quint64 since = 0;
    QElapsedTimer waited;
  };
  // Answers the polls whose version is out of date or whose wait is over.
  void AnswerPolls();
  void SendVersion(QHttpServerResponder& responder, QTcpSocket* socket);

  LiveServer* owner_;
  LiveLimits limits_;
  LiveListener* listener_ = nullptr;
  std::shared_ptr<const LiveDocuments> docs_;
  QByteArray pageCsp_;
  std::vector<Poll> polls_;
  QTimer pollTimer_;
};

}  // namespace zelta
