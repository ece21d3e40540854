#pragma once
// Builds the heat matrix of every selected class: the lane quantity, the heats
// per round, the lane columns and the rounds, with a trace of every decision.
#include "matrix/Scatter.h"

class HALVORaceDoc;
class MatrixTrace;
class Prompter;

class MatrixGenerator {
 public:
  MatrixGenerator(HALVORaceDoc& race, Prompter& prompter, MatrixTrace& trace,
                  ScatterEngine engine = ScatterEngine::Fast);

  // Builds every class whose Selected flag is set, in class order, stopping after
  // the first class that fails. 1 when every class was built (or none selected).
  int GenerateMatrix(int startRollCount);
  // Builds rounds BeginRound[c] to RoundQuan of one class; 0 when the class was stopped.
  int DoSingleMatrix(int classIndex, int startRollCount);

 private:
  HALVORaceDoc& race_;
  Prompter& prompter_;
  MatrixTrace& trace_;
  ScatterEngine engine_;
};

inline int GenerateMatrix(HALVORaceDoc& race, int startRollCount, Prompter& prompter, MatrixTrace& trace,
                          ScatterEngine engine = ScatterEngine::Fast) {
  return MatrixGenerator(race, prompter, trace, engine).GenerateMatrix(startRollCount);
}
