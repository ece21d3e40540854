/*
 * Ties the numbered widgets of a dialog to a form, in both directions. The constructor finds the
 * widgets by the number in their names and connects their signals; each edit, click or step goes
 * to the form, and Refresh then writes the form's whole state back, since one change may alter
 * other fields. The refreshing_ flag keeps changes made by Refresh from being taken for the user's
 * input. Dialog and form are held by reference and must outlive the binder.
 */
#include "app/commands/DialogBinder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/commands/FormSpinBox.h"

namespace zelta {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

DialogBinder::DialogBinder(QDialog& dialog, Form& form) : dialog_(dialog), form_(form) {
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    const int control = ControlOf(w);
    // Widgets without a number are not the form's business and stay as the dialog made them.
    if (control == 0) continue;
    // The line edit inside a spin box or combo box is bound through its owner.
    if (qobject_cast<QLineEdit*>(w) &&
        (qobject_cast<QAbstractSpinBox*>(w->parent()) || qobject_cast<QComboBox*>(w->parent()))) {
      continue;
    }
    Bind(w, control);
  }
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // A label with a number of its own is filled by the form; only the others follow their buddy.
    if (label->buddy() && ControlOf(label) == 0) buddyLabels_.push_back(label);
  }
}

// "edit1001" gives 1001, while "page2title" gives 0 because the digits must stand at the end. A
// number too large for int also gives 0.
int DialogBinder::ControlOf(const QObject* widget) {
  static const QRegularExpression trailingNumber(QStringLiteral("([0-9]+)$"));
  const QRegularExpressionMatch m = trailingNumber.match(widget->objectName());
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The result is null for an unknown number and also for a widget deleted since it was bound.
QWidget* DialogBinder::Widget(int control) const {
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

void DialogBinder::Bind(QWidget* w, int control) {
  // Numbers must be unique within a dialog: a second widget with the same number takes over the
  // entry, and Refresh no longer reaches the first.
  widgets_[control] = w;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // QLineEdit emits textEdited for the user's edits but not for setText, so writing the form's
    // text back does not return here.
    connect(edit, &QLineEdit::textEdited, this, [this, control](const QString& t) { Edited(control, t); });
    edit->installEventFilter(this);
  } else if (auto* spin = qobject_cast<FormSpinBox*>(w)) {
    connect(spin, &FormSpinBox::textEdited, this, [this, control](const QString& t) { Edited(control, t); });
    // The form works out the new value of a step from the direction and how long the arrow has
    // been held; the widget just shows the outcome.
    spin->setStepHandler([this, control](int direction, int heldMs) {
      form_.Spin(control, direction, heldMs);
      Refresh();
    });
    spin->installEventFilter(this);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable()) {
      connect(combo->lineEdit(), &QLineEdit::textEdited, this,
              [this, control](const QString& t) { Edited(control, t); });
      combo->lineEdit()->installEventFilter(this);
    }
    // activated comes from the user's choice alone. The item's text is passed on, not its index,
    // so a chosen item reaches the form the same way as typed text.
    connect(combo, &QComboBox::activated, this,
            [this, control, combo](int index) { Edited(control, combo->itemText(index)); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      // The form groups its radio buttons; Qt's own grouping would fight it.
      button->setAutoExclusive(false);
      connect(button, &QAbstractButton::clicked, this, [this, control](bool on) { Clicked(control, on); });
    }
  }
}

void DialogBinder::Edited(int control, const QString& text) {
  if (refreshing_) return;
  form_.SetText(control, text.toStdString());
  Refresh();
}

// With auto-exclusive off, Qt unchecks a checked radio button on a second click and reports false.
// That is turned into true here, and Refresh sets the button from the form again.
void DialogBinder::Clicked(int control, bool on) {
  if (refreshing_) return;
  // A radio button is only ever clicked on.
  if (qobject_cast<QRadioButton*>(Widget(control))) on = true;
  form_.SetChecked(control, on);
  Refresh();
}

void DialogBinder::Refresh() {
  refreshing_ = true;
  if (!form_.Caption().empty()) dialog_.setWindowTitle(Q(form_.Caption()));
  for (auto& [control, ptr] : widgets_) {
    QWidget* w = ptr.data();
    if (!w) continue;
    w->setEnabled(form_.Enabled(control));
    // Hidden by the form, or shown again; an untouched widget keeps the
    // dialog's own visibility until the dialog is shown.
    w->setVisible(form_.Visible(control));
    const QString text = Q(form_.Text(control));
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setReadOnly(form_.ReadOnly(control));
      // Setting the text moves the cursor to the end, so it is done only on a difference and the
      // cursor is put back. With the cursor at 5 and a new text of 3 characters, it lands at 3.
      if (edit->text() != text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text);
        edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
      }
    } else if (auto* spin = qobject_cast<FormSpinBox*>(w)) {
      spin->setReadOnly(form_.ReadOnly(control));
      spin->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      QStringList items;
      for (const std::string& item : form_.Items(control)) items << Q(item);
      QStringList shown;
      for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
      // Rebuilding the list loses the current choice, so an unchanged list is left alone. The text
      // is set afterwards, once its item exists.
      if (items != shown) {
        combo->clear();
        combo->addItems(items);
      }
      if (const int rows = form_.DropDownRows(control); rows > 0) combo->setMaxVisibleItems(rows);
      if (combo->isEditable()) {
        if (combo->currentText() != text) combo->setEditText(text);
      } else {
        // A text that is not among the items gives index -1, which leaves the box with no choice.
        combo->setCurrentIndex(static_cast<int>(items.indexOf(text)));
      }
    } else if (auto* check = qobject_cast<QAbstractButton*>(w)) {
      if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        check->setChecked(form_.Checked(control));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // A static text the form fills (a caption line, a count); labels the
      // form knows nothing of keep the dialog's own text.
      if (!text.isEmpty()) label->setText(text);
    }
  }
  // A field's label greys and hides with its field.
  for (auto& label : buddyLabels_) {
    if (!label || !label->buddy()) continue;
    label->setEnabled(label->buddy()->isEnabled());
    // isHidden tells whether the field itself was hidden; isVisible would be false for every field
    // until the dialog is on screen.
    label->setVisible(!label->buddy()->isHidden());
  }
  refreshing_ = false;
}

