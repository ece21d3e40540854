/*
 * Paints the program's pictures in code with QPainter: the flying plane, toolbar buttons, list row
 * marks, the program icon and the mouse pointers. Toolbar and row pictures take the same path: a
 * number picks a Glyph, a small drawing function working in 16-unit coordinates, and a scaled
 * painter runs it once for each pixel density. Icons and cursors are kept in one shared cache
 * after their first use, while the functions that return a QImage draw afresh on each call. The
 * first use of the cache must come while the application object exists, because pixmaps need it
 * and its end empties the cache.
 */
#include "app/shell/AppPictures.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace zelta {

namespace {

// The pen colour that Line takes when it is given none, so changing it alters the outline of many
// glyphs at once.
const QColor kOutline(52, 56, 66);

// Render hints belong to one painter and start afresh with each new one, so a function that opens
// its own painter for shapes calls this before drawing.
void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The gradient runs in the painter's current coordinates, so top and bottom should be the extents
// of the shape to be filled. Beyond them the end colours simply continue.
QLinearGradient Vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

// --- The flying plane ----------------------------------------------------------

// A pylon racer facing left, 80 x 40 pixels. longBlade: the propeller
// blade stands upright (first frame) or points at the viewer (second frame).
QImage DrawPlaneLeft(bool longBlade) {
  // A new QImage holds undefined pixels, so the fill must come before any painting. The shapes are
  // then painted from back to front, with later ones covering the joints of earlier ones.
  QImage img(80, 40, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Prepare(p);
  p.scale(1.25, 1.25);  // drawn on a 64 x 32 grid
  const QPen outline(QColor(60, 12, 16), 0.8);
  const QColor navy(30, 46, 112), navyEdge(12, 18, 48);

  // Main gear: a raked leg and a spatted wheel, pointed aft.
  p.setPen(QPen(QColor(56, 56, 62), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25.0, 21.5), QPointF(22.6, 26.0));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(24, 24, 28));
  p.drawEllipse(QRectF(20.2, 26.2, 5.0, 3.0));
  QPainterPath spat;
  spat.moveTo(30.0, 26.6);
  spat.cubicTo(25.5, 23.8, 19.6, 23.8, 18.6, 26.4);
  spat.cubicTo(19.0, 28.6, 24.0, 28.8, 30.0, 26.6);
  p.setPen(outline);
  p.setBrush(Vertical(24.0, 28.8, QColor(244, 86, 70), QColor(150, 16, 22)));
  p.drawPath(spat);

  // Fin and rudder, with a white band.
  QPainterPath fin;
  fin.moveTo(47.5, 11.0);
  fin.lineTo(54.0, 2.6);
  fin.lineTo(59.2, 2.6);
  fin.lineTo(60.8, 11.4);
  fin.closeSubpath();
  p.setPen(QPen(navyEdge, 0.8));
  p.setBrush(Vertical(2.6, 11.4, navy.lighter(160), navy));
  p.drawPath(fin);
  // The band is a plain rectangle from x 45 to 65, wider than the fin. The clip trims it to the
  // slanted edges, and restore must follow, or the fuselage and all later shapes would be cut to
  // the fin as well.
  p.save();
  p.setClipPath(fin);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(248, 248, 248));
  p.drawRect(QRectF(45, 5.2, 20, 1.6));
  p.restore();

  // Fuselage.
  QPainterPath body;
  body.moveTo(7.6, 15.2);
  body.cubicTo(10.0, 11.4, 16.0, 10.2, 23.0, 10.2);
  body.cubicTo(36.0, 9.6, 48.0, 10.4, 58.8, 10.0);
  body.lineTo(61.2, 11.6);
  body.cubicTo(53.0, 14.6, 44.0, 18.8, 34.0, 20.6);
  body.cubicTo(24.0, 21.8, 14.0, 21.4, 10.2, 19.8);
  body.cubicTo(8.2, 18.8, 7.4, 17.0, 7.6, 15.2);
  body.closeSubpath();
  p.setPen(outline);
  p.setBrush(Vertical(9.6, 21.8, QColor(250, 104, 84), QColor(146, 14, 20)));
  p.drawPath(body);

  // White racing stripe with a navy pinstripe, and the cowl's seam.
  p.save();
  // The stripes run straight from nose to tail and would stick out where the body tapers. Clipping
  // to the body path cuts them at its edge.
  p.setClipPath(body);
  p.setPen(QPen(QColor(250, 250, 250), 1.8));
  p.drawLine(QPointF(8.0, 15.8), QPointF(61.0, 12.4));
  p.setPen(QPen(navy, 0.7));
  p.drawLine(QPointF(8.0, 17.2), QPointF(61.0, 13.8));
  p.setPen(QPen(QColor(110, 12, 18), 0.7));
  p.drawLine(QPointF(15.6, 9.8), QPointF(15.0, 21.6));
  p.restore();

  // Stabiliser seen edge-on.
  p.setPen(QPen(navyEdge, 0.6));
  p.setBrush(navy);
  p.drawEllipse(QRectF(46.5, 11.2, 15.5, 2.4));

  // Wing seen almost edge-on, from a little below.
  QPainterPath wing;
  wing.moveTo(15.6, 20.4);
  wing.cubicTo(21.0, 18.6, 34.0, 18.6, 39.6, 19.8);
  wing.cubicTo(34.0, 22.6, 21.0, 23.0, 15.6, 21.6);
  wing.closeSubpath();
  p.setPen(QPen(navyEdge, 0.7));
  p.setBrush(Vertical(18.6, 23.0, navy.lighter(180), navy));
  p.drawPath(wing);

