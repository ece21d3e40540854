#pragma once
// Whole-file reads and crash-safe saves. A save writes a work file beside the
// target and renames it over the target only when every byte is on disk, so a
// full disk or a crash leaves the old file as it was.
#include <cstddef>
#include <string>
#include <string_view>

// The file operations a save uses, so tests can fail any one of them.
class FileOps {
 public:
  virtual ~FileOps() = default;
  // Returns a descriptor or -1 (errno set).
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

// Reads the whole file. On failure returns false and sets error to the reason.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);
// Reads everything left in an open descriptor (which stays open); as above.
bool ReadAllFrom(int fd, std::string& out, std::string& error);

// Writes data to path through "<path>.part~" and a rename. On failure returns
// false, sets error to the reason, removes the work file and leaves path as it was.
bool SaveFileAtomic(const std::string& path, std::string_view data, std::string& error,
                    FileOps& ops = RealFileOps());

// Writes data to exactly this path (created or truncated), synced. Used where the
// work file's name is fixed by the format (the roster's "ZELTA_Pilots.TMP").
bool WriteFileSynced(const std::string& path, std::string_view data, std::string& error,
                     FileOps& ops = RealFileOps());

bool FileExists(const std::string& path);

// The last path element: "/a/b/race.rwr" -> "race.rwr".
std::string FileNamePart(const std::string& path);
// The folder of a path without the trailing slash: "/a/b/race.rwr" -> "/a/b".
std::string FolderPart(const std::string& path);
// An absolute, lexically normal form of the path (relative to the current folder).
std::string AbsolutePath(const std::string& path);
