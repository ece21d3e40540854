/*
 * Puts the matrix flows' forms on screen as Qt dialogs and connects the matrix commands to the
 * windows. A dialog factory returns a function that a flow calls with its form; the function shows
 * the dialog and, where there is a choice, hands back the answer. The command functions at the end
 * take the race from the application, run the core's flow with these dialogs over the main window,
 * and say whether a command is enabled. Swap and the two resets finish by telling the race's views
 * to redraw.
 */
#include "app/commands/MatrixCommands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <memory>
#include <utility>

#include "app/commands/DialogBinder.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "app/shell/Commands.h"
#include "common/Prompter.h"
#include "forms/RefreshHints.h"
#include "scoring/ResetCommands.h"
#include "ui_ConditionDlg.h"
#include "ui_IncludeWarningDlg.h"
#include "ui_MatrixDlg.h"
#include "ui_SwapPilotsDlg.h"

namespace zelta {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A box without that standard button gives null and is left alone.
void SetButtonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const std::string& text) {
  if (QPushButton* b = box->button(which)) b->setText(Q(text));
}

// The icon comes from the label's own style at that style's message box size, so it matches the
// platform's message boxes.
void SetIcon(QLabel* label, QStyle::StandardPixmap which) {
  QStyle* style = label->style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, label);
  label->setPixmap(style->standardIcon(which, nullptr, label).pixmap(size, size));
}

ShowMatrixDlg MatrixDialog(QWidget* parent) {
  DialogHooks<Ui::MatrixDlg, CMatrixDlg> hooks;
  hooks.made = [](Ui::MatrixDlg& ui, QDialog&, const CMatrixDlg& form) {
    SetButtonText(ui.buttonBox, QDialogButtonBox::Ok, form.Label(CMatrixDlg::kContinue));
    SetButtonText(ui.buttonBox, QDialogButtonBox::Cancel, form.Label(CMatrixDlg::kCancelMatrix));
  };
  return DialogFor<Ui::MatrixDlg, CMatrixDlg>(parent, std::move(hooks));
}

// The waiver and payment questions: each of the three buttons ends the
// dialog with its own answer; closing the dialog cancels the matrix.
ShowIncludeWarningDlg IncludeWarningDialog(QWidget* parent) {
  // The returned function can be called long after this one has ended. The QPointer turns null if
  // the parent is destroyed meanwhile, and the dialog then opens without a parent instead of using
  // a dangling pointer.
  return [parent = QPointer<QWidget>(parent)](CIncludeWarningDlg& form) {
    QDialog dialog(parent.data());
    Ui::IncludeWarningDlg ui;
    ui.setupUi(&dialog);
    dialog.setWindowTitle(Q(form.Caption()));
    ui.labelMessage->setText(Q(form.Message()));
    SetIcon(ui.labelIcon, QStyle::SP_MessageBoxQuestion);
    const std::pair<QDialogButtonBox::StandardButton, IncludeAnswer> buttons[] = {
        {QDialogButtonBox::Yes, IncludeAnswer::Yes},
        {QDialogButtonBox::No, IncludeAnswer::No},
        {QDialogButtonBox::Cancel, IncludeAnswer::CancelMatrix},
    };
    for (const auto& [which, answer] : buttons) {
      QPushButton* button = ui.buttonBox->button(which);
      // The answer's number does double duty: it is the control whose label the form supplies, and
      // below it is the result code the dialog ends with.
      button->setText(Q(form.Label(static_cast<int>(answer))));
      QObject::connect(button, &QPushButton::clicked, &dialog,
                       [&dialog, answer] { dialog.done(static_cast<int>(answer)); });
    }
    QPushButton* yes = ui.buttonBox->button(QDialogButtonBox::Yes);
    // Enter answers Yes unless the director moves to another button.
    yes->setDefault(true);
    yes->setFocus(Qt::OtherFocusReason);
    // Only the exact Yes and No codes count as those answers. Anything else, such as the code left
    // by Escape or the window's close button, stops the matrix.
    switch (dialog.exec()) {
      case static_cast<int>(IncludeAnswer::Yes):
        return IncludeAnswer::Yes;
      case static_cast<int>(IncludeAnswer::No):
        return IncludeAnswer::No;
      default:
        return IncludeAnswer::CancelMatrix;
    }
  };
}

// No plane, or a plane not safety checked: the reason and one way out.
ShowConditionDlg ConditionDialog(QWidget* parent) {
  return [parent = QPointer<QWidget>(parent)](CConditionDlg& form) {
    QDialog dialog(parent.data());
    Ui::ConditionDlg ui;
    ui.setupUi(&dialog);
    ui.labelFixedLine->setText(Q(CConditionDlg::FixedLine()));
    SetIcon(ui.labelIcon, QStyle::SP_MessageBoxWarning);
    SetButtonText(ui.buttonBox, QDialogButtonBox::Cancel, form.Label(CConditionDlg::kCancelMatrix));
    // The binder is declared after the dialog it refers to, so it is destroyed first when the
    // function returns.
    DialogBinder binder(dialog, form);
    binder.Exec();
  };
}

