#include "app/shell/CMdiClientWnd.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <utility>

#include "app/shell/AppPictures.h"
#include "app/shell/AppTexts.h"
#include "common/Texts.h"

namespace zelta {

namespace {

// Title and message heights of 20 / 15 / 15 units with lines 20 apart,
// scaled together so they read well on today's screens.
constexpr double kScale = 1.6;
constexpr int kTitlePixels = int(20 * kScale);
constexpr int kMessagePixels = int(15 * kScale);
constexpr int kLineGap = int(20 * kScale);

// The title's five letters, each alone at its place in a string of the same
// length, drawn on top of one another in their colours.
struct TitleLetter {
  int text;
  QColor colour;
};
const TitleLetter kTitle[] = {{app_text::kTitleZ, QColor(255, 0, 0)},
                              {app_text::kTitleE, QColor(255, 0, 255)},
                              {app_text::kTitleL, QColor(0, 255, 0)},
                              {app_text::kTitleT, QColor(0, 255, 255)},
                              {app_text::kTitleA, QColor(0, 0, 255)}};

// Faces that stand in well for the ones the program names.
const char* const kScriptFaces[] = {"Brush Script MT", "Brush Script Std", "URW Chancery L", "Z003",
                                    "TeX Gyre Chorus", "Lobster",          "Dancing Script"};
const char* const kTitleFaces[] = {"Uncial Antiqua", "MedievalSharp", "URW Bookman", "TeX Gyre Bonum"};

QString MatchedFamily(const QString& face, QFont::StyleHint hint) {
  QFont f(face);
  f.setStyleHint(hint);
  return QFontInfo(f).family();
}

// Text centred on x with its baseline at y.
void DrawCentred(QPainter& p, const QFont& font, const QColor& colour, int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  p.setFont(font);
  p.setPen(colour);
  const qreal width = QFontMetricsF(font, p.device()).horizontalAdvance(text);
  p.drawText(QPointF(x - width / 2, y), text);
}

}  // namespace

QFont ClientWindowFont(const QString& face, int pixelSize, bool title) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setItalic(true);
  QString family;
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) {
    family = face;
  } else {
    const auto* begin = title ? std::begin(kTitleFaces) : std::begin(kScriptFaces);
    const auto* end = title ? std::end(kTitleFaces) : std::end(kScriptFaces);
    for (const auto* it = begin; it != end && family.isEmpty(); ++it) {
      if (QFontDatabase::hasFamily(QString::fromLatin1(*it))) family = QString::fromLatin1(*it);
    }
  }
  if (family.isEmpty() && !title) {
    // The system's own choice for a script face, unless it only offers its
    // plain sans face (or a face without Latin letters) in its place.
    const QString script = MatchedFamily(face, QFont::Cursive);
    if (script != MatchedFamily(face, QFont::SansSerif) &&
        QFontDatabase::writingSystems(script).contains(QFontDatabase::Latin)) {
      family = script;
    }
  }
  if (family.isEmpty()) {
    // An italic serif is the nearest likeness of a script or display face;
    // standing in for a display face it needs the weight one carries.
    family = MatchedFamily(face, QFont::Serif);
    if (title) font.setWeight(QFont::Bold);
  }
  font.setFamily(family);
  return font;
}

CMdiClientWnd::CMdiClientWnd(QWidget* parent) : QMdiArea(parent) {
  // Everything is painted here; nothing is filled first, so nothing flickers.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  planes_ = {
      KelBitmap(PlanePicture(AppPicture::kPlaneLeft)), KelBitmap(PlanePicture(AppPicture::kPlaneLeftNext)),
      KelBitmap(PlanePicture(AppPicture::kPlaneRight)), KelBitmap(PlanePicture(AppPicture::kPlaneRightNext))};
  SetTexts(QString(), QString(), QString(), QString());
  tick_.setTimerType(Qt::CoarseTimer);
  connect(&tick_, &QTimer::timeout, this, &CMdiClientWnd::Tick);
  step_.setSingleShot(true);
  step_.setTimerType(Qt::PreciseTimer);
  connect(&step_, &QTimer::timeout, this, &CMdiClientWnd::Step);
}