  // Canopy with the pilot's helmet and a highlight.
  QPainterPath canopy;
  canopy.moveTo(22.0, 10.4);
  canopy.cubicTo(24.0, 6.2, 31.0, 5.4, 35.5, 7.2);
  canopy.cubicTo(38.0, 8.2, 39.5, 9.2, 40.5, 10.0);
  canopy.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 120, 176));
  p.drawPath(canopy);
  p.save();
  p.setClipPath(canopy);
  p.setBrush(QColor(246, 206, 40));
  p.drawEllipse(QPointF(30.0, 8.6), 2.2, 2.3);
  p.restore();
  QLinearGradient glass(26, 5, 32, 11);
  glass.setColorAt(0, QColor(220, 240, 255, 170));
  glass.setColorAt(1, QColor(40, 84, 140, 120));
  p.setPen(QPen(QColor(20, 30, 50), 0.8));
  p.setBrush(glass);
  p.drawPath(canopy);
  p.setPen(QPen(QColor(255, 255, 255), 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25.2, 8.6), QPointF(28.0, 7.0));

  // Propeller: the disc is seen edge-on, so a blade shows as an upright line
  // whose length depends on where it stands in its turn.
  const qreal hub = 15.6, half = longBlade ? 12.5 : 4.2;
  p.setPen(QPen(QColor(38, 38, 44), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6.6, hub - half), QPointF(6.6, hub + half));
  // Yellow tips, 1.8 units long, painted over both ends of the blade. The long blade spans y 3.1
  // to 28.1, so its tips cover 3.1 to 4.9 and 26.3 to 28.1; the short one spans 11.4 to 19.8. The
  // flat cap keeps each tip from running further in along the blade.
  p.setPen(QPen(QColor(250, 204, 30), 1.8, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(6.6, hub - half), QPointF(6.6, hub - half + 1.8));
  p.drawLine(QPointF(6.6, hub + half - 1.8), QPointF(6.6, hub + half));

  // Spinner.
  QPainterPath spinner;
  spinner.moveTo(8.6, 12.8);
  spinner.cubicTo(5.6, 13.0, 3.4, 14.4, 2.8, 15.6);
  spinner.cubicTo(3.4, 16.8, 5.6, 18.2, 8.6, 18.4);
  spinner.closeSubpath();
  p.setPen(QPen(QColor(60, 60, 70), 0.6));
  p.setBrush(Vertical(12.8, 18.4, QColor(248, 248, 252), QColor(128, 132, 146)));
  p.drawPath(spinner);
  p.end();

  // Flatten onto the transparent green: every pixel either plane or pure
  // green, with no half-blended fringe that would show a green rim.
  QImage out(img.size(), QImage::Format_RGB32);
  // Premultiplied pixels hold colours already darkened by their alpha. Converting to straight
  // alpha restores the full colour: a red of 244 at alpha 128 is stored as about 122 and comes
  // back as about 244. Without this step the edge pixels made opaque below would form a dark rim.
  const QImage straight = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    const auto* src = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      QRgb c = src[x];
      // Coverage is cut at alpha 110 of 255, about 43 percent: 109 becomes background and 110
      // becomes a fully opaque plane pixel.
      if (qAlpha(c) < 110) {
        dst[x] = kPlaneBackground;
      } else {
        c = qRgb(qRed(c), qGreen(c), qBlue(c));
        // A plane pixel that happens to equal the background colour would turn into a hole when
        // the background is keyed out, so it is moved one step of green away. After this, a pixel
        // equal to kPlaneBackground is always background.
        dst[x] = c == kPlaneBackground ? qRgb(0, 254, 0) : c;
      }
    }
  }
  return out;
}

// --- Toolbar pictures ------------------------------------------------------------

using Glyph = std::function<void(QPainter&)>;

// A 16 x 15 picture at the given scale, on a transparent background.
QPixmap Button(const Glyph& draw, int scale) {
  // Scale 1 gives 16 x 15 pixels and scale 2 gives 32 x 30. The painter carries the scale, so a
  // glyph uses the same coordinates for both and gains real detail at the larger size instead of
  // being stretched.
  QImage img(16 * scale, 15 * scale, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Prepare(p);
  p.scale(scale, scale);
  // Calling an empty Glyph throws std::bad_function_call, so callers must test it first, as
  // ToolbarIcon does.
  draw(p);
  p.end();
  return QPixmap::fromImage(img);
}

QPen Line(const QColor& c = kOutline, qreal w = 1.0) {
  return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A four-pointed sparkle, the mark of something new.
void Sparkle(QPainter& p, QPointF c, qreal r) {
  // Each side curves between two tips with the centre as its control point, which pulls it
  // inwards. Halfway along, a side is only r / 4 from each axis, or 0.8 units for the radius of
  // 3.2 that NewRace uses.
  QPainterPath s;
  s.moveTo(c.x(), c.y() - r);
  s.quadTo(c.x(), c.y(), c.x() + r, c.y());
  s.quadTo(c.x(), c.y(), c.x(), c.y() + r);
  s.quadTo(c.x(), c.y(), c.x() - r, c.y());
  s.quadTo(c.x(), c.y(), c.x(), c.y() - r);
  p.setPen(QPen(QColor(170, 110, 0), 0.6));
  p.setBrush(QColor(255, 214, 40));
  p.drawPath(s);
}

// A sheet of paper with a folded corner.
void Sheet(QPainter& p, const QRectF& r) {
  // The fold has a fixed size whatever the sheet's, so the rectangle must be wider and higher than
  // 3.5 units for the outline not to cross itself.
  const qreal fold = 3.5;
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - fold, r.top());
  page.lineTo(r.right(), r.top() + fold);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  p.setPen(Line());
  p.setBrush(Vertical(r.top(), r.bottom(), Qt::white, QColor(222, 228, 238)));
  p.drawPath(page);
  // The corner path is left open: filling closes it by itself, and its diagonal edge needs no line
  // because the page's outline has already drawn one there.
  QPainterPath corner;
  corner.moveTo(r.right() - fold, r.top());
  corner.lineTo(r.right() - fold, r.top() + fold);
  corner.lineTo(r.right(), r.top() + fold);
  p.setBrush(QColor(200, 208, 222));
  p.drawPath(corner);
}

// A small chequered strip: the race's mark on the file pictures.
void Chequers(QPainter& p, const QRectF& r, int cols, int rows) {
  // The top left square is dark, since an even i + j picks the dark brush. NewRace's 6 x 3 strip
  // with 4 columns and 2 rows gives squares of 1.5 x 1.5. The painter is left without a pen and
  // with the last square's brush, so callers must set both again before drawing more.
  const qreal w = r.width() / cols, h = r.height() / rows;
  p.setPen(Qt::NoPen);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      p.setBrush((i + j) % 2 ? QColor(250, 250, 250) : QColor(30, 30, 34));
      p.drawRect(QRectF(r.left() + i * w, r.top() + j * h, w, h));
    }
}

void NewRace(QPainter& p) {
  Sheet(p, QRectF(4.5, 1.5, 10, 13));
  p.setPen(Line(QColor(150, 160, 184), 0.8));
  for (qreal y : {5.5, 7.5}) p.drawLine(QPointF(7.0, y), QPointF(12.0, y));
  Chequers(p, QRectF(6.5, 9.5, 6, 3), 4, 2);
  p.setPen(Line(QColor(90, 96, 110), 0.6));
  // Chequers leaves the dark brush of its last square set. Without clearing it, the frame drawn
  // next would fill the whole strip and hide the squares.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(6.5, 9.5, 6, 3));
  Sparkle(p, QPointF(3.5, 3.5), 3.2);
}

// Painted from back to front: the folder's back, the sheet, then the flap. The sheet reaches down
// to y 10.5, but the flap, starting at 7.5, hides its lower part, which makes it seem to stand
// inside.
void OpenRace(QPainter& p) {
  // Back of the folder with its tab.
  QPainterPath back;
  back.moveTo(1.5, 13.5);
  back.lineTo(1.5, 2.5);
  back.lineTo(5.5, 2.5);
  back.lineTo(6.5, 3.5);
  back.lineTo(12.5, 3.5);
  back.lineTo(12.5, 13.5);
  back.closeSubpath();
  p.setPen(Line(QColor(140, 92, 10)));
  p.setBrush(Vertical(2.5, 13.5, QColor(244, 200, 90), QColor(206, 150, 40)));
  p.drawPath(back);
  // A ruled race sheet standing in it.
  p.setPen(Line(QColor(120, 130, 150), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 4.5, 8, 6));
  p.setPen(Line(QColor(150, 160, 184), 0.8));
  p.drawLine(QPointF(5.0, 6.5), QPointF(10.0, 6.5));
  // Front flap swung open.
  QPainterPath front;
  front.moveTo(1.5, 13.5);
  front.lineTo(4.0, 7.5);
  front.lineTo(15.0, 7.5);
  front.lineTo(12.5, 13.5);
  front.closeSubpath();
  p.setPen(Line(QColor(140, 92, 10)));
  p.setBrush(Vertical(7.5, 13.5, QColor(255, 228, 136), QColor(232, 180, 60)));
  p.drawPath(front);
}

