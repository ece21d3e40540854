#pragma once
// The Pilots window: the race's pilots, one row each, with a status picture in
// front of the name; sorted by a column on a header click (by points at
// first), filtered by class, with the pilot commands of registration.
#include <cstdint>
#include <vector>

#include "app/lists/RaceListWindow.h"
#include "reports/PilotReports.h"

namespace zelta {

class PilotListModel;

class HALVOPilotView : public RaceListWindow {
  Q_OBJECT
 public:
  HALVOPilotView(CZELTARaceApp& app, HALVORaceDoc& race);
  ~HALVOPilotView() override;

  bool CommandState(int command, bool& enabled, bool& checked) override;
  void RunCommand(int command) override;
  void Refresh(ViewTarget target, int hint) override;
  QString Caption() const override;
  void SaveSettings() override;
  void Fill() override;

  // The column the rows are sorted by (0-7) and sorting by another one.
  int SortColumn() const { return sortColumn_; }
  void SortBy(int column);
  // Pilot numbers of the rows in display order (what the pilot reports print).
  const std::vector<int32_t>& Rows() const;
  // The pilot listing's columns and icons, kept while the window lives.
  PilotsWindowState& ReportState() { return reportState_; }

 protected:
  void TakeRow(int row) override;
  int CurrentRow() const override;

 private:
  void Resort();

  PilotListModel* model_ = nullptr;
  int sortColumn_ = 3;
  PilotsWindowState reportState_;
};

}  // namespace zelta
