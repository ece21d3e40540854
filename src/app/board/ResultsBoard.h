#pragma once
// View > Results Board: the live results for a second screen (a TV or a
// projector at the field), dark and large enough to read from five metres.
// Per class used: the standings, the heat just stored and the heats up next;
// classes take turns every 15 seconds when they do not all fit. It shows the
// snapshots the live feed takes after each change, never takes the keyboard
// from the director's windows, and keeps its screen and full-screen state
// under "Live".
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "live/LiveSnapshot.h"

class QTextBrowser;

namespace zelta {

class SettingsStore;

class ResultsBoard : public QWidget {
  Q_OBJECT
 public:
  ResultsBoard(SettingsStore& settings, QWidget* parent);

  // Shown on the screen and in the state the settings keep.
  void ShowAsKept();
  // The race's results as they are now.
  void Show(std::shared_ptr<const LiveSnapshot> snapshot);

  // What the board shows now: the text of the page in view, and the class
  // page in view when classes take turns (-1 when all fit).
  QString ShownText() const;
  int ShownClass() const { return rotating_ ? page_ : -1; }
  // The standings' text size in pixels at the board's present size.
  int StandingsPixels() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Render();
  void NextPage();
  void Keep();
  QString PageHtml(int classPage) const;

  SettingsStore& settings_;
  QTextBrowser* view_;
  QTimer rotation_;  // the classes' turns
  std::shared_ptr<const LiveSnapshot> snap_;
  bool rotating_ = false;
  int page_ = 0;
};

}  // namespace zelta
