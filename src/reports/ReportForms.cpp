/*
 * Fills the report dialogs with starting values, checks them on OK and turns the fields back into
 * values for the report commands. A constructor sets captions, ranges and defaults, and the caller
 * may then adjust the form, for instance with the Show methods of PrintHeatsForm. Validate decides
 * whether OK is accepted; the getters parse the fields afresh at each call, so numbers are meant
 * to be read after it has accepted.
 */
#include "reports/ReportForms.h"

#include <algorithm>

#include "common/Clock.h"
#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "reports/ReportSupport.h"
#include "reports/ReportTexts.h"

namespace zelta {

namespace {
// Indexed by class index, so the order here decides which box stands for which class.
constexpr int kClassControls[kClassCount] = {PrintHeatsForm::kBronze, PrintHeatsForm::kSilver,
                                             PrintHeatsForm::kGold};
}  // namespace

// --- 218 ---

HtmlDispositionForm::HtmlDispositionForm() {
  caption_ = zelta::Text(report_text::kDispositionCaption);
  AddRadioGroup({kPrintNow, kKeepFiles});
  focus_ = kPrintNow;
}

FormCheck HtmlDispositionForm::Validate(Prompter&) { return FormCheck::Accept(); }

// --- 219 ---

PrintReminderForm::PrintReminderForm(const std::string& paper) {
  caption_ = zelta::Text(report_text::kReminderCaption);
  Store(kPaper, paper);
  // The paper is shown for information only; the one thing to answer is the reminder box.
  SetReadOnly(kPaper, true);
  StoreChecked(kDontRemind, false);
  focus_ = kDontRemind;
}

FormCheck PrintReminderForm::Validate(Prompter&) { return FormCheck::Accept(); }

// --- 220 ---

PrintOnlyChangedForm::PrintOnlyChangedForm() {
  caption_ = zelta::Text(report_text::kOnlyChangedCaption);
  StoreChecked(kOnlyChanged, true);
  focus_ = kOnlyChanged;
}

FormCheck PrintOnlyChangedForm::Validate(Prompter&) { return FormCheck::Accept(); }

// --- 217 ---

HeatPrintTypeForm::HeatPrintTypeForm(int preselected) {
  caption_ = zelta::Text(report_text::kHeatPrintTypeCaption);
  AddRadioGroup({kHeatCards, kHeatResults});
  StoreRadioValue(kHeatCards, preselected);
  // Any value other than the results choice puts the focus on the cards button.
  focus_ = preselected == kChoiceResults ? kHeatResults : kHeatCards;
}

const char* HeatPrintTypeForm::Prose() const { return zelta::Text(report_text::kHeatPrintTypeText); }

FormCheck HeatPrintTypeForm::Validate(Prompter&) { return FormCheck::Accept(); }

// --- 232 ---

DetailPilotForm::DetailPilotForm(int pilotCount) : pilotCount_(std::max(0, pilotCount)) {
  caption_ = zelta::Text(report_text::kDetailPilotCaption);
  StoreChecked(kAllPilots, true);
  Store(kPilotNumber, "0");
  SetSpinRange(kPilotNumber, 0, pilotCount_);
  SetSpinAcceleration(kPilotNumber, {{0, 1}, {1000, 3}, {2000, 6}});
  focus_ = kPilotNumber;
}

const char* DetailPilotForm::Prose() const { return zelta::Text(report_text::kDetailPilotText); }

void DetailPilotForm::TextChanged(int control) {
  // The number 0 stands for all pilots, and the box follows the field: entering 12 clears it,
  // entering 0 checks it again.
  if (control == kPilotNumber) StoreChecked(kAllPilots, Text(kPilotNumber) == "0");
}

void DetailPilotForm::CheckChanged(int control) {
  // The other half of the link: checking the box resets the number to 0. Clearing the box by hand
  // leaves the number as it is.
  if (control == kAllPilots && Checked(kAllPilots)) Store(kPilotNumber, "0");
}

int DetailPilotForm::PilotNumber() const {
  int n = 0;
  // Text that isn't a number reads as 0, the same value as for all pilots.
  return ParseFieldInt(Text(kPilotNumber), n) ? n : 0;
}

FormCheck DetailPilotForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  int n = 0;
  CheckIntRange(prompter, dx, kPilotNumber, 0, pilotCount_, n);
  return Verdict(dx);
}

// --- 194 ---

PrintHeatsForm::PrintHeatsForm(const std::string& reportTitle,
                               const std::array<ClassBox, kClassCount>& classes, int proposedBegin,
                               int proposedEnd)
    : proposedEnd_(proposedEnd) {
  caption_ = reportTitle;
  StoreInt(kBeginRound, proposedBegin);
  StoreInt(kEndRound, proposedEnd);
  // With no round to offer (end 0) the spinners have nowhere to go.
  const int lo = std::min(1, proposedEnd);
  // With a proposed end of 5 the spinners run from 1 to 5; with 0 both ends are 0.
  SetSpinRange(kBeginRound, lo, proposedEnd);
  SetSpinRange(kEndRound, lo, proposedEnd);
  for (int c = 0; c < kClassCount; ++c) {
    const ClassBox& box = classes[static_cast<size_t>(c)];
    SetVisible(kClassControls[c], box.shown);
    // A class that isn't shown is stored unchecked, whatever the caller passed in checked.
    StoreChecked(kClassControls[c], box.shown && box.checked);
    SetEnabled(kClassControls[c], box.enabled);
  }
  Store(kPrintDate, PrintDateText(Now()));
  SetVisible(kStartCard, false);
  SetVisible(kIcons, false);
  AddRadioGroup({kNoseLeft, kNoseUp, kNoWingFlags});
  // The three buttons form one group that is addressed through its first control, so values 0, 1
  // and 2 follow the order in the line above.
  StoreRadioValue(kNoseLeft, kWingNone);
  for (int c : {kNoseLeft, kNoseUp, kNoWingFlags}) SetVisible(c, false);
  focus_ = kBeginRound;
}

