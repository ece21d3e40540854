#pragma once
// The dialogs of the report commands as forms: what each holds, the rules
// that act while the director types, and the check on OK. The report commands
// show them through the callbacks of ReportUi, so a test or RaceTool plays the
// director's part.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "forms/Form.h"
#include "forms/ShowUntilAccepted.h"
#include "race/records/Classes.h"

namespace zelta {

// Dialog 218: print the written pages now, or keep them for printing by hand.
class HtmlDispositionForm : public Form {
 public:
  enum Control : int { kPrintNow = 1287, kKeepFiles = 1288 };
  enum Choice : int { kChoicePrintNow = 0, kChoiceKeepFiles = 1 };
  // Neither button is chosen until the caller sets one.
  HtmlDispositionForm();
  int GetChoice() const { return RadioValue(kPrintNow); }
  void SetChoice(int choice) { StoreRadioValue(kPrintNow, choice); }
  FormCheck Validate(Prompter& prompter) override;
};

// Dialog 219: the paper the report is usually printed on.
class PrintReminderForm : public Form {
 public:
  enum Control : int { kDontRemind = 1289, kPaper = 1290 };
  explicit PrintReminderForm(const std::string& paper);
  const std::string& Paper() const { return Text(kPaper); }
  bool DontRemind() const { return Checked(kDontRemind); }
  FormCheck Validate(Prompter& prompter) override;
};

// Dialog 220: print only what changed since the previous print (starts checked).
class PrintOnlyChangedForm : public Form {
 public:
  enum Control : int { kOnlyChanged = 1291 };
  PrintOnlyChangedForm();
  bool OnlyChanged() const { return Checked(kOnlyChanged); }
  FormCheck Validate(Prompter& prompter) override;
};

// Dialog 217: heat cards or heat results.
class HeatPrintTypeForm : public Form {
 public:
  enum Control : int { kHeatCards = 1273, kHeatResults = 1274 };
  enum Choice : int { kChoiceCards = 0, kChoiceResults = 1 };
  explicit HeatPrintTypeForm(int preselected);
  const char* Prose() const;
  int GetChoice() const { return RadioValue(kHeatCards); }
  FormCheck Validate(Prompter& prompter) override;
};

// Dialog 232: heat results of all pilots or of one pilot.
class DetailPilotForm : public Form {
 public:
  enum Control : int { kAllPilots = 1296, kPilotNumber = 1297 };
  // The number field takes 0 to the number of pilots in the race.
  explicit DetailPilotForm(int pilotCount);
  const char* Prose() const;
  bool AllPilots() const { return Checked(kAllPilots); }
  // The number entered (valid after Validate accepted).
  int PilotNumber() const;
  FormCheck Validate(Prompter& prompter) override;

 protected:
  void TextChanged(int control) override;
  void CheckChanged(int control) override;

 private:
  int pilotCount_;
};

// Dialog 194: classes, rounds, print date and the report's options.
class PrintHeatsForm : public Form {
 public:
  enum Control : int {
    kBeginRound = 1201,  // spinner 1222
    kEndRound = 1202,    // spinner 1224
    kBronze = 1198,
    kSilver = 1199,
    kGold = 1200,
    kPrintDate = 1205,
    kStartCard = 1357,
    kIcons = 1269,
    kNoseLeft = 1352,
    kNoseUp = 1353,
    kNoWingFlags = 1354,
  };
  static constexpr int kMaxDateChars = 8;
  // Wing-flag choices as the Heats window remembers them.
  enum WingFlags : int { kWingNoseLeft = 0, kWingNoseUp = 1, kWingNone = 2 };

  struct ClassBox {
    bool shown = false;
    bool checked = false;
    bool enabled = true;
  };

  // The begin and end rounds must each lie in 1 to the proposed end round.
  // The print date starts as today's date; the start-card, icons and wing-flag
  // controls start hidden.
  PrintHeatsForm(const std::string& reportTitle, const std::array<ClassBox, kClassCount>& classes,
                 int proposedBegin, int proposedEnd);

  static int ClassControl(int classIndex);
  void ShowStartCard();                // shown, checked
  void ShowIcons();                    // shown, unchecked
  void ShowWingFlags(int remembered);  // shown, the remembered choice preselected

  FormCheck Validate(Prompter& prompter) override;

  // The values taken over on OK.
  bool ClassChecked(int classIndex) const;
  int BeginRound() const;
  int EndRound() const;
  const std::string& PrintDate() const { return Text(kPrintDate); }
  bool StartCard() const { return Visible(kStartCard) && Checked(kStartCard); }
  bool Icons() const { return Visible(kIcons) && Checked(kIcons); }
  int WingFlagChoice() const;
  int ProposedEnd() const { return proposedEnd_; }

 private:
  int proposedEnd_;
};

// Dialog 186: the columns and icons of the pilot listing.
class SelectPilotPrintForm : public Form {
 public:
  enum Control : int {
    kIcons = 1268,
    kNumber = 1171,
    kClass = 1176,
    kChannel = 1184,
    kPoints = 1183,
    kLowTime = 1173,
    kOrg = 1248,
  };
  // Each column box starts checked when its hide flag is 0; without icons
  // the Icons box is hidden and off.
  SelectPilotPrintForm(const std::array<int, 8>& hideFlags, bool iconsAvailable, bool iconsOn);
  // The hide flags as the boxes say (name and lane as given).
  std::array<int, 8> HideFlags() const;
  bool Icons() const { return Visible(kIcons) && Checked(kIcons); }
  // The box of a Pilots window column (1-6), 0 for name and lane.
  static int ColumnControl(int column);
  FormCheck Validate(Prompter& prompter) override;

 private:
  std::array<int, 8> base_;
};

// Dialog 216: how many rounds the pilot cards show when there is no matrix.
class RoundCountForm : public Form {
 public:
  enum Control : int { kRounds = 1270 };  // spinner 1222
  static constexpr int kMin = 1, kMax = 64;
  RoundCountForm();
  const char* Label() const;
  int Rounds() const;  // valid after Validate accepted
  FormCheck Validate(Prompter& prompter) override;
};

// How the report commands show their dialogs. A callback that is not set
// answers Cancel.
struct ReportUi {
  std::function<DialogResult(HtmlDispositionForm&)> disposition;
  std::function<DialogResult(PrintReminderForm&)> reminder;
  std::function<DialogResult(PrintOnlyChangedForm&)> onlyChanged;
  std::function<DialogResult(HeatPrintTypeForm&)> heatPrintType;
  std::function<DialogResult(DetailPilotForm&)> detailPilot;
  std::function<DialogResult(PrintHeatsForm&)> printHeats;
  std::function<DialogResult(SelectPilotPrintForm&)> selectPilotPrint;
  std::function<DialogResult(RoundCountForm&)> roundCount;
  // The wait cursor on (true) and off while the pages are written; may be unset.
  std::function<void(bool)> waitCursor;
};

}  // namespace zelta
