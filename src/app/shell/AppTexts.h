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
// Help > Race Day Guide and Help > Symbols (6314-6343: the legend's captions and lines).
constexpr int kGuideTitle = 6312;    // "Race Day Guide"
constexpr int kGuideMissing = 6313;  // "The Race Day Guide was not found: it is installed ... as %s."
constexpr int kSymbolsTitle = 6314;  // "Symbols"
constexpr int kSymbolsHeading = 6315;
constexpr int kSymbolsPilotRows = 6316;
constexpr int kSymbolReady = 6317;
constexpr int kSymbolNotPaid = 6318;
constexpr int kSymbolNoWaiver = 6319;
constexpr int kSymbolDisqualified = 6320;
constexpr int kSymbolInactive = 6321;
constexpr int kSymbolNoPlane = 6322;
constexpr int kSymbolUnsafePlane = 6323;
constexpr int kSymbolChannelInClass = 6324;
constexpr int kSymbolChannelInRace = 6325;
constexpr int kSymbolsPilotColumns = 6326;
constexpr int kSymbolPoints = 6327;
constexpr int kSymbolFlyOff = 6328;
constexpr int kSymbolBestTime = 6329;
constexpr int kSymbolBreakout = 6330;
constexpr int kSymbolBestBreakout = 6331;
constexpr int kSymbolsPlaneRows = 6332;
constexpr int kSymbolPrimaryPlane = 6333;
constexpr int kSymbolBackupPlane = 6334;
constexpr int kSymbolUncheckedPlane = 6335;
constexpr int kSymbolsHeats = 6336;
constexpr int kSymbolFlown = 6337;
constexpr int kSymbolLaneResult = 6338;
constexpr int kSymbolDns = 6339;
constexpr int kSymbolDnf = 6340;
constexpr int kSymbolMaxCuts = 6341;
constexpr int kSymbolColumn = 6342;
constexpr int kMeaningColumn = 6343;
constexpr int kLiveSiteNotWritten = 6344;  // "The live results in html/live were not written: %s"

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
