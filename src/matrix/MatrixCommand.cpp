#include "matrix/MatrixCommand.h"

#include <array>
#include <utility>

#include "common/Prompter.h"
#include "common/Texts.h"
#include "forms/RefreshHints.h"
#include "forms/ShowUntilAccepted.h"
#include "matrix/MatrixGenerator.h"
#include "matrix/MatrixTexts.h"
#include "matrix/MatrixTrace.h"
#include "race/HALVORaceDoc.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {

// The end round offered for a class that has no rounds yet.
constexpr int kFreshEndRound = 7;

// What the command may change before it builds; put back when it stops early,
// so a cancelled command leaves the race file as it was.
struct Saved {
  std::array<int32_t, kClassCount> classPilotQuan;
  std::array<int32_t, kClassCount> selected;
  int32_t includeUnsignedWaiver;
  int32_t includeUnpaid;

  explicit Saved(const HALVORaceMatrix& rm)
      : classPilotQuan(rm.classPilotQuan),
        selected(rm.selected),
        includeUnsignedWaiver(rm.includeUnsignedWaiver),
        includeUnpaid(rm.includeUnpaid) {}

  void Restore(HALVORaceMatrix& rm) const {
    rm.classPilotQuan = classPilotQuan;
    rm.selected = selected;
    rm.includeUnsignedWaiver = includeUnsignedWaiver;
    rm.includeUnpaid = includeUnpaid;
  }
};

// The begin round offer of a class and the end round it proposes. Rounds up
// to the last one with a result are kept; building starts after it.
int PrepareClass(const HALVORaceMatrix& rm, int c, CMatrixDlg::ClassOffer& offer) {
  const size_t i = static_cast<size_t>(c);
  offer = CMatrixDlg::ClassOffer{};
  offer.beginMin = offer.beginMax = 1;
  if (rm.classPilotQuan[i] < 2) {
    offer.hidden = true;
    return 0;
  }
  offer.selected = rm.needsMatrix[i] != 0;
  const HALVOMatrix& m = rm.ClassMatrix(c);
  // A class marked matrixed without rounds (built as "Pilots change Lanes")
  // has nothing to keep, so it is offered as a new class.
  if (!rm.matrixed[i] || m.rounds.empty()) {
    offer.beginRound = offer.beginMin = offer.beginMax = 1;
    return kFreshEndRound;
  }
  const int n = static_cast<int>(m.rounds.size());
  int b = 1;
  for (int j = 0; j < n; ++j)
    if (m.rounds[static_cast<size_t>(j)]->HasStarted()) b = j + 2;
  if (b == n + 1) {
    offer.beginRound = offer.beginMin = offer.beginMax = n + 1;
    return n + 1;
  }
  offer.beginRound = offer.beginMin = b;
  offer.beginMax = n + 1;
  return n;
}

// Pilots of the class who will fly under the race's include flags.
int ReadyCount(const HALVORaceDoc& race, int c) {
  const HALVORaceMatrix& rm = race.matrix;
  int n = 0;
  for (const auto& p : race.pilots) {
    if (p->classIndex != c || !p->active || p->dq) continue;
    if (!p->waiver && rm.includeUnsignedWaiver == 0) continue;
    if (!p->paid && rm.includeUnpaid == 0) continue;
    ++n;
  }
  return n;
}

Status CheckSelectedPlanes(const HALVORaceDoc& race, const CMatrixDlg& dlg, const ShowConditionDlg& show) {
  for (int c = 0; c < kClassCount; ++c) {
    if (!dlg.classes[static_cast<size_t>(c)].selected) continue;
    if (Status s = CheckPlanes(race, c, show); !s.ok()) return s;
  }
  return Status::OK();
}

IncludeAnswer Ask(CIncludeWarningDlg& dlg, const ShowIncludeWarningDlg& show) {
  return show ? show(dlg) : IncludeAnswer::CancelMatrix;
}

}  // namespace

bool CanMatrix(const HALVORaceDoc* race) { return race != nullptr && race->matrix.canMatrix != 0; }

Status MatrixCommand(HALVORaceDoc& race, Prompter& prompter, const MatrixDialogs& dialogs,
                     const std::string& traceFolder) {
  // A stale menu item: nothing to do and nothing to say.
  if (!CanMatrix(&race)) return Status::Stopped();
  if (race.planes.size() < race.pilots.size()) {
    prompter.Error(Msg(matrix_text::kTooFewPlanes));
    return Status::Stopped();
  }
  MatrixTrace trace(traceFolder);
  Status result = RunMatrixCommand(race, prompter, dialogs, trace);
  if (result.ok()) race.Notify(ViewTarget::Heats, kHintRebuild);
  return result;
}

