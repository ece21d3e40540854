#include "rostertool/core/HALVOPilot.h"

namespace zelta {

namespace rostertool {

namespace {
// A body of the earlier layout (format 0) has, where the last change time and
// fly-off points now stand, 78 ints, 40 eight-byte values and 40 ints.
constexpr int kLegacyInts1 = 78;
constexpr int kLegacyEights = 40;
constexpr int kLegacyInts2 = 40;
constexpr int kReserveBlanks = 33;
}  // namespace

void HALVOPilot::Serialize(Archive& ar) {
  // Pilot number, active, plane count, paid, waiver, class, class index.
  ar.ZeroInts(7);
  ar.Str(lastName);
  ar.Str(firstName);
  ar.Str(middleInitial);
  ar.Str(city);
  ar.Str(state);
  ar.Str(postalCode);
  ar.Str(address);
  ar.Str(reserved1);
  ar.Str(reserved2);
  ar.Str(orgNumber);
  ar.Str(ama);
  // Channel, the two reserved numbers, class change time, eight plane slots.
  ar.ZeroInts(4 + 8);
  ar.Str(dayPhone);
  ar.Str(nightPhone);
  ar.Str(cellPhone);
  ar.Str(email);
  ar.Str(pager);
  ar.Blanks(1);  // category
  ar.Blanks(1);  // disqualified mark
  ar.Blanks(kReserveBlanks);
  ar.ZeroInts(1);  // the count after the reserve, written as 0 like every race int
  if (ar.RecordFormat(format, kLegacyInts1, kLegacyEights, kLegacyInts2)) return;
  if (ar.IsLoading() && format > kRecordFormat) throw NewerFormatError("Pilots");
  ar.ZeroInts(2);  // last change time, fly-off points
}

const ClassRegistry& PilotRegistry() {
  static const ClassRegistry registry = [] {
    ClassRegistry r;
    r.Add<HALVOPilot>("HALVOPilot");
    return r;
  }();
  return registry;
}

PilotArray ReadRoster(const std::string& bytes) {
  PilotArray pilots;
  if (bytes.empty()) return pilots;
  Archive ar(bytes, PilotRegistry());
  ar.Objects(pilots);
  return pilots;
}

std::string WriteRoster(const PilotArray& pilots) {
  Archive ar;
  // Objects() takes a mutable list because it also reads; storing leaves it as it is.
  ar.Objects(const_cast<PilotArray&>(pilots));
  return ar.TakeBytes();
}

}  // namespace rostertool

}  // namespace zelta
