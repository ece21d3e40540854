/*
 * Moves one pilot's data between a record and the dialog's controls. The constructor loads the
 * fields, a choice of AMA number or city overwrites some of them, Validate trims and checks the
 * text, and ApplyTo writes the result into a record. Text from records goes through Put and so
 * through Filter before it is stored. Two flags, amaTyped_ and rosterTaken_, decide whether
 * leaving the AMA field may bring in a roster pilot. The form keeps a reference to the roster and
 * plain pointers to its records, so both must outlive it.
 */
#include "race/registration/PilotForm.h"

#include <algorithm>
#include <cctype>

#include "common/Clock.h"
#include "common/Texts.h"
#include "kel/KelTexts.h"
#include "kel/KelValidate.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "race/records/Classes.h"
#include "race/records/HALVOPilot.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {

// Indexed by class index, as ClassIndex and ClassUsed count. The order must also match the radio
// group's, since the same index is stored as the value of the group at kBronze.
constexpr int kClassButtons[kClassCount] = {PilotForm::kBronze, PilotForm::kSilver, PilotForm::kGold};

// Every text field; all but the category lose surrounding white space on OK.
constexpr int kTextFields[] = {
    PilotForm::kAma,        PilotForm::kOrgNumber, PilotForm::kFirstName,   PilotForm::kMiddleInitial,
    PilotForm::kLastName,   PilotForm::kAddress,   PilotForm::kCity,        PilotForm::kState,
    PilotForm::kPostalCode, PilotForm::kDayPhone,  PilotForm::kNightPhone,  PilotForm::kCellPhone,
    PilotForm::kEmail,      PilotForm::kPager,     PilotForm::kPilotNumber, PilotForm::kChannel,
};

// What fast pilot registration leaves out of the dialog.
constexpr int kFastDisabled[] = {
    PilotForm::kOrgNumber,  PilotForm::kAddress,  PilotForm::kCity,         PilotForm::kState,
    PilotForm::kPostalCode, PilotForm::kDayPhone, PilotForm::kNightPhone,   PilotForm::kCellPhone,
    PilotForm::kEmail,      PilotForm::kPager,    PilotForm::kDisqualified,
};

// Strings that differ only in case are equal here: neither is less than the other, so a caller
// that needs a fixed order must break the tie itself.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, so a plain char above 0x7F has
    // to become unsigned first.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// The constructor lists the names in this order and ChooseCity indexes the same table; sorting the
// shown items on their own would pair a city with another one's state.
const std::vector<PilotForm::City>& PilotForm::Cities() {
  static const std::vector<City> cities = {
      {"Albuquerque", "NM"},    {"Atlanta", "GA"},        {"Austin", "TX"},       {"Baltimore", "MD"},
      {"Birmingham", "AL"},     {"Boston", "MA"},         {"Buffalo", "NY"},      {"Chicago", "IL"},
      {"Cincinnati", "OH"},     {"Cleveland", "OH"},      {"Columbus", "OH"},     {"Dallas", "TX"},
      {"Denver", "CO"},         {"Detroit", "MI"},        {"Fort Worth", "TX"},   {"Houston", "TX"},
      {"Indianapolis", "IN"},   {"Kansas City", "MO"},    {"Las Vegas", "NV"},    {"Los Angeles", "CA"},
      {"Louisville", "KY"},     {"Memphis", "TN"},        {"Miami", "FL"},        {"Milwaukee", "WI"},
      {"Minneapolis", "MN"},    {"Newark", "NJ"},         {"New Orleans", "LA"},  {"New York", "NY"},
      {"Oakland", "CA"},        {"Orlando", "FL"},        {"Philadelphia", "PA"}, {"Phoenix", "AZ"},
      {"Pittsburgh", "PA"},     {"Portland", "OR"},       {"St. Louis", "MO"},    {"St. Paul", "MN"},
      {"St. Petersburg", "FL"}, {"Salt Lake City", "UT"}, {"San Antonio", "TX"},  {"San Diego", "CA"},
      {"San Francisco", "CA"},  {"Seattle", "WA"},        {"Tampa", "FL"},        {"Sun City West", "AZ"},
  };
  return cities;
}

const std::vector<std::string>& PilotForm::States() {
  static const std::vector<std::string> states = {
      "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "GU", "HI", "IA",
      "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MP", "MS",
      "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "PR",
      "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY",
  };
  return states;
}

