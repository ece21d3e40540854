// Two copies of the real program started in one folder: the second ends by
// itself, saying which copy holds the roster; a copy killed with the roster
// held leaves nothing that keeps the next one out.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include "common/Texts.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace {

class TwoCopies : public ::testing::Test {
 protected:
  TwoCopies() {
    QDir().mkpath(Path("races"));
    // A user who answered the shortcut question long ago.
    QSettings ini(Path("config/Kelvane/ZELTARace.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Switches/First Time"), 3);
    ini.sync();
  }
  ~TwoCopies() override {
    for (QProcess* p : {&a, &b, &c}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
    }
  }

  QString Path(const std::string& name) const { return QString::fromStdString(folder / name); }

  void Start(QProcess& copy) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), Path(""));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("config"));
    env.insert(QStringLiteral("ZELTARACE_INSTANCE"), Path("socket"));
    copy.setProcessEnvironment(env);
    copy.setWorkingDirectory(Path("races"));
    copy.start(QStringLiteral(ZELTA_BINARY_DIR "/src/ZELTARace"), {});
    ASSERT_TRUE(copy.waitForStarted(10000));
  }

  // A copy is up once it takes desktop opens (the last of its start).
  bool WaitUntilServing(QProcess& copy) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000 && copy.state() == QProcess::Running) {
      QLocalSocket probe;
      probe.connectToServer(Path("socket"));
      if (probe.waitForConnected(200)) return true;
      QThread::msleep(50);
    }
    return false;
  }

  ScratchFolder folder;
  QProcess a, b, c;
};

TEST_F(TwoCopies, TheSecondEndsNamingTheFirstAndADeadCopyKeepsNobodyOut) {
  Start(a);
  ASSERT_TRUE(WaitUntilServing(a));

  Start(b);
  ASSERT_TRUE(b.waitForFinished(20000)) << "the second copy kept running";
  EXPECT_EQ(b.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(b.exitCode(), 0);
  const std::string said = b.readAllStandardError().toStdString();
  const std::string expected =
      FormatText(6311, (folder / "races").c_str(), std::to_string(a.processId()).c_str(),
                 QSysInfo::machineHostName().toStdString().c_str());
  EXPECT_NE(said.find(expected), std::string::npos) << said;
  // The first runs on with its socket.
  EXPECT_EQ(a.state(), QProcess::Running);
  EXPECT_TRUE(WaitUntilServing(a));

  // Killed, the first leaves its lock and socket behind; the next start takes both.
  a.kill();
  a.waitForFinished();
  ASSERT_TRUE(QFile::exists(Path("races/ZELTA_Pilots.HLV.lock")));
  Start(c);
  ASSERT_TRUE(WaitUntilServing(c)) << c.readAllStandardError().toStdString();
  QFile lock(Path("races/ZELTA_Pilots.HLV.lock"));
  ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
  EXPECT_EQ(lock.readLine().trimmed().toLongLong(), c.processId());
}

}  // namespace

}  // namespace zelta
