#include "app/commands/FormSpinBox.h"

#include <QLineEdit>

namespace zelta {

FormSpinBox::FormSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
  setAccelerated(false);
  setKeyboardTracking(true);
  connect(lineEdit(), &QLineEdit::textEdited, this, &FormSpinBox::textEdited);
}

void FormSpinBox::setText(const QString& text) {
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void FormSpinBox::stepBy(int steps) {
  // A held arrow repeats every 100 ms or so; a longer pause starts a new hold.
  if (!held_.isValid() || held_.elapsed() - lastStep_ > 600) {
    held_.start();
    lastStep_ = 0;
  }
  const int heldMs = static_cast<int>(held_.elapsed());
  lastStep_ = heldMs;
  if (onStep_) onStep_(steps > 0 ? 1 : -1, heldMs);
}

QValidator::State FormSpinBox::validate(QString& input, int& pos) const {
  (void)input;
  (void)pos;
  return QValidator::Acceptable;
}

}  // namespace zelta
