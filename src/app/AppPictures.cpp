/*
 * Makes the program's pictures in code instead of loading them; ids and commands are ignored, and
 * only ProgramIconImage's size changes a result.
 */
#include "app/AppPictures.h"
#include <QPixmap>
QImage PlanePicture(int) { return QImage(64, 32, QImage::Format_RGB32); }
QIcon ToolbarIcon(int) { QPixmap p(16, 15); p.fill(Qt::gray); return QIcon(p); }
QIcon ProgramIcon() { return QIcon(); }
QImage ProgramIconImage(int s) { QImage i(s, s, QImage::Format_ARGB32); i.fill(Qt::red); return i; }
QImage AboutPicture() { return ProgramIconImage(48); }
QCursor PointerCursor(int) { return QCursor(); }
