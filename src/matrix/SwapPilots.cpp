/*
 * Lets the director exchange seats in the matrix: two heat slots, two pilots throughout a class,
 * or all pilots of two channels. SwapPilotsCommand shows the dialog, passes its input to one of
 * three swap functions and then searches every class for channel conflicts, coming back to the
 * dialog while one remains. The swap functions check their input before they move anyone.
 * MatrixSeats holds copies of the seats, used both to undo a single failed swap and to take back
 * the whole command. Pilot and channel swaps leave rounds that have started alone.
 */
#include "matrix/SwapPilots.h"

#include <array>
#include <string>
#include <utility>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "forms/RefreshHints.h"
#include "forms/ShowUntilAccepted.h"
#include "matrix/MatrixTexts.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {

// Our own texts.

const HALVOPilot* PilotAt(const PilotList& pilots, int32_t n) {
  // Pilot numbers start at 1, so pilot 1 is at index 0; an empty lane's 0 gives null. Testing n <
  // 1 first keeps a negative number from becoming a huge index in the cast.
  if (n < 1 || static_cast<size_t>(n) > pilots.size()) return nullptr;
  return pilots[static_cast<size_t>(n) - 1].get();
}

// Whether some lane not holding pilot n seats a pilot on n's channel.
bool OtherOnChannelOf(const HALVOHeat& heat, int32_t n, const PilotList& pilots) {
  const HALVOPilot* p = PilotAt(pilots, n);
  if (p == nullptr) return false;
  for (int32_t other : heat.lanePilot) {
    // Pilot n's own seat and empty lanes cannot clash with him.
    if (other == n || other <= 0) continue;
    const HALVOPilot* q = PilotAt(pilots, other);
    if (q != nullptr && q->channel == p->channel) return true;
  }
  return false;
}

// The first class, in class order, with a channel conflict in a round still
// to be flown: its index and round number; {-1, 0} when none.
std::pair<int, int> FirstConflict(const HALVORaceDoc& race) {
  for (int c = 0; c < kClassCount; ++c) {
    const int round = race.matrix.ClassMatrix(c).FirstChannelClashRound(race.pilots);
    if (round != 0) return {c, round};
  }
  return {-1, 0};
}

// A swap's outcome: done (the matrix changed), refused with a message (the
// dialog comes back), or finished without showing the dialog again.
enum class SwapDone { Changed, Refused, Finished };

// Exchanges the contents of two lanes within one round, possibly in the same heat. One of them may
// be empty, which moves a pilot to a free lane. Unlike the other two swaps it also works in a
// round that has started, as long as neither heat is complete.
SwapDone SwapHeatSlots(HALVORaceDoc& race, Prompter& prompter, const CSwapPilotsDlg& dlg) {
  HALVOMatrix& m = race.matrix.ClassMatrix(dlg.cls);
  const std::string className = ClassName(dlg.cls);
  // The dialog's bounds come from the largest counts over all classes, so the
  // round, heats and lanes are looked up in this class before anything moves.
  HALVORound* round = m.RoundAt(static_cast<size_t>(dlg.round - 1));
  // Round 0 becomes a huge index in the cast above, so it is refused here by its number, whatever
  // the lookup gave.
  if (dlg.round < 1 || round == nullptr) {
    prompter.Error(
        Msg(matrix_text::kNoSuchRound, dlg.round, className.c_str(), static_cast<int>(m.rounds.size())));
    return SwapDone::Refused;
  }
  const int heatCount = static_cast<int>(round->heats.size());
  for (int heat : {dlg.firstValue, dlg.secondValue}) {
    if (heat < 1 || heat > heatCount) {
      prompter.Error(Msg(matrix_text::kNoSuchHeat, heat, dlg.round, className.c_str(), heatCount));
      return SwapDone::Refused;
    }
  }
  // The round's own lane count comes first, then the matrix's, then the full number of lanes a
  // heat can hold. A round written with 3 lanes refuses lane 4 even if other rounds have four.
  const int lanes = round->valueD > 0    ? round->valueD
                    : m.lanesPerHeat > 0 ? m.lanesPerHeat
                                         : HALVOHeat::kLanes;
  for (int lane : {dlg.firstLane, dlg.secondLane}) {
    // The last test protects the lanePilot array should the stored lane count exceed its size.
    if (lane < 1 || lane > lanes || lane > HALVOHeat::kLanes) {
      prompter.Error(Msg(matrix_text::kNoSuchLane, lane, dlg.round, className.c_str(), lanes));
      return SwapDone::Refused;
    }
  }
  HALVOHeat& a = *round->heats[static_cast<size_t>(dlg.firstValue - 1)];
  HALVOHeat& b = *round->heats[static_cast<size_t>(dlg.secondValue - 1)];
  if (a.IsComplete() || b.IsComplete()) {
    prompter.Error(Msg(matrix_text::kHeatComplete));
    return SwapDone::Refused;
  }
  int32_t& slotA = a.lanePilot[dlg.firstLane - 1];
  int32_t& slotB = b.lanePilot[dlg.secondLane - 1];
  // Equal numbers also mean the same slot entered twice, or two empty lanes; there is nothing to
  // exchange in either case.
  if (slotA == slotB) {
    prompter.Error(Msg(matrix_text::kSamePilot));
    return SwapDone::Refused;
  }
  std::swap(slotA, slotB);
  // A conflict this makes is caught by the command's check afterwards.
  a.changeTime = b.changeTime = m.changeTime = Now();
  return SwapDone::Changed;
}

