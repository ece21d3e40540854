// Register Plane, Add Plane and Modify Plane played by the director.
#include <gtest/gtest.h>

#include <string>

#include "DirectorScript.h"
#include "forms/RefreshHints.h"
#include "race/registration/Registration.h"

namespace zelta {

namespace {

using P = PlaneForm;
using PlaneScript = DirectorScript<PlaneForm>;
using PilotScript = DirectorScript<PilotForm>;

// The flows work on the fixture's race, roster and prompter through Ctx(), so a test reads the
// outcome back from fx: planes, messages and refreshes. A script supplies one step for each time
// the dialog is shown, so a refused OK needs a further step, here usually Cancel, to end the flow.
struct PlaneRegistrationTest : ::testing::Test {
  RegistrationContext Ctx() { return RegistrationContext{fx.race, fx.roster, fx.prompter}; }
  RaceFixture fx;
};

TEST_F(PlaneRegistrationTest, FormListsAndPilotNumberField) {
  HALVOPlane blank;
  // The last argument is the highest pilot number the form accepts. A blank plane shows 0, below
  // the range of 1 to 2, so pressing OK on the untouched form is refused.
  PlaneForm reg(P::Purpose::Register, blank, 2);
  EXPECT_EQ(reg.Caption(), "Register Plane");
  EXPECT_EQ(reg.Text(P::kPilotNumber), "0");
  EXPECT_TRUE(reg.Editable(P::kPilotNumber));
  EXPECT_FALSE(reg.Validate(fx.prompter).accepted);
  EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{"Please enter an integer between 1 and 2."});
  EXPECT_EQ(reg.Items(P::kType).size(), 15u);
  EXPECT_EQ(reg.Items(P::kColour).size(), 11u);
  const auto& engines = reg.Items(P::kEngine);
  ASSERT_EQ(engines.size(), 12u);
  // The same engine name stands at positions 4 and 11, so the text alone does not tell which entry
  // was chosen.
  EXPECT_EQ(engines[4], "Thunder Tiger");
  EXPECT_EQ(engines[11], "Thunder Tiger");
  for (int c : {P::kType, P::kColour, P::kEngine}) {
    EXPECT_EQ(reg.Items(c)[0], "Unknown");
    EXPECT_EQ(reg.DropDownRows(c), 9);
  }

  // An empty message marks the accepted entry. Numbers just outside the range, 0 and 3, get the
  // message with the limits, while text that is no number gets the shorter one.
  struct Case {
    const char* text;
    std::string message;
  } cases[] = {{"3", "Please enter an integer between 1 and 2."},
               {"0", "Please enter an integer between 1 and 2."},
               {"x", "Please enter an integer."},
               {"2", ""}};
  for (const auto& c : cases) {
    fx.prompter.Clear();
    reg.SetText(P::kPilotNumber, c.text);
    FormCheck check = reg.Validate(fx.prompter);
    EXPECT_EQ(check.accepted, c.message.empty()) << c.text;
    EXPECT_EQ(fx.prompter.Texts(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }

  // Pilot 5 lies above the limit of 2 given below, yet it is shown as it is: when modifying, the
  // number is fixed and typing into it is refused.
  blank.pilot = 5;
  PlaneForm modify(P::Purpose::Modify, blank, 2);
  EXPECT_EQ(modify.Caption(), "Modify Plane");
  EXPECT_EQ(modify.Text(P::kPilotNumber), "5");
  EXPECT_FALSE(modify.SetText(P::kPilotNumber, "1"));
  EXPECT_EQ(PlaneForm(P::Purpose::Add, blank, 2).Caption(), "Register Plane");
}

TEST_F(PlaneRegistrationTest, RegisterPlaneWithoutPilotsSaysToRegisterThemFirst) {
  PlaneScript script;
  // The form itself accepts pilot 1; it is the flow that finds no such pilot in the race. It then
  // shows the dialog again, and the second step cancels it.
  script.Ok([](PlaneForm& f) { f.SetText(P::kPilotNumber, "1"); }).Cancel();
  RegistrationContext ctx = Ctx();
  EXPECT_EQ(RegisterPlane(ctx, script.Show()), FlowResult::Cancelled);
  EXPECT_EQ(
      fx.prompter.Texts(),
      std::vector<std::string>{"You are adding a plane for pilot number 1,\nThere is no pilot registered yet "
                               "with this number.\nYou must register the pilots first.  "});
  // Entry 1 is the second showing, which opens on the field that caused the refusal.
  EXPECT_EQ(script.Focuses()[1], P::kPilotNumber);
  EXPECT_TRUE(fx.race.planes.empty());
}

// A pilot registered through the dialog owns his "Unknown" primary plane at
// once: Register Plane refuses a second primary plane, Add Plane adds his
// backup plane, and a pilot with both is refused again.
TEST_F(PlaneRegistrationTest, PrimaryPlaneFromRegistrationThenBackupThroughAddPlane) {
  RegistrationContext ctx = Ctx();
  PilotScript pilot;
  pilot.Ok([](PilotForm& f) {
    f.SetText(PilotForm::kAma, "10");
    f.SetText(PilotForm::kFirstName, "Ann");
    f.SetText(PilotForm::kLastName, "Baker");
    f.SelectClass(0);
    f.SetText(PilotForm::kChannel, "20");
  });
  ASSERT_EQ(RegisterPilot(ctx, pilot.Show()), FlowResult::Done);
  HALVOPilot& ann = *fx.race.pilots[0];

  PlaneScript second;
  // Registering Ann has already given her plane 1, so this OK is refused and Cancel ends the flow
  // without a new plane.
  second.Ok([](PlaneForm& f) { f.SetText(P::kPilotNumber, "1"); }).Cancel();
  EXPECT_EQ(RegisterPlane(ctx, second.Show()), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{"Pilot number 1 already has a primary plane assigned."});

  // Registering the pilot has raised refreshes of its own. They are dropped so that the check
  // further down sees what AddPlane() asked for.
  fx.refreshes.seen.clear();
  PlaneScript backup;
  backup.Ok([](PlaneForm& f) {
    // AddPlane() knows the pilot from its argument, so the number is filled in and locked, unlike
    // in Register Plane.
    EXPECT_EQ(f.Text(P::kPilotNumber), "1");
    EXPECT_FALSE(f.Editable(P::kPilotNumber));
    f.SetText(P::kType, "P-51");
    f.SetText(P::kColour, "Silver");
    f.SetText(P::kEngine, "Thunder Tiger");
    f.SetChecked(P::kSafetyChecked, true);
    f.SetChecked(P::kMultiEngine, true);
  });
  EXPECT_EQ(AddPlane(ctx, ann, backup.Show()), FlowResult::Done);
  ASSERT_EQ(fx.race.planes.size(), 2u);
  // Index 0 is the plane made with the pilot. The new one gets the next number, 2, and becomes the
  // backup because the primary place is taken.
  const HALVOPlane& plane = *fx.race.planes[1];
  EXPECT_EQ(plane.number, 2);
  EXPECT_EQ(plane.pilot, 1);
  EXPECT_EQ(plane.backup, 1);
  EXPECT_EQ(plane.type, "P-51");
  EXPECT_EQ(plane.colour, "Silver");
  EXPECT_EQ(plane.engine, "Thunder Tiger");
  EXPECT_EQ(plane.safetyChecked, 1);
  EXPECT_EQ(plane.multiEngine, 1);
  EXPECT_EQ(ann.planeCount, 2);
  EXPECT_EQ(ann.BackupPlaneNumber(fx.race.planes), 2);
  // One change comes from registering the pilot and one from adding the plane; the refused attempt
  // in between counted nothing.
  EXPECT_EQ(fx.race.changeCounter, 2);
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Planes, kHintRebuild));

