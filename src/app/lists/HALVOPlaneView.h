#pragma once
// The Planes window: the race's planes, one row each, with the plane's safety
// state pictured in front of its pilot's name; sorted by a column on a header
// click (by pilot number at first), filtered by class in step with the other
// windows, with Register Plane and Modify Plane.
#include <cstdint>
#include <vector>

#include "app/lists/RaceListWindow.h"

namespace zelta {

class HALVOPlane;
class PlaneListModel;

class HALVOPlaneView : public RaceListWindow {
  Q_OBJECT
 public:
  HALVOPlaneView(CZELTARaceApp& app, HALVORaceDoc& race);
  ~HALVOPlaneView() override;

  bool CommandState(int command, bool& enabled, bool& checked) override;
  void RunCommand(int command) override;
  void Refresh(ViewTarget target, int hint) override;
  QString Caption() const override;
  void SaveSettings() override;
  void Fill() override;

  int SortColumn() const { return sortColumn_; }
  void SortBy(int column);
  // Plane numbers of the rows in display order.
  const std::vector<int32_t>& Rows() const;
  // The planes document's selected plane: the one Modify Plane changes.
  HALVOPlane* CurrentPlane() const;

 protected:
  void TakeRow(int row) override;
  int CurrentRow() const override;

 private:
  void Resort();

  PlaneListModel* model_ = nullptr;
  int sortColumn_ = 1;
  int32_t currentPlane_ = 0;  // plane number; 0 for none
};

}  // namespace zelta
