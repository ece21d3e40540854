/*
 * Clears the results of one heat or of a whole round, asking first when flown results would be
 * lost. Both commands take the same path: check the pointers, confirm, reset, notify the heats
 * view, then note the change. A refused question returns before anything is touched.
 */
#include "scoring/ResetCommands.h"

#include <algorithm>
#include <string>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "scoring/ScoringTexts.h"

namespace zelta {

namespace {

std::string ClassOf(const HALVORound& round) { return ClassName(round.matrix ? round.matrix->cls : -1); }

bool Confirm(Prompter& prompter, MsgText question) {
  return prompter.AskYesNo(std::move(question).WithDefault(MsgAnswer::No));
}

}  // namespace

bool ResetHeatEnabled(const HALVOHeat* heat) { return heat && heat->IsComplete(); }

bool ResetRoundEnabled(const HALVOHeat* heat) { return heat && heat->round && heat->round->HasStarted(); }

bool ResetHeat(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter) {
  if (!heat) return false;
  if (heat->IsComplete()) {
    const int round = heat->round ? heat->round->number : 0;
    const std::string cls = heat->round ? ClassOf(*heat->round) : ClassName(-1);
    if (!Confirm(prompter, Msg(scoring_text::kResetFlownHeat, cls.c_str(), round, heat->number)))
      return false;
  }
  heat->ResetResults();
  race.Notify(ViewTarget::Heats, 0);
  // Comes after the reset because the save reminder in NoteChange may write the file, which must
  // then hold the cleared results.
  race.NoteChange(prompter);
  return true;
}

// The heat only leads to its round. The flown count picks the question: 0 asks nothing, 1 takes
// the singular text, and 3 takes the plural text with 3 filled in.
bool ResetRound(HALVORaceDoc& race, HALVOHeat* heat, Prompter& prompter) {
  if (!heat || !heat->round) return false;
  HALVORound& round = *heat->round;
  const auto flown = std::count_if(round.heats.begin(), round.heats.end(),
                                   [](const auto& h) { return h && h->IsComplete(); });
  if (flown > 0) {
    const std::string cls = ClassOf(round);
    const MsgText question =
        flown == 1 ? Msg(scoring_text::kResetRoundOneFlown, cls.c_str(), round.number)
                   : Msg(scoring_text::kResetRoundFlown, cls.c_str(), round.number, static_cast<int>(flown));
    if (!Confirm(prompter, question)) return false;
  }
  round.Reset();
  race.Notify(ViewTarget::Heats, 0);
  race.NoteChange(prompter);
  return true;
}

}  // namespace zelta