// Exchanges two pilots in every round of the class that has not started. SwapPilotsInOpenRounds
// undoes its own work on a conflict, so a refusal leaves the seats as they were.
SwapDone SwapTwoPilots(HALVORaceDoc& race, Prompter& prompter, const CSwapPilotsDlg& dlg) {
  const int32_t a = dlg.firstValue, b = dlg.secondValue;
  if (a == b) {
    prompter.Error(Msg(matrix_text::kSamePilot));
    return SwapDone::Refused;
  }
  const HALVOPilot* pa = PilotAt(race.pilots, a);
  const HALVOPilot* pb = PilotAt(race.pilots, b);
  const std::string className = ClassName(dlg.cls);
  // Pilot numbers run over the whole race; a pilot of another class would
  // otherwise be seated in this class's heats.
  for (auto [n, p] : {std::pair{a, pa}, std::pair{b, pb}}) {
    // Also refuses a number no pilot has, which makes both pointers usable below.
    if (p == nullptr || p->classIndex != dlg.cls) {
      prompter.Error(Msg(matrix_text::kPilotNotInClass, n, className.c_str()));
      return SwapDone::Refused;
    }
  }
  if (!pa->active || !pb->active || pa->dq || pb->dq) {
    prompter.Error(Msg(matrix_text::kPilotsNotActive));
    return SwapDone::Refused;
  }
  HALVOMatrix& m = race.matrix.ClassMatrix(dlg.cls);
  const PilotSwapResult r = SwapPilotsInOpenRounds(m, a, b, race.pilots);
  // Checked before the heat count, which is already at least 1 when a conflict caused the seats to
  // be restored.
  if (r.conflictRound != 0) {
    prompter.Error(Msg(matrix_text::kWouldConflict));
    return SwapDone::Refused;
  }
  if (r.heatsChanged == 0) {
    prompter.Error(Msg(matrix_text::kPilotsNotSeated, a, b, className.c_str()));
    return SwapDone::Refused;
  }
  m.changeTime = Now();
  return SwapDone::Changed;
}

// Pairs the pilots of one channel with those of the other and exchanges each pair in the open
// rounds. The pilots' own channel settings stay as they are; what changes is who sits where.
SwapDone SwapChannels(HALVORaceDoc& race, Prompter& prompter, const CSwapPilotsDlg& dlg) {
  const int32_t x = dlg.firstValue, y = dlg.secondValue;
  if (!ValidateChannel(x, false, prompter) || !ValidateChannel(y, false, prompter)) return SwapDone::Refused;
  if (x == y) {
    prompter.Error(Msg(matrix_text::kSameChannel));
    return SwapDone::Refused;
  }
  HALVOMatrix& m = race.matrix.ClassMatrix(dlg.cls);
  std::vector<int32_t> onX, onY;
  for (const auto& p : race.pilots) {
    // A pilot who does not pass the open-round test is not counted, so he can neither upset the
    // balance between the channels nor be paired.
    if (p->classIndex != dlg.cls || !m.PilotInEveryOpenRound(p->number)) continue;
    if (p->channel == x) onX.push_back(p->number);
    if (p->channel == y) onY.push_back(p->number);
  }
  if (onX.empty() && onY.empty()) {
    prompter.Error(Msg(matrix_text::kNoPilotOnChannel, x));
    prompter.Error(Msg(matrix_text::kNoPilotOnChannel, y));
    return SwapDone::Refused;
  }
  // Every pilot needs a partner: three on one channel and two on the other would leave one over.
  if (onX.empty() || onX.size() != onY.size()) {
    prompter.Error(Msg(matrix_text::kUnequalChannels, x, y));
    return SwapDone::Refused;
  }
  bool anyOpen = false;
  for (const auto& round : m.rounds) anyOpen = anyOpen || !round->HasStarted();
  if (!anyOpen) {
    prompter.Error(Msg(matrix_text::kNoOpenRound, ClassName(dlg.cls).c_str()));
    return SwapDone::Refused;
  }
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // Pairs follow the order of the race's pilot list: 3 and 8 on x with 5 and 11 on y gives 3 with
  // 5 and 8 with 11.
  for (size_t k = 0; k < onX.size(); ++k) pairs.emplace_back(onX[k], onY[k]);
  // The conflict check needs the finished exchange, as a half-done one could show clashes that
  // later pairs resolve. The seats are therefore copied first.
  const MatrixSeats before(m);
  ExchangePilotsInOpenRounds(m, pairs);
  if (m.FirstChannelClashRound(race.pilots) != 0) {
    before.Restore(m);
    prompter.Error(Msg(matrix_text::kWouldConflict));
    // Finished rather than Refused: the command ends here unless an earlier swap has left a
    // conflict to settle.
    return SwapDone::Finished;
  }
  m.changeTime = Now();
  return SwapDone::Changed;
}

}  // namespace

