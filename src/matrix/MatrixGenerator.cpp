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

namespace zelta {

namespace {

constexpr int kStarCount = 50;

// Lanes the lane rules may choose from when few channels or pilots are in
// play, by the starting maximum (3, 4, 5) and LaneQuanFactor.
int LaneFactorLimit(int maxLaneQuan) {
  switch (maxLaneQuan) {
    case 3:
      return 4;
    case 4:
      return 9;
    case 5:
      return 12;
    default:
      return 0;
  }
}

int MaxLaneTable(int maxLaneQuan, int factor) {
  static const int row3[] = {3, 3, 3, 3, 3};
  static const int row4[] = {0, 3, 3, 3, 4, 3, 3, 4, 4, 3};
  static const int row5[] = {0, 1, 2, 3, 4, 5, 3, 4, 4, 5, 5, 4, 4};
  // Only called with factor <= LaneFactorLimit(maxLaneQuan).
  switch (maxLaneQuan) {
    case 3:
      return row3[factor];
    case 4:
      return row4[factor];
    case 5:
      return row5[factor];
    default:
      return maxLaneQuan;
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

MatrixGenerator::MatrixGenerator(HALVORaceDoc& race, Prompter& prompter, MatrixTrace& trace,
                                 ScatterEngine engine)
    : race_(race), prompter_(prompter), trace_(trace), engine_(engine) {}

// What one class's build has found so far, handed from step to step.
struct MatrixGenerator::ClassRun {
  ClassRun(HALVORaceMatrix& rm, int classIndex)
      : c(classIndex),
        ci(static_cast<size_t>(classIndex)),
        className(ClassName(classIndex)),
        matrix(rm.ClassMatrix(classIndex)) {}

  int ReadyQuan() const { return static_cast<int>(ready.size()); }

  const int c;
  const size_t ci;
  const std::string className;
  HALVOMatrix& matrix;
  int previousHeats = 0;  // the last round's heat count before this build
  int begin = 1;          // first round to build, from 1
  std::vector<ReadyPilot> ready;
  std::vector<int> channelCount = std::vector<int>(kChannelCount, 0);
  int maxChannelInUse = 0;
  int uniqueChannelQuan = 0, conflictQuan = 0, maxConflictedQuan = 0;
  int maxLaneQuan = 0, actualLaneQuan = 0;
  int heatsPerRound = 0;
  // The matrix's lanes and change time before this build, put back when the
  // lane columns overflow.
  int32_t oldLanes = 0, oldChangeTime = 0;
};

Status MatrixGenerator::GenerateMatrix(int startRollCount) {
  HALVORaceMatrix& rm = race_.matrix;
  race_.ComputeClassStatistics();
  trace_.StartNewFile();
  trace_.Line("Generate matrix for all classes");

  const std::string stars(kStarCount, '*');
  Status result = Status::OK();
  for (int c = 0; c < kClassCount; ++c) {
    if (!rm.selected[static_cast<size_t>(c)]) continue;
    trace_.Line(stars);
    trace_.Line("********* Generate Matrix for class=" + ClassName(c) + " *********");
    trace_.Line(stars);
    result = DoSingleMatrix(c, startRollCount);
    if (!result.ok()) break;
    // The flags change first: the change's save reminder may write the file.
    rm.needsMatrix[static_cast<size_t>(c)] = 0;
    rm.matrixed[static_cast<size_t>(c)] = 1;
    race_.NoteChange(prompter_);
  }
  return result;
}

Status MatrixGenerator::DoSingleMatrix(int c, int startRollCount) {
  ClassRun run(race_.matrix, c);
  trace_.Line("DoSingleMatrix()");
  if (Status s = CheckRoundsToRebuild(run); !s.ok()) return s;

  trace_.Line("PreMatrix Setup");
  if (Status s = FindReadyPilots(run); !s.ok()) return s;
  CountChannelConflicts(run);
  run.matrix.SetClass(c);
  ChooseLaneQuan(run);
  if (Status s = CheckClassCanFly(run); !s.ok()) return s;
  if (Status s = CountHeatsPerRound(run); !s.ok()) return s;

  const bool staysInLane = race_.matrixType == 0;
  Status result = Status::OK();
  if (staysInLane) {
    PilotColumns columns;
    if (Status s = FillLaneColumns(run, columns); !s.ok()) return s;
    result = ScatterPilotsInSameLanes(race_.matrix, trace_, run.actualLaneQuan, c, run.heatsPerRound, columns,
                                      startRollCount, engine_);
    if (result.ok())
      race_.matrix.maxHeatsPerRound = std::max(race_.matrix.maxHeatsPerRound, run.heatsPerRound);
  }

  run.matrix.buildTime = Now();
  run.matrix.changeTime = Now();
  FinishRounds(run, staysInLane);
  return result;
}

// Rounds that already have results: re-matrixing them needs the director's
// yes, and none at or after the begin round may have started.
Status MatrixGenerator::CheckRoundsToRebuild(ClassRun& run) {
  HALVORaceMatrix& rm = race_.matrix;
  HALVOMatrix& M = run.matrix;
  bool completeHeatFound = false;
  for (int r = 0; r < rm.roundQuan; ++r) {
    const HALVORound* round = M.RoundAt(static_cast<size_t>(r));
    if (round == nullptr) continue;
    if (round->HasStarted()) completeHeatFound = true;
    // The last round's heat count, whether or not it has results.
    if (r == rm.roundQuan - 1) run.previousHeats = round->heatCount;
  }
  if (completeHeatFound &&
      prompter_.Message(MsgIcon::Warning, MsgButtons::YesNo,
                        Msg(matrix_text::kRematrixCompletedHeats, run.className.c_str())) != MsgAnswer::Yes) {
    return Status::Stopped();
  }
  // Round numbers start at 1; an unset begin round means the first.
  if (rm.beginRound[run.ci] < 1) rm.beginRound[run.ci] = 1;
  run.begin = rm.beginRound[run.ci];
  for (int r = run.begin - 1; r < rm.roundQuan; ++r) {
    const HALVORound* round = M.RoundAt(static_cast<size_t>(r));
    if (round != nullptr && round->HasStarted()) {
      prompter_.Error(Msg(matrix_text::kRoundStarted, r + 1));
      return Status::Stopped();
    }
  }
  // Building from a round past the existing ones would leave a gap and number
  // the new rounds wrongly.
  const int existingRounds = static_cast<int>(M.rounds.size());
  if (run.begin - 1 > existingRounds && run.begin <= rm.roundQuan) {
    prompter_.Error(Msg(matrix_text::kBeginPastRounds, run.className.c_str(), run.begin, existingRounds,
                        existingRounds + 1));
    return Status::Stopped();
  }
  return Status::OK();
}

// The class's ready pilots in list order, with the use of each channel.
Status MatrixGenerator::FindReadyPilots(ClassRun& run) {
  trace_.Value("TotalPilotQuan=", static_cast<int32_t>(race_.pilots.size()));
  for (size_t i = 0; i < race_.pilots.size(); ++i) {
    const HALVOPilot& p = *race_.pilots[i];
    if (!IsReady(p, run.c, race_.matrix)) continue;
    if (p.channel < 0 || p.channel >= kChannelCount) {
      prompter_.Error(
          Msg(matrix_text::kInvalidChannel, run.className.c_str(), p.FullName().c_str(), p.channel));
      return Status::Stopped();
    }
    run.ready.push_back({static_cast<int32_t>(i + 1), p.channel});
    ++run.channelCount[static_cast<size_t>(p.channel)];
    run.maxChannelInUse = std::max(run.maxChannelInUse, static_cast<int>(p.channel));
  }
  trace_.Value("Ready Pilot quantity for this class=", run.ReadyQuan());
  trace_.Value("MaxChannelInUse=", run.maxChannelInUse);
  return Status::OK();
}

void MatrixGenerator::CountChannelConflicts(ClassRun& run) {
  for (int n : run.channelCount) {
    if (n >= 1) ++run.uniqueChannelQuan;
    if (n >= 2) {
      ++run.conflictQuan;
      run.maxConflictedQuan = std::max(run.maxConflictedQuan, n);
    }
  }
  trace_.Value("UniqueChannelQuan=", run.uniqueChannelQuan);
  trace_.Value("ConflictQuan=", run.conflictQuan);
  trace_.Value("MaxConflictedQuan=", run.maxConflictedQuan);
}

// The lane rules: how many lanes a heat may have and how many it gets.
void MatrixGenerator::ChooseLaneQuan(ClassRun& run) {
  const int readyQuan = run.ReadyQuan();
  const int classMaxLanes = race_.maxLanes[run.ci];
  int& maxLaneQuan = run.maxLaneQuan;
  int& actualLaneQuan = run.actualLaneQuan;
  if (run.maxConflictedQuan == readyQuan / 2) {
    maxLaneQuan = 3;
    actualLaneQuan = (readyQuan % 2 == 0) ? 2 : 3;
    trace_.Line("One half pilots on same channel");
    trace_.Value("MaxLaneQuan=", maxLaneQuan);
    trace_.Value("ActualLaneQuan=", actualLaneQuan);
  } else {
    maxLaneQuan = race_.max3Lanes ? 3 : classMaxLanes;
    actualLaneQuan = maxLaneQuan;
    const int minLaneQuan = race_.minLanes[run.ci];
    trace_.Value("Starting MaxLaneQuan=", maxLaneQuan);
    trace_.Value("Starting ActualLaneQuan=", actualLaneQuan);
    trace_.Value("MinLaneQuan=", minLaneQuan);

    const int laneQuanFactor = run.uniqueChannelQuan < maxLaneQuan ? run.uniqueChannelQuan : readyQuan;
    if (run.matrix.AnyRoundStarted()) {
      maxLaneQuan = actualLaneQuan = run.matrix.lanesPerHeat;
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
}

// A channel shared by more than half the class, a class nobody can fly in, or
// lane settings no heat can hold.
Status MatrixGenerator::CheckClassCanFly(ClassRun& run) {
  if (run.maxConflictedQuan > run.ReadyQuan() / 2) {
    prompter_.Error(
        Msg(matrix_text::kTooManyOnOneChannel, run.className.c_str(), race_.matrix.maxChannel[run.ci]));
    return Status::Stopped();
  }
  if (run.ReadyQuan() == 0) {
    prompter_.Error(Msg(matrix_text::kNoReadyPilot, run.className.c_str()));
    return Status::Stopped();
  }
  if (run.actualLaneQuan < 1) {
    prompter_.Error(Msg(matrix_text::kNoLanes, run.className.c_str(), run.actualLaneQuan));
    return Status::Stopped();
  }
  if (run.actualLaneQuan > kMaxLanes) {
    run.actualLaneQuan = kMaxLanes;
    trace_.Value("Configuration forced ActualLaneQuan=", run.actualLaneQuan);
  }
  return Status::OK();
}

// Enough heats for every pilot, and for each pilot of the largest channel
// group to fly in a heat of his own; the matrix takes the new lane count.
Status MatrixGenerator::CountHeatsPerRound(ClassRun& run) {
  run.heatsPerRound = (run.ReadyQuan() + run.actualLaneQuan - 1) / run.actualLaneQuan;
  if (run.maxConflictedQuan > run.heatsPerRound) run.heatsPerRound = run.maxConflictedQuan;
  trace_.Value("HeatsPerRound=", run.heatsPerRound);
  if (run.heatsPerRound > kMaxHeatsPerRound) {
    ReportTooManyHeats(run);
    return Status::Stopped();
  }
  run.oldLanes = run.matrix.lanesPerHeat;
  run.oldChangeTime = run.matrix.changeTime;
  run.matrix.lanesPerHeat = run.actualLaneQuan;
  run.matrix.changeTime = Now();
  return Status::OK();
}

void MatrixGenerator::ReportTooManyHeats(const ClassRun& run) {
  prompter_.Error(Msg(matrix_text::kTooManyHeats, run.className.c_str(), run.heatsPerRound, kMaxHeatsPerRound,
                      kMaxSlots));
}

// The lane columns of the ready pilots, as pilot numbers. The pair rule may
// add heats; past the limit the matrix keeps its old lanes.
Status MatrixGenerator::FillLaneColumns(ClassRun& run, PilotColumns& pilotColumns) {
  LaneAssignmentInput in;
  in.ready = &run.ready;
  in.lanes = run.actualLaneQuan;
  in.maxChannelInUse = run.maxChannelInUse;
  in.classChannelQuan = &race_.matrix.channelQuan[run.ci];
  LaneColumns columns;
  AssignLanes(in, run.heatsPerRound, trace_, columns);
  if (run.heatsPerRound > kMaxHeatsPerRound) {
    run.matrix.lanesPerHeat = run.oldLanes;
    run.matrix.changeTime = run.oldChangeTime;
    ReportTooManyHeats(run);
    return Status::Stopped();
  }
  for (size_t l = 0; l < columns.size(); ++l)
    for (int entry : columns[l])
      pilotColumns[l].push_back(entry == kEmptySlot ? 0 : run.ready[static_cast<size_t>(entry)].number);
  return Status::OK();
}

// Every rebuilt round keeps exactly this run's heats; the rounds before the
// begin round and past RoundQuan are not ours to change.
void MatrixGenerator::FinishRounds(ClassRun& run, bool staysInLane) {
  const HALVORaceMatrix& rm = race_.matrix;
  if (run.heatsPerRound != run.previousHeats && run.previousHeats != 0) {
    trace_.Line("Pilot spread caused HeatsPerRound to change");
    trace_.Value("  - Previous=", run.previousHeats);
    trace_.Value("  -  Current=", run.heatsPerRound);
  }
  if (staysInLane) {
    for (int r = run.begin - 1; r < rm.roundQuan; ++r) {
      HALVORound* round = run.matrix.RoundAt(static_cast<size_t>(r));
      if (round == nullptr) continue;
      while (static_cast<int>(round->heats.size()) > run.heatsPerRound) {
        round->heats.pop_back();
        --round->heatCount;
      }
    }
  } else {
    prompter_.Information(Msg(matrix_text::kChangeLanesBuildsNoHeats, run.className.c_str(),
                              run.actualLaneQuan, run.heatsPerRound));
  }
}

}  // namespace zelta
