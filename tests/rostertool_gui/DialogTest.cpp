/*
 * Tests RosterTool from its dialogs down to the built program. Dialog tests either click through a
 * dialog object directly or let RunRosterTool or BrowseForFile block while a WindowDirector plays
 * queued steps, matched by the dialog's class name. The first step therefore has to be queued
 * before the blocking call. Questions and most file choosers are answered from scripts, and the
 * messages are compared afterwards. The program tests start the binary as a separate process and
 * judge it by exit status, error output and the files it leaves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/Prompter.h"
#include "rostertool/core/CommandLine.h"
#include "rostertool/gui/BrowseForFile.h"
#include "rostertool/gui/DialogUi.h"
#include "rostertool/gui/Dialogs.h"
#include "support/MessageNumbers.h"
#include "support/RunProgram.h"
#include "support/ScratchFolder.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

QString QPath(const ScratchFolder& f, const std::string& name) { return QString::fromStdString(f / name); }

// A scripted file chooser that records what it was asked.
struct FakeBrowse {
  // Taken from the front, one per call. An empty string, or no answer left, is what a cancelled
  // chooser returns.
  std::vector<QString> answers;
  std::vector<QString> asked;  // "title|extension"
  // The returned function points back to this object, so the object must stay in place and outlive
  // the dialog that calls it.
  BrowseFunction Function() {
    return [this](QWidget*, const QString& title, const QString& ext) {
      asked.push_back(title + "|" + ext);
      QString a = answers.empty() ? QString() : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
  }
};

}  // namespace

TEST(RosterToolDialogTest, BrowseFillsTheNamesAndProposesTheOutput) {
  rostertool::FileForm exportForm(rostertool::Operation::Export);
  FakeBrowse browse;
  browse.answers = {"/data/ZELTA_Pilots.HLV", "/data/picked.csv", "/data/second.hlv", ""};
  CExportDlg dlg(exportForm, browse.Function());
  EXPECT_EQ(dlg.windowTitle(), "Export");
  EXPECT_EQ(Control<QPushButton>(&dlg, "inputBrowse")->text(), "Browse ");
  EXPECT_EQ(Control<QPushButton>(&dlg, "outputBrowse")->text(), "Browse");

  Control<QPushButton>(&dlg, "inputBrowse")->click();
  EXPECT_EQ(Control<QLineEdit>(&dlg, "inputEdit")->text(), "/data/ZELTA_Pilots.HLV");
  // The output was empty, so the input's path is proposed with the extension changed from .HLV to
  // .csv.
  EXPECT_EQ(Control<QLineEdit>(&dlg, "outputEdit")->text(), "/data/ZELTA_Pilots.csv");
  Control<QPushButton>(&dlg, "outputBrowse")->click();
  EXPECT_EQ(Control<QLineEdit>(&dlg, "outputEdit")->text(), "/data/picked.csv");
  Control<QPushButton>(&dlg, "inputBrowse")->click();  // the output holds a name: left alone
  EXPECT_EQ(Control<QLineEdit>(&dlg, "inputEdit")->text(), "/data/second.hlv");
  EXPECT_EQ(Control<QLineEdit>(&dlg, "outputEdit")->text(), "/data/picked.csv");
  Type(Control<QLineEdit>(&dlg, "inputEdit"), "/typed.hlv");
  Control<QPushButton>(&dlg, "inputBrowse")->click();  // cancelled: what was typed stays
  EXPECT_EQ(Control<QLineEdit>(&dlg, "inputEdit")->text(), "/typed.hlv");
  EXPECT_EQ(browse.asked, (std::vector<QString>{"Open Pilot File|.hlv", "Open CSV File|.csv",
                                                "Open Pilot File|.hlv", "Open Pilot File|.hlv"}));

  rostertool::FileForm importForm(rostertool::Operation::Import);
  FakeBrowse browse2;
  browse2.answers = {"/in/club.csv", "/out/roster.hlv"};
  CImportDlg imp(importForm, browse2.Function());
  EXPECT_EQ(imp.windowTitle(), "Import");
  Type(Control<QLineEdit>(&imp, "outputEdit"), "x");  // one character still counts as empty
  Control<QPushButton>(&imp, "inputBrowse")->click();
  EXPECT_EQ(Control<QLineEdit>(&imp, "outputEdit")->text(), "/in/club.hlv");
  Control<QPushButton>(&imp, "outputBrowse")->click();
  EXPECT_EQ(Control<QLineEdit>(&imp, "outputEdit")->text(), "/out/roster.hlv");
  EXPECT_EQ(browse2.asked, (std::vector<QString>{"Open CSV File|.csv", "Open Pilot File|.hlv"}));
}

// The whole program run through its dialogs: every check of the names, the
// replace question, one export, and the end.
TEST(RosterToolDialogTest, ExportFlowChecksNamesAndEndsAfterOneExport) {
  ScratchFolder f;
  // One pilot in the race program's layout: count, class record, body.
  std::string roster("\x01\x00\xFF\xFF\x64\x00\x0A\x00HALVOPilot", 18);
  // The length 18 given above counts 8 header bytes and the 10 letters of HALVOPilot. Without it
  // the string would end at the first zero byte, the second in the header.
  auto i32 = [&](int v) { roster.append(reinterpret_cast<const char*>(&v), 4); };
  // One length byte precedes the text, so this form cannot describe more than 255 characters.
  auto str = [&](const std::string& s) {
    roster += static_cast<char>(s.size());
    roster += s;
  };
  // The body has no field names, so the order and number of these calls are the layout, and one
  // value more or less shifts everything after it. The pilot number 42 is the last of the eleven
  // texts here but the first column of the CSV expected below.
  for (int k = 0; k < 7; ++k) i32(1);
  for (const char* s : {"Ames", "Al", "", "", "", "", "", "", "", "", "42"}) str(s);
  for (int k = 0; k < 12; ++k) i32(3);
  for (int k = 0; k < 5; ++k) str("");
  str("cat");
  str("DQ");
  for (int k = 0; k < 33; ++k) str(" ");
  for (int v : {33, 100, 7, 9}) i32(v);
  f.Write("r.hlv", roster);
  f.Write("out.csv", "old");

  NumberCheckingPrompter prompter;
  // Both answers go to the replace question, which is asked twice: No returns to the dialog and
  // Yes lets the export run.
  prompter.No().Yes();
  DialogUi ui;
  auto fill = [&](const std::string& in, const std::string& out) {
    // The step runs after fill has returned, so it copies the names and holds just the folder by
    // reference. An empty name clears the field, where QPath would give a path.
    return [&f, in, out](QDialog* d) {
      Type(Control<QLineEdit>(d, "inputEdit"), in.empty() ? QString() : QPath(f, in));
      Type(Control<QLineEdit>(d, "outputEdit"), out.empty() ? QString() : QPath(f, out));
      Press(d, QDialogButtonBox::Ok);
    };
  };
  WindowDirector driver;
  // Each rejected pair of names brings the export dialog back, so it is played five times. With
  // both names empty the one complaint is about the input, so that is checked first.
  driver
      .Then("CRosterToolDlg",
            [](QDialog* d) {
              EXPECT_EQ(d->windowTitle(), "RosterTool");
              EXPECT_TRUE(d->findChild<QRadioButton*>("exportRadio")->isChecked());
              Press(d, QDialogButtonBox::Ok);
            })
      .Then("CExportDlg", fill("", ""))
      .Then("CExportDlg", fill("r.hlv", ""))
      .Then("CExportDlg", fill("missing.hlv", "out.csv"))
      .Then("CExportDlg", fill("r.hlv", "out.csv"))  // replace? No
      .Then("CExportDlg", [&](QDialog* d) {          // shown again as typed; replace? Yes
        EXPECT_EQ(Control<QLineEdit>(d, "inputEdit")->text(), QPath(f, "r.hlv"));
        EXPECT_EQ(Control<QLineEdit>(d, "outputEdit")->text(), QPath(f, "out.csv"));
        Press(d, QDialogButtonBox::Ok);
      });
  EXPECT_EQ(rostertool::ExitStatus(rostertool::RunRosterTool(ui, prompter)), 0);
  // Steps that were not played would hide their checks, so none may be left.
  EXPECT_EQ(driver.Left(), 0u);
  const std::string replace = "Output file " + f / "out.csv" + " already exists\nDo you want to replace it ?";
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{
                                  "Must enter input file name",
                                  "Must enter output file name",
                                  "Input file " + f / "missing.hlv" + " does not exist",
                                  replace,
                                  replace,
                                  "Export -> File " + f / "out.csv" + " created OK",
                              }));
  // The file begins with the UTF-8 byte order mark. The pilot's row has 13 commas for 14 columns,
  // the empty ones included.
  EXPECT_EQ(f.Read("out.csv"),
            "\xEF\xBB\xBFPilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,Day "
            "Phone,Night Phone,"
            "Cell Phone,E-Mail Address,Pager\r\n42,Ames,Al,,,,,,,,,,,\r\n");
}

TEST(RosterToolDialogTest, ImportFlowWritesTheRosterAndEnds) {
  ScratchFolder f;
  // The three items of this pilot are enough, and the missing eleven count as empty. The
  // command-line test below shows that two items are not enough.
  f.Write(
      "club.csv",
      "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,Day Phone,Night Phone,"
      "Cell Phone,E-Mail Address,Pager\n7,Baker,Bo\n");
  NumberCheckingPrompter prompter;
  FakeBrowse browse;
  // One answer is enough, because the output name is proposed from the input and not browsed for.
  browse.answers = {QPath(f, "club.csv")};
  DialogUi ui(browse.Function());
  WindowDirector driver;
  driver
      .Then("CRosterToolDlg",
            [](QDialog* d) {
              d->findChild<QRadioButton*>("importRadio")->click();
              Press(d, QDialogButtonBox::Ok);
            })
      .Then("CImportDlg", [&](QDialog* d) {
        Control<QPushButton>(d, "inputBrowse")->click();
        EXPECT_EQ(Control<QLineEdit>(d, "outputEdit")->text(), QPath(f, "club.hlv"));
        Press(d, QDialogButtonBox::Ok);
      });
  EXPECT_EQ(rostertool::ExitStatus(rostertool::RunRosterTool(ui, prompter)), 0);
  EXPECT_EQ(driver.Left(), 0u);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Import -> Pilot File " + f / "club.hlv" +
                                                        " created OK with 1 Pilots"}));
  EXPECT_NE(f.Read("club.hlv").find("HALVOPilot"), std::string::npos);
}

// The real chooser: the table side offers CSV first and both spreadsheet
// kinds, and a name typed without an extension gets the chosen kind's.
TEST(RosterToolDialogTest, ChooserOffersTheTableFormats) {
  struct Case {
    QString extension;
    QStringList filters;
  } cases[] = {
      {".csv",
       {"CSV Files (*.csv *.CSV)", "Spreadsheet Files, Office Open XML (*.xlsx *.XLSX)",
        "Spreadsheet Files, OpenDocument (*.ods *.ODS)", "All Files (*)"}},
      {".hlv", {"Pilot Files (*.hlv *.HLV)", "All Files (*)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension.toStdString());
    QStringList suffixes;
    WindowDirector driver;
    driver.Then("QFileDialog", [&](QDialog* d) {
      auto* chooser = qobject_cast<QFileDialog*>(d);
      EXPECT_EQ(chooser->nameFilters(), c.filters);
      suffixes << chooser->defaultSuffix();
      // The signal is emitted by hand to stand for the user picking a filter. The list then holds
      // the suffix at opening followed by one for each filter, so four filters give five entries.
      // All Files has to bring back the side's own extension after ods.
      for (const auto& f : c.filters) {
        emit chooser->filterSelected(f);
        suffixes << chooser->defaultSuffix();
      }
      chooser->reject();
    });
    EXPECT_TRUE(BrowseForFile(nullptr, QStringLiteral("Open"), c.extension).isEmpty());
    const QString own = c.extension.mid(1);
    const QStringList expected =
        c.filters.size() == 4 ? QStringList{own, own, "xlsx", "ods", own} : QStringList{own, own, own};
    EXPECT_EQ(suffixes, expected);
  }
}

TEST(RosterToolDialogTest, AboutFromButtonAndContextMenu) {
  NumberCheckingPrompter prompter;
  DialogUi ui;
  int abouts = 0;
  auto checkAbout = [&](QDialog* d) {
    ++abouts;
    EXPECT_EQ(d->windowTitle(), "About RosterTool");
    EXPECT_EQ(d->findChild<QLabel*>("versionLabel")->text(), "RosterTool Version 1.0");
    EXPECT_FALSE(d->findChild<QLabel*>("iconLabel")->pixmap().isNull());
    Press(d, QDialogButtonBox::Ok);
  };
  WindowDirector driver;
  driver
      .Then("CRosterToolDlg",
            [](QDialog* d) {
              EXPECT_FALSE(d->windowIcon().isNull());
              Control<QPushButton>(d, "aboutButton")->click();
            })
      .Then("CAboutDlg", checkAbout);
  // The main dialog is not done yet: after About it is still the modal one,
  // so the context-menu item and Cancel are played from a later poll.
  QTimer later;
  QObject::connect(&later, &QTimer::timeout, [&] {
    auto* main = qobject_cast<CRosterToolDlg*>(QApplication::activeModalWidget());
    // Goes on only when the main dialog is the modal one again, the first About box has been
    // played and no step is waiting. Any other poll does nothing and leaves it to the next.
    if (!main || abouts != 1 || driver.Left() != 0) return;
    later.stop();
    auto* action = main->findChild<QAction*>("aboutAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&About RosterTool...");
    EXPECT_EQ(main->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(main->actions().contains(action));
    // Queued before the trigger, so the step is waiting when the second About box opens.
    driver.Then("CAboutDlg", checkAbout);
    action->trigger();
    Press(main, QDialogButtonBox::Cancel);
  });
  later.start(10);
  EXPECT_EQ(rostertool::ExitStatus(rostertool::RunRosterTool(ui, prompter)), 1);
  EXPECT_EQ(abouts, 2);
  EXPECT_TRUE(prompter.Texts().empty());
}

// The program's command line works without a display.
TEST(RosterToolProgramTest, CommandLine) {
  ScratchFolder f;
  f.Write(
      "club.csv",
      "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,Day Phone,Night Phone,"
      "Cell Phone,E-Mail Address,Pager\r\n1,Ames,Al\r\n2,Baker\r\n");
  const QString program = QStringLiteral(ZELTA_BINARY_DIR "/src/RosterTool");
  auto run = [&](const QStringList& args, QString* err = nullptr) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display named and the X11 platform forced, the program cannot open a window. A
    // command line that needed one would fail here.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QPath(f, ""));
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(20000));
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    // A crash becomes -1, which no check below expects.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };
  QString err;
  EXPECT_EQ(run({"import", "club.csv", "club.hlv"}, &err), 0);
  EXPECT_EQ(err.toStdString(),
            "Input line 3 has less than 14 items\n\nLine is discarded\n\nContinue ? Yes\n"
            "Import -> Pilot File club.hlv created OK with 1 Pilots\n");
  EXPECT_EQ(run({"export", "club.hlv", "club.csv"}, &err), 1);
  EXPECT_EQ(err.toStdString(), "Output file club.csv already exists\nDo you want to replace it ? No\n");
  EXPECT_EQ(run({"--force", "export", "club.hlv", "club.csv"}), 0);
  // The title line is cut off at the first line end, so just the pilot's row is compared.
  EXPECT_EQ(f.Read("club.csv").substr(f.Read("club.csv").find("\r\n") + 2), "1,Ames,Al,,,,,,,,,,,\r\n");
  EXPECT_EQ(run({"import", "club.csv"}, &err), 2);
  EXPECT_NE(err.indexOf("usage: RosterTool"), -1);
}

// Past a file-size limit the program is not killed: the export fails as any
// failed write does, the old file stays and no work file is left.
TEST(RosterToolProgramTest, PastAFileSizeLimitTheExportFailsAndLeavesTheOldFile) {
  ScratchFolder f;
  std::string csv =
      "Pilot ID,Last Name,First Name,MI,City,State,Post Code,Address,HALVO or ZELTA,Day Phone,Night Phone,"
      "Cell Phone,E-Mail Address,Pager\r\n";
  // A row takes 39 or 40 bytes, so the 60 rows come to 2391 without the titles. That is more than
  // the 2048 bytes the limit allows with 1024-byte blocks.
  for (int i = 1; i <= 60; ++i) csv += std::to_string(i) + ",Ames,Al,Q,Austin,TX,78701,1 Main St\r\n";
  f.Write("club.csv", csv);
  // Runs without the limit, so only the export can hit it.
  ASSERT_EQ(RunProgram(f, BuiltProgram("RosterTool"), {"import", f / "club.csv", f / "club.hlv"}).status, 0);
  f.Write("out.csv", "the old export");
  // dash counts 512-byte blocks, bash 1024: either way less than the export.
  ASSERT_GT(csv.size(), 2048u);
  const ProgramRun run = RunProgram(f, BuiltProgram("RosterTool"),
                                    {"--force", "export", f / "club.hlv", f / "out.csv"}, "ulimit -f 2");
  // A shell reports death by signal n as 128 + n, so status 1 shows that the program ended by
  // itself.
  EXPECT_EQ(run.status, 1) << "128 + " << run.status - 128 << " is a signal";
  EXPECT_NE(run.err.find(std::strerror(EFBIG)), std::string::npos) << run.err;
  EXPECT_EQ(f.Read("out.csv"), "the old export");
  // The exact listing would show a leftover work file as a fourth name.
  EXPECT_EQ(f.Entries(), (std::vector<std::string>{"club.csv", "club.hlv", "out.csv"}));
}

}  // namespace zelta
