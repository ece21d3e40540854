/*
 * Hands out images, icons and cursors by value, so callers own theirs.
 */
#pragma once
// TEMPORARY STUB
#include <QCursor>
#include <QIcon>
#include <QImage>
QImage PlanePicture(int id);
QIcon ToolbarIcon(int command);
QIcon ProgramIcon();
QImage ProgramIconImage(int size);
QImage AboutPicture();
QCursor PointerCursor(int id);
