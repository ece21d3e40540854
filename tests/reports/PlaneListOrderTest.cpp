// The Planes window's order: each column's rule, text compared without regard
// to case, and planes that compare equal kept in plane-list order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "race/HALVORaceDoc.h"
#include "reports/PlaneListOrder.h"

namespace zelta {

namespace {

struct PlaneData {
  int pilot;
  int backup;
  const char* type;
  const char* colour;
  const char* engine;
  int multiEngine;
};

class PlaneOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    race.classUsed = {1, 1, 1};
    // Pilot 1 Silver "zed Adams", pilot 2 Bronze "Bo baker", pilot 3 Gold "Al Adams".
    const struct {
      const char* first;
      const char* last;
      int cls;
    } pilots[] = {{"zed", "Adams", 1}, {"Bo", "baker", 0}, {"Al", "Adams", 2}};
    for (const auto& p : pilots) {
      auto pilot = std::make_unique<HALVOPilot>(static_cast<int32_t>(race.pilots.size()) + 1);
      pilot->firstName = p.first;
      pilot->lastName = p.last;
      pilot->SetClass(p.cls);
      race.pilots.push_back(std::move(pilot));
    }
    const PlaneData planes[] = {
        {.pilot = 2, .backup = 0, .type = "zero", .colour = "Red", .engine = "OS", .multiEngine = 0},  // 1
        {.pilot = 1,
         .backup = 1,
         .type = "P-51",
         .colour = "blue",
         .engine = "Saito",
         .multiEngine = 1},                                                                               // 2
        {.pilot = 3, .backup = 0, .type = "Zero", .colour = "Blue", .engine = "os", .multiEngine = 0},    // 3
        {.pilot = 1, .backup = 0, .type = "P-51", .colour = "Blue", .engine = "Jett", .multiEngine = 1},  // 4
        {.pilot = 2, .backup = 1, .type = "Yak", .colour = "red", .engine = "Nelson", .multiEngine = 0},  // 5
    };
    for (const PlaneData& s : planes) {
      auto plane = std::make_unique<HALVOPlane>();
      plane->number = static_cast<int32_t>(race.planes.size()) + 1;
      plane->pilot = s.pilot;
      plane->backup = s.backup;
      plane->type = s.type;
      plane->colour = s.colour;
      plane->engine = s.engine;
      plane->multiEngine = s.multiEngine;
      race.planes.push_back(std::move(plane));
    }
  }
  std::vector<int32_t> Sorted(int column) {
    std::vector<int32_t> rows = ListedPlanes(race, -1);
    SortPlanes(race, rows, column);
    return rows;
  }
  HALVORaceDoc race;
};

TEST_F(PlaneOrder, EachColumnSortsByItsRule) {
  const struct {
    int column;
    std::vector<int32_t> planes;
  } cases[] = {
      {kPlaneColName, {3, 2, 4, 1, 5}},         // Adams Al, Adams zed (list order), baker
      {kPlaneColNumber, {2, 4, 1, 5, 3}},       // pilot 1, 2, 3; each pilot's planes in list order
      {kPlaneColClass, {1, 4, 3, 2, 5}},        // primaries Bronze, Silver, Gold; then backups alike
      {kPlaneColColour, {2, 3, 4, 1, 5}},       // blue before red, whatever the case
      {kPlaneColDescription, {4, 2, 5, 3, 1}},  // type, colour, then primary before backup, by class
      {kPlaneColEngine, {4, 5, 1, 3, 2}},
      {kPlaneColMultiEngine, {2, 4, 1, 3, 5}},  // the multi-engine planes first
  };
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.column), c.planes) << "column " << c.column;
}

TEST_F(PlaneOrder, BackupPlanesAreListedOnlyUnderAllClasses) {
  EXPECT_EQ(ListedPlanes(race, 1), std::vector<int32_t>{4});
  EXPECT_EQ(ListedPlanes(race, 0), std::vector<int32_t>{1});
  race.classUsed[1] = 0;  // a class the race no longer uses hides its planes
  EXPECT_EQ(ListedPlanes(race, -1), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(PlaneCellText(race, 5, kPlaneColClass), " ");
  EXPECT_EQ(PlaneCellText(race, 1, kPlaneColClass), "Bronze");
  EXPECT_EQ(PlaneCellText(race, 2, kPlaneColMultiEngine), "YES");
  EXPECT_EQ(PlaneCellText(race, 1, kPlaneColMultiEngine), " ");
  EXPECT_EQ(PlaneCellText(race, 3, kPlaneColName), "Al Adams");
}

}  // namespace

}  // namespace zelta
