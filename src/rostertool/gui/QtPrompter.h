#pragma once
#include <QWidget>

#include "common/Prompter.h"

// Message boxes for RosterTool, captioned with the program's name.
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override;

 private:
  QWidget* parent_;
};
