// A whole race day through the program's own windows, as a director runs it:
// a new race, 24 pilots registered, the matrix of every class, every heat's
// results, a swap, a reset heat entered again, the finish with its tie report
// and the fly-off points, and every report printed to a PDF queue of the
// test's own CUPS server as the day goes. Then the race is closed and opened
// again, and what the files hold (race, roster, PDFs) is checked against what
// the core computes from them and what the pages showed.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ListWindowsSupport.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "common/Clock.h"
#include "common/MemorySettings.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "print/PrintQueue.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "reports/HeatListTexts.h"
#include "scoring/PilotListOrder.h"
#include "scoring/Standings.h"
#include "support/FixedClock.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"
#include "support/TestCups.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

constexpr int32_t kRaceDay = 1791028800;  // a Saturday in October, 08:00
constexpr int kBronze = 0, kSilver = 1, kGold = 2;
const char* const kClassRadio[] = {"radio1019", "radio1020", "radio1021"};

struct Entry {
  const char* ama;
  const char* first;  // empty: the roster knows him
  const char* last;
  int cls;
  int channel;
  bool paid = true;
  bool waiver = true;
  bool backup = false;  // registers a backup plane too
};

// 9 Bronze, 8 Silver, 7 Gold. The first six are on the roster already.
const Entry kField[] = {
    {.ama = "1001", .first = "", .last = "", .cls = kBronze, .channel = 11},
    {.ama = "1002", .first = "", .last = "", .cls = kBronze, .channel = 12, .backup = true},
    {.ama = "1003", .first = "", .last = "", .cls = kSilver, .channel = 13},
    {.ama = "1004", .first = "", .last = "", .cls = kSilver, .channel = 14},
    {.ama = "1005", .first = "", .last = "", .cls = kGold, .channel = 15, .backup = true},
    {.ama = "1006", .first = "", .last = "", .cls = kGold, .channel = 16},
    {.ama = "2001", .first = "Ada", .last = "Brook", .cls = kBronze, .channel = 17},
    {.ama = "2002", .first = "Ben", .last = "Carver", .cls = kBronze, .channel = 18, .paid = false},
    {.ama = "2003", .first = "Cleo", .last = "Dunn", .cls = kBronze, .channel = 19},
    {.ama = "2004", .first = "Dan", .last = "Ellis", .cls = kBronze, .channel = 20},
    {.ama = "2005", .first = "Eve", .last = "Foster", .cls = kBronze, .channel = 21},
    {.ama = "2006", .first = "Finn", .last = "Gale", .cls = kBronze, .channel = 22},
    {.ama = "2007", .first = "Gwen", .last = "Hale", .cls = kBronze, .channel = 23},
    {.ama = "2008", .first = "Hugo", .last = "Ives", .cls = kSilver, .channel = 24},
    {.ama = "2009", .first = "Iris", .last = "Jonas", .cls = kSilver, .channel = 25, .waiver = false},
    {.ama = "2010", .first = "Jack", .last = "Kerr", .cls = kSilver, .channel = 26},
    {.ama = "2011", .first = "Kate", .last = "Lund", .cls = kSilver, .channel = 27},
    {.ama = "2012", .first = "Leo", .last = "Marsh", .cls = kSilver, .channel = 28},
    {.ama = "2013", .first = "Mia", .last = "Nash", .cls = kSilver, .channel = 29, .backup = true},
    {.ama = "2014", .first = "Ned", .last = "Orr", .cls = kGold, .channel = 30},
    {.ama = "2015", .first = "Olga", .last = "Pike", .cls = kGold, .channel = 31},
    {.ama = "2016", .first = "Paul", .last = "Quinn", .cls = kGold, .channel = 32},
    // Registered on Paul Quinn's channel by mistake, then put right.
    {.ama = "2017", .first = "Rosa", .last = "Reyes", .cls = kGold, .channel = 32},
    {.ama = "2018", .first = "Sid", .last = "Stone", .cls = kGold, .channel = 34},
};
constexpr int kCorrectedChannel = 33;

HALVOPilot OnFile(int i) {
  static const char* const kNames[][2] = {{"Al", "Adams"}, {"Bea", "Baker"}, {"Cy", "Cole"},
                                          {"Di", "Drake"}, {"Ed", "Evans"},  {"Flo", "Frost"}};
  HALVOPilot p(i + 1);
  p.ama = kField[i].ama;
  p.firstName = kNames[i][0];
  p.lastName = kNames[i][1];
  p.city = "Austin";
  p.state = "TX";
  p.SetClass(kField[i].cls);
  p.channel = kField[i].channel;
  return p;
}

