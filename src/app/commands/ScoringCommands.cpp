#include "app/commands/ScoringCommands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/commands/DialogBinder.h"
#include "app/commands/FormSpinBox.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "qtui/QtPrompter.h"
#include "ui_EnterResultsDlg.h"
#include "ui_EnterScoresDlg.h"
#include "ui_FlyOffPointsDlg.h"
#include "ui_VerifyScoresDlg.h"

namespace zelta {

namespace {

// Enter confirms from any field: OK stays the default button however the
// director moved through the dialog.
void MakeOkDefault(QDialog& dialog) {
  if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setDefault(true);
  }
}

// The first shown field of a column of lane rows (controls first to first +
// lanes - 1) takes the focus once the dialog is up, with its text selected
// as a tab into it selects it.
void FocusFirstShown(DialogBinder& binder, const Form& form, int first, int lanes) {
  for (int lane = 0; lane < lanes; ++lane) {
    if (!form.Visible(first + lane)) continue;
    QTimer::singleShot(0, &binder, [w = QPointer<QWidget>(binder.Widget(first + lane))] {
      if (!w) return;
      w->setFocus(Qt::TabFocusReason);
      // It may have had the focus already, from the window's activation.
      if (auto* spin = qobject_cast<FormSpinBox*>(w.data())) spin->selectAll();
    });
    return;
  }
}

// A scoring dialog, made once per command; OK answers Enter from any field.
// prepare runs on each showing, with the binder in place.
template <class Ui, class F>
ShowForm<F> ScoringDialog(QWidget* parent, std::function<void(Ui&, F&, DialogBinder&)> prepare = {}) {
  DialogHooks<Ui, F> hooks;
  hooks.made = [](Ui&, QDialog& dialog, const F&) { MakeOkDefault(dialog); };
  if (prepare) {
    hooks.showing = [prepare = std::move(prepare)](Ui& ui, QDialog&, F& form, DialogBinder& binder) {
      prepare(ui, form, binder);
    };
  }
  return DialogFor<Ui, F>(parent, std::move(hooks));
}

}  // namespace

EnterResultsUi ResultsDialogs(QWidget* parent) {
  EnterResultsUi ui;
  ui.enterResults = ScoringDialog<Ui::EnterResultsDlg, EnterResultsForm>(
      parent, [](Ui::EnterResultsDlg&, EnterResultsForm& form, DialogBinder& binder) {
        // A heat is typed from the stopwatch sheet, lane 1's time first; a
        // check that named no field leaves the director there as well.
        if (form.Focus() == 0)
          FocusFirstShown(binder, form, EnterResultsForm::kMinutes, EnterResultsForm::kLanes);
      });
  ui.verifyScores = ScoringDialog<Ui::VerifyScoresDlg, VerifyPilotScoresForm>(
      parent, [](Ui::VerifyScoresDlg& dlg, VerifyPilotScoresForm&, DialogBinder&) {
        dlg.labelPrompt->setText(QString::fromUtf8(VerifyPilotScoresForm::Prompt()));
      });
  ui.enterScores = ScoringDialog<Ui::EnterScoresDlg, EnterPilotScoresForm>(
      parent, [](Ui::EnterScoresDlg& dlg, EnterPilotScoresForm& form, DialogBinder& binder) {
        dlg.labelPrompt->setText(QString::fromUtf8(EnterPilotScoresForm::Prompt()));
        if (form.Focus() == 0)
          FocusFirstShown(binder, form, EnterPilotScoresForm::kPoints, EnterResultsForm::kLanes);
      });
  return ui;
}

ShowForm<FlyOffPointsForm> FlyOffPointsDialog(QWidget* parent) {
  return ScoringDialog<Ui::FlyOffPointsDlg, FlyOffPointsForm>(
      parent, [](Ui::FlyOffPointsDlg&, FlyOffPointsForm& form, DialogBinder& binder) {
        if (form.Focus() == 0) FocusFirstShown(binder, form, FlyOffPointsForm::kPoints, 1);
      });
}

EnterResultsOutcome RunEnterResults(CZELTARaceApp& app, HALVOHeat* heat) {
  HALVORaceDoc* race = app.Race();
  if (!race || !EnterResultsEnabled(heat)) return EnterResultsOutcome::NoHeat;
  // The save reminder waits until the heat is stored and the windows show it;
  // keys typed on meanwhile were meant for the next heat and go nowhere.
  race->HoldSaveReminder(true);
  const EnterResultsOutcome outcome =
      EnterResults(*race, heat, app.GetPrompter(), ResultsDialogs(app.Frame()));
  race->HoldSaveReminder(false);
  DropQueuedKeys();
  if (app.Race() == race) race->AskDueReminder(app.GetPrompter());
  return outcome;
}

bool RunFlyOffPoints(CZELTARaceApp& app, HALVOPilot& pilot) {
  HALVORaceDoc* race = app.Race();
  if (!FlyOffPointsEnabled(race, &pilot)) return false;
  return SetFlyOffPoints(*race, pilot, app.GetPrompter(), FlyOffPointsDialog(app.Frame()));
}

void InstallScoringCommands(CZELTARaceApp& app) {
  CMainFrame* frame = app.Frame();
  if (!frame) return;
  frame->SetHandler(cmd::kFinish, {[&app] { FinishRace(app.Race(), app.GetPrompter()); },
                                   [&app] { return FinishEnabled(app.Race()); },
                                   {}});
}

}  // namespace zelta
