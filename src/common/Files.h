#pragma once
// Whole-file reads and crash-safe saves. A save writes a work file beside the
// target and renames it over the target only when every byte is on disk, so a
// full disk or a crash leaves the old file as it was.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Status.h"

namespace zelta {

// The file operations a save uses, so tests can fail any one of them.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Makes a new file, which must not exist yet, with the default mode.
  // Returns a descriptor or -1 (errno set; EEXIST when the name is taken).
  virtual int Create(const std::string& path);
  // Writes up to n bytes; returns the count written or -1 (errno set).
  virtual long Write(int fd, const char* data, size_t n);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual bool Link(const std::string& from, const std::string& to);
  virtual bool Remove(const std::string& path);
};

FileOps& RealFileOps();

// Reads the whole file into out. A failure carries the system's reason.
Status ReadWholeFile(const std::string& path, std::string& out);
// Reads everything left in an open descriptor (which stays open); as above.
Status ReadAllFrom(int fd, std::string& out);

// The file a save to path replaces: path itself, or the file a symbolic link
// at path leads to (through any further links), so that a save changes the
// file and keeps the link. Fails with the reason for a loop of links.
Status SaveTarget(const std::string& path, std::string& target);

// Whether a save may replace target (a path SaveTarget gave): a name not
// taken yet, or a regular file the user may write, as the shell would let him
// (root keeps its usual rights). A device, a FIFO, a folder or a file the user
// may not write is refused with the reason, so that a save never puts a
// regular file in its place.
Status CheckReplaceable(const std::string& target);

// Whether a save to path can be made now: its target may be replaced and a
// work file can be made beside it (one is made and removed again). For a run
// that must know before it changes anything else that its save will go.
Status CheckCanSave(const std::string& path, FileOps& ops = RealFileOps());

// Whether the two paths lead to one file (same device and inode, through
// links). False when either is missing.
bool SameFile(const std::string& a, const std::string& b);

// Removes the work files of target ("<target>.XXXXXXXX.part~", exactly that
// pattern) that a run killed part-way left behind: only those last written
// before this process started, so a save running at the same time in another
// process keeps its own. Before that, it completes the file switches (see
// BeginFileSwitch) such a run left unfinished in target's folder. WriteWorkFile
// does this before it makes its own.
void RemoveStaleWorkFiles(const std::string& target, FileOps& ops = RealFileOps());

// A set of renames and removals that must land together, made so that a
// crash cannot leave a mix of old and new files: before anything is renamed a
// journal of the whole step is written beside the first file renamed, and
// only when every rename and removal is done does it go. A run killed
// part-way leaves its journal behind, and the next save into that folder
// (RemoveStaleWorkFiles) carries the step out to its end.
struct FileMove {
  std::string from, to;
};
// Writes the journal of the step: the moves in their order, then the
// removals; journal receives its path. Nothing is renamed here: the caller
// makes the moves and removals, then calls EndFileSwitch.
Status BeginFileSwitch(const std::vector<FileMove>& moves, const std::vector<std::string>& removals,
                       std::string& journal, FileOps& ops = RealFileOps());
// The step is done, or given up part-way by a run still alive to say so: the
// journal goes.
void EndFileSwitch(const std::string& journal, FileOps& ops = RealFileOps());

// Writes data, synced, into a work file of this save's own beside target: a
// new name ("<target>.<random>.part~") made exclusively, so saves running at
// once never share one. A target CheckReplaceable refuses is refused here.
// It gets the mode, owner and group of the file at
// target when there is one (the owner and group where the process may set
// them), else the default mode. On success work names it, for the caller to
// rename over target or remove; on failure nothing is left behind.
Status WriteWorkFile(const std::string& target, std::string_view data, std::string& work,
                     FileOps& ops = RealFileOps());

// Writes data to path through a work file of its own (WriteWorkFile) and a
// rename, through a symbolic link to the file it leads to. A failure carries
// the reason; the work file is removed and path is left as it was. Of two
// saves to one path at once, each completes; the later rename is the file
// that stays.
Status SaveFileAtomic(const std::string& path, std::string_view data, FileOps& ops = RealFileOps());

// Writes data to exactly this path (any file there is replaced), synced. Used
// where the work file's name is fixed by the format (the roster's
// "ZELTA_Pilots.TMP"). With like given, the file takes that file's mode,
// owner and group, as WriteWorkFile does.
Status WriteFileSynced(const std::string& path, std::string_view data, FileOps& ops = RealFileOps(),
                       const std::string& like = {});

bool FileExists(const std::string& path);

// The name of the entry of folder spelt as name in any case of its letters
// (a folder when wantFolder, else a file): the exact spelling when it is
// there, else the first by name; empty when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name, bool wantFolder);

// The last path element: "/a/b/race.rwr" -> "race.rwr".
std::string FileNamePart(const std::string& path);
// The folder of a path without the trailing slash: "/a/b/race.rwr" -> "/a/b".
std::string FolderPart(const std::string& path);
// An absolute, lexically normal form of the path (relative to the current folder).
std::string AbsolutePath(const std::string& path);

// A folder of data that comes with the running program: "share/zeltarace/NAME"
// of the prefix an installed program runs from, or NAME beside the program's
// own folder in a build tree (build/src/ZELTARace -> build/NAME). Empty when
// neither is there.
std::string ProgramDataFolder(const std::string& name);

// Copies the regular files of folder from into folder to (made when missing),
// keeping any file to already has; false when to could not be made.
bool CopyFolderFiles(const std::string& from, const std::string& to);

}  // namespace zelta
