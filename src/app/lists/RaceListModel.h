#pragma once
// The table model under a list window. A row holds only a reference to its
// record (a pilot or plane number, a heat); every text and picture is asked
// of the core when the view draws the cell, so a redraw always shows the race
// as it is now and only a change of which records are listed resets the model.
#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "common/Texts.h"

namespace zelta {

// A column's header: its title text number (or a text already made) and the
// alignment of its header and cells.
struct ListHeader {
  QString title;
  Qt::Alignment align;
};

inline ListHeader Header(int titleText, Qt::Alignment align) {
  return {QString::fromUtf8(Text(titleText)), align};
}

template <class Row>
class RaceListModel : public QAbstractTableModel {
 public:
  explicit RaceListModel(std::vector<ListHeader> headers, QObject* parent = nullptr)
      : QAbstractTableModel(parent), headers_(std::move(headers)) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return headers_[static_cast<size_t>(section)].title;
    if (role == Qt::TextAlignmentRole) return static_cast<int>(Align(section));
    return {};
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
      case Qt::DisplayRole:
        return QString::fromStdString(CellText(row, index.column()));
      case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(RowPicture(row)) : QVariant();
      case Qt::TextAlignmentRole:
        return static_cast<int>(Align(index.column()));
      default:
        return {};
    }
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
  }

  const std::vector<Row>& Rows() const { return rows_; }
  const Row& At(int row) const { return rows_.at(static_cast<size_t>(row)); }
  // The row showing a record, -1 when it is not listed.
  int RowOf(const Row& record) const {
    auto it = std::find(rows_.begin(), rows_.end(), record);
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
  }

  // Other records are listed: the view starts over.
  void SetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  // The same records in another order: the selection and the current row
  // stay on their records.
  void Reorder(std::vector<Row> rows) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    std::vector<Row> old = std::move(rows_);
    rows_ = std::move(rows);
    for (const QModelIndex& i : before) {
      const int row = i.row() < static_cast<int>(old.size()) ? RowOf(old[static_cast<size_t>(i.row())]) : -1;
      after << (row < 0 ? QModelIndex() : index(row, i.column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }
  // Every cell is asked for again; the rows stay as they are.
  void Redraw() {
    if (rows_.empty()) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }

 protected:
  virtual std::string CellText(const Row& row, int column) const = 0;
  virtual QIcon RowPicture(const Row& row) const = 0;
  Qt::Alignment Align(int column) const {
    return headers_[static_cast<size_t>(column)].align | Qt::AlignVCenter;
  }

 private:
  std::vector<ListHeader> headers_;
  std::vector<Row> rows_;
};

}  // namespace zelta
