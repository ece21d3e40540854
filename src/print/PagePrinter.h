#pragma once
// Putting report pages on paper: one page as a job on a CUPS printer, or the
// pages of a report into one PDF file. Both paint with Qt's PDF engine, the
// way Qt prints on CUPS; the job is handed to CUPS here so that its number
// and CUPS's answer are known.
#include <string>
#include <vector>

#include "common/Status.h"
#include "print/HtmlPage.h"

namespace zelta {

// The job name of a page: "file://" and the page's absolute path. CUPS holds
// at most 255 bytes of a job name, so a longer one is cut there (at a
// character boundary); the queue looks for the name as cut.
std::string JobName(const std::string& absolutePath);

// The paper a CUPS printer prints on by default, with its margins; the
// locale's paper when the printer does not say.
Paper PrinterPaper(const std::string& printer);

// Prints one page file on a CUPS printer as a job titled `jobName`; job
// receives the job's number, 0 when CUPS did not take it (the failure says why).
Status PrintOnPrinter(const std::string& page, const std::string& printer, const std::string& jobName,
                      int& job);

// Prints page files, in order, into one PDF file. The file is written beside
// its place and renamed into it when complete, so a failure never leaves a
// half-written PDF; a failure carries the reason (naming a page that could
// not be read).
Status WritePdf(const std::vector<std::string>& pages, const std::string& pdfPath, const Paper& paper,
                const std::string& title);

// The PDF file a report prints into: its first page's name with ".pdf".
std::string ReportPdfPath(const std::string& firstPage);

}  // namespace zelta
