/*
 * Shows web addresses in a window of their own, as text that can be selected and, for the first
 * one, as a QR code drawn module by module. The constructor lays out the labels and the button
 * once; ShowAddresses then refills the labels at each call and hides the code when there is none
 * to draw. The button only emits StopSharing and closes the window, so the stop itself is up to
 * whatever is connected to the signal.
 */
#include "app/board/LiveAddressWindow.h"

#include <qrencode.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/Texts.h"
#include "live/LiveTexts.h"

namespace zelta {

// A code 21 modules wide at scale 6 gives (21 + 2 * 4) * 6 = 174 pixels a side. The text ends at
// its first zero byte.
QImage QrCodeImage(const QByteArray& text, int scale) {
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code || scale <= 0) return {};
  constexpr int kQuiet = 4;
  const int modules = code->width + 2 * kQuiet;
  QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // The lowest bit of each module says whether it is dark.
      if (code->data[y * code->width + x] & 1)
        painter.fillRect((x + kQuiet) * scale, (y + kQuiet) * scale, scale, scale, Qt::black);
    }
  }
  return image;
}

LiveAddressWindow::LiveAddressWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("LiveAddressWindow"));
  setWindowTitle(QString::fromUtf8(Text(live_text::kShareCaption)));
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("addresses"));
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Plain text keeps Qt from taking an address for markup.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  QFont big = text_->font();
  big.setPointSizeF(big.pointSizeF() * 1.5);
  text_->setFont(big);
  code_ = new QLabel(this);
  code_->setObjectName(QStringLiteral("qrCode"));
  code_->setAlignment(Qt::AlignCenter);
  auto* stop = new QPushButton(QStringLiteral("&Stop Sharing"), this);
  stop->setObjectName(QStringLiteral("stopSharing"));
  connect(stop, &QPushButton::clicked, this, [this] {
    emit StopSharing();
    close();
  });
  layout->addWidget(text_);
  layout->addWidget(code_);
  layout->addWidget(stop, 0, Qt::AlignRight);
}

void LiveAddressWindow::ShowAddresses(const QList<QUrl>& addresses, bool thisComputerOnly) {
  QStringList lines{QString::fromUtf8(Text(live_text::kShareAddresses))};
  for (const QUrl& url : addresses) lines << url.toString();
  if (thisComputerOnly) lines << QString() << QString::fromUtf8(Text(live_text::kShareThisComputer));
  text_->setText(lines.join(QLatin1Char('\n')));
  // An empty list gives a null image, which clears the old code and hides its label below.
  const QImage code = addresses.isEmpty() ? QImage() : QrCodeImage(addresses.first().toString().toUtf8(), 6);
  code_->setPixmap(QPixmap::fromImage(code));
  code_->setVisible(!code.isNull());
  adjustSize();
}

QString LiveAddressWindow::AddressText() const { return text_->text(); }

}  // namespace zelta
