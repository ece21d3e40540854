#include "race/HALVORaceDoc.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "common/CommonTexts.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"
#include "race/records/Classes.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {

constexpr const char* kWrittenVersion = "105";
constexpr int32_t kNewLayoutVersion = 102;
constexpr int kClassFilterCommand = 32797;
constexpr int kMenusNotReady = 321;

// Window menus by the classes a race uses: the six menu fields in file order,
// then the all-classes command of the class filter.
struct MenuRow {
  std::array<int32_t, 6> fields;
  int allClasses;
};
constexpr MenuRow kOneClass{{369, 361, 349, 341, 329, 321}, 420};
constexpr MenuRow kAllThree{{370, 362, 350, 342, 330, 322}, 420};
constexpr MenuRow kBronzeSilver{{373, 364, 352, 344, 333, 325}, 422};
constexpr MenuRow kBronzeGold{{375, 366, 354, 346, 335, 327}, 424};
constexpr MenuRow kSilverGold{{376, 368, 356, 348, 336, 328}, 426};

bool ValidClassIndex(int32_t c) { return c >= 0 && c < kClassCount; }

// The most a race can hold: the Matrix command builds at most 64 rounds of at
// most 64 heats, and a heat has four lanes. A file past these is damaged, and
// loops over its counts must never run for billions of rounds.
constexpr int32_t kMostRounds = 64;
constexpr int32_t kMostHeats = 64;
constexpr int32_t kMostLanes = HALVOHeat::kLanes;

void CheckRange(int64_t value, int64_t low, int64_t high, const std::string& what) {
  if (value >= low && value <= high) return;
  throw ArchiveError(what + " is " + std::to_string(value) + ", outside " + std::to_string(low) + "-" +
                     std::to_string(high));
}

// Counts and numbers no race can hold make the file unreadable; the two the
// program only keeps for show are brought into range instead.
void CheckLoadedNumbers(HALVORaceDoc& race) {
  const auto pilotCount = static_cast<int64_t>(race.pilots.size());
  for (int c = 0; c < kClassCount; ++c) {
    const std::string cls = ClassName(c);
    CheckRange(race.maxLanes[c], 0, kMostLanes, "the " + cls + " maximum lane quantity");
    CheckRange(race.minLanes[c], 0, kMostLanes, "the " + cls + " minimum lane quantity");
  }
  for (size_t i = 0; i < race.pilots.size(); ++i) {
    CheckRange(race.pilots[i]->number, 1, pilotCount, "pilot " + std::to_string(i + 1) + "'s number");
  }
  for (int c = 0; c < kClassCount; ++c) {
    const HALVOMatrix& m = race.matrix.ClassMatrix(c);
    const std::string cls = "the " + ClassName(c) + " matrix";
    CheckRange(m.roundCount, 0, kMostRounds, cls + "'s round count");
    CheckRange(static_cast<int64_t>(m.rounds.size()), 0, kMostRounds, cls + "'s list of rounds");
    CheckRange(m.lanesPerHeat, 0, kMostLanes, cls + "'s lanes per heat");
    for (size_t r = 0; r < m.rounds.size(); ++r) {
      const HALVORound& round = *m.rounds[r];
      const std::string at = cls + ", round " + std::to_string(r + 1) + ",";
      CheckRange(round.number, 0, kMostRounds, at + " round number");
      CheckRange(round.heatCount, 0, kMostHeats, at + " heat count");
      CheckRange(static_cast<int64_t>(round.heats.size()), 0, kMostHeats, at + " list of heats");
      CheckRange(round.valueD, 0, kMostLanes, at + " lanes per heat");
      for (size_t h = 0; h < round.heats.size(); ++h) {
        const HALVOHeat& heat = *round.heats[h];
        const std::string inHeat = at + " heat " + std::to_string(h + 1) + ",";
        CheckRange(heat.number, 0, kMostHeats, inHeat + " heat number");
        for (int lane = 0; lane < HALVOHeat::kLanes; ++lane) {
          CheckRange(heat.lanePilot[lane], 0, pilotCount,
                     inHeat + " lane " + std::to_string(lane + 1) + "'s pilot");
        }
      }
    }
  }
  race.matrix.roundQuan = std::clamp(race.matrix.roundQuan, 0, kMostRounds);
  race.matrix.maxHeatsPerRound = std::clamp(race.matrix.maxHeatsPerRound, 0, kMostHeats);
}

}  // namespace

