#pragma once
// Small races for the matrix tests: pilots by class and channel, a trace kept
// in memory, and the seating of built rounds as text.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORound.h"
#include "support/ScratchFolder.h"

namespace zelta {

namespace matrixtest {

struct PilotSpec {
  int cls = 0;
  int channel = 11;
  int paid = 1;
  int waiver = 1;
  int active = 1;
  int dq = 0;
};

inline HALVOPilot& AddPilot(HALVORaceDoc& race, const PilotSpec& s) {
  auto p = std::make_unique<HALVOPilot>(static_cast<int32_t>(race.pilots.size() + 1));
  p->firstName = "Pilot";
  p->lastName = std::to_string(race.pilots.size() + 1);
  p->SetClass(s.cls);
  p->channel = s.channel;
  p->paid = s.paid;
  p->waiver = s.waiver;
  p->active = s.active;
  p->dq = s.dq;
  race.pilots.push_back(std::move(p));
  return *race.pilots.back();
}

// One ready pilot of class cls for each channel given.
inline void AddPilots(HALVORaceDoc& race, int cls, const std::vector<int>& channels) {
  for (int ch : channels) AddPilot(race, {cls, ch});
}

// Selects one class for rounds begin..rounds.
inline void Select(HALVORaceDoc& race, int cls, int rounds, int begin = 1) {
  race.matrix.selected = {0, 0, 0};
  race.matrix.selected[static_cast<size_t>(cls)] = 1;
  race.matrix.roundQuan = rounds;
  race.matrix.beginRound[static_cast<size_t>(cls)] = begin;
}

// The trace split at its CR LF line ends.
inline std::vector<std::string> Lines(const std::string& captured) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < captured.size()) {
    size_t end = captured.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(captured.substr(at));
      break;
    }
    out.push_back(captured.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// The last trace line starting with label, without the label ("" when none).
inline std::string TraceValue(const std::string& captured, const std::string& label) {
  std::string found;
  for (const auto& line : Lines(captured))
    if (line.rfind(label, 0) == 0) found = line.substr(label.size());
  return found;
}

inline bool HasLine(const std::string& captured, const std::string& line) {
  for (const auto& l : Lines(captured))
    if (l == line) return true;
  return false;
}

// "1 2 3 | 4 5 0": the lane pilots of each heat of a round.
inline std::string Seating(const HALVORound& round, int lanes) {
  std::ostringstream out;
  for (size_t h = 0; h < round.heats.size(); ++h) {
    if (h > 0) out << " | ";
    for (int l = 0; l < lanes; ++l) out << (l > 0 ? " " : "") << round.heats[h]->lanePilot[l];
  }
  return out.str();
}

inline std::string Seating(const HALVOMatrix& m, size_t round) {
  const HALVORound* r = m.RoundAt(round);
  return r == nullptr ? "<none>" : Seating(*r, 4);
}

// Every ready pilot of the class flies exactly once in the round, and no heat
// seats two pilots on one channel. Returns "" or what is wrong.
inline std::string CheckRound(const HALVORaceDoc& race, const HALVORound& round,
                              const std::set<int>& readyNumbers) {
  std::multiset<int> seated;
  for (const auto& heat : round.heats) {
    std::set<int> channels;
    for (int l = 0; l < 4; ++l) {
      int n = heat->lanePilot[l];
      if (n == 0) continue;
      seated.insert(n);
      int ch = race.pilots[static_cast<size_t>(n - 1)]->channel;
      if (!channels.insert(ch).second)
        return "round " + std::to_string(round.number) + " heat " + std::to_string(heat->number) +
               " seats two pilots on channel " + std::to_string(ch);
    }
  }
  for (int n : readyNumbers)
    if (seated.count(n) != 1)
      return "round " + std::to_string(round.number) + " seats pilot " + std::to_string(n) + " " +
             std::to_string(seated.count(n)) + " times";
  if (seated.size() != readyNumbers.size())
    return "round " + std::to_string(round.number) + " seats a pilot who is not ready";
  return "";
}

inline std::set<int> ReadyNumbers(const HALVORaceDoc& race, int cls) {
  std::set<int> out;
  for (const auto& p : race.pilots)
    if (p->classIndex == cls && p->active && !p->dq && (p->waiver || race.matrix.includeUnsignedWaiver) &&
        (p->paid || race.matrix.includeUnpaid))
      out.insert(p->number);
  return out;
}

}  // namespace matrixtest

}  // namespace zelta
