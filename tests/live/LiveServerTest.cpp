// The live results server through real sockets on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <vector>

#include "HttpClient.h"
#include "LiveRace.h"
#include "live/LiveDocuments.h"
#include "live/LiveServer.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using ::testing::HasSubstr;

// Waits, without an event loop, until cond holds or ms pass.
template <class Cond>
bool WaitFor(Cond cond, int ms = 5000) {
  // The condition is tested before the clock, so one that already holds returns at once, and one
  // that turns true during the last sleep still counts. The test thread may block here because the
  // server answers without this thread's event loop.
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.hasExpired(ms)) return false;
    QThread::msleep(5);
  }
  return true;
}

// Holds the race, the server and the documents the test renders itself from that race; the tests
// compare the server's bodies with these byte for byte. StartServer has to run first in a test:
// until then port_ is 0 and docs_ is empty.
class LiveServerTest : public ::testing::Test {
 protected:
  // bigPage: 1,500 more pilots with long names, a page over 1 MB.
  void StartServer(LiveLimits limits = {}, bool bigPage = false) {
    server_ = std::make_unique<LiveServer>(limits);
    race_ = MakeLiveRace();
    // bigPage is part of the loop condition, so an ordinary start adds nobody. The last names
    // alone come to 1,500 times 800, or 1,200,000 characters.
    for (int i = 0; bigPage && i < 1500; ++i) {
      auto p = std::make_unique<HALVOPilot>(static_cast<int32_t>(race_->pilots.size()) + 1);
      p->firstName = "Pilot" + std::to_string(i);
      p->lastName = std::string(800, 'x');
      p->SetClass(0);
      race_->pilots.push_back(std::move(p));
    }
    // Rendered from a snapshot of its own. The one published below is taken from the same
    // unchanged race, which is why both end up with the same version.
    docs_ = RenderLiveDocuments(TakeLiveSnapshot(*race_));
    // Port 0 lets the system pick a free port, so the tests depend on no fixed one; the port
    // picked is read back below.
    ASSERT_THAT(server_->Start(0, QHostAddress(QHostAddress::LocalHost)), IsOk());
    server_->Publish(std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_)));
    // Publish may return before the server has taken over the snapshot, so wait for its version
    // before sending a request.
    ASSERT_TRUE(WaitFor([&] { return server_->Version() == docs_.version; }));
    port_ = server_->Port();
  }
  // Stores heat 2.2 of Bronze and publishes the race.
  LiveDocuments StoreHeat() {
    // The indexes count from 0: rounds[1] and heats[1] are round 2, heat 2.
    HALVOHeat& h = *race_->matrix.ClassMatrix(0).rounds[1]->heats[1];
    h.complete = 1;
    h.changeTime = 1'700'002'000;
    // The new documents go back to the caller while docs_ keeps the first ones, so a test can
    // compare old and new. A test that needs the server to be on the new version has to wait for
    // that itself.
    LiveDocuments docs = RenderLiveDocuments(TakeLiveSnapshot(*race_));
    server_->Publish(std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_)));
    return docs;
  }

  std::unique_ptr<LiveServer> server_;
  std::unique_ptr<HALVORaceDoc> race_;
  LiveDocuments docs_;
  quint16 port_ = 0;
};