HALVORaceDoc::HALVORaceDoc() = default;
HALVORaceDoc::~HALVORaceDoc() = default;

int32_t HALVORaceDoc::VersionNumber(const std::string& version) {
  size_t i = 0;
  while (i < version.size() && (version[i] == ' ' || version[i] == '\t')) ++i;
  bool negative = false;
  if (i < version.size() && (version[i] == '+' || version[i] == '-')) negative = version[i++] == '-';
  int64_t v = 0;
  for (; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i) {
    v = std::min<int64_t>(v * 10 + (version[i] - '0'), INT32_MAX);
  }
  return static_cast<int32_t>(negative ? -v : v);
}

// --- the race file ---

void HALVORaceDoc::Serialize(Archive& ar) {
  const bool storing = ar.IsStoring();
  if (!storing) {
    changeCounter = 0;
    menusReady = false;
    viewCommand1 = 0;
    viewCommand2 = 0;
  }

  ar.Str(title);
  for (int c = 0; c < kClassCount; ++c) {
    ar.Int(maxLanes[c]);
    ar.Int(minLanes[c]);
  }
  ar.Int(classUsed[1]);
  ar.Int(classUsed[2]);
  ar.Int(classUsed[0]);
  ar.Int(matrixType);
  ar.Ints(windowMenus.data(), windowMenus.size());
  ar.Int(awardPlaces);
  ar.Int(multiEngineBonus);
  ar.Str(printFont);
  ar.Str(printTitleFont);
  for (auto& b : breakout) {
    int32_t total = b.total;
    ar.Int(total);
    if (!storing) b.SetTotal(total);
  }
  if (storing) {
    int32_t written = kRecordFormat;
    ar.Int(written);
  } else {
    format = ar.ReadInt();
    // Stop before anything else of a newer layout is taken for ours.
    if (format > kRecordFormat) throw NewerFormatError("Race");
  }
  ar.Ints(channelLimit.data(), channelLimit.size());
  ar.Int(fastPilotRegistration);
  ar.Int(printResolution);
  ar.Int(colourPrinting);
  ar.Int(pilotCardsPrinted);
  ar.Int(reservedP);
  ar.Int(tieGroups);
  ar.Int(resolveTiesByFlyOff);
  ar.Int(raceFinished);
  ar.Int(heatScoring);
  ar.Int(saveReminder);
  ar.Int(max3Lanes);
  ar.Int(heatCardPageBreak);
  if (storing) {
    ar.WriteString(kWrittenVersion);
    ar.WriteString(StoredFileName());
  } else {
    version = ar.ReadString();
    raceFileName = ar.ReadString();
  }
  ar.Blanks(38);
  ar.ZeroInts(40);
  ar.Int(heatCardLaneColours);
  ar.ZeroInts(39);
  ar.Zeros8(40);
  ar.Objects(pilots);
  ar.Objects(planes);
  // Files before version 102 kept 60-entry channel tables; we always write 200.
  matrix.StoreOrLoadMatrix(ar, storing || VersionNumber(version) >= kNewLayoutVersion);

  if (!storing) {
    CheckLoadedNumbers(*this);
    ComputeClassStatistics();
    RecomputeMenus();
  }
}

std::string HALVORaceDoc::Encode() {
  Archive ar;
  // The race is encoded after every change (the recovery file): the last
  // size spares the growing string its copies.
  ar.Reserve(encodedSize_ + encodedSize_ / 8);
  Serialize(ar);
  std::string bytes = ar.TakeBytes();
  encodedSize_ = bytes.size();
  return bytes;
}

Outcome<HALVORaceDoc::LoadStatus> HALVORaceDoc::Decode(std::string bytes,
                                                       std::unique_ptr<HALVORaceDoc>& out) {
  // Read into a document of our own, so a failure anywhere keeps nothing.
  auto doc = std::make_unique<HALVORaceDoc>();
  try {
    Archive ar(std::move(bytes), RaceRecordClasses());
    doc->Serialize(ar);
  } catch (const NewerFormatError& e) {
    return {LoadStatus::NewerFormat,
            FormatText(common_text::kNewerFormat, e.Kind().c_str(), e.Kind().c_str())};
  } catch (const ArchiveError& e) {
    return {LoadStatus::Failed, e.what()};
  } catch (const std::bad_alloc&) {
    return {LoadStatus::Failed, "the file needs more memory than is available"};
  } catch (const std::exception& e) {
    // A record that refuses its own contents; the file is as unusable as a short one.
    return {LoadStatus::Failed, e.what()};
  }
  out = std::move(doc);
  return {LoadStatus::Ok, {}};
}

