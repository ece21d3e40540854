/*
 * Watches the attached race and spreads its results as read-only snapshots. RaceChanged just
 * starts a short timer; TakeNow then builds one snapshot and shares it with the open board, the
 * running server and the thread that writes the html folder, so that thread never touches the race
 * itself. The race is not owned and must be detached with Attach before it goes away.
 */
#include "app/board/LiveFeed.h"

#include <QWidget>
#include <filesystem>

#include "live/LiveSite.h"
#include "reports/ReportSupport.h"

namespace zelta {

LiveFeed::LiveFeed(SettingsStore& settings, QWidget* frame) : settings_(settings), frame_(frame) {
  writer_.setMaxThreadCount(1);
  pending_.setSingleShot(true);
  pending_.setInterval(100);
  connect(&pending_, &QTimer::timeout, this, &LiveFeed::TakeNow);
}

LiveFeed::~LiveFeed() {
  // Queued writes use this object to report failures, so they must end before its members go.
  writer_.waitForDone();
  if (race_) race_->RemoveObserver(this);
  delete board_.data();
  delete addresses_.data();
}

void LiveFeed::Attach(HALVORaceDoc* race) {
  if (race_) race_->RemoveObserver(this);
  race_ = race;
  pending_.stop();
  // Results of the previous race must not reach a board or server opened later.
  last_.reset();
  if (!race_) {
    // The board and the server show the race that closed: both stop.
    if (board_) board_->close();
    // With WA_DeleteOnClose, close() deletes only later; deleting here empties board_ at once.
    delete board_.data();
    StopSharing();
    return;
  }
  race_->AddObserver(this);
  TakeNow();
}

void LiveFeed::RaceChanged(ViewTarget, int) {
  // A running timer is not restarted: changes at 0, 40 and 90 ms give one snapshot at about 100
  // ms, and a steady stream of changes cannot put it off.
  if (!pending_.isActive()) pending_.start();
}

void LiveFeed::TakeNow() {
  if (!race_) return;
  auto snap = std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_));
  last_ = snap;
  if (board_) board_->Show(snap);
  if (Sharing()) server_->Publish(snap);
  // Only into an html folder the director has: a race kept elsewhere gets none.
  const std::string html = HtmlFolder(*race_);
  std::error_code ec;
  if (!html.empty() && std::filesystem::is_directory(html, ec)) {
    // Rendered and synced to disk on the writer's thread, one write after
    // the other, so the director's windows never wait on the disk.
    writer_.start([this, html, snap] {
      const Status written = WriteLiveSite(html, *snap);
      if (!written.ok()) {
        const QString reason = QString::fromStdString(written.message());
        // This runs on the writer's thread; the queued call emits the signal on this object's own
        // thread.
        QMetaObject::invokeMethod(
            this, [this, reason] { emit SiteNotWritten(reason); }, Qt::QueuedConnection);
      }
    });
  }
}

void LiveFeed::WaitForSite() { writer_.waitForDone(); }

void LiveFeed::ShowBoard() {
  if (!race_) return;
  if (!board_) {
    board_ = new ResultsBoard(settings_, frame_);
    board_->setAttribute(Qt::WA_DeleteOnClose);
    board_->Show(last_ ? last_ : std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_)));
    board_->ShowAsKept();
    return;
  }
  board_->show();
  board_->raise();
}

Status LiveFeed::Share(int port, bool allNetworks) {
  if (!race_) return Status::Stopped();
  // Stopping first gives up the old server's port before the new one starts; a failed start leaves
  // sharing off.
  StopSharing();
  server_ = std::make_unique<LiveServer>();
  const Status started =
      server_->Start(static_cast<quint16>(port), allNetworks ? QHostAddress::Any : QHostAddress::LocalHost);
  if (!started.ok()) {
    server_.reset();
    return started;
  }
  allNetworks_ = allNetworks;
  server_->Publish(last_ ? last_ : std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_)));
  if (!addresses_) {
    addresses_ = new LiveAddressWindow(frame_);
    addresses_->setAttribute(Qt::WA_DeleteOnClose);
    connect(addresses_, &LiveAddressWindow::StopSharing, this, &LiveFeed::StopSharing);
  }
  addresses_->ShowAddresses(server_->Addresses(), !allNetworks_);
  addresses_->show();
  addresses_->raise();
  return Status::OK();
}

void LiveFeed::StopSharing() {
  if (server_) server_->Stop();
  server_.reset();
  if (addresses_) addresses_->close();
}

}  // namespace zelta