TEST_F(LiveServerTest, ServesEachDocumentAndAnswers304ToItsETag) {
  StartServer();
  struct Case {
    const char* path;
    const std::string* body;
    const char* type;
  };
  const Case cases[] = {
      {"/", &docs_.page, "text/html; charset=utf-8"},
      {"/api/v1/race", &docs_.race, "application/json"},
      {"/api/v1/standings", &docs_.standings, "application/json"},
      {"/api/v1/heats", &docs_.heats, "application/json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpReply r = Get(port_, c.path);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body, *c.body);
    EXPECT_EQ(r.headers.at("content-type"), c.type);
    EXPECT_TRUE(r.closed);
    const std::string etag = r.headers.at("etag");
    // The tag goes back exactly as it came, quotes included. A match means the client's copy is
    // current, so the reply has no body but repeats the tag.
    const HttpReply again = Get(port_, c.path, "If-None-Match: " + etag + "\r\n");
    EXPECT_EQ(again.status, 304);
    EXPECT_EQ(again.body, "");
    EXPECT_EQ(again.headers.at("etag"), etag);
    EXPECT_EQ(Get(port_, c.path, "If-None-Match: \"other\"\r\n").status, 200);
  }
  // The page's script and style are the only ones its policy allows.
  const HttpReply page = Get(port_, "/");
  EXPECT_THAT(page.headers.at("content-security-policy"), HasSubstr("default-src 'none'"));
  EXPECT_THAT(page.headers.at("content-security-policy"), HasSubstr("script-src 'sha256-"));

  // The version at once when the client's differs.
  const HttpReply events = Get(port_, "/api/v1/events?since=1");
  EXPECT_EQ(events.status, 200);
  EXPECT_EQ(events.body, "{\"version\": " + std::to_string(docs_.version) + "}\n");
}

TEST_F(LiveServerTest, EventsAnswerAsSoonAsTheVersionChanges) {
  LiveLimits limits;
  // Far longer than the 5 seconds the read loop allows, so an answer in this test can come from
  // the version change but not from the end of the wait.
  limits.pollMs = 60'000;
  StartServer(limits);
  const std::string since = std::to_string(docs_.version);
  QTcpSocket waiting;
  waiting.connectToHost(QStringLiteral("127.0.0.1"), port_);
  ASSERT_TRUE(waiting.waitForConnected(2000));
  waiting.write(("GET /api/v1/events?since=" + since + " HTTP/1.1\r\nHost: x\r\n\r\n").c_str());
  waiting.waitForBytesWritten(2000);
  EXPECT_FALSE(waiting.waitForReadyRead(500)) << "nothing while the version stands";

  const LiveDocuments stored = StoreHeat();
  // With an equal version there would be no change to announce, and the loop below would just time
  // out.
  ASSERT_NE(stored.version, docs_.version);
  std::string got;
  QElapsedTimer t;
  t.start();
  // The reply may arrive in pieces, so they are joined until the end of the JSON body shows up.
  while (got.find("}\n") == std::string::npos && !t.hasExpired(5000)) {
    waiting.waitForReadyRead(100);
    got += waiting.readAll().toStdString();
  }
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(ParseReply(got).body, "{\"version\": " + std::to_string(stored.version) + "}\n");
  // Once the event is out, the heats document is already the new one, so a client may fetch it
  // straight away.
  EXPECT_EQ(Get(port_, "/api/v1/heats").body, stored.heats);
}

TEST_F(LiveServerTest, EventsAnswerTheSameVersionWhenTheWaitIsOver) {
  LiveLimits limits;
  limits.pollMs = 400;
  StartServer(limits);
  QElapsedTimer t;
  t.start();
  const HttpReply r = Get(port_, "/api/v1/events?since=" + std::to_string(docs_.version));
  // 50 ms below the 400 ms wait, which leaves room for a timer that fires a little early. An
  // answer well before that would mean the request was not held.
  EXPECT_GE(t.elapsed(), 350);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"version\": " + std::to_string(docs_.version) + "}\n");
}

