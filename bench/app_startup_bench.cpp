// The race program's start and its Open Race, through the real application
// object and main window on the offscreen platform: from start-up to the main
// window shown with a roster of 2,000 pilots, and from Open Race to the race's
// window shown for a race of 768 pilots in three classes of seven rounds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "LargeRace.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/MemorySettings.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

namespace {

constexpr int kRosterPilots = 2000;
constexpr int kPilotsPerClass = 256;
constexpr int kRounds = 7;
constexpr int kHeatsPerRound = kPilotsPerClass / 4;

class Folder {
 public:
  Folder() {
    path_ = std::filesystem::temp_directory_path() / ("zelta-app-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_);
    // The roster the program reads at start-up.
    PilotList roster;
    for (int n = 1; n <= kRosterPilots; ++n) roster.push_back(BenchPilot(n, n % 3));
    if (!WriteRosterFile((path_ / Roster::kFileName).string(), roster).ok()) std::abort();
    // A race of three classes, every round seated and scored.
    HALVORaceDoc race;
    race.title = "Grand Prix";
    race.saveReminder = 0;
    FillLargeRace(race, kPilotsPerClass, kRounds);
    racePath_ = (path_ / "Grand Prix.rwr").string();
    if (!race.SaveAs(racePath_).ok()) std::abort();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  QString Path() const { return QString::fromStdString(path_.string()); }
  QString RacePath() const { return QString::fromStdString(racePath_); }

 private:
  std::filesystem::path path_;
  std::string racePath_;
};

Folder& Data() {
  static Folder folder;
  return folder;
}

StartupOptions Options(MemorySettings& settings, ScriptedPrompter& prompter) {
  settings.SetInt("Switches", "First Time", 3);
  StartupOptions o;
  o.settings = &settings;
  o.prompter = &prompter;
  o.startFolder = Data().Path();
  o.show = true;
  return o;
}

void BM_StartToMainWindowShown(benchmark::State& state) {
  Data();
  for (auto _ : state) {
    MemorySettings settings;
    ScriptedPrompter prompter;
    CZELTARaceApp app(Options(settings, prompter));
    if (!app.Startup()) state.SkipWithError("start-up failed");
    QApplication::processEvents();
    benchmark::DoNotOptimize(app.GetRoster().Size());
    // The app goes at the end of each pass; the roster is unchanged, so that
    // writes nothing.
  }
  state.counters["roster pilots"] = kRosterPilots;
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);

void BM_OpenRaceToWindowShown(benchmark::State& state) {
  MemorySettings settings;
  ScriptedPrompter prompter;
  CZELTARaceApp app(Options(settings, prompter));
  if (!app.Startup()) state.SkipWithError("start-up failed");
  for (auto _ : state) {
    if (!app.OpenRaceFile(Data().RacePath())) state.SkipWithError("open failed");
    QApplication::processEvents();
    benchmark::DoNotOptimize(app.SubWindow(1)->isVisible());
    state.PauseTiming();
    app.CloseRace();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["race pilots"] = 3 * kPilotsPerClass;
  state.counters["heats"] = 3 * kRounds * kHeatsPerRound;
}
BENCHMARK(BM_OpenRaceToWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace

int Main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
