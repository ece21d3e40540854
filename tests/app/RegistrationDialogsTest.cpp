// Registration through the Pilot and Plane dialogs of the real main window,
// played as a director would: the same answers given to the core's flows
// must leave the same race and roster.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <filesystem>

#include "ListWindowsSupport.h"
#include "app/commands/FormSpinBox.h"
#include "app/lists/HALVOPilotView.h"
#include "app/lists/HALVOPlaneView.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/Commands.h"
#include "common/Texts.h"
#include "race/Roster.h"
#include "race/registration/Registration.h"
#include "support/ScriptedPrompter.h"
#include "support/StatusMatchers.h"
#include "support/WindowDirector.h"

namespace zelta {

namespace {

// Plays one registration twice, through the dialogs of the running program and through the core's
// flow functions, and compares the results. Both runs start from the same saved race and equal
// roster files, and each changes only its own copy in memory. Every dialog step has a matching
// form call in the second half, so an answer changed in one half must be changed in the other. The
// core half reads the race file after the windows have finished, so the window half must not save
// the race.
HALVOPilot OnFile() {
  HALVOPilot p(1);
  p.ama = "55501";
  p.firstName = "John";
  p.middleInitial = "Q";
  p.lastName = "Public";
  p.address = "1 Field Road";
  p.city = "Austin";
  p.state = "TX";
  p.postalCode = "78701";
  p.orgNumber = "Z55501";
  p.dayPhone = "555-0100";
  p.SetClass(0);
  p.channel = 12;
  return p;
}

// A roster that knows John Public, beside the race and in "core" for the
// core's flows, and a race with one pilot: saved before the program opens it.
class RegistrationDialogs : public RaceWindowTest {
 protected:
  // The base SetUp runs first. Two roster files are written so that a change the program makes to
  // the one beside the race cannot reach the core's run.
  void SetUp() override {
    RaceWindowTest::SetUp();
    PilotList roster;
    roster.push_back(std::make_unique<HALVOPilot>());
    roster.back()->Assign(OnFile());
    std::filesystem::create_directory(folder / "core");
    for (const std::string& at :
         {folder / Roster::kFileName, folder / (std::string("core/") + Roster::kFileName)})
      ASSERT_THAT(WriteRosterFile(at, roster), IsOk());
    // Classes 0 and 1 are raced and class 2 is not, which is why one class button is expected to
    // be disabled later.
    build.race.classUsed = {1, 1, 0};
    build.Pilot("Al", "Adams", 0, 14);
    racePath = build.Save(folder, "club.rwr");
  }
};

TEST_F(RegistrationDialogs, RegisterAddPlaneAndModifyGiveTheRaceTheFlowsGive) {
  // --- through the windows ---
  Open();
  CMainFrame* frame = Frame();
  prompter.Yes();  // the pilot's data differ from the roster's: change them on file

  // Handlers are queued before the action that opens their dialog, and Left() being 0 afterwards
  // shows that the dialog did appear.
  driver.Then("PilotDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Register Pilot");
    auto* ama = Control<QComboBox>(dlg, "combo1026");
    EXPECT_EQ(ama->count(), 1);
    EXPECT_EQ(ama->maxVisibleItems(), 2);  // its one entry plus one
    Type(ama->lineEdit(), "55501");
    Leave(ama->lineEdit());  // the roster knows him: his data come from it
    EXPECT_EQ(Control<QLineEdit>(dlg, "edit1003")->text(), "Public");
    EXPECT_EQ(Control<QLineEdit>(dlg, "edit1211")->text(), "Z55501");
    auto* city = Control<QComboBox>(dlg, "combo1010");
    EXPECT_EQ(city->maxVisibleItems(), 9);
    // The roster has Austin, TX, so this one key must change both city and state. It also makes
    // the form differ from the roster entry, which leads to the question answered above.
    Key(city, Qt::Key_Down);  // the second city of the list, with its state
    EXPECT_EQ(city->currentText(), "Atlanta");
    EXPECT_EQ(Control<QComboBox>(dlg, "combo1009")->currentText(), "GA");
    EXPECT_FALSE(Control<QRadioButton>(dlg, "radio1021")->isEnabled());  // Gold is not raced
    Control<QRadioButton>(dlg, "radio1020")->click();
    // The keys go to the line edit inside the spin box. The channel goes from the roster's 12 to
    // 23 here, and to 24 in the later Modify.
    Type(Control<FormSpinBox>(dlg, "spin1039")->findChild<QLineEdit*>(), "23");
    Control<QCheckBox>(dlg, "check1023")->click();
    Press(dlg, QDialogButtonBox::Ok);
  });
  ActionIn(frame->RaceToolbar(), cmd::kAdd)->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);

  HALVOPilotView* pilots = qobject_cast<HALVOPilotView*>(app->Window(kPilotsWindow));
  QTreeView* view = pilots->View();
  const int row = RowWith(view, 0, "John Public");
  ASSERT_GE(row, 0);
  Click(view, row, Qt::RightButton);
  QMenu* menu = OpenedContextMenu(view);
  ASSERT_NE(menu, nullptr);
  QAction* addPlane = ActionIn(menu, cmd::kAddPlane);
  ASSERT_NE(addPlane, nullptr);
  EXPECT_TRUE(addPlane->isEnabled());
  // The action found in the menu is triggered only after the menu is closed and the next handler
  // is queued.
  menu->close();
  driver.Then("PlaneDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Register Plane");
    EXPECT_TRUE(Control<QLineEdit>(dlg, "edit1032")->isReadOnly());
    // Registering the pilot already gave him plane 1, so the added one is number 2.
    EXPECT_EQ(Control<QLineEdit>(dlg, "edit1032")->text(), "2");
    auto* type = Control<QComboBox>(dlg, "combo1041");
    EXPECT_EQ(type->maxVisibleItems(), 9);
    Key(type, Qt::Key_Down);
    Type(Control<QComboBox>(dlg, "combo1042")->lineEdit(), "Pearl");
    Key(Control<QComboBox>(dlg, "combo1233"), Qt::Key_Down);
    Control<QCheckBox>(dlg, "check1053")->click();
    Press(dlg, QDialogButtonBox::Ok);
  });
  addPlane->trigger();
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  // The command states are refreshed first, so that Enabled answers for the race as it is now.
  frame->UpdateCommands();
  EXPECT_FALSE(frame->Enabled(cmd::kAddPlane));  // he has both planes now

  driver.Then("PilotDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Modify Pilot");
    Type(Control<FormSpinBox>(dlg, "spin1039")->findChild<QLineEdit*>(), "24");
    Type(Control<QLineEdit>(dlg, "edit1326"), "Expert");
    Press(dlg, QDialogButtonBox::Ok);
  });
  // The row is looked up again by name, since the list may have changed since the first lookup.
  DoubleClick(view, RowWith(view, 0, "John Public"));
  Settle();
  ASSERT_EQ(driver.Left(), 0u);

  app->ViewPlanes();
  auto* planes = qobject_cast<HALVOPlaneView*>(app->Window(kPlanesWindow));
  // Adams has one plane and Public two. The added plane comes last, with the colour Pearl, so row
  // 2 is the one modified next.
  ASSERT_EQ(Column(planes->View(), 0), (Texts{"Al Adams", "John Public", "John Public"}));
  EXPECT_EQ(Column(planes->View(), 3), (Texts{"Unknown", "Unknown", "Pearl"}));
  driver.Then("PlaneDlg", [](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Modify Plane");
    Control<QCheckBox>(dlg, "check1335")->click();
    Press(dlg, QDialogButtonBox::Ok);
  });
  DoubleClick(planes->View(), 2);
  Settle();
  ASSERT_EQ(driver.Left(), 0u);
  EXPECT_EQ(Cell(planes->View(), 2, 6), "YES");

  // --- the same answers to the core's flows ---
  std::unique_ptr<HALVORaceDoc> race;
  // The file still holds the race as SetUp saved it, with one pilot, so this run starts where the
  // windows did.
  ASSERT_THAT(HALVORaceDoc::Load(racePath, race), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  race->RecomputeMenus();
  Roster roster;
  ScriptedPrompter corePrompter;
  corePrompter.Yes();
  ASSERT_THAT(roster.Load(folder / "core", corePrompter), EndsAs(Roster::LoadStatus::Loaded));
  RegistrationContext ctx{*race, roster, corePrompter};
  // The lambda takes the dialog's place: it fills in the form and returns Ok, as pressing the
  // button does.
  ASSERT_EQ(RegisterPilot(ctx,
                          [](PilotForm& f) {
                            f.SetText(PilotForm::kAma, "55501");
                            // Leaving the AMA field comes before the other answers, as in the
                            // dialog, where it fills the form from the roster.
                            f.LeaveAma();
                            f.SetText(PilotForm::kCity, "Atlanta");
                            // Index 1 is the second city, the one the Down key reached.
                            f.ChooseCity(1);
                            f.SelectClass(1);
                            f.SetText(PilotForm::kChannel, "23");
                            f.SetChecked(PilotForm::kPaid, true);
                            return DialogResult::Ok;
                          }),
            FlowResult::Done);
  // The new pilot is last in the list. The list holds pointers, so this reference stays good for
  // the two flows that use it.
  HALVOPilot& john = *race->pilots.back();
  ASSERT_EQ(AddPlane(ctx, john,
                     [](PlaneForm& f) {
                       f.SetText(PlaneForm::kType, kPlaneTypes[1]);
                       f.SetText(PlaneForm::kColour, "Pearl");
                       f.SetText(PlaneForm::kEngine, kPlaneEngines[1]);
                       f.SetChecked(PlaneForm::kSafetyChecked, true);
                       return DialogResult::Ok;
                     }),
            FlowResult::Done);
  ASSERT_EQ(ModifyPilot(ctx, john,
                        [](PilotForm& f) {
                          f.SetText(PilotForm::kChannel, "24");
                          f.SetText(PilotForm::kCategory, "Expert");
                          return DialogResult::Ok;
                        }),
            FlowResult::Done);
  ASSERT_EQ(ModifyPlane(ctx, *race->planes.back(),
                        [](PlaneForm& f) {
                          f.SetChecked(PlaneForm::kMultiEngine, true);
                          return DialogResult::Ok;
                        }),
            FlowResult::Done);

  // One question, the roster's, asked alike.
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{FormatText(155, "55501")}));
  EXPECT_EQ(prompter.Texts(), corePrompter.Texts());
  // Comparing the encoded races covers fields that no check here names.
  EXPECT_EQ(app->Race()->Encode(), race->Encode());
  ASSERT_EQ(app->GetRoster().Size(), roster.Size());
  for (size_t i = 0; i < roster.Size(); ++i) {
    EXPECT_TRUE(app->GetRoster().At(i).Equal(roster.At(i)));
    EXPECT_TRUE(app->GetRoster().At(i).SameDataOnFile(roster.At(i)));
  }
  // These fixed values catch the case where both runs agree on a wrong result. Atlanta in the
  // roster shows that the Yes was acted on.
  EXPECT_EQ(app->GetRoster().At(0).city, "Atlanta");
  const HALVOPilot& registered = *app->Race()->pilots.back();
  EXPECT_EQ(registered.FullName(), "John Public");
  EXPECT_EQ(registered.channel, 24);
  EXPECT_EQ(registered.cls, 1);
  EXPECT_EQ(app->Race()->planes.back()->type, kPlaneTypes[1]);
}

}  // namespace

}  // namespace zelta
