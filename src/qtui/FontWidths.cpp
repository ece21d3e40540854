#include "qtui/FontWidths.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace zelta {

namespace {
// The 8-point face the widths were measured with averages six pixels a
// letter over A-Z and a-z (its dialog base unit).
constexpr double kBaseLetterWidth = 6.0;
}  // namespace

double WidthScale(const QFont& font) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const double average = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
  return average > 0 ? average / kBaseLetterWidth : 1.0;
}

int ScaledWidth(int width, const QFont& font) {
  return static_cast<int>(std::lround(width * WidthScale(font)));
}

void ScaleLabelWidths(QWidget* root) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->minimumWidth() > 0) label->setMinimumWidth(ScaledWidth(label->minimumWidth(), label->font()));
  }
}

}  // namespace zelta
