// The scatter of one class, the fast roll search beside the literal one it
// must agree with: four lanes, seven rounds, start roll 10 (16 rolls), for 16,
// 32 and 64 heats per round. Then a whole seven-round matrix of a 256-pilot
// class as the Matrix command builds it, trace file included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/Prompter.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/MatrixTrace.h"
#include "matrix/Scatter.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORaceMatrix.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

namespace {

constexpr int kLanes = 4;
constexpr int kRounds = 7;
constexpr int kStartRoll = 10;

PilotColumns FullColumns(int heats) {
  PilotColumns columns;
  for (int l = 0; l < 4; ++l)
    for (int h = 0; h < heats; ++h) columns[static_cast<size_t>(l)].push_back(l * heats + h + 1);
  return columns;
}

void BM_Scatter(benchmark::State& state, ScatterEngine engine) {
  const int heats = static_cast<int>(state.range(0));
  const PilotColumns columns = FullColumns(heats);
  for (auto _ : state) {
    HALVORaceMatrix rm;
    rm.roundQuan = kRounds;
    rm.beginRound[0] = 1;
    MatrixTrace trace;  // no file: the search is what is measured here
    benchmark::DoNotOptimize(
        ScatterPilotsInSameLanes(rm, trace, kLanes, 0, heats, columns, kStartRoll, engine));
    benchmark::DoNotOptimize(rm.ClassMatrix(0).rounds.size());
  }
  state.SetLabel(engine == ScatterEngine::Fast ? "fast" : "literal");
}

void BM_WholeMatrix256Pilots(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("zelta-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    state.PauseTiming();
    HALVORaceDoc race;
    for (int i = 0; i < 256; ++i) {
      auto p = std::make_unique<HALVOPilot>(i + 1);
      p->SetClass(0);
      p->channel = i < 40 ? 11 + i % 20 : 100 + i % 100;  // some shared channels
      p->paid = p->waiver = 1;
      race.pilots.push_back(std::move(p));
    }
    race.saveReminder = 0;
    race.matrix.selected = {1, 0, 0};
    race.matrix.roundQuan = kRounds;
    race.matrix.beginRound = {1, 1, 1};
    ScriptedPrompter prompter;
    MatrixTrace trace(folder.string());
    state.ResumeTiming();
    benchmark::DoNotOptimize(GenerateMatrix(race, kStartRoll, prompter, trace));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Scatter, literal, ScatterEngine::Literal)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scatter, fast, ScatterEngine::Fast)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeMatrix256Pilots)->Unit(benchmark::kMillisecond);

}  // namespace zelta

BENCHMARK_MAIN();