void SaveRace(QPainter& p) {
  QPainterPath disk;
  disk.moveTo(1.5, 1.5);
  disk.lineTo(12.5, 1.5);
  disk.lineTo(14.5, 3.5);
  disk.lineTo(14.5, 13.5);
  disk.lineTo(1.5, 13.5);
  disk.closeSubpath();
  p.setPen(Line(QColor(20, 40, 90)));
  p.setBrush(Vertical(1.5, 13.5, QColor(82, 132, 214), QColor(34, 76, 160)));
  p.drawPath(disk);
  // Metal shutter with its window.
  p.setPen(Line(QColor(90, 96, 110), 0.8));
  p.setBrush(Vertical(1.5, 6, QColor(236, 238, 242), QColor(170, 176, 188)));
  p.drawRect(QRectF(4, 1.5, 7.5, 4.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 70, 110));
  p.drawRect(QRectF(8.5, 2.5, 1.8, 2.6));
  // Label.
  p.setPen(Line(QColor(20, 40, 90), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 8.0, 9, 5.5));
  p.setPen(Line(QColor(214, 40, 40), 0.8));
  p.drawLine(QPointF(5, 10), QPointF(11, 10));
  p.setPen(Line(QColor(150, 160, 180), 0.8));
  p.drawLine(QPointF(5, 12), QPointF(11, 12));
}

// The order makes the paper pass through the machine: the body, starting at y 5.5, covers the foot
// of the rear sheet that ends at 6, and the printed page is then laid over the body's front.
void Print(QPainter& p) {
  // Paper going in at the back.
  p.setPen(Line(QColor(120, 130, 150), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.0, 7, 5));
  // Body.
  QPainterPath body;
  body.addRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
  p.setPen(Line());
  p.setBrush(Vertical(5.5, 11.5, QColor(214, 218, 226), QColor(132, 138, 152)));
  p.drawPath(body);
  // Printed page coming out at the front.
  p.setPen(Line(QColor(120, 130, 150), 0.8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.0, 9.5, 8, 5));
  p.setPen(Line(QColor(60, 70, 90), 0.8));
  p.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 11.5));
  p.drawLine(QPointF(5.5, 13.0), QPointF(9.0, 13.0));
  // Ready light.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 200, 60));
  p.drawEllipse(QPointF(12.6, 7.4), 0.9, 0.9);
}

// Lane colours of the heat matrix's columns.
const QColor kLane[4] = {QColor(214, 40, 40), QColor(31, 95, 191), QColor(42, 157, 58), QColor(242, 194, 0)};

