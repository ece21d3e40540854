#include "rostertool/gui/RosterToolIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zelta {

namespace {

QPixmap Draw(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  // The card: a roster sheet with a few ruled lines.
  p.setPen(QPen(QColor(30, 60, 110), 1.2));
  p.setBrush(QColor(235, 242, 252));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 4, 4);
  p.setPen(QPen(QColor(150, 170, 200), 1));
  for (int y = 20; y <= 26; y += 3) p.drawLine(QPointF(6, y), QPointF(26, y));

  // The pylon: an orange cone standing on the ground line.
  QPainterPath pylon;
  pylon.moveTo(9, 18);
  pylon.lineTo(12, 5);
  pylon.lineTo(15, 18);
  pylon.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 120, 20));
  p.drawPath(pylon);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(10.6, 11, 2.8, 1.6));

  // The racer: a small plane banking past the pylon.
  p.translate(22, 10);
  p.rotate(-20);
  p.setBrush(QColor(200, 20, 30));
  p.drawRoundedRect(QRectF(-6, -1.2, 12, 2.4), 1.2, 1.2);  // fuselage
  p.drawRect(QRectF(-1.5, -5, 3, 10));                     // wing
  p.drawRect(QRectF(-6, -2.5, 1.6, 5));                    // tail
  return pm;
}

}  // namespace

QIcon RosterToolIcon() {
  static const QIcon icon = [] {
    QIcon i;
    for (int size : {16, 24, 32, 48, 64, 128}) i.addPixmap(Draw(size));
    return i;
  }();
  return icon;
}

}  // namespace zelta
