// RaceTool demo FOLDER: a roster of invented pilots and a race in the middle
// of its third round, so a newcomer's first start has something to open.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Files.h"
#include "common/Prompter.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "racetool/Commands.h"
#include "scoring/Standings.h"

namespace zelta {

namespace {

constexpr const char* kRaceFile = "Spring Pylon Cup.rwr";
// Rounds built for each class; results go into the first three, so the last stays unflown.
constexpr int kRounds = 4;
// Pilots racing per class (Bronze, Silver, Gold); the rest stay on the roster.
constexpr int kRacing[] = {12, 10, 8};

// One invented person; state is empty for those outside the United States.
struct Person {
  const char* first;
  const char* last;
  const char* city;
  const char* state;
};
// Invented names from many countries; some need letters beyond Windows-1252.
constexpr Person kPeople[] = {
    {"Anna", "Lindqvist", "Uppsala", ""},    {"Zoë", "Ćwik", "Kraków", ""},
    {"Łukasz", "Wróbel", "Gdańsk", ""},      {"Jiří", "Dvořák", "Brno", ""},
    {"Søren", "Østergaard", "Aarhus", ""},   {"Mário", "Gonçalves", "Porto", ""},
    {"Ines", "Müller", "Freiburg", ""},      {"Kenji", "Sato", "Sendai", ""},
    {"María", "Peña", "Sevilla", ""},        {"Olivier", "Lefèvre", "Nantes", ""},
    {"Tomás", "Ó Briain", "Galway", ""},     {"Ayşe", "Yılmaz", "İzmir", ""},
    {"Dmitri", "Sokolov", "Tver", ""},       {"Nikos", "Papadakis", "Chania", ""},
    {"Grace", "Okafor", "Austin", "TX"},     {"Bill", "Harper", "Dayton", "OH"},
    {"Linda", "Chávez", "Tucson", "AZ"},     {"Ray", "Donnelly", "Muncie", "IN"},
    {"Walt", "Jensen", "Fargo", "ND"},       {"Carol", "Baptiste", "Lafayette", "LA"},
    {"Hank", "Whitfield", "Boise", "ID"},    {"Priya", "Raman", "Edison", "NJ"},
    {"Chen", "Wei", "Fremont", "CA"},        {"Gus", "Albrecht", "Peoria", "IL"},
    {"Ruth", "Kowalczyk", "Toledo", "OH"},   {"Eddie", "Marsh", "Tulsa", "OK"},
    {"Jo", "Nakamura", "Eugene", "OR"},      {"Sam", "Friedman", "Albany", "NY"},
    {"Pat", "McAllister", "Reno", "NV"},     {"Lou", "Bianchi", "Erie", "PA"},
    {"Ana", "Silva", "Recife", ""},          {"Henrik", "Nyström", "Luleå", ""},
    {"Aino", "Virtanen", "Tampere", ""},     {"Pieter", "de Vries", "Utrecht", ""},
    {"Maëlle", "Giraud", "Annecy", ""},      {"Ştefan", "Popescu", "Cluj", ""},
    {"Đorđe", "Petrović", "Novi Sad", ""},   {"Hana", "Nováková", "Plzeň", ""},
    {"Giulia", "Ferrari", "Modena", ""},     {"Karl", "Huber", "Graz", ""},
    {"Emma", "Dubois", "Liège", ""},         {"Oskar", "Hansen", "Bergen", ""},
    {"Tariq", "Haddad", "Amman", ""},        {"Mei", "Lin", "Tainan", ""},
    {"Juan", "Ibáñez", "Rosario", ""},       {"Lars", "Ekström", "Malmö", ""},
    {"Chloe", "Bennett", "Leeds", ""},       {"Fergus", "MacLeod", "Inverness", ""},
    {"Agnieszka", "Zając", "Łódź", ""},      {"Rui", "Araújo", "Braga", ""},
    {"Björn", "Sigurðsson", "Akureyri", ""}, {"Yuki", "Tanaka", "Kobe", ""},
    {"Omar", "Farouk", "Giza", ""},          {"Kateřina", "Černá", "Olomouc", ""},
    {"Dale", "Hutchins", "Macon", "GA"},     {"Vic", "Romero", "Pueblo", "CO"},
    {"Nell", "Parsons", "Bangor", "ME"},     {"Ike", "Brandt", "Salina", "KS"},
    {"Rosa", "Delgado", "Yuma", "AZ"},       {"Ted", "Kincaid", "Helena", "MT"},
};
constexpr const char* kDemoPlaneTypes[] = {"Nemesis II", "Polecat",     "Shoestring",
                                           "Cassutt",    "Miss Ashley", "Tiger Moth Racer"};
constexpr const char* kDemoColours[] = {"Red/White", "Yellow",      "Blue/Silver",
                                        "Orange",    "Green/White", "Black/Gold"};
constexpr const char* kDemoEngines[] = {"O.S. 46 AX", "Nelson .40", "Jett .40", "Magnum .46"};

// A small fixed generator, so every demo folder is the same.
class Dice {
 public:
  // Gives 0 to n - 1, so n must be above 0. The state wraps modulo 2^64, and the top 31 bits are
  // used because the low bits of such a generator repeat after short periods.
  int Roll(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_ = 20261215;
};

// Answers in the director's place so that no question stops the demo: Ok to a plain notice, Yes to
// anything else. Only errors are printed.
class QuietPrompter : public Prompter {
 public:
  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override {
    if (icon == MsgIcon::Error) std::cerr << "RaceTool demo: " << msg.text << '\n';
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
  }
};

// Builds the roster entry for kPeople[i]; i must be a valid index. The AMA number is worked out
// from the index, so no two people share one: entry 0 gets 104200 and entry 2 gets 104274.
std::unique_ptr<HALVOPilot> MakePerson(size_t i) {
  const Person& p = kPeople[i];
  auto pilot = std::make_unique<HALVOPilot>(0);
  pilot->firstName = p.first;
  pilot->lastName = p.last;
  pilot->city = p.city;
  pilot->state = p.state;
  pilot->ama = std::to_string(104200 + 37 * static_cast<int>(i));
  pilot->address = std::to_string(10 + i) + " Field Road";
  pilot->email = "pilot" + std::to_string(i + 1) + "@club.example";
  return pilot;
}

// Scores one heat as the result entry would store it: finish order by dice,
// now and then a cut, a did-not-finish or a did-not-start.
void Fly(HALVOHeat& heat, int lanes, Dice& dice, int baseTime) {
  // Holds lane indexes, not pilot numbers. A lane with pilot 0 is empty and is left untouched, and
  // a heat with no pilots passes through both loops without effect.
  std::vector<int> seated;
  for (int l = 0; l < HALVOHeat::kLanes; ++l)
    if (heat.lanePilot[l] != 0) seated.push_back(l);
  // Shuffle the seated lanes into a finish order.
  for (size_t i = seated.size(); i > 1; --i)
    std::swap(seated[i - 1], seated[static_cast<size_t>(dice.Roll(static_cast<int>(i)))]);
  // Counts clean finishers only, so a lane that is cut or drops out does not use up a place.
  int place = 0;
  for (int l : seated) {
    // One roll of twenty decides the lane's fate: 0 is a did-not-start, 1 a did-not-finish, 2 a
    // cut, and 3 to 19 a clean flight.
    const int roll = dice.Roll(20);
    heat.laneStarted[l] = roll == 0 ? 0 : 1;
    heat.laneFinished[l] = roll == 1 ? 0 : 1;
    heat.laneCuts[l] = roll == 2 ? 1 : 0;
    heat.laneBreakout[l] = 0;
    if (roll <= 1) {  // did not start / did not finish
      heat.laneFinish[l] = 0;
      heat.lanePoints[l] = 0;
      heat.laneTime[l].SetTotal(0);
      continue;
    }
    // Here place still counts the clean finishers before this lane. With two ahead and a roll of
    // 50, the time is the base plus 240 plus 50.
    heat.laneTime[l].SetTotal(baseTime + 120 * place + dice.Roll(300));
    if (roll == 2) {  // one cut: one point, no place
      heat.laneFinish[l] = 0;
      heat.lanePoints[l] = 1;
      continue;
    }
    // With 4 lanes the clean finishers get 4, 3, 2 and 1 points in turn; place is raised first, so
    // the winner has place 1.
    heat.laneFinish[l] = ++place;
    heat.lanePoints[l] = lanes - place + 1;
  }
  heat.complete = Now();
  heat.changeTime = Now();
}

}  // namespace

// Builds roster, race, matrix and results in memory and writes the two files only at the end, so a
// failure while building leaves no more than the folders behind.
int RunDemo(const CommandArgs& args) {
  if (args.size() != 1) {
    std::cerr << "RaceTool: demo takes one folder\n";
    return kExitUsage;
  }
  namespace fs = std::filesystem;
  const fs::path folder = AbsolutePath(args[0]);
  std::error_code ec;
  // Asking for the html folder makes the demo folder as well, and folders already there are no
  // error.
  fs::create_directories(folder / "html", ec);
  if (ec) return Fail("cannot make " + (folder / "html").string() + ": " + ec.message());
  // Both names are checked before either file is written, so a folder holding just one of them
  // does not end up with a mixed pair.
  for (const char* name : {Roster::kFileName, kRaceFile}) {
    if (fs::exists(folder / name))
      return Fail((folder / name).string() + " exists; the demo replaces nothing");
  }

  // The roster: everybody.
  PilotList roster;
  // Keeps the order of kPeople, so roster index i is person i; the race below relies on this when
  // it takes its pilots from the front.
  for (size_t i = 0; i < std::size(kPeople); ++i) roster.push_back(MakePerson(i));

  // The race: the first pilots of the roster, by class.
  HALVORaceDoc race;
  race.title = "Spring Pylon Cup";
  race.classUsed = {1, 1, 1};
  race.awardPlaces = 3;
  race.resolveTiesByFlyOff = 1;  // ties in the award places are flown off
  race.saveReminder = 0;
  race.printFont = race.printTitleFont = "Verdana";
  race.colourPrinting = 1;
  race.heatCardLaneColours = 1;
  race.channelLimit = {3, 3, 3};
  race.breakout[0].SetParts(2, 30, 0);
  race.breakout[1].SetParts(2, 0, 0);
  race.breakout[2].SetParts(1, 30, 0);
  Dice dice;
  // Runs on across the classes, so nobody is entered twice: Bronze takes roster entries 0 to 11,
  // Silver 12 to 21 and Gold 22 to 29. The roster must hold at least as many people as kRacing
  // adds up to.
  size_t next = 0;
  for (int cls = 0; cls < 3; ++cls) {
    for (int k = 0; k < kRacing[cls]; ++k, ++next) {
      auto pilot = std::make_unique<HALVOPilot>(0);
      // The race gets a pilot object of its own, filled from the roster entry. The race data is
      // set after this call, so Assign cannot overwrite it.
      pilot->Assign(*roster[next]);
      // Read before the pilot is added to the list, so the numbers run from 1 without gaps.
      const int32_t n = static_cast<int32_t>(race.pilots.size()) + 1;
      pilot->number = n;
      pilot->SetClass(cls);
      // Spreads the pilots over channels 11 to 60. As 7 and 50 share no factor, no channel repeats
      // within 50 pilots: entries 0, 1 and 8 get 11, 18 and 17.
      pilot->channel = 11 + static_cast<int32_t>((next * 7) % 50);
      pilot->paid = 1;
      pilot->waiver = 1;
      // The test for 4 comes first, so k = 0 is a Senior although 5 divides it too; k = 5 and k =
      // 10 are Juniors.
      pilot->category = k % 4 == 0 ? "Senior" : (k % 5 == 0 ? "Junior" : "");
      pilot->classChangeTime = Now();
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = static_cast<int32_t>(race.planes.size()) + 1;
      plane->pilot = n;
      plane->type = kDemoPlaneTypes[next % std::size(kDemoPlaneTypes)];
      // The colour moves on at every second pilot while the type moves on at each one, so entries
      // 0 and 6 share a type but differ in colour.
      plane->colour = kDemoColours[(next / 2) % std::size(kDemoColours)];
      plane->engine = kDemoEngines[next % std::size(kDemoEngines)];
      plane->safetyChecked = 1;
      // Links plane and pilot in both directions, and must come before the plane is moved into the
      // race, which leaves this pointer null.
      pilot->planeSlots[0] = plane->number;
      pilot->planeCount = 1;
      race.planes.push_back(std::move(plane));
      // Carries the finished race entry back to the roster. It has to run before the move below
      // empties pilot.
      roster[next]->Assign(*pilot);
      race.pilots.push_back(std::move(pilot));
    }
  }
  // Runs once all pilots are in their classes and before the matrix is built from them.
  race.ComputeClassStatistics();

  // Four rounds of every class.
  HALVORaceMatrix& rm = race.matrix;
  for (size_t c = 0; c < 3; ++c) {
    rm.selected[c] = 1;
    rm.beginRound[c] = 1;
  }
  rm.roundQuan = kRounds;
  QuietPrompter prompter;
  MatrixTrace trace;  // no log file for the demo
  // The 10 is the starting roll, the highest value the matrix command accepts. The pilots, class
  // selection, begin rounds and round count must all be set by now.
  if (!GenerateMatrix(race, 10, prompter, trace).ok()) return Fail("the demo matrix could not be built");

  // Rounds 1 and 2 flown, round 3 half flown.
  for (int cls = 0; cls < 3; ++cls) {
    HALVOMatrix& m = rm.ClassMatrix(cls);
    // A few seconds slower than the breakout time, as a club field flies.
    const int baseTime = race.breakout[static_cast<size_t>(cls)].total + 500;
    for (size_t r = 0; r < 3 && r < m.rounds.size(); ++r) {
      HALVORound& round = *m.rounds[r];
      // Index 2 is round 3, where half the heats are flown, rounded down: of 5 heats the first 2
      // get results.
      const size_t flown = r < 2 ? round.heats.size() : round.heats.size() / 2;
      for (size_t h = 0; h < flown; ++h) Fly(*round.heats[h], m.lanesPerHeat, dice, baseTime);
    }
  }
  // Comes after the last heat is scored and before saving, so the standings in the file match the
  // results.
  RefreshStandings(race, prompter, false);

  // The race is saved only when the roster was written, and one check below then covers both
  // steps.
  Status saved = WriteRosterFile((folder / Roster::kFileName).string(), roster);
  if (saved.ok()) saved = race.SaveAs((folder / kRaceFile).string());
  if (!saved.ok()) return Fail(saved.message());
  std::cout << "Demo written to " << folder.string() << ": " << roster.size()
            << " pilots on the roster, race \"" << kRaceFile << "\" in round 3\n";
  return kExitOk;
}

}  // namespace zelta