// A grid of 4 x 4 cells, each 3.25 x 3 units. The top row takes the lane colours as column heads
// and the other three rows stand for heats. Fills come first, then the inner lines, then the
// frame, so that no fill covers a line.
void Matrix(QPainter& p) {
  const QRectF r(1.5, 1.5, 13, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(r);
  const qreal cw = r.width() / 4, rh = r.height() / 4;
  for (int i = 0; i < 4; ++i) {
    p.setBrush(kLane[i]);
    p.drawRect(QRectF(r.left() + i * cw, r.top(), cw, rh));
  }
  // A few filled cells: pilots placed in the heats.
  p.setBrush(QColor(176, 190, 214));
  // Pairs of column and row, with row 0 left out because it holds the lane colours. The pair {2,
  // 1} starts at x 1.5 + 2 * 3.25 = 8.0 and y 1.5 + 3 = 4.5.
  const int cells[][2] = {{0, 1}, {2, 1}, {1, 2}, {3, 2}, {0, 3}, {2, 3}};
  for (auto& c : cells) p.drawRect(QRectF(r.left() + c[0] * cw, r.top() + c[1] * rh, cw, rh));
  p.setPen(Line(QColor(96, 104, 120), 0.6));
  for (int i = 1; i < 4; ++i)
    p.drawLine(QPointF(r.left() + i * cw, r.top()), QPointF(r.left() + i * cw, r.bottom()));
  for (int j = 1; j < 4; ++j)
    p.drawLine(QPointF(r.left(), r.top() + j * rh), QPointF(r.right(), r.top() + j * rh));
  p.setPen(Line());
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
}

// The Results Board: a dark screen on its stand, showing lines of standings.
void Board(QPainter& p) {
  p.setPen(Line());
  p.setBrush(QColor(24, 30, 44));
  p.drawRect(QRectF(1.5, 1.5, 13, 9));
  p.setPen(Line(QColor(255, 216, 77), 1.0));
  p.drawLine(QPointF(3.5, 4), QPointF(10.5, 4));
  p.setPen(Line(Qt::white, 1.0));
  p.drawLine(QPointF(3.5, 6), QPointF(12.5, 6));
  p.drawLine(QPointF(3.5, 8), QPointF(9.5, 8));
  p.setPen(Line());
  p.drawLine(QPointF(8, 10.5), QPointF(8, 13.5));
  p.drawLine(QPointF(5, 13.5), QPointF(11, 13.5));
}

// Head and shoulders of a person, centred on x, the shoulders' base at y.
void Person(QPainter& p, qreal x, qreal y, qreal size, const QColor& shirt) {
  // All measures are tenths of size. The head's top lies 7.6 + 2.9 = 10.5 tenths above y, so the
  // figure is slightly taller than size: in Register, size 11.5 with its base at 14.0 puts the top
  // near y 1.9, still inside the picture.
  const qreal k = size / 10.0;
  QPainterPath body;
  body.moveTo(x - 4.6 * k, y);
  body.cubicTo(x - 4.6 * k, y - 4.2 * k, x - 2.4 * k, y - 4.8 * k, x, y - 4.8 * k);
  body.cubicTo(x + 2.4 * k, y - 4.8 * k, x + 4.6 * k, y - 4.2 * k, x + 4.6 * k, y);
  body.closeSubpath();
  p.setPen(Line(shirt.darker(220), 0.8));
  p.setBrush(Vertical(y - 4.8 * k, y, shirt.lighter(130), shirt.darker(130)));
  p.drawPath(body);
  QRadialGradient face(QPointF(x - 0.8 * k, y - 8.2 * k), 3.2 * k);
  face.setColorAt(0, QColor(255, 226, 196));
  face.setColorAt(1, QColor(222, 160, 118));
  p.setPen(Line(QColor(130, 80, 50), 0.8));
  p.setBrush(face);
  p.drawEllipse(QPointF(x, y - 7.6 * k), 2.7 * k, 2.9 * k);
}

void Register(QPainter& p) {
  Person(p, 6.5, 14.0, 11.5, QColor(46, 110, 200));
  // Green plus: one more for the race.
  p.setPen(Line(QColor(20, 100, 30), 0.8));
  p.setBrush(QColor(60, 186, 70));
  QPainterPath plus;
  plus.addRect(QRectF(11.0, 7.0, 2.4, 7.4));
  plus.addRect(QRectF(8.5, 9.5, 7.4, 2.4));
  // The two bars overlap in the middle. Under a path's default odd-even rule that square would
  // count as outside and stay empty, so the winding rule is set before simplified() merges the
  // bars into one outline without inner lines.
  plus.setFillRule(Qt::WindingFill);
  p.drawPath(plus.simplified());
}

// The rear figure must be painted first, so that the larger one in front covers its shoulder.
void Pilots(QPainter& p) {
  Person(p, 10.5, 12.5, 9.0, QColor(214, 64, 52));
  Person(p, 6.0, 14.5, 10.5, QColor(46, 110, 200));
}

// A racer seen from above, nose up, about 14 units long, centred on c.
void PlaneTop(QPainter& p, QPointF c, qreal scale, const QColor& colour) {
  // The position and scale set here are undone at the end, so the caller's coordinates survive. To
  // turn the plane, a caller moves the origin to the wanted centre, rotates, and passes c as (0,
  // 0).
  p.save();
  p.translate(c);
  p.scale(scale, scale);
  QPainterPath plane;
  plane.moveTo(0, -7);
  plane.cubicTo(0.9, -6.6, 1.1, -5, 1.1, -3.4);
  plane.lineTo(7, -1.8);
  plane.lineTo(7, 0.4);
  plane.lineTo(1.0, 1.0);
  plane.lineTo(0.7, 4.6);
  plane.lineTo(3.2, 5.6);
  plane.lineTo(3.2, 7);
  plane.lineTo(-3.2, 7);
  plane.lineTo(-3.2, 5.6);
  plane.lineTo(-0.7, 4.6);
  plane.lineTo(-1.0, 1.0);
  plane.lineTo(-7, 0.4);
  plane.lineTo(-7, -1.8);
  plane.lineTo(-1.1, -3.4);
  plane.cubicTo(-1.1, -5, -0.9, -6.6, 0, -7);
  plane.closeSubpath();
  // The pen width is divided by the scale because the painter multiplies it again. The outline so
  // stays 0.8 of the caller's units at any scale, which must not be zero.
  p.setPen(QPen(colour.darker(250), 0.8 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QLinearGradient g(-7, 0, 7, 0);
  g.setColorAt(0, colour.lighter(125));
  g.setColorAt(1, colour.darker(125));
  p.setBrush(g);
  p.drawPath(plane);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 214, 246));
  p.drawEllipse(QRectF(-0.75, -4.6, 1.5, 2.6));
  p.restore();
}

void Planes(QPainter& p) {
  p.save();
  // The move has to come before the turn. Rotating first would swing the offset itself round,
  // putting the plane's centre near (2.3, 10.7) instead of (8, 7.5). Positive angles turn
  // clockwise on screen, so the nose points to the upper right.
  p.translate(8, 7.5);
  p.rotate(35);
  PlaneTop(p, QPointF(0, 0), 1.0, QColor(214, 40, 40));
  p.restore();
}

void Stopwatch(QPainter& p) {
  // Crown and its button.
  p.setPen(Line(QColor(70, 74, 84), 0.8));
  p.setBrush(QColor(190, 196, 206));
  p.drawRect(QRectF(6.5, 0.5, 3, 2));
  p.save();
  // Moving the origin to the side button and turning by 45 degrees lets it be drawn as an upright
  // rectangle round (0, 0). It keeps the crown's pen and brush.
  p.translate(13.0, 3.6);
  p.rotate(45);
  p.drawRect(QRectF(-1, -1.2, 2, 2.4));
  p.restore();
  // Case and dial.
  const QPointF c(8, 8.8);
  QLinearGradient rim(2, 3, 14, 15);
  rim.setColorAt(0, QColor(236, 238, 244));
  rim.setColorAt(1, QColor(120, 126, 140));
  p.setPen(Line());
  p.setBrush(rim);
  p.drawEllipse(c, 6.0, 6.0);
  p.setPen(Line(QColor(150, 156, 170), 0.5));
  p.setBrush(Qt::white);
  p.drawEllipse(c, 4.6, 4.6);
  // Ticks at the quarters.
  p.setPen(Line(QColor(70, 74, 84), 0.7));
  for (int i = 0; i < 4; ++i) {
    // Angle 0 points up and grows clockwise, hence sine for x and minus cosine for y. For i = 1
    // the tick runs from 3.4 to 4.4 units right of the centre, just inside the dial's radius of
    // 4.6.
    const qreal a = i * M_PI / 2;
    p.drawLine(c + QPointF(std::sin(a) * 3.4, -std::cos(a) * 3.4),
               c + QPointF(std::sin(a) * 4.4, -std::cos(a) * 4.4));
  }
  // Hands: the sweep hand in red.
  p.setPen(Line(QColor(40, 40, 48), 1.0));
  p.drawLine(c, c + QPointF(0, -3.2));
  p.setPen(Line(QColor(214, 40, 40), 0.9));
  p.drawLine(c, c + QPointF(2.6, 1.6));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 48));
  p.drawEllipse(c, 0.8, 0.8);
}

// The stops of a medal's shading: light at the highlight, mid at 0.55 of the gradient and dark at
// its end. The dark tone also draws the inner ring and, deepened further, the rim.
struct Metal {
  QColor light, mid, dark;
};
const Metal kBronze{QColor(246, 194, 140), QColor(205, 127, 50), QColor(120, 66, 20)};
const Metal kSilver{QColor(255, 255, 255), QColor(196, 200, 210), QColor(104, 110, 124)};
const Metal kGold{QColor(255, 246, 170), QColor(246, 196, 30), QColor(150, 104, 0)};

