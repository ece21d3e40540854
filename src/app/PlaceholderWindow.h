#pragma once
// A race window whose list has not been built into the program yet: it
// carries the window's kind and caption so the frame's menus, toolbars and
// commands work around it.
#include <QLabel>
#include <QVBoxLayout>

#include "app/RaceWindow.h"
#include "common/Texts.h"

class PlaceholderWindow : public RaceWindow {
  Q_OBJECT
 public:
  PlaceholderWindow(int kind, HALVORaceDoc& race, QWidget* parent = nullptr) : RaceWindow(kind, race, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(this));
    setMinimumSize(420, 240);
  }
  QString Caption() const override {
    static constexpr int kNames[] = {0, 130, 146, 167};  // "Pilots", "Planes", "Heats"
    return QString::fromUtf8(Text(kNames[Kind()])) + QStringLiteral(" - ") + QString::fromStdString(Race().title);
  }
};
