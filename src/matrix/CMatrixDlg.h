#pragma once
// The Matrix dialog (166): which classes to build, from which round, up to
// which round, and the first roll of the scatter. The command fills the
// per-class offers; Open puts them into the controls each time the dialog is
// shown, and Validate takes the director's values back.
#include <array>
#include <string>

#include "forms/Form.h"
#include "race/records/Classes.h"

namespace zelta {

class CMatrixDlg : public Form {
 public:
  enum Control : int {
    kContinue = 1,
    kCancelMatrix = 2,
    kInform = 1047,  // "Inform of reasons to cancel matrix"
    kBronze = 1048,  // class check boxes
    kSilver = 1049,
    kGold = 1050,
    kEndRound = 1052,   // spin 1228
    kStartRoll = 1053,  // spin 1229
    kEndRoundSpin = 1228,
    kStartRollSpin = 1229,
    kBronzeLabel = 1300,  // "Begin Round"
    kSilverLabel = 1301,
    kGoldLabel = 1302,
    kBronzeBeginSpin = 1508,
    kSilverBeginSpin = 1509,
    kGoldBeginSpin = 1510,
    kBronzeBegin = 1511,
    kSilverBegin = 1512,
    kGoldBegin = 1513,
  };
  static constexpr int kMaxRound = 64;
  static constexpr int kMaxStartRoll = 10;

  // What the dialog offers for one class.
  struct ClassOffer {
    bool hidden = false;    // not offered (fewer than two pilots)
    bool selected = false;  // build this class
    int beginRound = 1;
    int beginMin = 1;
    int beginMax = kMaxRound;
  };

  CMatrixDlg();

  static int CheckBox(int classIndex);
  static int BeginEdit(int classIndex);
  static int BeginSpin(int classIndex);
  static int BeginLabel(int classIndex);
  // The text a control shows (labels, check boxes, buttons); "" for edits.
  std::string Label(int control) const;

  // The opening rules: hidden classes lose their row, every other class is
  // checked and bounds its begin round, the end round may not be below the
  // largest offered begin round, and the inform box follows hideInform.
  void Open();
  // Takes the check boxes, the end round, the start roll and the begin rounds
  // over, in that order, and checks their ranges; the first that fails shows
  // its message and keeps the dialog open at that field.
  FormCheck Validate(Prompter& prompter) override;

  std::array<ClassOffer, kClassCount> classes;
  bool inform = true;
  bool hideInform = false;
  int endRound = 7;
  int endMin = 1;
  int startRoll = 1;
};

}  // namespace zelta
