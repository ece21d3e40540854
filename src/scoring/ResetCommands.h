#pragma once

namespace zelta {

// Reset Heat and Reset Round: take results back; the pilots stay seated.
// Neither asks, and neither refreshes the standings: totals follow the heats.

class HALVORaceDoc;
class HALVOHeat;
class Prompter;

// The selected heat exists and has results.
bool ResetHeatEnabled(const HALVOHeat* selectedHeat);
// The selected heat exists and its round has a heat with results.
bool ResetRoundEnabled(const HALVOHeat* selectedHeat);

void ResetHeat(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter);
void ResetRound(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter);

}  // namespace zelta
