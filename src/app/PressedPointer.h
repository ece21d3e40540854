/*
 * A QObject whose Install and Remove do nothing, in either order.
 */
#pragma once
// TEMPORARY STUB
#include <QObject>
class PressedPointer : public QObject {
 public:
  explicit PressedPointer(QObject* parent = nullptr) : QObject(parent) {}
  void Install() {}
  void Remove() {}
};