// The context menu a right click on a row opens.
QMenu* ContextMenuAt(QTreeView* view, int row) {
  Click(view, row, Qt::RightButton);
  const QPoint pos = RowPoint(view, row);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(view->viewport(), &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
// Runs a context menu's command as a click on its item does.
void ChooseFromContextMenu(QTreeView* view, int row, int command) {
  QMenu* menu = ContextMenuAt(view, row);
  ASSERT_NE(menu, nullptr);
  QAction* item = ActionIn(menu, command);
  ASSERT_NE(item, nullptr) << command;
  ASSERT_TRUE(item->isEnabled()) << command;
  menu->close();
  item->trigger();
}

// The Heats window's row of a heat.
int HeatRow(HALVOHeatView* heats, int cls, int round, int heat) {
  const std::vector<HeatPlace>& rows = heats->Rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == HeatPlace{cls, round - 1, heat - 1}) return static_cast<int>(i);
  return -1;
}

// --- the stopwatch sheets ---

// One lane of a heat card as the timers filled it in: "2 2:36.05" finish and
// time; "B1 2:28.90" a time below the breakout time with the finish the card
// gives (the program refuses it); "1 cut", "2 cuts"; "DNS"; "DNF".
struct Lane {
  const char* pilot;  // as the dialog names him
  const char* card;
};
struct HeatCard {
  int cls, round, heat;
  std::vector<Lane> lanes;  // in lane order
};

// Three rounds of Bronze heats of three, Silver and Gold of four (one Gold
// heat of three). Bea Baker and Ada Brook end on 10 points, tied for second
// in Bronze; Kate Lund and Jack Kerr change seats from round 3 on.
const HeatCard kRound1[] = {
    {kBronze, 1, 1, {{"Al Adams", "1 2:35.12"}, {"Ben Carver", "DNS"}, {"Eve Foster", "2 2:38.40"}}},
    {kBronze, 1, 2, {{"Bea Baker", "2 2:36.05"}, {"Cleo Dunn", "B1 2:28.90"}, {"Finn Gale", "3 2:39.33"}}},
    {kBronze, 1, 3, {{"Ada Brook", "1 2:36.64"}, {"Dan Ellis", "3 2:41.18"}, {"Gwen Hale", "2 2:37.70"}}},
    // typed with the keyboard alone
    {kSilver,
     1,
     1,
     {{"Cy Cole", "1 2:05.31"},
      {"Hugo Ives", "3 2:09.12"},
      {"Jack Kerr", "2 2:06.77"},
      {"Leo Marsh", "4 2:11.40"}}},
    {kSilver,
     1,
     2,
     {{"Di Drake", "2 2:07.28"},
      {"Iris Jonas", "2 cuts"},
      {"Kate Lund", "1 2:06.02"},
      {"Mia Nash", "3 2:08.85"}}},
    {kGold,
     1,
     1,
     {{"Ed Evans", "1 1:35.20"},
      {"Ned Orr", "1 cut"},
      {"Paul Quinn", "2 1:36.48"},
      {"Sid Stone", "3 1:38.07"}}},
    {kGold, 1, 2, {{"Flo Frost", "1 1:35.73"}, {"Olga Pike", "3 1:39.11"}, {"Rosa Reyes", "2 1:36.90"}}},
};
// Bronze round 2 heat 2 as first typed: Dan Ellis's and Eve Foster's lines
// mixed up. Reset and typed again from kRound2.
const HeatCard kMistyped = {
    kBronze, 2, 2, {{"Bea Baker", "1 2:35.61"}, {"Dan Ellis", "2 2:37.19"}, {"Eve Foster", "3 2:45.27"}}};
const HeatCard kRound2[] = {
    {kBronze, 2, 1, {{"Al Adams", "1 2:34.80"}, {"Cleo Dunn", "3 2:41.50"}, {"Gwen Hale", "2 2:39.02"}}},
    {kBronze, 2, 2, {{"Bea Baker", "1 2:35.61"}, {"Dan Ellis", "3 2:45.27"}, {"Eve Foster", "2 2:37.19"}}},
    {kBronze, 2, 3, {{"Ada Brook", "1 2:36.30"}, {"Ben Carver", "3 2:46.75"}, {"Finn Gale", "2 2:38.88"}}},
    {kSilver,
     2,
     1,
     {{"Cy Cole", "2 2:06.44"},
      {"Iris Jonas", "4 2:12.06"},
      {"Jack Kerr", "1 2:05.90"},
      {"Mia Nash", "3 2:09.71"}}},
    {kSilver,
     2,
     2,
     {{"Di Drake", "1 2:05.58"},
      {"Hugo Ives", "3 2:08.36"},
      {"Kate Lund", "2 2:06.93"},
      {"Leo Marsh", "1 cut"}}},
    {kGold, 2, 1, {{"Ed Evans", "1 1:34.96"}, {"Olga Pike", "3 1:38.52"}, {"Paul Quinn", "2 1:36.03"}}},
    {kGold,
     2,
     2,
     {{"Flo Frost", "1 1:35.18"},
      {"Ned Orr", "3 1:38.34"},
      {"Rosa Reyes", "2 1:36.61"},
      {"Sid Stone", "DNF"}}},
};
// After the swap: Jack Kerr flies Kate Lund's heats and she his.
const HeatCard kRounds3And4[] = {
    {kBronze, 3, 1, {{"Al Adams", "1 2:35.90"}, {"Dan Ellis", "3 2:42.41"}, {"Finn Gale", "2 2:36.20"}}},
    {kBronze, 3, 2, {{"Bea Baker", "1 2:34.99"}, {"Ben Carver", "2 cuts"}, {"Gwen Hale", "2 2:37.35"}}},
    {kBronze, 3, 3, {{"Ada Brook", "2 2:38.02"}, {"Cleo Dunn", "1 2:35.44"}, {"Eve Foster", "3 2:40.16"}}},
    {kSilver,
     3,
     1,
     {{"Cy Cole", "1 2:04.87"},
      {"Hugo Ives", "3 2:09.40"},
      {"Jack Kerr", "2 2:06.11"},
      {"Mia Nash", "4 2:10.23"}}},
    {kSilver,
     3,
     2,
     {{"Di Drake", "3 2:06.70"},
      {"Iris Jonas", "4 2:08.19"},
      {"Kate Lund", "2 2:05.66"},
      {"Leo Marsh", "B1 1:58.90"}}},
    {kGold, 3, 1, {{"Ed Evans", "3 1:37.92"}, {"Ned Orr", "2 1:35.80"}, {"Rosa Reyes", "1 1:35.41"}}},
    {kGold,
     3,
     2,
     {{"Flo Frost", "1 1:34.88"},
      {"Olga Pike", "4 1:39.45"},
      {"Paul Quinn", "2 1:36.22"},
      {"Sid Stone", "3 1:37.60"}}},
    {kBronze, 4, 1, {{"Al Adams", "1 2:33.75"}, {"Ben Carver", "3 2:43.60"}, {"Finn Gale", "2 2:36.81"}}},
    {kBronze, 4, 2, {{"Bea Baker", "2 2:36.47"}, {"Cleo Dunn", "3 2:39.95"}, {"Gwen Hale", "1 2:35.08"}}},
    {kBronze, 4, 3, {{"Ada Brook", "2 2:36.63"}, {"Dan Ellis", "DNF"}, {"Eve Foster", "1 2:34.52"}}},
    {kSilver,
     4,
     1,
     {{"Cy Cole", "1 2:05.05"},
      {"Iris Jonas", "3 2:09.88"},
      {"Jack Kerr", "2 2:06.29"},
      {"Leo Marsh", "4 2:11.02"}}},
    {kSilver,
     4,
     2,
     {{"Di Drake", "4 2:07.81"},
      {"Hugo Ives", "2 2:06.15"},
      {"Kate Lund", "3 2:07.15"},
      {"Mia Nash", "1 2:05.37"}}},
    {kGold,
     4,
     1,
     {{"Ed Evans", "1 1:34.70"},
      {"Olga Pike", "4 1:40.02"},
      {"Rosa Reyes", "3 1:37.33"},
      {"Sid Stone", "2 1:36.14"}}},
    {kGold, 4, 2, {{"Flo Frost", "2 1:35.95"}, {"Ned Orr", "3 1:38.77"}, {"Paul Quinn", "1 1:35.62"}}},
};

// The Pilots window at the end, sorted by points: the finish order with
// each pilot's points (fly-off points first for the tie). Mia Nash is ahead
// of Hugo Ives on the same points by her faster low time.
const char* const kFinalStandings[][2] = {
    {"Al Adams", "12"},   {"Ada Brook", "F4 10"}, {"Bea Baker", "F3 10"}, {"Gwen Hale", "9"},
    {"Eve Foster", "8"},  {"Finn Gale", "7"},     {"Cleo Dunn", "5"},     {"Dan Ellis", "3"},
    {"Ben Carver", "2"},  {"Cy Cole", "15"},      {"Jack Kerr", "13"},    {"Kate Lund", "12"},
    {"Di Drake", "10"},   {"Mia Nash", "9"},      {"Hugo Ives", "9"},     {"Iris Jonas", "4"},
    {"Leo Marsh", "3"},   {"Flo Frost", "15"},    {"Ed Evans", "14"},     {"Paul Quinn", "13"},
    {"Rosa Reyes", "12"}, {"Ned Orr", "8"},       {"Sid Stone", "7"},     {"Olga Pike", "6"},
};

// Fills in a heat card with the mouse and by typing into each field.
void TypeCard(QDialog* dlg, const HeatCard& card) {
  for (size_t n = 0; n < card.lanes.size(); ++n) {
    const int lane = static_cast<int>(n);
    const std::string entry = card.lanes[n].card;
    EXPECT_EQ(zelta::Control<QLabel>(dlg, Named("label", 1069 + lane).c_str())->text().toStdString(),
              card.lanes[n].pilot);
    if (entry == "DNS" || entry == "DNF") {
      ClickOn(dlg, Named("check", (entry == "DNS" ? 1109 : 1114) + lane).c_str());
    } else if (entry.find("cut") != std::string::npos) {
      Type(dlg, Named("spin", 1079 + lane).c_str(), QString::fromStdString(entry.substr(0, 1)));
    } else {
      // "F M:SS.HH" or "BF M:SS.HH": the time first, as the card is read.
      const size_t space = entry.find(' ');
      const std::string finish = entry.substr(entry[0] == 'B' ? 1 : 0, space - (entry[0] == 'B' ? 1 : 0));
      const std::string time = entry.substr(space + 1);
      Type(dlg, Named("spin", 1089 + lane).c_str(), QString::fromStdString(time.substr(0, 1)));
      Type(dlg, Named("spin", 1099 + lane).c_str(), QString::fromStdString(time.substr(2, 2)));
      Type(dlg, Named("spin", 1499 + lane).c_str(), QString::fromStdString(time.substr(5, 2)));
      Type(dlg, Named("spin", 1155 + lane).c_str(), QString::fromStdString(finish));
    }
  }
}

// The same card typed with the keyboard alone, from lane 1's minutes where
// the dialog opens: minutes, seconds, hundredths, cuts, DNS, DNF, finish.
QString CardKeys(const HeatCard& card) {
  QString keys;
  for (const Lane& lane : card.lanes) {
    const QString entry = QString::fromLatin1(lane.card);
    if (entry == "DNS")
      keys += "\t\t\t\t \t\t\t";
    else if (entry == "DNF")
      keys += "\t\t\t\t\t \t\t";
    else if (entry.contains("cut"))
      keys += "\t\t\t" + entry.left(1) + "\t\t\t\t";
    else {
      const QStringList parts = entry.split(' ');
      const QString time = parts[1];
      keys += time.left(1) + "\t" + time.mid(2, 2) + "\t" + time.mid(5, 2) + "\t\t\t\t" + parts[0] + "\t";
    }
  }
  return keys + "\n";
}

// The lanes whose card shows a time below the breakout time: the program
// refuses their finish as it is typed.
std::vector<int> BreakoutLanes(const HeatCard& card) {
  std::vector<int> out;
  for (size_t n = 0; n < card.lanes.size(); ++n)
    if (card.lanes[n].card[0] == 'B') out.push_back(static_cast<int>(n) + 1);
  return out;
}

// --- what was printed ---

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}
// The words a page shows: its body text without tags, entities made plain.
std::vector<std::string> ShownWords(const std::string& html) {
  // Neither the title nor the print style in the head shows on the page.
  std::string text = std::regex_replace(html, std::regex("<TITLE>[^<]*</TITLE>", std::regex::icase), " ");
  text = std::regex_replace(text, std::regex("<STYLE>[^<]*</STYLE>", std::regex::icase), " ");
  text = std::regex_replace(text, std::regex("<[^>]*>"), " ");
  text = std::regex_replace(text, std::regex("&nbsp;"), " ");
  text = std::regex_replace(text, std::regex("&amp;"), "&");
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct PrintedPage {
  std::string name;
  std::string html;  // as the page stood when it went to the printer
};

// The command's item in the menu bar, its state brought up to date.
QAction* MenuItem(CMainFrame* frame, int command) {
  frame->UpdateCommands();
  return ActionIn(frame->menuBar(), command);
}

class WholeRace : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = testcups::Missing(); !missing.empty())
      GTEST_SKIP() << "no CUPS server can be run here: " << missing;
    server = std::make_unique<testcups::Server>();
    ASSERT_TRUE(server->Ok()) << server->Error();
    ASSERT_TRUE(server->AddPdfQueue("RaceDesk", true)) << server->Error();
    settings.SetInt("Switches", "First Time", 3);
    PilotList roster;
    for (int i = 0; i < 6; ++i) {
      roster.push_back(std::make_unique<HALVOPilot>());
      roster.back()->Assign(OnFile(i));
    }
    ASSERT_THAT(WriteRosterFile(dir / Roster::kFileName, roster), IsOk());
    // The pictures the pages show, as a director's html folder holds them.
    std::filesystem::create_directories(dir / "html");
    std::filesystem::copy(std::string(ZELTA_BINARY_DIR) + "/img", dir / "html/img",
                          std::filesystem::copy_options::recursive);
  }

  CMainFrame* Frame() { return app->Frame(); }
  HALVOHeatView* Heats() {
    if (!app->Window(kHeatsWindow)) Run(cmd::kViewHeats);
    return qobject_cast<HALVOHeatView*>(app->Window(kHeatsWindow));
  }
  HALVOPilotView* Pilots() {
    if (!app->Window(kPilotsWindow)) Run(cmd::kViewPilots);
    return qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow));
  }
  // A command from the menu bar, as the director picks it there; the dialogs
  // it opens are played out before it returns.
  void Run(int command) {
    QAction* item = MenuItem(Frame(), command);
    ASSERT_NE(item, nullptr) << command;
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    item->trigger();
    Settle();
    ASSERT_EQ(director.Left(), 0u) << item->text().toStdString() << ": scripted dialogs that never showed";
  }
  // The director brings a heat's card to the desk: the clock moves on, the
  // heat is opened by one of the ways the Heats window offers, the card typed
  // in and the points confirmed. Message boxes the program shows after the
  // heat is stored are answered as `after` says.
  enum Route { kDoubleClick, kEnterKey, kContextMenu, kEditMenu, kKeyboardOnly };
  void EnterHeat(const HeatCard& card, Route route,
                 const std::vector<std::pair<QString, QMessageBox::StandardButton>>& after = {}) {
    clock.Advance(8 * 60);
    HALVOHeatView* heats = Heats();
    ASSERT_NE(heats, nullptr);
    QTreeView* view = heats->View();
    const int row = HeatRow(heats, card.cls, card.round, card.heat);
    ASSERT_GE(row, 0);
    const bool keyboard = route == kKeyboardOnly;
    director.Then("EnterResultsDlg", [&card, keyboard](QDialog* dlg) {
      EXPECT_EQ(dlg->windowTitle(), QString("Enter Results Round %1 Heat %2").arg(card.round).arg(card.heat));
      if (keyboard) {
        Settle();
        KeysToFocus(CardKeys(card));
      } else {
        TypeCard(dlg, card);
        Ok(dlg);
      }
    });
    for (int lane : BreakoutLanes(card))
      director.Answer(QString::fromStdString(FormatText(316, lane)), QMessageBox::Ok);
    director.Then("VerifyScoresDlg", [keyboard](QDialog* dlg) {
      if (keyboard)
        KeysToFocus("\n");
      else
        Ok(dlg);
    });
    for (const auto& [text, button] : after) director.Answer(text, button);
    switch (route) {
      case kDoubleClick:
        DoubleClick(view, row);
        break;
      case kEnterKey:
        Click(view, row);
        Key(view, Qt::Key_Return);
        break;
      case kContextMenu:
        ChooseFromContextMenu(view, row, cmd::kChange);
        break;
      case kEditMenu:
        Click(view, row);
        Run(cmd::kChange);
        break;
      case kKeyboardOnly:
        view->setFocus();
        while (view->currentIndex().row() != row)
          Key(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        Key(view, Qt::Key_Return);
        break;
    }
    Settle();
    ASSERT_EQ(director.Left(), 0u) << "heat " << card.round << "." << card.heat << " of class " << card.cls;
    const HALVOHeat* heat = HeatAt(*app->Race(), HeatPlace{card.cls, card.round - 1, card.heat - 1});
    ASSERT_NE(heat, nullptr);
    EXPECT_TRUE(heat->IsComplete());
  }

  // Print Now and Keep Files, offered again after the first time; the paper
  // reminder comes while the director has not told it to stop.
  void PrintNow(const char* remindPaper = nullptr, bool remindAgain = true) {
    director.Then("HtmlDispositionDlg", [offered = !printed.empty()](QDialog* dlg) {
      EXPECT_EQ(zelta::Control<QRadioButton>(dlg, "radio1287")->isChecked(), offered);
      ClickOn(dlg, "radio1287");
      Ok(dlg);
    });
    if (!remindPaper) return;
    director.Then("PrintReminderDlg", [remindPaper, remindAgain](QDialog* dlg) {
      EXPECT_EQ(zelta::Control<QLabel>(dlg, "label1290")->text(), remindPaper);
      Check(dlg, "check1289", !remindAgain);
      Ok(dlg);
    });
  }
  // A report printed: `print` runs its command with the dialogs scripted;
  // then the printer must take the pages, one job each, in the order
  // written. What each page showed is kept to read against its PDF.
  void PrintReport(const std::function<void()>& print, const std::vector<std::string>& pages) {
    clock.Advance(2 * 60);
    const size_t before = printed.size();
    ASSERT_NO_FATAL_FAILURE(print());
    Settle();
    ASSERT_EQ(director.Left(), 0u);
    QElapsedTimer waited;
    waited.start();
    while (!app->Printing().Idle() && waited.elapsed() < 120000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(app->Printing().Idle());
    ASSERT_TRUE(server->WaitForPdfs(before + pages.size())) << server->Logs();
    std::vector<std::string> titles, expected;
    for (const auto& [job, title] : server->JobTitles()) titles.push_back(title);
    ASSERT_GE(titles.size(), before);
    titles.erase(titles.begin(), titles.begin() + static_cast<long>(before));
    for (const std::string& page : pages) {
      expected.push_back("file://" + (dir / ("html/" + page)));
      printed.push_back({page, ReadAll(dir / ("html/" + page))});
    }
    ASSERT_EQ(titles, expected);
  }

  std::unique_ptr<CZELTARaceApp> Start() {
    StartupOptions o;
    o.settings = &settings;  // the real message boxes: the director answers them
    o.startFolder = QString::fromStdString(dir.Path());
    o.desktopFolder = QString::fromStdString(dir / "Desktop");
    auto app = std::make_unique<CZELTARaceApp>(o);
    EXPECT_TRUE(app->Startup());
    return app;
  }

  // Race day: the clock moves on as the director works, so every change,
  // print and stamp has its own second.
  FixedClock clock{kRaceDay};
  ScopedClock scope{clock};
  std::unique_ptr<testcups::Server> server;
  ScratchFolder dir;
  MemorySettings settings;
  std::unique_ptr<CZELTARaceApp> app;
  WindowDirector director;
  std::vector<PrintedPage> printed;
};

TEST_F(WholeRace, FromTheFirstPilotToThePrintedResults) {
  app = Start();
  CMainFrame* frame = app->Frame();
  // The save reminder, every ten changes: saved the first time, not the next,
  // and so on.
  int reminders = 0;
  director.Standing([&reminders](const QString& text) {
    if (!text.startsWith(QStringLiteral("You have made "))) return QMessageBox::NoButton;
    return ++reminders % 2 == 1 ? QMessageBox::Yes : QMessageBox::No;
  });

  // --- a new race: three classes, the save reminder at 10 ---
  director
      .Then("RacePropertiesDlg",
            [](QDialog* dlg) {
              Type(dlg, "edit1001", "Autumn Pylon Cup");
              Type(dlg, "edit1000", "autumn");
              Check(dlg, "check1240", true);
              Check(dlg, "check1216", true);
              Check(dlg, "check1217", true);
              Check(dlg, "check1260", true);  // fast pilot registration
              ClickOn(dlg, "radio1293");      // ties in the award places are flown off
              Check(dlg, "check1317", true);
              Type(dlg, "edit1318", "10");
              Ok(dlg);
            })
      .Then("ChannelLimitsDlg", [](QDialog* dlg) { Ok(dlg); });
  ActionIn(frame->StartToolbar(), cmd::kNewRace)->trigger();
  Settle();
  ASSERT_EQ(director.Left(), 0u);
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_TRUE(dir.Exists("autumn.rwr"));

  // --- registration: 24 pilots, a backup plane for three ---
  auto* pilots = qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow));
  ASSERT_NE(pilots, nullptr);
  QTreeView* pilotList = pilots->View();
  for (const Entry& e : kField) {
    director.Then("PilotDlg", [&e](QDialog* dlg) {
      Type(dlg, "combo1026", e.ama);  // the roster fills in a pilot it knows
      if (*e.first) {
        Type(dlg, "edit1002", e.first);
        Type(dlg, "edit1003", e.last);
      }
      ClickOn(dlg, kClassRadio[e.cls]);
      Type(dlg, "spin1039", QString::number(e.channel));
      Check(dlg, "check1023", e.paid);
      Check(dlg, "check1024", e.waiver);
      Ok(dlg);
    });
    ActionIn(frame->RaceToolbar(), cmd::kAdd)->trigger();
    Settle();
    ASSERT_EQ(director.Left(), 0u) << e.ama;
    if (e.backup) {
      const HALVOPilot* p = app->Race()->pilots.back().get();
      director.Then("PlaneDlg", [](QDialog* dlg) {
        Type(dlg, "combo1042", "Yellow");
        Check(dlg, "check1053", true);
        Ok(dlg);
      });
      ChooseFromContextMenu(pilotList, RowWith(pilotList, 1, QString::number(p->number)), cmd::kAddPlane);
      Settle();
      ASSERT_EQ(director.Left(), 0u) << e.ama;
    }
  }
  ASSERT_EQ(app->Race()->pilots.size(), 24u);
  EXPECT_EQ(app->Race()->planes.size(), 27u);

  // Rosa Reyes shares Paul Quinn's channel: put right before the matrix.
  director.Then("PilotDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Modify Pilot");
    Type(dlg, "spin1039", QString::number(kCorrectedChannel));
    Ok(dlg);
  });
  DoubleClick(pilotList, RowWith(pilotList, 0, "Rosa Reyes"));
  Settle();
  ASSERT_EQ(director.Left(), 0u);
  EXPECT_EQ(app->Race()->pilots[22]->channel, kCorrectedChannel);
  EXPECT_GE(reminders, 2);  // 28 changes so far: asked at 10 and at 20

  // --- pilot cards at the desk before there is a matrix: four rounds of
  // empty heat boxes ---
  ASSERT_NE(Pilots(), nullptr);
  PrintReport(
      [&] {
        director.Answer(Text(254), QMessageBox::Yes).Then("RoundCountDlg", [](QDialog* dlg) {
          Type(dlg, "spin1270", "4");
          Ok(dlg);
        });
        PrintNow("Card Stock");
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrintPilotCards));
      },
      {"autumn_PilotInfoCards_01.html", "autumn_PilotInfoCards_02.html", "autumn_PilotInfoCards_03.html",
       "autumn_PilotInfoCards_04.html", "autumn_PilotInfoCards_05.html", "autumn_PilotInfoCards_06.html"});
  if (HasFatalFailure()) return;

  // --- the matrix of every class, four rounds; the unpaid and the unsigned
  // pilot fly all the same ---
  clock.Advance(15 * 60);
  director
      .Then("MatrixDlg",
            [](QDialog* dlg) {
              EXPECT_TRUE(zelta::Control<QCheckBox>(dlg, "check1048")->isChecked());
              EXPECT_TRUE(zelta::Control<QCheckBox>(dlg, "check1049")->isChecked());
              EXPECT_TRUE(zelta::Control<QCheckBox>(dlg, "check1050")->isChecked());
              Type(dlg, "spin1052", "4");
              Ok(dlg);
            })
      .Then("IncludeWarningDlg",
            [](QDialog* dlg) {
              EXPECT_EQ(zelta::Control<QLabel>(dlg, "labelMessage")->text().toStdString(), Text(768));
              Press(dlg, QDialogButtonBox::Yes);
            })
      .Then("IncludeWarningDlg", [](QDialog* dlg) {
        EXPECT_EQ(zelta::Control<QLabel>(dlg, "labelMessage")->text().toStdString(), Text(769));
        Press(dlg, QDialogButtonBox::Yes);
      });
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kMatrix));
  for (int c : {kBronze, kSilver, kGold})
    ASSERT_EQ(app->Race()->matrix.ClassMatrix(c).rounds.size(), 4u) << c;
  HALVOHeatView* heats = Heats();
  ASSERT_NE(heats, nullptr);
  ASSERT_EQ(heats->Rows().size(), 28u);  // Bronze 3, Silver 2, Gold 2 heats a round

  // --- the flight line's paper: heat sheets with wing flags, heat cards,
  // and the pilot cards again, now with their heats ---
  PrintReport(
      [&] {
        director.Then("PrintHeatsDlg", [](QDialog* dlg) {
          EXPECT_EQ(dlg->windowTitle(), "Print Heat Sheets");
          ClickOn(dlg, "radio1352");  // nose left
          Ok(dlg);
        });
        PrintNow("Plain Paper", /*remindAgain=*/false);
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrint));
      },
      {"autumn_HeatSheets.html"});
  if (HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kHeatCards));
  PrintReport(
      [&] {
        director
            .Then("HeatPrintTypeDlg",
                  [](QDialog* dlg) {
                    EXPECT_TRUE(zelta::Control<QRadioButton>(dlg, "radio1273")->isChecked());
                    Ok(dlg);
                  })
            .Then("PrintHeatsDlg", [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Heat Cards");
              Ok(dlg);
            });
        PrintNow();
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrint));
      },
      {"autumn_HeatCards_01.html", "autumn_HeatCards_02.html", "autumn_HeatCards_03.html",
       "autumn_HeatCards_04.html", "autumn_HeatCards_05.html", "autumn_HeatCards_06.html",
       "autumn_HeatCards_07.html"});
  if (HasFatalFailure()) return;
  PrintReport(
      [&] {
        Run(cmd::kViewPilots);
        director.Then("PrintOnlyChangedDlg", [](QDialog* dlg) {
          Check(dlg, "check1291", false);  // every card: the heats are new
          Ok(dlg);
        });
        PrintNow();
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrintPilotCards));
      },
      {"autumn_PilotInfoCards_01.html", "autumn_PilotInfoCards_02.html", "autumn_PilotInfoCards_03.html",
       "autumn_PilotInfoCards_04.html", "autumn_PilotInfoCards_05.html", "autumn_PilotInfoCards_06.html"});
  if (HasFatalFailure()) return;

  // --- rounds 1 and 2, every way of opening a heat; Silver's first heat
  // typed with the keyboard alone ---
  const Route routes[] = {kDoubleClick, kEnterKey, kContextMenu, kEditMenu};
  int next = 0;
  for (const HeatCard& card : kRound1) {
    const Route route = card.cls == kSilver && card.heat == 1 ? kKeyboardOnly : routes[next++ % 4];
    ASSERT_NO_FATAL_FAILURE(EnterHeat(card, route));
  }
  ASSERT_NO_FATAL_FAILURE(EnterHeat(kRound2[0], kDoubleClick));
  ASSERT_NO_FATAL_FAILURE(EnterHeat(kMistyped, kEnterKey));
  for (size_t i = 2; i < std::size(kRound2); ++i) EnterHeat(kRound2[i], routes[next++ % 4]);

  // Bronze 2.2 was typed from the wrong lines: reset from the Heats
  // window's context menu (a first No keeps it), then typed again.
  {
    QTreeView* view = Heats()->View();
    const int row = HeatRow(Heats(), kBronze, 2, 2);
    const QString question = "Reset Bronze round 2 heat 2?\n\nThe results of this flown heat will be lost.";
    director.Answer(question, QMessageBox::No);
    ChooseFromContextMenu(view, row, cmd::kResetHeat);
    Settle();
    EXPECT_TRUE(HeatAt(*app->Race(), HeatPlace{kBronze, 1, 1})->IsComplete());
    director.Answer(question, QMessageBox::Yes);
    ChooseFromContextMenu(view, row, cmd::kResetHeat);
    Settle();
    EXPECT_EQ(director.Left(), 0u);
    EXPECT_FALSE(HeatAt(*app->Race(), HeatPlace{kBronze, 1, 1})->IsComplete());
    EXPECT_EQ(view->model()->index(row, 3).data().toString(), "Finish=0 Time=0:00.00 Cuts=0 Pts=0 D Ellis ");
    ASSERT_NO_FATAL_FAILURE(EnterHeat(kRound2[1], kEditMenu));
  }

  // --- before round 3: Jack Kerr and Kate Lund change seats in every heat
  // not flown, then the changed heat cards are printed ---
  clock.Advance(20 * 60);
  director.Answer(Text(150), QMessageBox::Yes)
      .Then("SwapPilotsDlg",
            [](QDialog* dlg) {
              ClickOn(dlg, "radio1236");  // Silver
              ClickOn(dlg, "radio1328");  // pilots in all heats
              Type(dlg, "spin1238", "16");
              Type(dlg, "spin1237", "17");
              Ok(dlg);
            })
      .Answer(QString::fromStdString(FormatText(181, "Silver")), QMessageBox::Ok);
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kSwapPilots));
  PrintReport(
      [&] {
        director.Then("HeatPrintTypeDlg", [](QDialog* dlg) { Ok(dlg); })
            .Then("PrintOnlyChangedDlg",
                  [](QDialog* dlg) {
                    EXPECT_TRUE(zelta::Control<QCheckBox>(dlg, "check1291")->isChecked());
                    Ok(dlg);
                  })
            .Then("PrintHeatsDlg", [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Changed Heat Cards");
              Ok(dlg);
            });
        PrintNow();
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrint));
      },
      {"autumn_ChangedHeatCards_01.html"});
  if (HasFatalFailure()) return;

  // --- rounds 3 and 4; the last heat completes the race and the program
  // tells of the tie at once (the director waits for Finish) ---
  for (size_t i = 0; i + 1 < std::size(kRounds3And4); ++i) EnterHeat(kRounds3And4[i], routes[next++ % 4]);
  const QString tie = QString::fromStdString(FormatText(284, "Bronze", 2) + Text(279) + FormatText(314, 2) +
                                             Text(280) + Text(281));
  ASSERT_NO_FATAL_FAILURE(EnterHeat(std::end(kRounds3And4)[-1], kDoubleClick, {{tie, QMessageBox::No}}));

  // --- Finish: the tie report and its list; the fly-off is flown and its
  // points entered from the Pilots window's context menu ---
  clock.Advance(30 * 60);
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kViewPilots));
  director.Answer(tie, QMessageBox::Yes)
      .Answer("Bronze:\n  - Bea Baker - Lane Conflict\n  - Ada Brook - Lane Conflict\n", QMessageBox::Ok);
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kFinish));
  EXPECT_EQ(app->Race()->raceFinished, 1);
  pilotList = Pilots()->View();
  for (const auto& [name, points] : {std::pair{"Ada Brook", "4"}, std::pair{"Bea Baker", "3"}}) {
    director.Then("FlyOffPointsDlg", [name, points](QDialog* dlg) {
      EXPECT_EQ(zelta::Control<QLabel>(dlg, "label1294")->text(), name);
      Type(dlg, "spin1295", points);
      Ok(dlg);
    });
    ChooseFromContextMenu(pilotList, RowWith(pilotList, 0, name), cmd::kFlyOffPoints);
    Settle();
    ASSERT_EQ(director.Left(), 0u) << name;
  }

  // --- the results: heat results of every heat, the pilot listing ---
  PrintReport(
      [&] {
        Run(cmd::kViewHeats);
        director
            .Then("HeatPrintTypeDlg",
                  [](QDialog* dlg) {
                    EXPECT_TRUE(
                        zelta::Control<QRadioButton>(dlg, "radio1274")->isChecked());  // the race is flown
                    Ok(dlg);
                  })
            .Then("DetailPilotDlg",
                  [](QDialog* dlg) {
                    EXPECT_TRUE(zelta::Control<QCheckBox>(dlg, "check1296")->isChecked());
                    Ok(dlg);
                  })
            .Then("PrintHeatsDlg", [](QDialog* dlg) {
              EXPECT_EQ(dlg->windowTitle(), "Print Heat Results");
              Ok(dlg);
            });
        PrintNow();
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrint));
      },
      {"autumn_HeatResults_01.html", "autumn_HeatResults_02.html", "autumn_HeatResults_03.html",
       "autumn_HeatResults_04.html"});
  if (HasFatalFailure()) return;
  PrintReport(
      [&] {
        Run(cmd::kViewPilots);
        director.Then("SelectPilotPrintDlg", [](QDialog* dlg) { Ok(dlg); });
        PrintNow();
        ASSERT_NO_FATAL_FAILURE(Run(cmd::kPrint));
      },
      {"autumn_PilotListByPoints.html"});
  if (HasFatalFailure()) return;

  // --- save, close, and open the race again from the recent races ---
  const std::string racePath = dir / "autumn.rwr";
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kSaveRace));
  EXPECT_FALSE(app->Race()->modified);
  const std::string raceTool = std::string(ZELTA_BINARY_DIR) + "/src/RaceTool";
  const std::string dumpBeforeClose = Output("'" + raceTool + "' dump '" + racePath + "'");
  ASSERT_NE(dumpBeforeClose.find("\"finishOrder\""), std::string::npos) << dumpBeforeClose;
  const std::string encodedBeforeClose = app->Race()->Encode();
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kCloseRace));
  ASSERT_EQ(app->Race(), nullptr);
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kRecentFirst));
  ASSERT_NE(app->Race(), nullptr);
  EXPECT_EQ(app->Race()->Encode(), encodedBeforeClose);
  // What the program holds now is what it gives when saved again.
  std::filesystem::create_directories(dir / "again");
  ASSERT_TRUE(app->SaveRaceAs(QString::fromStdString(dir / "again/autumn.rwr")));
  EXPECT_EQ(Output("'" + raceTool + "' dump '" + (dir / "again/autumn.rwr") + "'"), dumpBeforeClose);

  // The Pilots window ranks the pilots as the core does from the file.
  std::unique_ptr<HALVORaceDoc> onFile;
  ASSERT_THAT(HALVORaceDoc::Load(racePath, onFile), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  onFile->RecomputeMenus();
  pilotList = Pilots()->View();
  ASSERT_EQ(Pilots()->SortColumn(), 3);
  std::vector<std::string> shownNames, shownPoints, coreNames, corePoints, expectedNames, expectedPoints;
  for (int r = 0; r < pilotList->model()->rowCount(); ++r) {
    shownNames.push_back(pilotList->model()->index(r, 0).data().toString().toStdString());
    shownPoints.push_back(pilotList->model()->index(r, 3).data().toString().toStdString());
  }
  for (int32_t n : FinishOrder(*onFile)) {
    const HALVOPilot& p = *onFile->PilotByNumber(n);
    coreNames.push_back(p.firstName + " " + p.lastName);
    corePoints.push_back(PilotPointsText(*onFile, n));
  }
  for (const auto& [name, points] : kFinalStandings) {
    expectedNames.push_back(name);
    expectedPoints.push_back(points);
  }
  EXPECT_EQ(shownNames, coreNames);
  EXPECT_EQ(shownPoints, corePoints);
  EXPECT_EQ(shownNames, expectedNames);
  EXPECT_EQ(shownPoints, expectedPoints);
  const Standings standings = ComputeStandings(*onFile);
  EXPECT_EQ(standings.tieGroups, 1);
  EXPECT_EQ(standings.classes[kBronze].pilotsInvolved, 2);

  // --- the end of the day: the roster keeps the eighteen new pilots ---
  ASSERT_NO_FATAL_FAILURE(Run(cmd::kExit));
  app.reset();
  PilotList roster;
  ASSERT_THAT(ReadRosterFile(dir / Roster::kFileName, roster), EndsAs(RosterReadStatus::Ok));
  EXPECT_EQ(roster.size(), 24u);
  for (const Entry& e : kField) {
    if (!*e.first) continue;
    const PilotMatch found = FindByAma(roster, e.ama);
    ASSERT_TRUE(found) << e.ama;
    EXPECT_EQ(found.pilot->firstName + " " + found.pilot->lastName, std::string(e.first) + " " + e.last);
  }

  // --- every page reached the printer, in the order printed, and its PDF
  // reads as the page did ---
  const std::map<int, std::string> pdfs = server->Pdfs();
  ASSERT_EQ(pdfs.size(), printed.size());
  size_t i = 0;
  for (const auto& [job, pdf] : pdfs) {
    const PrintedPage& page = printed[i++];
    SCOPED_TRACE(page.name + " as job " + std::to_string(job));
    const std::string text = Output("pdftotext '" + pdf + "' - 2>/dev/null");
    const std::string compact = WithoutBlanks(text);
    const std::vector<std::string> words = ShownWords(page.html);
    ASSERT_FALSE(words.empty());
    for (const std::string& word : words) EXPECT_NE(compact.find(word), std::string::npos) << word;
  }
  // The figures the day produced, where the director would look for them.
  auto pdfOf = [&](const std::string& name) {
    for (size_t k = printed.size(); k-- > 0;)
      if (printed[k].name == name) return std::next(pdfs.begin(), static_cast<long>(k))->second;
    return std::string();
  };
  std::string results;
  for (const char* page : {"autumn_HeatResults_01.html", "autumn_HeatResults_02.html",
                           "autumn_HeatResults_03.html", "autumn_HeatResults_04.html"})
    results += Output("pdftotext '" + pdfOf(page) + "' - 2>/dev/null");
  for (const char* figure : {"2:05.31", "2:36.05", "1:35.62", "A Brook", "K Lund"})
    EXPECT_NE(results.find(figure), std::string::npos) << figure;
  const std::string listing =
      Output("pdftotext '" + pdfOf("autumn_PilotListByPoints.html") + "' - 2>/dev/null");
  for (const char* figure : {"Ada Brook", "F4 10", "Bea Baker", "F3 10", "Flo Frost"})
    EXPECT_NE(listing.find(figure), std::string::npos) << figure;
}

}  // namespace

}  // namespace zelta