// Copies the pilot numbers and change times by value, so later swaps cannot alter the snapshot.
// Nothing else of a round or heat is kept.
MatrixSeats::MatrixSeats(const HALVOMatrix& m) : changeTime_(m.changeTime) {
  for (const auto& round : m.rounds) {
    std::vector<Heat>& heats = rounds_.emplace_back();
    for (const auto& h : round->heats) {
      Heat& saved = heats.emplace_back();
      for (int l = 0; l < HALVOHeat::kLanes; ++l) saved.lanes[l] = h->lanePilot[l];
      saved.changeTime = h->changeTime;
    }
  }
}

// Puts seats back by position, so rounds and heats must still be in the order they had when
// copied. Any added since then are left as they are.
void MatrixSeats::Restore(HALVOMatrix& m) const {
  for (size_t r = 0; r < rounds_.size() && r < m.rounds.size(); ++r) {
    const auto& heats = m.rounds[r]->heats;
    for (size_t h = 0; h < rounds_[r].size() && h < heats.size(); ++h) {
      for (int l = 0; l < HALVOHeat::kLanes; ++l) heats[h]->lanePilot[l] = rounds_[r][h].lanes[l];
      heats[h]->changeTime = rounds_[r][h].changeTime;
    }
  }
  m.changeTime = changeTime_;
}

// Exchanges the two numbers in this heat and returns whether that puts two pilots on one channel.
// The exchange is made even on a conflict, so the caller has to restore the seats. Returns false,
// changing nothing, when neither pilot is in the heat.
bool SwapPilotsInHeat(HALVOHeat& heat, int32_t a, int32_t b, const PilotList& pilots) {
  if (!heat.HasPilot(a) && !heat.HasPilot(b)) return false;
  const HALVOPilot* pa = PilotAt(pilots, a);
  const HALVOPilot* pb = PilotAt(pilots, b);
  bool conflict = false;
  // Tested before the exchange, while the old seats are in place. If pilot 4 on channel 2 gives
  // way to pilot 9 on channel 5 and pilot 7 in the same heat is on channel 5, the second test
  // finds 7. Pilots sharing a channel change nothing, so they skip the test.
  if (pa != nullptr && pb != nullptr && pa->channel != pb->channel)
    conflict = OtherOnChannelOf(heat, a, pilots) || OtherOnChannelOf(heat, b, pilots);
  heat.ExchangeNumbers(a, b);
  heat.changeTime = Now();
  return conflict;
}

// Stops at the first conflict and restores the whole matrix, since earlier rounds may already have
// been changed. The result then names the conflicting round, and its heat count includes heats
// that were put back.
PilotSwapResult SwapPilotsInOpenRounds(HALVOMatrix& m, int32_t a, int32_t b, const PilotList& pilots) {
  PilotSwapResult result;
  const MatrixSeats before(m);
  for (const auto& round : m.rounds) {
    if (round->HasStarted()) continue;
    for (const auto& heat : round->heats) {
      if (!heat->HasPilot(a) && !heat->HasPilot(b)) continue;
      ++result.heatsChanged;
      if (SwapPilotsInHeat(*heat, a, b, pilots)) {
        result.conflictRound = round->number;
        before.Restore(m);
        return result;
      }
    }
  }
  return result;
}

// Makes no conflict check; the caller does that once all pairs are exchanged. No pilot may be in
// two pairs, because they are applied in turn: with 3 and 5 followed by 5 and 8, the seat of 3
// would end up with 8.
int ExchangePilotsInOpenRounds(HALVOMatrix& m, const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  int changed = 0;
  const int32_t now = Now();
  for (const auto& round : m.rounds) {
    if (round->HasStarted()) continue;
    for (const auto& heat : round->heats) {
      bool touched = false;
      for (const auto& [x, y] : pairs) {
        if (heat->HasPilot(x) || heat->HasPilot(y)) {
          heat->ExchangeNumbers(x, y);
          touched = true;
        }
      }
      // A heat touched by several pairs is counted once.
      if (touched) {
        heat->changeTime = now;
        ++changed;
      }
    }
  }
  return changed;
}

