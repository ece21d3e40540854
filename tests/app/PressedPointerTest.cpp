// The flag pointer: 235 over the program's windows, 236 while the left or
// right button is down, and the widgets' own pointers left alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include "app/shell/AppPictures.h"
#include "app/shell/PressedPointer.h"

namespace zelta {

namespace {

// Delivers one mouse event straight to w at local point (5, 5). sendEvent returns only after the
// event is handled, so a caller can check cursors on the next line. The held argument is the
// button state after the event: a press includes its own button, a release leaves it out.
void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

struct Window {
  Window() : child(&top), edit(&top) {
    top.resize(200, 100);
    child.setGeometry(0, 0, 100, 100);
    edit.setGeometry(100, 0, 100, 30);
    top.show();
  }
  // Declared before its children so that it is built first and destroyed last. The children are
  // members, not heap objects, and must detach from top before top's destructor would delete them.
  QWidget top;
  QWidget child;
  QLineEdit edit;
};

QCursor Normal() { return PointerCursor(AppPicture::kPointer); }

}  // namespace

TEST(PressedPointer, FlagWhileUpWavedWhileLeftOrRightIsDown) {
  Window win;
  PressedPointer pointer;
  pointer.Install();
  EXPECT_EQ(win.child.cursor(), Normal());

  struct Case {
    Qt::MouseButton button;
    int whileDown;
  } const cases[] = {{Qt::LeftButton, 236}, {Qt::RightButton, 236}, {Qt::MiddleButton, 235}};
  // Each round ends with a release, so the next button starts from the normal pointer.
  for (const Case& c : cases) {
    Send(&win.child, QEvent::MouseButtonPress, c.button, c.button);
    EXPECT_EQ(pointer.Shown(), c.whileDown) << c.button;
    EXPECT_EQ(win.child.cursor(), PointerCursor(c.whileDown)) << c.button;
    // The press went to the child alone, yet the window around it must change too.
    EXPECT_EQ(win.top.cursor(), PointerCursor(c.whileDown)) << c.button;
    Send(&win.child, QEvent::MouseButtonRelease, c.button, Qt::NoButton);
    EXPECT_EQ(win.child.cursor(), Normal()) << c.button;
  }

  // Both down, one let go: still pressed.
  Send(&win.child, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  Send(&win.child, QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
  // The button is Right but the mask still holds Left, so the pointer stays at 236.
  Send(&win.child, QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton);
  EXPECT_EQ(pointer.Shown(), 236);
  // A release that never came (a menu took it) is mended by the next move.
  Send(&win.child, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(pointer.Shown(), 235);
  EXPECT_EQ(win.child.cursor(), Normal());
}

TEST(PressedPointer, WidgetsKeepPointersOfTheirOwn) {
  Window win;
  QWidget own;
  // Set before Install, so the pointer meets a cursor that is already there, as it does with the
  // line edit's I-beam.
  own.setCursor(Qt::SizeHorCursor);  // a window that chose its pointer
  own.show();
  PressedPointer pointer;
  pointer.Install();
  Send(&win.child, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(win.edit.cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(own.cursor().shape(), Qt::SizeHorCursor);
  Send(&win.child, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  // Removing must clear only the flag, not a cursor the widget had before.
  pointer.Remove();
  EXPECT_EQ(own.cursor().shape(), Qt::SizeHorCursor);
}

TEST(PressedPointer, InstallAndRemoveAreIdempotent) {
  Window win;
  PressedPointer pointer;
  // Zero stands for no pointer shown, both before Install and after Remove.
  EXPECT_EQ(pointer.Shown(), 0);
  pointer.Install();
  pointer.Install();
  EXPECT_TRUE(pointer.Installed());

  // A window shown later gets the flag as well.
  QWidget later;
  later.show();
  EXPECT_EQ(later.cursor(), Normal());

  pointer.Remove();
  pointer.Remove();
  EXPECT_FALSE(pointer.Installed());
  EXPECT_EQ(pointer.Shown(), 0);
  // The arrow is what Qt reports for a widget with no cursor set, here or in a parent.
  EXPECT_EQ(win.top.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(later.cursor().shape(), Qt::ArrowCursor);
  // Removed: presses change nothing.
  Send(&win.child, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(win.child.cursor().shape(), Qt::ArrowCursor);
  Send(&win.child, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);

  {
    // No Remove call here: leaving the block destroys the object, and that alone must bring the
    // arrow back.
    PressedPointer scoped;
    scoped.Install();
    EXPECT_EQ(win.top.cursor(), Normal());
  }
  EXPECT_EQ(win.top.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace zelta
