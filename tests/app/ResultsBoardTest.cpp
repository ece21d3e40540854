// The Results Board as a director opens it from the View menu: a heat stored
// through Enter Results reaches it within a second, the board never takes
// the keyboard, and the race's html/live folder follows too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ListWindowsSupport.h"
#include "app/board/LiveAddressWindow.h"
#include "app/board/LiveFeed.h"
#include "app/board/ResultsBoard.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "scoring/EnterResultsForm.h"
#include "support/DialogHands.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

using Field = EnterResultsForm::Field;

void TypeIn(QDialog* dlg, Field field, int lane, const QString& text) {
  Type(EditOf(dlg, Named("spin", EnterResultsForm::ControlOf(field, lane)).c_str()), text);
}

// Lets the board's gathering of refresh hints run out, up to a second.
bool ShowsWithinASecond(ResultsBoard* board, const QString& text) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (board->ShownText().contains(text)) return true;
  }
  return false;
}

class BoardWindows : public RaceWindowTest {
 protected:
  void SetUp() override {
    RaceWindowTest::SetUp();
    build.race.classUsed = {1, 0, 0};
    build.race.awardPlaces = 3;
    build.race.breakout[0].SetParts(2, 5, 0);
    const char* names[][2] = {{"Al", "Adams"}, {"Bo", "Baker"}, {"Cy", "Clark"}, {"Dee", "Dunn"}};
    for (int i = 0; i < 4; ++i) build.Pilot(names[i][0], names[i][1], 0, 12 + i);
    for (const auto& lanes : {std::array<int, 4>{1, 2, 3, 4}, std::array<int, 4>{4, 3, 2, 1}}) {
      build.Round(0, {lanes});
      HALVOMatrix& m = build.race.matrix.ClassMatrix(0);
      m.RoundAt(m.rounds.size() - 1)->valueD = 4;
    }
    std::filesystem::create_directory(folder / "html");
    Open();
  }
};

TEST_F(BoardWindows, AStoredHeatReachesTheBoardAndHtmlLive) {
  QWidget* before = QApplication::activeWindow();
  Frame()->Run(cmd::kResultsBoard);
  ResultsBoard* board = app->Live()->Board();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), before);  // the director's window keeps the keys
  const QString start = board->ShownText();
  EXPECT_TRUE(start.contains("Bronze")) << start.toStdString();
  EXPECT_TRUE(start.contains("1.1")) << start.toStdString();  // up next
  EXPECT_FALSE(start.contains("Last Heat"));

  // Heat 1.1 stored through Enter Results: Adams wins.
  driver.Then("EnterResultsDlg", [](QDialog* dlg) {
    const char* times[] = {"35", "36", "37", "38"};
    for (int lane = 0; lane < 4; ++lane) {
      TypeIn(dlg, Field::Minutes, lane, "2");
      TypeIn(dlg, Field::Seconds, lane, times[lane]);
      TypeIn(dlg, Field::Hundredths, lane, "0");
      TypeIn(dlg, Field::Finish, lane, QString::number(lane + 1));
    }
    Press(dlg, QDialogButtonBox::Ok);
  });
  driver.Then("VerifyScoresDlg", [](QDialog* dlg) { Press(dlg, QDialogButtonBox::Ok); });
  QTreeView* view = Heats()->View();
  Key(view, Qt::Key_Return);  // the first heat is current
  Settle();
  EXPECT_EQ(driver.Left(), 0u);

  ASSERT_TRUE(ShowsWithinASecond(board, "Last Heat 1.1")) << board->ShownText().toStdString();
  const QString shown = board->ShownText();
  EXPECT_TRUE(shown.contains("2:35.00")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("2.1")) << "the next heat";
  EXPECT_FALSE(shown.contains("\n1.1\n")) << "a flown heat is no longer up next";
  // The standings rank the round's points: Adams first.
  EXPECT_LT(shown.indexOf("Al Adams"), shown.indexOf("Dee Dunn"));

  // The static site beside the race has the heat too.
  app->Live()->WaitForSite();
  std::ifstream heats(folder / "html/live/heats.json");
  std::stringstream json;
  json << heats.rdbuf();
  EXPECT_NE(json.str().find("2:35.00"), std::string::npos) << json.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "html/live/index.html"));

  // The text grows with the board: about 36 px at 1080 lines.
  board->showNormal();
  board->resize(1920, 1080);
  EXPECT_GE(board->StandingsPixels(), 36);
  // Closing the race closes the board.
  app->CloseRace();
  Settle();
  EXPECT_EQ(app->Live()->Board(), nullptr);
}

// File > Share Live Results...: the port the director chose, this computer
// only unless ticked; the address as text and as a QR code, and the server
// answering with the race's standings until Stop Sharing.
TEST_F(BoardWindows, SharingServesTheResultsAndShowsWhereToFindThem) {
  quint16 port = 0;
  {
    QTcpServer probe;  // a port free just now
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  driver.Then("ShareLiveDlg", [port](QDialog* dlg) {
    EXPECT_EQ(EditOf(dlg, "spin6650")->text(), "8080");
    EXPECT_FALSE(Control<QCheckBox>(dlg, "check6651")->isChecked());  // this computer only
    Type(EditOf(dlg, "spin6650"), QString::number(port));
    Press(dlg, QDialogButtonBox::Ok);
  });
  Frame()->Run(cmd::kShareLive);
  Settle();
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_TRUE(prompter.Texts().empty());
  LiveFeed* live = app->Live();
  ASSERT_TRUE(live->Sharing());
  LiveAddressWindow* window = live->AddressWindow();
  ASSERT_NE(window, nullptr);
  const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
  EXPECT_TRUE(window->AddressText().contains(url)) << window->AddressText().toStdString();
  const QLabel* code = window->findChild<QLabel*>("qrCode");
  ASSERT_NE(code, nullptr);
  EXPECT_FALSE(code->pixmap().isNull());
  EXPECT_EQ(settings.GetInt("Live", "Port", 0), port);

  // A phone's request, answered from the snapshot on the server's own thread.
  QNetworkAccessManager net;
  QNetworkReply* reply = net.get(QNetworkRequest(QUrl(url + "api/v1/standings")));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  EXPECT_TRUE(reply->readAll().contains("\"rows\""));
  reply->deleteLater();

  window->findChild<QPushButton*>("stopSharing")->click();
  Settle();
  EXPECT_FALSE(live->Sharing());
}

}  // namespace

}  // namespace zelta
