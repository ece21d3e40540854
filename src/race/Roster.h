#pragma once
// The pilot roster: every pilot ever registered, kept in "ZELTA_Pilots.HLV" in
// the folder the program started in, read at start-up and written back at
// program end when registration changed it.
//
// File: the list as an object array of HALVOPilot records (count, then one
// object reference each), nothing before or after. A file of length 0 is an
// empty roster.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/Archive.h"
#include "common/Files.h"
#include "common/Outcome.h"
#include "common/Status.h"
#include "race/records/HALVOPilot.h"
#include "race/records/Lists.h"

namespace zelta {

class Prompter;

// The record classes a roster file may hold: HALVOPilot only.
const ClassRegistry& RosterRecordClasses();

// A record found in a pilot list and its 0-based position there. The record is
// for reading: the roster is changed through ReplaceAt and Append.
struct PilotMatch {
  const HALVOPilot* pilot = nullptr;
  size_t position = 0;
  explicit operator bool() const { return pilot != nullptr; }
};

// The first record whose AMA number equals ama byte for byte and, unless
// classIndex is -1, whose class index equals classIndex. Works on the roster
// and on a race's pilot list alike.
PilotMatch FindByAma(const PilotList& list, std::string_view ama, int32_t classIndex = -1);
// The first record that is the same person as pilot (HALVOPilot::SamePerson).
PilotMatch FindSamePerson(const PilotList& list, const HALVOPilot& pilot);

// The roster file's bytes for this list.
std::string EncodeRoster(const PilotList& pilots);

enum class RosterReadStatus { Ok, Failed, NewerFormat };
using RosterRead = Outcome<RosterReadStatus>;
// Reads roster file bytes into out; nothing read is kept on failure (out is
// then empty). The message is the reason (Failed) or message 264 filled in
// with "Pilots" (NewerFormat).
RosterRead DecodeRoster(std::string bytes, PilotList& out);
// Reads a roster file by path; a file that cannot be read is Failed with the
// system's reason.
RosterRead ReadRosterFile(const std::string& path, PilotList& out);
// Writes a roster file through a work file and a rename (tools and tests; the
// program's own end-of-run save is Roster::Save).
Status WriteRosterFile(const std::string& path, const PilotList& pilots, FileOps& ops = RealFileOps());

class Roster {
 public:
  static constexpr const char* kFileName = "ZELTA_Pilots.HLV";
  static constexpr const char* kWorkFileName = "ZELTA_Pilots.TMP";
  static constexpr const char* kBackupFileName = "ZELTA.TMP";

  Roster() = default;
  Roster(const Roster&) = delete;
  Roster& operator=(const Roster&) = delete;

  // --- the list ---
  const PilotList& Pilots() const { return pilots_; }
  size_t Size() const { return pilots_.size(); }
  bool Empty() const { return pilots_.empty(); }
  const HALVOPilot& At(size_t position) const { return *pilots_.at(position); }
  HALVOPilot& At(size_t position) { return *pilots_.at(position); }
  PilotMatch FindByAma(std::string_view ama, int32_t classIndex = -1) const {
    return zelta::FindByAma(pilots_, ama, classIndex);
  }
  PilotMatch FindSamePerson(const HALVOPilot& pilot) const { return zelta::FindSamePerson(pilots_, pilot); }
  // Deletes the record at position and puts a copy of pilot in its place.
  // Marks the roster changed.
  void ReplaceAt(size_t position, const HALVOPilot& pilot);
  // Adds a copy of pilot at the end. Marks the roster changed.
  void Append(const HALVOPilot& pilot);
  // Registration's changed flag; it only decides whether the roster is saved.
  bool Changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  // Deletes every record (the changed flag stays as it is).
  void Clear() { pilots_.clear(); }

  // --- start-up and program end ---
  enum class LoadStatus {
    Loaded,       // the file was read (an empty file is an empty roster)
    Created,      // there was no file; an empty one was made
    Unreadable,   // the file could not be opened or read; the user was told;
                  // the roster is empty and the file will not be replaced
    NewerFormat,  // a record of a newer program: the message is message 264;
                  // the caller shows it and ends without writing any file
  };
  // Loads the roster of folder (made absolute now, so that the end-of-run save
  // goes back to the same place whatever the current folder is by then). The
  // message is what the user should be told, for Unreadable and NewerFormat.
  Outcome<LoadStatus> Load(const std::string& folder, Prompter& prompter);

  enum class SaveStatus {
    NotNeeded,  // unchanged, empty, never read, or read from a newer program
    Saved,
    Failed,  // the user was told; the old roster file is as it was
  };
  // Writes the roster back when it holds records and changed, then deletes
  // every record. The old roster stays under the file name until the new one
  // is complete on disk, so a failure or crash at any point leaves either the
  // old or the new roster in place, never a damaged one and never none.
  SaveStatus Save(Prompter& prompter, FileOps& ops = RealFileOps());
  // The same while the program runs: the records stay, and a roster written
  // is no longer changed, so each registration that changes it reaches the
  // file at once and a crash loses none of the day's new pilots.
  SaveStatus Store(Prompter& prompter, FileOps& ops = RealFileOps());

  // Absolute paths, known after Load.
  const std::string& Path() const { return path_; }
  std::string WorkPath() const;
  std::string BackupPath() const;
  // Whether the end-of-run save may replace the file: it was read or created.
  bool Writable() const { return writable_; }

 private:
  PilotList pilots_;
  bool changed_ = false;
  bool writable_ = false;
  std::string folder_;
  std::string path_;
};

}  // namespace zelta
