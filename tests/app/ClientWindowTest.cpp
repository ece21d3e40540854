// The area behind the child windows: its board and texts as grabbed on
// screen, the plane's flights walked step by step, and the masked drawing of
// the plane pictures.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <vector>

#include "app/shell/AppPictures.h"
#include "app/shell/CMdiClientWnd.h"
#include "app/shell/KelBitmap.h"

namespace zelta {

namespace {

// Timers that never fire within a test: the flights are walked by hand.
constexpr int kNever = 1000000;

struct Area {
  explicit Area(QSize size) {
    wnd.SetTexts(QStringLiteral(" Pylon "), QStringLiteral("Racing"), QStringLiteral("Brush Script MT"),
                 QStringLiteral("Brush Script MT"));
    wnd.SetAnimationIntervals(kNever, kNever, kNever);
    wnd.SetMayFly([this] { return mayFly; });
    wnd.resize(size);
    wnd.show();
  }
  QImage Grab() { return wnd.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  bool mayFly = true;
  CMdiClientWnd wnd;
};

struct Position {
  int x, y;
  bool operator==(const Position&) const = default;
};

std::vector<Position> WalkFlight(CMdiClientWnd& wnd) {
  std::vector<Position> seen;
  wnd.Tick();
  while (wnd.Flying()) {
    seen.push_back({wnd.PlaneRect().x(), wnd.PlaneRect().y()});
    wnd.Step();
  }
  return seen;
}

}  // namespace

class ClientBoard : public ::testing::TestWithParam<QSize> {};

// Five squares across and five down, black in the corners, stretched to the
// whole area; sampled near each square's corners so a board of the wrong
// size or count shows. The middle band, where the texts are, is left out.
TEST_P(ClientBoard, StretchesFiveByFiveWithBlackCorners) {
  Area area(GetParam());
  const QImage img = area.Grab();
  ASSERT_EQ(img.size(), GetParam());
  const int w = img.width(), h = img.height();
  for (int row : {0, 1, 3, 4}) {
    for (int col = 0; col < 5; ++col) {
      const QRect sq(QPoint(col * w / 5, row * h / 5), QPoint((col + 1) * w / 5 - 1, (row + 1) * h / 5 - 1));
      const QRgb want = (row + col) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      for (QPoint at : {sq.center(), sq.topLeft() + QPoint(2, 2), sq.bottomRight() - QPoint(2, 2),
                        QPoint(sq.left() + 2, sq.bottom() - 2), QPoint(sq.right() - 2, sq.top() + 2)}) {
        EXPECT_EQ(img.pixel(at), want)
            << "row " << row << " col " << col << " at " << at.x() << "," << at.y();
      }
    }
  }
  // The middle row's outer squares lie clear of the texts.
  EXPECT_EQ(img.pixel(w / 10, h / 2 + h / 20), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(w - w / 10, h / 2 + h / 20), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(w / 5 + 2, h / 2 + h / 20), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, ClientBoard, ::testing::Values(QSize(500, 400), QSize(1030, 330)));

TEST(ClientWindow, RepaintsTheBoardAfterAResize) {
  Area area(QSize(400, 300));
  area.wnd.resize(700, 500);
  const QImage img = area.Grab();
  // At 400 x 300 this point lay in the white second column; now it is in
  // the black first one.
  EXPECT_EQ(img.pixel(130, 30), qRgb(0, 0, 0));
  EXPECT_EQ(img.pixel(150, 30), qRgb(255, 255, 255));
}

// The five title letters in red, magenta, green, cyan and blue above the
// middle, the first line in magenta and the second in red below it.
TEST(ClientWindow, DrawsTitleAndMessagesInTheirColours) {
  Area area(QSize(800, 600));
  const QImage img = area.Grab();
  auto found = [&](QRgb colour, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 200; x < 600; ++x)
        if (img.pixel(x, y) == colour) return true;
    return false;
  };
  const int titleBase = 300 - 32, msg3Base = 300 + 32;
  for (QRgb c : {qRgb(255, 0, 0), qRgb(255, 0, 255), qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(0, 0, 255)}) {
    EXPECT_TRUE(found(c, titleBase - 30, titleBase + 1)) << std::hex << c;
  }
  EXPECT_TRUE(found(qRgb(255, 0, 255), 300 - 22, 301));
  EXPECT_TRUE(found(qRgb(255, 0, 0), msg3Base - 22, msg3Base + 1));
}

TEST(ClientWindow, MissingFacesFallBackToAnInstalledItalicFace) {
  for (const char* face : {"Hobbit", "Brush Script MT", "No Such Face 4711", ""}) {
    for (bool title : {true, false}) {
      const QFont f = ClientWindowFont(QString::fromLatin1(face), 24, title);
      const QFontInfo info(f);
      EXPECT_TRUE(QFontDatabase::hasFamily(info.family())) << face << " -> " << info.family().toStdString();
      EXPECT_TRUE(info.italic()) << face;
      EXPECT_EQ(info.pixelSize(), 24) << face;
    }
  }
  // An installed face is used as it is.
  const QString installed = QFontDatabase::families().value(0);
  ASSERT_FALSE(installed.isEmpty());
  EXPECT_EQ(ClientWindowFont(installed, 20, false).family(), installed);
}

// --- The plane's flights -----------------------------------------------------------

TEST(ClientWindow, TickTimerStartsWithTheFirstSizeChange) {
  CMdiClientWnd wnd;
  EXPECT_FALSE(wnd.Ticking());
  wnd.resize(300, 200);
  wnd.show();
  EXPECT_TRUE(wnd.Ticking());
  EXPECT_EQ(wnd.Direction(), 1);
}

TEST(ClientWindow, NoFlightWhileTheConditionFails) {
  Area area(QSize(800, 600));
  area.mayFly = false;
  for (int i = 0; i < 3; ++i) area.wnd.Tick();
  EXPECT_FALSE(area.wnd.Flying());
  EXPECT_TRUE(area.wnd.PlaneRect().isEmpty());
  EXPECT_EQ(area.wnd.FlightsFlown(), 0);
  EXPECT_EQ(area.wnd.Direction(), 1);
}

// Six positions per flight, three for each frame, then the direction flips;
// the next flight goes the other way.
TEST(ClientWindow, FlightsFollowTheirPositionsAndAlternate) {
  Area area(QSize(800, 600));
  const int w = PlanePicture(AppPicture::kPlaneRight).width();
  const int W = 800, y = 600 / 3, d = (w + W) / 3;

  EXPECT_EQ(WalkFlight(area.wnd),
            (std::vector<Position>{{0, y}, {d, y}, {2 * d, y}, {0, y}, {d, y}, {2 * d, y}}));
  EXPECT_EQ(area.wnd.Direction(), 0);
  EXPECT_EQ(area.wnd.FlightsFlown(), 1);
  EXPECT_TRUE(area.wnd.PlaneRect().isEmpty());

  EXPECT_EQ(WalkFlight(area.wnd),
            (std::vector<Position>{
                {W - d, y}, {W - 2 * d, y}, {W - 3 * d, y}, {W - d, y}, {W - 2 * d, y}, {W - 3 * d, y}}));
  EXPECT_EQ(area.wnd.Direction(), 1);
  EXPECT_EQ(area.wnd.FlightsFlown(), 2);
}

// 100 ms at each position, the first frame's last one 250 ms longer; the
// pictures are the direction's two frames in order.
TEST(ClientWindow, FlightPacingAndPictures) {
  Area area(QSize(640, 480));
  area.wnd.SetAnimationIntervals(kNever, 100, 250);
  const QImage first = PlanePicture(AppPicture::kPlaneRight),
               second = PlanePicture(AppPicture::kPlaneRightNext);
  const QImage background = area.Grab();
  area.wnd.Tick();
  std::vector<int> delays;
  for (int step = 0; area.wnd.Flying(); ++step) {
    delays.push_back(area.wnd.NextStepDelay());
    const QImage shown = area.Grab();
    const QImage& picture = step < 3 ? first : second;
    const QRect r = area.wnd.PlaneRect();
    ASSERT_EQ(r.size(), picture.size());
    // Every visible pixel of the plane is the picture's, except under its
    // green, where the board shows through.
    int mismatches = 0;
    for (int py = 0; py < r.height(); ++py)
      for (int px = 0; px < r.width(); ++px) {
        const QPoint at = r.topLeft() + QPoint(px, py);
        if (!shown.rect().contains(at)) continue;
        const QRgb src = picture.pixel(px, py);
        const QRgb want = (src & 0xFFFFFF) == 0x00FF00 ? background.pixel(at) : src | 0xFF000000;
        if (shown.pixel(at) != want) ++mismatches;
      }
    EXPECT_EQ(mismatches, 0) << "step " << step;
    area.wnd.Step();
  }
  EXPECT_EQ(delays, (std::vector<int>{100, 100, 350, 100, 100, 100}));
  EXPECT_EQ(area.Grab(), background);
}

TEST(ClientWindow, FlightEndsAtOnceWhenADocumentAppears) {
  Area area(QSize(800, 600));
  area.wnd.Tick();
  area.wnd.Step();
  ASSERT_TRUE(area.wnd.Flying());
  const QImage withPlane = area.Grab();

  area.mayFly = false;
  area.wnd.Step();
  EXPECT_FALSE(area.wnd.Flying());
  EXPECT_TRUE(area.wnd.PlaneRect().isEmpty());
  EXPECT_EQ(area.wnd.NextStepDelay(), 0);
  EXPECT_EQ(area.wnd.Direction(), 0);  // the flight had started
  // The plane is gone from the screen.
  const QImage after = area.Grab();
  EXPECT_NE(after, withPlane);
  area.mayFly = true;
  area.wnd.Tick();
  area.wnd.StopFlight();
  EXPECT_EQ(area.Grab(), after);
}

TEST(ClientWindow, TickDuringAFlightDoesNotRestartIt) {
  Area area(QSize(800, 600));
  area.wnd.Tick();
  area.wnd.Step();
  const QRect at = area.wnd.PlaneRect();
  area.wnd.Tick();
  EXPECT_EQ(area.wnd.PlaneRect(), at);
  EXPECT_EQ(area.wnd.FlightsFlown(), 1);
}

// --- KelBitmap -------------------------------------------------------------------------

// Exactly the transparent colour leaves the destination as it was; anything
// else, however near, is copied. Colour 0 (or black) copies everything.
TEST(KelBitmap, DrawsAllButExactlyTheTransparentColour) {
  struct Case {
    QRgb transparent;
    QRgb pixel;
    bool copied;
  } const cases[] = {
      {kPlaneBackground, qRgb(0, 255, 0), false},
      {kPlaneBackground, qRgb(0, 254, 0), true},
      {kPlaneBackground, qRgb(1, 255, 0), true},
      {kPlaneBackground, qRgb(0, 255, 1), true},
      {kPlaneBackground, qRgb(200, 20, 20), true},
      {0x0000FF00, qRgb(0, 255, 0), false},
      {0, qRgb(0, 255, 0), true},
      {0, qRgb(0, 0, 0), true},
      {qRgb(0, 0, 0), qRgb(0, 0, 0), true},
  };
  const QRgb under = qRgb(12, 34, 56);
  for (const Case& c : cases) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(c.pixel);
    picture.setPixel(0, 0, qRgb(90, 90, 90));
    QImage dest(6, 5, QImage::Format_RGB32);
    dest.fill(under);
    {
      QPainter p(&dest);
      KelBitmap(picture).Draw(p, 2, 1, c.transparent);
    }
    EXPECT_EQ(dest.pixel(2, 1), qRgb(90, 90, 90));
    EXPECT_EQ(dest.pixel(3, 2), c.copied ? c.pixel : under) << std::hex << c.transparent << " " << c.pixel;
    EXPECT_EQ(dest.pixel(1, 1), under);
    EXPECT_EQ(dest.pixel(5, 3), under);
  }
}

// The picture keeps its pixel size and lands where the painter's transform
// puts (x, y).
TEST(KelBitmap, DrawsUnscaledAtTheMappedPoint) {
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.fill(qRgb(200, 0, 0));
  QImage dest(20, 20, QImage::Format_RGB32);
  dest.fill(Qt::white);
  {
    QPainter p(&dest);
    p.translate(4, 2);
    p.scale(3, 3);
    KelBitmap(picture).Draw(p, 2, 2, kPlaneBackground);
  }
  EXPECT_EQ(dest.pixel(10, 8), qRgb(200, 0, 0));
  EXPECT_EQ(dest.pixel(11, 9), qRgb(200, 0, 0));
  EXPECT_EQ(dest.pixel(12, 10), qRgb(255, 255, 255));
}

}  // namespace zelta
