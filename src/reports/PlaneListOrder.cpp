/*
 * Lists, describes and sorts planes by plane number, which is the index in race.planes plus 1. A
 * listing starts with ListedPlanes, which picks the numbers, and SortPlanes then reorders them
 * through a PlaneListOrder. That object copies and prepares its sort keys once, so comparisons no
 * longer touch the race, and later changes to the race need a new order object.
 */
#include "reports/PlaneListOrder.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>

#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "scoring/NameOrder.h"

namespace zelta {

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const HALVOPilot* PilotOf(const HALVORaceDoc& race, const HALVOPlane& plane) {
  return race.PilotByNumber(plane.pilot);
}

}  // namespace

std::vector<int32_t> ListedPlanes(const HALVORaceDoc& race, int classFilter) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < race.planes.size(); ++i) {
    const HALVOPlane* plane = race.planes[i].get();
    // An empty slot is skipped but still uses up its number, so the plane at index 4 is number 5
    // whatever lies before it.
    if (!plane) continue;
    const HALVOPilot* pilot = PilotOf(race, *plane);
    if (!pilot || pilot->classIndex < 0 || pilot->classIndex >= kClassCount ||
        !race.ClassUsed(pilot->classIndex))
      continue;
    if (classFilter != -1 && (plane->backup != 0 || pilot->classIndex != classFilter)) continue;
    out.push_back(static_cast<int32_t>(i) + 1);
  }
  return out;
}

std::string PlaneCellText(const HALVORaceDoc& race, int32_t planeNumber, int column) {
  const HALVOPlane* plane = race.PlaneByNumber(planeNumber);
  if (!plane) return {};
  const HALVOPilot* pilot = PilotOf(race, *plane);
  switch (column) {
    case kPlaneColName:
      return pilot ? pilot->firstName + " " + pilot->lastName : std::string();
    case kPlaneColNumber:
      return pilot ? std::to_string(pilot->number) : std::string();
    case kPlaneColClass:
      // Tested before the pilot, so a backup plane shows a space here even when its pilot has a
      // class.
      if (plane->backup != 0) return " ";
      return pilot ? ClassName(pilot->cls) : std::string();
    case kPlaneColColour:
      return plane->colour;
    case kPlaneColDescription:
      return plane->type;
    case kPlaneColEngine:
      return plane->engine;
    case kPlaneColMultiEngine:
      return plane->multiEngine != 0 ? "YES" : " ";
    default:
      return {};
  }
}

int PlanePictureOf(const HALVORaceDoc& race, int32_t planeNumber) {
  const HALVOPlane* plane = race.PlaneByNumber(planeNumber);
  if (!plane || plane->safetyChecked == 0) return kPlaneUnchecked;
  return plane->backup != 0 ? kPlaneBackup : kPlanePrimary;
}

PlaneListOrder::PlaneListOrder(const HALVORaceDoc& race, int column) : column_(column) {
  // Each slot gets a key, empty ones included, because KeyOf finds a key by its position.
  keys_.resize(race.planes.size());
  for (size_t i = 0; i < race.planes.size(); ++i) {
    Key& k = keys_[i];
    k.number = static_cast<int32_t>(i) + 1;
    const HALVOPlane* plane = race.planes[i].get();
    if (!plane) continue;
    k.pilot = plane->pilot;
    k.backup = plane->backup != 0 ? 1 : 0;
    k.multiEngine = plane->multiEngine != 0 ? 1 : 0;
    k.colour = Lower(plane->colour);
    k.type = Lower(plane->type);
    k.engine = Lower(plane->engine);
    // A plane whose pilot isn't found keeps an empty name and class -1, and so comes ahead of
    // named pilots in the name order.
    if (const HALVOPilot* pilot = PilotOf(race, *plane)) {
      k.pilotClass = pilot->cls;
      k.name = PersonSortKey(pilot->lastName, pilot->firstName);
    }
  }
}

const PlaneListOrder::Key* PlaneListOrder::KeyOf(int32_t n) const {
  return n >= 1 && static_cast<size_t>(n) <= keys_.size() ? &keys_[static_cast<size_t>(n) - 1] : nullptr;
}

bool PlaneListOrder::operator()(int32_t a, int32_t b) const {
  const Key* ka = KeyOf(a);
  const Key* kb = KeyOf(b);
  // Numbers without a key go after those with one, and are ordered by value among themselves. This
  // keeps the comparison consistent, as std::sort requires.
  if (!ka || !kb) return ka ? true : kb ? false : a < b;
  return Less(*ka, *kb);
}

bool PlaneListOrder::Less(const Key& a, const Key& b) const {
  // Two backup planes are alike in the class column, whatever their pilots.
  auto cls = [](const Key& k) { return std::tuple(k.backup, k.backup ? 0 : k.pilotClass); };
  switch (column_) {
    case kPlaneColName:
      return std::tie(a.name, a.number) < std::tie(b.name, b.number);
    case kPlaneColClass:
      // The backup flag leads the class key, so primary planes (0) come before all backup planes
      // (1), and only primary planes are then split by class.
      return std::tuple(cls(a), a.number) < std::tuple(cls(b), b.number);
    case kPlaneColColour:
      return std::tie(a.colour, a.number) < std::tie(b.colour, b.number);
    case kPlaneColDescription:
      // Planes of the same type are ordered by colour, then primary before backup and by class,
      // and last by plane number.
      return std::tuple(a.type, a.colour, cls(a), a.number) < std::tuple(b.type, b.colour, cls(b), b.number);
    case kPlaneColEngine:
      return std::tie(a.engine, a.number) < std::tie(b.engine, b.number);
    case kPlaneColMultiEngine:
      // The sign puts planes with several engines first, since -1 is less than 0.
      return std::tuple(-a.multiEngine, a.number) < std::tuple(-b.multiEngine, b.number);
    case kPlaneColNumber:
    default:
      return std::tie(a.pilot, a.number) < std::tie(b.pilot, b.number);
  }
}

void SortPlanes(const HALVORaceDoc& race, std::vector<int32_t>& numbers, int column) {
  // By reference: the sort copies its comparator, and this one holds a key per plane.
  const PlaneListOrder order(race, column);
  std::sort(numbers.begin(), numbers.end(), std::cref(order));
}

}  // namespace zelta
