/*
 * Stores, loads, copies and compares one pilot's record, and builds the short texts that name him.
 * Serialize runs one sequence of calls for both directions, so the order of those calls is the
 * file layout. Assign and the comparisons list the fields by hand, and each wider comparison
 * builds on the narrower one, from personal data up to the whole record. A new field therefore has
 * to be added to each of them separately.
 */
#include "race/records/HALVOPilot.h"

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/RaceTexts.h"
#include "race/records/Classes.h"

namespace zelta {

namespace {

constexpr const char* kNewerFormatKind = "Pilots";

// Reserve block at the end of every body: 33 blank strings, then the int 33.
constexpr int kReserveBlanks = 33;
constexpr int32_t kReserveMarker = 33;

// The earlier layout (format 0) has, in place of the last change time and the
// fly-off points, 78 ints, 40 eight-byte values and 40 ints.
constexpr int kLegacyInts1 = 78;
constexpr int kLegacyEights = 40;
constexpr int kLegacyInts2 = 40;

constexpr const char* kDisqualifiedMark = "DQ";
constexpr const char* kBlank = " ";

// Length in bytes of the first UTF-8 character of s (1 for a stray byte).
size_t FirstCharLength(const std::string& s) {
  if (s.empty()) return 0;
  auto lead = static_cast<unsigned char>(s[0]);
  // The lead byte gives the length. For "É", bytes C3 89, C3 >> 5 is 6, so n is 2, and 89 & C0 is
  // 80, so the loop accepts the second byte.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A character cut off by the end of the string counts as one byte, which also keeps the loop
  // below inside the string.
  if (n > s.size()) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace

void HALVOPilot::Serialize(Archive& ar) {
  ar.Int(number);
  ar.Int(active);
  ar.Int(planeCount);
  ar.Int(paid);
  ar.Int(waiver);
  ar.Int(cls);
  ar.Int(classIndex);
  for (std::string* s : {&lastName, &firstName, &middleInitial, &city, &state, &postalCode, &address,
                         &reserved1, &reserved2, &orgNumber, &ama})
    ar.Str(*s);
  ar.Int(channel);
  ar.Int(reservedA);
  ar.Int(reservedB);
  ar.Int(classChangeTime);
  ar.Ints(planeSlots, kPlaneSlots);
  for (std::string* s : {&dayPhone, &nightPhone, &cellPhone, &email, &pager, &category}) ar.Str(*s);

  if (ar.IsStoring()) {
    // The flag travels as text, so any nonzero dq comes back as 1 after loading.
    ar.WriteString(dq ? kDisqualifiedMark : kBlank);
    ar.Blanks(kReserveBlanks);
    ar.WriteInt(kReserveMarker);
  } else {
    dq = ar.ReadString() == kDisqualifiedMark ? 1 : 0;
    ar.Blanks(kReserveBlanks);
    // The value is dropped, but it has to be read to bring the archive to the format that follows.
    ar.ReadInt();  // the reserve marker
  }
  // Always written as the current layout: a held 0 would announce a legacy
  // block that is not there.
  if (ar.RecordFormat(format, kLegacyInts1, kLegacyEights, kLegacyInts2)) {
    // The earlier layout has neither of these fields, so they take their defaults, and the return
    // keeps the reads below from consuming the next record's data.
    lastChangeTime = 0;
    flyOff = -1;
    return;
  }
  // Checked before the last two fields are read, because a newer layout may differ from here on.
  // The fields above are already overwritten when this throws.
  if (ar.IsLoading() && format > kRecordFormat) throw NewerFormatError(kNewerFormatKind);
  ar.Int(lastChangeTime);
  ar.Int(flyOff);
}

void HALVOPilot::SetClass(int32_t newClass) {
  // A class of -1 means none was set yet, so the first assignment leaves no stamp. Setting the
  // same class again does stamp.
  if (cls != -1) classChangeTime = Now();
  cls = newClass;
  classIndex = ClassIndex(newClass);
}

void HALVOPilot::Assign(const HALVOPilot& other) {
  if (&other == this) return;
  ama = other.ama;
  lastName = other.lastName;
  firstName = other.firstName;
  middleInitial = other.middleInitial;
  city = other.city;
  state = other.state;
  postalCode = other.postalCode;
  address = other.address;
  reserved1 = other.reserved1;
  reserved2 = other.reserved2;
  orgNumber = other.orgNumber;
  dayPhone = other.dayPhone;
  nightPhone = other.nightPhone;
  cellPhone = other.cellPhone;
  email = other.email;
  pager = other.pager;
  number = other.number;
  active = other.active;
  paid = other.paid;
  waiver = other.waiver;
  dq = other.dq;
  cls = other.cls;
  classIndex = other.classIndex;
  channel = other.channel;
  // All slots are copied, not just the first planeCount, because Equal compares all of them too.
  for (int i = 0; i < kPlaneSlots; ++i) planeSlots[i] = other.planeSlots[i];
  reservedA = other.reservedA;
  planeCount = other.planeCount;
  reservedB = other.reservedB;
  classChangeTime = other.classChangeTime;
  lastChangeTime = other.lastChangeTime;
  format = other.format;
  flyOff = other.flyOff;
  category = other.category;
}

bool HALVOPilot::SamePerson(const HALVOPilot& o) const {
  return lastName == o.lastName && firstName == o.firstName && middleInitial == o.middleInitial &&
         city == o.city && state == o.state && postalCode == o.postalCode && address == o.address &&
         reserved1 == o.reserved1 && reserved2 == o.reserved2 && orgNumber == o.orgNumber &&
         dayPhone == o.dayPhone && nightPhone == o.nightPhone && cellPhone == o.cellPhone &&
         email == o.email && pager == o.pager;
}

bool HALVOPilot::SameDataOnFile(const HALVOPilot& other) const {
  return ama == other.ama && SamePerson(other);
}

// Not symmetric: the format of this pilot may be higher than the other's but not lower, so
// swapping the two can change the answer.
bool HALVOPilot::Equal(const HALVOPilot& o) const {
  if (!SameDataOnFile(o)) return false;
  for (int i = 0; i < kPlaneSlots; ++i)
    if (planeSlots[i] != o.planeSlots[i]) return false;
  return number == o.number && active == o.active && paid == o.paid && waiver == o.waiver && dq == o.dq &&
         cls == o.cls && classIndex == o.classIndex && channel == o.channel && reservedA == o.reservedA &&
         planeCount == o.planeCount && reservedB == o.reservedB && classChangeTime == o.classChangeTime &&
         lastChangeTime == o.lastChangeTime && flyOff == o.flyOff && format >= o.format;
}

bool HALVOPilot::AddPlane(int32_t planeNumber, Prompter& prompter) {
  if (planeNumber <= 0) return false;
  // A count outside 0..kMaxPlanes can only come from a damaged file; it must
  // never index past the slots.
  if (planeCount < 0) planeCount = 0;
  if (planeCount >= kMaxPlanes) {
    prompter.Error(Msg(race_text::kTooManyPlanes, kMaxPlanes));
    return false;
  }
  // The count is also the next free index: with one plane held, the new number goes to slot 1 and
  // the count becomes 2, after which further calls are refused.
  planeSlots[planeCount] = planeNumber;
  ++planeCount;
  return true;
}

std::string HALVOPilot::ShortName() const {
  // Cutting by character rather than by byte keeps an accented first letter whole. An empty first
  // name simply adds nothing.
  return firstName.substr(0, FirstCharLength(firstName)) + middleInitial + " " + lastName;
}

std::string HALVOPilot::FullName() const { return firstName + " " + lastName; }

std::string HALVOPilot::ChannelText() const { return std::to_string(channel); }

}  // namespace zelta
