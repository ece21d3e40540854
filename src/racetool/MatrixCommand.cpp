// RaceTool matrix: builds the heat matrix of chosen classes of a race file
// without the Matrix dialog, and writes the race back.
#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/MatrixTexts.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceTexts.h"
#include "race/records/Classes.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "racetool/Commands.h"
#include "racetool/RaceCommands.h"

namespace {

constexpr int kMaxRounds = 64;
constexpr int kMaxStartRoll = 10;

struct MatrixOptions {
  std::string file;
  std::array<bool, kClassCount> classes{};
  int rounds = 0;
  std::map<int, int> begin;  // class index -> first round to build
  int roll = 1;
  bool excludeUnpaid = false;
  bool excludeUnsigned = false;
  std::optional<std::string> traceDir;
  bool yes = false;
  std::optional<std::string> out;
};

int Usage(const std::string& what) {
  std::cerr << "RaceTool matrix: " << what << "\n\n";
  return kExitUsage;
}

int ClassByName(const std::string& name) {
  for (int c = 0; c < kClassCount; ++c) {
    std::string lower = ClassName(c);
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    if (name == lower) return c;
  }
  return -1;
}

// A whole decimal number from low to high, nothing else.
std::optional<int> Number(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char ch : text)
    if (ch < '0' || ch > '9') return std::nullopt;
  int v = std::atoi(text.c_str());
  if (v < low || v > high) return std::nullopt;
  return v;
}

