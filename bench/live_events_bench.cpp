// 500 phones following /api/v1/events on loopback while 100 heats of a big
// race (768 pilots, 1,344 heats) are stored one after the other, 250 ms apart.
// Prints: the time from each stored heat until 99 % of the clients hold its
// version (median and worst over the heats), the bytes per update and client,
// the process's memory (server and clients share it), and the owner thread's
// longest stall per change (snapshot and Publish). A program of its own, not a
// Google Benchmark: the figures are of one run of the whole scene.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LargeRace.h"
#include "live/LiveDocuments.h"
#include "live/LiveServer.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {

constexpr int kClients = 500;
constexpr int kHeats = 100;
constexpr int kSpacingMs = 250;
using Clock = std::chrono::steady_clock;

long RssKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The clients, on a thread of their own: each polls, and polls again with
// the version it was given.
class Clients : public QObject {
 public:
  Clients(quint16 port, quint64 first) : port_(port), since_(kClients, first) {}
  void StartAll() {
    for (int i = 0; i < kClients; ++i) Poll(i);
  }
  std::mutex lock;
  struct Seen {
    int client;
    quint64 version;
    Clock::time_point when;
  };
  std::vector<Seen> seen;  // every new version a client was given
  long long bytes = 0, answers = 0;

 private:
  void Poll(int i) {
    auto* s = new QTcpSocket(this);
    auto* got = new QByteArray;
    connect(s, &QTcpSocket::connected, s, [s, i, this] {
      s->write("GET /api/v1/events?since=" + QByteArray::number(since_[static_cast<size_t>(i)]) +
               " HTTP/1.1\r\nHost: x\r\n\r\n");
    });
    connect(s, &QTcpSocket::readyRead, s, [s, got] { *got += s->readAll(); });
    connect(s, &QTcpSocket::disconnected, this, [s, got, i, this] {
      *got += s->readAll();
      const qsizetype at = got->indexOf("\"version\": ");
      if (at >= 0) {
        const quint64 v = got->mid(at + 11).split('}').front().trimmed().toULongLong();
        std::lock_guard<std::mutex> guard(lock);
        bytes += got->size();
        ++answers;
        if (v != since_[static_cast<size_t>(i)]) seen.push_back({i, v, Clock::now()});
        since_[static_cast<size_t>(i)] = v;
      }
      delete got;
      s->deleteLater();
      Poll(i);
    });
    s->connectToHost(QStringLiteral("127.0.0.1"), port_);
  }
  quint16 port_;
  std::vector<quint64> since_;
};

}  // namespace

}  // namespace zelta

int main(int argc, char** argv) {
  using namespace zelta;
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  QCoreApplication app(argc, argv);

  HALVORaceDoc race;
  FillLargeRace(race, 256, 7);
  std::vector<HALVOHeat*> toStore;
  for (int c = 0; c < 3; ++c)
    for (auto& heat : race.matrix.ClassMatrix(c).rounds.back()->heats) {
      heat->complete = 0;
      toStore.push_back(heat.get());
    }
  const long rssBefore = RssKb();
  LiveServer server;
  server.Publish(std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(race)));
  if (!server.Start(0).ok()) return 1;
  while (server.Version() == 0) QThread::msleep(5);

  QThread clientThread;
  Clients clients(server.Port(), server.Version());
  clients.moveToThread(&clientThread);
  clientThread.start();
  QMetaObject::invokeMethod(&clients, [&] { clients.StartAll(); });
  QThread::msleep(1000);  // every client waiting

  std::vector<std::pair<quint64, Clock::time_point>> stored;  // version, when published
  double longestStallMs = 0;
  long rssPeak = 0;
  int next = 0;
  QTimer storeTimer;
  storeTimer.setInterval(kSpacingMs);
  QObject::connect(&storeTimer, &QTimer::timeout, &app, [&] {
    if (next == kHeats) {
      storeTimer.stop();
      QTimer::singleShot(2000, &app, &QCoreApplication::quit);
      return;
    }
    toStore[static_cast<size_t>(next) * toStore.size() / kHeats]->complete = 1;
    ++next;
    QElapsedTimer t;
    t.start();
    const Clock::time_point when = Clock::now();
    auto snap = std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(race));
    server.Publish(snap);
    longestStallMs = std::max(longestStallMs, t.nsecsElapsed() / 1e6);
    stored.push_back({RenderLiveDocuments(*snap).version, when});
    rssPeak = std::max(rssPeak, RssKb());
  });
  storeTimer.start();
  app.exec();
  clientThread.quit();
  clientThread.wait();

  // A client that comes back after two heats were stored gets the later
  // version at once: it has heat k from the first version of heat k or later.
  std::map<quint64, int> heatOf;
  for (size_t k = 0; k < stored.size(); ++k) heatOf[stored[k].first] = static_cast<int>(k);
  std::vector<std::vector<Clock::time_point>> had(stored.size());
  {
    std::lock_guard<std::mutex> guard(clients.lock);
    std::vector<int> upTo(kClients, -1);
    for (const auto& e : clients.seen) {
      const auto it = heatOf.find(e.version);
      if (it == heatOf.end()) continue;
      int& u = upTo[static_cast<size_t>(e.client)];
      for (int k = u + 1; k <= it->second; ++k) had[static_cast<size_t>(k)].push_back(e.when);
      u = std::max(u, it->second);
    }
  }
  std::vector<double> p99;
  int complete = 0;
  for (size_t k = 0; k < stored.size(); ++k) {
    std::vector<Clock::time_point>& times = had[k];
    if (times.size() < static_cast<size_t>(kClients * 99 / 100)) continue;
    ++complete;
    std::sort(times.begin(), times.end());
    const auto at = times[static_cast<size_t>(kClients * 99 / 100) - 1];
    p99.push_back(std::chrono::duration<double, std::milli>(at - stored[k].second).count());
  }
  std::sort(p99.begin(), p99.end());
  std::printf("clients %d, heats stored %d, heats that reached 99%% of the clients %d\n", kClients, kHeats,
              complete);
  if (!p99.empty())
    std::printf("stored heat -> 99%% of clients: median %.1f ms, worst %.1f ms\n", p99[p99.size() / 2],
                p99.back());
  std::printf("answers %lld\n", clients.answers);
  std::printf("stored heat -> 99%% of clients: 90th percentile %.1f ms\n",
              p99.empty() ? 0.0 : p99[p99.size() * 9 / 10]);
  std::printf(
      "bytes per update and client: %.0f\n",
      clients.answers ? static_cast<double>(clients.bytes) / static_cast<double>(clients.answers) : 0.0);
  std::printf("memory (server + clients, one process): %ld kB before, %ld kB peak\n", rssBefore, rssPeak);
  std::printf("owner thread's longest stall per change (snapshot + Publish): %.1f ms\n", longestStallMs);
  return 0;
}
