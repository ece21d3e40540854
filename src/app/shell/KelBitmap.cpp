#include "app/shell/KelBitmap.h"

#include <QPainter>
#include <utility>

namespace zelta {

namespace {
constexpr QRgb kRgbMask = 0x00FFFFFF;
}

KelBitmap::KelBitmap(QImage image) { SetImage(std::move(image)); }

void KelBitmap::SetImage(QImage image) {
  image_ = std::move(image);
  masked_ = QImage();
  maskedColour_ = 0;
}

const QImage& KelBitmap::Masked(QRgb transparent) const {
  const QRgb key = transparent & kRgbMask;
  if (!masked_.isNull() && maskedColour_ == key) return masked_;
  // Fully opaque or fully clear pixels only: source-over then copies the
  // picture's pixels exactly and leaves the destination untouched elsewhere.
  QImage out = image_.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      line[x] = (line[x] & kRgbMask) == key ? 0u : (line[x] | 0xFF000000u);
    }
  }
  masked_ = std::move(out);
  maskedColour_ = key;
  return masked_;
}

void KelBitmap::Draw(QPainter& p, int x, int y, QRgb transparent) const {
  if (image_.isNull()) return;
  const QPoint at = p.transform().map(QPoint(x, y));
  p.save();
  p.resetTransform();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setOpacity(1.0);
  if ((transparent & kRgbMask) == 0) {
    // A copy replaces what lies below, alpha or not.
    p.drawImage(at, image_.hasAlphaChannel() ? image_.convertToFormat(QImage::Format_RGB32) : image_);
  } else {
    p.drawImage(at, Masked(transparent));
  }
  p.restore();
}

}  // namespace zelta
