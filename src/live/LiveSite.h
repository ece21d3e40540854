#pragma once
// The live results as static files for any web server, file sync or CDN:
// FOLDER/live/index.html, standings.json and heats.json. The three are
// switched into place together (common/Files.h), so a reader never sees the
// standings of one heat beside the heats of another, and a failed write
// leaves the previous files as they were.
#include <string>

#include "common/Files.h"
#include "common/Status.h"
#include "live/LiveDocuments.h"

namespace zelta {

// htmlFolder: the race's html folder (absolute); its "live" folder is made
// when missing. A failure carries the reason.
Status WriteLiveSite(const std::string& htmlFolder, const LiveSnapshot& snap, FileOps& ops = RealFileOps());
// As above from documents already rendered.
Status WriteLiveSite(const std::string& htmlFolder, const LiveDocuments& docs, FileOps& ops = RealFileOps());

}  // namespace zelta
