#include "race/Roster.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/CommonTexts.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"

namespace zelta {

namespace {

std::string Reason(int err) { return std::strerror(err ? err : EIO); }

// Reads the roster file, holding it exclusively while it is read so that a
// second running copy of the program does not read a roster the first is about
// to replace. Read and write access, as the program will replace it later.
// Fails with the reason; missing is set when there is no file (ENOENT). A
// file that may be read but not written is read all the same, with
// readOnlyWhy saying why it cannot be written.
Status ReadRosterExclusive(const std::string& path, std::string& out, bool& missing,
                           std::string& readOnlyWhy) {
  out.clear();
  missing = false;
  readOnlyWhy.clear();
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY)) {
    const int writeError = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) readOnlyWhy = Reason(writeError);
  }
  if (fd < 0) {
    missing = errno == ENOENT;
    return Status::Failed(Reason(errno));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    Status failed =
        Status::Failed(errno == EWOULDBLOCK ? "the file is in use by another program" : Reason(errno));
    ::close(fd);
    return failed;
  }
  Status read = ReadAllFrom(fd, out);
  ::close(fd);
  return read;
}

Status CreateEmpty(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Failed(Reason(errno));
  ::close(fd);
  return Status::OK();
}

// The previous roster under the backup name while the new one is renamed in:
// a hard link where the file system has them, else a copy.
Status MakeBackup(const std::string& path, const std::string& backup, FileOps& ops) {
  errno = 0;
  if (ops.Link(path, backup)) return Status::OK();
  std::string old;
  Status s = ReadWholeFile(path, old);
  if (!s.ok()) return s;
  s = WriteFileSynced(backup, old, ops, path);
  if (!s.ok()) ops.Remove(backup);
  return s;
}

}  // namespace

const ClassRegistry& RosterRecordClasses() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.Add<HALVOPilot>("HALVOPilot");
    return r;
  }();
  return registry;
}

PilotMatch FindByAma(const PilotList& list, std::string_view ama, int32_t classIndex) {
  for (size_t i = 0; i < list.size(); ++i) {
    const HALVOPilot* p = list[i].get();
    if (p && p->ama == ama && (classIndex == -1 || p->classIndex == classIndex)) return {p, i};
  }
  return {};
}

PilotMatch FindSamePerson(const PilotList& list, const HALVOPilot& pilot) {
  for (size_t i = 0; i < list.size(); ++i) {
    const HALVOPilot* p = list[i].get();
    if (p && p->SamePerson(pilot)) return {p, i};
  }
  return {};
}

std::string EncodeRoster(const PilotList& pilots) {
  Archive ar;
  ar.WriteCount(pilots.size());
  for (const auto& p : pilots) ar.WriteObject(p.get());
  return ar.TakeBytes();
}

RosterRead DecodeRoster(std::string bytes, PilotList& out) {
  out.clear();
  if (bytes.empty()) return {RosterReadStatus::Ok, {}};
  try {
    Archive ar(std::move(bytes), RosterRecordClasses());
    PilotList read;
    ar.Objects(read);
    out = std::move(read);
    return {RosterReadStatus::Ok, {}};
  } catch (const NewerFormatError& e) {
    return {RosterReadStatus::NewerFormat,
            FormatText(common_text::kNewerFormat, e.Kind().c_str(), e.Kind().c_str())};
  } catch (const ArchiveError& e) {
    return {RosterReadStatus::Failed, e.what()};
  }
}

RosterRead ReadRosterFile(const std::string& path, PilotList& out) {
  out.clear();
  std::string bytes;
  Status read = ReadWholeFile(path, bytes);
  if (!read.ok()) return {RosterReadStatus::Failed, read.message()};
  return DecodeRoster(std::move(bytes), out);
}

Status WriteRosterFile(const std::string& path, const PilotList& pilots, FileOps& ops) {
  return SaveFileAtomic(path, EncodeRoster(pilots), ops);
}

void Roster::ReplaceAt(size_t position, const HALVOPilot& pilot) {
  auto copy = std::make_unique<HALVOPilot>();
  copy->Assign(pilot);
  pilots_.at(position) = std::move(copy);
  changed_ = true;
}

