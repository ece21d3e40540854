// The cost of keeping the recovery file of a big race (768 pilots, 1,344
// heats): what the user-interface thread pays per counted change (encoding the
// race and handing the bytes over) against the whole write the writer thread
// does (work file, sync, rename), side by side in one run.
#include <benchmark/benchmark.h>

#include <string>

#include "LargeRace.h"
#include "common/Files.h"
#include "race/RaceRecovery.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace {

constexpr int kPilotsPerClass = 256;
constexpr int kRounds = 7;

struct BigRace {
  BigRace() {
    FillLargeRace(race, kPilotsPerClass, kRounds);
    race.path = folder / "big.rwr";
  }
  ScratchFolder folder;
  HALVORaceDoc race;
};

// The user-interface thread's share: encode and hand over.
void BM_RecoveryUiShare(benchmark::State& state) {
  BigRace big;
  RaceRecovery recovery;
  for (auto _ : state) recovery.Changed(big.race);
  recovery.Writer().Flush();  // after the timed loop: the writer's part is measured below
  state.counters["bytes"] = static_cast<double>(big.race.Encode().size());
}

// The whole write of one recovery file, as the writer thread does it.
void BM_RecoveryWrite(benchmark::State& state) {
  BigRace big;
  const std::string bytes = big.race.Encode();
  const std::string path = RecoveryPath(big.race.path);
  for (auto _ : state) {
    Status saved = SaveFileAtomic(path, bytes);
    if (!saved.ok()) state.SkipWithError(saved.message().c_str());
  }
}

// One change from hand-over until the file is on disk.
void BM_RecoveryChangeToDisk(benchmark::State& state) {
  BigRace big;
  RaceRecovery recovery;
  for (auto _ : state) {
    recovery.Changed(big.race);
    recovery.Writer().Flush();
  }
}

}  // namespace

BENCHMARK(BM_RecoveryUiShare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryChangeToDisk)->Unit(benchmark::kMillisecond);

}  // namespace zelta

BENCHMARK_MAIN();
