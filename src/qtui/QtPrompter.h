#pragma once
// The message port on QMessageBox: the icon and buttons the core asks for,
// captioned with the program's name, over the dialog or window in front.
// ZELTARace and RosterTool share it.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

#include "common/Prompter.h"

namespace zelta {

// Throws away the keys typed before now that are still waiting to be
// delivered: keys typed on for what the director expected next must not
// answer a question that came up meanwhile, nor reach another heat.
void DropQueuedKeys();

// Boxes take only keys pressed after they appear.
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QString caption, QWidget* parent = nullptr)
      : caption_(std::move(caption)), parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override;

 private:
  QString caption_;
  QPointer<QWidget> parent_;
};

}  // namespace zelta