void DialogBinder::FocusControl(int control, bool selectAll) {
  QWidget* w = Widget(control);
  // A control that is missing, greyed or hidden cannot take the focus, and the request is dropped.
  if (!w || !w->isEnabled() || w->isHidden()) return;
  w->setFocus(Qt::OtherFocusReason);
  if (!selectAll && !form_.SelectsAllOnFocus(control)) return;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  if (auto* spin = qobject_cast<FormSpinBox*>(w)) spin->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
}

bool DialogBinder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    QObject* owner = watched;
    // The filter sits on a combo box's inner line edit, which has no number of its own; the box
    // carries it.
    if (qobject_cast<QComboBox*>(watched->parent())) owner = watched->parent();
    const int control = ControlOf(owner);
    if (control != 0 && form_.SelectsAllOnFocus(control)) {
      // After the mouse press that gave the focus has placed the cursor.
      QTimer::singleShot(0, this, [this, control] {
        QWidget* w = Widget(control);
        // The focus may have moved on by the time this runs. For an editable combo box it is the
        // inner line edit that has it, hence the ancestor test.
        if (w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()))) FocusControl(control);
      });
    }
  }
  // The event is only observed, so the widget still handles its own focus change.
  return QObject::eventFilter(watched, event);
}

DialogResult DialogBinder::Exec() {
  Refresh();
  // The timer fires once exec() runs its event loop, when the dialog is open. A focus of 0 leaves
  // the choice to the dialog.
  const int focus = form_.Focus();
  // The field a check sent the director back to: what he typed is selected,
  // so that typing again replaces it.
  QTimer::singleShot(0, this, [this, focus] {
    if (focus != 0) FocusControl(focus, true);
  });
  // Closing the window or pressing Escape counts as Cancel too.
  return dialog_.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace zelta