Outcome<HALVORaceDoc::LoadStatus> HALVORaceDoc::Load(const std::string& path,
                                                     std::unique_ptr<HALVORaceDoc>& out) {
  std::string bytes;
  Status read = ReadWholeFile(path, bytes);
  if (!read.ok())
    return {LoadStatus::Failed, FormatText(race_text::kRaceNotRead, path.c_str(), read.message().c_str())};
  std::unique_ptr<HALVORaceDoc> doc;
  auto [status, reason] = Decode(std::move(bytes), doc);
  if (status == LoadStatus::Failed)
    return {status, FormatText(race_text::kRaceNotRead, path.c_str(), reason.c_str())};
  if (status == LoadStatus::NewerFormat) return {status, reason};
  doc->path = path;
  out = std::move(doc);
  return {LoadStatus::Ok, {}};
}

std::string HALVORaceDoc::StoredFileName() const {
  // Two characters, not two bytes: one accented letter is two UTF-8 bytes.
  size_t characters = 0;
  for (char c : raceFileName)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return characters >= 2 ? raceFileName : FileNamePart(path);
}

Status HALVORaceDoc::Save(FileOps& ops) {
  if (path.empty()) return Status::Failed("the race has no file yet");
  Status saved = SaveFileAtomic(path, Encode(), ops);
  if (saved.ok()) {
    modified = false;
    if (keeper_) keeper_->Saved(*this);
  }
  return saved;
}

Status HALVORaceDoc::SaveAs(const std::string& newPath, FileOps& ops) {
  if (newPath.empty()) return Status::Failed("no file name was given");
  // The document takes the new path only once the file is there. newPath may
  // be this document's own path, so it is copied before path changes.
  std::string target = newPath;
  // A copy under another name is a race of that name: its pages are named
  // after it, and its reports never replace the pages of the race it came from.
  const bool copy = target != path && !SameFile(target, path);
  std::string oldName = raceFileName;
  if (std::string file; copy) {
    // Through a link, the file written is the one the link leads to.
    raceFileName = FileNamePart(SaveTarget(target, file).ok() ? file : target);
  }
  std::string old = std::move(path);
  path = std::move(target);
  Status saved = Save(ops);
  if (!saved.ok()) {
    path = std::move(old);
    raceFileName = std::move(oldName);
  }
  return saved;
}

// --- queries ---

const HALVOPilot* HALVORaceDoc::PilotByNumber(int32_t n) const {
  if (n < 1 || static_cast<size_t>(n) > pilots.size()) return nullptr;
  return pilots[static_cast<size_t>(n) - 1].get();
}

HALVOPilot* HALVORaceDoc::PilotByNumber(int32_t n) {
  return const_cast<HALVOPilot*>(std::as_const(*this).PilotByNumber(n));
}

const HALVOPlane* HALVORaceDoc::PlaneByNumber(int32_t m) const {
  if (m < 1 || static_cast<size_t>(m) > planes.size()) return nullptr;
  return planes[static_cast<size_t>(m) - 1].get();
}

HALVOPlane* HALVORaceDoc::PlaneByNumber(int32_t m) {
  return const_cast<HALVOPlane*>(std::as_const(*this).PlaneByNumber(m));
}

bool HALVORaceDoc::ClassUsed(int32_t cls) const { return ValidClassIndex(cls) && classUsed[cls] != 0; }

bool HALVORaceDoc::SingleClassRace() const {
  return std::count_if(classUsed.begin(), classUsed.end(), [](int32_t f) { return f != 0; }) == 1;
}

int HALVORaceDoc::PilotsInClass(int32_t classIndex) const {
  return static_cast<int>(std::count_if(pilots.begin(), pilots.end(),
                                        [&](const auto& p) { return p && p->classIndex == classIndex; }));
}

bool HALVORaceDoc::AllRacingComplete() const {
  for (int c = 0; c < kClassCount; ++c) {
    const HALVOMatrix& m = matrix.ClassMatrix(c);
    if (!m.rounds.empty() && !m.AllRoundsComplete()) return false;
  }
  return true;
}

std::unique_ptr<HALVOPilot> HALVORaceDoc::RemovePilotByNumber(int32_t n) {
  auto it = std::find_if(pilots.begin(), pilots.end(), [&](const auto& p) { return p && p->number == n; });
  if (it == pilots.end()) return nullptr;
  std::unique_ptr<HALVOPilot> removed = std::move(*it);
  pilots.erase(it);
  if (selectedPilot == removed.get()) selectedPilot = nullptr;
  return removed;
}

