// The report dialogs' rules and the disposition question.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "reports/ReportSupport.h"
#include "support/MessageNumbers.h"

namespace zelta {

namespace {

using Texts = std::vector<std::string>;

// Each row scripts the director's answers as queued callbacks, then checks the result, the flag
// word and the number of dialogs opened. Bit 0 carries the print-now choice and bit 4 decides
// whether the reminder follows it: print now with 0x00 skips the reminder and ends as 0x01, while
// with 0x10 the reminder opens and a plain OK ends as 0x11.
TEST(AskHtmlDispositionTest, AnswersAndFlags) {
  // kNotShown queues no reminder callback and expects one dialog in total; the other three values
  // queue one and expect two.
  enum Reminder { kNotShown, kOk, kOkDontRemind, kCancelled };
  struct Case {
    int flagsIn;
    bool printNow;  // the director's choice on dialog 218
    Reminder reminder;
    int expectedReturn;
    int expectedFlags;
  };
  const Case cases[] = {
      {.flagsIn = 0x10,
       .printNow = false,
       .reminder = kNotShown,
       .expectedReturn = 1,
       .expectedFlags = 0x10},  // keep files: bit 0 stays clear
      {.flagsIn = 0x11,
       .printNow = false,
       .reminder = kNotShown,
       .expectedReturn = 1,
       .expectedFlags = 0x10},  // keep files clears bit 0
      {.flagsIn = 0x00,
       .printNow = true,
       .reminder = kNotShown,
       .expectedReturn = 1,
       .expectedFlags = 0x01},  // no reminder asked for
      {.flagsIn = 0x10,
       .printNow = true,
       .reminder = kOk,
       .expectedReturn = 1,
       .expectedFlags = 0x11},  // reminder shown, still on
      {.flagsIn = 0x10,
       .printNow = true,
       .reminder = kOkDontRemind,
       .expectedReturn = 1,
       .expectedFlags = 0x01},  // reminder turned off
      {.flagsIn = 0x10,
       .printNow = true,
       .reminder = kCancelled,
       .expectedReturn = 0,
       .expectedFlags = 0x10},  // a cancelled reminder changes nothing
  };
  for (const Case& c : cases) {
    Director director;
    director.disposition.push_back([&](HtmlDispositionForm& f) {
      // The dialog must open on the choice that bit 0 holds: 0x11 opens on print now, 0x10 on keep
      // files.
      EXPECT_EQ(f.GetChoice(), (c.flagsIn & 1) ? HtmlDispositionForm::kChoicePrintNow
                                               : HtmlDispositionForm::kChoiceKeepFiles);
      f.SetChecked(c.printNow ? HtmlDispositionForm::kPrintNow : HtmlDispositionForm::kKeepFiles, true);
      return DialogResult::Ok;
    });
    if (c.reminder != kNotShown) {
      director.reminder.push_back([&](PrintReminderForm& f) {
        EXPECT_EQ(f.Paper(), "Card Stock");
        // The box starts clear even though the reminder is on. Ticking it is what clears bit 4, so
        // 0x10 ends as 0x01 instead of 0x11.
        EXPECT_FALSE(f.DontRemind());
        if (c.reminder == kOkDontRemind) f.SetChecked(PrintReminderForm::kDontRemind, true);
        return c.reminder == kCancelled ? DialogResult::Cancel : DialogResult::Ok;
      });
    }
    ReportUi ui = director.Ui();
    NumberCheckingPrompter prompter;
    int flags = c.flagsIn;
    // Any status other than ok counts as 0 here; the cancel check after the loop tests for
    // stopped() itself.
    EXPECT_EQ(AskHtmlDisposition(&flags, "Card Stock", ui, prompter).ok() ? 1 : 0, c.expectedReturn)
        << c.flagsIn;
    EXPECT_EQ(flags, c.expectedFlags) << c.flagsIn << " " << c.printNow << " " << c.reminder;
    EXPECT_EQ(director.overruns, 0);
    EXPECT_EQ(director.shown.size(), c.reminder == kNotShown ? 1u : 2u);
  }
  // Cancel on the first dialog.
  Director director;
  director.disposition.push_back(Cancel<HtmlDispositionForm>());
  ReportUi ui = director.Ui();
  NumberCheckingPrompter prompter;
  // Both bits are set beforehand, so a cancel that cleared either of them would show in the
  // comparison.
  int flags = 0x11;
  EXPECT_TRUE(AskHtmlDisposition(&flags, "Plain Paper", ui, prompter).stopped());
  EXPECT_EQ(flags, 0x11);
}

TEST(DetailPilotFormTest, AllPilotsFollowsTheNumberField) {
  // The 12 is the pilot count, the upper limit for both the spinner and Validate.
  DetailPilotForm f(12);
  EXPECT_TRUE(f.AllPilots());
  EXPECT_EQ(f.Text(DetailPilotForm::kPilotNumber), "0");
  f.SetText(DetailPilotForm::kPilotNumber, "7");
  EXPECT_FALSE(f.AllPilots());
  f.SetText(DetailPilotForm::kPilotNumber, "00");  // only "0" itself means all pilots
  EXPECT_FALSE(f.AllPilots());
  f.SetText(DetailPilotForm::kPilotNumber, "0");
  EXPECT_TRUE(f.AllPilots());
  // A number other than 0 comes first, so that ticking the box has something to overwrite.
  f.SetText(DetailPilotForm::kPilotNumber, "5");
  f.SetChecked(DetailPilotForm::kAllPilots, true);
  EXPECT_EQ(f.Text(DetailPilotForm::kPilotNumber), "0");
  // The spinner steps faster the longer it is held, within 0 to the pilot count.
  f.Spin(DetailPilotForm::kPilotNumber, 1, 2500);
  EXPECT_EQ(f.Text(DetailPilotForm::kPilotNumber), "6");
  // Two more steps take 6 to the limit of 12. A larger total would be cut off there, so this does
  // not pin down the size of one step.
  f.Spin(DetailPilotForm::kPilotNumber, 1, 1200);
  f.Spin(DetailPilotForm::kPilotNumber, 1, 1200);
  EXPECT_EQ(f.Text(DetailPilotForm::kPilotNumber), "12");

  NumberCheckingPrompter prompter;
  // SetText takes values the spinner would never reach, which leaves the refusal to Validate. 13
  // and -1 are integers out of range and get the range message; x is no integer and gets the other
  // one.
  for (const char* bad : {"13", "-1", "x"}) {
    f.SetText(DetailPilotForm::kPilotNumber, bad);
    EXPECT_FALSE(f.Validate(prompter)) << bad;
  }
  EXPECT_EQ(prompter.Texts(),
            (Texts{"Please enter an integer between 0 and 12.", "Please enter an integer between 0 and 12.",
                   "Please enter an integer."}));
}

TEST(PrintHeatsFormTest, RoundsDateAndClassBoxes) {
  ReportRace r;  // fixes the clock: today is 11/15/23
  // The braces clear every flag, so a class not set below, such as silver, has a hidden box.
  std::array<PrintHeatsForm::ClassBox, kClassCount> boxes{};
  boxes[kBronze] = {true, true, true};
  boxes[kGold] = {true, false, false};
  // The 5 is the highest round accepted, as the row ending at 6 shows. The 2 is no lower limit,
  // since a range from 1 to 5 passes.
  PrintHeatsForm f("Print Heat Sheets", boxes, 2, 5);
  EXPECT_EQ(f.Caption(), "Print Heat Sheets");
  EXPECT_EQ(f.PrintDate(), "11/15/23");
  EXPECT_FALSE(f.SetChecked(PrintHeatsForm::kSilver, true));  // hidden
  EXPECT_FALSE(f.SetChecked(PrintHeatsForm::kGold, true));    // disabled
  EXPECT_TRUE(f.ClassChecked(kBronze));
  EXPECT_FALSE(f.Visible(PrintHeatsForm::kStartCard));
  EXPECT_EQ(f.WingFlagChoice(), PrintHeatsForm::kWingNone);  // radios hidden

  struct Case {
    const char* begin;
    const char* end;
    const char* date;
    int focus;  // 0: accepted
  };
  // Each refused row has one wrong field, so the expected focus can only be that field.
  const Case cases[] = {{"1", "5", "01/02/24", 0},
                        {"0", "5", "01/02/24", PrintHeatsForm::kBeginRound},
                        {"2", "6", "01/02/24", PrintHeatsForm::kEndRound},
                        {"2", "5", "123456789", PrintHeatsForm::kPrintDate}};
  // The form is reused, but each pass sets all three texts and takes a new prompter, so no row
  // depends on the one before it.
  for (const Case& c : cases) {
    f.SetText(PrintHeatsForm::kBeginRound, c.begin);
    f.SetText(PrintHeatsForm::kEndRound, c.end);
    f.SetText(PrintHeatsForm::kPrintDate, c.date);
    NumberCheckingPrompter prompter;
    FormCheck check = f.Validate(prompter);
    EXPECT_EQ(check.accepted, c.focus == 0) << c.begin << c.end << c.date;
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(prompter.Transcript().size(), c.focus == 0 ? 0u : 1u);
  }
}

TEST(ReportNamesTest, FileNamePartsStayInsideTheFolder) {
  // Slashes turn into underscores while dots stay, so the result is one name with no folder steps
  // in it.
  EXPECT_EQ(SafeFileNamePart("../../etc/passwd"), ".._.._etc_passwd");
  // Replacement is one for one: the six characters after y, the tab included, give six
  // underscores.
  EXPECT_EQ(SafeFileNamePart("C:\\x|y?*<>\"\t"), "C__x_y______");
  EXPECT_EQ(SafeFileNamePart("Zoë O'Hara"), "Zoë O'Hara");

  ReportRace r;
  EXPECT_EQ(RaceBaseName(r.race), "Spring Race");
  r.race.raceFileName = "C:\\Races\\Autumn.Cup.rwr";  // as written on another system
  // Backslashes split the path on this system too, and only the last extension goes, which keeps
  // the dot in Autumn.Cup.
  EXPECT_EQ(RaceBaseName(r.race), "Autumn.Cup");
  r.race.raceFileName = "..";
  // The last dot counts as the start of an extension, so one dot of the two remains.
  EXPECT_EQ(RaceBaseName(r.race), ".");
  EXPECT_EQ(ReportPagePath(r.race, "html/x.html"), r.dir / "html/x.html");
}

// The html folder in any case of its letters: the exact name first, else the
// first by name; a file of that name is no folder.
TEST(ReportNamesTest, HtmlFolderOfAnyCase) {
  namespace fs = std::filesystem;
  ReportRace r(false);
  r.dir.Write("HTML", "a file");
  // HTML is a regular file here, so no folder matches and the plain lower-case name is the answer.
  EXPECT_EQ(HtmlFolder(r.race), r.dir / "html");
  // From here on names differ only in case, so the test needs a file system that tells them apart.
  fs::create_directory(r.dir / "Html");
  EXPECT_EQ(HtmlFolder(r.race), r.dir / "Html");
  EXPECT_EQ(ReportPagePath(r.race, "html/x.html"), r.dir / "Html/x.html");
  fs::create_directory(r.dir / "HtmL");
  // Html and HtmL now both exist; capital L sorts before small l, so HtmL comes first.
  EXPECT_EQ(HtmlFolder(r.race), r.dir / "HtmL");
  fs::create_directory(r.dir / "html");
  // The exact name wins although it sorts after both of the others.
  EXPECT_EQ(HtmlFolder(r.race), r.dir / "html");
}

}  // namespace

}  // namespace zelta
