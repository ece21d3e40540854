#pragma once
// The base of the race's child windows (Pilots, Planes, Heats): its kind, the
// commands it handles with their enabling rules, and its refresh.
#include <QString>
#include <QWidget>

#include "race/HALVORaceDoc.h"

namespace zelta {

// Window kinds, as the menus and toolbars follow them.
inline constexpr int kPilotsWindow = 1;
inline constexpr int kPlanesWindow = 2;
inline constexpr int kHeatsWindow = 3;

class RaceWindow : public QWidget {
  Q_OBJECT
 public:
  RaceWindow(int kind, HALVORaceDoc& race, QWidget* parent = nullptr)
      : QWidget(parent), kind_(kind), race_(race) {}
  int Kind() const { return kind_; }
  HALVORaceDoc& Race() const { return race_; }

  // Whether this window handles the command; if so, whether it is enabled
  // now and shows a check mark.
  virtual bool CommandState(int command, bool& enabled, bool& checked) {
    (void)command;
    (void)enabled;
    (void)checked;
    return false;
  }
  virtual void RunCommand(int command) { (void)command; }
  // The race changed: hint 1 rebuilds, the others redraw.
  virtual void Refresh(ViewTarget target, int hint) {
    (void)target;
    (void)hint;
  }
  // The caption the window's frame shows ("Pilots - Spring Race").
  virtual QString Caption() const = 0;
  // Called once before the window goes (column widths and the like).
  virtual void SaveSettings() {}

 private:
  int kind_;
  HALVORaceDoc& race_;
};

}  // namespace zelta
