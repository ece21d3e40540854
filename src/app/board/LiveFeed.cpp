#include "app/board/LiveFeed.h"

#include <QWidget>
#include <filesystem>

#include "live/LiveSite.h"
#include "reports/ReportSupport.h"

namespace zelta {

LiveFeed::LiveFeed(SettingsStore& settings, QWidget* frame) : settings_(settings), frame_(frame) {
  pending_.setSingleShot(true);
  pending_.setInterval(100);
  connect(&pending_, &QTimer::timeout, this, &LiveFeed::TakeNow);
}

LiveFeed::~LiveFeed() {
  if (race_) race_->RemoveObserver(this);
  delete board_.data();
}

void LiveFeed::Attach(HALVORaceDoc* race) {
  if (race_) race_->RemoveObserver(this);
  race_ = race;
  pending_.stop();
  last_.reset();
  if (!race_) {
    if (board_) board_->close();
    delete board_.data();
    return;
  }
  race_->AddObserver(this);
  TakeNow();
}

void LiveFeed::RaceChanged(ViewTarget, int) {
  if (!pending_.isActive()) pending_.start();
}

void LiveFeed::TakeNow() {
  if (!race_) return;
  auto snap = std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race_));
  last_ = snap;
  if (board_) board_->Show(snap);
  // Only into an html folder the director has: a race kept elsewhere gets none.
  const std::string html = HtmlFolder(*race_);
  std::error_code ec;
  if (!html.empty() && std::filesystem::is_directory(html, ec)) {
    const Status written = WriteLiveSite(html, *snap);
    if (!written.ok()) emit SiteNotWritten(QString::fromStdString(written.message()));
  }
}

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

}  // namespace zelta
