#include "app/shell/PressedPointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "app/shell/AppPictures.h"

namespace zelta {

namespace {

constexpr Qt::MouseButtons kPressing = Qt::LeftButton | Qt::RightButton;

// Popups (menus, drop-down lists) and tool tips are the system's.
bool Takes(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isWindow() && type != Qt::Desktop && type != Qt::Popup && type != Qt::ToolTip &&
         type != Qt::SplashScreen;
}

// Still showing our pointer, not one its owner set since.
bool Ours(const QWidget* w) {
  const QCursor now = w->cursor();
  return now == PointerCursor(AppPicture::kPointer) || now == PointerCursor(AppPicture::kPointerPressed);
}

}  // namespace

PressedPointer::PressedPointer(QObject* parent) : QObject(parent) {}

PressedPointer::~PressedPointer() { Remove(); }

void PressedPointer::Install() {
  if (installed_ || !qApp) return;
  installed_ = true;
  pressed_ = (QGuiApplication::mouseButtons() & kPressing) != 0;
  qApp->installEventFilter(this);
  for (QWidget* w : QApplication::topLevelWidgets()) Adopt(w);
}

void PressedPointer::Remove() {
  if (!installed_) return;
  installed_ = false;
  pressed_ = false;
  // After the application has gone there is nothing left to give back.
  if (qApp) {
    qApp->removeEventFilter(this);
    for (const QPointer<QWidget>& w : windows_) {
      if (w && Ours(w)) w->unsetCursor();
    }
  }
  windows_.clear();
}

int PressedPointer::Shown() const {
  if (!installed_) return 0;
  return pressed_ ? AppPicture::kPointerPressed : AppPicture::kPointer;
}

void PressedPointer::Adopt(QWidget* window) {
  if (!Takes(window) || windows_.contains(window)) return;
  // A window that chose a pointer of its own keeps it. (A window keeps the
  // attribute after unsetCursor(), hence the look at the shape.)
  if (window->testAttribute(Qt::WA_SetCursor) && window->cursor().shape() != Qt::ArrowCursor) return;
  windows_.append(window);
  window->setCursor(PointerCursor(Shown()));
}

void PressedPointer::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  const QCursor cursor = PointerCursor(Shown());
  windows_.removeAll(nullptr);
  for (const QPointer<QWidget>& w : windows_) {
    if (Ours(w)) w->setCursor(cursor);
  }
}

bool PressedPointer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched->isWidgetType()) Adopt(static_cast<QWidget*>(watched));
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      if (watched->isWidgetType()) {
        // Read the buttons held after the event: a release that never
        // arrived (a menu took it) is mended by the next move.
        const auto* me = static_cast<QMouseEvent*>(event);
        SetPressed((me->buttons() & kPressing) != 0);
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zelta