// A medal on its ribbon: the disc centred on c with radius r.
void Medal(QPainter& p, QPointF c, qreal r, const Metal& m, bool ribbon = true) {
  if (ribbon) {
    // The two straps start apart at the top and meet on one shared edge half a radius above the
    // centre, which the disc, painted later, covers. For the class medals, with centre y 9.2 and
    // radius 5, the top lies at -1.0, so the picture's edge cuts the ribbon off.
    const qreal top = c.y() - r - 5.2;
    QPainterPath left, right;
    left.moveTo(c.x() - r * 0.95, top);
    left.lineTo(c.x() - r * 0.2, top);
    left.lineTo(c.x() + r * 0.35, c.y() - r * 0.5);
    left.lineTo(c.x() - r * 0.35, c.y() - r * 0.5);
    left.closeSubpath();
    right.moveTo(c.x() + r * 0.95, top);
    right.lineTo(c.x() + r * 0.2, top);
    right.lineTo(c.x() - r * 0.35, c.y() - r * 0.5);
    right.lineTo(c.x() + r * 0.35, c.y() - r * 0.5);
    right.closeSubpath();
    p.setPen(Line(QColor(20, 40, 100), 0.6));
    p.setBrush(QColor(40, 86, 190));
    p.drawPath(left);
    p.setBrush(QColor(214, 40, 40));
    p.setPen(Line(QColor(110, 14, 14), 0.6));
    p.drawPath(right);
  }
  // The gradient's centre sits up and to the left of the disc's, as if lit from there. Its radius
  // is 1.3 r, so that the dark end falls towards the opposite rim.
  QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
  g.setColorAt(0, m.light);
  g.setColorAt(0.55, m.mid);
  g.setColorAt(1, m.dark);
  p.setPen(Line(m.dark.darker(140), 0.8));
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  // Raised inner ring.
  p.setPen(Line(m.dark, 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r * 0.62, r * 0.62);
}

// A Glyph receives nothing but the painter, so each class has a small function of its own that
// fixes the place, the size and the metal.
void Bronze(QPainter& p) { Medal(p, QPointF(8, 9.2), 5.0, kBronze); }
void Silver(QPainter& p) { Medal(p, QPointF(8, 9.2), 5.0, kSilver); }
void Gold(QPainter& p) { Medal(p, QPointF(8, 9.2), 5.0, kGold); }

// Three discs without ribbons, which would not fit here. Bronze and silver stand 7.6 apart with
// radii of 3.5 and do not touch; gold overlaps both and therefore comes last.
void AllClasses(QPainter& p) {
  Medal(p, QPointF(4.2, 10.4), 3.5, kBronze, false);
  Medal(p, QPointF(11.8, 10.4), 3.5, kSilver, false);
  Medal(p, QPointF(8.0, 5.0), 3.9, kGold, false);
}

void About(QPainter& p) {
  const QPointF c(8, 7.5);
  QRadialGradient g(c + QPointF(-2, -2.5), 8.5);
  g.setColorAt(0, QColor(120, 176, 250));
  g.setColorAt(1, QColor(20, 70, 170));
  p.setPen(Line(QColor(14, 44, 110), 0.8));
  p.setBrush(g);
  p.drawEllipse(c, 6.6, 6.6);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 4.3), 1.15, 1.15);
  // The letter is a dot and a drawn stem instead of text, so it looks the same whichever fonts are
  // installed.
  QPainterPath stem;
  stem.moveTo(6.4, 6.4);
  stem.lineTo(9.0, 6.4);
  stem.lineTo(9.0, 10.6);
  stem.lineTo(9.9, 10.6);
  stem.lineTo(9.9, 11.8);
  stem.lineTo(6.1, 11.8);
  stem.lineTo(6.1, 10.6);
  stem.lineTo(7.0, 10.6);
  stem.lineTo(7.0, 7.6);
  stem.lineTo(6.4, 7.6);
  stem.closeSubpath();
  p.drawPath(stem);
}

// Ties command numbers to their drawings. The numbers must agree with the ones callers pass to
// ToolbarIcon. An unlisted command yields an empty Glyph, which tests false and leads to a null
// icon.
Glyph GlyphFor(int command) {
  switch (command) {
    case 57600:
      return NewRace;
    case 57601:
      return OpenRace;
    case 57603:
      return SaveRace;
    case 57607:
      return Print;
    case 32806:
      return Matrix;
    case 32819:
      return Register;
    case 32777:
      return Pilots;
    case 32778:
      return Planes;
    case 32804:
      return Stopwatch;
    case 32797:
      return Bronze;
    case 32798:
      return Silver;
    case 32799:
      return Gold;
    case 420:
    case 422:
    case 424:
    case 426:
      return AllClasses;
    case 57664:
      return About;
    case 57672:
      return Board;
    default:
      return {};
  }
}

// --- Program icon ------------------------------------------------------------------

// Drawn on a 256-unit square: a sky badge with a chequered finish line, a
// pylon and a racer banking round it.
QImage DrawProgramIcon(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Prepare(p);
  // From here on one unit is size / 256 pixels: an eighth of a pixel at size 32 and a sixteenth at
  // size 16.
  p.scale(size / 256.0, size / 256.0);
  // Below 32 pixels fine detail would blur, so the drawing changes: a larger badge, one row of
  // bigger squares, no bands on the pylon, a larger racer and a thicker rim. At size 16 the small
  // rim of 14 units is about 0.9 pixel wide, where the normal 6 would be under 0.4.
  const bool small = size < 32;

  const QRectF badge = small ? QRectF(4, 4, 248, 248) : QRectF(10, 10, 236, 236);
  QPainterPath shape;
  shape.addRoundedRect(badge, 46, 46);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(badge.top(), badge.bottom(), QColor(120, 196, 246), QColor(28, 92, 186)));
  p.drawPath(shape);

  p.save();
  // The squares and the shine reach past the badge, so both are cut to its rounded shape. The loop
  // below relies on this: it simply lays squares until they have passed the right edge.
  p.setClipPath(shape);
  // Finish line across the bottom.
  const int rows = small ? 1 : 2;
  const qreal sq = small ? 52 : 32;
  // The finish line's upper edge is 246 - 2 * 32 = 182 in the normal form and 252 - 52 = 200 in
  // the small one. The pylon's base is derived from it, so the pylon stands on the line in both.
  const qreal top = badge.bottom() - rows * sq;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i * sq < 256; ++i) {
      p.setBrush((i + j) % 2 ? QColor(250, 250, 250) : QColor(28, 28, 32));
      p.drawRect(QRectF(badge.left() + i * sq, top + j * sq, sq, sq));
    }
  // Soft shine over the sky.
  QLinearGradient shine(0, badge.top(), 0, badge.top() + 110);
  shine.setColorAt(0, QColor(255, 255, 255, 110));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  p.drawEllipse(QRectF(badge.left() - 40, badge.top() - 90, badge.width() + 80, 190));
  p.restore();

  // The pylon standing on the finish line.
  const qreal px = 182, base = top + 4;
  QPainterPath pylon;
  pylon.moveTo(px - 26, base);
  pylon.lineTo(px - 6, 62);
  pylon.lineTo(px + 6, 62);
  pylon.lineTo(px + 26, base);
  pylon.closeSubpath();
  QLinearGradient orange(px - 26, 0, px + 26, 0);
  orange.setColorAt(0, QColor(255, 168, 60));
  orange.setColorAt(1, QColor(206, 84, 0));
  p.setPen(QPen(QColor(120, 46, 0), 4));
  p.setBrush(orange);
  p.drawPath(pylon);
  if (!small) {
    p.save();
    p.setClipPath(pylon);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(px - 40, 104, 80, 18));
    p.drawRect(QRectF(px - 40, 146, 80, 18));
    p.restore();
  }
  p.setPen(QPen(QColor(90, 36, 0), 4));
  p.setBrush(QColor(150, 60, 10));
  p.drawRoundedRect(QRectF(px - 34, base - 8, 68, 14), 4, 4);

  // The racer banking round the pylon.
  p.save();
  // The origin moves to the racer's centre before the turn, so it banks in place. It is painted
  // after the pylon and so passes in front of it.
  p.translate(94, 102);
  p.rotate(58);
  PlaneTop(p, QPointF(0, 0), small ? 8.4 : 7.6, QColor(220, 36, 40));
  p.restore();

  // Rim.
  p.setPen(QPen(QColor(16, 52, 120), small ? 14 : 6));
  // The rim is stroked last with no fill: a brush would paint over the whole icon, and the line
  // hides the cut edges of the squares and the shine.
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.end();
  return img;
}

