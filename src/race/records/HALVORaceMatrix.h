#pragma once
// The race's three class matrices (Bronze, Silver, Gold) and the per-class
// statistics and flags that registration, the Matrix command and the windows read.
#include <array>
#include <cstdint>
#include <vector>

#include "archive/Archive.h"
#include "race/records/Classes.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/Lists.h"

namespace zelta {

class HALVORaceMatrix : public Record {
 public:
  HALVORaceMatrix();
  const char* ClassName() const override { return "HALVORaceMatrix"; }
  // Does nothing: the race stores the matrix through StoreOrLoadMatrix.
  void Serialize(Archive&) override {}
  void StoreOrLoadMatrix(Archive& ar, bool newLayout);

  // Recounts the per-class statistics from the pilot list; channelCounts (200
  // entries, all classes) receives the race's per-channel counts when given.
  void ComputeClassStatistics(const PilotList& pilots, std::vector<int32_t>* channelCounts = nullptr);

  // Throws std::out_of_range for an index outside 0-2.
  HALVOMatrix& ClassMatrix(int classIndex) { return classMatrix.at(static_cast<size_t>(classIndex)); }
  const HALVOMatrix& ClassMatrix(int classIndex) const {
    return classMatrix.at(static_cast<size_t>(classIndex));
  }
  bool AnyClassMatrixed() const;
  bool AnyClassHasCompleteRound() const;
  bool ClassHasStartedRound(int classIndex) const;
  int LargestRoundCount() const;
  int SmallestCompleteRounds() const;  // over matrixed classes, capped by LargestRoundCount
  int LargestCompleteRounds() const;   // over matrixed classes
  int LargestHeatCount(int classIndex) const;
  // Passed through to the class's matrix; nothing found for an index outside 0-2.
  int32_t PilotPointsInRound(int classIndex, size_t round, int32_t pilotNumber) const;
  int PilotTimeInRound(int classIndex, size_t round, int32_t pilotNumber, HALVOHeatTime& time) const;
  HALVOHeatTime BestTimeOfClass(int classIndex) const;

  std::array<int32_t, kClassCount> classPilotQuan{};
  std::array<int32_t, kClassCount> maxChannelQuan{};
  std::array<std::vector<int32_t>, kClassCount> channelQuan;  // 200 each
  std::array<int32_t, kClassCount> maxChannel{-1, -1, -1};
  int32_t roundQuan = 0;
  int32_t maxHeatsPerRound = 0;
  std::array<int32_t, kClassCount> needsMatrix{};
  std::array<int32_t, kClassCount> matrixed{};
  std::array<int32_t, kClassCount> selected{};
  std::array<int32_t, kClassCount> beginRound{};  // not stored
  std::array<HALVOMatrix, kClassCount> classMatrix;
  int32_t includeUnsignedWaiver = 1;
  int32_t includeUnpaid = 1;
  int32_t canMatrix = 0;
  int32_t reserved = 0;
  int32_t formatMark = kRecordFormat;
};

}  // namespace zelta
