/*
 * A QMdiArea that ignores the texts it is given and stores a callback, empty until SetMayFly is
 * called.
 */
#pragma once
// TEMPORARY STUB
#include <QMdiArea>
#include <functional>
class CMdiClientWnd : public QMdiArea {
 public:
  explicit CMdiClientWnd(QWidget* parent = nullptr) : QMdiArea(parent) {}
  void SetTexts(const QString&, const QString&, const QString&, const QString&) {}
  void SetMayFly(std::function<bool()> f) { mayFly_ = std::move(f); }
  std::function<bool()> mayFly_;
};