// --- Pointers ------------------------------------------------------------------------

// A flag on a pole. The pole's tip is the hot spot at (1, 1); the cloth is
// chequered (235, 236) or plain green (237). waved: the cloth ripples harder
// and the pole leans further, as when the flag is being waved.
QImage DrawFlagPointer(bool waved, bool chequered) {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  Prepare(p);
  const qreal slope = waved ? 0.26 : 0.10;  // the pole leans, foot to the right
  // The pole's x at height y. It starts at 1.5 when y is 1.5 and leans right going down: at the
  // foot, y 29.5, x is 4.3 at rest and about 8.8 when waved. The cloth uses the same function, so
  // it stays attached whatever the slope.
  auto poleX = [&](qreal y) { return 1.5 + (y - 1.5) * slope; };

  const qreal amp = waved ? 2.2 : 0.9, freq = waved ? 0.62 : 0.42, phase = waved ? 1.4 : 0.0;
  const qreal clothW = 20, clothH = 12, top = 2.6;
  const int cols = 5, rows = 3;
  // Maps a point of the flat cloth, u along from the pole and v down, to the picture. At u = 0 the
  // ripple is zero, which holds the cloth to the pole. At the waved flag's free top corner, u = 20
  // and v = 0, the sine of 13.8 radians is about 0.94, giving y = 2.6 + 2.1 - 1.2, or about 3.5.
  auto at = [&](qreal u, qreal v) {
    // The ripple grows towards the free edge.
    const qreal k = u / clothW;
    const qreal y = top + v + amp * k * std::sin(u * freq + phase) + (waved ? -1.2 : 0.8) * k;
    return QPointF(poleX(top + v) + 1.2 + u, y);
  };
  // The edge is walked round once: along the top, down the free side and back along the bottom.
  // drawPolygon closes it along the pole. Reversing the last loop's direction would make the
  // outline cross itself.
  QPolygonF outline;
  const int n = 20;
  for (int i = 0; i <= n; ++i) outline << at(clothW * i / n, 0);
  for (int i = 0; i <= n; ++i) outline << at(clothW, clothH * i / n);
  for (int i = n; i >= 0; --i) outline << at(clothW * i / n, clothH);

  p.setPen(Qt::NoPen);
  if (chequered) {
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        const qreal u0 = clothW * i / cols, u1 = clothW * (i + 1) / cols;
        const qreal v0 = clothH * j / rows, v1 = clothH * (j + 1) / rows;
        // Each square is 4 x 4 cloth units before bending. Its top and bottom edges are split into
        // four steps passed through the ripple, so that neighbouring squares bend together and
        // roughly follow the outline; four corners alone would give straight edges.
        QPolygonF cell;
        for (int s = 0; s <= 4; ++s) cell << at(u0 + (u1 - u0) * s / 4, v0);
        for (int s = 4; s >= 0; --s) cell << at(u0 + (u1 - u0) * s / 4, v1);
        p.setBrush((i + j) % 2 ? QColor(255, 255, 255) : QColor(16, 16, 16));
        p.drawPolygon(cell);
      }
  } else {
    QLinearGradient g(0, 0, clothW, clothH);
    g.setColorAt(0, QColor(80, 210, 90));
    g.setColorAt(1, QColor(20, 130, 40));
    p.setBrush(g);
    p.drawPolygon(outline);
  }
  p.setPen(QPen(QColor(20, 20, 20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(outline);

  // The pole, with a gilt knob at the tip.
  const QPointF tip(poleX(1.5), 1.5), foot(poleX(29.5), 29.5);
  p.setPen(QPen(QColor(20, 20, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(tip, foot);
  p.setPen(QPen(QColor(200, 156, 96), 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(tip + QPointF(0.1, 1.0), foot - QPointF(0.1, 0.5));
  p.setPen(QPen(QColor(20, 20, 20), 0.8));
  p.setBrush(QColor(250, 200, 40));
  // The knob covers the point (1, 1), the hot spot that PointerCursor passes on. Moving the pole's
  // tip means changing the hot spot as well.
  p.drawEllipse(QPointF(1.6, 1.6), 1.5, 1.5);
  p.end();

  // A white halo keeps the pointer visible on the black squares too.
  QImage halo(img.size(), QImage::Format_ARGB32_Premultiplied);
  // Each halo pixel takes the strongest alpha among itself and its eight neighbours, which spreads
  // the shape by one pixel all round. Neighbours outside the picture are skipped. Three quarters
  // of that alpha is used, so 255 gives 191, and the white is premultiplied because the image's
  // format stores it so.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      int best = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
          best = std::max(best, qAlpha(img.pixel(sx, sy)));
        }
      halo.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, best * 3 / 4)));
    }
  QPainter h(&halo);
  // The pointer is painted over its halo, so the white shows only beside the shape and through its
  // soft edges.
  h.drawImage(0, 0, img);
  h.end();
  return halo;
}

// --- Row pictures of the list windows --------------------------------------------

// A transmitter: the pilot's radio, in yellow (channel shared in the race) or
// red (shared in his class), with two waves off its antenna.
void Radio(QPainter& p, const QColor& body) {
  p.setPen(Line(QColor(60, 60, 66), 1.0));
  p.drawLine(QPointF(5.0, 6.5), QPointF(5.0, 1.2));
  p.setPen(Line(body.darker(230), 0.8));
  p.setBrush(Vertical(6.0, 15.0, body.lighter(125), body.darker(115)));
  p.drawRoundedRect(QRectF(2.5, 6.5, 9.0, 8.0), 1.4, 1.4);
  // Two sticks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 46));
  p.drawEllipse(QPointF(5.0, 10.5), 1.1, 1.1);
  p.drawEllipse(QPointF(9.0, 10.5), 1.1, 1.1);
  p.setPen(Line(body.darker(200), 0.9));
  p.setBrush(Qt::NoBrush);
  // Arc angles count in sixteenths of a degree, counter-clockwise from the right. Both waves run
  // from 30 degrees below the horizontal to 70 degrees above it, opening away from the antenna.
  p.drawArc(QRectF(6.8, 0.8, 5.0, 5.0), -30 * 16, 100 * 16);
  p.drawArc(QRectF(5.8, -0.8, 8.8, 8.8), -30 * 16, 100 * 16);
}

void NotPaid(QPainter& p) {
  // A banknote with its dollar sign.
  p.setPen(Line(QColor(30, 90, 40), 0.8));
  p.setBrush(Vertical(3.5, 12.5, QColor(170, 222, 160), QColor(96, 168, 96)));
  p.drawRect(QRectF(0.5, 3.5, 15.0, 9.0));
  p.setBrush(QColor(224, 244, 218));
  p.drawEllipse(QPointF(8.0, 8.0), 3.4, 3.4);
  // The pixel size counts in glyph units, so the sign doubles along with the rest at scale 2; a
  // size in points would depend on the screen's resolution too. The text box is centred on (8, 8),
  // the same point as the oval.
  QFont f(QStringLiteral("Sans"));
  f.setPixelSize(7);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(20, 80, 30));
  p.drawText(QRectF(4.0, 4.0, 8.0, 8.0), Qt::AlignCenter, QStringLiteral("$"));
}

void NoWaiver(QPainter& p) {
  // The waiver, its signature line still empty, and the pen waiting on it.
  Sheet(p, QRectF(2.5, 0.5, 10, 14.5));
  p.setPen(Line(QColor(150, 160, 184), 0.8));
  for (qreal y : {4.0, 6.0, 8.0}) p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
  p.setPen(Line(QColor(200, 40, 40), 0.9));
  p.drawLine(QPointF(4.5, 12.0), QPointF(10.0, 12.0));
  // The pen is drawn upright and turned by 40 degrees about (12.5, 9.5). Its nib, 3.4 units below
  // that point, lands near (10.3, 12.1), at the right end of the signature line. Changing the
  // angle or the origin moves it off the line.
  p.save();
  p.translate(12.5, 9.5);
  p.rotate(40);
  p.setPen(Line(QColor(20, 40, 90), 0.6));
  p.setBrush(QColor(40, 90, 200));
  p.drawRect(QRectF(-1.0, -6.0, 2.0, 7.5));
  p.setBrush(QColor(60, 60, 60));
  QPolygonF nib({QPointF(-1.0, 1.5), QPointF(1.0, 1.5), QPointF(0, 3.4)});
  p.drawPolygon(nib);
  p.restore();
}

void Disqualified(QPainter& p) {
  // The red card.
  p.save();
  // The card is drawn round (0, 0), so it tilts about its own middle, and its shading and cross
  // turn with it.
  p.translate(8, 8);
  p.rotate(12);
  p.setPen(Line(QColor(110, 10, 10), 0.8));
  p.setBrush(Vertical(-7, 7, QColor(250, 70, 60), QColor(180, 16, 16)));
  p.drawRoundedRect(QRectF(-4.5, -6.8, 9.0, 13.6), 1.2, 1.2);
  p.setPen(Line(QColor(255, 255, 255), 1.3));
  p.drawLine(QPointF(-2.0, -2.4), QPointF(2.0, 2.4));
  p.drawLine(QPointF(2.0, -2.4), QPointF(-2.0, 2.4));
  p.restore();
}

void Inactive(QPainter& p) {
  // A grey pause sign: the pilot sits this race out.
  p.setPen(Line(QColor(90, 94, 104), 0.8));
  p.setBrush(Vertical(1, 15, QColor(214, 216, 222), QColor(150, 154, 164)));
  p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.2, 4.5, 2.0, 7.0));
  p.drawRect(QRectF(8.8, 4.5, 2.0, 7.0));
}

