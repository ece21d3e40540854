#pragma once
// The race: its settings, pilot list, plane list and race matrix, and the race file.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "common/Files.h"
#include "common/Outcome.h"
#include "common/Status.h"
#include "race/records/HALVOHeatTime.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORaceMatrix.h"
#include "race/records/Lists.h"

namespace zelta {

class Prompter;

// Which windows a refresh is meant for.
enum class ViewTarget { Race, Planes, Heats, MainFrame };

// Told when race data changed; the windows redraw from it.
class RaceObserver {
 public:
  virtual ~RaceObserver() = default;
  virtual void RaceChanged(ViewTarget target, int hint) = 0;
};

// The record classes a race or roster file may hold.
const ClassRegistry& RaceRecordClasses();

class HALVORaceDoc;

// Told of every counted change and every successful save of a race, so a
// copy of the unsaved work can be kept beside the race file.
class RaceKeeper {
 public:
  virtual ~RaceKeeper() = default;
  virtual void Changed(HALVORaceDoc& race) = 0;
  virtual void Saved(HALVORaceDoc& race) = 0;
};

class HALVORaceDoc {
 public:
  HALVORaceDoc();
  ~HALVORaceDoc();

  // --- the race file ---
  // The file body, item by item; storing writes version "105".
  void Serialize(Archive& ar);
  std::string Encode();  // the whole file as bytes
  enum class LoadStatus { Ok, Failed, NewerFormat };
  // Reads a race file into a new document; nothing is kept on failure.
  // Decode: the message is the reason (Failed) or message 264 filled in (NewerFormat).
  // Load: as Decode, but a failure is a whole message naming the file (text 640).
  static Outcome<LoadStatus> Load(const std::string& path, std::unique_ptr<HALVORaceDoc>& out);
  static Outcome<LoadStatus> Decode(std::string bytes, std::unique_ptr<HALVORaceDoc>& out);
  // Writes the race to its path (or to path when given) through a work file and
  // a rename, so a failed save leaves the old file as it was. A failure carries
  // the reason; the caller names the file (text 641).
  Status Save(FileOps& ops = RealFileOps());
  // Save As to another file also gives the race that file's name (item 15),
  // which names its report pages; to its own file it is Save.
  Status SaveAs(const std::string& path, FileOps& ops = RealFileOps());
  // The race file version read as a decimal number, as the layout test wants it
  // ("101" -> 101, "abc" -> 0).
  static int32_t VersionNumber(const std::string& version);
  // The race file name stored in item 15.
  std::string StoredFileName() const;

  // --- queries ---
  const HALVOPilot* PilotByNumber(int32_t n) const;
  HALVOPilot* PilotByNumber(int32_t n);
  const HALVOPlane* PlaneByNumber(int32_t m) const;
  HALVOPlane* PlaneByNumber(int32_t m);
  bool ClassUsed(int32_t cls) const;
  bool SingleClassRace() const;
  int PilotsInClass(int32_t classIndex) const;
  bool AllRacingComplete() const;
  // Takes the first pilot numbered n out of the list and hands it back.
  std::unique_ptr<HALVOPilot> RemovePilotByNumber(int32_t n);
  int32_t PilotPoints(int32_t n) const;
  // The low time's result code (0 clean, 2 breakout); the time is copied out.
  int PilotLowTime(int32_t n, HALVOHeatTime& time) const;

  // --- window menus ---
  void RecomputeMenus();
  int MenuForViewType(int viewType) const;

  // --- changes ---
  // Counts one change and marks the race modified; every saveReminder changes
  // asks message 297 and saves on Yes (a failed save shows text 641).
  void NoteChange(Prompter& prompter, FileOps& ops = RealFileOps());
  // While held, a reminder that falls due waits for AskDueReminder: a flow
  // that stores a heat asks only once it has ended, so keys typed on for the
  // next heat never answer the question.
  void HoldSaveReminder(bool hold) { holdReminder_ = hold; }
  void SetKeeper(RaceKeeper* keeper) { keeper_ = keeper; }
  void AskDueReminder(Prompter& prompter, FileOps& ops = RealFileOps());
  void ComputeClassStatistics();
  void AddObserver(RaceObserver* o);
  void RemoveObserver(RaceObserver* o);
  void Notify(ViewTarget target, int hint);

  // --- settings (stored) ---
  std::string title;
  std::array<int32_t, 3> maxLanes{4, 4, 4};
  std::array<int32_t, 3> minLanes{3, 3, 3};
  std::array<int32_t, 3> classUsed{0, 0, 0};  // Bronze, Silver, Gold
  int32_t matrixType = 0;
  std::array<int32_t, 6> windowMenus{};
  int32_t awardPlaces = 0;
  int32_t multiEngineBonus = 0;
  std::string printFont, printTitleFont;
  int32_t format = kRecordFormat;
  std::array<int32_t, 3> channelLimit{0, 0, 0};
  int32_t fastPilotRegistration = 0;
  int32_t printResolution = 96;
  int32_t colourPrinting = 0;
  int32_t pilotCardsPrinted = 0;
  int32_t reservedP = 0;
  int32_t tieGroups = 0;
  int32_t resolveTiesByFlyOff = 0;
  int32_t raceFinished = 0;
  int32_t heatScoring = 0;
  int32_t saveReminder = 10;
  int32_t max3Lanes = 0;
  int32_t heatCardPageBreak = 0;
  int32_t heatCardLaneColours = 0;
  std::string version = "105";  // as read
  // The class breakout times; the race file carries them for the application.
  std::array<HALVOHeatTime, 3> breakout;
  // The application's race file name (item 15 when read).
  std::string raceFileName;

  PilotList pilots;
  PlaneList planes;
  HALVORaceMatrix matrix;

  // --- work data (not stored) ---
  std::string path;  // absolute path of the race file
  HALVOPilot* selectedPilot = nullptr;
  int classFilter = -1;
  int changeCounter = 0;
  bool modified = false;
  bool menusReady = false;
  int viewCommand1 = 0, viewCommand2 = 0;
  int classFilterCommand = 0;
  int allClassesCommand = 0;
  std::vector<int32_t> channelCounts = std::vector<int32_t>(200, 0);
  int printDisposition = 16;

 private:
  std::vector<RaceObserver*> observers_;
  bool holdReminder_ = false;
  bool reminderDue_ = false;
  RaceKeeper* keeper_ = nullptr;
  size_t encodedSize_ = 0;
};

}  // namespace zelta
