#pragma once
// The Pilot dialog (391) of Register Pilot and Modify Pilot.
#include <cstddef>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVOPilot;
class HALVORaceDoc;

class PilotForm : public Form {
 public:
  // Control numbers, as the window binds them.
  enum Control : int {
    kAma = 1026,  // editable drop-down list of the roster's AMA numbers
    kOrgNumber = 1211,
    kFirstName = 1002,
    kMiddleInitial = 1054,
    kLastName = 1003,
    kAddress = 1004,
    kCity = 1010,   // editable drop-down list of cities
    kState = 1009,  // editable drop-down list of state codes
    kPostalCode = 1025,
    kCategory = 1326,
    kDayPhone = 1275,
    kNightPhone = 1276,
    kCellPhone = 1277,
    kEmail = 1278,
    kPager = 1279,
    kPilotNumber = 1005,  // read-only
    kChannel = 1039,      // with its spin control 1222
    kBronze = 1019,       // class radio buttons
    kSilver = 1020,
    kGold = 1021,
    kActive = 1016,
    kPaid = 1023,
    kWaiver = 1024,
    kDisqualified = 1351,
  };
  static constexpr int kAmaMaxChars = 32;
  static constexpr int kMiddleInitialMaxChars = 5;
  static constexpr int kChannelSpinMin = 0;
  static constexpr int kChannelSpinMax = 199;

  enum class Purpose { Register, Modify };

  // One entry of the AMA list and the roster record it stands for.
  struct AmaItem {
    std::string ama;
    const HALVOPilot* record;
  };
  struct City {
    const char* name;
    const char* state;
  };
  static const std::vector<City>& Cities();
  static const std::vector<std::string>& States();

  // Opens on the data of pilot. The roster fills the AMA list; the race
  // decides which class buttons can be used and, for Register, whether fast
  // pilot registration fixes the status boxes.
  PilotForm(Purpose purpose, const HALVOPilot& pilot, const HALVORaceDoc& race, const PilotList& roster);

  Purpose GetPurpose() const { return purpose_; }

  // The AMA list, sorted, as Items(kAma) shows it.
  const std::vector<AmaItem>& AmaItems() const { return amaItems_; }
  // Choosing a number from the list always fills the personal fields from its
  // roster record.
  void ChooseAma(size_t index);
  // Leaving the AMA field: a number the director typed that the roster knows
  // fills the personal fields, unless a roster pilot was taken already.
  void LeaveAma();
  // Puts an AMA number into the field for the director to confirm (the
  // duplicate-person question's Yes); fills nothing.
  void TakeAma(const std::string& ama) { Put(kAma, ama); }
  // Choosing a city from the list sets its state as well.
  void ChooseCity(size_t index);
  // The channel's spin arrows: by 1, after 1 s held by 3, after 2 s by 6.
  bool SpinChannel(int direction, int heldMs = 0) { return Spin(kChannel, direction, heldMs); }

  // The class of the checked button, -1 when none is.
  int SelectedClass() const { return RadioValue(kBronze); }
  bool SelectClass(int cls);

  // Takes the fields over: trims them and checks lengths, the two names and
  // the numbers, in the dialog's order.
  FormCheck Validate(Prompter& prompter) override;
  // Puts the dialog's data into a record (after a passing Validate): the last
  // change time is stamped and the class set through SetClass.
  void ApplyTo(HALVOPilot& pilot) const;

 protected:
  std::string Filter(int control, std::string_view text) const override;
  void TextChanged(int control) override;

 private:
  void Put(int control, const std::string& text) { Store(control, Filter(control, text)); }
  void FillFromRoster(const HALVOPilot& record);

  Purpose purpose_;
  const PilotList& roster_;
  std::vector<AmaItem> amaItems_;
  bool rosterTaken_ = false;  // a roster pilot filled the fields already
  bool amaTyped_ = false;     // the director typed in the AMA field
};

}  // namespace zelta
