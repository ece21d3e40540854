// Printing from the race program: the pages a report writer hands over, the
// print document and the status line's timer, no printer and the PDF
// offered instead, a failing printer told once, and exit with pages waiting.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTimer>
#include <regex>
#include <thread>

#include "PrintFixture.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/MemorySettings.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "print/PagePrinter.h"
#include "support/ScriptedPrompter.h"

namespace zelta {

namespace {

// Runs the event loop until the condition holds (true) or the time is up.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::unique_ptr<CZELTARaceApp> Start(MemorySettings& settings, ScriptedPrompter& prompter,
                                     const ScratchFolder& dir) {
  settings.SetInt("Switches", "First Time", 3);
  StartupOptions o;
  o.settings = &settings;
  o.prompter = &prompter;
  o.startFolder = QString::fromStdString(dir.Path());
  o.desktopFolder = QString::fromStdString(dir / "Desktop");
  auto app = std::make_unique<CZELTARaceApp>(o);
  EXPECT_TRUE(app->Startup());
  return app;
}

std::vector<std::string> Pages(const ScratchFolder& dir, int count) {
  std::vector<std::string> pages;
  for (int i = 1; i <= count; ++i) {
    const std::string word = "Page" + std::to_string(i);
    pages.push_back(WritePage(
        dir, "Race_HeatCards_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".html", word));
  }
  return pages;
}

class AppPrint : public CupsTest {
 protected:
  MemorySettings settings;
  ScriptedPrompter prompter;
};

TEST_F(AppPrint, PagesGoToThePrinterAndThePrintDocumentStaysOpen) {
  AddQueue("ZeltaPdf", true);
  auto app = Start(settings, prompter, dir);
  // Start-up opened the printer queues.
  EXPECT_TRUE(app->Printing().Watcher().Opened());
  EXPECT_EQ(app->Printing().Watcher().DefaultPrinter(), "ZeltaPdf");
  const std::vector<std::string> pages = Pages(dir, 3);
  ASSERT_EQ(app->DocumentsOpen(), 0);
  EXPECT_EQ(app->Frame()->PrintStatusTimer(), nullptr);

  EXPECT_TRUE(app->PrintPages(pages, "Heat Cards"));
  // The print document counts from the first print on: the plane stops flying.
  EXPECT_EQ(app->DocumentsOpen(), 1);
  EXPECT_FALSE(app->MayAnimate());
  EXPECT_EQ(app->Frame()->statusBar()->currentMessage().toStdString().rfind("Processing ", 0), 0u);
  QTimer* timer = app->Frame()->PrintStatusTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);

  ASSERT_TRUE(PumpUntil([&] { return app->Printing().Idle(); }));
  ASSERT_TRUE(server->WaitForPdfs(3)) << server->Logs();
  EXPECT_TRUE(prompter.Texts().empty()) << ::testing::PrintToString(prompter.Texts());
  const auto titles = server->JobTitles();
  ASSERT_EQ(titles.size(), 3u);
  size_t i = 0;
  for (const auto& [id, title] : titles) EXPECT_EQ(title, "file://" + pages[i++]);
  EXPECT_TRUE(PumpUntil([&] { return app->PrintStatus().isEmpty(); }, 5000))
      << app->PrintStatus().toStdString();

  // Later prints add pages, not documents.
  EXPECT_TRUE(app->PrintPages({pages[0]}, "Heat Cards"));
  EXPECT_EQ(app->DocumentsOpen(), 1);
  ASSERT_TRUE(PumpUntil([&] { return app->Printing().Idle(); }));
}

TEST_F(AppPrint, AFailingPrinterIsToldOncePerReport) {
  AddQueue("ZeltaPdf", true);
  ASSERT_TRUE(server->Reject("ZeltaPdf"));
  auto app = Start(settings, prompter, dir);
  const std::vector<std::string> pages = Pages(dir, 3);
  prompter.No();
  EXPECT_TRUE(app->PrintPages(pages, "Heat Cards"));
  ASSERT_TRUE(PumpUntil([&] { return app->Printing().Idle() && !prompter.Texts().empty(); }));
  QCoreApplication::processEvents();
  ASSERT_EQ(prompter.Transcript().size(), 1u) << ::testing::PrintToString(prompter.Texts());
  const std::string text = prompter.Texts()[0];
  const std::string head = FormatText(6402, "Heat Cards", "", "");
  EXPECT_EQ(text.rfind(head.substr(0, head.find(':')), 0), 0u) << text;
  EXPECT_NE(text.find(FormatText(6411, "ZeltaPdf", pages[0].c_str(), "").substr(0, 30)), std::string::npos)
      << text;
  EXPECT_NE(text.find(ReportPdfPath(pages[0])), std::string::npos);
  EXPECT_EQ(prompter.Transcript()[0].buttons, MsgButtons::YesNo);
  EXPECT_FALSE(std::filesystem::exists(ReportPdfPath(pages[0])));
}

TEST_F(AppPrint, ExitWithPagesWaitingAsksFirst) {
  AddQueue("ZeltaPdf", true);
  auto app = Start(settings, prompter, dir);
  // Nothing waiting: no question.
  EXPECT_TRUE(app->QueryExit());
  EXPECT_TRUE(prompter.Texts().empty());

  ASSERT_TRUE(app->PrintPages(Pages(dir, 20), "Heat Cards"));
  prompter.No();
  EXPECT_FALSE(app->QueryExit());
  ASSERT_EQ(prompter.Texts().size(), 1u);
  std::smatch m;
  const std::string question = prompter.Texts()[0];
  ASSERT_TRUE(
      std::regex_match(question, m, std::regex("(\\d+) pages are still waiting to print\\. Exit anyway\\?")))
      << question;
  EXPECT_GT(std::stoi(m[1]), 0);
  EXPECT_EQ(prompter.Transcript()[0].buttons, MsgButtons::YesNo);
  EXPECT_FALSE(app->Printing().Idle());  // No: printing goes on

  prompter.Yes();
  EXPECT_TRUE(app->QueryExit());
  // Yes: the thread was stopped and joined, the waiting pages dropped.
  EXPECT_EQ(app->Printing().Waiting(), 0);
  EXPECT_TRUE(app->Printing().Idle());
}

// Printers removed while the program runs: the next report names the real
// cause before the PDF is offered, not a refusal of a page that is there;
// a page sent to a printer CUPS no longer has says so by the printer's name.
TEST_F(AppPrint, APrinterRemovedSinceStartUpIsNamedAsTheCause) {
  AddQueue("ZeltaPdf", true);
  AddQueue("Spare", false);
  auto app = Start(settings, prompter, dir);
  ASSERT_EQ(app->Printing().Watcher().DefaultPrinter(), "ZeltaPdf");
  const std::vector<std::string> pages = Pages(dir, 2);
  const std::string pdf = ReportPdfPath(pages[0]);
  auto remove = [&](const char* queue) {
    ASSERT_EQ(testcups::Run({testcups::kLpadmin, "-h", server->Socket(), "-x", queue}), 0) << queue;
  };

  struct Case {
    const char* removed;
    std::string reason;
  };
  const Case cases[] = {
      {"ZeltaPdf", FormatText(6405)},  // the default gone, another printer left
      {"Spare", FormatText(6408)},     // no printer at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    remove(c.removed);
    prompter.Clear();
    prompter.No();
    EXPECT_FALSE(app->PrintPages(pages, "Heat Cards"));
    EXPECT_EQ(prompter.Texts(),
              std::vector<std::string>{FormatText(6401, "Heat Cards", c.reason.c_str(), pdf.c_str())});
    EXPECT_FALSE(app->Printing().Started());
  }

  int job = 0;
  const Status sent = PrintOnPrinter(pages[0], "ZeltaPdf", JobName(pages[0]), job);
  EXPECT_EQ(sent.message(), FormatText(6406, "ZeltaPdf"));
  EXPECT_EQ(job, 0);
  EXPECT_TRUE(server->JobTitles().empty());
}

// A PDF the director asked for and not yet written is lost at exit like a
// page not yet printed: the exit question counts its pages.
TEST(AppPrintWithoutPrinter, TheExitQuestionCountsThePagesOfAPdfWaiting) {
  testcups::NoServer none;
  ScratchFolder dir;
  MemorySettings settings;
  ScriptedPrompter prompter;
  auto app = Start(settings, prompter, dir);
  // A long report whose PDF takes a while, then a short one behind it.
  prompter.Yes();
  EXPECT_FALSE(app->PrintPages(Pages(dir, 40), "Heat Cards"));
  std::vector<std::string> results;
  for (const char* word : {"Alpha", "Bravo", "Charlie"})
    results.push_back(WritePage(dir, std::string("Race_HeatResults_") + word + ".html", word));
  prompter.Yes();
  EXPECT_FALSE(app->PrintPages(results, "Heat Results"));

  prompter.Clear();
  prompter.No();
  EXPECT_FALSE(app->QueryExit());
  ASSERT_EQ(prompter.Texts().size(), 1u);
  std::smatch m;
  const std::string question = prompter.Texts()[0];
  ASSERT_TRUE(
      std::regex_match(question, m, std::regex("(\\d+) pages are still waiting to print\\. Exit anyway\\?")))
      << question;
  // The short report's three pages at least; the long one's if the thread has not taken it yet.
  EXPECT_GE(std::stoi(m[1]), 3);
  EXPECT_LE(std::stoi(m[1]), 43);

  // No: both PDFs are written.
  ASSERT_TRUE(PumpUntil([&] { return app->Printing().Idle() && prompter.Texts().size() == 3; }, 120000));
  EXPECT_EQ(prompter.Texts()[2], FormatText(6403, ReportPdfPath(results[0]).c_str()));
  EXPECT_EQ(PdfPages(ReportPdfPath(results[0])), 3);
}

TEST(AppPrintWithoutPrinter, ThePdfIsOfferedAtOnceAndWrittenBesideThePages) {
  testcups::NoServer none;
  ScratchFolder dir;
  MemorySettings settings;
  ScriptedPrompter prompter;
  auto app = Start(settings, prompter, dir);
  const std::vector<std::string> pages = Pages(dir, 3);
  const std::string pdf = dir / "html/Race_HeatCards_01.pdf";

  prompter.No();
  EXPECT_FALSE(app->PrintPages(pages, "Heat Cards"));
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0],
            FormatText(6401, "Heat Cards", app->Printing().Watcher().LastError().c_str(), pdf.c_str()));
  EXPECT_EQ(app->Printing().Watcher().LastError().rfind(FormatText(6407, "").substr(0, 20), 0), 0u);
  // Nothing was queued, so nothing waits out a printer's 30 s.
  EXPECT_FALSE(app->Printing().Started());
  EXPECT_EQ(app->DocumentsOpen(), 0);

  prompter.Yes();
  EXPECT_FALSE(app->PrintPages(pages, "Heat Cards"));
  ASSERT_TRUE(PumpUntil([&] { return prompter.Texts().size() == 3; }));
  EXPECT_EQ(prompter.Texts()[2], FormatText(6403, pdf.c_str()));
  EXPECT_EQ(PdfPages(pdf), 3);
  for (int p = 1; p <= 3; ++p) EXPECT_NE(PdfText(pdf, p).find("Page" + std::to_string(p)), std::string::npos);
  for (const std::string& page : pages) EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_EQ(app->Printing().Waiting(), 0);
}

}  // namespace

}  // namespace zelta
