#pragma once
// A picture drawn with one colour left out: the flying planes are stored on a
// pure green background that must not cover what lies behind them.
#include <QImage>
#include <QRgb>

class QPainter;

namespace zelta {

class KelBitmap {
 public:
  KelBitmap() = default;
  explicit KelBitmap(QImage image);

  void SetImage(QImage image);
  const QImage& Image() const { return image_; }
  bool IsNull() const { return image_.isNull(); }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  QSize Size() const { return image_.size(); }

  // Draws the whole picture, unscaled, with its top-left corner at (x, y).
  // With a transparent colour other than 0, pixels of exactly that colour
  // (alpha ignored) leave the destination unchanged and all others are
  // copied; with 0 the picture is copied as it is. Black (0, 0, 0) can
  // therefore never be the transparent colour. The masked picture is composed
  // off-screen and reaches the destination in one drawing call, so nothing
  // flickers. (x, y) go through the painter's transform; the picture keeps its
  // own pixel size whatever scale the painter uses.
  void Draw(QPainter& p, int x, int y, QRgb transparent) const;

 private:
  // The picture with its transparent pixels cleared, for one colour.
  const QImage& Masked(QRgb transparent) const;

  QImage image_;
  mutable QImage masked_;
  mutable QRgb maskedColour_ = 0;
};

}  // namespace zelta
