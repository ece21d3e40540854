/*
 * Report pages become paper or a PDF file along one path: HtmlPage reads and lays out each page,
 * and a QPainter draws the sheets into a QPdfWriter. Printing takes the sheet size from the print
 * server, paints one page into a temporary PDF and hands that to CUPS as a job. Writing a report
 * paints any number of pages into a file beside the target and renames it into place. Failures
 * come back as a Status whose text is ready to show.
 */
#include "print/PagePrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/Texts.h"
#include "print/CupsConnection.h"
#include "print/PrintTexts.h"

namespace zelta {

namespace {

// Fine enough that a card's thin lines and small text stay sharp.
constexpr int kPdfResolution = 1200;

// Paints page files into a PDF writer; fails with the reason when a page
// cannot be read or the file cannot be written.
Status PaintPages(const std::vector<std::string>& pages, QPdfWriter& writer) {
  // Every page is read before the painter opens, so an unreadable one ends the work before any
  // sheet is drawn.
  std::vector<std::unique_ptr<HtmlPage>> loaded;
  for (const std::string& path : pages) {
    auto page = std::make_unique<HtmlPage>();
    Status read = page->Load(path);
    if (!read.ok())
      return Status::Failed(FormatText(print_text::kPageUnreadable, path.c_str(), read.message().c_str()));
    loaded.push_back(std::move(page));
  }
  QPainter painter;
  // Shared by all the pages: it turns false at the first sheet, so later pages start with a new
  // sheet and the PDF has no blank one in front.
  bool first = true;
  if (painter.begin(&writer)) {
    for (auto& page : loaded) page->Paint(painter, writer, first);
    // Ending the painter finishes the PDF, so a false here is a failed write and shares the
    // message below with a failed begin.
    if (painter.end()) return Status::OK();
  }
  return Status::Failed(FormatText(print_text::kFileNotWritten, "the PDF writer failed"));
}

// Must run before painting starts, because HtmlPage::Paint takes the printable area and the
// resolution from the writer.
void SetUp(QPdfWriter& writer, const Paper& paper, const std::string& title) {
  writer.setResolution(kPdfResolution);
  writer.setPageLayout(paper.layout);
  writer.setTitle(QString::fromStdString(title));
  writer.setCreator(QStringLiteral("ZELTARace"));
}

}  // namespace

std::string JobName(const std::string& absolutePath) {
  static constexpr size_t kMaxJobName = 255;
  std::string name = "file://" + absolutePath;
  if (name.size() <= kMaxJobName) return name;
  // name[cut] is the first byte dropped. With a two-byte character at 254 and 255, name[255] is a
  // continuation byte, so cut falls to 254 and the whole character goes.
  size_t cut = kMaxJobName;
  // Back off continuation bytes so the name stays whole UTF-8.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  name.resize(cut);
  return name;
}

Paper PrinterPaper(const std::string& printer) {
  CupsConnection http;
  if (!http) return Paper::LocaleDefault();
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   printer.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"media-col-default", "media-default"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  // cupsDoRequest frees the request itself, so only the response is deleted below; it is null when
  // the server gave no answer.
  ipp_t* response = cupsDoRequest(http.get(), request, "/");
  Paper paper = Paper::LocaleDefault();
  // The printer's default sheet with its margins; else its default media by
  // name. CUPS gives hundredths of millimetres.
  auto number = [](ipp_t* col, const char* name) {
    // A missing collection or attribute reads as 0, so the size test below fails and a missing
    // margin is raised to the minimum by Paper::Sheet. A value of 21000 gives 210 mm.
    ipp_attribute_t* a = col ? ippFindAttribute(col, name, IPP_TAG_INTEGER) : nullptr;
    return a ? ippGetInteger(a, 0) / 100.0 : 0.0;
  };
  ipp_attribute_t* col =
      response ? ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION) : nullptr;
  ipp_t* media = col ? ippGetCollection(col, 0) : nullptr;
  ipp_attribute_t* sizeAttr =
      media ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
  ipp_t* size = sizeAttr ? ippGetCollection(sizeAttr, 0) : nullptr;
  if (number(size, "x-dimension") > 0 && number(size, "y-dimension") > 0) {
    paper = Paper::Sheet(number(size, "x-dimension"), number(size, "y-dimension"),
                         number(media, "media-left-margin"), number(media, "media-top-margin"),
                         number(media, "media-right-margin"), number(media, "media-bottom-margin"));
  } else if (ipp_attribute_t* name =
                 response ? ippFindAttribute(response, "media-default", IPP_TAG_ZERO) : nullptr) {
    if (const char* keyword = ippGetString(name, 0, nullptr)) {
      // A media name that CUPS does not know leaves the locale's paper in place.
      if (pwg_media_t* pwg = pwgMediaForPWG(keyword))
        paper = Paper::Sheet(pwg->width / 100.0, pwg->length / 100.0, 0, 0, 0, 0);
    }
  }
  // The collections and the keyword point into the response, so it is freed only once paper holds
  // its own values.
  ippDelete(response);
  return paper;
}