// Returns kExitOk, or kExitUsage after saying what is wrong.
int Parse(const CommandArgs& args, MatrixOptions& o) {
  bool haveClasses = false, haveRounds = false, haveRoll = false;
  std::vector<std::pair<std::string, std::string>> begins;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    std::optional<std::string> inlineValue;
    if (word.rfind("--", 0) == 0) {
      size_t eq = word.find('=');
      if (eq != std::string::npos && word != "--begin") {
        inlineValue = word.substr(eq + 1);
        word = word.substr(0, eq);
      }
    }
    auto value = [&](std::string& into) -> bool {
      if (inlineValue) {
        into = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    auto once = [&](bool& seen) {
      bool first = !seen;
      seen = true;
      return first;
    };

    if (word == "--yes" || word == "--exclude-unpaid" || word == "--exclude-unsigned") {
      if (inlineValue) return Usage(word + " takes no value");
      if (word == "--yes") o.yes = true;
      if (word == "--exclude-unpaid") o.excludeUnpaid = true;
      if (word == "--exclude-unsigned") o.excludeUnsigned = true;
      continue;
    }
    std::string v;
    if (word == "--classes") {
      if (!once(haveClasses)) return Usage("--classes is given twice");
      if (!value(v)) return Usage("--classes needs a list such as bronze,silver");
      size_t at = 0;
      for (;;) {
        size_t comma = v.find(',', at);
        std::string name = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        int c = ClassByName(name);
        if (c < 0) return Usage("unknown class \"" + name + "\" in --classes (use bronze, silver, gold)");
        o.classes[static_cast<size_t>(c)] = true;
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
    } else if (word == "--rounds") {
      if (!once(haveRounds)) return Usage("--rounds is given twice");
      if (!value(v)) return Usage("--rounds needs a number");
      auto n = Number(v, 1, kMaxRounds);
      if (!n) return Usage("--rounds must be a whole number from 1 to 64, not \"" + v + "\"");
      o.rounds = *n;
    } else if (word == "--begin") {
      if (!value(v)) return Usage("--begin needs CLASS=ROUND");
      size_t eq = v.find('=');
      if (eq == std::string::npos) return Usage("--begin needs CLASS=ROUND, not \"" + v + "\"");
      begins.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (word == "--roll") {
      if (!once(haveRoll)) return Usage("--roll is given twice");
      if (!value(v)) return Usage("--roll needs a number");
      auto n = Number(v, 1, kMaxStartRoll);
      if (!n) return Usage("--roll must be a whole number from 1 to 10, not \"" + v + "\"");
      o.roll = *n;
    } else if (word == "--trace-dir") {
      if (o.traceDir) return Usage("--trace-dir is given twice");
      if (!value(v) || v.empty()) return Usage("--trace-dir needs a folder");
      o.traceDir = v;
    } else if (word == "--out") {
      if (o.out) return Usage("--out is given twice");
      if (!value(v) || v.empty()) return Usage("--out needs a file name");
      o.out = v;
    } else if (word.rfind("--", 0) == 0) {
      return Usage("unknown option " + word);
    } else {
      if (!o.file.empty()) return Usage("only one race file can be given");
      o.file = word;
    }
  }
  if (o.file.empty()) return Usage("no race file given");
  if (!haveClasses) return Usage("--classes is missing");
  if (!haveRounds) return Usage("--rounds is missing");
  for (const auto& [name, round] : begins) {
    int c = ClassByName(name);
    if (c < 0) return Usage("unknown class \"" + name + "\" in --begin");
    if (!o.classes[static_cast<size_t>(c)]) return Usage("--begin " + name + " names a class not in --classes");
    auto n = Number(round, 1, kMaxRounds);
    if (!n) return Usage("--begin " + name + " needs a round from 1 to 64, not \"" + round + "\"");
    if (*n > o.rounds) return Usage("--begin " + name + "=" + round + " is past --rounds " + std::to_string(o.rounds));
    o.begin[c] = *n;
  }
  return kExitOk;
}

// Shows every message on standard error. Only message 251 (re-matrixing a
// class with completed heats) may be answered Yes, and only with --yes; any
// other question, such as the save reminder, is answered No.
class StderrPrompter : public Prompter {
 public:
  explicit StderrPrompter(bool yes) : yes_(yes) {}

  MsgAnswer Message(MsgIcon, MsgButtons buttons, const MsgText& msg) override {
    std::cerr << msg.text << '\n';
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    // Re-matrixing a class with completed heats: the one question --yes answers.
    const bool isRematrix = msg.id == matrix_text::kRematrixCompletedHeats;
    const bool answerYes = yes_ && isRematrix;
    std::cerr << (answerYes ? "RaceTool: answered Yes (--yes)\n"
                            : isRematrix ? "RaceTool: answered No (give --yes to go on)\n"
                                         : "RaceTool: answered No\n");
    if (answerYes) return MsgAnswer::Yes;
    return buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel : MsgAnswer::No;
  }

 private:
  bool yes_;
};

// The begin round the Matrix dialog offers: after the last round with a
// complete heat for a class matrixed before, else round 1.
int DefaultBeginRound(const HALVORaceDoc& race, int c) {
  if (!race.matrix.matrixed[static_cast<size_t>(c)]) return 1;
  const HALVOMatrix& m = race.matrix.ClassMatrix(c);
  int begin = 1;
  for (size_t j = 0; j < m.rounds.size(); ++j)
    if (m.rounds[j]->HasStarted()) begin = static_cast<int>(j) + 2;
  return begin;
}

}  // namespace

int RunMatrix(const CommandArgs& args) {
  MatrixOptions o;
  if (int status = Parse(args, o); status != kExitOk) return status;

  int status = kExitOk;
  std::unique_ptr<HALVORaceDoc> race = ReadRaceForCommand(o.file, status);
  if (!race) return status;

  HALVORaceMatrix& rm = race->matrix;
  for (int c = 0; c < kClassCount; ++c) {
    const size_t ci = static_cast<size_t>(c);
    rm.selected[ci] = o.classes[ci] ? 1 : 0;
    auto given = o.begin.find(c);
    rm.beginRound[ci] = given != o.begin.end() ? given->second : DefaultBeginRound(*race, c);
    if (o.classes[ci] && rm.beginRound[ci] > o.rounds)
      return Usage(ClassName(c) + " class has results up to round " + std::to_string(rm.beginRound[ci] - 1) +
                   ", so --rounds must be at least " + std::to_string(rm.beginRound[ci]));
  }
  rm.roundQuan = o.rounds;
  rm.includeUnpaid = o.excludeUnpaid ? 0 : 1;
  rm.includeUnsignedWaiver = o.excludeUnsigned ? 0 : 1;

  const std::string traceDir = AbsolutePath(o.traceDir ? *o.traceDir : std::string("."));
  MatrixTrace trace(traceDir);
  StderrPrompter prompter(o.yes);
  const int changesBefore = race->changeCounter;
  const int result = GenerateMatrix(*race, o.roll, prompter, trace);
  // One change is counted per class built, in class order.
  int built = race->changeCounter - changesBefore;
  if (trace.WriteFailed())
    std::cerr << "RaceTool: the matrix trace could not be written to " << trace.Path() << '\n';

  for (int c = 0; c < kClassCount && built > 0; ++c) {
    if (!rm.selected[static_cast<size_t>(c)]) continue;
    --built;
    const HALVOMatrix& m = rm.ClassMatrix(c);
    const HALVORound* last = m.RoundAt(static_cast<size_t>(o.rounds - 1));
    std::cout << ClassName(c) << ": " << m.lanesPerHeat << " lanes";
    if (last != nullptr)
      std::cout << ", " << last->heats.size() << " heats per round, rounds " << rm.beginRound[static_cast<size_t>(c)]
                << "-" << o.rounds << " built";
    else
      std::cout << ", no heats built";
    std::cout << '\n';
  }

  if (race->changeCounter != changesBefore) {
    const std::string target = AbsolutePath(o.out ? *o.out : o.file);
    std::string error;
    if (!race->SaveAs(target, error)) return Fail(FormatText(race_text::kRaceNotSaved, target.c_str(), error.c_str()));
  }
  return result == 1 ? kExitOk : kExitFailed;
}