TEST_F(LiveServerTest, RefusesWhatItDoesNotServe) {
  StartServer();
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  // big is 17,408 bytes and breaks the 16,384 limit by itself. fits is 16,284; the request line,
  // Host, the X-Big name and the line ends add 47, so that head comes to 16,331 bytes, 53 under
  // the limit.
  const std::string big(17 * 1024, 'a');
  const std::string fits(16 * 1024 - 100, 'a');
  const Case cases[] = {
      {"a path up the tree", "GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"an encoded one", "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"below an endpoint", "GET /api/v1/race/../../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"a file name", "GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"the folder of the API", "GET /api/v1/ HTTP/1.1\r\nHost: x\r\n\r\n", 404},
      {"POST", "POST /api/v1/race HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc", 405},
      {"PUT", "PUT / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
      {"DELETE", "DELETE /api/v1/heats HTTP/1.1\r\nHost: x\r\n\r\n", 405},
      {"a header over 16 KB", "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + big + "\r\n\r\n", 431},
      {"a request line over 16 KB", "GET /" + big + " HTTP/1.1\r\nHost: x\r\n\r\n", 431},
      {"a head just within 16 KB", "GET /api/v1/race HTTP/1.1\r\nHost: x\r\nX-Big: " + fits + "\r\n\r\n",
       200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The request is written out in full by the test, so paths with dots or percent signs are not
    // tidied up by a client first.
    const HttpReply r = SendRaw(port_, c.request);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.closed);
    // The root entry of /etc/passwd starts this way, so its absence shows that no path led to that
    // file.
    EXPECT_THAT(r.body, ::testing::Not(HasSubstr("root:")));
  }
  EXPECT_EQ(Get(port_, "/api/v1/race").status, 200) << "the server still serves";
}

TEST_F(LiveServerTest, RefusesConnectionsOverTheLimitAndClosesIdleOnes) {
  LiveLimits limits;
  limits.maxConnections = 3;
  limits.idleMs = 600;
  StartServer(limits);
  std::vector<std::unique_ptr<QTcpSocket>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<QTcpSocket>());
    held.back()->connectToHost(QStringLiteral("127.0.0.1"), port_);
    ASSERT_TRUE(held.back()->waitForConnected(2000));
    held.back()->write("GET / HT");  // a head that never ends
    held.back()->waitForBytesWritten(1000);
  }
  // Gives the server time to count the three connections, yet stays well below the 600 ms idle
  // limit, after which their places would be free again.
  QThread::msleep(100);
  const HttpReply refused = Get(port_, "/api/v1/race", {}, 2000);
  EXPECT_EQ(refused.status, 503);
  EXPECT_TRUE(refused.closed);

  // The idle ones are closed, and their places free again.
  for (auto& s : held) {
    // Without an event loop the socket notices the server's close only inside a wait call, so the
    // state is checked between short waits.
    QElapsedTimer t;
    t.start();
    while (s->state() == QAbstractSocket::ConnectedState && !t.hasExpired(3000)) s->waitForReadyRead(50);
    EXPECT_NE(s->state(), QAbstractSocket::ConnectedState);
  }
  // A place may come free slightly after the client sees the close, so the request is repeated
  // until it gets through.
  EXPECT_TRUE(WaitFor([&] { return Get(port_, "/api/v1/race", {}, 2000).status == 200; }, 3000));
}

TEST_F(LiveServerTest, ClientsThatNeverReadDelayNoOne) {
  StartServer({}, true);
  // Makes sure the long names really gave a large page; with a small one the clients below would
  // put no load on the server.
  ASSERT_GT(docs_.page.size(), 1'000'000u);
  // Clients that ask for the page and read none of it. (Loopback's buffers
  // take a page this size whole; the idle close of a client that stops
  // taking bytes is the same sweep the test above drives.)
  std::vector<std::unique_ptr<QTcpSocket>> stuck;
  for (int i = 0; i < 10; ++i) {
    stuck.push_back(std::make_unique<QTcpSocket>());
    stuck.back()->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    // Lets Qt hold no more than one byte of the reply, so the rest of the page stays outside this
    // process's socket object.
    stuck.back()->setReadBufferSize(1);
    stuck.back()->connectToHost(QStringLiteral("127.0.0.1"), port_);
    ASSERT_TRUE(stuck.back()->waitForConnected(2000));
    stuck.back()->write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    stuck.back()->waitForBytesWritten(1000);
  }
  QThread::msleep(100);
  // One clock covers two requests, a publish and the version change, so a server held up by the
  // ten clients at any of these steps goes over the limit.
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(Get(port_, "/api/v1/race").body, docs_.race);
  const LiveDocuments stored = StoreHeat();
  EXPECT_TRUE(WaitFor([&] { return server_->Version() == stored.version; }, 2000));
  EXPECT_EQ(Get(port_, "/api/v1/race").body, stored.race);
  EXPECT_LT(t.elapsed(), 1500);
}

TEST_F(LiveServerTest, ATakenPortIsReportedAndAddressesNameTheBoundOne) {
  StartServer();
  LiveServer second;
  const Status s = second.Start(port_, QHostAddress(QHostAddress::LocalHost));
  EXPECT_TRUE(s.failed());
  EXPECT_FALSE(s.message().empty());
  EXPECT_FALSE(second.IsRunning());
  const QList<QUrl> urls = server_->Addresses();
  // The server is bound to the loopback address alone, so there is exactly one URL to name.
  ASSERT_EQ(urls.size(), 1);
  EXPECT_EQ(urls[0].toString().toStdString(), "http://127.0.0.1:" + std::to_string(port_) + "/");
}

}  // namespace

}  // namespace zelta