int32_t HALVORaceDoc::PilotPoints(int32_t n) const {
  const HALVOPilot* pilot = PilotByNumber(n);
  if (!pilot || !ValidClassIndex(pilot->classIndex)) return 0;
  const HALVOMatrix& m = matrix.ClassMatrix(pilot->classIndex);
  const int k = m.CompletedRoundCount();
  int64_t sum = 0;
  for (int i = 0; i < k; ++i) sum += m.PointsOfPilotInRound(static_cast<size_t>(i), n);
  if (const HALVOPlane* plane = PlaneByNumber(pilot->PrimaryPlaneNumber(planes));
      plane && plane->multiEngine) {
    sum = sum * (100 + static_cast<int64_t>(multiEngineBonus)) / 100;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int HALVORaceDoc::PilotLowTime(int32_t n, HALVOHeatTime& time) const {
  time = HALVOHeatTime{};
  const HALVOPilot* pilot = PilotByNumber(n);
  if (!pilot || !ValidClassIndex(pilot->classIndex)) return 0;
  const HALVOMatrix& m = matrix.ClassMatrix(pilot->classIndex);
  const int k = m.CompletedRoundCount();
  int kept = 0;
  for (int i = 0; i < k; ++i) {
    HALVOHeatTime t;
    int code = m.TimeOfPilotInRound(static_cast<size_t>(i), n, t);
    if (code == 1 || t.total == 0) continue;  // a lap with cuts never counts as a low time
    if (time.total == 0 || t.total < time.total) {
      time = t;
      kept = code;
    }
  }
  return kept;
}

// --- window menus ---

void HALVORaceDoc::RecomputeMenus() {
  const bool b = classUsed[0] != 0, s = classUsed[1] != 0, g = classUsed[2] != 0;
  const MenuRow* row = &kOneClass;  // also a race that uses no class yet
  if (b && s && g) {
    row = &kAllThree;
  } else if (b && s) {
    row = &kBronzeSilver;
  } else if (b && g) {
    row = &kBronzeGold;
  } else if (s && g) {
    row = &kSilverGold;
  }
  windowMenus = row->fields;
  allClassesCommand = row->allClasses;
  classFilterCommand = kClassFilterCommand;
  menusReady = true;
}

int HALVORaceDoc::MenuForViewType(int viewType) const {
  if (!menusReady) return kMenusNotReady;
  switch (viewType) {
    case 404:
      return windowMenus[0];
    case 403:
      return windowMenus[1];
    case 406:
      return windowMenus[2];
    case 402:
      return windowMenus[3];
    case 405:
      return windowMenus[4];
    default:
      return windowMenus[5];
  }
}

// --- changes ---

void HALVORaceDoc::NoteChange(Prompter& prompter, FileOps& ops) {
  ++changeCounter;
  // Marked modified whatever the answer below: a No or a failed save must not
  // let the race close without its changes being offered for saving.
  modified = true;
  if (keeper_) keeper_->Changed(*this);
  if (saveReminder == 0 || changeCounter % saveReminder != 0) return;
  reminderDue_ = true;
  if (!holdReminder_) AskDueReminder(prompter, ops);
}

void HALVORaceDoc::AskDueReminder(Prompter& prompter, FileOps& ops) {
  if (!reminderDue_) return;
  reminderDue_ = false;
  if (!prompter.AskYesNo(Msg(race_text::kSaveReminder, changeCounter))) return;
  changeCounter = 0;
  Status saved = Save(ops);
  if (!saved.ok()) prompter.Error(Msg(race_text::kRaceNotSaved, path.c_str(), saved.message().c_str()));
}

void HALVORaceDoc::ComputeClassStatistics() { matrix.ComputeClassStatistics(pilots, &channelCounts); }

void HALVORaceDoc::AddObserver(RaceObserver* o) {
  if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void HALVORaceDoc::RemoveObserver(RaceObserver* o) { std::erase(observers_, o); }

void HALVORaceDoc::Notify(ViewTarget target, int hint) {
  // A copy, so an observer may unregister itself (or another) while being told.
  auto observers = observers_;
  for (RaceObserver* o : observers) {
    if (std::find(observers_.begin(), observers_.end(), o) != observers_.end()) o->RaceChanged(target, hint);
  }
}

}  // namespace zelta
