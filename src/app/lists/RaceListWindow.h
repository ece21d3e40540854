#pragma once
// What the Pilots, Planes and Heats windows share: a report-style list with
// single selection over a table model; the class filter, its commands and its
// pass-on to the race's other windows; the current record that a click, a
// right click or Enter chooses; double click and Enter posting Change; the
// context menu of the window's type; and column widths kept under "Views".
#include <utility>
#include <vector>

#include "app/lists/RaceWindow.h"

class QAbstractItemModel;
class QTreeView;

namespace zelta {

class CZELTARaceApp;

class RaceListWindow : public RaceWindow {
  Q_OBJECT
 public:
  RaceListWindow(CZELTARaceApp& app, int kind, HALVORaceDoc& race, int contextMenuType);

  QTreeView* View() const { return view_; }
  // -1 all classes, 0 Bronze, 1 Silver, 2 Gold.
  int ClassFilter() const { return classFilter_; }

  // Wide enough for every column, about twenty rows high, within the main
  // window's client area.
  QSize sizeHint() const override;

  // The class filter commands; a window handles them only while they would
  // change its filter.
  bool CommandState(int command, bool& enabled, bool& checked) override;
  void RunCommand(int command) override;

  // Lists the records again for the filter (the view starts over) and selects
  // the current record's row again when it is still listed.
  virtual void Fill() = 0;

 protected:
  void SetModel(QAbstractItemModel* model);
  // The record of a row becomes the current pilot, plane or heat.
  virtual void TakeRow(int row) = 0;
  // The current record's row; -1 when there is none or it is not listed.
  virtual int CurrentRow() const = 0;
  bool HasSelectedRow() const { return SelectedRow() >= 0; }
  int SelectedRow() const;
  void SelectCurrentRow();
  // Runs a command as if posted to this window: after the event in hand, with
  // this window made the active one.
  void PostCommand(int command);
  // The frame's command states follow a change of selection or filter.
  void UpdateCommands();

  // Column widths: from "Views" under the keys given (a missing or negative
  // value, or one above maxWidth when that is positive, gives the default,
  // scaled to the list's face and widened to the column's widest text once
  // rows are listed), and back to them.
  void ReadWidths(const std::vector<std::pair<const char*, int>>& columns, int maxWidth = 0);
  void WriteWidths(const std::vector<const char*>& keys) const;

  QString CaptionOf(int titleText) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

  CZELTARaceApp& app_;
  int classFilter_ = -1;

 private:
  void ApplyFilter(int command);
  void PassOn(int command);
  void OpenContextMenu(const QPoint& pos);
  void ActivateSelf();
  void FitDefaultWidths();

  QTreeView* view_ = nullptr;
  int contextMenuType_;
  std::vector<int> toFit_;  // columns at their default width, widened to their texts once listed
};

// The list window of a kind, as the application makes it when it opens one.
RaceWindow* MakeListWindow(CZELTARaceApp& app, int kind, HALVORaceDoc& race);

}  // namespace zelta
