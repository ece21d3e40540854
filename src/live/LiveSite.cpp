/*
 * Writes the rendered live results to disk in two phases: each document goes to a work file first,
 * then a journal is begun and the work files are renamed onto their targets. An error before the
 * renames removes the work files made so far and leaves the targets alone.
 */
#include "live/LiveSite.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace zelta {

Status WriteLiveSite(const std::string& htmlFolder, const LiveSnapshot& snap, FileOps& ops) {
  // The temporary documents live until the inner call returns, which covers the string views it
  // takes of them.
  return WriteLiveSite(htmlFolder, RenderLiveDocuments(snap), ops);
}

Status WriteLiveSite(const std::string& htmlFolder, const LiveDocuments& docs, FileOps& ops) {
  const std::string folder = htmlFolder + "/live";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Status::Failed(ec.message());

  const std::pair<const char*, std::string_view> files[] = {
      {"standings.json", docs.standings}, {"heats.json", docs.heats}, {"index.html", docs.sitePage}};
  std::vector<FileMove> moves;
  auto dropWork = [&] {
    for (const FileMove& m : moves) ops.Remove(m.from);
  };
  for (const auto& [name, data] : files) {
    const std::string target = folder + "/" + name;
    std::string work;
    if (Status s = WriteWorkFile(target, data, work, ops); !s.ok()) {
      dropWork();
      return s;
    }
    moves.push_back({work, target});
  }
  std::string journal;
  if (Status s = BeginFileSwitch(moves, {}, journal, ops); !s.ok()) {
    dropWork();
    return s;
  }
  for (size_t i = 0; i < moves.size(); ++i) {
    if (!ops.Rename(moves[i].from, moves[i].to)) {
      // Renames within one folder fail before the first one or not at all
      // in practice; the files not switched keep their previous content.
      const int error = errno;
      // Starts at i because the earlier work files have already been renamed: at i = 1
      // standings.json is in place and two work files remain to remove. errno is saved first since
      // Remove may change it.
      for (size_t k = i; k < moves.size(); ++k) ops.Remove(moves[k].from);
      EndFileSwitch(journal, ops);
      return Status::Failed(std::strerror(error));
    }
  }
  EndFileSwitch(journal, ops);
  return Status::OK();
}

}  // namespace zelta
