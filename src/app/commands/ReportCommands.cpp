#include "app/commands/ReportCommands.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/commands/DialogBinder.h"
#include "app/lists/HALVOHeatView.h"
#include "app/lists/HALVOPilotView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CZELTARaceApp.h"
#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "reports/HeatReports.h"
#include "reports/PilotReports.h"
#include "reports/ReportTexts.h"
#include "ui_DetailPilotDlg.h"
#include "ui_HeatPrintTypeDlg.h"
#include "ui_HtmlDispositionDlg.h"
#include "ui_PrintHeatsDlg.h"
#include "ui_PrintOnlyChangedDlg.h"
#include "ui_PrintReminderDlg.h"
#include "ui_RoundCountDlg.h"
#include "ui_SelectPilotPrintDlg.h"

namespace zelta {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

// A group box whose fields the form hides all goes with them (the wing flags
// of a heat cards print); the dialog's fixed-size layout then shrinks to
// what is left.
void HideEmptyGroups(QDialog& dialog) {
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    bool bound = false, shown = false;
    for (QWidget* w : group->findChildren<QWidget*>()) {
      if (DialogBinder::ControlOf(w) == 0) continue;
      bound = true;
      if (w->isVisibleTo(group)) shown = true;
    }
    if (bound) group->setVisible(shown);
  }
}

// A report dialog: made on first use and shown again for a form that comes
// back. `dress` fills what the .ui cannot know (texts from the texts table).
template <class Ui, class F>
std::function<DialogResult(F&)> ReportDialog(QWidget* parent,
                                             std::function<void(Ui&, QDialog&, const F&)> dress = {}) {
  DialogHooks<Ui, F> hooks;
  hooks.made = std::move(dress);
  hooks.showing = [](Ui&, QDialog& dialog, F&, DialogBinder& binder) {
    binder.Refresh();
    HideEmptyGroups(dialog);
  };
  return DialogFor<Ui, F>(parent, std::move(hooks));
}

// The paper name stands out: bold, and the next standard size up from the
// dialog's own.
QFont PaperFont(const QFont& base) {
  QFont font = base;
  font.setBold(true);
  if (base.pointSizeF() > 0) {
    double next = base.pointSizeF() + 1;
    for (int size : QFontDatabase::standardSizes()) {
      if (size > base.pointSizeF()) {
        next = size;
        break;
      }
    }
    font.setPointSizeF(next);
  } else {
    font.setPixelSize(base.pixelSize() + 2);
  }
  return font;
}

// The director's answers reach the core through the application's prompter;
// a message box that comes up while pages are written (a picture missing,
// the save reminder) shows the ordinary pointer, and the wait cursor comes
// back after it.
class ReportPrompter : public Prompter {
 public:
  explicit ReportPrompter(Prompter& inner) : inner_(inner) {}
  ~ReportPrompter() override { SetWaiting(false); }
  ReportPrompter(const ReportPrompter&) = delete;
  ReportPrompter& operator=(const ReportPrompter&) = delete;

  MsgAnswer Message(MsgIcon icon, MsgButtons buttons, const MsgText& msg) override {
    const bool waiting = waiting_;
    if (waiting) QApplication::restoreOverrideCursor();
    const MsgAnswer answer = inner_.Message(icon, buttons, msg);
    if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
    return answer;
  }

  void SetWaiting(bool on) {
    if (on == waiting_) return;
    waiting_ = on;
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  }

 private:
  Prompter& inner_;
  bool waiting_ = false;
};

// One report command's dialogs and prompter, over the main window.
class ReportRun {
 public:
  ReportRun(CZELTARaceApp& app, HALVORaceDoc& race)
      : app_(app), prompter_(app.GetPrompter()), ui_(ReportDialogs(app.Frame())), ctx_{race, prompter_, ui_} {
    ctx_.pictures = ProgramDataFolder("img");
    ui_.waitCursor = [this](bool on) { prompter_.SetWaiting(on); };
  }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  ReportContext& Context() { return ctx_; }

