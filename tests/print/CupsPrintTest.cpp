// The print queue, its thread and the printer-queue watcher against a CUPS
// server of the test's own whose queues print into PDF files (cups-pdf).
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "common/Texts.h"
#include "print/PagePrinter.h"
#include "print/PrintQueueWatcher.h"

namespace zelta {

namespace {

using namespace std::chrono_literals;

class CupsPrint : public CupsTest {
 protected:
  // A job that stays in its queue: the queue is stopped first.
  int HoldJob(const std::string& queue, const std::string& title) {
    EXPECT_EQ(testcups::Run({"/usr/sbin/cupsdisable", "-h", server->Socket(), queue}), 0);
    const std::string page = WritePage(dir, "held.html", "Held");
    int job = 0;
    const Status printed = PrintOnPrinter(page, queue, title, job);
    EXPECT_GT(job, 0) << printed.message();
    return job;
  }
};

TEST_F(CupsPrint, ThreePagesReachThePrinterInQueueOrderUnderTheirJobNames) {
  AddQueue("ZeltaPdf", true);
  std::vector<std::string> pages;
  for (const char* word : {"Alpha", "Bravo", "Charlie"})
    pages.push_back(WritePage(dir, std::string(word) + ".html", word));

  Told told;
  PrintQueue queue;
  queue.SetListener(told.Listener());
  const int report = queue.PrintReport(pages);
  ASSERT_TRUE(queue.WaitIdle(120s));

  ASSERT_EQ(told.pages.size(), 3u);
  std::vector<int> jobs;
  for (size_t i = 0; i < 3; ++i) {
    const PagePrinted& p = told.pages[i];
    EXPECT_EQ(p.report, report);
    EXPECT_EQ(p.file, pages[i]);
    EXPECT_EQ(p.jobName, "file://" + pages[i]);
    EXPECT_TRUE(p.reached) << p.error;
    EXPECT_TRUE(p.seen) << "page " << i << " was never seen in the queue";
    jobs.push_back(p.job);
  }
  EXPECT_TRUE(std::is_sorted(jobs.begin(), jobs.end()));

  // CUPS kept each job under its job name, and cups-pdf printed them in that order.
  ASSERT_TRUE(server->WaitForPdfs(3)) << server->Logs();
  const std::map<int, std::string> titles = server->JobTitles();
  const std::map<int, std::string> pdfs = server->Pdfs();
  ASSERT_EQ(pdfs.size(), 3u);
  size_t i = 0;
  for (const auto& [job, pdf] : pdfs) {
    EXPECT_EQ(job, jobs[i]);
    EXPECT_EQ(titles.at(job), "file://" + pages[i]);
    EXPECT_NE(PdfText(pdf).find(std::vector<std::string>{"Alpha", "Bravo", "Charlie"}[i]), std::string::npos);
    ++i;
  }
  // The jobs done, the status line empties at the thread's next look.
  for (int i = 0; i < 50 && !queue.StatusText().empty(); ++i) std::this_thread::sleep_for(100ms);
  EXPECT_EQ(queue.StatusText(), "");
}

TEST_F(CupsPrint, TheWatcherWatchesTheQueuesUpToTheDefault) {
  AddQueue("Alpha", false);
  AddQueue("Bravo", true);
  AddQueue("Charlie", false);

  PrintQueueWatcher watcher;
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kOpened);
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kAlreadyOpened);
  EXPECT_EQ(watcher.Printers(), (std::vector<std::string>{"Alpha", "Bravo"}));
  EXPECT_EQ(watcher.DefaultPrinter(), "Bravo");

  // A queue named for the default is watched with those before it.
  PrintQueueWatcher named("Charlie");
  EXPECT_EQ(named.OpenPrinters(), PrintQueueWatcher::kOpened);
  EXPECT_EQ(named.Printers(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
  PrintQueueWatcher unknown("Delta");
  EXPECT_EQ(unknown.OpenPrinters(), PrintQueueWatcher::kNoPrinters);
  EXPECT_EQ(unknown.LastError(), FormatText(6406, "Delta"));
  EXPECT_EQ(unknown.CountJobs(), 0);

  // Jobs held in each queue: those after the default are not counted.
  HoldJob("Alpha", "file:///a/html/A.html");
  HoldJob("Bravo", "file:///a/html/B.html");
  const int late = HoldJob("Charlie", "file:///a/html/C.html");
  EXPECT_EQ(watcher.CountJobs(), 2);
  EXPECT_EQ(named.CountJobs(), 3);
  EXPECT_EQ(watcher.FindJob("file:///a/html/A.html"), 1);
  EXPECT_EQ(watcher.FindJob("file:///a/html/a.html"), 0);  // byte for byte
  EXPECT_EQ(watcher.FindJob("file:///a/html/A.htm"), 0);
  EXPECT_EQ(watcher.FindJob("file:///a/html/C.html"), 0);
  EXPECT_EQ(watcher.StateOf(late), PrintQueueWatcher::JobState::Active);

  // The status line counts them as the print thread last saw them: one
  // more page printed on the stopped default queue stays in it.
  PrintQueue queue;
  EXPECT_EQ(queue.StatusText(), "");
  queue.PrintHtmlFile(WritePage(dir, "one.html", "One"));
  ASSERT_TRUE(queue.WaitIdle(60s));
  EXPECT_EQ(queue.StatusText(), FormatText(302, 3));
}

TEST_F(CupsPrint, ServerWithoutADefaultPrinterPrintsNothing) {
  AddQueue("Alpha", false);
  PrintQueueWatcher watcher;
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kNoPrinters);
  EXPECT_EQ(watcher.LastError(), FormatText(6405));
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kNoPrinters);  // looked at again
  ASSERT_EQ(testcups::Run({testcups::kLpadmin, "-h", server->Socket(), "-d", "Alpha"}), 0);
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kOpened);
}