int PrintHeatsForm::ClassControl(int classIndex) { return kClassControls[classIndex]; }

void PrintHeatsForm::ShowStartCard() {
  SetVisible(kStartCard, true);
  StoreChecked(kStartCard, true);
}

void PrintHeatsForm::ShowIcons() {
  SetVisible(kIcons, true);
  StoreChecked(kIcons, false);
}

void PrintHeatsForm::ShowWingFlags(int remembered) {
  for (int c : {kNoseLeft, kNoseUp, kNoWingFlags}) SetVisible(c, true);
  // A remembered value outside 0 to 2 falls back to no wing flags, so one button is chosen in any
  // case.
  StoreRadioValue(kNoseLeft, remembered >= kWingNoseLeft && remembered <= kWingNone ? remembered : kWingNone);
}

FormCheck PrintHeatsForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  int value = 0;
  // The checks stop at the first failure, so the director isn't told about the end round or the
  // date while the begin round is still wrong.
  if (CheckIntRange(prompter, dx, kBeginRound, 1, proposedEnd_, value) &&
      CheckIntRange(prompter, dx, kEndRound, 1, proposedEnd_, value)) {
    CheckMaxChars(prompter, dx, kPrintDate, kMaxDateChars);
  }
  return Verdict(dx);
}

bool PrintHeatsForm::ClassChecked(int classIndex) const {
  if (classIndex < 0 || classIndex >= kClassCount) return false;
  // A hidden box counts as unchecked, so a report can ask about each class without knowing which
  // ones were offered.
  return Visible(kClassControls[classIndex]) && Checked(kClassControls[classIndex]);
}

int PrintHeatsForm::BeginRound() const {
  int n = 0;
  return ParseFieldInt(Text(kBeginRound), n) ? n : 0;
}

int PrintHeatsForm::EndRound() const {
  int n = 0;
  return ParseFieldInt(Text(kEndRound), n) ? n : 0;
}

int PrintHeatsForm::WingFlagChoice() const {
  // Reports that never called ShowWingFlags get no wing flags; so does a group with no button
  // chosen, which reads as a negative value.
  if (!Visible(kNoseLeft)) return kWingNone;
  const int v = RadioValue(kNoseLeft);
  return v < 0 ? kWingNone : v;
}

// --- 186 ---

int SelectPilotPrintForm::ColumnControl(int column) {
  switch (column) {
    case 1:
      return kNumber;
    case 2:
      return kClass;
    case 3:
      return kPoints;
    case 4:
      return kLowTime;
    case 5:
      return kChannel;
    case 6:
      return kOrg;
    default:
      return 0;
  }
}

SelectPilotPrintForm::SelectPilotPrintForm(const std::array<int, 8>& hideFlags, bool iconsAvailable,
                                           bool iconsOn)
    : base_(hideFlags) {
  caption_ = zelta::Text(report_text::kSelectPilotPrintCaption);
  // Flags and boxes are opposites: a hide flag of 0 gives a checked box. With flags
  // 0,1,0,0,0,1,1,0 the class, points and low time boxes start checked.
  for (int column = 1; column <= 6; ++column) StoreChecked(ColumnControl(column), hideFlags[column] == 0);
  SetVisible(kIcons, iconsAvailable);
  StoreChecked(kIcons, iconsAvailable && iconsOn);
  focus_ = iconsAvailable ? kIcons : kNumber;
}

std::array<int, 8> SelectPilotPrintForm::HideFlags() const {
  // Starting from the flags given to the constructor carries entries 0 and 7 through unchanged, as
  // they have no box.
  std::array<int, 8> out = base_;
  for (int column = 1; column <= 6; ++column) out[column] = Checked(ColumnControl(column)) ? 0 : 1;
  return out;
}

FormCheck SelectPilotPrintForm::Validate(Prompter&) { return FormCheck::Accept(); }

// --- 216 ---

RoundCountForm::RoundCountForm() {
  caption_ = zelta::Text(report_text::kRoundCountCaption);
  // The field opens with 0, which is below kMin, so the director has to enter a number of rounds
  // himself.
  Store(kRounds, "0");
  SetSpinRange(kRounds, kMin, kMax);
  SetSelectAllOnFocus(kRounds);
  focus_ = kRounds;
}

const char* RoundCountForm::Label() const { return zelta::Text(report_text::kRoundCountLabel); }

int RoundCountForm::Rounds() const {
  int n = 0;
  return ParseFieldInt(Text(kRounds), n) ? n : 0;
}

FormCheck RoundCountForm::Validate(Prompter& prompter) {
  KelDataExchange dx;
  int n = 0;
  CheckIntRange(prompter, dx, kRounds, kMin, kMax, n);
  return Verdict(dx);
}

}  // namespace zelta
