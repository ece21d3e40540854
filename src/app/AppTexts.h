#pragma once

namespace zelta {

// Resource numbers of the application shell's and list windows' texts (the
// texts are in common/Texts.cpp). Column titles the reports print as well are
// in reports/ReportTexts.h.
namespace app_text {
// Start-up, frame and client window.
constexpr int kShortcutQuestion = 324;      // "Would you like a shortcut to this program on you desktop"
constexpr int kTitleZ = 61464;              // "Z            "; each title letter alone at its place
constexpr int kTitleE = 61465;              // "   E         "
constexpr int kTitleL = 61466;              // "      L      "
constexpr int kTitleT = 61468;              // "         T   "
constexpr int kTitleA = 61469;              // "            A"
constexpr int kAboutName = 6301;            // "ZELTA Pylon Race"
constexpr int kAboutVersion = 6302;         // "Version 1.0.5"
constexpr int kSaveChangesQuestion = 6303;  // "Save changes to %s?"
constexpr int kRaceFileFilter = 6304;       // "Race files (*.rwr)"
constexpr int kReady = 6306;                // "Ready"
constexpr int kShellOpenRefused = 6307;  // "%s was not opened: close the open race first, then open it ..."
constexpr int kShellOpenBusy = 6308;  // "%s was not opened: finish the open dialog first, then open it ..."
constexpr int kNotARaceFile = 6309;   // "%s is not a race file (*.rwr) and was not opened."
constexpr int kNewerRaceRefused = 6310;  // 264's text for a race, without the end of the program
constexpr int kRosterInUse = 6311;       // "Another ZELTARace is using the pilot roster in %s ..."

// List windows: captions and column titles.
constexpr int kPlanes = 146;        // "Planes"
constexpr int kDescription = 154;   // "Description"
constexpr int kColor = 166;         // "Color"
constexpr int kLaneNTitle = 170;    // "Lane %d"
constexpr int kRoundDotHeat = 208;  // "Round.Heat"
constexpr int kHeat = 252;          // "Heat"
constexpr int kMultiEngine = 389;   // "Multi Engine"
constexpr int kEngine = 390;        // "Engine"
}  // namespace app_text

}  // namespace zelta
