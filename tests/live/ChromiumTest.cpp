// The phone page in a real browser: headless Chromium at a phone's size
// follows RaceTool serve while the race file is saved with one more heat.
// The page is read through Chromium's DevTools protocol while it runs (a
// --dump-dom would end the page's requests at its load).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWebSocket>

#include "HttpClient.h"
#include "LiveRace.h"
#include "race/records/HALVOHeat.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

const char kChromium[] = "/usr/bin/chromium";

// Reads lines of a process's output until one matches; the first group.
QString WaitForLine(QProcess& p, QProcess::ProcessChannel channel, const QRegularExpression& re, int ms) {
  p.setReadChannel(channel);
  QString seen;
  QElapsedTimer t;
  t.start();
  while (!t.hasExpired(ms)) {
    if (!p.canReadLine() && !p.waitForReadyRead(100)) {
      if (p.state() == QProcess::NotRunning) break;
      continue;
    }
    while (p.canReadLine()) {
      const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readLine()));
      if (m.hasMatch()) return m.captured(1);
    }
  }
  return {};
}

// One page of the browser, driven over its DevTools web socket.
class DevToolsPage {
 public:
  bool Open(const QString& url) {
    QEventLoop loop;
    QObject::connect(&socket_, &QWebSocket::connected, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket_.open(QUrl(url));
    loop.exec();
    error_ = socket_.errorString();
    return socket_.state() == QAbstractSocket::ConnectedState;
  }
  // The value of a JavaScript expression in the page (a string or number).
  QJsonValue Evaluate(const QString& expression) {
    const int id = ++lastId_;
    QJsonObject params{{"expression", expression}, {"returnByValue", true}};
    socket_.sendTextMessage(QString::fromUtf8(
        QJsonDocument(QJsonObject{{"id", id}, {"method", "Runtime.evaluate"}, {"params", params}})
            .toJson(QJsonDocument::Compact)));
    QJsonValue result;
    QEventLoop loop;
    auto c = QObject::connect(&socket_, &QWebSocket::textMessageReceived, &loop, [&](const QString& message) {
      const QJsonObject reply = QJsonDocument::fromJson(message.toUtf8()).object();
      if (reply.value("id").toInt() != id) return;
      result = reply.value("result").toObject().value("result").toObject().value("value");
      loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return result;
  }

  QString Error() const { return error_; }

 private:
  QWebSocket socket_;
  QString error_;
  int lastId_ = 0;
};

// Evaluates until the expression gives true, or ms pass; the time it took, -1 never.
qint64 WaitUntil(DevToolsPage& page, const QString& expression, int ms) {
  QElapsedTimer t;
  t.start();
  while (!t.hasExpired(ms)) {
    if (page.Evaluate(expression).toBool()) return t.elapsed();
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return -1;
}

TEST(ChromiumTest, ThePageShowsAStoredHeatWithin2sAndNamesAsText) {
  if (::access(kChromium, X_OK) != 0)
    GTEST_SKIP() << "Chromium is not installed (scripts/dev.sh installs it)";
  ScratchFolder dir;
  auto race = MakeLiveRace();
  ASSERT_THAT(race->SaveAs(dir / "cup.rwr"), IsOk());

  QProcess serve;
  serve.start(QStringLiteral(ZELTA_BINARY_DIR "/src/RaceTool"),
              {"serve", QString::fromStdString(dir / "cup.rwr"), "--port", "0"});
  const QString port =
      WaitForLine(serve, QProcess::StandardOutput,
                  QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/")), 10'000);
  ASSERT_FALSE(port.isEmpty());

  QStringList args = {"--headless",
                      "--disable-gpu",
                      "--user-data-dir=" + QString::fromStdString(dir / "profile"),
                      "--window-size=390,844",
                      "--remote-debugging-port=0",
                      "--remote-allow-origins=*",
                      "--no-first-run",
                      QStringLiteral("http://127.0.0.1:%1/").arg(port)};
  // As root Chromium runs only without its sandbox.
  if (::geteuid() == 0) args.prepend("--no-sandbox");
  QProcess chromium;
  chromium.start(QString::fromLatin1(kChromium), args);
  const QString devtools = WaitForLine(
      chromium, QProcess::StandardError,
      QRegularExpression(QStringLiteral("DevTools listening on ws://127\\.0\\.0\\.1:(\\d+)/")), 30'000);
  ASSERT_FALSE(devtools.isEmpty()) << "Chromium did not start";

  QString pageSocket;
  for (QElapsedTimer t;
       pageSocket.isEmpty() && (t.isValid() || (t.start(), true)) && !t.hasExpired(10'000);) {
    // The Host header names the port: the addresses in the list are built from it.
    const HttpReply list =
        SendRaw(static_cast<quint16>(devtools.toUInt()),
                "GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + devtools.toStdString() + "\r\n\r\n", 1000);
    for (const QJsonValue& target : QJsonDocument::fromJson(QByteArray::fromStdString(list.body)).array()) {
      if (target["type"].toString() == "page" && target["url"].toString().contains(port))
        pageSocket = target["webSocketDebuggerUrl"].toString();
    }
  }
  ASSERT_FALSE(pageSocket.isEmpty());
  DevToolsPage page;
  ASSERT_TRUE(page.Open(pageSocket)) << pageSocket.toStdString() << ": " << page.Error().toStdString();

  // Loaded, the script has run (it marks the chosen class), heat 2.1 last.
  const QString lastHeat = "document.querySelector('#c0 h4') && document.querySelector('#c0 h4').textContent";
  ASSERT_GE(WaitUntil(page, "!!document.querySelector('a.on') && " + lastHeat + " === 'Heat 2.1'", 15'000),
            0);
  // Give the script time to send its wait on the events.
  ASSERT_GE(WaitUntil(page,
                      "performance.getEntriesByType('resource').some(e => e.name.includes('/events'))"
                      " || document.readyState === 'complete'",
                      5000),
            0);
  QEventLoop settle;
  QTimer::singleShot(500, &settle, &QEventLoop::quit);
  settle.exec();

  HALVOHeat& h = *race->matrix.ClassMatrix(0).rounds[1]->heats[1];
  h.complete = 1;
  h.laneFinish[0] = 1;
  h.laneTime[0].SetTotal(5432);
  h.changeTime = 1'700'004'000;
  ASSERT_THAT(race->Save(), IsOk());
  const qint64 took = WaitUntil(page, lastHeat + " === 'Heat 2.2'", 5000);
  EXPECT_GE(took, 0) << "the page never showed heat 2.2";
  EXPECT_LT(took, 2000);
  EXPECT_TRUE(page.Evaluate("document.querySelector('#c0 .heat').textContent.includes('0:54.32')").toBool());

  // The pilot named as markup reads as text, and made no element.
  EXPECT_TRUE(
      page.Evaluate("document.body.textContent.includes('<img src=x onerror=alert(1)> Racer')").toBool());
  EXPECT_EQ(page.Evaluate("document.querySelectorAll('img').length").toInt(-1), 0);

  chromium.kill();
  chromium.waitForFinished(5000);
  ::kill(static_cast<pid_t>(serve.processId()), SIGINT);
  serve.waitForFinished(5000);
}

}  // namespace

}  // namespace zelta
