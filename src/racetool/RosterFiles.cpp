/*
 * Loads a pilot roster and either prints it to standard output as JSON or writes it to a second
 * path. Both commands go through one reader that reports its own failure, so a caller that gets
 * false only has to return the status it was handed.
 */
#include <iostream>
#include <sstream>

#include "race/Roster.h"
#include "racetool/Commands.h"
#include "racetool/Json.h"
#include "racetool/PilotJson.h"

namespace zelta {

namespace {

// Reads a roster; on failure reports it and returns false with the exit status.
bool Read(const std::string& path, PilotList& pilots, int& status) {
  auto [read, error] = ReadRosterFile(path, pilots);
  switch (read) {
    case RosterReadStatus::Ok:
      return true;
    case RosterReadStatus::NewerFormat:
      // Message 264 exactly as the race program shows it.
      std::cerr << error << '\n';
      status = kExitFailed;
      return false;
    case RosterReadStatus::Failed:
      break;
  }
  status = Fail("cannot read roster " + path + ": " + error);
  return false;
}

}  // namespace

int DumpRoster(const std::string& path) {
  PilotList pilots;
  int status = kExitOk;
  if (!Read(path, pilots, status)) return status;
  std::ostringstream json;
  JsonWriter w(json);
  w.BeginObject();
  w.StringField("kind", "roster");
  w.Key("pilots");
  w.BeginArray();
  for (const auto& p : pilots) WritePilotJson(w, *p);
  w.EndArray();
  w.EndObject();
  w.Finish();
  std::cout << json.str();
  // Flushed before the stream is tested, since a failed write may show only when the buffer goes
  // out.
  std::cout.flush();
  return std::cout ? kExitOk : Fail("cannot write the output");
}

int ResaveRoster(const std::string& in, const std::string& out) {
  PilotList pilots;
  int status = kExitOk;
  // A failed read returns here, so an unreadable input never gets as far as replacing out.
  if (!Read(in, pilots, status)) return status;
  Status saved = WriteRosterFile(out, pilots);
  if (!saved.ok()) return Fail("cannot write " + out + ": " + saved.message());
  return kExitOk;
}

}  // namespace zelta