void Roster::Append(const HALVOPilot& pilot) {
  auto copy = std::make_unique<HALVOPilot>();
  copy->Assign(pilot);
  pilots_.push_back(std::move(copy));
  changed_ = true;
}

namespace {
std::string InFolder(const std::string& folder, const char* name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

std::string Roster::WorkPath() const { return InFolder(folder_, kWorkFileName); }
std::string Roster::BackupPath() const { return InFolder(folder_, kBackupFileName); }

Outcome<Roster::LoadStatus> Roster::Load(const std::string& folder, Prompter& prompter) {
  pilots_.clear();
  writable_ = false;
  folder_ = AbsolutePath(folder);
  // A roster copied from elsewhere may have its name in other letters.
  const std::string found = FindIgnoringCase(folder_, kFileName, false);
  path_ = InFolder(folder_, found.empty() ? kFileName : found.c_str());

  std::string bytes;
  bool missing = false;
  std::string readOnlyWhy;
  Status read = ReadRosterExclusive(path_, bytes, missing, readOnlyWhy);
  if (!read.ok()) {
    if (missing) {
      // No roster yet: start one. A folder that cannot be written now may be
      // writable by the end of the run, so the save still gets its chance.
      writable_ = true;
      Status created = CreateEmpty(path_);
      if (!created.ok())
        prompter.Error(Msg(race_text::kRosterNotCreated, path_.c_str(), created.message().c_str()));
      return {LoadStatus::Created, {}};
    }
    std::string error = FormatText(race_text::kRosterNotRead, path_.c_str(), read.message().c_str());
    prompter.Error(MsgText(race_text::kRosterNotRead, error));
    return {LoadStatus::Unreadable, error};
  }

  auto [status, why] = DecodeRoster(std::move(bytes), pilots_);
  switch (status) {
    case RosterReadStatus::Ok:
      // A roster the user may not write is used as it is and never replaced.
      writable_ = readOnlyWhy.empty();
      if (!writable_) prompter.Warning(Msg(race_text::kRosterReadOnly, path_.c_str(), readOnlyWhy.c_str()));
      return {LoadStatus::Loaded, {}};
    case RosterReadStatus::NewerFormat:
      return {LoadStatus::NewerFormat, why};
    case RosterReadStatus::Failed:
      break;
  }
  std::string error = FormatText(race_text::kRosterNotRead, path_.c_str(), why.c_str());
  prompter.Error(MsgText(race_text::kRosterNotRead, error));
  return {LoadStatus::Unreadable, error};
}

Roster::SaveStatus Roster::Save(Prompter& prompter, FileOps& ops) {
  const SaveStatus result = Store(prompter, ops);
  Clear();
  return result;
}

Roster::SaveStatus Roster::Store(Prompter& prompter, FileOps& ops) {
  if (!writable_ || pilots_.empty() || !changed_) return SaveStatus::NotNeeded;
  const std::string work = WorkPath();
  const std::string backup = BackupPath();
  SaveStatus result = SaveStatus::Failed;
  // A roster file that is a symbolic link is replaced where the link leads,
  // and the link stays.
  std::string target;
  if (!SaveTarget(path_, target).ok()) target = path_;

  // The new roster is as private as the old one from its first byte on.
  Status s = WriteFileSynced(work, EncodeRoster(pilots_), ops, target);
  if (!s.ok()) {
    // A half-written work file is of no use to anyone.
    ops.Remove(work);
    prompter.Error(Msg(race_text::kRosterNotSaved, path_.c_str(), s.message().c_str()));
  } else {
    ops.Remove(backup);  // a leftover of an earlier run, if any
    // The old roster keeps its name until the rename below replaces it in one
    // step, so there is no moment without a complete roster file.
    if (FileExists(target)) s = MakeBackup(target, backup, ops);
    if (!s.ok()) {
      prompter.Error(Msg(race_text::kRosterNotSavedKept, path_.c_str(), s.message().c_str(), work.c_str()));
    } else {
      errno = 0;
      if (ops.Rename(work, target)) {
        result = SaveStatus::Saved;
        changed_ = false;
      } else {
        const std::string error = Reason(errno);
        prompter.Error(Msg(race_text::kRosterNotSavedKept, path_.c_str(), error.c_str(), work.c_str()));
      }
      ops.Remove(backup);
    }
  }
  return result;
}

}  // namespace zelta