  fx.prompter.Clear();
  PlaneScript third;
  // With both places taken even an unedited OK is refused, and the message is the one about the
  // primary plane. The plane list and the pilot's count must stay at 2.
  third.Ok().Cancel();
  EXPECT_EQ(AddPlane(ctx, ann, third.Show()), FlowResult::Cancelled);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{"Pilot number 1 already has a primary plane assigned."});
  EXPECT_EQ(fx.race.planes.size(), 2u);
  EXPECT_EQ(ann.planeCount, 2);
}

TEST_F(PlaneRegistrationTest, APilotWithoutPlanesGetsAPrimaryOne) {
  HALVOPilot& ann = fx.AddPilot("1", "Ann", "Baker", 0, 20);
  // The fixture's pilot comes with a plane. The count, the slot and the race's plane list are
  // reset together, because a leftover in one of them would still tell of a plane.
  ann.planeCount = 0;
  ann.planeSlots[0] = 0;
  fx.race.planes.clear();
  RegistrationContext ctx = Ctx();
  PlaneScript script;
  script.Ok();
  EXPECT_EQ(AddPlane(ctx, ann, script.Show()), FlowResult::Done);
  ASSERT_EQ(fx.race.planes.size(), 1u);
  EXPECT_EQ(fx.race.planes[0]->backup, 0);
  EXPECT_EQ(ann.PrimaryPlaneNumber(fx.race.planes), 1);
}

TEST_F(PlaneRegistrationTest, ModifyPlaneKeepsTheBackupFlagAndEndsWhenNothingDiffers) {
  fx.AddPilot("1", "Ann", "Baker", 0, 20);
  HALVOPlane& plane = *fx.race.planes[0];
  // The flag is set by hand so that a flow that wrote a fresh plane over this one, with the flag
  // back at 0, would fail the check at the end.
  plane.backup = 1;
  plane.type = "Yak";
  RegistrationContext ctx = Ctx();

  // OK without an edit gives Unchanged, which is neither Done nor Cancelled, and the change
  // counter stays at 0.
  PlaneScript same;
  same.Ok([](PlaneForm& f) { EXPECT_EQ(f.Text(P::kType), "Yak"); });
  EXPECT_EQ(ModifyPlane(ctx, plane, same.Show()), FlowResult::Unchanged);
  EXPECT_EQ(fx.race.changeCounter, 0);

  PlaneScript cancel;
  // Then() lets the step choose how the dialog ends. The new type reaches the form but not the
  // plane, since the form's values are taken over on OK.
  cancel.Then([](PlaneForm& f) {
    f.SetText(P::kType, "Zero");
    return DialogResult::Cancel;
  });
  EXPECT_EQ(ModifyPlane(ctx, plane, cancel.Show()), FlowResult::Cancelled);
  EXPECT_EQ(plane.type, "Yak");

  PlaneScript edit;
  edit.Ok([](PlaneForm& f) {
    f.SetText(P::kType, "Zero");
    f.SetChecked(P::kSafetyChecked, true);
  });
  EXPECT_EQ(ModifyPlane(ctx, plane, edit.Show()), FlowResult::Done);
  EXPECT_EQ(plane.type, "Zero");
  EXPECT_EQ(plane.safetyChecked, 1);
  EXPECT_EQ(plane.backup, 1);
  EXPECT_EQ(plane.number, 1);
  EXPECT_EQ(fx.race.changeCounter, 1);
  // An edited plane asks for a redraw, whereas adding one asked for a rebuild of the list.
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Planes, kHintRedraw));
  EXPECT_TRUE(fx.prompter.Texts().empty());
}

}  // namespace

}  // namespace zelta
