// RaceTool serve: the built program follows a race file that is saved anew.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "HttpClient.h"
#include "LiveRace.h"
#include "race/records/HALVOHeat.h"
#include "support/JsonValue.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using ::testing::HasSubstr;

// The tests run the program from the build folder, so RaceTool has to be built before them.
const QString kRaceTool = QStringLiteral(ZELTA_BINARY_DIR "/src/RaceTool");

// Starts RaceTool serve on a free port; the port it serves on, 0 when it did not start.
quint16 StartServe(QProcess& p, const std::string& file) {
  p.start(kRaceTool, {QStringLiteral("serve"), QString::fromStdString(file), QStringLiteral("--port"),
                      QStringLiteral("0")});
  if (!p.waitForStarted(5000)) return 0;
  // Output is collected over several reads, as the address may arrive in parts.
  QString out;
  QElapsedTimer t;
  t.start();
  // The slash after the digits is needed: without it a port cut off between two reads, such as 54
  // of 54321, would already match.
  static const QRegularExpression where(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/"));
  while (!t.hasExpired(10'000)) {
    p.waitForReadyRead(100);
    out += QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = where.match(out);
    if (m.hasMatch()) return static_cast<quint16>(m.captured(1).toUInt());
    // Checked after the match, so the last output of a program that has just ended is still looked
    // at before giving up.
    if (p.state() == QProcess::NotRunning) break;
  }
  return 0;
}

TEST(ServeCommandTest, PushesTheNewVersionWhenTheRaceFileIsSavedAndEndsOnCtrlC) {
  ScratchFolder dir;
  auto race = MakeLiveRace();
  // SaveAs also settles the file that the later calls of Save write to, which is the one the
  // server follows.
  ASSERT_THAT(race->SaveAs(dir / "cup.rwr"), IsOk());
  QProcess serve;
  const quint16 port = StartServe(serve, dir / "cup.rwr");
  ASSERT_NE(port, 0) << serve.readAllStandardError().toStdString();

  const JsonValue before = JsonValue::Parse(Get(port, "/api/v1/heats").body);
  EXPECT_EQ(before["classes"][0]["lastHeat"]["id"].Str(), "2.1");
  // The version the waiting client claims to have. The request below stays open as long as the
  // server's version equals it.
  const int64_t version = before["version"].Int();

  QTcpSocket waiting;
  waiting.connectToHost(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(waiting.waitForConnected(2000));
  waiting.write(
      ("GET /api/v1/events?since=" + std::to_string(version) + " HTTP/1.1\r\nHost: x\r\n\r\n").c_str());
  waiting.waitForBytesWritten(2000);
  EXPECT_FALSE(waiting.waitForReadyRead(300));

  // Another program stores heat 2.2 and saves (a new file renamed over the old).
  HALVOHeat& h = *race->matrix.ClassMatrix(0).rounds[1]->heats[1];
  h.complete = 1;
  h.changeTime = 1'700'003'000;
  ASSERT_THAT(race->Save(), IsOk());

  std::string got;
  QElapsedTimer t;
  t.start();
  while (got.find("}\n") == std::string::npos && !t.hasExpired(5000)) {
    waiting.waitForReadyRead(100);
    got += waiting.readAll().toStdString();
  }
  // The 2 seconds cover the whole way: noticing the new file, reading it, publishing the race and
  // answering the open request.
  EXPECT_LT(t.elapsed(), 2000);
  const JsonValue pushed = JsonValue::Parse(ParseReply(got).body);
  EXPECT_NE(pushed["version"].Int(), version);
  const JsonValue after = JsonValue::Parse(Get(port, "/api/v1/heats").body);
  // The pushed number and the document fetched after it must agree, or a client would fetch again
  // or keep old data.
  EXPECT_EQ(after["version"].Int(), pushed["version"].Int());
  EXPECT_EQ(after["classes"][0]["lastHeat"]["id"].Str(), "2.2");

  // A second save is followed as well: the watch survives the rename.
  race->PilotByNumber(1)->firstName = "Annabel";
  ASSERT_THAT(race->Save(), IsOk());
  QElapsedTimer t2;
  t2.start();
  // Nobody is waiting on events this time, so the standings are asked for again and again until
  // the new first name appears.
  bool renamed = false;
  while (!renamed && !t2.hasExpired(5000)) {
    renamed = Get(port, "/api/v1/standings").body.find("Annabel") != std::string::npos;
    if (!renamed) QThread::msleep(50);
  }
  EXPECT_TRUE(renamed);

  ::kill(static_cast<pid_t>(serve.processId()), SIGINT);
  ASSERT_TRUE(serve.waitForFinished(5000));
  // A process killed by the signal itself would count as crashed. A normal exit with 0 shows that
  // the program took the signal and ended on its own.
  EXPECT_EQ(serve.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(serve.exitCode(), 0);
}

TEST(ServeCommandTest, ExitsWithStatusOneWhenThePortIsTakenOrTheFileCannotBeRead) {
  ScratchFolder dir;
  ASSERT_THAT(MakeLiveRace()->SaveAs(dir / "cup.rwr"), IsOk());
  dir.Write("broken.rwr", "not a race");
  // Listens on a port picked by the system and keeps it until the test ends, so the first case is
  // sure to find it in use.
  QTcpServer taken;
  ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
  struct Case {
    const char* what;
    QStringList args;
    const char* message;
  };
  const Case cases[] = {
      {"port taken",
       {"serve", QString::fromStdString(dir / "cup.rwr"), "--port", QString::number(taken.serverPort())},
       "cannot be served on 127.0.0.1 port"},
      {"no such file", {"serve", QString::fromStdString(dir / "missing.rwr")}, "missing.rwr"},
      {"not a race file", {"serve", QString::fromStdString(dir / "broken.rwr")}, "broken.rwr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess p;
    p.start(kRaceTool, c.args);
    // serve normally runs on, so ending by itself within the time is part of what is tested.
    ASSERT_TRUE(p.waitForFinished(10'000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_THAT(p.readAllStandardError().toStdString(), HasSubstr(c.message));
  }
  QProcess usage;
  usage.start(kRaceTool, {"serve", QString::fromStdString(dir / "cup.rwr"), "--bind", "nowhere"});
  ASSERT_TRUE(usage.waitForFinished(10'000));
  // A wrong argument gives 2, apart from the 1 for a port or file that fails at run time; the race
  // file here is a good one.
  EXPECT_EQ(usage.exitCode(), 2);
}

}  // namespace

}  // namespace zelta
