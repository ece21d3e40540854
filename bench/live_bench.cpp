// The live results on a big race (768 pilots, 1,344 heats, the last round of
// each class still to fly): what the race program's thread pays per change
// (the snapshot), what the server thread pays (rendering the documents), and
// the write of html/live (rendering, three synced work files, the switch).
#include <benchmark/benchmark.h>

#include "LargeRace.h"
#include "live/LiveDocuments.h"
#include "live/LiveSite.h"
#include "race/records/HALVORound.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace {

constexpr int kPilotsPerClass = 256;
constexpr int kRounds = 7;

struct BigRace {
  BigRace() {
    FillLargeRace(race, kPilotsPerClass, kRounds);
    for (int c = 0; c < 3; ++c)
      for (auto& heat : race.matrix.ClassMatrix(c).rounds.back()->heats) heat->complete = 0;
  }
  ScratchFolder folder;
  HALVORaceDoc race;
};

void BM_LiveSnapshot(benchmark::State& state) {
  BigRace big;
  for (auto _ : state) benchmark::DoNotOptimize(TakeLiveSnapshot(big.race));
}

void BM_LiveRender(benchmark::State& state) {
  BigRace big;
  const LiveSnapshot snap = TakeLiveSnapshot(big.race);
  size_t bytes = 0;
  for (auto _ : state) {
    const LiveDocuments docs = RenderLiveDocuments(snap);
    bytes = docs.page.size() + docs.race.size() + docs.standings.size() + docs.heats.size();
  }
  const LiveDocuments docs = RenderLiveDocuments(snap);
  state.counters["page"] = static_cast<double>(docs.page.size());
  state.counters["standings"] = static_cast<double>(docs.standings.size());
  state.counters["heats"] = static_cast<double>(docs.heats.size());
  benchmark::DoNotOptimize(bytes);
}

void BM_LiveSiteWrite(benchmark::State& state) {
  BigRace big;
  for (auto _ : state) {
    if (!WriteLiveSite(big.folder / "html", TakeLiveSnapshot(big.race)).ok())
      state.SkipWithError("write failed");
  }
}

BENCHMARK(BM_LiveSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveSiteWrite)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zelta

BENCHMARK_MAIN();