// The order of the steps counts: the record's values go in first, then a single-class race and
// fast registration replace some of them.
PilotForm::PilotForm(Purpose purpose, const HALVOPilot& pilot, const HALVORaceDoc& race,
                     const PilotList& roster)
    : purpose_(purpose), roster_(roster) {
  caption_ = zelta::Text(purpose == Purpose::Register ? registration_text::kRegisterPilotCaption
                                                      : registration_text::kModifyPilotCaption);
  focus_ = kAma;

  // Empty roster slots are skipped, so an index into amaItems_ is not an index into the roster.
  for (const auto& p : roster) {
    if (p) amaItems_.push_back({p->ama, p.get()});
  }
  // Case decides only between numbers that are otherwise equal: n12, N12, a7 becomes a7, N12, n12.
  // Identical numbers keep their roster order because the sort is stable.
  std::stable_sort(amaItems_.begin(), amaItems_.end(), [](const AmaItem& a, const AmaItem& b) {
    if (LessIgnoringCase(a.ama, b.ama)) return true;
    if (LessIgnoringCase(b.ama, a.ama)) return false;
    return a.ama < b.ama;
  });
  // Built after the sort, so that a list position means the same entry here and in amaItems_,
  // which ChooseAma relies on.
  std::vector<std::string> amaTexts;
  for (const auto& item : amaItems_) amaTexts.push_back(item.ama);
  SetItems(kAma, std::move(amaTexts));
  std::vector<std::string> cityTexts;
  for (const auto& c : Cities()) cityTexts.emplace_back(c.name);
  SetItems(kCity, std::move(cityTexts));
  SetItems(kState, States());

  AddRadioGroup({kBronze, kSilver, kGold});
  SetReadOnly(kPilotNumber, true);
  SetSpinRange(kChannel, kChannelSpinMin, kChannelSpinMax);
  SetSpinAcceleration(kChannel, {{0, 1}, {1000, 3}, {2000, 6}});
  SetSelectAllOnFocus(kChannel);

  // Put rather than Store, so that record text gets the same upper-casing as Filter gives: a state
  // kept as "mn" shows as "MN".
  Put(kAma, pilot.ama);
  Put(kOrgNumber, pilot.orgNumber);
  Put(kFirstName, pilot.firstName);
  Put(kMiddleInitial, pilot.middleInitial);
  Put(kLastName, pilot.lastName);
  Put(kAddress, pilot.address);
  Put(kCity, pilot.city);
  Put(kState, pilot.state);
  Put(kPostalCode, pilot.postalCode);
  Put(kCategory, pilot.category);
  Put(kDayPhone, pilot.dayPhone);
  Put(kNightPhone, pilot.nightPhone);
  Put(kCellPhone, pilot.cellPhone);
  Put(kEmail, pilot.email);
  Put(kPager, pilot.pager);
  StoreInt(kPilotNumber, pilot.number);
  // A new pilot's -1 shows as it is: left so, the channel check refuses it.
  StoreInt(kChannel, pilot.channel);
  StoreChecked(kActive, pilot.active != 0);
  StoreChecked(kPaid, pilot.paid != 0);
  StoreChecked(kWaiver, pilot.waiver != 0);
  StoreChecked(kDisqualified, pilot.dq != 0);
  StoreRadioValue(kBronze, ClassIndex(pilot.cls));

  // With one class in use there is nothing to choose: its button replaces the pilot's own class,
  // for Modify too, and all three are disabled. Otherwise just the buttons of the classes in use
  // are enabled.
  if (race.SingleClassRace()) {
    for (int c = 0; c < kClassCount; ++c) {
      if (race.ClassUsed(c)) StoreRadioValue(kBronze, c);
      SetEnabled(kClassButtons[c], false);
    }
  } else {
    for (int c = 0; c < kClassCount; ++c) SetEnabled(kClassButtons[c], race.ClassUsed(c));
  }

  // These overrides must follow the record's values above, or those would replace them. Disabling
  // a field does not keep it out of ApplyTo, which still copies its content.
  if (purpose == Purpose::Register && race.fastPilotRegistration) {
    StoreChecked(kActive, true);
    StoreChecked(kPaid, true);
    StoreChecked(kWaiver, true);
    StoreChecked(kDisqualified, false);
    for (int c : kFastDisabled) SetEnabled(c, false);
  }
}

std::string PilotForm::Filter(int control, std::string_view text) const {
  switch (control) {
    case kOrgNumber:
    case kMiddleInitial:
    case kState:
      return UpperCaseText(text);
    default:
      return std::string(text);
  }
}

// Nothing in this class resets the flag, so one change to the AMA text is enough for LeaveAma to
// look the number up from then on.
void PilotForm::TextChanged(int control) {
  if (control == kAma) amaTyped_ = true;
}

