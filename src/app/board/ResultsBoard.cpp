/*
 * Turns a snapshot of the race into HTML and shows it in a text view on a dark window. Small
 * helpers build the cells and tables, ClassHtml joins them for one class, and PageHtml wraps one
 * class or all of them. A new snapshot, a resize and the rotation timer all end in Render, which
 * measures the whole page and chooses between showing everything and showing one class a turn.
 * Keep writes the screen and the full-screen state to the settings, and ShowAsKept reads them
 * back.
 */
#include "app/board/ResultsBoard.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "live/LiveTexts.h"

namespace zelta {

namespace {

constexpr const char* kLive = "Live";
constexpr const char* kScreenKey = "BoardScreen";
constexpr const char* kFullScreenKey = "BoardFullScreen";
constexpr int kTurnMs = 15000;
// Standings text: a thirtieth of the board's height, 36 px on a 1080-line screen.
constexpr int kLinesPerScreen = 30;

// Returned unescaped, so it suits a window title; callers that put it into HTML escape it first.
QString T(int id) { return QString::fromUtf8(Text(id)); }
// Pilot names and every other text of the race are set as text, never as markup.
QString E(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// The lane colours of the heat cards, readable on the dark background.
const char* LaneColour(int lane) {
  static const char* const kColours[] = {"#ff5c5c", "#6ea8ff", "#5cd65c", "#ffd84d"};
  // Lanes count from 1, so lane 1 takes entry 0; a number outside 1 to 4 gets white instead of
  // reading past the table.
  return lane >= 1 && lane <= 4 ? kColours[lane - 1] : "#ffffff";
}

// The text goes in as markup, so callers escape race texts with E first; this lets LaneTag pass
// its own span. Both values are filled in by one arg call, so a name that contains "%2" is not
// taken for a placeholder.
QString Cell(const QString& text, const char* align = "left") {
  return QStringLiteral("<td align=\"%1\">%2</td>").arg(QLatin1String(align), text);
}
QString Head(int id, const char* align = "left") {
  return QStringLiteral("<th align=\"%1\">%2</th>").arg(QLatin1String(align), T(id).toHtmlEscaped());
}

// Rows keep the snapshot's order and places; nothing is sorted here. With no standings, the
// heading row still shows.
QString Standings(const LiveClass& c) {
  QString rows;
  for (const LiveStandingRow& r : c.standings) {
    rows += QStringLiteral("<tr>") + Cell(QString::number(r.place), "right") + Cell(E(r.name)) +
            Cell(E(r.points), "right") + Cell(E(r.lowTime), "right") + QStringLiteral("</tr>");
  }
  return QStringLiteral("<table width=\"100%\" cellpadding=\"4\"><tr>") + Head(live_text::kPlace, "right") +
         Head(live_text::kPilot) + Head(live_text::kPoints, "right") + Head(live_text::kLowTime, "right") +
         QStringLiteral("</tr>") + rows + QStringLiteral("</table>");
}

QString LaneTag(const LiveLane& l) {
  return QStringLiteral("<span style=\"color:%1\">&#9632;</span> %2")
      .arg(QLatin1String(LaneColour(l.lane)), E(l.colour));
}

QString LastHeat(const LiveClass& c) {
  // Without a stored heat the section vanishes, heading included.
  if (!c.lastHeat) return {};
  const LiveHeat& h = *c.lastHeat;
  QString rows;
  for (const LiveLane& l : h.lanes) {
    // A result text takes the place of the finish number: an empty result with finish 2 shows "2",
    // any other result shows as it is.
    const QString finish = l.result.empty() ? QString::number(l.finish) : E(l.result);
    rows += QStringLiteral("<tr>") + Cell(LaneTag(l)) + Cell(E(l.name)) + Cell(finish, "right") +
            Cell(E(l.time), "right") + Cell(QString::number(l.cuts), "right") +
            Cell(QString::number(l.points), "right") + QStringLiteral("</tr>");
  }
  return QStringLiteral("<h3>%1 %2</h3><table width=\"100%\" cellpadding=\"3\"><tr>")
             .arg(T(live_text::kLastHeat).toHtmlEscaped(), E(h.id)) +
         Head(live_text::kLane) + Head(live_text::kPilot) + Head(live_text::kFinish, "right") +
         Head(live_text::kTime, "right") + Head(live_text::kCuts, "right") +
         Head(live_text::kPoints, "right") + QStringLiteral("</tr>") + rows + QStringLiteral("</table>");
}

QString NextHeats(const LiveClass& c) {
  if (c.nextHeats.empty()) return {};
  QString out = QStringLiteral("<h3>%1</h3><table width=\"100%\" cellpadding=\"3\">")
                    .arg(T(live_text::kNextHeats).toHtmlEscaped());
  for (const LiveHeat& h : c.nextHeats) {
    QString lanes;
    for (const LiveLane& l : h.lanes) {
      // The non-breaking spaces hold square, name and channel together; the plain space at the end
      // is where a long row may wrap between pilots.
      lanes += QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;%3%4&nbsp;&nbsp; ")
                   .arg(QLatin1String(LaneColour(l.lane)), E(l.name), T(live_text::kChannel).toHtmlEscaped(),
                        QString::number(l.channel));
    }
    out += QStringLiteral("<tr>") + Cell(QStringLiteral("<b>%1</b>").arg(E(h.id))) + Cell(lanes) +
           QStringLiteral("</tr>");
  }
  return out + QStringLiteral("</table>");
}

QString ClassHtml(const LiveClass& c) {
  return QStringLiteral(
             "<h2>%1</h2><table width=\"100%\"><tr><td width=\"55%\" valign=\"top\">%2</td>"
             "<td width=\"45%\" valign=\"top\">%3%4</td></tr></table>")
      .arg(E(c.name), Standings(c), LastHeat(c), NextHeats(c));
}

}  // namespace

// The board starts with an empty snapshot rather than a null one, because a resize can call Render
// before the first Show.
ResultsBoard::ResultsBoard(SettingsStore& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), snap_(std::make_shared<LiveSnapshot>()) {
  setObjectName(QStringLiteral("ResultsBoard"));
  setWindowTitle(T(live_text::kPageTitle));
  // A board on the second screen never takes the keys the director types:
  // it opens and redraws without becoming the active window. Clicked, it
  // takes F11 and Escape.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  QPalette dark = palette();
  dark.setColor(QPalette::Window, QColor(0x10, 0x14, 0x1c));
  dark.setColor(QPalette::Base, QColor(0x10, 0x14, 0x1c));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  setPalette(dark);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 8);
  view_ = new QTextBrowser(this);
  // The view refuses the focus so that a click on it gives the focus to the board, whose
  // keyPressEvent handles the keys.
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setFrameShape(QFrame::NoFrame);
  // Nobody scrolls this board: pages that do not fit take turns instead. A single class that is
  // too tall is cut off at the bottom.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setPalette(dark);
  layout->addWidget(view_);

