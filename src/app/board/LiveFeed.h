#pragma once
// The race's live results beyond the director's windows: after each change
// (the core's refresh hints, gathered for a tenth of a second) one snapshot
// goes to the Results Board, to the server for phones when the results are
// shared, and to the race's html/live folder, for any web server or file sync
// to publish.
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <memory>

#include "app/board/LiveAddressWindow.h"
#include "app/board/ResultsBoard.h"
#include "common/Status.h"
#include "live/LiveServer.h"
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
  // File > Share Live Results...: serves the results on port of bind (this
  // computer only, or every network), or on the new port when shared already;
  // then shows where phones find them. A failure carries the reason.
  Status Share(int port, bool allNetworks);
  void StopSharing();
  bool Sharing() const { return server_ && server_->IsRunning(); }
  LiveServer* Server() const { return server_.get(); }
  LiveAddressWindow* AddressWindow() const { return addresses_; }

  // The snapshot of the race now, handed on at once.
  void TakeNow();
  // Until html/live holds every snapshot handed on so far.
  void WaitForSite();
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
  QPointer<LiveAddressWindow> addresses_;
  std::unique_ptr<LiveServer> server_;
  bool allNetworks_ = false;
  std::shared_ptr<const LiveSnapshot> last_;
  QThreadPool writer_;  // one thread: html/live written in order, off the windows' thread
};

}  // namespace zelta
