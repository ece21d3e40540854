#pragma once
// A number field with up and down arrows whose text the director types
// freely: the form, not the widget, decides what the text may be and what
// the arrows do (its range and acceleration).
#include <QAbstractSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <functional>

namespace zelta {

class FormSpinBox : public QAbstractSpinBox {
  Q_OBJECT
 public:
  explicit FormSpinBox(QWidget* parent = nullptr);

  QString text() const { return lineEdit()->text(); }
  void setText(const QString& text);
  // Called for each arrow step with the direction and how long the arrow
  // has been held (ms).
  void setStepHandler(std::function<void(int direction, int heldMs)> handler) {
    onStep_ = std::move(handler);
  }

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void textEdited(const QString& text);

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<void(int, int)> onStep_;
  QElapsedTimer held_;
  qint64 lastStep_ = -1;
};

}  // namespace zelta
