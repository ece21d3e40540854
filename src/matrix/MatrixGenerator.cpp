#include "matrix/MatrixGenerator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "matrix/LaneAssignment.h"
#include "matrix/MatrixTexts.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/records/Classes.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVORound.h"

namespace {

constexpr int kStarCount = 50;

// Lanes the lane rules may choose from when few channels or pilots are in
// play, by the starting maximum (3, 4, 5) and LaneQuanFactor.
int LaneFactorLimit(int maxLaneQuan) {
  switch (maxLaneQuan) {
    case 3: return 4;
    case 4: return 9;
    case 5: return 12;
    default: return 0;
  }
}

int MaxLaneTable(int maxLaneQuan, int factor) {
  static const int row3[] = {3, 3, 3, 3, 3};
  static const int row4[] = {0, 3, 3, 3, 4, 3, 3, 4, 4, 3};
  static const int row5[] = {0, 1, 2, 3, 4, 5, 3, 4, 4, 5, 5, 4, 4};
  // Only called with factor <= LaneFactorLimit(maxLaneQuan).
  switch (maxLaneQuan) {
    case 3: return row3[factor];
    case 4: return row4[factor];
    case 5: return row5[factor];
    default: return maxLaneQuan;
  }
}

int ActualLaneTable(int maxLaneQuan, int factor) {
  static const int row3[] = {0, 1, 2, 3, 2, 3, 3, 3, 3, 3};
  static const int row4[] = {0, 1, 2, 3, 4, 3, 3, 4, 4, 3};
  if (factor < 0 || factor >= 10) return maxLaneQuan;
  return maxLaneQuan == 3 ? row3[factor] : row4[factor];
}

bool IsReady(const HALVOPilot& p, int classIndex, const HALVORaceMatrix& rm) {
  return p.classIndex == classIndex && p.active != 0 && p.dq == 0 &&
         (p.waiver != 0 || rm.includeUnsignedWaiver == 1) && (p.paid != 0 || rm.includeUnpaid == 1);
}

}  // namespace

MatrixGenerator::MatrixGenerator(HALVORaceDoc& race, Prompter& prompter, MatrixTrace& trace, ScatterEngine engine)
    : race_(race), prompter_(prompter), trace_(trace), engine_(engine) {}

int MatrixGenerator::GenerateMatrix(int startRollCount) {
  HALVORaceMatrix& rm = race_.matrix;
  race_.ComputeClassStatistics();
  trace_.StartNewFile();
  trace_.Line("Generate matrix for all classes");

  const std::string stars(kStarCount, '*');
  int result = 1;
  for (int c = 0; c < kClassCount; ++c) {
    if (!rm.selected[static_cast<size_t>(c)]) continue;
    trace_.Line(stars);
    trace_.Line("********* Generate Matrix for class=" + ClassName(c) + " *********");
    trace_.Line(stars);
    result = DoSingleMatrix(c, startRollCount);
    if (result == 0) break;
    // The flags change first: the change's save reminder may write the file.
    rm.needsMatrix[static_cast<size_t>(c)] = 0;
    rm.matrixed[static_cast<size_t>(c)] = 1;
    race_.NoteChange(prompter_);
  }
  return result;
}

