// Draws the pictures the report pages show (logo, finish flag, lane colours,
// wing flags, pilot status icons, sponsor placeholders) and writes them as
// JPEG files. Run at build time:  makepictures OUTPUT_FOLDER NAME.jpg ...
// Every name must be one this program knows how to draw.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>
#include <cstdio>
#include <functional>

namespace zelta {

namespace {

const QColor kNavy(0x1B, 0x2A, 0x49);
const QColor kRed(0xD6, 0x28, 0x28);

// Lane colours of the heat cards, lanes 1 to 4.
QColor LaneColor(int lane) {
  switch (lane) {
    case 1:
      return QColor(0xD6, 0x28, 0x28);  // red
    case 2:
      return QColor(0x1F, 0x5F, 0xBF);  // blue
    case 3:
      return QColor(0x2A, 0x9D, 0x3A);  // green
    default:
      return QColor(0xF2, 0xC2, 0x00);  // yellow
  }
}

// Readable text on a lane colour.
QColor TextOn(const QColor& c) { return c.lightness() > 150 ? Qt::black : Qt::white; }

QFont Font(int pixels, bool bold = true, bool italic = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// JPEG has no transparency: every picture starts on white.
QImage Canvas(int w, int h, const QColor& fill = Qt::white) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

void Prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void Chequer(QPainter& p, const QRectF& area, int cols, int rows) {
  const qreal w = area.width() / cols;
  const qreal h = area.height() / rows;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      p.setBrush((r + c) % 2 == 0 ? Qt::black : Qt::white);
      p.drawRect(QRectF(area.left() + c * w, area.top() + r * h, w, h));
    }
  }
}

// A pylon racer seen from above, nose towards -y, centred on the origin and
// about 1 unit long.
QPainterPath PlaneShape() {
  QPainterPath body;
  body.moveTo(0, -0.5);
  body.cubicTo(0.06, -0.48, 0.08, -0.36, 0.08, -0.26);
  body.lineTo(0.045, 0.46);
  body.lineTo(-0.045, 0.46);
  body.lineTo(-0.08, -0.26);
  body.cubicTo(-0.08, -0.36, -0.06, -0.48, 0, -0.5);
  body.closeSubpath();
  QPainterPath wing;  // slightly tapered, a little forward of the middle
  wing.moveTo(-0.5, -0.08);
  wing.lineTo(-0.08, -0.2);
  wing.lineTo(0.08, -0.2);
  wing.lineTo(0.5, -0.08);
  wing.lineTo(0.5, 0.04);
  wing.lineTo(-0.5, 0.04);
  wing.closeSubpath();
  QPainterPath tail;
  tail.moveTo(-0.2, 0.36);
  tail.lineTo(0.2, 0.36);
  tail.lineTo(0.2, 0.46);
  tail.lineTo(-0.2, 0.46);
  tail.closeSubpath();
  return body.united(wing).united(tail);
}

QImage Logo() {
  QImage img = Canvas(320, 96);
  QPainter p(&img);
  Prepare(p);
  p.setPen(Qt::NoPen);
  p.setBrush(kNavy);
  p.drawRoundedRect(QRectF(2, 2, 316, 92), 14, 14);
  Chequer(p, QRectF(16, 16, 48, 64), 3, 4);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(16, 16, 48, 64));

  p.setPen(Qt::white);
  p.setFont(Font(52, true, true));
  p.drawText(QRectF(76, 4, 236, 70), Qt::AlignCenter, QStringLiteral("ZELTA"));
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  QPainterPath swoosh;
  swoosh.moveTo(84, 80);
  swoosh.quadTo(190, 62, 304, 72);
  swoosh.quadTo(190, 70, 84, 86);
  swoosh.closeSubpath();
  p.drawPath(swoosh);

  return img;
}

