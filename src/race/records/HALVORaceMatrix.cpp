/*
 * Holds the state of all classes of a race side by side, in arrays that share one class index.
 * ComputeClassStatistics rebuilds the pilot and channel counts from the pilot list, while the
 * flags and class matrices are set elsewhere or loaded. The queries either combine the class
 * matrices or pass a checked index on to one of them. StoreOrLoadMatrix fixes the order of the
 * whole block in the file.
 */
#include "race/records/HALVORaceMatrix.h"

#include <algorithm>

#include "race/records/HALVOPilot.h"

namespace zelta {

namespace {

// Race files before version 102 kept 60 channels per class.
constexpr int kOldChannelCount = 60;

bool ValidClassIndex(int c) { return c >= 0 && c < kClassCount; }

}  // namespace

// Sizes the channel counts up front, so they can be indexed by channel before any count or load.
HALVORaceMatrix::HALVORaceMatrix() {
  for (auto& q : channelQuan) q.assign(kChannelCount, 0);
}

// Block: per class six flags and counts and the class matrix; per class the
// channel counts (200, or 60 in files before version 102); the matrix
// settings; 160 blanks; the format mark (0: a block of the earlier layout
// follows).
void HALVORaceMatrix::StoreOrLoadMatrix(Archive& ar, bool newLayout) {
  for (int c = 0; c < kClassCount; ++c) {
    ar.Int(needsMatrix[c]);
    ar.Int(matrixed[c]);
    ar.Int(classPilotQuan[c]);
    ar.Int(maxChannelQuan[c]);
    ar.Int(maxChannel[c]);
    ar.Int(selected[c]);
    classMatrix[c].Serialize(ar);
  }
  for (int c = 0; c < kClassCount; ++c) {
    std::vector<int32_t>& q = channelQuan[c];
    if (ar.IsStoring()) {
      // A vector that is too short is padded with zeros, because loading expects exactly
      // kChannelCount values per class.
      for (int ch = 0; ch < kChannelCount; ++ch) ar.WriteInt(static_cast<size_t>(ch) < q.size() ? q[ch] : 0);
    } else {
      q.assign(kChannelCount, 0);
      // An old file fills channels 0 to 59 only, and the rest keep the zeros assigned above.
      // Reading more would eat into the next class's counts. The flag has no effect when storing.
      int stored = newLayout ? kChannelCount : kOldChannelCount;
      for (int ch = 0; ch < stored; ++ch) q[ch] = ar.ReadInt();
    }
  }
  ar.Int(roundQuan);
  ar.Int(maxHeatsPerRound);
  ar.Int(includeUnsignedWaiver);
  ar.Int(includeUnpaid);
  ar.Int(canMatrix);
  ar.Int(reserved);
  ar.Blanks(160);
  ar.RecordFormat(formatMark, 159 + 160 + 160, 160, 160);
}

void HALVORaceMatrix::ComputeClassStatistics(const PilotList& pilots, std::vector<int32_t>* channelCounts) {
  canMatrix = 0;
  for (int c = 0; c < kClassCount; ++c) {
    classPilotQuan[c] = 0;
    channelQuan[c].assign(kChannelCount, 0);
  }
  if (channelCounts) channelCounts->assign(kChannelCount, 0);

  for (const auto& p : pilots) {
    if (!p || !p->active || p->dq) continue;
    int c = p->classIndex;
    int32_t ch = p->channel;
    // A pilot still without a class or channel holds -1 there and is left out of every count, the
    // class's pilot count included.
    if (!ValidClassIndex(c) || ch < 0 || ch >= kChannelCount) continue;
    // One class with two counted pilots is enough. Two pilots in different classes leave canMatrix
    // at 0.
    if (++classPilotQuan[c] >= 2) canMatrix = 1;
    ++channelQuan[c][ch];
    if (channelCounts) ++(*channelCounts)[ch];
  }

  for (int c = 0; c < kClassCount; ++c) {
    maxChannelQuan[c] = 0;
    maxChannel[c] = -1;
    // Only a channel shared by two or more pilots qualifies. With three pilots on channel 12 and
    // three on channel 40 the result is 3 and 12; with all channels different it stays 0 and -1.
    for (int ch = 0; ch < kChannelCount; ++ch) {
      // Strictly greater: the lowest channel wins a tie.
      if (channelQuan[c][ch] > 1 && channelQuan[c][ch] > maxChannelQuan[c]) {
        maxChannelQuan[c] = channelQuan[c][ch];
        maxChannel[c] = ch;
      }
    }
  }
}

bool HALVORaceMatrix::AnyClassMatrixed() const {
  return std::any_of(matrixed.begin(), matrixed.end(), [](int32_t m) { return m != 0; });
}

bool HALVORaceMatrix::AnyClassHasCompleteRound() const {
  return std::any_of(classMatrix.begin(), classMatrix.end(),
                     [](const HALVOMatrix& m) { return m.AnyRoundComplete(); });
}

bool HALVORaceMatrix::ClassHasStartedRound(int classIndex) const {
  return ValidClassIndex(classIndex) && classMatrix[classIndex].AnyRoundStarted();
}

int HALVORaceMatrix::LargestRoundCount() const {
  int most = 0;
  for (const auto& m : classMatrix) most = std::max(most, static_cast<int>(m.roundCount));
  return most;
}

int HALVORaceMatrix::SmallestCompleteRounds() const {
  int largest = LargestRoundCount();
  // Starting from the largest round count gives the minimum its cap. If two matrixed classes have
  // 3 and 5 complete rounds, the answer is 3. Classes not matrixed are skipped, as their 0 would
  // otherwise always win.
  int fewest = largest;
  bool any = false;
  for (int c = 0; c < kClassCount; ++c) {
    if (!matrixed[c]) continue;
    any = true;
    fewest = std::min(fewest, classMatrix[c].CompletedRoundCount());
  }
  return any ? fewest : 0;
}

int HALVORaceMatrix::LargestCompleteRounds() const {
  int most = 0;
  for (int c = 0; c < kClassCount; ++c) {
    if (matrixed[c]) most = std::max(most, classMatrix[c].CompletedRoundCount());
  }
  return most;
}

int HALVORaceMatrix::LargestHeatCount(int classIndex) const {
  return ValidClassIndex(classIndex) ? classMatrix[classIndex].LargestHeatCount() : 0;
}

int32_t HALVORaceMatrix::PilotPointsInRound(int classIndex, size_t round, int32_t pilotNumber) const {
  return ValidClassIndex(classIndex) ? classMatrix[classIndex].PointsOfPilotInRound(round, pilotNumber) : 0;
}

int HALVORaceMatrix::PilotTimeInRound(int classIndex, size_t round, int32_t pilotNumber,
                                      HALVOHeatTime& time) const {
  if (!ValidClassIndex(classIndex)) {
    // Clears the caller's time so that no earlier value is taken for a result. The returned 0 is
    // the same as for a time without cuts or breakout.
    time.SetTotal(0);
    return 0;
  }
  return classMatrix[classIndex].TimeOfPilotInRound(round, pilotNumber, time);
}

HALVOHeatTime HALVORaceMatrix::BestTimeOfClass(int classIndex) const {
  return ValidClassIndex(classIndex) ? classMatrix[classIndex].BestCleanTime() : HALVOHeatTime();
}

}  // namespace zelta
