#pragma once
// The race's live results beyond the director's windows: after each change
// (the core's refresh hints, gathered for a tenth of a second) one snapshot
// goes to the Results Board and to the race's html/live folder, for any web
// server or file sync to publish.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "app/board/ResultsBoard.h"
#include "race/HALVORaceDoc.h"

class QWidget;

namespace zelta {

class SettingsStore;

class LiveFeed : public QObject, public RaceObserver {
  Q_OBJECT
 public:
  LiveFeed(SettingsStore& settings, QWidget* frame);
  ~LiveFeed() override;

  // The open race, or nullptr when it closes (the board closes with it).
  void Attach(HALVORaceDoc* race);
  void RaceChanged(ViewTarget target, int hint) override;

  // View > Results Board: made the first time, then brought back.
  void ShowBoard();
  ResultsBoard* Board() const { return board_; }
  // The snapshot of the race now, handed on at once.
  void TakeNow();
  // The last snapshot handed on; null before the first.
  std::shared_ptr<const LiveSnapshot> Last() const { return last_; }

 signals:
  // html/live could not be written: the reason, for the status line.
  void SiteNotWritten(const QString& reason);

 private:
  SettingsStore& settings_;
  QWidget* frame_;
  HALVORaceDoc* race_ = nullptr;
  QTimer pending_;
  QPointer<ResultsBoard> board_;
  std::shared_ptr<const LiveSnapshot> last_;
};

}  // namespace zelta
