#pragma once
// Shows a core form in its Qt Designer dialog. Every input widget carries its
// control number at the end of its object name ("edit1001", "check1240"); the
// binder fills the widgets from the form, hands each edit to the form's typing
// rules and shows back whatever the form then holds: texts, checks, enabled,
// visible and read-only states, drop-down items and rows, the focus. The
// dialog holds no rule of its own; the command flow runs the form's check on
// OK and shows the form again, at the field at fault, when it does not pass.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "forms/Form.h"
#include "qtui/FontWidths.h"

class QLabel;

namespace zelta {

class DialogBinder : public QObject {
  Q_OBJECT
 public:
  // The dialog must already hold its widgets (setupUi).
  DialogBinder(QDialog& dialog, Form& form);

  // Fills the widgets from the form, puts the focus where the form says and
  // runs the dialog: Ok when the director confirmed, Cancel otherwise.
  DialogResult Exec();
  // Shows what the form holds now.
  void Refresh();

  // The widget bound to a control number, or null.
  QWidget* Widget(int control) const;
  // The control number at the end of an object name, or 0.
  static int ControlOf(const QObject* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Bind(QWidget* widget, int control);
  void Edited(int control, const QString& text);
  void Clicked(int control, bool on);
  void FocusControl(int control, bool selectAll = false);

  QDialog& dialog_;
  Form& form_;
  std::map<int, QPointer<QWidget>> widgets_;
  std::vector<QPointer<QLabel>> buddyLabels_;
  bool refreshing_ = false;
};

// What a dialog needs beyond its bindings: `made` runs once, when the dialog
// is first made (texts the .ui cannot hold, the default button); `showing`
// runs at every showing, with the binder in place and before the dialog opens
// (connections that last as long as this showing, texts that follow the form).
template <class Ui, class F>
struct DialogHooks {
  std::function<void(Ui&, QDialog&, const F&)> made;
  std::function<void(Ui&, QDialog&, F&, DialogBinder&)> showing;
};

// The callback a command flow takes to show a form: each call shows the same
// dialog again, where and as large as the director left it (a form that
// comes back after a failed check must not jump across the screen).
template <class Ui, class F>
std::function<DialogResult(F&)> DialogFor(QWidget* parent, DialogHooks<Ui, F> hooks = {}) {
  struct State {
    std::unique_ptr<QDialog> dialog;
    std::unique_ptr<Ui> ui;
    std::optional<QRect> left;  // frame position and size at the end of the last showing
    QSize hint;                 // what its texts needed then
  };
  auto state = std::make_shared<State>();
  return [state, parent = QPointer<QWidget>(parent), hooks = std::move(hooks)](F& form) {
    if (!state->dialog) {
      state->dialog = std::make_unique<QDialog>(parent.data());
      state->ui = std::make_unique<Ui>();
      state->ui->setupUi(state->dialog.get());
      ScaleLabelWidths(state->dialog.get());
      if (hooks.made) hooks.made(*state->ui, *state->dialog, form);
    }
    QDialog& dialog = *state->dialog;
    DialogBinder binder(dialog, form);
    if (hooks.showing) hooks.showing(*state->ui, dialog, form, binder);
    // A window the director moved or sized by hand is not marked as placed,
    // so a dialog shown again would be centred and sized afresh: placing it
    // here marks it.
    if (state->left) {
      // Larger by what this showing's texts need beyond the last one's (a
      // longer plane name, say), else as the director left it.
      const QSize more = (dialog.sizeHint() - state->hint).expandedTo(QSize(0, 0));
      dialog.resize(state->left->size() + more);
      dialog.move(state->left->topLeft());
    }
    const DialogResult result = binder.Exec();
    state->left = QRect(dialog.pos(), dialog.size());
    state->hint = dialog.sizeHint();
    return result;
  };
}

}  // namespace zelta
