#pragma once
// Where phones find the shared live results: each address as text to read
// out or type, and the first as a QR code to scan, with Stop Sharing.
#include <QList>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace zelta {

class LiveAddressWindow : public QWidget {
  Q_OBJECT
 public:
  explicit LiveAddressWindow(QWidget* parent);
  void ShowAddresses(const QList<QUrl>& addresses, bool thisComputerOnly);
  QString AddressText() const;

 signals:
  void StopSharing();

 private:
  QLabel* text_;
  QLabel* code_;
};

// The QR code of a text, each module scale pixels with a quiet zone of four
// modules; a null image when the text cannot be encoded.
QImage QrCodeImage(const QByteArray& text, int scale);

}  // namespace zelta