Status PrintOnPrinter(const std::string& page, const std::string& printer, const std::string& jobName,
                      int& job) {
  job = 0;
  CupsConnection http;
  if (!http) return Status::Failed(FormatText(print_text::kNoPrintServer, cupsServer()));
  // Of a printer it does not have, CUPS says only "No such file or
  // directory", which the director would take for the page.
  if (cups_dest_t* dest = cupsGetNamedDest(http.get(), printer.c_str(), nullptr)) {
    cupsFreeDests(1, dest);
  } else {
    return Status::Failed(FormatText(print_text::kNoSuchPrinter, printer.c_str()));
  }
  const Paper paper = PrinterPaper(printer);
  // The file is removed when this object goes out of scope, on every return; by then
  // cupsPrintFile2 has sent its contents.
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zelta-page-XXXXXX.pdf"));
  if (!file.open())
    return Status::Failed(FormatText(print_text::kNoWorkFile, file.errorString().toUtf8().constData()));
  file.close();
  {
    // The block closes the writer before CUPS reads the file by name.
    QPdfWriter writer(file.fileName());
    SetUp(writer, paper, jobName);
    Status painted = PaintPages({page}, writer);
    if (!painted.ok()) return painted;
  }
  const int taken = cupsPrintFile2(http.get(), printer.c_str(), file.fileName().toLocal8Bit().constData(),
                                   jobName.c_str(), 0, nullptr);
  if (taken <= 0)
    return Status::Failed(
        FormatText(print_text::kPageRefused, printer.c_str(), page.c_str(), cupsLastErrorString()));
  job = taken;
  return Status::OK();
}

Status WritePdf(const std::vector<std::string>& pages, const std::string& pdfPath, const Paper& paper,
                const std::string& title) {
  // In the same folder as the target, so the rename replaces an earlier PDF in one step and a
  // failed run leaves that one untouched.
  const std::string part = pdfPath + ".part";
  {
    // The writer says nothing of why it cannot write; the file says.
    QFile probe(QString::fromStdString(part));
    if (!probe.open(QIODevice::WriteOnly))
      return Status::Failed(
          FormatText(print_text::kFileNotWritten, probe.errorString().toUtf8().constData()));
  }
  Status written;
  {
    QPdfWriter writer(QString::fromStdString(part));
    SetUp(writer, paper, title);
    written = PaintPages(pages, writer);
  }
  if (written.ok() && std::rename(part.c_str(), pdfPath.c_str()) != 0)
    written = Status::Failed(FormatText(print_text::kFileNotWritten, std::strerror(errno)));
  if (!written.ok()) QFile::remove(QString::fromStdString(part));
  return written;
}

std::string ReportPdfPath(const std::string& firstPage) {
  const size_t slash = firstPage.rfind('/');
  // A dot counts only after the last slash: "/r.1/heat.html" gives "/r.1/heat.pdf", and
  // "/r.1/heat" gives "/r.1/heat.pdf" too.
  const size_t dot = firstPage.rfind('.');
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? firstPage.substr(0, dot)
                               : firstPage;
  return stem + ".pdf";
}

}  // namespace zelta
