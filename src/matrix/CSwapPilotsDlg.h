#pragma once
// The Swap Pilots dialog (198): the class whose matrix is changed, the kind of
// swap and its two values (heats, pilot numbers or channels), and for a swap
// of heat slots the round and the two lanes.
#include <array>
#include <functional>
#include <string>

#include "forms/Form.h"
#include "race/records/Classes.h"

namespace zelta {

class CSwapPilotsDlg : public Form {
 public:
  enum Control : int {
    kBronze = 1235,  // class radio buttons
    kSilver = 1236,
    kGold = 1239,
    kSingleHeatSlots = 1327,  // swap type radio buttons
    kPilotsAllHeats = 1328,
    kChannelsAllHeats = 1220,
    kFirstValue = 1238,   // spin 1245
    kSecondValue = 1237,  // spin 1246
    kFirstLane = 1242,    // spin 1244
    kSecondLane = 1243,   // spin 1240
    kRound = 1241,        // spin 1247
    kFirstValueSpin = 1245,
    kSecondValueSpin = 1246,
    kFirstLaneSpin = 1244,
    kSecondLaneSpin = 1240,
    kRoundSpin = 1247,
    kFirstValueLabel = 1321,
    kSecondValueLabel = 1322,
    kRoundLabel = 1323,      // "Round"
    kFirstLaneLabel = 1324,  // "Lane"
    kSecondLaneLabel = 1325,
    kFirstName = 1330,  // who the first and second values name
    kSecondName = 1331,
  };
  enum SwapType : int { kSlots = 0, kPilots = 1, kChannels = 2 };
  static constexpr int kMaxLane = 4;
  static constexpr int kMaxChannel = 199;

  // roundMaximum: the largest round count of the three class matrices;
  // heatsPerClass: the largest heat count of any round of each class (0: the
  // class has no heats); pilotCount: the pilots of the race, whose numbers a
  // swap of pilots takes.
  CSwapPilotsDlg(int roundMaximum, const std::array<int, kClassCount>& heatsPerClass, int pilotCount);

  // Who the values stand for, shown beside them: the name of a pilot by
  // number, and the pilot seated in a class's round, heat and lane (0: none).
  // Without them the dialog shows numbers only.
  void SetWho(std::function<std::string(int pilot)> pilotName,
              std::function<int(int cls, int round, int heat, int lane)> seated);

  static int ClassButton(int classIndex);
  // The text a control shows; the two value labels follow the swap type.
  std::string Label(int control) const;
  bool AnyClassHasHeats() const;

  // The opening rules, run each time the dialog is shown: classes without
  // heats are not offered, the class is the one chosen before (the lowest
  // class with heats the first time), and the swap type sets the labels,
  // the bounds and which controls show.
  void Open();
  // Takes the class, the swap type and the values over and checks them
  // against the bounds; round and lanes only for a swap of heat slots.
  FormCheck Validate(Prompter& prompter) override;

  // The dialog's data; after a passing Validate, what the director chose.
  int cls = -1;
  int swapType = kSlots;
  int firstValue = 1;
  int secondValue = 2;
  int firstLane = 1;
  int secondLane = 2;
  int round = 1;
  int lower = 1;
  int upper = 100;

 protected:
  void CheckChanged(int control) override;
  void TextChanged(int control) override;

 private:
  void ShowNames();
  std::string Who(int value, int lane) const;
  // A field's whole number when above 0; 0 when it holds anything else.
  int ParsedInt(int control) const;
  void ApplySwapType();
  void SetValueBounds();

  int roundMaximum_;
  std::array<int, kClassCount> heatsPerClass_;
  int pilotCount_;
  bool opened_ = false;
  std::function<std::string(int)> pilotName_;
  std::function<int(int, int, int, int)> seated_;
};

}  // namespace zelta
