// Building and rendering heat-card tables: time, and heap bytes per table, so
// a report of a large race (thousands of cards held at once) stays small.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kel/KelHtml.h"

namespace {
std::atomic<size_t> g_allocated{0};
}

// The replacements below pair malloc with free; GCC cannot see that through
// the inlined library calls and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
  g_allocated.fetch_add(n, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace zelta {

namespace {

// One heat card as the report writers build it: a header table as title, a
// heading row and four lane rows of eight cells.
KelHtmlTable* MakeCard(KelHtmlPool& pool, const KelHtmlItem* blank, int heat) {
  auto* header = pool.Make<KelHtmlTable>(nullptr, "2");
  header->SetOutlineWidth(0);
  header->AddColItem(pool.Make<KelHtmlText>(std::to_string(heat)), 0, KelCenter, KelCenter);
  header->AddColItem(pool.Make<KelHtmlText>("Silver"), 0, KelCenter, KelCenter);
  header->AddColItem(pool.Make<KelHtmlText>("R1H" + std::to_string(heat)), 0, KelCenter, KelCenter);
  auto* card = pool.Make<KelHtmlTable>(header, "2");
  static const char* kHeads[] = {"Ln", "Pilot", "Ch", "Fin", "M:S.HH", "Cts", "DN", "Pts"};
  for (const char* h : kHeads) card->AddColItem(pool.Make<KelHtmlText>(h), 0, KelCenter, KelCenter);
  for (int lane = 1; lane <= 4; ++lane) {
    card->AddColItem(pool.Make<KelHtmlImage>("img/HC_L" + std::to_string(lane) + ".jpg"), lane, KelCenter,
                     KelCenter);
    card->AddColItem(pool.Make<KelHtmlText>("J. Pilot"), lane, KelLeft, KelCenter);
    for (int c = 2; c < 8; ++c) card->AddColItem(blank, lane, KelCenter, KelCenter);
  }
  return card;
}

void BM_BuildHeatCards(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    KelHtmlPool pool;
    KelHtmlText blank("&nbsp;");
    const size_t before = g_allocated.load();
    std::vector<KelHtmlTable*> all;
    all.reserve(static_cast<size_t>(cards));
    for (int i = 0; i < cards; ++i) all.push_back(MakeCard(pool, &blank, i + 1));
    bytes = g_allocated.load() - before;
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["heap_bytes_per_card"] = static_cast<double>(bytes) / cards;
  state.SetItemsProcessed(state.iterations() * cards);
}
BENCHMARK(BM_BuildHeatCards)->Arg(100)->Arg(5000);

void BM_RenderHeatCardPage(benchmark::State& state) {
  KelHtmlPool pool;
  KelHtmlText blank("&nbsp;");
  KelHtml page;
  page.SetTitle("Print Heat Cards");
  for (int i = 0; i < 4; ++i) page.AddItem(MakeCard(pool, &blank, i + 1));
  for (auto _ : state) {
    std::string bytes = page.FileBytes();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_RenderHeatCardPage);

}  // namespace

}  // namespace zelta

BENCHMARK_MAIN();
