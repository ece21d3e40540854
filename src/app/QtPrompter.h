#pragma once
// The message port on QMessageBox: the icon and buttons the core asks for,
// over the window that is active when the box is shown.
#include <QPointer>
#include <QWidget>

#include "common/Prompter.h"

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override;

 private:
  QPointer<QWidget> parent_;
};
