#pragma once
// The live results as they are served and written: three JSON documents and
// the phone page, rendered once per snapshot.
#include <cstdint>
#include <string>

#include "live/LiveSnapshot.h"

namespace zelta {

// How the phone page follows the race once it is loaded (with JavaScript on;
// without it the page shows the results as they were when it was made).
enum class LivePageMode {
  kServer,  // waits on /api/v1/events, then fetches /api/v1/standings and /api/v1/heats
  kSite,    // html/live: reads standings.json beside it every few seconds
};

struct LiveDocuments {
  // Changes with every change of what is shown: a number taken from the
  // content, so the same results have the same version wherever they are
  // served or written (the program, RaceTool serve, html/live). Between 1
  // and 2^53 - 1 so that JavaScript holds it exactly. Compare for equality only.
  uint64_t version = 0;
  std::string race, standings, heats;  // JSON, UTF-8
  std::string page, sitePage;          // the phone page in either mode
};

LiveDocuments RenderLiveDocuments(const LiveSnapshot& snap);

// The phone page alone.
std::string RenderLivePage(const LiveSnapshot& snap, uint64_t version, LivePageMode mode);

// The page's inline script and style, so a server can name them in its
// Content-Security-Policy by their hashes.
const std::string& LivePageScript();
const std::string& LivePageStyle();

}  // namespace zelta
