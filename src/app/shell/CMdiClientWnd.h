#pragma once
// The area behind the child windows: a stretched black-and-white
// checkerboard, the coloured title and two message lines, and, while the
// main window is empty, a plane flying across every ten seconds.
//
// A flight is six positions, three for each of the direction's two frames:
// with the picture's width w and the area's width W and height H, the step is
// d = (w + W) / 3 and y = H / 3; right to left starts each frame at x = W - d
// moving by -d, left to right at x = 0 moving by +d. A position stays 100 ms,
// the last one of the first frame 250 ms longer; then the direction flips.
// Timer steps drive the flight, so the user-interface thread never waits.
#include <QFont>
#include <QMdiArea>
#include <QRect>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "app/shell/KelBitmap.h"

namespace zelta {

class CMdiClientWnd : public QMdiArea {
  Q_OBJECT

 public:
  explicit CMdiClientWnd(QWidget* parent = nullptr);

  // The two message lines and the faces they are drawn in. A face the system
  // lacks is replaced by a similar installed one.
  void SetTexts(const QString& msg2, const QString& msg3, const QString& font2, const QString& font3);

  // Whether a flight may start or go on (no document exists and the
  // animation is allowed). Without one the plane always may fly.
  void SetMayFly(std::function<bool()> mayFly);
  // The tick period, the pause after each position and the extra pause
  // between the two frames of a flight, in milliseconds.
  void SetAnimationIntervals(int tickMs, int stepMs, int frameGapMs);

  // What the tick timer does: start a flight when one may fly and none is
  // under way; otherwise nothing, and the direction stays.
  void Tick();
  // What the step timer does: move a flight on to its next position, or end
  // it after the last one. A flight that may no longer fly ends at once.
  void Step();
  // Ends a flight under way now (a document was opened, say).
  void StopFlight();

  bool Flying() const { return flying_; }
  // 1: the next flight goes left to right (pictures 139, 138); 0: right to
  // left (135, 137).
  int Direction() const { return direction_; }
  // Where the plane is drawn now, in the area's coordinates; empty when no
  // flight is under way.
  QRect PlaneRect() const;
  // Flights started so far; a flight cut short counts.
  int FlightsFlown() const { return flights_; }
  // Whether the tick timer runs (from the first size change on).
  bool Ticking() const { return tick_.isActive(); }
  // The wait before the next step of a flight under way, else 0.
  int NextStepDelay() const { return step_.isActive() ? step_.interval() : 0; }

  // The faces as resolved on this system.
  const QFont& TitleFont() const { return titleFont_; }
  const QFont& Message2Font() const { return msg2Font_; }
  const QFont& Message3Font() const { return msg3Font_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const KelBitmap& Picture() const;
  void StartFrame();
  void EndFlight();

  QString msg2_, msg3_;
  QFont titleFont_, msg2Font_, msg3Font_;
  // Left-facing frames, then right-facing frames, in flying order.
  std::array<KelBitmap, 4> planes_;

  std::function<bool()> mayFly_;
  QTimer tick_, step_;
  int tickMs_ = 10000, stepMs_ = 100, gapMs_ = 250;
  bool firstSizePending_ = true;

  int direction_ = 1;
  bool flying_ = false;
  int frame_ = 0;   // 0 or 1 within the flight
  int stepNo_ = 0;  // 0 to 2 within the frame
  int x_ = 0, y_ = 0, dx_ = 0;
  int flights_ = 0;
};

// A font for the client window: the face itself when it is installed,
// otherwise a similar installed face (a script or decorative face when the
// system has one, else an italic serif), never none. Always italic.
QFont ClientWindowFont(const QString& face, int pixelSize, bool title);

}  // namespace zelta
