// Draws the icons the desktop shows for the programs and their files, into
// a hicolor theme folder: makeicons OUTDIR.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "app/shell/AppPictures.h"
#include "rostertool/gui/RosterToolIcon.h"

namespace zelta {

namespace {

// Each size gets its own folder and four pictures, two for programs and two for files, so the
// eight sizes make 32 PNG files.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A sheet of paper with a folded corner and the program's picture on it.
QImage FileIcon(const QImage& picture, int size) {
  QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  // The sheet is laid out on a 16-unit grid and m is the pixels per unit: at size 48, m is 3 and
  // the sheet measures 33 by 45.
  const qreal m = size / 16.0;
  const QRectF sheet(2.5 * m, 0.5 * m, 11 * m, 15 * m);
  const qreal fold = 3.5 * m;
  QPainterPath page;
  page.moveTo(sheet.topLeft());
  page.lineTo(sheet.right() - fold, sheet.top());
  page.lineTo(sheet.right(), sheet.top() + fold);
  page.lineTo(sheet.bottomRight());
  page.lineTo(sheet.bottomLeft());
  page.closeSubpath();
  // The outline never gets thinner than one pixel: size 16 would give 0.5, while size 64 gives 2.
  p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, m * 0.5)));
  p.setBrush(QColor(250, 250, 250));
  p.drawPath(page);
  // Left open on purpose of the shape: the fill closes it by itself, and the page outline has
  // already drawn the diagonal.
  QPainterPath corner;
  corner.moveTo(sheet.right() - fold, sheet.top());
  corner.lineTo(sheet.right() - fold, sheet.top() + fold);
  corner.lineTo(sheet.right(), sheet.top() + fold);
  p.setBrush(QColor(215, 215, 215));
  p.drawPath(corner);
  // Cut to whole pixels for scaled(): at size 22, 12.375 becomes 12. The picture's top, 5.5 units
  // down, stays below the fold, which ends at 4.
  const int inner = static_cast<int>(9 * m);
  p.drawImage(QRectF(sheet.left() + m, sheet.bottom() - inner - m, inner, inner),
              picture.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  return out;
}

bool Save(const QImage& image, const QString& dir, const QString& name) {
  if (!QDir().mkpath(dir)) return false;
  const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int Main(int argc, char** argv) {
  // QPixmap and QIcon need the application object to exist first.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeicons OUTDIR\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  const QIcon roster = RosterToolIcon();
  bool ok = true;
  for (int size : kSizes) {
    const QString dir = QStringLiteral("%1/hicolor/%2x%2").arg(root).arg(size);
    const QImage race = ProgramIconImage(size);
    // QIcon may return a pixmap smaller than asked, so the image is scaled to the size its folder
    // promises.
    const QImage rosterImage =
        roster.pixmap(size, size).toImage().scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Save stands left of && so that it still runs after an earlier failure, while ok stays false
    // once any picture fails.
    ok = Save(race, dir + QStringLiteral("/apps"), QStringLiteral("zeltarace")) && ok;
    ok = Save(rosterImage, dir + QStringLiteral("/apps"), QStringLiteral("rostertool")) && ok;
    ok = Save(FileIcon(ProgramIconImage(256), size), dir + QStringLiteral("/mimetypes"),
              QStringLiteral("application-x-zeltarace-race")) &&
         ok;
    ok = Save(FileIcon(roster.pixmap(256, 256).toImage(), size), dir + QStringLiteral("/mimetypes"),
              QStringLiteral("application-x-zeltarace-roster")) &&
         ok;
  }
  return ok ? 0 : 1;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