// The value labels name heats, pilot numbers or channels as the swap type says.
void ShowSwapLabels(QDialog& dialog, const CSwapPilotsDlg& form) {
  // Labels are found by object name, the word label followed by the control number, so control
  // 1290 would be label1290. A name the dialog does not have is skipped, which means a renamed
  // label in the .ui file would silently keep its old text.
  for (int control :
       {CSwapPilotsDlg::kFirstValueLabel, CSwapPilotsDlg::kSecondValueLabel, CSwapPilotsDlg::kRoundLabel,
        CSwapPilotsDlg::kFirstLaneLabel, CSwapPilotsDlg::kSecondLaneLabel}) {
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("label%1").arg(control)))
      label->setText(Q(form.Label(control)));
  }
}

}  // namespace

MatrixDialogs MatrixDialogsOver(QWidget* parent) {
  return MatrixDialogs{MatrixDialog(parent), IncludeWarningDialog(parent), ConditionDialog(parent)};
}

ShowSwapPilotsDlg SwapPilotsDialog(QWidget* parent) {
  DialogHooks<Ui::SwapPilotsDlg, CSwapPilotsDlg> hooks;
  hooks.showing = [](Ui::SwapPilotsDlg&, QDialog& dialog, CSwapPilotsDlg& form, DialogBinder& binder) {
    // After the binder has handed the click to the form (it connected first);
    // gone with the binder, as the dialog outlives this showing.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
      // The handler holds this showing's form by reference. Using the binder as context keeps
      // handlers from piling up and from reaching a form of an earlier showing.
      QObject::connect(radio, &QRadioButton::clicked, &binder,
                       [&dialog, &form] { ShowSwapLabels(dialog, form); });
    }
    // No click has happened yet, so the labels are filled once for the swap type the form starts
    // with.
    ShowSwapLabels(dialog, form);
  };
  return DialogFor<Ui::SwapPilotsDlg, CSwapPilotsDlg>(parent, std::move(hooks));
}

bool MatrixEnabled(const CZELTARaceApp& app) { return CanMatrix(app.Race()); }

Status RunMatrix(CZELTARaceApp& app) {
  HALVORaceDoc* race = app.Race();
  // With no race open there is nothing to build, and the caller gets a stopped status with no
  // message shown.
  if (!race) return Status::Stopped();
  Status result = MatrixCommand(*race, app.GetPrompter(), MatrixDialogsOver(app.Frame()),
                                app.StartFolder().toStdString());
  // Refusals and cancels were shown as they came; a failure is said here.
  if (result.failed()) app.GetPrompter().Error(MsgText(0, result.message()));
  return result;
}

// On false, enabled is left as it was, so the caller must not read it. Swap Pilots needs only an
// open race, while the resets depend on the selected heat.
bool HeatsMatrixCommandState(const CZELTARaceApp& app, int command, bool& enabled) {
  switch (command) {
    case cmd::kSwapPilots:
      enabled = app.Race() != nullptr;
      return true;
    case cmd::kResetRound:
      enabled = ResetRoundEnabled(app.SelectedHeat());
      return true;
    case cmd::kResetHeat:
      enabled = ResetHeatEnabled(app.SelectedHeat());
      return true;
    default:
      return false;
  }
}

bool RunHeatsMatrixCommand(CZELTARaceApp& app, int command) {
  // The command is checked before the race, so false means only that the command belongs to
  // someone else. With no race the command still counts as handled, though nothing runs.
  if (command != cmd::kSwapPilots && command != cmd::kResetRound && command != cmd::kResetHeat) return false;
  HALVORaceDoc* race = app.Race();
  if (!race) return true;
  // What the flows return is not looked at, so the redraw after the switch is sent even when the
  // director cancels.
  switch (command) {
    case cmd::kSwapPilots:
      SwapPilotsCommand(*race, app.GetPrompter(), SwapPilotsDialog(app.Frame()));
      break;
    case cmd::kResetRound:
      ResetRound(*race, app.SelectedHeat(), app.GetPrompter());
      break;
    case cmd::kResetHeat:
      ResetHeat(*race, app.SelectedHeat(), app.GetPrompter());
      break;
  }
  // Totals, low times and each pilot's lane are worked out from the heats:
  // the Pilots window shows them again, in their new order, at once.
  race->Notify(ViewTarget::Race, kHintRedraw);
  return true;
}

}  // namespace zelta
