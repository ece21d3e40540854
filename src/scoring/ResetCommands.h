#pragma once

namespace zelta {

// Reset Heat and Reset Round: take results back; the pilots stay seated.
// Neither refreshes the standings: totals follow the heats. Flown results
// are never wiped by one click: a heat with results, or a round with flown
// heats, is reset only after the director says Yes (No is the default).

class HALVORaceDoc;
class HALVOHeat;
class Prompter;

// The selected heat exists and has results.
bool ResetHeatEnabled(const HALVOHeat* selectedHeat);
// The selected heat exists and its round has a heat with results.
bool ResetRoundEnabled(const HALVOHeat* selectedHeat);

// False when nothing was reset (no heat, or the director said No).
bool ResetHeat(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter);
bool ResetRound(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter);

}  // namespace zelta
