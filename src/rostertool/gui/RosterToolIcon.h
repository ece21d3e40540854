#pragma once
#include <QIcon>

namespace zelta {

// The program's icon, drawn here so no picture file has to travel with it:
// a pylon and a racer banking round it, on the roster's card.
QIcon RosterToolIcon();

}  // namespace zelta
