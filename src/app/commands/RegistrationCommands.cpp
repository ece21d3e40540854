#include "app/commands/RegistrationCommands.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "app/commands/DialogBinder.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "ui_PilotDlg.h"
#include "ui_PlaneDlg.h"

namespace zelta {

namespace {

// Leaving the AMA field looks the number up in the roster (the form decides
// whether it fills anything). Opening the field's own list is not leaving it.
class LeaveWatcher : public QObject {
 public:
  LeaveWatcher(QObject* parent, std::function<void()> left) : QObject(parent), left_(std::move(left)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      left_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> left_;
};

// A group box greys with its fields (fast pilot registration leaves the
// address and contact groups out).
void GreyEmptyGroups(QDialog& dialog) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    bool any = false;
    for (QWidget* w : group->findChildren<QWidget*>()) {
      // Its own state, not the group's: the group may be grey from the last showing.
      if (DialogBinder::ControlOf(w) != 0 && w->isEnabledTo(group)) any = true;
    }
    group->setEnabled(any);
  }
}

RegistrationContext ContextOf(CZELTARaceApp& app) {
  return RegistrationContext{*app.Race(), app.GetRoster(), app.GetPrompter()};
}

}  // namespace

ShowPilotForm PilotDialog(QWidget* parent) {
  DialogHooks<Ui::PilotDlg, PilotForm> hooks;
  hooks.showing = [](Ui::PilotDlg& ui, QDialog& dialog, PilotForm& form, DialogBinder& binder) {
    // Choosing from a list is more than typing its text: an AMA number fills
    // the pilot's data from the roster, a city its state. The binder has taken
    // the text by the time these run.
    QObject::connect(ui.combo1026, &QComboBox::activated, &binder, [&form, &binder](int index) {
      if (index >= 0) form.ChooseAma(static_cast<size_t>(index));
      binder.Refresh();
    });
    QObject::connect(ui.combo1010, &QComboBox::activated, &binder, [&form, &binder](int index) {
      if (index >= 0) form.ChooseCity(static_cast<size_t>(index));
      binder.Refresh();
    });
    auto* leave = new LeaveWatcher(&binder, [&form, &binder] {
      form.LeaveAma();
      binder.Refresh();
    });
    ui.combo1026->lineEdit()->installEventFilter(leave);
    binder.Refresh();
    GreyEmptyGroups(dialog);
  };
  return DialogFor<Ui::PilotDlg, PilotForm>(parent, std::move(hooks));
}

ShowPlaneForm PlaneDialog(QWidget* parent) { return DialogFor<Ui::PlaneDlg, PlaneForm>(parent); }

namespace {
// A pilot registered or changed reaches the roster file at once, not only at
// the end of the run, so a crash loses none of the day's new pilots.
FlowResult StoreRoster(CZELTARaceApp& app, FlowResult result) {
  if (app.GetRoster().Changed()) app.GetRoster().Store(app.GetPrompter());
  return result;
}
}  // namespace

FlowResult RunRegisterPilot(CZELTARaceApp& app) {
  RegistrationContext ctx = ContextOf(app);
  return StoreRoster(app, RegisterPilot(ctx, PilotDialog(app.Frame())));
}

FlowResult RunModifyPilot(CZELTARaceApp& app, HALVOPilot& pilot) {
  RegistrationContext ctx = ContextOf(app);
  return StoreRoster(app, ModifyPilot(ctx, pilot, PilotDialog(app.Frame())));
}

FlowResult RunAddPlane(CZELTARaceApp& app, HALVOPilot& pilot) {
  RegistrationContext ctx = ContextOf(app);
  return AddPlane(ctx, pilot, PlaneDialog(app.Frame()));
}

FlowResult RunRegisterPlane(CZELTARaceApp& app) {
  RegistrationContext ctx = ContextOf(app);
  return RegisterPlane(ctx, PlaneDialog(app.Frame()));
}

FlowResult RunModifyPlane(CZELTARaceApp& app, HALVOPlane& plane) {
  RegistrationContext ctx = ContextOf(app);
  return ModifyPlane(ctx, plane, PlaneDialog(app.Frame()));
}

}  // namespace zelta
