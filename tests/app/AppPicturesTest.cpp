// The program's own pictures: what the rest of the program relies on (sizes,
// the planes' transparent green, distinct buttons, pointer hot spots).
#include <gtest/gtest.h>

#include <QPixmap>
#include <map>

#include "app/shell/AppPictures.h"

namespace zelta {

namespace {

// Pixels that are part of the plane (not its transparent green).
int PlanePixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0x00FF00;
  return n;
}

}  // namespace

TEST(AppPictures, PlanesOnTransparentGreenFacingTheirWay) {
  const QImage left = PlanePicture(135), leftNext = PlanePicture(137);
  const QImage right = PlanePicture(139), rightNext = PlanePicture(138);
  for (const QImage* img : {&left, &leftNext, &right, &rightNext}) {
    ASSERT_EQ(img->size(), QSize(80, 40));
    EXPECT_EQ(img->pixel(0, 0), kPlaneBackground);
    EXPECT_EQ(img->pixel(79, 39), kPlaneBackground);
    EXPECT_GT(PlanePixels(*img), 300);
  }
  // The two frames differ; the right-facing ones mirror the left-facing.
  EXPECT_NE(left, leftNext);
  EXPECT_EQ(right, left.mirrored(true, false));
  EXPECT_EQ(rightNext, leftNext.mirrored(true, false));
  // The propeller, the tallest column of the first frame, is at the nose:
  // far left facing left, far right facing right.
  auto tallest = [](const QImage& img) {
    int best = 0, at = -1;
    for (int x = 0; x < img.width(); ++x) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y) n += (img.pixel(x, y) & 0xFFFFFF) != 0x00FF00;
      if (n > best) best = n, at = x;
    }
    return at;
  };
  EXPECT_LT(tallest(left), left.width() / 8);
  EXPECT_GT(tallest(right), right.width() * 7 / 8);
  EXPECT_TRUE(PlanePicture(136).isNull());
}

TEST(AppPictures, ToolbarButtonsAreDistinctAndSized) {
  const int commands[] = {57600, 57601, 57603, 57607, 32806, 32819, 32777,
                          32778, 32804, 32797, 32798, 32799, 420,   57664};
  std::map<QByteArray, int> seen;
  for (int command : commands) {
    const QIcon icon = ToolbarIcon(command);
    ASSERT_FALSE(icon.isNull()) << command;
    const QImage img = icon.pixmap(QSize(16, 15)).toImage();
    EXPECT_EQ(img.size(), QSize(16, 15)) << command;
    const QByteArray key(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    EXPECT_TRUE(seen.emplace(key, command).second) << command << " looks like " << seen[key];
  }
  for (int all : {422, 424, 426}) {
    EXPECT_EQ(ToolbarIcon(all).pixmap(QSize(16, 15)).toImage(),
              ToolbarIcon(420).pixmap(QSize(16, 15)).toImage());
  }
  EXPECT_TRUE(ToolbarIcon(32820).isNull());
}

TEST(AppPictures, ProgramIconInEverySize) {
  const QIcon icon = ProgramIcon();
  for (int size : {16, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    const QImage img = ProgramIconImage(size);
    EXPECT_EQ(img.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255) << size;
  }
  EXPECT_FALSE(AboutPicture().isNull());
}

TEST(AppPictures, PointersHaveTheirHotSpotAtTheFlagpoleTip) {
  for (int id : {235, 236, 237}) {
    const QCursor c = PointerCursor(id);
    ASSERT_EQ(c.shape(), Qt::BitmapCursor) << id;
    EXPECT_EQ(c.hotSpot(), QPoint(1, 1)) << id;
    EXPECT_GT(qAlpha(c.pixmap().toImage().pixel(1, 1)), 128) << id;
    EXPECT_EQ(c, PointerCursor(id));
  }
  EXPECT_FALSE(PointerCursor(235) == PointerCursor(236));
  EXPECT_EQ(PointerCursor(1).shape(), Qt::ArrowCursor);
}

TEST(AppPictures, RowPicturesAreDistinctAndTheirMaskColourShowsThrough) {
  const int drawn[] = {146, 155, 156, 157, 158, 162, 167, 172, 181, 238};
  std::map<QByteArray, int> seen;
  for (int id : drawn) {
    const QImage picture = ListPicture(id);
    ASSERT_EQ(picture.size(), QSize(16, 16)) << id;
    int mask = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) mask += picture.pixel(x, y) == kListMask;
    // Something is drawn, on the mask colour.
    EXPECT_GT(256 - mask, 40) << id;
    EXPECT_GT(mask, 0) << id;
    const QImage shown = ListIcon(id).pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(16, 16)) << id;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(qAlpha(shown.pixel(x, y)) == 0, picture.pixel(x, y) == kListMask)
            << id << " at " << x << "," << y;
      }
    const QByteArray key(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    EXPECT_TRUE(seen.emplace(key, id).second) << id << " looks like " << seen[key];
  }
  // The empty picture is all mask colour: a row without a mark shows nothing.
  const QImage blank = ListIcon(147).pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(qAlpha(blank.pixel(x, y)), 0);
  EXPECT_TRUE(ListPicture(165).isNull());
}

}  // namespace zelta