  // Pages to be printed now go to the printer in the order written; "Keep
  // Files" leaves them in the html folder.
  ReportOutcome Finish(ReportOutcome outcome) {
    if (outcome.end == ReportEnd::Written && outcome.printNow && !outcome.written.empty())
      app_.PrintPages(outcome.written, outcome.name);
    return outcome;
  }

 private:
  CZELTARaceApp& app_;
  ReportPrompter prompter_;
  ReportUi ui_;
  ReportContext ctx_;
};

}  // namespace

ReportUi ReportDialogs(QWidget* parent) {
  ReportUi ui;
  ui.disposition = ReportDialog<Ui::HtmlDispositionDlg, HtmlDispositionForm>(parent);
  ui.reminder = ReportDialog<Ui::PrintReminderDlg, PrintReminderForm>(
      parent, [](Ui::PrintReminderDlg& dlg, QDialog& dialog, const PrintReminderForm&) {
        dlg.labelUsually->setText(Q(zelta::Text(report_text::kReminderText1)));
        dlg.labelCheckPaper->setText(Q(zelta::Text(report_text::kReminderText2)));
        dlg.label1290->setFont(PaperFont(dialog.font()));
      });
  ui.onlyChanged = ReportDialog<Ui::PrintOnlyChangedDlg, PrintOnlyChangedForm>(parent);
  ui.heatPrintType = ReportDialog<Ui::HeatPrintTypeDlg, HeatPrintTypeForm>(
      parent, [](Ui::HeatPrintTypeDlg& dlg, QDialog&, const HeatPrintTypeForm& form) {
        dlg.labelProse->setText(Q(form.Prose()));
      });
  ui.detailPilot = ReportDialog<Ui::DetailPilotDlg, DetailPilotForm>(
      parent, [](Ui::DetailPilotDlg& dlg, QDialog&, const DetailPilotForm& form) {
        dlg.labelProse->setText(Q(form.Prose()));
      });
  ui.printHeats = ReportDialog<Ui::PrintHeatsDlg, PrintHeatsForm>(parent);
  ui.selectPilotPrint = ReportDialog<Ui::SelectPilotPrintDlg, SelectPilotPrintForm>(parent);
  ui.roundCount = ReportDialog<Ui::RoundCountDlg, RoundCountForm>(
      parent, [](Ui::RoundCountDlg& dlg, QDialog&, const RoundCountForm& form) {
        dlg.labelRounds->setText(Q(form.Label()));
      });
  ui.waitCursor = [](bool on) {
    if (on) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  };
  return ui;
}

ReportOutcome RunPrintHeats(CZELTARaceApp& app, HALVOHeatView& view) {
  HALVORaceDoc& race = view.Race();
  HeatsWindowState window;
  window.displayMode = view.DisplayMode();
  window.classFilter = view.ClassFilter();
  for (const HeatPlace& place : view.Rows()) {
    if (const HALVOHeat* heat = HeatAt(race, place)) window.rows.push_back(heat);
  }
  window.wingFlagChoice = view.WingFlagChoice();
  ReportRun run(app, race);
  ReportOutcome outcome = PrintHeats(run.Context(), window);
  view.SetWingFlagChoice(window.wingFlagChoice);
  return run.Finish(std::move(outcome));
}

ReportOutcome RunPrintPilotListing(CZELTARaceApp& app, HALVOPilotView& view) {
  PilotsWindowState& window = view.ReportState();
  window.rows = view.Rows();
  window.sortColumn = view.SortColumn();
  ReportRun run(app, view.Race());
  return run.Finish(PrintPilotListing(run.Context(), window));
}

ReportOutcome RunPrintPilotCards(CZELTARaceApp& app, HALVOPilotView& view) {
  ReportRun run(app, view.Race());
  return run.Finish(PrintPilotCards(run.Context(), view.Rows()));
}

}  // namespace zelta
