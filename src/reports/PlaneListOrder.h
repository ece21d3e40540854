#pragma once
// How the Planes window lists, shows and orders the race's planes. Planes are
// named by plane number (position in the race's plane list + 1), as lanes
// name pilots.
#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class HALVORaceDoc;

// Columns of the Planes window.
enum PlaneColumn {
  kPlaneColName = 0,
  kPlaneColNumber,
  kPlaneColClass,
  kPlaneColColour,
  kPlaneColDescription,
  kPlaneColEngine,
  kPlaneColMultiEngine,
};
inline constexpr int kPlaneColumns = 7;

// Row pictures: a checked primary plane shows nothing, a checked backup plane
// a small plane, any plane not safety checked a crashed one.
enum PlanePicture : int { kPlanePrimary = 0, kPlaneBackup = 1, kPlaneUnchecked = 2 };

// The planes the window lists for a class filter (-1 all), in list order:
// those whose pilot is in a class the race uses; under a class filter only
// primary planes of that class, so backup planes show only under all classes.
std::vector<int32_t> ListedPlanes(const HALVORaceDoc& race, int classFilter);

// The text of a cell; empty for a plane number or column that names none.
std::string PlaneCellText(const HALVORaceDoc& race, int32_t planeNumber, int column);
int PlanePictureOf(const HALVORaceDoc& race, int32_t planeNumber);

// Sort order of a column over plane numbers; the keys are taken once when the
// order is made. Planes that compare equal keep their plane-list order, so
// every order is total and a sort gives the same rows every time.
class PlaneListOrder {
 public:
  PlaneListOrder(const HALVORaceDoc& race, int column);
  bool operator()(int32_t a, int32_t b) const;

 private:
  struct Key {
    int32_t number = 0;
    int32_t pilot = 0;
    int32_t pilotClass = -1;
    int32_t backup = 0;
    int32_t multiEngine = 0;
    std::string name;                  // PersonSortKey of the plane's pilot
    std::string colour, type, engine;  // lower case
  };
  const Key* KeyOf(int32_t n) const;
  bool Less(const Key& a, const Key& b) const;

  int column_;
  std::vector<Key> keys_;  // plane m at [m - 1]
};

// Sorts plane numbers by a column, as the Planes window does.
void SortPlanes(const HALVORaceDoc& race, std::vector<int32_t>& numbers, int column);

}  // namespace zelta
