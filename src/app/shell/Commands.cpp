/*
 * Turns a menu resource number into the menu bar, context menu or toolbar it stands for, as plain
 * layout data, and looks up the prompt and tool tip texts of commands. A number is first resolved
 * to a window type and a class set; the type picks the fixed entries, and the set decides which
 * class filter entries join them. The no-race and main context numbers are handled before that
 * lookup, since the table doesn't hold them. An unknown number, or one of the wrong sort for the
 * call, gives an empty layout. Layouts are built afresh on each call and no state is kept between
 * calls.
 */
#include "app/shell/Commands.h"

#include <array>

#include "common/Texts.h"

namespace zelta {

namespace cmd {

// Gives the class index 0 to 2 for a single-class filter, -1 for a filter that shows all classes,
// and -2 for a command that is no filter. Callers must keep the two negative values apart: testing
// for below zero would mix them up.
int ClassFilterOf(int command) {
  switch (command) {
    case kBronze:
      return 0;
    case kSilver:
      return 1;
    case kGold:
      return 2;
    default:
      // The whole range counts as "all", whichever class set's command it is, so the set can't be
      // told from the result.
      return command >= kAllFirst && command <= kAllLast ? -1 : -2;
  }
}

bool IsClassFilter(int command) { return ClassFilterOf(command) != -2; }

}  // namespace cmd

namespace {

using Kind = MenuEntry::Kind;

MenuEntry Item(int command, const char* text) {
  return {Kind::Command, command, QString::fromUtf8(text), {}};
}
// Carries command 0, the same value toolbars use for a gap.
MenuEntry Separator() { return {Kind::Separator, 0, {}, {}}; }
MenuEntry Popup(const char* text, MenuLayout entries) {
  return {Kind::Popup, 0, QString::fromUtf8(text), std::move(entries)};
}

// Resource numbers per window type, one column per class set (One, All,
// Bronze-Silver, Bronze-Gold, Silver-Gold).
struct TypeRow {
  int type;
  std::array<int, 5> resources;
};
// The column index is cast straight to ClassSet, so the columns must stay in the order of its
// values. Numbers must also stay unique across the table, because the search stops at the first
// match.
constexpr std::array<TypeRow, 6> kTypes{{
    {kPilotsMenuType, {321, 322, 325, 327, 328}},
    {kPlanesMenuType, {341, 342, 344, 346, 348}},
    {kHeatsMenuType, {361, 362, 364, 366, 368}},
    {kHeatsContextType, {369, 370, 373, 375, 376}},
    {kPilotsContextType, {329, 330, 333, 335, 336}},
    {kPlanesContextType, {349, 350, 352, 354, 356}},
}};
// Indexed by ClassSet like the columns above. The leading 0 fills the place of One, which has no
// "All" command.
constexpr std::array<int, 5> kAllCommands{0, 420, 422, 424, 426};

// Takes a class index 0 to 2, unchecked. The sum works only while the Bronze, Silver and Gold
// commands are numbered in a row; the toolbar code leans on the same rule.
MenuEntry ClassItem(int cls) {
  static const char* const kTexts[] = {"&Bronze", "&Silver", "&Gold"};
  return Item(cmd::kBronze + cls, kTexts[cls]);
}

// In a window menu: "&Select" holding a "&Class" popup with the classes,
// then "&All".
MenuLayout MenuFilter(ClassSet set) {
  // Callers leave out set One, which would give an empty popup and an "All" item with command 0.
  MenuLayout classes;
  for (int c : FilterClassesOf(set)) classes.push_back(ClassItem(c));
  return {Popup("&Class", std::move(classes)), Item(AllCommandOf(set), "&All")};
}

// In a context menu: "&All" first, then the classes, then a separator.
MenuLayout ContextFilter(ClassSet set) {
  // A one-class race gets nothing at all, not even the separator, so its menu starts with the
  // window's own commands.
  if (set == ClassSet::One) return {};
  MenuLayout out{Item(AllCommandOf(set), "&All")};
  for (int c : FilterClassesOf(set)) out.push_back(ClassItem(c));
  out.push_back(Separator());
  return out;
}

MenuEntry WindowMenu() {
  // The window list is a single marker entry without titles or command; the layout doesn't know
  // which windows are open.
  return Popup("&Window",
               {Item(cmd::kCascade, "&Cascade"), Item(cmd::kTile, "&Tile"), {Kind::WindowList, 0, {}, {}}});
}
MenuEntry HelpMenu() {
  return Popup("&Help", {Item(cmd::kRaceDayGuide, "Race Day &Guide"), Item(cmd::kSymbols, "&Symbols"),
                         Separator(), Item(cmd::kAbout, "&About ZELTA Race...")});
}
MenuEntry ExitItem() { return Item(cmd::kExit, "E&xit"); }

MenuLayout NoRaceMenuBar() {
  return {Popup("&File", {Item(cmd::kNewRace, "&New Race..."),
                          Item(cmd::kOpenRace, "&Open Race..."),
                          Separator(),
                          {Kind::RecentRaces, cmd::kRecentFirst, {}, {}},
                          Separator(),
                          ExitItem()}),
          Popup("&View", {Item(cmd::kToolbar, "&Toolbar")}), HelpMenu()};
}

// Context menu types end in the default branch, so a context menu's number yields an empty bar,
// without Window or Help.
MenuLayout WindowMenuBar(int type, ClassSet set) {
  MenuLayout bar;
  const bool filter = set != ClassSet::One;
  switch (type) {
    case kPilotsMenuType:
      bar.push_back(
          Popup("&File", {Item(cmd::kCloseRace, "&Close Race"), Item(cmd::kSaveRace, "&Save Race"),
                          Item(cmd::kSaveRaceAs, "Save Race &As..."), Separator(),
                          Item(cmd::kMatrix, "&Matrix..."), Separator(), Item(cmd::kPrint, "&Print..."),
                          Item(cmd::kPrintPilotCards, "Print Pilot &Info Cards..."),
                          Item(cmd::kShareLive, "Share &Live Results..."), Separator(),
                          Item(cmd::kProperties, "P&roperties..."), Separator(),
                          Item(cmd::kFinish, "&Finish..."), Separator(), ExitItem()}));
      bar.push_back(Popup("&Edit", {Item(cmd::kAdd, "&Add..."), Item(cmd::kChange, "&Change...")}));
      bar.push_back(Popup("&View", {Item(cmd::kViewHeats, "&Heats"), Item(cmd::kViewPlanes, "&Planes"),
                                    Item(cmd::kResultsBoard, "Results &Board"), Separator(),
                                    Item(cmd::kToolbar, "&Toolbar")}));
      if (filter) bar.push_back(Popup("&Select", MenuFilter(set)));
      break;
    case kPlanesMenuType:
      bar.push_back(Popup("&File", {ExitItem()}));
      bar.push_back(Popup("&Edit", {Item(cmd::kChange, "&Change...")}));
      bar.push_back(Popup("&View", {Item(cmd::kViewPilots, "&Pilots"), Item(cmd::kViewHeats, "&Heats"),
                                    Item(cmd::kResultsBoard, "Results &Board"), Separator(),
                                    Item(cmd::kToolbar, "&Toolbar")}));
      if (filter) bar.push_back(Popup("&Select", MenuFilter(set)));
      break;
    case kHeatsMenuType: {
      bar.push_back(
          Popup("&File", {Item(cmd::kMatrix, "&Matrix..."), Separator(), Item(cmd::kPrint, "&Print..."),
                          Item(cmd::kShareLive, "Share &Live Results..."), Separator(), ExitItem()}));
      bar.push_back(Popup(
          "&Edit",
          {Item(cmd::kChange, "&Change..."), Separator(), Item(cmd::kResetRound, "&Reset Round"),
           Item(cmd::kResetHeat, "Reset Hea&t"), Separator(), Item(cmd::kSwapPilots, "&Swap Pilots...")}));
      // P is the access key of Pilots here, so Planes takes L.
      bar.push_back(Popup("&View", {Item(cmd::kViewPilots, "&Pilots"), Item(cmd::kViewPlanes, "P&lanes"),
                                    Item(cmd::kResultsBoard, "Results &Board"), Separator(),
                                    Item(cmd::kToolbar, "&Toolbar")}));
      // Unlike in the other windows, this menu exists for one-class races too, as it also holds
      // the card and sheet commands. The class entries and their separator come first when there
      // is a choice of classes.
      MenuLayout select;
      if (filter) {
        select = MenuFilter(set);
        select.push_back(Separator());
      }
      select.push_back(Item(cmd::kHeatCards, "Heat &Cards"));
      select.push_back(Item(cmd::kHeatSheets, "&Heat Sheets"));
      bar.push_back(Popup("&Select", std::move(select)));
      break;
    }
    default:
      return {};
  }
  bar.push_back(WindowMenu());
  bar.push_back(HelpMenu());
  return bar;
}

MenuLayout WindowContextMenu(int type, ClassSet set) {
  MenuLayout menu = ContextFilter(set);
  auto add = [&menu](std::initializer_list<MenuEntry> items) { menu.insert(menu.end(), items); };
  switch (type) {
    case kPilotsContextType:
      add({Item(cmd::kAdd, "Add &New..."), Item(cmd::kChange, "&Change..."), Separator(),
           Item(cmd::kAddPlane, "Add P&lane..."), Separator(), Item(cmd::kFlyOffPoints, "&FlyOff Points..."),
           Separator(), Item(cmd::kPrint, "&Print...")});
      break;
    case kPlanesContextType:
      add({Item(cmd::kAdd, "Add &New..."), Item(cmd::kChange, "&Change...")});
      break;
    case kHeatsContextType:
      add({Item(cmd::kHeatCards, "Heat Car&ds"), Item(cmd::kHeatSheets, "&Heat Sheets"), Separator(),
           Item(cmd::kChange, "E&nter Results..."), Separator(), Item(cmd::kResetRound, "R&eset Round"),
           Item(cmd::kResetHeat, "Reset Hea&t"), Separator(), Item(cmd::kSwapPilots, "&Swap Pilots..."),
           Separator(), Item(cmd::kPrint, "&Print...")});
      break;
    default:
      // Drops the filter entries already gathered, so a menu bar type doesn't come back as a menu
      // of filters alone.
      return {};
  }
  return menu;
}

}  // namespace

// Type and set are written only on a match. For example, 344 is found in the planes row at index
// 2, giving kPlanesMenuType and BronzeSilver.
bool ResolveMenuResource(int resource, int& type, ClassSet& set) {
  for (const TypeRow& row : kTypes) {
    for (size_t i = 0; i < row.resources.size(); ++i) {
      if (row.resources[i] == resource) {
        type = row.type;
        set = static_cast<ClassSet>(i);
        return true;
      }
    }
  }
  return false;
}

// Returns 0 for One, which a toolbar would show as a gap, so callers rule that set out first.
int AllCommandOf(ClassSet set) { return kAllCommands[static_cast<size_t>(set)]; }

// Indices come in rising order, which is also the order of the menu items and buttons. One gives
// an empty list.
std::vector<int> FilterClassesOf(ClassSet set) {
  switch (set) {
    case ClassSet::All:
      return {0, 1, 2};
    case ClassSet::BronzeSilver:
      return {0, 1};
    case ClassSet::BronzeGold:
      return {0, 2};
    case ClassSet::SilverGold:
      return {1, 2};
    case ClassSet::One:
      break;
  }
  return {};
}

MenuLayout MenuBarOf(int resource) {
  if (resource == kNoRaceMenu) return NoRaceMenuBar();
  int type = 0;
  ClassSet set{};
  if (!ResolveMenuResource(resource, type, set)) return {};
  return WindowMenuBar(type, set);
}

MenuLayout ContextMenuOf(int resource) {
  if (resource == kMainContextMenu) {
    return {Item(cmd::kCloseRace, "&Close Race"),
            Separator(),
            Item(cmd::kSaveRace, "&Save Race"),
            Item(cmd::kSaveRaceAs, "Save Race &As..."),
            Separator(),
            Item(cmd::kMatrix, "&Matrix..."),
            Separator(),
            Item(cmd::kPrint, "&Print..."),
            Item(cmd::kPrintPilotCards, "Print Pilot &Info Cards..."),
            Separator(),
            Item(cmd::kProperties, "P&roperties..."),
            Separator(),
            Item(cmd::kFinish, "&Finish..."),
            Separator(),
            ExitItem()};
  }
  int type = 0;
  ClassSet set{};
  if (!ResolveMenuResource(resource, type, set)) return {};
  return WindowContextMenu(type, set);
}

ToolbarLayout ToolbarOf(int resource) {
  if (resource == kNoRaceMenu) return {cmd::kNewRace, cmd::kOpenRace};
  int type = 0;
  ClassSet set{};
  if (!ResolveMenuResource(resource, type, set)) return {};
  // In this list 0 stands for a gap between buttons, not a command.
  ToolbarLayout bar;
  switch (type) {
    case kPilotsMenuType:
      bar = {cmd::kSaveRace,  cmd::kPrint,       0, cmd::kMatrix, 0, cmd::kAdd, 0, cmd::kViewPlanes,
             cmd::kViewHeats, cmd::kResultsBoard};
      // The toolbars of two-class races part Save from Print.
      if (set == ClassSet::BronzeSilver || set == ClassSet::BronzeGold || set == ClassSet::SilverGold) {
        // Position 1 lies between Save and Print, so the list must still begin with those two.
        bar.insert(bar.begin() + 1, 0);
      }
      break;
    case kPlanesMenuType:
      bar = {cmd::kPrint,       0, cmd::kMatrix, 0, cmd::kAdd, 0, cmd::kViewPilots, cmd::kViewHeats,
             cmd::kResultsBoard};
      break;
    case kHeatsMenuType:
      bar = {cmd::kPrint, 0, cmd::kMatrix, 0, cmd::kViewPilots, cmd::kViewPlanes, cmd::kResultsBoard};
      break;
    default:
      return {};
  }
  if (set != ClassSet::One) {
    bar.push_back(0);
    const std::vector<int> classes = FilterClassesOf(set);
    for (size_t i = 0; i < classes.size(); ++i) {
      // Bronze and Gold aren't neighbours, so a gap parts their buttons. The bar then ends with
      // gap, Bronze, gap, Gold, 424.
      if (set == ClassSet::BronzeGold && i == 1) bar.push_back(0);
      bar.push_back(cmd::kBronze + classes[i]);
    }
    bar.push_back(AllCommandOf(set));
  }
  return bar;
}

namespace {
// A command's text: prompt, a line feed, tool tip. The second recent race
// shares the first's.
QString CommandText(int command) {
  // Later recent entries are mapped to the first one's number before the lookup, so only that
  // number needs a text.
  if (command > cmd::kRecentFirst && command < cmd::kRecentFirst + cmd::kRecentCount)
    command = cmd::kRecentFirst;
  return QString::fromUtf8(Text(command));
}
}  // namespace

// A text without a line feed is all prompt.
QString CommandPrompt(int command) { return CommandText(command).section(QLatin1Char('\n'), 0, 0); }

// Takes everything after the first line feed, further line feeds included; a text without one has
// no tool tip.
QString CommandToolTip(int command) {
  const QString text = CommandText(command);
  return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1) : QString();
}

}  // namespace zelta
