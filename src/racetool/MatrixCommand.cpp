// RaceTool matrix: builds the heat matrix of chosen classes of a race file
// without the Matrix dialog, and writes the race back.
#include <array>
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
#include "racetool/Options.h"
#include "racetool/RaceCommands.h"

namespace zelta {

namespace {

// The usage messages in Parse spell out this limit and the next one, so change them together.
constexpr int kMaxRounds = 64;
constexpr int kMaxStartRoll = 10;

// What the command line asked for. Without traceDir the trace goes to the current folder, and
// without out the race is written back to file.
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

int Usage(const std::string& what) { return UsageError("matrix", what); }

// A whole decimal number from low to high, nothing else.
std::optional<int> Number(const std::string& text, int low, int high) {
  // Text that is no number and a number out of range both give nullopt, so callers need one
  // message for both: with limits 1 and 64, "abc" and "65" are refused alike.
  const std::optional<int> v = WholeNumber(text);
  if (!v || *v < low || *v > high) return std::nullopt;
  return v;
}

// Returns kExitOk, or kExitUsage after saying what is wrong.
int Parse(const CommandArgs& args, MatrixOptions& o) {
  OptionReader in(args, "matrix");
  // Kept as text until all words are read, because --begin may stand before the --classes and
  // --rounds it is checked against.
  std::vector<std::pair<std::string, std::string>> begins;
  while (in.Next()) {
    const std::string word = in.Name();
    if (!in.IsOption()) {
      if (!o.file.empty()) return in.Usage("only one race file can be given");
      o.file = word;
      continue;
    }
    if (word == "--yes" || word == "--exclude-unpaid" || word == "--exclude-unsigned") {
      // An attached value is refused rather than dropped, so nobody believes it had an effect.
      if (in.HasInlineValue()) return in.Usage(word + " takes no value");
      if (word == "--yes") o.yes = true;
      if (word == "--exclude-unpaid") o.excludeUnpaid = true;
      if (word == "--exclude-unsigned") o.excludeUnsigned = true;
      continue;
    }
    if (word == "--classes") {
      if (!in.FirstTime()) return in.Usage("--classes is given twice");
      const std::optional<std::string> v = in.Value();
      if (!v) return in.Usage("--classes needs a list such as bronze,silver");
      // Naming a class twice in the list does no harm, as its flag is just set again.
      for (const std::string& name : SplitList(*v)) {
        const int c = ClassByName(name);
        if (c < 0) return in.Usage("unknown class \"" + name + "\" in --classes (use bronze, silver, gold)");
        o.classes[static_cast<size_t>(c)] = true;
      }
    } else if (word == "--rounds") {
      if (!in.FirstTime()) return in.Usage("--rounds is given twice");
      const std::optional<std::string> v = in.Value();
      if (!v) return in.Usage("--rounds needs a number");
      auto n = Number(*v, 1, kMaxRounds);
      if (!n) return in.Usage("--rounds must be a whole number from 1 to 64, not \"" + *v + "\"");
      o.rounds = *n;
    } else if (word == "--begin") {
      // Has no FirstTime check, unlike the other options with values, since it is given once per
      // class.
      const std::optional<std::string> v = in.Value();
      if (!v) return in.Usage("--begin needs CLASS=ROUND");
      const size_t eq = v->find('=');
      if (eq == std::string::npos) return in.Usage("--begin needs CLASS=ROUND, not \"" + *v + "\"");
      // Splits at the first equals sign: "gold=3" is kept as "gold" and "3".
      begins.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (word == "--roll") {
      if (!in.FirstTime()) return in.Usage("--roll is given twice");
      const std::optional<std::string> v = in.Value();
      if (!v) return in.Usage("--roll needs a number");
      auto n = Number(*v, 1, kMaxStartRoll);
      if (!n) return in.Usage("--roll must be a whole number from 1 to 10, not \"" + *v + "\"");
      o.roll = *n;
    } else if (word == "--trace-dir") {
      if (!in.FirstTime()) return in.Usage("--trace-dir is given twice");
      const std::optional<std::string> v = in.Value();
      if (!v || v->empty()) return in.Usage("--trace-dir needs a folder");
      o.traceDir = *v;
    } else if (word == "--out") {
      if (!in.FirstTime()) return in.Usage("--out is given twice");
      const std::optional<std::string> v = in.Value();
      if (!v || v->empty()) return in.Usage("--out needs a file name");
      o.out = *v;
    } else {
      return in.Usage("unknown option " + word);
    }
  }
  if (o.file.empty()) return in.Usage("no race file given");
  if (!in.Seen("--classes")) return in.Usage("--classes is missing");
  if (!in.Seen("--rounds")) return in.Usage("--rounds is missing");
  for (const auto& [name, round] : begins) {
    int c = ClassByName(name);
    if (c < 0) return in.Usage("unknown class \"" + name + "\" in --begin");
    if (!o.classes[static_cast<size_t>(c)])
      return in.Usage("--begin " + name + " names a class not in --classes");
    auto n = Number(round, 1, kMaxRounds);
    if (!n) return in.Usage("--begin " + name + " needs a round from 1 to 64, not \"" + round + "\"");
    // With --rounds 4, a begin of gold=5 would leave nothing to build and is refused; gold=4
    // builds just the last round.
    if (*n > o.rounds)
      return in.Usage("--begin " + name + "=" + round + " is past --rounds " + std::to_string(o.rounds));
    // A later --begin for the same class replaces the earlier one.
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
    // A message with only an Ok button asks nothing, so no answer is reported for it.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    // Re-matrixing a class with completed heats: the one question --yes answers.
    const bool isRematrix = msg.id == matrix_text::kRematrixCompletedHeats;
    const bool answerYes = yes_ && isRematrix;
    std::cerr << (answerYes    ? "RaceTool: answered Yes (--yes)\n"
                  : isRematrix ? "RaceTool: answered No (give --yes to go on)\n"
                               : "RaceTool: answered No\n");
    if (answerYes) return MsgAnswer::Yes;
    // Declines with the answer that fits the buttons: Cancel for OkCancel, No for the rest.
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
  // Index j is round j + 1, so the round after it is j + 2: results in rounds 1 and 2 give 3. The
  // loop runs through all rounds, so the last started one counts even when an earlier one was
  // skipped. If the last round has started, the result lies one past the existing rounds.
  int begin = 1;
  for (size_t j = 0; j < m.rounds.size(); ++j)
    if (m.rounds[j]->HasStarted()) begin = static_cast<int>(j) + 2;
  return begin;
}

}  // namespace

// Sets up the race's matrix settings from the options, lets GenerateMatrix build the heats,
// reports each class built and saves the race if it changed.
int RunMatrix(const CommandArgs& args) {
  MatrixOptions o;
  if (int status = Parse(args, o); status != kExitOk) return status;

  int status = kExitOk;
  std::unique_ptr<HALVORaceDoc> race = ReadRaceForCommand(o.file, status);
  if (!race) return status;

  HALVORaceMatrix& rm = race->matrix;
  for (int c = 0; c < kClassCount; ++c) {
    const size_t ci = static_cast<size_t>(c);
    // Set for every class, so a selection stored in the race file does not carry over into this
    // run.
    rm.selected[ci] = o.classes[ci] ? 1 : 0;
    auto given = o.begin.find(c);
    rm.beginRound[ci] = given != o.begin.end() ? given->second : DefaultBeginRound(*race, c);
    // Parse has already held given begin rounds to --rounds, so only the default can be too high.
    // With results in round 4 and --rounds 4 the default is 5, and the message asks for at least
    // 5.
    if (o.classes[ci] && rm.beginRound[ci] > o.rounds)
      return Usage(ClassName(c) + " class has results up to round " + std::to_string(rm.beginRound[ci] - 1) +
                   ", so --rounds must be at least " + std::to_string(rm.beginRound[ci]));
  }
  rm.roundQuan = o.rounds;
  // The options exclude while the race's settings include, hence the swapped values.
  rm.includeUnpaid = o.excludeUnpaid ? 0 : 1;
  rm.includeUnsignedWaiver = o.excludeUnsigned ? 0 : 1;

  const std::string traceDir = AbsolutePath(o.traceDir ? *o.traceDir : std::string("."));
  MatrixTrace trace(traceDir);
  StderrPrompter prompter(o.yes);
  // Taken just before generating; the difference afterwards tells how many classes were built and
  // whether there is anything to save.
  const int changesBefore = race->changeCounter;
  const Status result = GenerateMatrix(*race, o.roll, prompter, trace);
  // One change is counted per class built, in class order.
  int built = race->changeCounter - changesBefore;
  // Only a warning: a trace that cannot be written changes neither the matrix nor the exit status.
  if (trace.WriteFailed())
    std::cerr << "RaceTool: the matrix trace could not be written to " << trace.Path() << '\n';

  // Stops once the built classes are used up. If two classes were selected but generation ended
  // after the first, built is 1 and only that class is printed.
  for (int c = 0; c < kClassCount && built > 0; ++c) {
    if (!rm.selected[static_cast<size_t>(c)]) continue;
    --built;
    const HALVOMatrix& m = rm.ClassMatrix(c);
    // Rounds are indexed from 0, so this is the last round asked for; null means it has no heats
    // to report.
    const HALVORound* last = m.RoundAt(static_cast<size_t>(o.rounds - 1));
    std::cout << ClassName(c) << ": " << m.lanesPerHeat << " lanes";
    if (last != nullptr)
      std::cout << ", " << last->heats.size() << " heats per round, rounds "
                << rm.beginRound[static_cast<size_t>(c)] << "-" << o.rounds << " built";
    else
      std::cout << ", no heats built";
    std::cout << '\n';
  }

  // Looks at the change count rather than the result, so classes built before a failure are still
  // saved. With no change nothing is written, not even to the --out file.
  if (race->changeCounter != changesBefore) {
    const std::string target = AbsolutePath(o.out ? *o.out : o.file);
    Status saved = race->SaveAs(target);
    if (!saved.ok())
      return Fail(FormatText(race_text::kRaceNotSaved, target.c_str(), saved.message().c_str()));
  }
  // Even after a good save, a generation that did not finish gives the failed status.
  return result.ok() ? kExitOk : kExitFailed;
}

}  // namespace zelta
