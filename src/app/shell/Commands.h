#pragma once
// The program's commands by number, and the menus, context menus and toolbars
// of each window kind and set of classes, as data. The frame turns these
// layouts into Qt menus and toolbars; the enabling rules live with the
// commands' handlers (CMainFrame and the race's windows).
#include <QString>
#include <vector>

namespace zelta {

namespace cmd {
// The window framework's standard commands.
inline constexpr int kNewRace = 57600;
inline constexpr int kOpenRace = 57601;
inline constexpr int kCloseRace = 57602;
inline constexpr int kSaveRace = 57603;
inline constexpr int kSaveRaceAs = 57604;
inline constexpr int kPrint = 57607;
inline constexpr int kRecentFirst = 57616;  // the two recent races: 57616, 57617
inline constexpr int kRecentCount = 2;
inline constexpr int kCascade = 57650;
inline constexpr int kTile = 57651;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
// Our own: Help > Race Day Guide and Help > Symbols.
inline constexpr int kRaceDayGuide = 57670;
inline constexpr int kSymbols = 57671;
// Our own: View > Results Board.
inline constexpr int kResultsBoard = 57672;
// Our own: File > Share Live Results...
inline constexpr int kShareLive = 57673;
inline constexpr int kToolbar = 59392;
// The program's own.
inline constexpr int kViewPilots = 32777;
inline constexpr int kViewPlanes = 32778;
inline constexpr int kBronze = 32797;
inline constexpr int kSilver = 32798;
inline constexpr int kGold = 32799;
inline constexpr int kViewHeats = 32804;
inline constexpr int kMatrix = 32806;
inline constexpr int kAdd = 32819;
inline constexpr int kChange = 32820;
inline constexpr int kHeatCards = 32825;
inline constexpr int kHeatSheets = 32826;
inline constexpr int kResetRound = 32827;
inline constexpr int kAddPlane = 32841;
inline constexpr int kSwapPilots = 32849;
inline constexpr int kProperties = 32853;
inline constexpr int kPrintPilotCards = 32854;
inline constexpr int kFlyOffPoints = 32857;
inline constexpr int kFinish = 32860;
inline constexpr int kResetHeat = 32863;
// "All" of the class filter: one number per set of classes.
inline constexpr int kAllFirst = 420;
inline constexpr int kAllLast = 426;

// The class filter a filter command stands for: 0-2 a class, -1 all, -2 none.
int ClassFilterOf(int command);
bool IsClassFilter(int command);
}  // namespace cmd

// The sets of classes a race can use; each has its own menus.
enum class ClassSet { One, All, BronzeSilver, BronzeGold, SilverGold };

// Window types whose menus the race names (HALVORaceDoc::MenuForViewType).
inline constexpr int kPilotsMenuType = 401;
inline constexpr int kPlanesMenuType = 402;
inline constexpr int kHeatsMenuType = 403;
inline constexpr int kHeatsContextType = 404;
inline constexpr int kPilotsContextType = 405;
inline constexpr int kPlanesContextType = 406;
// The menu and toolbar with no race open, and the main window's context menu.
inline constexpr int kNoRaceMenu = 128;
inline constexpr int kMainContextMenu = 230;

struct MenuEntry {
  enum class Kind { Command, Separator, Popup, RecentRaces, WindowList };
  Kind kind = Kind::Command;
  int command = 0;
  QString text;                    // menu text with its & mnemonic
  std::vector<MenuEntry> entries;  // a popup's items
};
using MenuLayout = std::vector<MenuEntry>;

// A toolbar: command numbers in order, 0 for a separator.
using ToolbarLayout = std::vector<int>;

// Which window type and class set a menu or toolbar resource number stands
// for; false for a number that names none.
bool ResolveMenuResource(int resource, int& type, ClassSet& set);
// The "All" command of a class set (0 for a race of one class).
int AllCommandOf(ClassSet set);
// The classes a set offers in its filter, in order (empty for one class).
std::vector<int> FilterClassesOf(ClassSet set);

// The menu bar, context menu or toolbar of a resource number (128 and 230
// included); empty for a number that names none.
MenuLayout MenuBarOf(int resource);
MenuLayout ContextMenuOf(int resource);
ToolbarLayout ToolbarOf(int resource);

// The status-bar prompt and the tool tip of a command, from the texts table.
QString CommandPrompt(int command);
QString CommandToolTip(int command);

}  // namespace zelta