Status RunMatrixCommand(HALVORaceDoc& race, Prompter& prompter, const MatrixDialogs& dialogs,
                        MatrixTrace& trace) {
  HALVORaceMatrix& rm = race.matrix;
  const Saved saved(rm);
  auto stop = [&](Status why = Status::Stopped()) {
    saved.Restore(rm);
    return why;
  };

  rm.includeUnpaid = 1;
  rm.includeUnsignedWaiver = 1;

  CMatrixDlg dlg;
  dlg.inform = true;
  dlg.hideInform = false;
  int defaultEnd = kFreshEndRound;
  for (int c = 0; c < kClassCount; ++c) {
    rm.selected[static_cast<size_t>(c)] = 0;
    const int end = PrepareClass(rm, c, dlg.classes[static_cast<size_t>(c)]);
    if (end > 0) defaultEnd = end;
  }
  dlg.endRound = defaultEnd;

  dlg.Open();
  if (!ShowUntilAccepted(dlg, dialogs.matrix, prompter)) return stop();
  if (Status s = CheckSelectedPlanes(race, dlg, dialogs.condition); !s.ok()) return stop(std::move(s));

  if (dlg.inform) {
    bool unsignedFound = false, unpaidFound = false;
    for (int c = 0; c < kClassCount; ++c)
      if (dlg.classes[static_cast<size_t>(c)].selected && CountUnsignedWaivers(race.pilots, c) > 0)
        unsignedFound = true;
    if (unsignedFound) {
      CWaiverWarningDlg waiver;
      const IncludeAnswer a = Ask(waiver, dialogs.includeWarning);
      if (a == IncludeAnswer::CancelMatrix) return stop();
      if (a == IncludeAnswer::No) rm.includeUnsignedWaiver = 0;
    }
    for (int c = 0; c < kClassCount; ++c)
      if (dlg.classes[static_cast<size_t>(c)].selected && CountUnpaid(race.pilots, c) > 0) unpaidFound = true;
    if (unpaidFound) {
      CPaidWarningDlg paid;
      const IncludeAnswer a = Ask(paid, dialogs.includeWarning);
      if (a == IncludeAnswer::CancelMatrix) return stop();
      if (a == IncludeAnswer::No) rm.includeUnpaid = 0;
    }

    if ((unpaidFound && rm.includeUnpaid == 0) || (unsignedFound && rm.includeUnsignedWaiver == 0)) {
      // The pilots left out may leave a class with fewer than two: count who
      // will really fly (a pilot both unpaid and unsigned, or inactive, is not
      // taken off twice) and offer the classes again without those.
      bool showAgain = false;
      std::array<int, kClassCount> newCount{};
      for (int c = 0; c < kClassCount; ++c) {
        const size_t i = static_cast<size_t>(c);
        newCount[i] = ReadyCount(race, c);
        if (newCount[i] < 2 && rm.classPilotQuan[i] >= 2 && dlg.classes[i].selected) showAgain = true;
        rm.classPilotQuan[i] = newCount[i];
      }
      if (showAgain) {
        for (int c = 0; c < kClassCount; ++c) {
          const size_t i = static_cast<size_t>(c);
          if (newCount[i] < 2) {
            dlg.classes[i].hidden = true;
            dlg.classes[i].selected = false;
          }
        }
        dlg.endRound = defaultEnd;
        dlg.hideInform = true;
        dlg.inform = false;
        dlg.Open();
        if (!ShowUntilAccepted(dlg, dialogs.matrix, prompter)) return stop();
        // The director may now have chosen a class the plane check has not seen.
        if (Status s = CheckSelectedPlanes(race, dlg, dialogs.condition); !s.ok()) return stop(std::move(s));
      }
    }
  }

  rm.roundQuan = dlg.endRound;
  for (int c = 0; c < kClassCount; ++c) {
    const size_t i = static_cast<size_t>(c);
    rm.selected[i] = dlg.classes[i].selected ? 1 : 0;
    rm.beginRound[i] = dlg.classes[i].beginRound;
  }
  // Nothing is put back now: the classes before a stopped one are built, and
  // the generator has told the director why it stopped.
  if (Status s = GenerateMatrix(race, dlg.startRoll, prompter, trace); !s.ok()) return s;
  race.Notify(ViewTarget::Race, kHintRedraw);
  return Status::OK();
}

Status CheckPlanes(const HALVORaceDoc& race, int classIndex, const ShowConditionDlg& show) {
  const std::string className = ClassName(classIndex);
  for (const auto& p : race.pilots) {
    if (p->classIndex != classIndex || !p->active || p->dq) continue;
    const int32_t m = p->PrimaryPlaneNumber(race.planes);
    const HALVOPlane* plane = m >= 1 && static_cast<size_t>(m) <= race.planes.size()
                                  ? race.planes[static_cast<size_t>(m) - 1].get()
                                  : nullptr;
    const char* first = p->firstName.c_str();
    const char* last = p->lastName.c_str();
    if (plane == nullptr) {
      CNoPlaneDlg dlg(FormatText(matrix_text::kPilotWithoutPlane, first, last, className.c_str(), first));
      if (show) show(dlg);
      return Status::Stopped();
    }
    if (!plane->safetyChecked) {
      CSafetyHazardDlg dlg(FormatText(matrix_text::kNotSafetyChecked, first, last, className.c_str(), first));
      if (show) show(dlg);
      return Status::Stopped();
    }
  }
  return Status::OK();
}

int CountUnsignedWaivers(const PilotList& pilots, int classIndex) {
  int n = 0;
  for (const auto& p : pilots)
    if (p->classIndex == classIndex && !p->waiver) ++n;
  return n;
}

int CountUnpaid(const PilotList& pilots, int classIndex) {
  int n = 0;
  for (const auto& p : pilots)
    if (p->classIndex == classIndex && !p->paid) ++n;
  return n;
}

}  // namespace zelta