TEST_F(CupsPrint, APrinterThatRefusesJobsFailsEveryPageAtOnce) {
  AddQueue("ZeltaPdf", true);
  ASSERT_TRUE(server->Reject("ZeltaPdf"));
  std::vector<std::string> pages;
  for (const char* word : {"Alpha", "Bravo"})
    pages.push_back(WritePage(dir, std::string(word) + ".html", word));
  pages.push_back(dir / "html/Missing.html");

  Told told;
  PrintQueue queue;
  queue.SetListener(told.Listener());
  queue.PrintReport(pages);
  ASSERT_TRUE(queue.WaitIdle(60s));
  ASSERT_EQ(told.pages.size(), 3u);
  for (const PagePrinted& p : told.pages) {
    EXPECT_FALSE(p.reached);
    EXPECT_EQ(p.job, 0);
  }
  EXPECT_EQ(told.pages[0].error.find(FormatText(6411, "ZeltaPdf", pages[0].c_str(), "").substr(0, 20)), 0u)
      << told.pages[0].error;
  EXPECT_NE(told.pages[2].error.find(pages[2]), std::string::npos) << told.pages[2].error;
  EXPECT_EQ(server->JobTitles().size(), 0u);
}

// Card pages at both print resolutions on both papers: each page file is one
// sheet, and every word of every card is on it.
TEST_F(CupsPrint, CardPagesFitTheirSheetAtEveryResolutionAndPaper) {
  AddQueue("Letter", true, "Letter");
  AddQueue("A4", false, "A4");
  struct Expect {
    std::string queue, size;
    double width, height;
  };
  const Expect papers[] = {{"Letter", "612 x 792", 612, 792}, {"A4", "595 x 842", 595, 842}};
  std::vector<std::pair<std::string, std::string>> printed;  // queue, page
  std::vector<std::unique_ptr<RacePages>> races;
  for (int resolution : {96, 300}) {
    races.push_back(std::make_unique<RacePages>(resolution, 1));
    const std::vector<std::string> results = races.back()->HeatResults();
    const std::vector<std::string> cards = races.back()->HeatCards();
    ASSERT_EQ(results.size(), 1u);  // eight heats
    ASSERT_EQ(cards.size(), 2u);    // four cards a page
    for (const Expect& paper : papers) {
      printed.emplace_back(paper.queue, results[0]);
      printed.emplace_back(paper.queue, cards[0]);
    }
  }
  for (const auto& [queue, page] : printed) {
    PrintQueue printer(queue);
    Told told;
    printer.SetListener(told.Listener());
    printer.PrintHtmlFile(page);
    ASSERT_TRUE(printer.WaitIdle(60s));
    ASSERT_EQ(told.pages.size(), 1u);
    EXPECT_TRUE(told.pages[0].reached) << told.pages[0].error;
  }
  ASSERT_TRUE(server->WaitForPdfs(printed.size())) << server->Logs();
  const std::map<int, std::string> pdfs = server->Pdfs();
  ASSERT_EQ(pdfs.size(), printed.size());
  size_t i = 0;
  for (const auto& [job, pdf] : pdfs) {
    const auto& [queue, page] = printed[i++];
    const Expect& paper = queue == "Letter" ? papers[0] : papers[1];
    SCOPED_TRACE(queue + " " + page);
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_EQ(PdfPageSize(pdf), paper.size);
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    for (const PdfWord& w : words) {
      EXPECT_GT(w.xMin, 0) << w.text;
      EXPECT_LT(w.xMax, paper.width) << w.text;
      EXPECT_LT(w.yMax, paper.height) << w.text;
    }
    const std::string text = PdfText(pdf);
    const bool results = page.find("HeatResults") != std::string::npos;
    for (int heat = 1; heat <= (results ? 8 : 4); ++heat) {
      EXPECT_NE(text.find("R1H" + std::to_string(heat)), std::string::npos) << "heat " << heat;
    }
    // The last column of the card tables is on the sheet.
    EXPECT_NE(text.find("Pts"), std::string::npos);
  }
}

TEST(NoPrinter, NothingWaitsWhenNoPrintServerAnswers) {
  testcups::NoServer none;
  ScratchFolder dir;
  PrintQueueWatcher watcher;
  EXPECT_EQ(watcher.OpenPrinters(), PrintQueueWatcher::kNoPrinters);
  EXPECT_EQ(watcher.CountJobs(), 0);
  EXPECT_EQ(watcher.FindJob("file:///x"), 0);
  EXPECT_EQ(watcher.DefaultPrinter(), "");

  Told told;
  PrintQueue queue;
  queue.SetListener(told.Listener());
  queue.PrintHtmlFile(WritePage(dir, "a.html", "Alpha"), 7);
  ASSERT_TRUE(queue.WaitIdle(60s));
  ASSERT_EQ(told.pages.size(), 1u);
  EXPECT_EQ(told.pages[0].report, 7);
  EXPECT_FALSE(told.pages[0].reached);
  EXPECT_EQ(told.pages[0].job, 0);  // no job, so nothing to wait for
  EXPECT_EQ(told.pages[0].error.rfind(FormatText(6407, "").substr(0, 20), 0), 0u) << told.pages[0].error;
}

}  // namespace

}  // namespace zelta