void RadioInRace(QPainter& p) { Radio(p, QColor(246, 206, 30)); }
void RadioInClass(QPainter& p) { Radio(p, QColor(222, 44, 36)); }

void NoPlane(QPainter& p) {
  // A plane's outline, struck through.
  p.save();
  p.translate(8, 8);
  p.rotate(35);
  PlaneTop(p, QPointF(0, 0), 0.95, QColor(206, 210, 218));
  // The turn is undone before the strike, so the line runs corner to corner in the picture's own
  // coordinates.
  p.restore();
  p.setPen(Line(QColor(200, 20, 20), 1.8));
  p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
}

void CrashedPlane(QPainter& p) {
  // Nose in the ground, with the dust it raised.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 110, 60));
  p.drawEllipse(QRectF(1.0, 12.0, 14.0, 3.5));
  p.save();
  // Turned by 160 degrees, the nose points down. It ends near (10.6, 13.2), inside the patch of
  // dust, which is painted first so that the plane lies over it.
  p.translate(8.6, 7.6);
  p.rotate(160);
  PlaneTop(p, QPointF(0, 0), 0.85, QColor(214, 40, 40));
  p.restore();
  p.setPen(Line(QColor(246, 170, 20), 0.9));
  for (const auto& [a, b] :
       {std::pair{QPointF(3.0, 11.0), QPointF(1.0, 8.5)}, std::pair{QPointF(13.0, 11.0), QPointF(15.0, 8.5)},
        std::pair{QPointF(4.5, 10.0), QPointF(4.0, 7.0)}})
    p.drawLine(a, b);
}

void BackupPlane(QPainter& p) {
  p.save();
  p.translate(8, 8);
  p.rotate(35);
  PlaneTop(p, QPointF(0, 0), 0.8, QColor(46, 110, 200));
  p.restore();
}

void ChequeredFlag(QPainter& p) {
  // Pole, then the flag waving off it.
  p.setPen(Line(QColor(90, 64, 30), 1.2));
  p.drawLine(QPointF(2.0, 1.0), QPointF(2.0, 15.2));
  QPainterPath flag;
  flag.moveTo(2.6, 1.6);
  flag.cubicTo(6.0, 0.2, 9.5, 3.4, 14.6, 1.8);
  flag.lineTo(14.6, 9.6);
  flag.cubicTo(9.5, 11.2, 6.0, 8.0, 2.6, 9.4);
  flag.closeSubpath();
  p.save();
  // The squares form a straight block larger than the flag, and the clip gives them its waving
  // edge. The outline is drawn after restore, since the clip would cut away the outer half of its
  // line.
  p.setClipPath(flag);
  Chequers(p, QRectF(2.6, 0.0, 12.0, 11.2), 4, 4);
  p.restore();
  p.setPen(Line(QColor(30, 30, 34), 0.6));
  // Without this the brush left by Chequers would fill the flag and hide its squares.
  p.setBrush(Qt::NoBrush);
  p.drawPath(flag);
}

Glyph RowGlyphFor(int bitmap) {
  switch (bitmap) {
    // The blank picture is a real Glyph that draws nothing, so it gives a full-sized picture of
    // pure mask colour. An unknown number gives an empty Glyph and so no picture at all.
    case AppPicture::kRowBlank:
      return [](QPainter&) {};
    case AppPicture::kRowNotPaid:
      return NotPaid;
    case AppPicture::kRowNoWaiver:
      return NoWaiver;
    case AppPicture::kRowDisqualified:
      return Disqualified;
    case AppPicture::kRowInactive:
      return Inactive;
    case AppPicture::kRowChannelInRace:
      return RadioInRace;
    case AppPicture::kRowChannelInClass:
      return RadioInClass;
    case AppPicture::kRowNoPlane:
      return NoPlane;
    case AppPicture::kRowUnsafePlane:
      return CrashedPlane;
    case AppPicture::kRowBackupPlane:
      return BackupPlane;
    case AppPicture::kRowChequered:
      return ChequeredFlag;
    default:
      return {};
  }
}

