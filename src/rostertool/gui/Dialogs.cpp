/*
 * Builds the widgets for the operation choice, the file names and the About box, and moves values
 * between them and the core's forms. In the file dialogs an edit goes to the form at once, while a
 * browse result goes into the form first and is then read back into both fields, because a chosen
 * input can also propose an output. OK copies the widgets' values into the form before the dialog
 * ends. The forms are held by reference, so a form must outlive its dialog.
 */
#include "rostertool/gui/Dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Texts.h"
#include "rostertool/core/RosterTexts.h"
#include "rostertool/gui/RosterToolIcon.h"

namespace zelta {

namespace {
QString Qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

CRosterToolDlg::CRosterToolDlg(rostertool::MainForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(Qs(form_.Caption()));
  setWindowIcon(RosterToolIcon());

  auto* group = new QGroupBox(QStringLiteral("Operation"), this);
  auto* exportRadio = new QRadioButton(QStringLiteral("Export"), group);
  auto* importRadio = new QRadioButton(QStringLiteral("Import"), group);
  exportRadio->setObjectName(QStringLiteral("exportRadio"));
  importRadio->setObjectName(QStringLiteral("importRadio"));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(exportRadio);
  groupLayout->addWidget(importRadio);
  choice_ = new QButtonGroup(this);
  // The button ids are the values of MainForm::Choice, 0 for export and 1 for import, so accept
  // can pass checkedId on unchanged.
  choice_->addButton(exportRadio, 0);
  choice_->addButton(importRadio, 1);
  (form_.Choice() == 1 ? importRadio : exportRadio)->setChecked(true);

  // There is no system menu to add the About item to on every desktop, so it
  // is a button beside OK and Cancel and the dialog's context menu as well.
  const QString aboutText = QString::fromUtf8(Text(rostertool::text::kAboutItem));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* aboutButton = buttons->addButton(aboutText, QDialogButtonBox::HelpRole);
  aboutButton->setObjectName(QStringLiteral("aboutButton"));
  // A push button in a QDialog is auto-default and would take over the Enter key while it has the
  // focus.
  aboutButton->setAutoDefault(false);
  connect(aboutButton, &QPushButton::clicked, this, &CRosterToolDlg::ShowAbout);
  connect(buttons, &QDialogButtonBox::accepted, this, &CRosterToolDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CRosterToolDlg::reject);

  auto* about = new QAction(aboutText, this);
  about->setObjectName(QStringLiteral("aboutAction"));
  connect(about, &QAction::triggered, this, &CRosterToolDlg::ShowAbout);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  addAction(separator);
  addAction(about);
  // With this policy Qt builds the context menu from the widget's own actions, so the separator
  // and the About action added above need no menu code.
  setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

void CRosterToolDlg::accept() {
  // checkedId is -1 when no button is checked, a value MainForm::Validate turns down. The choice
  // has to be stored before QDialog::accept ends the dialog.
  form_.SetChoice(choice_->checkedId());
  QDialog::accept();
}

void CRosterToolDlg::ShowAbout() {
  CAboutDlg about(this);
  about.exec();
}

CFileNamesDlg::CFileNamesDlg(rostertool::FileForm& form, BrowseFunction browse,
                             const QString& inputBrowseText, const QString& outputBrowseText, QWidget* parent)
    : QDialog(parent), form_(form), browse_(std::move(browse)) {
  setWindowTitle(Qs(form_.Caption()));
  input_ = new QLineEdit(this);
  output_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("inputEdit"));
  output_->setObjectName(QStringLiteral("outputEdit"));
  input_->setMinimumWidth(360);
  auto* inputBrowse = new QPushButton(inputBrowseText, this);
  auto* outputBrowse = new QPushButton(outputBrowseText, this);
  inputBrowse->setObjectName(QStringLiteral("inputBrowse"));
  outputBrowse->setObjectName(QStringLiteral("outputBrowse"));
  // Together with the explicit default on OK below, this keeps Enter from opening a file chooser.
  inputBrowse->setAutoDefault(false);
  outputBrowse->setAutoDefault(false);

  // textEdited reports edits by the user and not setText, so ShowForm can fill the fields without
  // writing back into the form.
  connect(input_, &QLineEdit::textEdited, this,
          [this](const QString& t) { form_.SetText(form_.InputControl(), t.toStdString()); });
  connect(output_, &QLineEdit::textEdited, this,
          [this](const QString& t) { form_.SetText(form_.OutputControl(), t.toStdString()); });
  connect(inputBrowse, &QPushButton::clicked, this, [this] { Browse(true); });
  connect(outputBrowse, &QPushButton::clicked, this, [this] { Browse(false); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFileNamesDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFileNamesDlg::reject);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Input Filename"), this), 0, 0, 1, 2);
  grid->addWidget(input_, 1, 0);
  grid->addWidget(inputBrowse, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Output Filename"), this), 2, 0, 1, 2);
  grid->addWidget(output_, 3, 0);
  grid->addWidget(outputBrowse, 3, 1);
  grid->addWidget(buttons, 4, 0, 1, 2);
  // Comes last because it needs both fields; it brings back the names a reused form still holds.
  ShowForm();
}

void CFileNamesDlg::showEvent(QShowEvent* e) {
  // The focus follows the form at each showing; a focus on anything but the output control goes to
  // the input field.
  QDialog::showEvent(e);
  (form_.Focus() == form_.OutputControl() ? output_ : input_)->setFocus();
}

void CFileNamesDlg::ShowForm() {
  input_->setText(Qs(form_.Input()));
  output_->setText(Qs(form_.Output()));
}

// The form decides what a chosen path changes. A cancelled chooser gives an empty path, which the
// form ignores, and ShowForm then rewrites the same texts.
void CFileNamesDlg::Browse(bool input) {
  const rostertool::BrowseRequest req = input ? form_.InputBrowse() : form_.OutputBrowse();
  const std::string chosen = browse_(this, Qs(req.title), Qs(req.extension)).toStdString();
  if (input) {
    form_.InputChosen(chosen);
  } else {
    form_.OutputChosen(chosen);
  }
  ShowForm();
}

// Reads both fields again because text set by setText sends no textEdited; the form thus matches
// what is on the screen, whichever way it got there.
void CFileNamesDlg::accept() {
  form_.SetText(form_.InputControl(), input_->text().toStdString());
  form_.SetText(form_.OutputControl(), output_->text().toStdString());
  QDialog::accept();
}

CExportDlg::CExportDlg(rostertool::FileForm& form, BrowseFunction browse, QWidget* parent)
    : CFileNamesDlg(form, std::move(browse), QStringLiteral("Browse "), QStringLiteral("Browse"), parent) {}

CImportDlg::CImportDlg(rostertool::FileForm& form, BrowseFunction browse, QWidget* parent)
    : CFileNamesDlg(form, std::move(browse), QStringLiteral("Browse"), QStringLiteral("Browse"), parent) {}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About RosterTool"));
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("iconLabel"));
  // 48 is one of the sizes RosterToolIcon draws.
  icon->setPixmap(RosterToolIcon().pixmap(48, 48));
  auto* version = new QLabel(QString::fromUtf8(Text(rostertool::text::kVersion)), this);
  version->setObjectName(QStringLiteral("versionLabel"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
  // Created without a parent; addLayout below hands it over to the dialog's layout, which then
  // owns it.
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addSpacing(12);
  row->addWidget(version, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace zelta