// Replaces the personal fields even where the roster's are empty. The AMA number, category, pilot
// number, channel, class and status boxes stay as they are.
void PilotForm::FillFromRoster(const HALVOPilot& r) {
  Put(kFirstName, r.firstName);
  Put(kLastName, r.lastName);
  Put(kMiddleInitial, r.middleInitial);
  Put(kAddress, r.address);
  Put(kCity, r.city);
  Put(kState, r.state);
  Put(kPostalCode, r.postalCode);
  Put(kOrgNumber, r.orgNumber);
  Put(kDayPhone, r.dayPhone);
  Put(kNightPhone, r.nightPhone);
  Put(kCellPhone, r.cellPhone);
  Put(kEmail, r.email);
  Put(kPager, r.pager);
  rosterTaken_ = true;
}

// Does not look at rosterTaken_, so a second choice replaces the data of the first. An index past
// the list or a field that can't be edited changes nothing.
void PilotForm::ChooseAma(size_t index) {
  if (index >= amaItems_.size() || !Editable(kAma)) return;
  Put(kAma, amaItems_[index].ama);
  FillFromRoster(*amaItems_[index].record);
}

void PilotForm::LeaveAma() {
  // Only a number the director typed: passing through the field of a pilot
  // being modified must not put the roster's data over his race data.
  if (rosterTaken_ || !amaTyped_) return;
  // Trimmed for the lookup only; the field keeps its text. An unknown number leaves rosterTaken_
  // false, so a corrected one is looked up on the next leave.
  if (PilotMatch m = FindByAma(roster_, TrimWhite(Text(kAma)), -1)) FillFromRoster(*m.pilot);
}

void PilotForm::ChooseCity(size_t index) {
  if (index >= Cities().size() || !Editable(kCity)) return;
  Put(kCity, Cities()[index].name);
  Put(kState, Cities()[index].state);
}

// The index test keeps a class without a button from reading outside kClassButtons; such a class
// gives false.
bool PilotForm::SelectClass(int cls) {
  int index = ClassIndex(cls);
  return index >= 0 && SetChecked(kClassButtons[index], true);
}

// Trimming comes first, so a name of nothing but spaces counts as empty. The chain's own result is
// dropped because the checks record their outcome in dx, from which Verdict makes the answer.
FormCheck PilotForm::Validate(Prompter& prompter) {
  for (int c : kTextFields) TrimText(c);
  KelDataExchange dx;
  // Filled by the number checks and then dropped; ApplyTo parses the text again.
  int number = 0;
  int channel = 0;
  // The dialog's order; the first field that fails ends the take-over.
  (void)(CheckMaxChars(prompter, dx, kAma, kAmaMaxChars) &&
         KelValidateStr(prompter, KelCheckNotEmpty, &dx, Text(kFirstName), 0, kFirstName,
                        zelta::Text(kel_text::kFirstName)) &&
         CheckMaxChars(prompter, dx, kMiddleInitial, kMiddleInitialMaxChars) &&
         KelValidateStr(prompter, KelCheckNotEmpty, &dx, Text(kLastName), 0, kLastName,
                        zelta::Text(kel_text::kLastName)) &&
         CheckIntRange(prompter, dx, kPilotNumber, 1, 999, number) &&
         CheckInt(prompter, dx, kChannel, channel));
  return Verdict(dx);
}

void PilotForm::ApplyTo(HALVOPilot& p) const {
  p.ama = Text(kAma);
  p.orgNumber = Text(kOrgNumber);
  p.firstName = Text(kFirstName);
  p.middleInitial = Text(kMiddleInitial);
  p.lastName = Text(kLastName);
  p.address = Text(kAddress);
  p.city = Text(kCity);
  p.state = Text(kState);
  p.postalCode = Text(kPostalCode);
  p.category = Text(kCategory);
  p.dayPhone = Text(kDayPhone);
  p.nightPhone = Text(kNightPhone);
  p.cellPhone = Text(kCellPhone);
  p.email = Text(kEmail);
  p.pager = Text(kPager);
  int value = 0;
  // A number that does not parse leaves the record's own value in place.
  if (ParseFieldInt(Text(kPilotNumber), value)) p.number = value;
  if (ParseFieldInt(Text(kChannel), value)) p.channel = value;
  p.active = Checked(kActive) ? 1 : 0;
  p.paid = Checked(kPaid) ? 1 : 0;
  p.waiver = Checked(kWaiver) ? 1 : 0;
  p.dq = Checked(kDisqualified) ? 1 : 0;
  p.lastChangeTime = Now();
  p.SetClass(SelectedClass());
}

}  // namespace zelta