  rotation_.setInterval(kTurnMs);
  connect(&rotation_, &QTimer::timeout, this, &ResultsBoard::NextPage);
  resize(1280, 720);
}

void ResultsBoard::ShowAsKept() {
  // A kept screen that is no longer connected matches no name, and the board opens wherever the
  // window system puts it.
  const QString name = QString::fromStdString(settings_.GetString(kLive, kScreenKey, ""));
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->name() == name) {
      setScreen(s);
      move(s->geometry().topLeft());
      break;
    }
  }
  // With nothing kept yet, the default of 1 opens the board full screen.
  if (settings_.GetInt(kLive, kFullScreenKey, 1) != 0) {
    showFullScreen();
  } else {
    showNormal();
  }
}

void ResultsBoard::Show(std::shared_ptr<const LiveSnapshot> snapshot) {
  // A null snapshot is ignored and the results already shown stay.
  if (!snapshot) return;
  snap_ = std::move(snapshot);
  setWindowTitle(T(live_text::kPageTitle) + QStringLiteral(" - ") + QString::fromStdString(snap_->title));
  Render();
}

// A height of 720 gives 24 pixels; a height of 300 would give 10 and is raised to 12.
int ResultsBoard::StandingsPixels() const { return std::max(12, height() / kLinesPerScreen); }

// A negative classPage means all classes, otherwise it is an index from 0. An index past the end
// leaves just the title.
QString ResultsBoard::PageHtml(int classPage) const {
  QString body;
  for (int i = 0; i < static_cast<int>(snap_->classes.size()); ++i) {
    if (classPage < 0 || classPage == i) body += ClassHtml(snap_->classes[static_cast<size_t>(i)]);
  }
  return QStringLiteral("<html><body style=\"color:#ffffff\"><h1>%1</h1>%2</body></html>")
      .arg(E(snap_->title), body);
}

void ResultsBoard::Render() {
  // All classes on one page when they fit; otherwise one class a turn.
  // The headings are sized against the document's face, so the face takes
  // the board's size and every text grows with it.
  QFont face = view_->font();
  face.setPixelSize(StandingsPixels());
  view_->document()->setDefaultFont(face);
  // The full page is laid out in a scratch document, so measuring does not disturb what the view
  // shows. It needs the view's font and width, or its height would not tell whether the page fits.
  QTextDocument all;
  all.setDefaultFont(face);
  all.setTextWidth(view_->viewport()->width());
  all.setHtml(PageHtml(-1));
  const bool fits = all.size().height() <= view_->viewport()->height() || snap_->classes.size() <= 1;
  rotating_ = !fits;
  if (rotating_) {
    // A new snapshot may hold fewer classes: with three left, page 3 is out of range and the turns
    // start again at 0.
    if (page_ >= static_cast<int>(snap_->classes.size())) page_ = 0;
    // A running timer is left alone; restarting it at each snapshot would keep a class on show for
    // as long as changes come in.
    if (!rotation_.isActive()) rotation_.start();
  } else {
    rotation_.stop();
  }
  view_->setHtml(PageHtml(rotating_ ? page_ : -1));
}

void ResultsBoard::NextPage() {
  // The check also guards the modulo below against zero. With three classes, page 2 is followed by
  // (2 + 1) % 3 = 0.
  if (snap_->classes.empty()) return;
  page_ = (page_ + 1) % static_cast<int>(snap_->classes.size());
  Render();
}

QString ResultsBoard::ShownText() const { return view_->document()->toPlainText(); }

void ResultsBoard::keyPressEvent(QKeyEvent* event) {
  // F11 and Escape toggle full screen, as browsers and players do.
  if (event->key() == Qt::Key_F11 || event->key() == Qt::Key_Escape) {
    if (isFullScreen()) {
      showNormal();
    } else {
      showFullScreen();
    }
    Keep();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ResultsBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The height sets the text size and the size decides what fits, so the page is built anew.
  Render();
}

void ResultsBoard::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Before the board is visible it is not yet full screen, and keeping that state would overwrite
  // the one ShowAsKept is about to read.
  if (isVisible()) Keep();
}

void ResultsBoard::closeEvent(QCloseEvent* event) {
  Keep();
  QWidget::closeEvent(event);
}

void ResultsBoard::Keep() {
  // The name stored here is what ShowAsKept compares with the connected screens.
  if (QScreen* s = screen()) settings_.SetString(kLive, kScreenKey, s->name().toStdString());
  settings_.SetInt(kLive, kFullScreenKey, isFullScreen() ? 1 : 0);
}

}  // namespace zelta
