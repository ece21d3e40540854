#include "racetool/Commands.h"

// Race files are not handled yet: the race dump and re-save go here, writing
// each pilot with WritePilotJson (racetool/PilotJson.h).

int DumpRace(const std::string& path) {
  return Fail(path + ": not a roster file (*.hlv); race files are not handled yet");
}

int ResaveRace(const std::string& in, const std::string&) {
  return Fail(in + ": not a roster file (*.hlv); race files are not handled yet");
}
