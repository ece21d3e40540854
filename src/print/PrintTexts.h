#pragma once

namespace zelta {

// Resource numbers of the print pipeline's texts (the texts are in
// common/Texts.cpp).
namespace print_text {
// The status line.
constexpr int kProcessingPages = 300;  // "Processing %d Pages"
constexpr int kProcessingPage = 301;   // "Processing %d Page"
constexpr int kPagesInQueue = 302;     // "%d Pages in Print Queue"
constexpr int kPageInQueue = 303;      // "%d Page in Print Queue"

// Exit with pages waiting, a report not printed, the PDF instead.
constexpr int kPagesWaiting = 6400;  // "%d pages are still waiting to print. Exit anyway?"
constexpr int kNotPrinted =
    6401;  // "The report \"%s\" was not printed: %s. ... into the PDF file %s instead?"
constexpr int kPartlyPrinted = 6402;  // "The report \"%s\" could not be printed in full: %s. ..."
constexpr int kPdfWritten = 6403;     // "The report was printed into the PDF file %s."
constexpr int kPdfFailed =
    6404;  // "The PDF file %s could not be written: %s.\n\nThe pages are kept in the html folder."

// Why a page did not print; they fill the %s of the messages above.
constexpr int kNoDefaultPrinter = 6405;    // "no default printer is set up"
constexpr int kNoSuchPrinter = 6406;       // "there is no printer named %s"
constexpr int kNoPrintServer = 6407;       // "no print server answers at %s"
constexpr int kServerHasNoPrinter = 6408;  // "the print server has no printer"
constexpr int kPrinterSilent = 6409;       // "the printer %s does not answer (%s)"
constexpr int kPageUnreadable = 6410;      // "the page %s could not be read (%s)"
constexpr int kPageRefused = 6411;         // "the printer %s refused the page %s (%s)"
constexpr int kJobStopped = 6412;          // "the printer %s stopped the job of the page %s"
constexpr int kFileNotWritten = 6413;      // "the file could not be written (%s)"
constexpr int kNoWorkFile = 6414;          // "no work file could be made (%s)"
}  // namespace print_text

}  // namespace zelta
