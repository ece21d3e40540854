// Every report of a large race (three classes of 64 pilots, seven rounds of
// sixteen heats, all scored) written to disk as the report commands write it:
// time per report, and the peak of live heap bytes while the report runs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "LargeRace.h"
#include "common/Clock.h"
#include "common/Prompter.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReports.h"
#include "reports/PilotReports.h"
#include "scoring/PilotListOrder.h"
#include "support/ScriptedPrompter.h"

// --- live heap bytes: each block carries its size in front -----------------

namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
constexpr size_t kHeader = alignof(std::max_align_t);

void Grow(long long n) {
  const long long now = g_live.fetch_add(n, std::memory_order_relaxed) + n;
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
}  // namespace

// The replacements pair malloc with free; GCC cannot see that through the
// inlined library calls and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
  auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
  if (p == nullptr) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(p) = n;
  Grow(static_cast<long long>(n));
  return p + kHeader;
}
void operator delete(void* q) noexcept {
  if (q == nullptr) return;
  auto* p = static_cast<unsigned char*>(q) - kHeader;
  g_live.fetch_sub(static_cast<long long>(*reinterpret_cast<size_t*>(p)), std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* q, size_t) noexcept { operator delete(q); }

namespace zelta {

namespace {

constexpr int kPilotsPerClass = 64;
constexpr int kRounds = 7;

// The race, in a folder of its own with the html folder the reports need.
class LargeRace {
 public:
  LargeRace() {
    folder_ = std::filesystem::temp_directory_path() / ("zelta-reports-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "html");
    race.path = (folder_ / "Grand Prix.rwr").string();
    race.title = "Grand Prix";
    race.saveReminder = 0;
    race.colourPrinting = 1;
    race.heatCardLaneColours = 1;
    FillLargeRace(race, kPilotsPerClass, kRounds);
  }
  ~LargeRace() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  HALVORaceDoc race;

 private:
  std::filesystem::path folder_;
};

LargeRace& Race() {
  static LargeRace race;
  return race;
}

// The director's answers: every round of every class, files kept.
ReportUi Answers(bool onlyChanged, bool results) {
  ReportUi ui;
  ui.disposition = [](HtmlDispositionForm& f) {
    f.SetChecked(HtmlDispositionForm::kKeepFiles, true);
    return DialogResult::Ok;
  };
  ui.onlyChanged = [onlyChanged](PrintOnlyChangedForm& f) {
    f.SetChecked(PrintOnlyChangedForm::kOnlyChanged, onlyChanged);
    return DialogResult::Ok;
  };
  ui.heatPrintType = [results](HeatPrintTypeForm& f) {
    f.SetChecked(results ? HeatPrintTypeForm::kHeatResults : HeatPrintTypeForm::kHeatCards, true);
    return DialogResult::Ok;
  };
  ui.detailPilot = [](DetailPilotForm&) { return DialogResult::Ok; };
  ui.printHeats = [](PrintHeatsForm& f) {
    f.SetText(PrintHeatsForm::kBeginRound, "1");
    f.SetText(PrintHeatsForm::kEndRound, std::to_string(kRounds));
    for (int c = 0; c < kClassCount; ++c) f.SetChecked(PrintHeatsForm::ClassControl(c), true);
    f.SetChecked(PrintHeatsForm::kIcons, true);
    f.SetChecked(PrintHeatsForm::kNoseLeft, true);
    return DialogResult::Ok;
  };
  ui.selectPilotPrint = [](SelectPilotPrintForm&) { return DialogResult::Ok; };
  return ui;
}

long long MaxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs one report per iteration and reports pages, peak live heap above the
// start (MB) and the process's peak resident size (MB).
template <typename Run>
void RunReport(benchmark::State& state, Run run) {
  ScriptedPrompter prompter;
  size_t pages = 0;
  long long peak = 0;
  for (auto _ : state) {
    prompter.Clear();
    const long long base = g_live.load();
    g_peak.store(base);
    ReportOutcome out = run(prompter);
    peak = std::max(peak, g_peak.load() - base);
    if (out.end != ReportEnd::Written) state.SkipWithError("the report was not written");
    pages = out.written.size();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["max_rss_MB"] = static_cast<double>(MaxRssKb()) / 1024.0;
}

ReportOutcome HeatReport(Prompter& prompter, int mode, bool onlyChanged, bool results) {
  HALVORaceDoc& race = Race().race;
  ReportUi ui = Answers(onlyChanged, results);
  ReportContext ctx{race, prompter, ui};
  HeatsWindowState window;
  window.displayMode = mode;
  window.rows = HeatsWindowRows(race, -1);
  return PrintHeats(ctx, window);
}

void BM_HeatSheets(benchmark::State& state) {
  RunReport(state, [](Prompter& p) { return HeatReport(p, kHeatSheetsMode, false, false); });
}
void BM_HeatCards(benchmark::State& state) {
  RunReport(state, [](Prompter& p) { return HeatReport(p, kHeatCardsMode, false, false); });
}
// A changed-cards run after a quarter of the heats of each class changed.
void BM_ChangedHeatCards(benchmark::State& state) {
  RunReport(state, [](Prompter& p) {
    HALVORaceDoc& race = Race().race;
    // Printed "in the future" so that only the heats stamped later count as changed.
    for (int c = 0; c < kClassCount; ++c) {
      HALVOMatrix& m = race.matrix.ClassMatrix(c);
      m.heatCardsPrinted = Now() + 1000;
      for (auto& round : m.rounds) {
        for (size_t h = 0; h < round->heats.size(); ++h)
          round->heats[h]->changeTime = h % 4 == 0 ? Now() + 2000 : 0;
      }
    }
    return HeatReport(p, kHeatCardsMode, true, false);
  });
}
void BM_HeatResults(benchmark::State& state) {
  RunReport(state, [](Prompter& p) { return HeatReport(p, kHeatCardsMode, false, true); });
}
void BM_PilotList(benchmark::State& state) {
  RunReport(state, [](Prompter& p) {
    HALVORaceDoc& race = Race().race;
    ReportUi ui = Answers(false, false);
    ReportContext ctx{race, p, ui};
    PilotsWindowState window;
    window.rows = PilotsWindowRows(race, -1, window.sortColumn);
    return PrintPilotListing(ctx, window);
  });
}
void BM_PilotCards(benchmark::State& state) {
  RunReport(state, [](Prompter& p) {
    HALVORaceDoc& race = Race().race;
    ReportUi ui = Answers(false, false);
    ReportContext ctx{race, p, ui};
    return PrintPilotCards(ctx, PilotsWindowRows(race, -1, kColNumber));
  });
}

BENCHMARK(BM_HeatSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangedHeatCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatResults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PilotList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PilotCards)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zelta

BENCHMARK_MAIN();