QImage FinishFlag() {
  QImage img = Canvas(24, 24);
  QPainter p(&img);
  Prepare(p);
  p.setPen(QPen(QColor(0x55, 0x3A, 0x1E), 2));
  p.drawLine(QPointF(4, 2), QPointF(4, 23));
  Chequer(p, QRectF(5, 3, 16, 12), 4, 3);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(5, 3, 16, 12));
  return img;
}

QImage LaneSwatch(int lane) {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  const QColor c = LaneColor(lane);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(c);
  p.drawRect(QRectF(0.5, 0.5, 19, 19));
  p.setPen(TextOn(c));
  p.setFont(Font(14));
  p.drawText(img.rect(), Qt::AlignCenter, QString::number(lane));
  return img;
}

// The wing flag of a lane: the racer, nose up or nose left, its wing carrying
// the lane number; in the lane colour or in black and white.
QImage WingFlag(int lane, bool noseLeft, bool colour) {
  QImage img = Canvas(48, 48);
  QPainter p(&img);
  Prepare(p);
  const QColor body = colour ? LaneColor(lane) : QColor(0xE8, 0xE8, 0xE8);
  p.save();
  p.setTransform(QTransform().translate(24, 24).rotate(noseLeft ? -90 : 0).scale(44, 44));
  p.setPen(QPen(Qt::black, 1.5 / 44));
  p.setBrush(body);
  p.drawPath(PlaneShape());
  p.restore();

  // The number sits in a disc so it reads in either direction and colour.
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(24, 24), 9, 9);
  p.setPen(Qt::black);
  p.setFont(Font(13));
  p.drawText(QRectF(15, 15, 18, 18), Qt::AlignCenter, QString::number(lane));
  return img;
}

QImage Disc(const QColor& fill, const std::function<void(QPainter&)>& inside) {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  p.setPen(QPen(fill.darker(140), 1));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, 18, 18));
  inside(p);
  return img;
}

QImage Letter(const QColor& fill, const QString& text) {
  return Disc(fill, [&](QPainter& p) {
    p.setPen(TextOn(fill));
    p.setFont(Font(12));
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, text);
  });
}

QImage Waiver() {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 1.5, 12, 17));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(6, y), QPointF(13, y));
  // the missing signature
  p.setPen(QPen(kRed, 1.6));
  p.drawLine(QPointF(6, 15.5), QPointF(13, 15.5));
  p.drawLine(QPointF(12, 4), QPointF(18, 17));
  return img;
}

QImage NoPlane() {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  p.save();
  p.setTransform(QTransform().translate(10, 10).scale(18, 18));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawPath(PlaneShape());
  p.restore();
  p.setPen(QPen(kRed, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(1, 1, 18, 18));
  p.drawLine(QPointF(3.6, 3.6), QPointF(16.4, 16.4));
  return img;
}

QImage Unsafe() {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  QPainterPath tri;
  tri.moveTo(10, 1.5);
  tri.lineTo(19, 18.5);
  tri.lineTo(1, 18.5);
  tri.closeSubpath();
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(0xF2, 0xC2, 0x00));
  p.drawPath(tri);
  p.setPen(Qt::black);
  p.setFont(Font(12));
  p.drawText(QRectF(0, 5, 20, 14), Qt::AlignCenter, QStringLiteral("!"));
  return img;
}

// A transmitter with its aerial; red for a clash within the class, yellow
// for one within the race.
QImage Radio(const QColor& fill) {
  QImage img = Canvas(20, 20);
  QPainter p(&img);
  Prepare(p);
  p.setPen(QPen(Qt::black, 1.4));
  p.drawLine(QPointF(13, 8), QPointF(16, 1));
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(3, 8, 14, 11), 2, 2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(7, 13.5), 2, 2);
  p.drawEllipse(QPointF(13, 13.5), 2, 2);
  return img;
}

