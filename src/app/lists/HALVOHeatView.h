#pragma once
// The Heats window: every heat of the race matrix in class, round and heat
// order, the four lanes side by side, as heat sheets (who flies) or heat
// cards (the results); filtered by class in step with the other windows. A
// click chooses the heats document's current heat, which the race-day
// commands (Enter Results, Reset, Swap Pilots, Print) work on.
#include <array>
#include <vector>

#include "app/lists/RaceListWindow.h"
#include "reports/HeatListTexts.h"
#include "reports/ReportForms.h"

namespace zelta {

class HeatListModel;

class HALVOHeatView : public RaceListWindow {
  Q_OBJECT
 public:
  HALVOHeatView(CZELTARaceApp& app, HALVORaceDoc& race);
  ~HALVOHeatView() override;

  bool CommandState(int command, bool& enabled, bool& checked) override;
  void RunCommand(int command) override;
  void Refresh(ViewTarget target, int hint) override;
  QString Caption() const override;
  void SaveSettings() override;
  void Fill() override;

  // 0 heat sheets, 1 heat cards (kHeatSheetsMode, kHeatCardsMode).
  int DisplayMode() const { return displayMode_; }
  void SetDisplayMode(int mode);
  // The heats of the rows in display order.
  const std::vector<HeatPlace>& Rows() const;
  // The heats document's current heat; none until a row is chosen, and none
  // again after a new matrix replaced the heats.
  HALVOHeat* CurrentHeat() const;
  // The current heat while its row is listed and selected: what the commands
  // that change results act on, so none reaches a heat the director cannot see.
  HALVOHeat* SelectedHeat() const;
  // The blanks that stand for each class name in column 0.
  const std::array<int, 3>& ClassNameBlanks() const { return nameBlanks_; }
  // The wing flags last chosen for heat sheets, offered again while the window lives.
  int WingFlagChoice() const { return wingFlagChoice_; }
  void SetWingFlagChoice(int choice) { wingFlagChoice_ = choice; }

 protected:
  void TakeRow(int row) override;
  int CurrentRow() const override;

 private:
  void Rebuild(bool checkColumns);
  void BuildColumns();
  void MeasureClassNames();

  HeatListModel* model_ = nullptr;
  int displayMode_ = 0;
  int columnsMode_ = 1;
  int columnsHeats_ = 0;
  std::array<int, 3> nameBlanks_{0, 0, 0};
  HeatPlace currentHeat_;
  int wingFlagChoice_ = PrintHeatsForm::kWingNone;
};

}  // namespace zelta
