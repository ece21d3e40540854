#pragma once
// The director's part in a registration test: each time a flow shows a
// dialog, the next scripted step edits the form and closes it with OK or
// Cancel. A race and roster to register into, on a fixed clock, with a
// prompter that keeps the transcript and an observer that keeps the refreshes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "forms/Form.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"
#include "support/FixedClock.h"
#include "support/FormDirector.h"
#include "support/MessageNumbers.h"
#include "support/ScratchFolder.h"
#include "support/StatusMatchers.h"

namespace zelta {

// One dialog's script: each showing takes the next step, which edits the form
// and closes it with OK or Cancel.
template <typename F>
class DirectorScript {
 public:
  using Step = std::function<DialogResult(F&)>;

  DirectorScript& Then(Step step) {
    steps_.Then(std::move(step));
    return *this;
  }
  DirectorScript& Ok(std::function<void(F&)> edit = {}) {
    return Then([edit](F& f) {
      if (edit) edit(f);
      return DialogResult::Ok;
    });
  }
  DirectorScript& Cancel() {
    return Then([](F&) { return DialogResult::Cancel; });
  }

  // The callback a flow takes.
  std::function<DialogResult(F&)> Show() {
    return director_.Player(steps_, [this](F& form) { focusShown_.push_back(form.Focus()); });
  }
  size_t Shown() const { return director_.shown.size(); }
  bool Finished() const { return steps_.empty(); }
  // The focus the dialog opened with, each time it was shown.
  const std::vector<int>& Focuses() const { return focusShown_; }

 private:
  FormSteps<F> steps_;
  FormDirector director_;
  std::vector<int> focusShown_;
};

// Keeps every refresh a flow sends.
class RefreshLog : public RaceObserver {
 public:
  void RaceChanged(ViewTarget target, int hint) override { seen.emplace_back(target, hint); }
  bool Saw(ViewTarget target, int hint) const {
    for (const auto& s : seen)
      if (s.first == target && s.second == hint) return true;
    return false;
  }
  bool SawAny(ViewTarget target) const {
    for (const auto& s : seen)
      if (s.first == target) return true;
    return false;
  }
  std::vector<std::pair<ViewTarget, int>> seen;
};

inline constexpr int32_t kTestNow = 1700000000;

// A race that uses the given classes, with a roster beside it.
struct RaceFixture {
  explicit RaceFixture(std::array<int32_t, 3> classes = {1, 1, 1}) : scope(clock) {
    race.classUsed = classes;
    race.saveReminder = 0;  // no save question in the transcripts
    race.AddObserver(&refreshes);
  }
  ~RaceFixture() {
    race.RemoveObserver(&refreshes);
    EXPECT_EQ(prompter.Unscripted(), 0) << "a question was asked that the director had no answer for";
    EXPECT_EQ(prompter.PendingAnswers(), 0u) << "a scripted answer was never asked for";
  }

  // A pilot put straight into the race (and the roster), as an earlier
  // registration would have left him, with a primary plane.
  HALVOPilot& AddPilot(const std::string& ama, const std::string& first, const std::string& last, int32_t cls,
                       int32_t channel) {
    auto p = std::make_unique<HALVOPilot>(static_cast<int32_t>(race.pilots.size()) + 1);
    p->ama = ama;
    p->firstName = first;
    p->lastName = last;
    p->SetClass(cls);
    p->channel = channel;
    auto plane = std::make_unique<HALVOPlane>();
    plane->number = static_cast<int32_t>(race.planes.size()) + 1;
    plane->pilot = p->number;
    p->planeSlots[p->planeCount++] = plane->number;
    race.planes.push_back(std::move(plane));
    race.pilots.push_back(std::move(p));
    race.ComputeClassStatistics();
    return *race.pilots.back();
  }

  // The roster as the program reads it at start-up: these records, not
  // changed by this run yet.
  void RosterOnFile(std::vector<HALVOPilot> records) {
    PilotList list;
    for (const auto& r : records) {
      list.push_back(std::make_unique<HALVOPilot>());
      list.back()->Assign(r);
    }
    ASSERT_THAT(WriteRosterFile(rosterDir / Roster::kFileName, list), IsOk());
    ASSERT_THAT(roster.Load(rosterDir.Path(), prompter), EndsAs(Roster::LoadStatus::Loaded));
    ASSERT_FALSE(roster.Changed());
  }

  // A round of heats for a class; lanes hold pilot numbers.
  HALVORound& AddRound(int classIndex, std::vector<std::array<int32_t, 4>> heats,
                       std::vector<bool> complete = {}) {
    HALVOMatrix& m = race.matrix.ClassMatrix(classIndex);
    if (m.buildTime == 0) {
      m.SetClass(classIndex);
      m.buildTime = kTestNow - 1000;
    }
    race.matrix.matrixed[classIndex] = 1;
    HALVORound* r = m.AddRound(std::make_unique<HALVORound>());
    for (size_t i = 0; i < heats.size(); ++i) {
      auto h = std::make_unique<HALVOHeat>();
      for (int l = 0; l < 4; ++l) h->lanePilot[l] = heats[i][l];
      h->complete = i < complete.size() && complete[i] ? 1 : 0;
      r->AddHeat(std::move(h));
      r->heats.back()->changeTime = kTestNow - 500;
    }
    return *r;
  }

  FixedClock clock{kTestNow};
  ScopedClock scope;
  ScratchFolder rosterDir;
  HALVORaceDoc race;
  Roster roster;
  NumberCheckingPrompter prompter;
  RefreshLog refreshes;
};

// A roster record, as a pilot registered at an earlier race left it.
inline HALVOPilot RosterPilot(const std::string& ama, const std::string& first, const std::string& last) {
  HALVOPilot p(1);
  p.ama = ama;
  p.firstName = first;
  p.lastName = last;
  p.address = "1 Field Road";
  p.city = "Austin";
  p.state = "TX";
  p.postalCode = "78701";
  p.orgNumber = "Z" + ama;
  p.dayPhone = "555-0100";
  p.email = first + "@example.org";
  return p;
}

}  // namespace zelta
