/*
 * Lets the director pick a class, a kind of swap and two values, and shows beside the values whom
 * they stand for. Open writes the public fields to the controls. From then on the change handlers
 * keep cls and swapType in step with the radio buttons and work out the bounds, the visible
 * controls and the names again. Validate depends on the bounds left in lower and upper, and stores
 * the entries only when they have all passed.
 */
#include "matrix/CSwapPilotsDlg.h"

#include <climits>

#include "common/Texts.h"
#include "kel/KelValidate.h"
#include "matrix/MatrixTexts.h"

namespace zelta {

namespace {

constexpr int kClassButtons[kClassCount] = {CSwapPilotsDlg::kBronze, CSwapPilotsDlg::kSilver,
                                            CSwapPilotsDlg::kGold};
// Controls that matter only when two single heat slots are swapped; ApplySwapType shows or hides
// them together.
constexpr int kSlotControls[] = {
    CSwapPilotsDlg::kRound,      CSwapPilotsDlg::kFirstLane,      CSwapPilotsDlg::kSecondLane,
    CSwapPilotsDlg::kRoundSpin,  CSwapPilotsDlg::kFirstLaneSpin,  CSwapPilotsDlg::kSecondLaneSpin,
    CSwapPilotsDlg::kRoundLabel, CSwapPilotsDlg::kFirstLaneLabel, CSwapPilotsDlg::kSecondLaneLabel};

}  // namespace

CSwapPilotsDlg::CSwapPilotsDlg(int roundMaximum, const std::array<int, kClassCount>& heatsPerClass,
                               int pilotCount)
    : roundMaximum_(roundMaximum), heatsPerClass_(heatsPerClass), pilotCount_(pilotCount) {
  caption_ = zelta::Text(matrix_text::kSwapPilotsCaption);
  focus_ = kFirstValue;
  // A button's place in its group is its radio value: the class index here and the SwapType number
  // in the next group. Reordering either list would change what cls or swapType means.
  AddRadioGroup({kBronze, kSilver, kGold});
  AddRadioGroup({kSingleHeatSlots, kPilotsAllHeats, kChannelsAllHeats});
}

// Without pilotName no names show at all; without seated only those for heat slots are missing.
// Set both before Open, which already looks the names up.
void CSwapPilotsDlg::SetWho(std::function<std::string(int pilot)> pilotName,
                            std::function<int(int cls, int round, int heat, int lane)> seated) {
  pilotName_ = std::move(pilotName);
  seated_ = std::move(seated);
}

int CSwapPilotsDlg::ClassButton(int classIndex) { return kClassButtons[classIndex]; }

bool CSwapPilotsDlg::AnyClassHasHeats() const {
  for (int h : heatsPerClass_)
    if (h > 0) return true;
  return false;
}

std::string CSwapPilotsDlg::Label(int control) const {
  for (int c = 0; c < kClassCount; ++c)
    if (control == kClassButtons[c]) return ClassName(c);
  switch (control) {
    case kSingleHeatSlots:
      return zelta::Text(matrix_text::kSingleHeatSlots);
    case kPilotsAllHeats:
      return zelta::Text(matrix_text::kPilotsAllHeats);
    case kChannelsAllHeats:
      return zelta::Text(matrix_text::kChannelsAllHeats);
    case kRoundLabel:
      return zelta::Text(matrix_text::kRound);
    case kFirstLaneLabel:
    case kSecondLaneLabel:
      return zelta::Text(matrix_text::kLane);
    case kFirstValueLabel:
      return zelta::Text(swapType == kPilots     ? matrix_text::kSwapPilotNumber
                         : swapType == kChannels ? matrix_text::kSwapChannel
                                                 : matrix_text::kSwapThisPilot);
    case kSecondValueLabel:
      return zelta::Text(swapType == kPilots     ? matrix_text::kWithPilotNumber
                         : swapType == kChannels ? matrix_text::kWithChannel
                                                 : matrix_text::kWithThisPilot);
    default:
      return std::string();
  }
}

void CSwapPilotsDlg::Open() {
  // The class chosen before stays chosen when the dialog comes back after a
  // message, so a second try cannot land in another class unnoticed.
  const bool keep = opened_ && cls >= 0 && cls < kClassCount && heatsPerClass_[static_cast<size_t>(cls)] > 0;
  // With heat counts 0, 4 and 6 the first opening picks class 1. If no class has heats, cls stays
  // -1 and no class button shows.
  if (!keep) {
    cls = -1;
    for (int c = 0; c < kClassCount && cls < 0; ++c)
      if (heatsPerClass_[static_cast<size_t>(c)] > 0) cls = c;
  }
  opened_ = true;
  for (int c = 0; c < kClassCount; ++c)
    SetVisible(kClassButtons[c], heatsPerClass_[static_cast<size_t>(c)] > 0);
  StoreRadioValue(kBronze, cls);
  StoreRadioValue(kSingleHeatSlots, swapType);
  StoreInt(kFirstValue, firstValue);
  StoreInt(kSecondValue, secondValue);
  StoreInt(kFirstLane, firstLane);
  StoreInt(kSecondLane, secondLane);
  StoreInt(kRound, round);
  SetSpinRange(kRound, 1, roundMaximum_);
  SetSpinRange(kFirstLane, 1, kMaxLane);
  SetSpinRange(kSecondLane, 1, kMaxLane);
  // Comes last because the names are read from the text of the controls filled above.
  ApplySwapType();
}

// Must run after each change of cls or swapType, since Validate checks both values against these
// bounds. With 12 pilots a pilot swap takes 1 to 12, while channels start at 0. A slot swap takes
// heats up to the class's largest count; without a class that range is empty.
void CSwapPilotsDlg::SetValueBounds() {
  switch (swapType) {
    case kPilots:
      lower = 1;
      upper = pilotCount_;
      break;
    case kChannels:
      lower = 0;
      upper = kMaxChannel;
      break;
    default:
      lower = 1;
      upper = cls >= 0 ? heatsPerClass_[static_cast<size_t>(cls)] : 0;
      break;
  }
  // The spins take the bounds; the numbers typed stay as they are.
  SetSpinRange(kFirstValue, lower, upper);
  SetSpinRange(kSecondValue, lower, upper);
}

void CSwapPilotsDlg::ApplySwapType() {
  for (int control : kSlotControls) SetVisible(control, swapType == kSlots);
  SetValueBounds();
  ShowNames();
}

// For a pilot swap the value is the pilot's number; for a slot swap it is a heat, and the pilot
// seated there is looked up. If heat 3, lane 2 seats pilot 7, the result is "7 " and the name.
// Channels, and numbers out of range, give an empty string.
std::string CSwapPilotsDlg::Who(int value, int lane) const {
  if (!pilotName_) return {};
  if (swapType == kPilots) return value >= 1 && value <= pilotCount_ ? pilotName_(value) : std::string();
  if (swapType != kSlots || !seated_) return {};
  // Taken from the control and not from the field round, which changes only when Validate passes,
  // so the name follows the typing.
  const int r = ParsedInt(kRound);
  const int pilot =
      cls >= 0 && r > 0 && value > 0 && lane >= 1 && lane <= kMaxLane ? seated_(cls, r, value, lane) : 0;
  if (pilot <= 0) return {};
  return std::to_string(pilot) + " " + pilotName_(pilot);
}

void CSwapPilotsDlg::ShowNames() {
  const std::string first = Who(ParsedInt(kFirstValue), ParsedInt(kFirstLane));
  const std::string second = Who(ParsedInt(kSecondValue), ParsedInt(kSecondLane));
  Store(kFirstName, first);
  Store(kSecondName, second);
  // A label with no text keeps the dialog's own, so an empty one is hidden.
  SetVisible(kFirstName, !first.empty());
  SetVisible(kSecondName, !second.empty());
}

// Runs while the director is still typing, so it shows no message. Text that is no number, 0, a
// negative number or one above INT_MAX gives 0, which Who treats as nobody.
int CSwapPilotsDlg::ParsedInt(int control) const {
  long long value = 0;
  return KelParseInt(Text(control), value) && value > 0 && value <= INT_MAX ? static_cast<int>(value) : 0;
}

void CSwapPilotsDlg::TextChanged(int control) {
  if (control == kFirstValue || control == kSecondValue || control == kFirstLane || control == kSecondLane ||
      control == kRound)
    ShowNames();
}

void CSwapPilotsDlg::CheckChanged(int control) {
  for (int c = 0; c < kClassCount; ++c) {
    if (control == kClassButtons[c]) {
      // Another class changes the heat count and who is seated, but not which controls show, so
      // ApplySwapType is not needed.
      cls = c;
      SetValueBounds();
      ShowNames();
      return;
    }
  }
  if (control == kSingleHeatSlots || control == kPilotsAllHeats || control == kChannelsAllHeats) {
    swapType = RadioValue(kSingleHeatSlots);
    ApplySwapType();
  }
}

FormCheck CSwapPilotsDlg::Validate(Prompter& prompter) {
  KelDataExchange dx;
  const int chosenClass = RadioValue(kBronze);
  const int chosenType = RadioValue(kSingleHeatSlots);
  // The round and lanes start from the stored fields, so a swap of pilots or channels, which does
  // not read those hidden controls, leaves them unchanged.
  int first = 0, second = 0, r = round, laneA = firstLane, laneB = secondLane;
  if (!CheckIntRange(prompter, dx, kFirstValue, lower, upper, first)) return Verdict(dx);
  if (!CheckIntRange(prompter, dx, kSecondValue, lower, upper, second)) return Verdict(dx);
  if (chosenType == kSlots) {
    if (!CheckIntRange(prompter, dx, kFirstLane, 1, kMaxLane, laneA)) return Verdict(dx);
    if (!CheckIntRange(prompter, dx, kSecondLane, 1, kMaxLane, laneB)) return Verdict(dx);
    if (!CheckIntRange(prompter, dx, kRound, 1, roundMaximum_, r)) return Verdict(dx);
  }
  cls = chosenClass;
  swapType = chosenType < 0 ? kSlots : chosenType;
  firstValue = first;
  secondValue = second;
  firstLane = laneA;
  secondLane = laneB;
  round = r;
  return FormCheck::Accept();
}

}  // namespace zelta
