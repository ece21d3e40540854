#pragma once
// The race program's own pictures: the flying planes, the toolbar buttons,
// the program icon, the About picture and the pointers. All are drawn here in
// code, so no picture file has to travel with the program.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QRgb>

namespace zelta {

// Picture and pointer numbers.
namespace AppPicture {
constexpr int kPlaneLeft = 135;       // facing left, first frame
constexpr int kPlaneLeftNext = 137;   // facing left, second frame
constexpr int kPlaneRight = 139;      // facing right, first frame
constexpr int kPlaneRightNext = 138;  // facing right, second frame
constexpr int kAbout = 239;
constexpr int kPointer = 235;         // the normal pointer
constexpr int kPointerPressed = 236;  // while a mouse button is down
constexpr int kPointerStart = 237;    // the third pointer of the set
// Row pictures of the list windows.
constexpr int kRowBlank = 147;
constexpr int kRowInactive = 146;
constexpr int kRowNotPaid = 155;
constexpr int kRowNoWaiver = 156;
constexpr int kRowChannelInRace = 157;
constexpr int kRowChannelInClass = 158;
constexpr int kRowBackupPlane = 162;
constexpr int kRowChequered = 167;
constexpr int kRowUnsafePlane = 172;  // a crashed plane
constexpr int kRowNoPlane = 181;
constexpr int kRowDisqualified = 238;
}  // namespace AppPicture

// The plane pictures' background colour, meant to be drawn transparent.
constexpr QRgb kPlaneBackground = 0xFF00FF00;

// The list pictures' mask colour: their background, shown transparent.
constexpr QRgb kListMask = 0xFF008000;

// A plane picture (80 x 40) on the pure green background: a pylon racer seen
// from the side, the two frames of a direction differing in the propeller's
// position. A null image for any other number.
QImage PlanePicture(int id);

// The toolbar picture of a command (16 x 15, with a double-size version for
// high-density screens); a null icon for a command without one. The four All
// commands (420, 422, 424, 426) share one picture.
QIcon ToolbarIcon(int command);

// The program's icon in the sizes 16, 32, 48, 64, 128 and 256.
QIcon ProgramIcon();
// The icon drawn at one size (for the desktop entry's picture file, say).
QImage ProgramIconImage(int size);

// Picture 239 of the About box.
QImage AboutPicture();

// Pointer 235, 236 or 237; the arrow for any other number. The same QCursor
// comes back for the same number, so pointers compare equal.
QCursor PointerCursor(int id);

// A list window's row picture (16 x 16) as its image list holds it: on the
// mask colour. A null image for a number that names none.
QImage ListPicture(int bitmap);
// The same picture with the mask colour transparent, as the rows show it
// (with a double-size version for high-density screens).
QIcon ListIcon(int bitmap);

}  // namespace zelta
