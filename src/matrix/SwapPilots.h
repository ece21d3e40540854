#pragma once
// Swap Pilots (32849 in the Heats window): the director changes a built
// matrix by hand, exchanging two heat slots of one round, two pilots in every
// round not yet started, or the pilots of two channels there. A swap that
// would seat two pilots of one channel together is refused or must be
// resolved before the command ends.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "matrix/CSwapPilotsDlg.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVOHeat;
class HALVOMatrix;
class HALVORaceDoc;
class Prompter;

// Show the Swap Pilots dialog: OK or Cancel.
using ShowSwapPilotsDlg = std::function<DialogResult(CSwapPilotsDlg&)>;

// The seating of a class matrix: the lane pilots and change time of every
// heat and the matrix's change time, kept so that a refused or abandoned swap
// puts every heat back byte for byte. Rounds and heats must not come or go
// in between.
class MatrixSeats {
 public:
  explicit MatrixSeats(const HALVOMatrix& m);
  void Restore(HALVOMatrix& m) const;

 private:
  struct Heat {
    int32_t lanes[4];
    int32_t changeTime;
  };
  std::vector<std::vector<Heat>> rounds_;
  int32_t changeTime_;
};

// The heat swap of pilots a and b: a heat that holds neither is left alone.
// In one that holds either, a and b change places in every lane and the heat
// is stamped; the answer is whether that seats a or b beside another pilot on
// his channel (never when a and b share a channel).
bool SwapPilotsInHeat(HALVOHeat& heat, int32_t a, int32_t b, const PilotList& pilots);

struct PilotSwapResult {
  int conflictRound = 0;  // round number of the heat that would clash; 0 when none
  int heatsChanged = 0;   // heats that hold a or b
};
// Swaps a and b in every heat of every round that has not started, stopping
// at the first heat that would clash; then every heat is put back as it was.
PilotSwapResult SwapPilotsInOpenRounds(HALVOMatrix& m, int32_t a, int32_t b, const PilotList& pilots);

// Exchanges each pair of pilot numbers in every heat of every round that has
// not started, stamping the heats that change. Returns how many changed.
int ExchangePilotsInOpenRounds(HALVOMatrix& m, const std::vector<std::pair<int32_t, int32_t>>& pairs);

// The command. Asks question 150, shows the dialog until a swap is done and
// no class has a channel conflict in a round still to be flown, then reminds
// the director to re-print (message 181), counts the change and redraws the
// heats window. Cancel while a swap of this command left a conflict puts
// every heat back as it was. Returns whether the race changed.
bool SwapPilotsCommand(HALVORaceDoc& race, Prompter& prompter, const ShowSwapPilotsDlg& show,
                       FileOps& fileOps = RealFileOps());

}  // namespace zelta