QImage Sponsor(int n) {
  static const QColor kTints[] = {QColor(0xE3, 0xEE, 0xFA), QColor(0xFB, 0xE9, 0xE0),
                                  QColor(0xE6, 0xF4, 0xE4), QColor(0xF6, 0xF0, 0xD8)};
  const QColor tint = kTints[(n - 1) % 4];
  QImage img = Canvas(160, 64);
  QPainter p(&img);
  Prepare(p);
  p.setPen(QPen(tint.darker(170), 2, Qt::DashLine));
  p.setBrush(tint);
  p.drawRoundedRect(QRectF(2, 2, 156, 60), 8, 8);
  p.setPen(tint.darker(260));
  p.setFont(Font(18));
  p.drawText(QRectF(0, 8, 160, 28), Qt::AlignCenter, QStringLiteral("SPONSOR %1").arg(n));
  p.setFont(Font(11, false, true));
  p.drawText(QRectF(0, 34, 160, 20), Qt::AlignCenter, QStringLiteral("your logo here"));
  return img;
}

// The picture for a file name, or a null image for a name we do not draw.
QImage Draw(const QString& name) {
  if (name == QLatin1String("ZELTA_LOGO.jpg")) return Logo();
  if (name == QLatin1String("finish.jpg")) return FinishFlag();
  if (name == QLatin1String("waiver.jpg")) return Waiver();
  if (name == QLatin1String("money.jpg")) return Letter(QColor(0x2A, 0x9D, 0x3A), QStringLiteral("$"));
  if (name == QLatin1String("disqualified.jpg")) {
    return Disc(kRed, [](QPainter& p) {
      p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
      p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    });
  }
  if (name == QLatin1String("inactive.jpg")) {
    return Disc(QColor(0x9A, 0x9A, 0x9A), [](QPainter& p) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 6, 2.5, 8));
      p.drawRect(QRectF(11, 6, 2.5, 8));
    });
  }
  if (name == QLatin1String("noplane.jpg")) return NoPlane();
  if (name == QLatin1String("unsafe.jpg")) return Unsafe();
  if (name == QLatin1String("redradio.jpg")) return Radio(kRed);
  if (name == QLatin1String("yelradio.jpg")) return Radio(QColor(0xF2, 0xC2, 0x00));

  static const QRegularExpression lane(QStringLiteral("^HC_L([1-4])\\.jpg$"));
  static const QRegularExpression flag(QStringLiteral("^WFL(C?)(L?)([1-4])\\.jpg$"));
  static const QRegularExpression sponsor(QStringLiteral("^sponsor([1-9])\\.jpg$"));
  if (auto m = lane.match(name); m.hasMatch()) return LaneSwatch(m.captured(1).toInt());
  if (auto m = flag.match(name); m.hasMatch()) {
    return WingFlag(m.captured(3).toInt(), !m.captured(2).isEmpty(), !m.captured(1).isEmpty());
  }
  if (auto m = sponsor.match(name); m.hasMatch()) return Sponsor(m.captured(1).toInt());
  return {};
}

}  // namespace

int Main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: makepictures OUTPUT_FOLDER NAME.jpg ...\n");
    return 2;
  }
  const QDir out(args.at(1));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "makepictures: cannot create %s\n", qPrintable(out.path()));
    return 1;
  }
  // Without Qt's JPEG writer the pictures are still made, as PNG data under the
  // same names: browsers and QTextDocument go by the content, not the name.
  const bool jpeg = QImageWriter::supportedImageFormats().contains("jpeg");
  if (!jpeg) std::fprintf(stderr, "makepictures: warning: no JPEG writer, writing PNG data\n");

  int failed = 0;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& name = args.at(i);
    const QImage img = Draw(name);
    if (img.isNull()) {
      std::fprintf(stderr, "makepictures: no drawing for %s\n", qPrintable(name));
      ++failed;
      continue;
    }
    QImageWriter writer(out.filePath(name), jpeg ? "jpeg" : "png");
    if (jpeg) writer.setQuality(95);
    if (!writer.write(img)) {
      std::fprintf(stderr, "makepictures: cannot write %s: %s\n", qPrintable(out.filePath(name)),
                   qPrintable(writer.errorString()));
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
