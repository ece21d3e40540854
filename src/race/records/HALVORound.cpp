/*
 * Keeps one round's heats in order, numbers them as they are added and finds a pilot's heat and
 * lane. Each heat points back to its round, a link that both AddHeat and loading set up.
 */
#include "race/records/HALVORound.h"

#include "common/Clock.h"

namespace zelta {

// Body: heat count, 0, value A, round number, values B, C, D, 20 blanks,
// format (0: a 476-byte block of the earlier layout follows), then the heats.
void HALVORound::Serialize(Archive& ar) {
  ar.Int(heatCount);
  ar.ZeroInts(1);
  ar.Int(valueA);
  ar.Int(number);
  ar.Int(valueB);
  ar.Int(valueC);
  ar.Int(valueD);
  ar.Blanks(20);
  ar.RecordFormat(format, 19 + 20 + 20, 20, 20);
  ar.Objects(heats);
  if (ar.IsLoading()) {
    // The heats exist only after Objects has run, so their links to this round are set last.
    for (auto& h : heats) h->round = this;
  }
}

HALVOHeat* HALVORound::AddHeat(std::unique_ptr<HALVOHeat> heat) {
  heatCount += 1;
  // Numbers start at 1 and follow heatCount, not the size of the list.
  heat->number = heatCount;
  heat->changeTime = Now();
  heat->round = this;
  heats.push_back(std::move(heat));
  return heats.back().get();
}

bool HALVORound::IsComplete() const {
  // Without this test a round with no heats would pass the loop and count as complete.
  if (heats.empty()) return false;
  for (const auto& h : heats) {
    if (!h->IsComplete()) return false;
  }
  return true;
}

bool HALVORound::HasStarted() const {
  for (const auto& h : heats) {
    if (h->IsComplete()) return true;
  }
  return false;
}

int HALVORound::HeatPositionOf(int32_t pilotNumber) const {
  for (size_t i = 0; i < heats.size(); ++i) {
    if (heats[i]->HasPilot(pilotNumber)) return static_cast<int>(i);
  }
  return -1;
}

int HALVORound::LaneOf(int32_t pilotNumber) const {
  int pos = HeatPositionOf(pilotNumber);
  // The position is tested before it is used as an index, since -1 means that no heat seats the
  // pilot.
  return pos < 0 ? -1 : heats[static_cast<size_t>(pos)]->LaneOf(pilotNumber);
}

void HALVORound::Reset() {
  for (auto& h : heats) h->ResetResults();
  valueB = 0;
  valueC = 0;
}

}  // namespace zelta
