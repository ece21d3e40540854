// RaceTool print: writes a report's pages as `report` does and prints them
// through the program's print queue, without a window: on the default CUPS
// printer, another queue (--printer), or into one PDF file (--pdf).
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <chrono>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/Texts.h"
#include "print/PagePrinter.h"
#include "print/PrintQueue.h"
#include "print/PrintTexts.h"
#include "racetool/Commands.h"
#include "racetool/Options.h"

namespace zelta {

namespace {

void Say(const std::string& what) { std::cerr << "RaceTool print: " << what << '\n'; }

// Takes --printer and --pdf out of the words; the rest are the report's.
int TakeOptions(const CommandArgs& args, CommandArgs& rest, std::string& printer, std::string& pdf) {
  OptionReader in(args, "print");
  while (in.Next()) {
    const std::string word = in.Name();
    if (!in.IsOption() || (word != "--printer" && word != "--pdf")) {
      rest.push_back(in.Word());
      continue;
    }
    if (!in.FirstTime()) return in.Usage(word + " is given twice");
    const std::optional<std::string> value = in.Value();
    if (!value || value->empty()) return in.Usage(word + " needs a value");
    (word == "--printer" ? printer : pdf) = *value;
  }
  if (in.Seen("--printer") && in.Seen("--pdf")) return in.Usage("--printer and --pdf cannot both be given");
  return kExitOk;
}

// The print thread's reports, kept until the command looks at them.
struct Results {
  std::mutex lock;
  std::vector<PagePrinted> pages;
  std::vector<PdfWritten> pdfs;
};

int PrintIntoPdf(PrintQueue& queue, Results& results, const std::vector<std::string>& pages,
                 const std::string& pdf) {
  const std::string path = QFileInfo(QString::fromStdString(pdf)).absoluteFilePath().toStdString();
  queue.PrintReportToPdf(pages, path,
                         QFileInfo(QString::fromStdString(pages.front())).baseName().toStdString());
  while (!queue.WaitIdle(std::chrono::milliseconds(1000))) {
  }
  std::lock_guard<std::mutex> guard(results.lock);
  if (results.pdfs.empty() || !results.pdfs.front().ok) {
    Say(FormatText(print_text::kPdfFailed, path.c_str(),
                   results.pdfs.empty() ? "" : results.pdfs.front().error.c_str()));
    return kExitFailed;
  }
  Say(FormatText(print_text::kPdfWritten, path.c_str()));
  return kExitOk;
}

int PrintOnQueue(PrintQueue& queue, Results& results, const std::vector<std::string>& pages) {
  queue.Watcher().OpenPrinters();
  if (queue.Watcher().DefaultPrinter().empty()) {
    Say("the report was not printed: " + queue.Watcher().LastError() +
        ". Its pages are kept in the html folder; --pdf FILE prints them into a PDF file.");
    return kExitFailed;
  }
  queue.PrintReport(pages);
  // The status line, each time it changes, until the last page's job was
  // seen (or its wait ran out).
  std::string shown;
  auto show = [&] {
    const std::string status = queue.StatusText();
    if (status != shown && !status.empty()) std::cerr << status << '\n';
    shown = status;
  };
  while (!queue.WaitIdle(std::chrono::milliseconds(100))) show();
  show();

  std::lock_guard<std::mutex> guard(results.lock);
  int failed = 0;
  for (const PagePrinted& page : results.pages) {
    if (page.reached) continue;
    ++failed;
    Say(page.error);
  }
  if (failed)
    Say(std::to_string(failed) + " of " + std::to_string(pages.size()) + " pages did not reach a printer");
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

int RunPrint(const CommandArgs& args) {
  CommandArgs reportArgs;
  std::string printer, pdf;
  if (int status = TakeOptions(args, reportArgs, printer, pdf); status != kExitOk) return status;
  std::vector<std::string> pages;
  if (int status = WriteReport(reportArgs, "print", true, pages); status != kExitOk) return status;
  if (pages.empty()) return kExitOk;

  // Pages are laid out with Qt's fonts; no window is ever shown. Qt's own
  // notes (its runtime folder, a painter that could not start) say nothing
  // the command's messages do not say better.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
  });
  static int argc = 1;
  static char name[] = "RaceTool";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);

  Results results;
  PrintQueue queue(printer);
  queue.SetListener({[&results](const PagePrinted& p) {
                       std::lock_guard<std::mutex> guard(results.lock);
                       results.pages.push_back(p);
                     },
                     [&results](const PdfWritten& p) {
                       std::lock_guard<std::mutex> guard(results.lock);
                       results.pdfs.push_back(p);
                     }});
  const int status =
      pdf.empty() ? PrintOnQueue(queue, results, pages) : PrintIntoPdf(queue, results, pages, pdf);
  queue.Stop();
  return status;
}

}  // namespace zelta
