// The fast roll search must make exactly the literal search's choices. Both
// run side by side on the same inputs: first the searches alone, roll by roll,
// then the whole generator on generated classes.
#include <gtest/gtest.h>

#include <random>

#include "MatrixFixture.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/Scatter.h"
#include "support/FixedClock.h"
#include "support/MessageNumbers.h"

namespace zelta {

using namespace matrixtest;

namespace {

TEST(ScatterDifferentialTest, SearchesAgreeRollByRollOnOrdersAndMeetings) {
  // Enough rolls for pairs to meet again and again: some rolls then have no
  // candidate that beats the search's starting marks.
  const int heatCases[] = {2, 3, 4, 5, 6, 7, 8, 11, 12, 16};
  for (int lanes = 1; lanes <= 4; ++lanes) {
    for (int heats : heatCases) {
      auto fast = MakeRollSearch(ScatterEngine::Fast);
      auto literal = MakeRollSearch(ScatterEngine::Literal);
      fast->Start(lanes, heats);
      literal->Start(lanes, heats);
      const int slots = lanes * heats;
      for (int roll = 1; roll <= 40; ++roll) {
        if (roll > 1) {
          fast->NextRoll();
          literal->NextRoll();
        }
        for (int l = 0; l < 4; ++l)
          for (int h = 0; h < heats; ++h)
            ASSERT_EQ(fast->Order(l, h), literal->Order(l, h))
                << lanes << " lanes, " << heats << " heats, roll " << roll << ", lane " << l + 1;
        for (int i = 0; i < slots; ++i)
          for (int j = 0; j < slots; ++j)
            ASSERT_EQ(fast->Meetings(i, j), literal->Meetings(i, j))
                << lanes << " lanes, " << heats << " heats, roll " << roll;
      }
    }
  }
}

struct ClassShape {
  int pilots;
  int maxLanes;  // race setting; 1 and 2 give one- and two-lane heats
  int conflictChannels;
  int excluded;
  int rounds;
  int startRoll;
  int regenerateFrom;  // 0: one build only
};

// A race whose Bronze class has the shape asked for; channels drawn from seed.
void BuildRace(HALVORaceDoc& race, const ClassShape& s, unsigned seed) {
  std::mt19937 rng(seed);
  race.maxLanes[0] = s.maxLanes;
  race.minLanes[0] = std::min(3, s.maxLanes);
  std::vector<int> channels;
  // Shared channels hold at most a third of the pilots, so the class can be built.
  int shared = std::min(s.conflictChannels, s.pilots / 3);
  for (int i = 0; i < s.pilots; ++i) {
    if (shared > 0 && i % 3 == 0)
      channels.push_back(11 + static_cast<int>(rng() % static_cast<unsigned>(shared)));
    else
      channels.push_back(100 + i % 100);
  }
  std::shuffle(channels.begin(), channels.end(), rng);
  for (int i = 0; i < s.pilots; ++i) {
    PilotSpec p{0, channels[static_cast<size_t>(i)]};
    if (i < s.excluded) p.paid = 0;
    AddPilot(race, p);
  }
  // Pseudo channels 100-199 are unique for up to 100 pilots; beyond that
  // they repeat, which only adds more conflict groups.
  race.matrix.includeUnpaid = s.excluded > 0 ? 0 : 1;
}

struct Outcome {
  int result = 0;
  std::string trace;
  std::string rounds;
  std::string messages;
};

Outcome Generate(const ClassShape& s, unsigned seed, ScatterEngine engine) {
  FixedClock clock(1700000000);
  ScopedClock scoped(clock);
  HALVORaceDoc race;
  BuildRace(race, s, seed);
  NumberCheckingPrompter prompter;
  Outcome o;
  MatrixTrace trace;
  trace.CaptureTo(&o.trace);
  Select(race, 0, s.rounds);
  o.result = GenerateMatrix(race, s.startRoll, prompter, trace, engine).ok() ? 1 : 0;
  if (o.result == 1 && s.regenerateFrom > 0) {
    // A pilot leaves and the class is rebuilt from a later round.
    race.pilots[0]->active = 0;
    Select(race, 0, s.rounds, s.regenerateFrom);
    o.result = (GenerateMatrix(race, s.startRoll, prompter, trace, engine).ok() ? 1 : 0) * 10 + o.result;
  }
  const HALVOMatrix& m = race.matrix.ClassMatrix(0);
  for (size_t r = 0; r < m.rounds.size(); ++r) o.rounds += Seating(m, r) + "\n";
  o.rounds += "lanes " + std::to_string(m.lanesPerHeat) + " max heats " +
              std::to_string(race.matrix.maxHeatsPerRound);
  for (const auto& t : prompter.Texts()) o.messages += t + "\n";
  if (o.result % 10 == 1) {
    const auto ready = ReadyNumbers(race, 0);
    for (int r = std::max(1, s.regenerateFrom); r <= s.rounds; ++r) {
      std::string wrong = CheckRound(race, *m.RoundAt(static_cast<size_t>(r - 1)), ready);
      EXPECT_EQ(wrong, "") << "seed " << seed;
    }
  }
  return o;
}

void ExpectSame(const ClassShape& s, unsigned seed) {
  Outcome fast = Generate(s, seed, ScatterEngine::Fast);
  Outcome literal = Generate(s, seed, ScatterEngine::Literal);
  SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(s.pilots) + " pilots, max lanes " +
               std::to_string(s.maxLanes) + ", start roll " + std::to_string(s.startRoll));
  EXPECT_EQ(fast.result, literal.result);
  EXPECT_EQ(fast.rounds, literal.rounds);
  EXPECT_EQ(fast.messages, literal.messages);
  EXPECT_TRUE(fast.trace == literal.trace) << "traces differ";
  EXPECT_NE(fast.trace.find("Output Scattered Array"), std::string::npos);
}

TEST(ScatterDifferentialTest, GeneratedClassesGiveTheSameRoundsAndTrace) {
  std::mt19937 rng(20240611);
  for (unsigned seed = 1; seed <= 160; ++seed) {
    ClassShape s;
    s.maxLanes = 1 + static_cast<int>(rng() % 4);
    // Up to about 24 heats of four lanes, so the literal search stays quick.
    const int perHeat = std::max(2, s.maxLanes);
    s.pilots = 2 + static_cast<int>(rng() % static_cast<unsigned>(perHeat * 24 - 1));
    s.conflictChannels = static_cast<int>(rng() % 6);
    s.excluded = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 3) : 0;
    s.rounds = 1 + static_cast<int>(rng() % 8);
    s.startRoll = 1 + static_cast<int>(rng() % 10);
    s.regenerateFrom = rng() % 3 == 0 ? 1 + static_cast<int>(rng() % static_cast<unsigned>(s.rounds)) : 0;
    ExpectSame(s, seed);
  }
}

// The generator's limit: 256 pilots, four lanes, 64 heats per round.
TEST(ScatterDifferentialTest, FullClassOfSixtyFourHeatsGivesTheSameRoundsAndTrace) {
  ExpectSame({256, 4, 5, 0, 3, 1, 0}, 7);
  ExpectSame({150, 4, 0, 0, 2, 2, 0}, 8);
}

}  // namespace

}  // namespace zelta