// Returns true when at least one swap was made and kept, and false when nothing changed or
// everything was taken back.
bool SwapPilotsCommand(HALVORaceDoc& race, Prompter& prompter, const ShowSwapPilotsDlg& show,
                       FileOps& fileOps) {
  HALVORaceMatrix& rm = race.matrix;
  std::array<int, kClassCount> heatsPerClass{};
  for (int c = 0; c < kClassCount; ++c) heatsPerClass[static_cast<size_t>(c)] = rm.LargestHeatCount(c);
  CSwapPilotsDlg dlg(rm.LargestRoundCount(), heatsPerClass, static_cast<int>(race.pilots.size()));
  // Both lookups read the live race, so when the dialog comes back after a swap they give the new
  // seats. A missing pilot gives an empty name, a missing round or heat gives 0.
  dlg.SetWho(
      [&race](int pilot) {
        const HALVOPilot* p = race.PilotByNumber(pilot);
        return p ? p->FullName() : std::string();
      },
      [&rm](int cls, int round, int heat, int lane) {
        const HALVORound* r = std::as_const(rm).ClassMatrix(cls).RoundAt(static_cast<size_t>(round - 1));
        const HALVOHeat* h = r ? r->HeatAt(static_cast<size_t>(heat - 1)) : nullptr;
        return h ? static_cast<int>(h->lanePilot[static_cast<size_t>(lane - 1)]) : 0;
      });
  // With no heats anywhere the dialog would offer no class at all.
  if (!dlg.AnyClassHasHeats()) {
    prompter.Information(Msg(matrix_text::kNoHeats));
    return false;
  }
  // Caution first: No is the safe answer, so it is the one preselected.
  if (prompter.Message(MsgIcon::Warning, MsgButtons::YesNo,
                       Msg(matrix_text::kSwapCaution).WithDefault(MsgAnswer::No)) != MsgAnswer::Yes)
    return false;

  // Copied before the first swap and never renewed, so an undo goes back to the start of the
  // command rather than to the last swap.
  const std::array<MatrixSeats, kClassCount> atStart = {
      MatrixSeats(rm.ClassMatrix(0)), MatrixSeats(rm.ClassMatrix(1)), MatrixSeats(rm.ClassMatrix(2))};
  bool changed = false;
  for (;;) {
    dlg.Open();
    if (ShowUntilAccepted(dlg, show, prompter)) {
      SwapDone done = SwapDone::Refused;
      switch (dlg.swapType) {
        case CSwapPilotsDlg::kPilots:
          done = SwapTwoPilots(race, prompter, dlg);
          break;
        case CSwapPilotsDlg::kChannels:
          done = SwapChannels(race, prompter, dlg);
          break;
        default:
          done = SwapHeatSlots(race, prompter, dlg);
          break;
      }
      // Goes straight back to the dialog: a refused swap moved nothing, so there is no new
      // conflict to look for.
      if (done == SwapDone::Refused) continue;
      if (done == SwapDone::Changed) changed = true;
    } else if (changed) {
      // Closing the dialog after a swap does not by itself accept the result; the matrix must be
      // free of conflicts first.
      const auto [cls, round] = FirstConflict(race);
      if (cls >= 0) {
        // The director gives up on a conflict: take back every swap of this
        // command rather than leave the matrix with it, or keep him here.
        for (int c = 0; c < kClassCount; ++c) atStart[static_cast<size_t>(c)].Restore(rm.ClassMatrix(c));
        prompter.Information(Msg(matrix_text::kSwapsUndone, ClassName(cls).c_str(), round));
        return false;
      }
    }
    if (!changed) return false;
    // Searches all classes, not just the one swapped, so a conflict that existed before the
    // command also brings the dialog back.
    const auto [cls, round] = FirstConflict(race);
    if (cls < 0) break;
    prompter.Error(Msg(matrix_text::kConflictFound, ClassName(cls).c_str(), round));
  }
  prompter.Information(Msg(matrix_text::kReprintReminder, ClassName(dlg.cls).c_str()));
  // Reached when a swap was made and no conflict is left, so swaps that were taken back are not
  // noted as a change.
  race.NoteChange(prompter, fileOps);
  race.Notify(ViewTarget::Heats, kHintRedraw);
  return true;
}

}  // namespace zelta
