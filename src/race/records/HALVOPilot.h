#pragma once
// One registered pilot: an entry of a race's pilot list and of the roster.
#include <cstdint>
#include <string>

#include "archive/Archive.h"
#include "race/records/Lists.h"

namespace zelta {

class Prompter;

class HALVOPilot : public Record {
 public:
  static constexpr int kPlaneSlots = 8;
  static constexpr int kMaxPlanes = 2;

  HALVOPilot() = default;
  explicit HALVOPilot(int32_t pilotNumber) : number(pilotNumber) {}

  const char* ClassName() const override { return "HALVOPilot"; }
  void Serialize(Archive& ar) override;

  // Sets class and class index; stamps the class change time when a class was already set.
  void SetClass(int32_t newClass);
  // Copies every stored field (not the work strings).
  void Assign(const HALVOPilot& other);
  // Personal fields and the two reserved texts equal, AMA number included.
  bool SameDataOnFile(const HALVOPilot& other) const;
  // As SameDataOnFile, without the AMA number.
  bool SamePerson(const HALVOPilot& other) const;
  // Every stored field but the category; the format only needs to be not lower.
  bool Equal(const HALVOPilot& other) const;
  // Adds a plane number to the next slot; message 215 when two are held already.
  bool AddPlane(int32_t planeNumber, Prompter& prompter);

  std::string ShortName() const;  // "JQ Smith"
  std::string FullName() const;   // "John Smith"
  std::string ChannelText() const;

  // The first of the pilot's planes whose backup flag is 0 (primary) or 1
  // (backup); 0 when none. Plane m is element m-1 of the race's plane list.
  int32_t PrimaryPlaneNumber(const PlaneList& planes) const;
  int32_t BackupPlaneNumber(const PlaneList& planes) const;
  // True with no planes or no primary plane; else the primary's safety flag.
  bool PrimaryPlaneSafetyChecked(const PlaneList& planes) const;

  // Personal data (kept in the roster).
  std::string ama, lastName, firstName, middleInitial, city, state, postalCode, address;
  std::string reserved1, reserved2;
  std::string orgNumber;
  std::string dayPhone, nightPhone, cellPhone, email, pager;
  // Race data.
  int32_t number = 0;
  int32_t active = 1;
  int32_t paid = 0;
  int32_t waiver = 0;
  int32_t dq = 0;
  int32_t cls = -1;
  int32_t classIndex = -1;
  int32_t channel = -1;
  int32_t planeSlots[kPlaneSlots] = {0, 0, 0, 0, 0, 0, 0, 0};
  int32_t reservedA = -1;
  int32_t planeCount = 0;
  int32_t reservedB = 0;
  int32_t classChangeTime = 0;
  int32_t lastChangeTime = 0;
  int32_t format = kRecordFormat;
  int32_t flyOff = -1;
  std::string category;
};

}  // namespace zelta
