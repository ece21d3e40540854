#pragma once
// The race file's JSON form and reading a race for a command. The JSON is
// built in one place so that later commands can add members to the race
// object (docs/racetool.md).
#include <functional>
#include <memory>
#include <string>

#include "racetool/Json.h"

namespace zelta {

class HALVORaceDoc;

// Writes further members into the race object, after "matrix".
using RaceJsonExtra = std::function<void(JsonWriter&, const HALVORaceDoc&)>;

// The race as one JSON object: "kind", "title", "version", "fileName",
// "settings", "pilots", "planes", "matrix", then whatever extra writes.
void WriteRaceJson(JsonWriter& w, const HALVORaceDoc& race, const RaceJsonExtra& extra = nullptr);

// Reads a race file. On failure the reason is on standard error (message 264
// as the race program words it for a newer file), status is kExitFailed and
// the result is null.
std::unique_ptr<HALVORaceDoc> ReadRaceForCommand(const std::string& path, int& status);

}  // namespace zelta
