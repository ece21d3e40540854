#pragma once
// Builds the heat matrix of every selected class: the lane quantity, the heats
// per round, the lane columns and the rounds, with a trace of every decision.
#include "common/Status.h"
#include "matrix/Scatter.h"

namespace zelta {

class HALVORaceDoc;
class MatrixTrace;
class Prompter;

class MatrixGenerator {
 public:
  MatrixGenerator(HALVORaceDoc& race, Prompter& prompter, MatrixTrace& trace,
                  ScatterEngine engine = ScatterEngine::Fast);

  // Builds every class whose Selected flag is set, in class order, stopping after
  // the first class that is stopped. OK when every class was built (or none selected).
  Status GenerateMatrix(int startRollCount);
  // Builds rounds BeginRound[c] to RoundQuan of one class. Stopped when the
  // director said no or a message said why the class cannot be built.
  Status DoSingleMatrix(int classIndex, int startRollCount);

 private:
  // The steps of DoSingleMatrix, in order; each traces what it decides.
  struct ClassRun;
  Status CheckRoundsToRebuild(ClassRun& run);
  Status FindReadyPilots(ClassRun& run);
  void CountChannelConflicts(ClassRun& run);
  void ChooseLaneQuan(ClassRun& run);
  Status CheckClassCanFly(ClassRun& run);
  Status CountHeatsPerRound(ClassRun& run);
  Status FillLaneColumns(ClassRun& run, PilotColumns& pilotColumns);
  void FinishRounds(ClassRun& run, bool staysInLane);
  void ReportTooManyHeats(const ClassRun& run);

  HALVORaceDoc& race_;
  Prompter& prompter_;
  MatrixTrace& trace_;
  ScatterEngine engine_;
};

inline Status GenerateMatrix(HALVORaceDoc& race, int startRollCount, Prompter& prompter, MatrixTrace& trace,
                             ScatterEngine engine = ScatterEngine::Fast) {
  return MatrixGenerator(race, prompter, trace, engine).GenerateMatrix(startRollCount);
}

}  // namespace zelta
