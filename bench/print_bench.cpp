// 84 heat-card pages (336 heats, four a page) printed through the print queue
// on a cups-pdf queue of a CUPS server the benchmark starts itself, while
// the user-interface thread runs its event loop: pages per second until the
// last PDF is written, and the longest the event loop went without turning
// (a timer asks for a turn every millisecond; the status line's job count
// runs on it as the main window's timer runs it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/Prompter.h"
#include "print/PrintQueue.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReports.h"
#include "support/ScriptedPrompter.h"
#include "support/TestCups.h"

namespace zelta {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 84;
constexpr int kHeatsPerRound = 8;
constexpr int kRounds = kPages * 4 / kHeatsPerRound;

// The heat-card pages of a race of 32 Bronze pilots, with the pictures the
// build draws, in a folder of their own.
class CardPages {
 public:
  CardPages() {
    folder_ = std::filesystem::temp_directory_path() / ("zelta-print-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "html");
    std::error_code ec;
    std::filesystem::copy(ZELTA_BINARY_DIR "/img", folder_ / "html/img",
                          std::filesystem::copy_options::recursive, ec);
    HALVORaceDoc race;
    race.path = (folder_ / "Grand Prix.rwr").string();
    race.title = "Grand Prix";
    race.saveReminder = 0;
    race.colourPrinting = 1;
    race.heatCardLaneColours = 1;
    race.classUsed[0] = 1;
    for (int32_t n = 1; n <= 32; ++n) {
      auto p = std::make_unique<HALVOPilot>(n);
      p->firstName = "Pilot";
      p->lastName = "Number" + std::to_string(n);
      p->ama = std::to_string(500000 + n);
      p->SetClass(0);
      p->channel = 11 + n;
      p->paid = p->waiver = 1;
      race.pilots.push_back(std::move(p));
    }
    HALVOMatrix& m = race.matrix.ClassMatrix(0);
    m.SetClass(0);
    race.matrix.matrixed[0] = 1;
    for (int r = 0; r < kRounds; ++r) {
      HALVORound* round = m.AddRound(std::make_unique<HALVORound>());
      for (int h = 0; h < kHeatsPerRound; ++h) {
        auto heat = std::make_unique<HALVOHeat>();
        for (int lane = 0; lane < 4; ++lane) heat->lanePilot[lane] = 1 + (h * 4 + lane + r * 5) % 32;
        round->AddHeat(std::move(heat));
      }
    }
    race.ComputeClassStatistics();

    ReportUi ui;
    ui.disposition = [](HtmlDispositionForm& f) {
      f.SetChecked(HtmlDispositionForm::kPrintNow, true);
      return DialogResult::Ok;
    };
    ui.reminder = [](PrintReminderForm&) { return DialogResult::Ok; };
    ui.heatPrintType = [](HeatPrintTypeForm& f) {
      f.SetChecked(HeatPrintTypeForm::kHeatCards, true);
      return DialogResult::Ok;
    };
    ui.printHeats = [](PrintHeatsForm& f) {
      f.SetText(PrintHeatsForm::kBeginRound, "1");
      f.SetText(PrintHeatsForm::kEndRound, std::to_string(kRounds));
      return DialogResult::Ok;
    };
    ScriptedPrompter prompter;
    ReportContext ctx{race, prompter, ui};
    HeatsWindowState window;
    window.displayMode = kHeatCardsMode;
    window.rows = HeatsWindowRows(race, -1);
    pages = PrintHeats(ctx, window).written;
  }
  ~CardPages() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::vector<std::string> pages;

 private:
  std::filesystem::path folder_;
};

// The longest gap between the loop's 1 ms ticks over a while.
Clock::duration LongestTurn(std::chrono::milliseconds span) {
  Clock::duration longest{};
  Clock::time_point last = Clock::now();
  const Clock::time_point end = last + span;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, now - last);
    last = now;
    if (now > end) QCoreApplication::exit(0);
  });
  tick.start(1);
  QCoreApplication::exec();
  return longest;
}

void BM_PrintHeatCards(benchmark::State& state) {
  if (const std::string missing = testcups::Missing(); !missing.empty()) {
    state.SkipWithError(("no CUPS server can be run here: " + missing).c_str());
    return;
  }
  CardPages cards;
  if (cards.pages.size() != static_cast<size_t>(kPages)) {
    state.SkipWithError("the heat cards were not written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    testcups::Server server;
    if (!server.Ok() || !server.AddPdfQueue("Bench", true)) {
      state.SkipWithError(server.Error().c_str());
      return;
    }
    PrintQueue queue;
    queue.Watcher().OpenPrinters();
    // What the machine alone does to the loop: the same ticks for two
    // seconds with nothing printing.
    const Clock::duration idle = LongestTurn(std::chrono::seconds(2));
    state.ResumeTiming();

    const Clock::time_point start = Clock::now();
    std::atomic<bool> printed{false};
    Clock::time_point queued{}, done{};
    // The printer side is watched off the event loop, so the watching does
    // not count as the loop's own work.
    std::thread watch([&] {
      queue.WaitIdle(std::chrono::minutes(30));
      queued = Clock::now();
      server.WaitForPdfs(kPages, std::chrono::seconds(1800));
      done = Clock::now();
      printed = true;
    });

    Clock::duration longest{}, total{};
    long turns = 0, slow = 0;
    Clock::time_point last = Clock::now();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, now - last);
      if (now - last > std::chrono::milliseconds(50)) ++slow;
      total += now - last;
      ++turns;
      last = now;
      if (printed) QCoreApplication::exit(0);
    });
    Clock::duration longestStatus{};
    QTimer status;
    QObject::connect(&status, &QTimer::timeout, [&] {
      const Clock::time_point before = Clock::now();
      benchmark::DoNotOptimize(queue.StatusText());
      longestStatus = std::max(longestStatus, Clock::now() - before);
    });
    tick.start(1);
    status.start(5000);
    queue.PrintReport(cards.pages);
    QCoreApplication::exec();
    watch.join();

    using Seconds = std::chrono::duration<double>;
    using Ms = std::chrono::duration<double, std::milli>;
    state.counters["pages_per_second"] = kPages / Seconds(done - start).count();
    state.counters["pages_per_second_to_cups"] = kPages / Seconds(queued - start).count();
    state.counters["longest_ui_stall_ms"] = Ms(longest).count();
    state.counters["longest_status_ms"] = Ms(longestStatus).count();
    state.counters["longest_idle_stall_ms"] = Ms(idle).count();
    state.counters["mean_ui_turn_ms"] = Ms(total).count() / static_cast<double>(std::max(turns, 1L));
    state.counters["turns_over_50ms"] = static_cast<double>(slow);
    state.counters["pdfs"] = static_cast<double>(server.Pdfs().size());
  }
}
BENCHMARK(BM_PrintHeatCards)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int Main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
