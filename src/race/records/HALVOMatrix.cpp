#include "race/records/HALVOMatrix.h"

#include <algorithm>

#include "common/Clock.h"
#include "race/records/Classes.h"
#include "race/records/HALVOPilot.h"

namespace zelta {

HALVOMatrix::HALVOMatrix() : changeTime(Now()) {}

HALVOMatrix::HALVOMatrix(HALVOMatrix&& other) noexcept { *this = std::move(other); }

HALVOMatrix& HALVOMatrix::operator=(HALVOMatrix&& other) noexcept {
  if (this == &other) return *this;
  cls = other.cls;
  classIndex = other.classIndex;
  lanesPerHeat = other.lanesPerHeat;
  roundCount = other.roundCount;
  format = other.format;
  rounds = std::move(other.rounds);
  other.rounds.clear();
  changeTime = other.changeTime;
  buildTime = other.buildTime;
  heatSheetsPrinted = other.heatSheetsPrinted;
  heatCardsPrinted = other.heatCardsPrinted;
  // The rounds now belong to this matrix.
  for (auto& r : rounds) r->matrix = this;
  return *this;
}

// Body: class, lanes per heat, round count, build time, change time, the two
// printed times, 20 blanks, format (0: a 476-byte block of the earlier layout
// follows), then the rounds.
void HALVOMatrix::Serialize(Archive& ar) {
  ar.Int(cls);
  ar.Int(lanesPerHeat);
  ar.Int(roundCount);
  ar.Int(buildTime);
  ar.Int(changeTime);
  ar.Int(heatSheetsPrinted);
  ar.Int(heatCardsPrinted);
  ar.Blanks(20);
  if (ar.RecordFormat(format, 19 + 20 + 20, 20, 20)) {
    // The earlier layout kept no build time; a matrix on file has been built.
    buildTime = Now();
  }
  ar.Objects(rounds);
  if (ar.IsLoading()) {
    classIndex = ClassIndex(cls);
    for (auto& r : rounds) r->matrix = this;
  }
}

void HALVOMatrix::Reset() {
  rounds.clear();
  lanesPerHeat = 0;
  roundCount = 0;
  changeTime = Now();
  buildTime = 0;
  heatSheetsPrinted = 0;
  heatCardsPrinted = 0;
  format = kRecordFormat;
}

void HALVOMatrix::SetClass(int32_t c) {
  cls = c;
  classIndex = ClassIndex(c);
}

HALVORound* HALVOMatrix::AddRound(std::unique_ptr<HALVORound> round) {
  roundCount += 1;
  round->number = roundCount;
  round->matrix = this;
  rounds.push_back(std::move(round));
  return rounds.back().get();
}

bool HALVOMatrix::AllRoundsComplete() const {
  return std::all_of(rounds.begin(), rounds.end(), [](const auto& r) { return r->IsComplete(); });
}

bool HALVOMatrix::AnyRoundComplete() const {
  return std::any_of(rounds.begin(), rounds.end(), [](const auto& r) { return r->IsComplete(); });
}

bool HALVOMatrix::AnyRoundStarted() const {
  return std::any_of(rounds.begin(), rounds.end(), [](const auto& r) { return r->HasStarted(); });
}

int HALVOMatrix::CompletedRoundCount() const {
  return static_cast<int>(
      std::count_if(rounds.begin(), rounds.end(), [](const auto& r) { return r->IsComplete(); }));
}

int HALVOMatrix::HeatsBeforeRound(int roundNumber, int base) const {
  int n = base;
  for (const auto& r : rounds) {
    if (r->number < roundNumber) n += static_cast<int>(r->heats.size());
  }
  return n;
}

int HALVOMatrix::LargestHeatCount() const {
  size_t most = 0;
  for (const auto& r : rounds) most = std::max(most, r->heats.size());
  return static_cast<int>(most);
}

namespace {

// The heats of a round whose results count for a pilot: from the first heat
// while they are complete, plus the first heat that is not. None when the
// first heat has no results.
template <typename Visit>
void ScanResultHeats(const HALVORound* round, Visit visit) {
  if (!round || round->heats.empty() || !round->heats.front()->IsComplete()) return;
  for (const auto& h : round->heats) {
    if (visit(*h)) return;
    if (!h->IsComplete()) return;
  }
}

}  // namespace

int32_t HALVOMatrix::PointsOfPilotInRound(size_t index, int32_t pilotNumber) const {
  int32_t points = 0;
  ScanResultHeats(RoundAt(index), [&](const HALVOHeat& h) {
    points = h.LanePoints(pilotNumber);
    return points != 0;
  });
  return points;
}

int HALVOMatrix::TimeOfPilotInRound(size_t index, int32_t pilotNumber, HALVOHeatTime& time) const {
  int code = 0;
  time.SetTotal(0);
  ScanResultHeats(RoundAt(index), [&](const HALVOHeat& h) {
    HALVOHeatTime t;
    if (!h.LaneTime(pilotNumber, t) || t.total == 0) return false;
    time = t;
    code = h.LaneHasCuts(pilotNumber) ? 1 : h.LaneBreakout(pilotNumber) != 0 ? 2 : 0;
    return true;
  });
  return code;
}

HALVOHeatTime HALVOMatrix::BestCleanTime() const {
  // The class's fast time: the same heats that count for points and times.
  HALVOHeatTime best;
  for (const auto& r : rounds) {
    ScanResultHeats(r.get(), [&](const HALVOHeat& h) {
      h.BestCleanTime(best);
      return false;
    });
  }
  return best;
}

int HALVOMatrix::FirstChannelClashRound(const PilotList& pilots) const {
  auto channelOf = [&](int32_t n) -> const HALVOPilot* {
    if (n < 1 || static_cast<size_t>(n) > pilots.size()) return nullptr;
    return pilots[static_cast<size_t>(n) - 1].get();
  };
  for (const auto& r : rounds) {
    if (r->IsComplete() || r->heats.empty() || r->heats.front()->IsComplete()) continue;
    for (const auto& h : r->heats) {
      for (int a = 0; a < HALVOHeat::kLanes; ++a) {
        const HALVOPilot* pa = channelOf(h->lanePilot[a]);
        if (!pa) continue;
        for (int b = a + 1; b < HALVOHeat::kLanes; ++b) {
          if (h->lanePilot[b] == h->lanePilot[a]) continue;
          const HALVOPilot* pb = channelOf(h->lanePilot[b]);
          if (pb && pb->channel == pa->channel) return r->number;
        }
      }
    }
  }
  return 0;
}

bool HALVOMatrix::PilotInEveryOpenRound(int32_t pilotNumber) const {
  for (const auto& r : rounds) {
    if (!r->HasStarted() && r->HeatPositionOf(pilotNumber) < 0) return false;
  }
  return true;
}

bool HALVOMatrix::ClashInOpenHeat(int32_t pilotNumber, int32_t channel, const PilotList& pilots) const {
  for (const auto& r : rounds) {
    if (r->IsComplete()) continue;
    for (const auto& h : r->heats) {
      if (!h->IsComplete() && h->WouldClash(pilotNumber, channel, pilots)) return true;
    }
  }
  return false;
}

void HALVOMatrix::RemovePilotEverywhere(int32_t pilotNumber) {
  if (pilotNumber <= 0) return;  // 0 marks an empty lane, not a pilot
  for (auto& r : rounds) {
    for (auto& h : r->heats) {
      bool changed = false;
      for (auto& p : h->lanePilot) {
        if (p == pilotNumber) {
          p = 0;
          changed = true;
        }
      }
      if (changed) h->changeTime = Now();
    }
  }
}

void HALVOMatrix::TouchPilot(int32_t pilotNumber) {
  for (auto& r : rounds) {
    for (auto& h : r->heats) h->Touch(pilotNumber);
  }
  changeTime = Now();
}

void HALVOMatrix::TouchPilotInOpenHeats(int32_t pilotNumber) {
  for (auto& r : rounds) {
    for (auto& h : r->heats) {
      if (!h->IsComplete()) h->Touch(pilotNumber);
    }
  }
  changeTime = Now();
}

void HALVOMatrix::ApplyChannelChange(int32_t pilotNumber, int32_t channel, const PilotList& pilots) {
  bool touched = false;
  for (auto& r : rounds) {
    if (r->IsComplete()) continue;
    const bool started = r->HasStarted();
    for (auto& h : r->heats) {
      if (started) {
        // A round under way: the pilot leaves the heats still to fly where the
        // new channel meets another pilot's. A flown heat keeps its lanes and
        // results: it was flown as seated, and its points belong to him.
        if (h->IsComplete() || !h->WouldClash(pilotNumber, channel, pilots)) continue;
        h->RemovePilot(pilotNumber);
      } else {
        // A round not started only has its heats stamped, so their cards print again.
        if (!h->HasPilot(pilotNumber)) continue;
        h->Touch(pilotNumber);
      }
      touched = true;
    }
  }
  if (touched) changeTime = Now();
}

}  // namespace zelta