// A row picture as a list's image list holds it: drawn on the mask colour.
// Edges drawn part-way over the background are blended with white, so that
// only the background itself is the exact mask colour.
QImage DrawRowPicture(const Glyph& draw, int scale) {
  // Row pictures are 16 x 16 units, one row higher than toolbar buttons. As with Button, the
  // caller must have checked that the Glyph is not empty.
  QImage art(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
  art.fill(Qt::transparent);
  QPainter p(&art);
  Prepare(p);
  p.scale(scale, scale);
  draw(p);
  p.end();
  QImage img(art.size(), QImage::Format_RGB32);
  for (int y = 0; y < art.height(); ++y) {
    for (int x = 0; x < art.width(); ++x) {
      const QColor c = QColor::fromRgba(art.pixel(x, y));
      // Pixels with alpha below 96 of 255, about 38 percent, count as background and get the exact
      // mask colour; the others become opaque, since the result has no alpha channel of its own.
      if (c.alpha() < 96) {
        img.setPixel(x, y, kListMask);
        continue;
      }
      const qreal a = c.alphaF();
      QRgb rgb = qRgb(qRound(c.red() * a + 255 * (1 - a)), qRound(c.green() * a + 255 * (1 - a)),
                      qRound(c.blue() * a + 255 * (1 - a)));
      // A drawn pixel never takes the mask colour, or it would vanish.
      if (rgb == kListMask) rgb = qRgb(0, 129, 0);
      img.setPixel(x, y, rgb);
    }
  }
  return img;
}

// The picture with its mask colour made transparent.
QPixmap MaskedPixmap(const QImage& picture) {
  // The mask matches one exact colour, so this depends on DrawRowPicture writing kListMask
  // unchanged into every background pixel. A picture that has been smoothly scaled or stored with
  // loss would keep a coloured fringe.
  QPixmap pixmap = QPixmap::fromImage(picture);
  pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(kListMask, Qt::MaskInColor)));
  return pixmap;
}

// The pictures are made once, on first use, and let go before the
// application object goes, so no pixmap outlives it.
struct Made {
  // Keyed by command number. Null icons for unknown commands are stored too, so a repeated request
  // ends at the lookup.
  QHash<int, QIcon> buttons;
  QHash<int, QIcon> rows;
  QHash<int, QCursor> pointers;
  // Stays null until ProgramIcon first fills it; being null is what marks it as not yet made.
  QIcon program;
};

Made& Cache() {
  static Made* made = nullptr;
  // There is no lock here, so the cache has to be used from one thread, the GUI thread that
  // pixmaps need anyway. References into it hold until the application object is destroyed.
  if (!made) {
    made = new Made;
    // Qt runs this routine while the application object is being destroyed. Resetting the pointer
    // matters as much as the delete: a later call then makes a new cache and registers its
    // clean-up again instead of using freed memory.
    qAddPostRoutine([] {
      delete made;
      made = nullptr;
    });
  }
  return *made;
}

}  // namespace

// Only the plane facing left is drawn; the one facing right is its mirror image, which keeps the
// flat background colour exact. Each direction has two frames that differ in the propeller blade.
// An unknown id gives a null image, and nothing is cached, so a caller that animates should keep
// the results.
QImage PlanePicture(int id) {
  switch (id) {
    case AppPicture::kPlaneLeft:
      return DrawPlaneLeft(true);
    case AppPicture::kPlaneLeftNext:
      return DrawPlaneLeft(false);
    case AppPicture::kPlaneRight:
      return DrawPlaneLeft(true).mirrored(true, false);
    case AppPicture::kPlaneRightNext:
      return DrawPlaneLeft(false).mirrored(true, false);
    default:
      return {};
  }
}

QIcon ToolbarIcon(int command) {
  auto& buttons = Cache().buttons;
  const auto found = buttons.constFind(command);
  if (found != buttons.constEnd()) return *found;
  const Glyph glyph = GlyphFor(command);
  QIcon icon;
  if (glyph) {
    icon.addPixmap(Button(glyph, 1));
    QPixmap twice = Button(glyph, 2);
    // With a ratio of 2 the 32 x 30 pixels count as 16 x 15, the same logical size as the first
    // pixmap. Without it the icon would hold two different sizes instead of one size at two
    // densities.
    twice.setDevicePixelRatio(2.0);
    icon.addPixmap(twice);
  }
  buttons.insert(command, icon);
  return icon;
}

// Sizes of zero or less give a null image, so DrawProgramIcon can rely on a positive size.
QImage ProgramIconImage(int size) { return size > 0 ? DrawProgramIcon(size) : QImage(); }

QIcon ProgramIcon() {
  // This must be a reference: the pixmaps go into the cached icon itself, and a copy would be
  // built again on every call. Of the six sizes only 16 takes the simplified drawing.
  QIcon& icon = Cache().program;
  if (icon.isNull()) {
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
  }
  return icon;
}

QImage AboutPicture() { return ProgramIconImage(48); }

// An unknown id gives the ordinary arrow, which is cached like the others. The pressed pointer is
// the waved chequered flag, and the start pointer is the plain green one at rest.
QCursor PointerCursor(int id) {
  auto& pointers = Cache().pointers;
  const auto found = pointers.constFind(id);
  if (found != pointers.constEnd()) return *found;
  QCursor cursor(Qt::ArrowCursor);
  switch (id) {
    case AppPicture::kPointer:
      cursor = QCursor(QPixmap::fromImage(DrawFlagPointer(false, true)), 1, 1);
      break;
    case AppPicture::kPointerPressed:
      cursor = QCursor(QPixmap::fromImage(DrawFlagPointer(true, true)), 1, 1);
      break;
    case AppPicture::kPointerStart:
      cursor = QCursor(QPixmap::fromImage(DrawFlagPointer(false, false)), 1, 1);
      break;
    default:
      break;
  }
  pointers.insert(id, cursor);
  return cursor;
}

// Returns the picture still on its mask colour, at scale 1 and uncached, for a caller that does
// its own masking. ListIcon gives the same drawing with transparency.
QImage ListPicture(int bitmap) {
  const Glyph glyph = RowGlyphFor(bitmap);
  return glyph ? DrawRowPicture(glyph, 1) : QImage();
}

QIcon ListIcon(int bitmap) {
  auto& rows = Cache().rows;
  const auto found = rows.constFind(bitmap);
  if (found != rows.constEnd()) return *found;
  const Glyph glyph = RowGlyphFor(bitmap);
  QIcon icon;
  if (glyph) {
    icon.addPixmap(MaskedPixmap(DrawRowPicture(glyph, 1)));
    // The second pixmap is drawn and masked at 32 x 32 rather than enlarged, so its mask follows
    // the finer edges. The ratio of 2 then makes it count as 16 x 16.
    QPixmap twice = MaskedPixmap(DrawRowPicture(glyph, 2));
    twice.setDevicePixelRatio(2.0);
    icon.addPixmap(twice);
  }
  rows.insert(bitmap, icon);
  return icon;
}

}  // namespace zelta
