#include "app/MatrixCommands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <memory>
#include <utility>

#include "app/CMainFrame.h"
#include "app/CZELTARaceApp.h"
#include "app/Commands.h"
#include "app/DialogBinder.h"
#include "forms/RefreshHints.h"
#include "scoring/ResetCommands.h"
#include "ui_ConditionDlg.h"
#include "ui_IncludeWarningDlg.h"
#include "ui_MatrixDlg.h"
#include "ui_SwapPilotsDlg.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A dialog made at its first showing and shown again in the same place for
// every later one (a form that did not pass comes back where it was).
template <class Ui>
struct KeptDialog {
  std::unique_ptr<QDialog> dialog;
  std::unique_ptr<Ui> ui;

  void Make(QWidget* parent) {
    if (dialog) return;
    dialog = std::make_unique<QDialog>(parent);
    ui = std::make_unique<Ui>();
    ui->setupUi(dialog.get());
  }
};

void SetButtonText(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const std::string& text) {
  if (QPushButton* b = box->button(which)) b->setText(Q(text));
}

void SetIcon(QLabel* label, QStyle::StandardPixmap which) {
  QStyle* style = label->style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, label);
  label->setPixmap(style->standardIcon(which, nullptr, label).pixmap(size, size));
}

ShowMatrixDlg MatrixDialog(QWidget* parent) {
  auto state = std::make_shared<KeptDialog<Ui::MatrixDlg>>();
  return [state, parent = QPointer<QWidget>(parent)](CMatrixDlg& form) {
    state->Make(parent.data());
    QDialogButtonBox* box = state->ui->buttonBox;
    SetButtonText(box, QDialogButtonBox::Ok, form.Label(CMatrixDlg::kContinue));
    SetButtonText(box, QDialogButtonBox::Cancel, form.Label(CMatrixDlg::kCancelMatrix));
    DialogBinder binder(*state->dialog, form);
    return binder.Exec();
  };
}

// The waiver and payment questions: each of the three buttons ends the
// dialog with its own answer; closing the dialog cancels the matrix.
ShowIncludeWarningDlg IncludeWarningDialog(QWidget* parent) {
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
      button->setText(Q(form.Label(static_cast<int>(answer))));
      QObject::connect(button, &QPushButton::clicked, &dialog,
                       [&dialog, answer] { dialog.done(static_cast<int>(answer)); });
    }
    QPushButton* yes = ui.buttonBox->button(QDialogButtonBox::Yes);
    yes->setDefault(true);
    yes->setFocus(Qt::OtherFocusReason);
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
    DialogBinder binder(dialog, form);
    binder.Exec();
  };
}

// The value labels name heats, pilot numbers or channels as the swap type says.
void ShowSwapLabels(QDialog& dialog, const CSwapPilotsDlg& form) {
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
  auto state = std::make_shared<KeptDialog<Ui::SwapPilotsDlg>>();
  return [state, parent = QPointer<QWidget>(parent)](CSwapPilotsDlg& form) {
    state->Make(parent.data());
    QDialog& dialog = *state->dialog;
    DialogBinder binder(dialog, form);
    // After the binder has handed the click to the form (it connected first);
    // gone with the binder, as the dialog outlives this showing.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
      QObject::connect(radio, &QRadioButton::clicked, &binder,
                       [&dialog, &form] { ShowSwapLabels(dialog, form); });
    }
    ShowSwapLabels(dialog, form);
    return binder.Exec();
  };
}

bool MatrixEnabled(const CZELTARaceApp& app) { return CanMatrix(app.Race()); }

int RunMatrix(CZELTARaceApp& app) {
  HALVORaceDoc* race = app.Race();
  if (!race) return 0;
  return MatrixCommand(*race, app.GetPrompter(), MatrixDialogsOver(app.Frame()),
                       app.StartFolder().toStdString());
}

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
  if (command != cmd::kSwapPilots && command != cmd::kResetRound && command != cmd::kResetHeat) return false;
  HALVORaceDoc* race = app.Race();
  if (!race) return true;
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
