#pragma once
// RosterTool's own pilot record. It reads and writes the roster file's pilot
// body, keeps only the personal texts, and writes every race field as 0 so a
// roster it writes carries no race data. It lives in its own namespace because
// the race program's record of the same class name is a different class.
#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"

namespace zelta {

namespace rostertool {

class HALVOPilot : public Record {
 public:
  const char* ClassName() const override { return "HALVOPilot"; }
  // Reads throw ArchiveError on a damaged body and NewerFormatError("Pilots")
  // on a record written by a newer program.
  void Serialize(Archive& ar) override;

  std::string ama, lastName, firstName, middleInitial, city, state, postalCode, address;
  std::string reserved1, reserved2;
  std::string orgNumber;
  std::string dayPhone, nightPhone, cellPhone, email, pager;
  int32_t format = kRecordFormat;
};

using PilotArray = std::vector<std::unique_ptr<HALVOPilot>>;

// The registry that lets a roster stream create this record by its class name.
const ClassRegistry& PilotRegistry();

// The roster file: an object array of pilots, nothing before or after it.
// An empty stream is an empty roster. Throws as Serialize does.
PilotArray ReadRoster(const std::string& bytes);
std::string WriteRoster(const PilotArray& pilots);

}  // namespace rostertool

}  // namespace zelta
