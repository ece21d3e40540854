// The race program's list windows on a big race: 768 pilots in three classes,
// each class seven rounds of 64 heats (1,344 heats), six rounds flown. Filling
// each window, sorting the Pilots window by each column, and the redraw that
// follows a stored heat, through the real main window on the offscreen
// platform. The stored heat must not reset any list: "resets" counts them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTreeView>
#include <filesystem>
#include <memory>
#include <string>

#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/MemorySettings.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "forms/RefreshHints.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

namespace {

constexpr int kPilotsPerClass = 256;
constexpr int kRounds = 7;
constexpr int kHeatsPerRound = kPilotsPerClass / 4;
constexpr int kFlownRounds = 6;

std::string BuildRace(const std::filesystem::path& folder) {
  HALVORaceDoc race;
  race.title = "Nationals";
  race.saveReminder = 0;
  for (int cls = 0; cls < 3; ++cls) {
    race.classUsed[static_cast<size_t>(cls)] = 1;
    const int first = static_cast<int>(race.pilots.size()) + 1;
    for (int i = 0; i < kPilotsPerClass; ++i) {
      const int n = static_cast<int>(race.pilots.size()) + 1;
      auto p = std::make_unique<HALVOPilot>(n);
      p->firstName = "Pilot";
      p->lastName = "Number" + std::to_string(n);
      p->ama = std::to_string(500000 + n);
      p->orgNumber = "Z" + std::to_string(n % 97);
      p->SetClass(cls);
      p->channel = 11 + i % 50;
      p->paid = p->waiver = 1;
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = static_cast<int>(race.planes.size()) + 1;
      plane->pilot = n;
      plane->safetyChecked = 1;
      plane->type = i % 2 ? "P-51" : "Zero";
      plane->colour = i % 3 ? "Red" : "Blue";
      p->planeSlots[p->planeCount++] = plane->number;
      race.planes.push_back(std::move(plane));
      race.pilots.push_back(std::move(p));
    }
    HALVOMatrix& m = race.matrix.ClassMatrix(cls);
    m.SetClass(cls);
    m.lanesPerHeat = 4;
    race.matrix.matrixed[static_cast<size_t>(cls)] = 1;
    for (int r = 0; r < kRounds; ++r) {
      HALVORound* round = m.AddRound(std::make_unique<HALVORound>());
      for (int h = 0; h < kHeatsPerRound; ++h) {
        auto heat = std::make_unique<HALVOHeat>();
        for (int lane = 0; lane < 4; ++lane) {
          // A different seating each round.
          heat->lanePilot[lane] = first + (h * 4 + lane + r * 5) % kPilotsPerClass;
          if (r < kFlownRounds) {
            heat->laneFinish[lane] = lane + 1;
            heat->laneTime[lane].SetTotal(9000 + 100 * lane + (h * 7 + r * 13) % 300);
            heat->lanePoints[lane] = 4 - lane;
          }
        }
        heat->complete = r < kFlownRounds ? 1 : 0;
        round->AddHeat(std::move(heat));
      }
    }
  }
  race.matrix.maxHeatsPerRound = kHeatsPerRound;
  race.matrix.roundQuan = kRounds;
  race.ComputeClassStatistics();
  const std::string path = (folder / "Nationals.rwr").string();
  Status saved = race.SaveAs(path);
  if (!saved.ok()) throw std::runtime_error(saved.message());
  return path;
}

// The program with the race open and its three windows shown.
struct Program {
  Program() {
    folder = std::filesystem::temp_directory_path() / ("zelta-windows-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    settings.SetInt("Switches", "First Time", 3);
    StartupOptions o;
    o.settings = &settings;
    o.prompter = &prompter;
    o.startFolder = QString::fromStdString(folder.string());
    o.desktopFolder = QString::fromStdString((folder / "Desktop").string());
    app = std::make_unique<CZELTARaceApp>(o);
    app->Startup();
    app->Frame()->resize(1280, 800);
    app->OpenRaceFile(QString::fromStdString(BuildRace(folder)));
    app->ViewPlanes();
    app->ViewHeats();
    app->Frame()->Run(32825);  // heat cards: the results show
    QApplication::processEvents();
  }
  ~Program() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  HALVOPilotView& Pilots() { return *qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow)); }
  HALVOPlaneView& Planes() { return *qobject_cast<HALVOPlaneView*>(app->Window(kPlanesWindow)); }
  HALVOHeatView& Heats() { return *qobject_cast<HALVOHeatView*>(app->Window(kHeatsWindow)); }

  std::filesystem::path folder;
  MemorySettings settings;
  ScriptedPrompter prompter;
  std::unique_ptr<CZELTARaceApp> app;
};

// Made at the first benchmark, gone before the application object.
std::unique_ptr<Program> g_program;
Program& TheProgram() {
  if (!g_program) g_program = std::make_unique<Program>();
  return *g_program;
}

// Fills the window's list and draws what it shows.
template <class Window>
void Fill(benchmark::State& state, Window& window) {
  for (auto _ : state) {
    window.Fill();
    window.View()->viewport()->repaint();
  }
  state.counters["rows"] = window.View()->model()->rowCount();
}

void BM_FillPilots(benchmark::State& state) { Fill(state, TheProgram().Pilots()); }
void BM_FillPlanes(benchmark::State& state) { Fill(state, TheProgram().Planes()); }
void BM_FillHeats(benchmark::State& state) { Fill(state, TheProgram().Heats()); }

// A header click on a column of the Pilots window, and the redraw.
void BM_SortPilots(benchmark::State& state) {
  HALVOPilotView& pilots = TheProgram().Pilots();
  for (auto _ : state) {
    pilots.SortBy(static_cast<int>(state.range(0)));
    pilots.View()->viewport()->repaint();
  }
  pilots.SortBy(3);
}

// Enter Results stores a heat of the open round: the race tells the Heats and
// Pilots windows, which redraw (the Pilots window re-sorts by points).
void BM_StoredHeat(benchmark::State& state) {
  Program& program = TheProgram();
  HALVORaceDoc& race = *program.app->Race();
  int resets = 0;
  QObject guard;
  for (RaceListWindow* w : std::initializer_list<RaceListWindow*>{&program.Pilots(), &program.Heats()}) {
    QObject::connect(w->View()->model(), &QAbstractItemModel::modelReset, &guard, [&resets] { ++resets; });
  }
  HALVORound& open = *race.matrix.ClassMatrix(1).RoundAt(kFlownRounds);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HALVOHeat& heat = *open.HeatAt(static_cast<size_t>(n++ % kHeatsPerRound));
    for (int lane = 0; lane < 4; ++lane) {
      heat.laneFinish[lane] = lane + 1;
      heat.laneTime[lane].SetTotal(8800 + 100 * lane + n % 50);
      heat.lanePoints[lane] = 4 - lane;
    }
    heat.complete = heat.complete ? 0 : 1;
    state.ResumeTiming();
    race.Notify(ViewTarget::Heats, kHintRedraw);
    race.Notify(ViewTarget::Race, kHintRedraw);
    program.Heats().View()->viewport()->repaint();
    program.Pilots().View()->viewport()->repaint();
  }
  state.counters["resets"] = resets;
}

BENCHMARK(BM_FillPilots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPlanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillHeats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPilots)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredHeat)->Unit(benchmark::kMillisecond);

}  // namespace

int Main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_program.reset();
  return 0;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
