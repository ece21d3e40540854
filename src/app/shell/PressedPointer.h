#pragma once
// The flag pointer over the program's windows: pointer 235, and 236 while the
// left or right mouse button is down.
//
// The pointer is given to each window of the program; its widgets inherit it
// unless they show a pointer of their own, so sizing borders keep the
// system's resize pointers, text fields their I-beam, and a list view that
// asks for the arrow keeps it. Menus and tool tips keep the system's pointer.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace zelta {

class PressedPointer : public QObject {
  Q_OBJECT

 public:
  explicit PressedPointer(QObject* parent = nullptr);
  ~PressedPointer() override;

  // Watches the whole application from now on; a second call does nothing.
  void Install();
  // Gives every window back the pointer it had; a second call does nothing.
  void Remove();
  bool Installed() const { return installed_; }

  // The pointer the program's windows show now: 235, 236, or 0 when removed.
  int Shown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Adopt(QWidget* window);
  void SetPressed(bool pressed);

  bool installed_ = false;
  bool pressed_ = false;
  QList<QPointer<QWidget>> windows_;  // the windows whose pointer is ours
};

}  // namespace zelta