int MatrixGenerator::DoSingleMatrix(int c, int startRollCount) {
  HALVORaceMatrix& rm = race_.matrix;
  HALVOMatrix& M = rm.ClassMatrix(c);
  const size_t ci = static_cast<size_t>(c);
  const std::string className = ClassName(c);

  // 1-3. Rounds that already have results.
  trace_.Line("DoSingleMatrix()");
  int previousHeats = 0;
  bool completeHeatFound = false;
  for (int r = 0; r < rm.roundQuan; ++r) {
    const HALVORound* round = M.RoundAt(static_cast<size_t>(r));
    if (round == nullptr) continue;
    if (round->HasStarted()) completeHeatFound = true;
    // The last round's heat count, whether or not it has results.
    if (r == rm.roundQuan - 1) previousHeats = round->heatCount;
  }
  if (completeHeatFound &&
      prompter_.Message(MsgIcon::Warning, MsgButtons::YesNo, Msg(matrix_text::kRematrixCompletedHeats, className.c_str())) !=
          MsgAnswer::Yes) {
    return 0;
  }
  // Round numbers start at 1; an unset begin round means the first.
  if (rm.beginRound[ci] < 1) rm.beginRound[ci] = 1;
  const int begin = rm.beginRound[ci];
  for (int r = begin - 1; r < rm.roundQuan; ++r) {
    const HALVORound* round = M.RoundAt(static_cast<size_t>(r));
    if (round != nullptr && round->HasStarted()) {
      prompter_.Error(Msg(matrix_text::kRoundStarted, r + 1));
      return 0;
    }
  }
  // Building from a round past the existing ones would leave a gap and number
  // the new rounds wrongly.
  const int existingRounds = static_cast<int>(M.rounds.size());
  if (begin - 1 > existingRounds && begin <= rm.roundQuan) {
    prompter_.Error(Msg(matrix_text::kBeginPastRounds, className.c_str(), begin, existingRounds, existingRounds + 1));
    return 0;
  }

  // 4-6. Ready pilots and their channels.
  trace_.Line("PreMatrix Setup");
  trace_.Value("TotalPilotQuan=", static_cast<int32_t>(race_.pilots.size()));
  std::vector<ReadyPilot> ready;
  std::vector<int> channelCount(kChannelCount, 0);
  int maxChannelInUse = 0;
  for (size_t i = 0; i < race_.pilots.size(); ++i) {
    const HALVOPilot& p = *race_.pilots[i];
    if (!IsReady(p, c, rm)) continue;
    if (p.channel < 0 || p.channel >= kChannelCount) {
      prompter_.Error(Msg(matrix_text::kInvalidChannel, className.c_str(), p.FullName().c_str(), p.channel));
      return 0;
    }
    ready.push_back({static_cast<int32_t>(i + 1), p.channel});
    ++channelCount[static_cast<size_t>(p.channel)];
    maxChannelInUse = std::max(maxChannelInUse, static_cast<int>(p.channel));
  }
  const int readyQuan = static_cast<int>(ready.size());
  trace_.Value("Ready Pilot quantity for this class=", readyQuan);
  trace_.Value("MaxChannelInUse=", maxChannelInUse);

  int uniqueChannelQuan = 0, conflictQuan = 0, maxConflictedQuan = 0;
  for (int n : channelCount) {
    if (n >= 1) ++uniqueChannelQuan;
    if (n >= 2) {
      ++conflictQuan;
      maxConflictedQuan = std::max(maxConflictedQuan, n);
    }
  }
  trace_.Value("UniqueChannelQuan=", uniqueChannelQuan);
  trace_.Value("ConflictQuan=", conflictQuan);
  trace_.Value("MaxConflictedQuan=", maxConflictedQuan);

  // 7.
  M.SetClass(c);

  // 8-9. Lane rules.
  const int half = readyQuan / 2;
  const int classMaxLanes = race_.maxLanes[ci];
  int maxLaneQuan = 0, actualLaneQuan = 0;
  if (maxConflictedQuan == half) {
    maxLaneQuan = 3;
    actualLaneQuan = (readyQuan % 2 == 0) ? 2 : 3;
    trace_.Line("One half pilots on same channel");
    trace_.Value("MaxLaneQuan=", maxLaneQuan);
    trace_.Value("ActualLaneQuan=", actualLaneQuan);
  } else {
    maxLaneQuan = race_.max3Lanes ? 3 : classMaxLanes;
    actualLaneQuan = maxLaneQuan;
    const int minLaneQuan = race_.minLanes[ci];
    trace_.Value("Starting MaxLaneQuan=", maxLaneQuan);
    trace_.Value("Starting ActualLaneQuan=", actualLaneQuan);
    trace_.Value("MinLaneQuan=", minLaneQuan);

    const int laneQuanFactor = uniqueChannelQuan < maxLaneQuan ? uniqueChannelQuan : readyQuan;
    if (M.AnyRoundStarted()) {
      maxLaneQuan = actualLaneQuan = M.lanesPerHeat;
      trace_.Value("Heats already scored, MaxLaneQuan=", maxLaneQuan);
      trace_.Value("Heats already scored, ActualLaneQuan=", actualLaneQuan);
    } else {
      trace_.Value("LaneQuanFactor=", laneQuanFactor);
      if (laneQuanFactor <= LaneFactorLimit(maxLaneQuan) && maxLaneQuan > minLaneQuan) {
        if (maxLaneQuan >= 3 && maxLaneQuan <= 5) maxLaneQuan = MaxLaneTable(maxLaneQuan, laneQuanFactor);
        trace_.Value("MaxLaneQuan > MinLaneQuan - Adjusted MaxLaneQuan=", maxLaneQuan);
      }
    }
    if (maxLaneQuan < classMaxLanes) {
      if (maxLaneQuan == 3 || maxLaneQuan == 4) actualLaneQuan = ActualLaneTable(maxLaneQuan, laneQuanFactor);
    } else {
      actualLaneQuan = maxLaneQuan;
    }
    trace_.Value("Adjusted ActualLaneQuan=", actualLaneQuan);
  }
  if (race_.max3Lanes && actualLaneQuan > 3) {
    actualLaneQuan = 3;
    trace_.Value("Configuration forced ActualLaneQuan=", 3);
  }

  // 10.
  if (maxConflictedQuan > half) {
    prompter_.Error(Msg(matrix_text::kTooManyOnOneChannel, className.c_str(), rm.maxChannel[ci]));
    return 0;
  }
  // A class nobody can fly in, or lane settings no heat can hold.
  if (readyQuan == 0) {
    prompter_.Error(Msg(matrix_text::kNoReadyPilot, className.c_str()));
    return 0;
  }
  if (actualLaneQuan < 1) {
    prompter_.Error(Msg(matrix_text::kNoLanes, className.c_str(), actualLaneQuan));
    return 0;
  }
  if (actualLaneQuan > kMaxLanes) {
    actualLaneQuan = kMaxLanes;
    trace_.Value("Configuration forced ActualLaneQuan=", actualLaneQuan);
  }

  // 11. Heats per round.
  int heatsPerRound = (readyQuan + actualLaneQuan - 1) / actualLaneQuan;
  if (maxConflictedQuan > heatsPerRound) heatsPerRound = maxConflictedQuan;
  trace_.Value("HeatsPerRound=", heatsPerRound);
  if (heatsPerRound > kMaxHeatsPerRound) {
    prompter_.Error(Msg(matrix_text::kTooManyHeats, className.c_str(), heatsPerRound, kMaxHeatsPerRound, kMaxSlots));
    return 0;
  }
  const int32_t oldLanes = M.lanesPerHeat;
  const int32_t oldChangeTime = M.changeTime;
  M.lanesPerHeat = actualLaneQuan;
  M.changeTime = Now();

  // 12. Lanes and rounds.
  int result = 1;
  const bool staysInLane = race_.matrixType == 0;
  if (staysInLane) {
    LaneAssignmentInput in;
    in.ready = &ready;
    in.lanes = actualLaneQuan;
    in.maxChannelInUse = maxChannelInUse;
    in.classChannelQuan = &rm.channelQuan[ci];
    LaneColumns columns;
    AssignLanes(in, heatsPerRound, trace_, columns);
    if (heatsPerRound > kMaxHeatsPerRound) {
      M.lanesPerHeat = oldLanes;
      M.changeTime = oldChangeTime;
      prompter_.Error(Msg(matrix_text::kTooManyHeats, className.c_str(), heatsPerRound, kMaxHeatsPerRound, kMaxSlots));
      return 0;
    }
    PilotColumns pilotColumns;
    for (size_t l = 0; l < columns.size(); ++l)
      for (int entry : columns[l])
        pilotColumns[l].push_back(entry == kEmptySlot ? 0 : ready[static_cast<size_t>(entry)].number);
    result = ScatterPilotsInSameLanes(rm, trace_, actualLaneQuan, c, heatsPerRound, pilotColumns, startRollCount,
                                      engine_);
    if (result) rm.maxHeatsPerRound = std::max(rm.maxHeatsPerRound, heatsPerRound);
  }

  // 13.
  M.buildTime = Now();
  M.changeTime = Now();

  // 14. Every rebuilt round keeps exactly this run's heats; the rounds before
  // the begin round and past RoundQuan are not ours to change.
  if (heatsPerRound != previousHeats && previousHeats != 0) {
    trace_.Line("Pilot spread caused HeatsPerRound to change");
    trace_.Value("  - Previous=", previousHeats);
    trace_.Value("  -  Current=", heatsPerRound);
  }
  if (staysInLane) {
    for (int r = begin - 1; r < rm.roundQuan; ++r) {
      HALVORound* round = M.RoundAt(static_cast<size_t>(r));
      if (round == nullptr) continue;
      while (static_cast<int>(round->heats.size()) > heatsPerRound) {
        round->heats.pop_back();
        --round->heatCount;
      }
    }
  } else {
    prompter_.Information(
        Msg(matrix_text::kChangeLanesBuildsNoHeats, className.c_str(), actualLaneQuan, heatsPerRound));
  }
  return result;
}