void CMdiClientWnd::SetTexts(const QString& msg2, const QString& msg3, const QString& font2,
                             const QString& font3) {
  msg2_ = msg2;
  msg3_ = msg3;
  titleFont_ = ClientWindowFont(QStringLiteral("Hobbit"), kTitlePixels, true);
  msg2Font_ = ClientWindowFont(font2, kMessagePixels, false);
  msg3Font_ = ClientWindowFont(font3, kMessagePixels, false);
  viewport()->update();
}

void CMdiClientWnd::SetMayFly(std::function<bool()> mayFly) { mayFly_ = std::move(mayFly); }

void CMdiClientWnd::SetAnimationIntervals(int tickMs, int stepMs, int frameGapMs) {
  tickMs_ = tickMs;
  stepMs_ = stepMs;
  gapMs_ = frameGapMs;
  if (tick_.isActive()) tick_.start(tickMs_);
}

void CMdiClientWnd::Tick() {
  if (flying_ || (mayFly_ && !mayFly_())) return;
  flying_ = true;
  ++flights_;
  frame_ = 0;
  StartFrame();
  viewport()->update(PlaneRect());
  step_.start(stepMs_);
}

void CMdiClientWnd::Step() {
  if (!flying_) return;
  if (mayFly_ && !mayFly_()) {
    EndFlight();
    return;
  }
  const QRect old = PlaneRect();
  if (stepNo_ < 2) {
    ++stepNo_;
    x_ += dx_;
  } else if (frame_ == 0) {
    frame_ = 1;
    StartFrame();
  } else {
    EndFlight();
    return;
  }
  viewport()->update(old);
  viewport()->update(PlaneRect());
  // The first frame's last position waits the extra pause before the second.
  step_.start(frame_ == 0 && stepNo_ == 2 ? stepMs_ + gapMs_ : stepMs_);
}

void CMdiClientWnd::StopFlight() {
  if (flying_) EndFlight();
}

const KelBitmap& CMdiClientWnd::Picture() const { return planes_[(direction_ == 1 ? 2 : 0) + frame_]; }

void CMdiClientWnd::StartFrame() {
  const int w = Picture().Width();
  const int width = viewport()->width();
  const int d = (w + width) / 3;
  stepNo_ = 0;
  x_ = direction_ == 0 ? width - d : 0;
  dx_ = direction_ == 0 ? -d : d;
  y_ = viewport()->height() / 3;
}

void CMdiClientWnd::EndFlight() {
  viewport()->update(PlaneRect());
  flying_ = false;
  step_.stop();
  direction_ = 1 - direction_;
}

QRect CMdiClientWnd::PlaneRect() const {
  if (!flying_) return {};
  return QRect(QPoint(x_, y_), Picture().Size());
}

void CMdiClientWnd::resizeEvent(QResizeEvent* event) {
  QMdiArea::resizeEvent(event);
  if (firstSizePending_) {
    firstSizePending_ = false;
    direction_ = 1;
    tick_.start(tickMs_);
  }
  // The board stretches with the area: all of it is painted anew.
  viewport()->update();
}

void CMdiClientWnd::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  p.setClipRegion(event->region());
  const int width = viewport()->width(), height = viewport()->height();

  // A 5 x 5 board with black corners on a 100 x 100 grid stretched over the
  // area: black squares at x = k mod 100, y = (k div 100) * 20.
  p.fillRect(viewport()->rect(), Qt::white);
  for (int k = 0; k <= 480; k += 40) {
    const int gx = k % 100, gy = k / 100 * 20;
    const QPoint from(gx * width / 100, gy * height / 100);
    const QPoint to((gx + 20) * width / 100, (gy + 20) * height / 100);
    p.fillRect(QRect(from, to - QPoint(1, 1)), Qt::black);
  }

  p.setRenderHint(QPainter::TextAntialiasing);
  const int cx = width / 2, cy = height / 2;
  for (const TitleLetter& letter : kTitle) {
    DrawCentred(p, titleFont_, letter.colour, cx, cy - kLineGap, QString::fromUtf8(Text(letter.text)));
  }
  DrawCentred(p, msg2Font_, QColor(255, 0, 255), cx, cy, msg2_);
  DrawCentred(p, msg3Font_, QColor(255, 0, 0), cx, cy + kLineGap, msg3_);

  if (flying_) Picture().Draw(p, x_, y_, kPlaneBackground);
}

}  // namespace zelta
