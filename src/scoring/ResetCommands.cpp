#include "scoring/ResetCommands.h"

#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVORound.h"

namespace zelta {

bool ResetHeatEnabled(const HALVOHeat* heat) { return heat && heat->IsComplete(); }

bool ResetRoundEnabled(const HALVOHeat* heat) { return heat && heat->round && heat->round->HasStarted(); }

void ResetHeat(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter) {
  if (!heat) return;
  heat->ResetResults();
  race.Notify(ViewTarget::Heats, 0);
  race.NoteChange(prompter);
}

void ResetRound(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter) {
  if (!heat || !heat->round) return;
  heat->round->Reset();
  race.Notify(ViewTarget::Heats, 0);
  race.NoteChange(prompter);
}

}  // namespace zelta
