#include "race/registration/Registration.h"

#include <memory>
#include <string>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "forms/RefreshHints.h"
#include "forms/ShowUntilAccepted.h"
#include "race/HALVORaceDoc.h"
#include "race/Roster.h"
#include "race/records/Classes.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {

bool ValidIndex(int classIndex) { return classIndex >= 0 && classIndex < kClassCount; }

// Whether the pilot counts on his channel in the class's statistics.
bool CountsOnChannel(const HALVOPilot& p) { return p.active != 0 && p.dq == 0; }

// Active, not disqualified pilots of the class on the channel.
int PilotsOnChannel(const HALVORaceDoc& race, int classIndex, int32_t channel) {
  if (!ValidIndex(classIndex) || channel < 0) return 0;
  const auto& counts = race.matrix.channelQuan[classIndex];
  return static_cast<size_t>(channel) < counts.size() ? counts[static_cast<size_t>(channel)] : 0;
}

// Error 249 when the class has a limit and the channel is full.
bool ChannelHasRoom(const HALVORaceDoc& race, Prompter& prompter, int classIndex, int32_t channel) {
  if (!ValidIndex(classIndex)) return true;
  const int32_t limit = race.channelLimit[classIndex];
  if (limit > 0 && PilotsOnChannel(race, classIndex, channel) >= limit) {
    prompter.Error(Msg(registration_text::kChannelOverLimit, channel, limit));
    return false;
  }
  return true;
}

// The checks of a new pilot before he joins the race, in their order.
FormCheck CanRegister(const HALVORaceDoc& race, Prompter& prompter, const HALVOPilot& p) {
  if (!ValidIndex(p.classIndex)) {
    prompter.Error(Msg(registration_text::kSelectAClass));
    return FormCheck::Reopen(PilotForm::kBronze);
  }
  if (!p.active &&
      !prompter.AskOkCancel(Msg(registration_text::kPilotNotActive).WithDefault(MsgAnswer::Cancel)))
    return FormCheck::Reopen(PilotForm::kActive);
  if (!ValidateChannel(p.channel, true, prompter)) return FormCheck::Reopen(PilotForm::kChannel);
  if (!ChannelHasRoom(race, prompter, p.classIndex, p.channel)) return FormCheck::Reopen(PilotForm::kChannel);
  const std::string cls = ClassName(p.cls);
  if (FindByAma(race.pilots, p.ama, p.classIndex)) {
    prompter.Error(Msg(registration_text::kAmaAlreadyInClass, p.ama.c_str(), cls.c_str()));
    return FormCheck::Reopen(PilotForm::kAma);
  }
  if (PilotMatch other = FindByAma(race.pilots, p.ama, -1)) {
    const std::string otherCls = ClassName(other.pilot->cls);
    if (!prompter.AskYesNo(
            Msg(registration_text::kAmaAlsoInOtherClass, p.ama.c_str(), otherCls.c_str(), cls.c_str())))
      return FormCheck::Reopen(PilotForm::kAma);
  }
  return FormCheck::Accept();
}

// The warning of a channel change in a class whose matrix exists. Yes applies
// the change to the class matrix; No refuses it.
//
// The heats are those of the class the pilot had before the edit: a pilot who
// changes class and channel at once still sits in his old class's heats, and
// it is there that the new channel can clash and the heat cards change. The
// warning names his new class as the one he flies in on the new channel and
// the old one as the class whose tasks it lists.
bool ConfirmChannelChange(HALVORaceDoc& race, Prompter& prompter, const HALVOPilot& before,
                          const HALVOPilot& after) {
  const int ci = before.classIndex;
  HALVOMatrix& matrix = race.matrix.ClassMatrix(ci);
  const bool clash = matrix.ClashInOpenHeat(after.number, after.channel, race.pilots);
  if (!clash && matrix.buildTime == 0) return true;

  const std::string name = before.FullName();
  const std::string channel = after.ChannelText();
  const std::string newCls = ClassName(after.cls);
  const std::string cls = ClassName(before.cls);
  std::string text = FormatText(registration_text::kChannelChangeTasks, name.c_str(), channel.c_str(),
                                newCls.c_str(), cls.c_str());
  if (clash) {
    text += Text(registration_text::kTaskRematrix);
    text += FormatText(registration_text::kTaskPartialRounds, name.c_str());
    if (matrix.heatSheetsPrinted != 0) text += Text(registration_text::kTaskHeatSheets);
  }
  if (matrix.heatCardsPrinted != 0) text += Text(registration_text::kTaskHeatCards);
  if (race.pilotCardsPrinted != 0) text += Text(registration_text::kTaskPilotCards);
  text += Text(registration_text::kChannelChangeQuestion);
  if (!prompter.AskYesNo(MsgText(registration_text::kChannelChangeTasks, text), MsgIcon::Warning))
    return false;

  // Only an accepted change marks the class for a new matrix, so that a
  // refused or cancelled edit leaves the race as it was.
  if (clash) {
    matrix.changeTime = Now();
    race.matrix.needsMatrix[ci] = 1;
  }
  matrix.ApplyChannelChange(after.number, after.channel, race.pilots);
  return true;
}

// The roster record under the number, unless it is the edited pilot himself
// (every personal field but the number alike): a number that is someone
// else's must not become his, or the roster would hold two records under it.
PilotMatch AmaHeldByAnother(const Roster& roster, const HALVOPilot& edited) {
  PilotMatch holder = roster.FindByAma(edited.ama);
  if (holder && holder.pilot->SamePerson(edited)) return {};
  return holder;
}

// The checks of an edited pilot, in their order. The last one, once
// answered Yes, has already changed the class matrix: nothing after it refuses.
FormCheck CanChange(HALVORaceDoc& race, const Roster& roster, Prompter& prompter, const HALVOPilot& before,
                    const HALVOPilot& after) {
  const int oldCi = before.classIndex;
  const int newCi = after.classIndex;
  const bool classChanged = before.cls != after.cls;
  const bool channelChanged = before.channel != after.channel;
  const bool amaChanged = before.ama != after.ama;
  // Back on his channel after being inactive or disqualified: he counts
  // against the limit again.
  const bool rejoins = !CountsOnChannel(before) && CountsOnChannel(after);

  // An AMA number is registered once per class, whether the class or the
  // number is what changed.
  if ((classChanged || amaChanged) && ValidIndex(newCi) && FindByAma(race.pilots, after.ama, newCi)) {
    const std::string cls = ClassName(after.cls);
    prompter.Error(Msg(registration_text::kAmaAlreadyInClass, after.ama.c_str(), cls.c_str()));
    return FormCheck::Reopen(amaChanged ? PilotForm::kAma : PilotForm::kBronze);
  }
  if (amaChanged) {
    if (PilotMatch holder = AmaHeldByAnother(roster, after)) {
      const std::string name = holder.pilot->FullName();
      prompter.Error(Msg(registration_text::kAmaOnFileForAnother, after.ama.c_str(), name.c_str()));
      return FormCheck::Reopen(PilotForm::kAma);
    }
  }
  if (classChanged) {
    const auto& m = race.matrix;
    const bool matrixed =
        (ValidIndex(oldCi) && m.matrixed[oldCi]) || (ValidIndex(newCi) && m.matrixed[newCi]);
    if (matrixed) {
      const bool started = m.ClassHasStartedRound(oldCi) || m.ClassHasStartedRound(newCi);
      if (!prompter.AskYesNo(
              Msg(started ? registration_text::kClassChangeStarted : registration_text::kClassChangeMatrixed),
              MsgIcon::Warning))
        return FormCheck::Reopen(PilotForm::kBronze);
    }
  }
  // A class change moves the pilot onto the channel in the new class as
  // surely as a channel change does, and so does his return to racing.
  if ((channelChanged || classChanged || rejoins) && !ChannelHasRoom(race, prompter, newCi, after.channel))
    return FormCheck::Reopen(PilotForm::kChannel);
  if (channelChanged && !ValidateChannel(after.channel, true, prompter))
    return FormCheck::Reopen(PilotForm::kChannel);
  if (channelChanged && ValidIndex(oldCi) && !ConfirmChannelChange(race, prompter, before, after))
    return FormCheck::Reopen(PilotForm::kChannel);
  return FormCheck::Accept();
}

HALVOPlane* AppendPrimaryPlane(HALVORaceDoc& race, HALVOPilot& pilot, Prompter& prompter) {
  auto plane = std::make_unique<HALVOPlane>();
  plane->number = static_cast<int32_t>(race.planes.size()) + 1;
  plane->type = kPlaneTypes[0];
  plane->colour = kPlaneColours[0];
  plane->engine = kPlaneEngines[0];
  plane->pilot = pilot.number;
  plane->backup = 0;
  plane->safetyChecked = race.fastPilotRegistration ? 1 : 0;
  pilot.AddPlane(plane->number, prompter);
  race.planes.push_back(std::move(plane));
  return race.planes.back().get();
}

// Register Plane and Add Plane: forPilot is the selected pilot of Add Plane.
FlowResult NewPlane(RegistrationContext& ctx, HALVOPilot* forPilot, const ShowPlaneForm& show) {
  HALVORaceDoc& race = ctx.race;
  Prompter& prompter = ctx.prompter;
  HALVOPlane blank;
  int32_t backup = 0;
  if (forPilot != nullptr) {
    blank.pilot = forPilot->number;
    // A pilot with both planes gets 0 here, so the primary check refuses him.
    if (forPilot->BackupPlaneNumber(race.planes) == 0 && forPilot->PrimaryPlaneNumber(race.planes) != 0)
      backup = 1;
  }
  blank.backup = backup;
  PlaneForm form(forPilot ? PlaneForm::Purpose::Add : PlaneForm::Purpose::Register, blank,
                 static_cast<int>(race.pilots.size()));

  std::unique_ptr<HALVOPlane> plane;
  HALVOPilot* owner = nullptr;
  const bool ok = ShowUntilConfirmed(form, show, prompter, [&]() {
    plane = std::make_unique<HALVOPlane>();
    plane->Assign(blank);
    form.ApplyTo(*plane);
    plane->backup = backup;
    owner = forPilot ? forPilot : race.PilotByNumber(plane->pilot);
    if (plane->pilot < 1 || static_cast<size_t>(plane->pilot) > race.pilots.size() || owner == nullptr) {
      prompter.Error(Msg(registration_text::kPlaneForUnregistered, plane->pilot));
      return FormCheck::Reopen(PlaneForm::kPilotNumber);
    }
    if (backup == 1 && owner->BackupPlaneNumber(race.planes) != 0) {
      prompter.Error(Msg(registration_text::kHasBackupPlane, plane->pilot));
      return FormCheck::Reopen(PlaneForm::kPilotNumber);
    }
    if (backup == 0 && owner->PrimaryPlaneNumber(race.planes) != 0) {
      prompter.Error(Msg(registration_text::kHasPrimaryPlane, plane->pilot));
      return FormCheck::Reopen(PlaneForm::kPilotNumber);
    }
    plane->number = static_cast<int32_t>(race.planes.size()) + 1;
    if (!owner->AddPlane(plane->number, prompter)) return FormCheck::Reopen(PlaneForm::kPilotNumber);
    return FormCheck::Accept();
  });
  if (!ok) return FlowResult::Cancelled;

  race.planes.push_back(std::move(plane));
  race.NoteChange(prompter, ctx.fileOps);
  race.Notify(ViewTarget::Planes, kHintRebuild);
  race.Notify(ViewTarget::Race, kHintRedraw);
  return FlowResult::Done;
}

}  // namespace

FlowResult RegisterPilot(RegistrationContext& ctx, const ShowPilotForm& show) {
  HALVORaceDoc& race = ctx.race;
  Prompter& prompter = ctx.prompter;
  const int32_t number = static_cast<int32_t>(race.pilots.size()) + 1;
  const HALVOPilot blank(number);
  PilotForm form(PilotForm::Purpose::Register, blank, race, ctx.roster.Pilots());

  std::unique_ptr<HALVOPilot> pilot;
  const bool ok = ShowUntilConfirmed(form, show, prompter, [&]() {
    // A fresh record each time, so a new pilot never carries a class change time.
    pilot = std::make_unique<HALVOPilot>(number);
    form.ApplyTo(*pilot);
    if (FormCheck c = CanRegister(race, prompter, *pilot); !c) return c;
    // The same person under another AMA number: most likely a mistyped
    // number. Yes puts the number on file into the field, and the checks
    // above then run on it when the director confirms. No says they are two
    // pilots (two John Smiths with nothing else typed): he joins as typed.
    PilotMatch same = FindSamePerson(race.pilots, *pilot);
    if (same && same.pilot->ama != pilot->ama) {
      const std::string ama = same.pilot->ama;
      if (!prompter.AskYesNo(Msg(registration_text::kDuplicatePilot, ama.c_str(), pilot->firstName.c_str(),
                                 pilot->lastName.c_str())))
        return FormCheck::Accept();
      form.TakeAma(ama);
      return FormCheck::Reopen(PilotForm::kAma);
    }
    return FormCheck::Accept();
  });
  if (!ok) return FlowResult::Cancelled;

  race.pilots.push_back(std::move(pilot));
  HALVOPilot& p = *race.pilots.back();
  const int ci = p.classIndex;
  race.matrix.needsMatrix[ci] = 1;

  AppendPrimaryPlane(race, p, prompter);
  race.Notify(ViewTarget::Planes, kHintRebuild);

  if (PilotMatch onFile = ctx.roster.FindByAma(p.ama)) {
    if (!onFile.pilot->SameDataOnFile(p) && !race.fastPilotRegistration &&
        prompter.AskYesNo(Msg(registration_text::kRosterDataDiffers, p.ama.c_str())))
      ctx.roster.ReplaceAt(onFile.position, p);
  } else {
    ctx.roster.Append(p);
  }

  if (race.matrix.matrixed[ci])
    prompter.Information(Msg(registration_text::kAddedToMatrixedClass, ClassName(p.cls).c_str()));

  race.ComputeClassStatistics();
  race.NoteChange(prompter, ctx.fileOps);
  race.Notify(ViewTarget::Race, kHintRebuild);
  race.Notify(ViewTarget::Heats, kHintRedraw);
  return FlowResult::Done;
}

FlowResult ModifyPilot(RegistrationContext& ctx, HALVOPilot& selected, const ShowPilotForm& show) {
  HALVORaceDoc& race = ctx.race;
  Prompter& prompter = ctx.prompter;
  HALVOPilot unedited;
  unedited.Assign(selected);
  HALVOPilot edited;
  PilotForm form(PilotForm::Purpose::Modify, unedited, race, ctx.roster.Pilots());

  const bool ok = ShowUntilConfirmed(form, show, prompter, [&]() {
    edited.Assign(unedited);
    form.ApplyTo(edited);
    return CanChange(race, ctx.roster, prompter, unedited, edited);
  });
  if (!ok) return FlowResult::Cancelled;
  if (edited.Equal(unedited)) return FlowResult::Unchanged;

  if (!unedited.SameDataOnFile(edited)) {
    const bool yes = unedited.ama != edited.ama
                         ? prompter.AskYesNo(Msg(registration_text::kAmaNumberChange, unedited.ama.c_str(),
                                                 edited.ama.c_str()))
                         : prompter.AskYesNo(Msg(registration_text::kChangeRosterData, unedited.ama.c_str()));
    if (yes) {
      // His record is the one under the new number when the roster has it
      // already (the checks let that number through only for him); writing
      // over the old number's record then would leave two under the new one.
      PilotMatch onFile = ctx.roster.FindByAma(edited.ama);
      if (!onFile) onFile = ctx.roster.FindByAma(unedited.ama);
      if (onFile) ctx.roster.ReplaceAt(onFile.position, edited);
    }
  }

  // Every change of a pilot in a matrixed class stamps his heats, a new name
  // included: it is printed on his heat cards, which then print again. A new
  // channel leaves his flown heats alone: they were flown on the old one.
  const int ci = edited.classIndex;
  const bool channelChanged = unedited.channel != edited.channel;
  if (ValidIndex(ci) && race.matrix.matrixed[ci]) {
    HALVOMatrix& matrix = race.matrix.ClassMatrix(ci);
    if (channelChanged) {
      matrix.TouchPilotInOpenHeats(edited.number);
    } else {
      matrix.TouchPilot(edited.number);
    }
  }

  const bool classChanged = unedited.cls != edited.cls;
  selected.Assign(edited);
  race.ComputeClassStatistics();
  race.NoteChange(prompter, ctx.fileOps);
  // A pilot who changed class leaves the windows' class filter: their lists
  // are rebuilt; otherwise they re-sort.
  const int hint = classChanged ? kHintRebuild : kHintRedraw;
  race.Notify(ViewTarget::Race, hint);
  race.Notify(ViewTarget::Planes, hint);
  race.Notify(ViewTarget::Heats, kHintRedraw);
  return FlowResult::Done;
}

FlowResult RegisterPlane(RegistrationContext& ctx, const ShowPlaneForm& show) {
  return NewPlane(ctx, nullptr, show);
}

FlowResult AddPlane(RegistrationContext& ctx, HALVOPilot& pilot, const ShowPlaneForm& show) {
  return NewPlane(ctx, &pilot, show);
}

FlowResult ModifyPlane(RegistrationContext& ctx, HALVOPlane& plane, const ShowPlaneForm& show) {
  HALVORaceDoc& race = ctx.race;
  Prompter& prompter = ctx.prompter;
  HALVOPlane unedited;
  unedited.Assign(plane);
  HALVOPlane edited;
  PlaneForm form(PlaneForm::Purpose::Modify, unedited, static_cast<int>(race.pilots.size()));

  bool unchanged = false;
  const bool ok = ShowUntilConfirmed(form, show, prompter, [&]() {
    edited.Assign(unedited);
    form.ApplyTo(edited);
    if (!edited.Differs(unedited)) {
      unchanged = true;
      return FormCheck::Accept();
    }
    if (edited.pilot < 1 || static_cast<size_t>(edited.pilot) > race.pilots.size()) {
      prompter.Error(Msg(registration_text::kChangedToUnregistered));
      return FormCheck::Reopen(PlaneForm::kPilotNumber);
    }
    return FormCheck::Accept();
  });
  if (!ok) return FlowResult::Cancelled;
  if (unchanged) return FlowResult::Unchanged;

  plane.Assign(edited);
  race.NoteChange(prompter, ctx.fileOps);
  race.Notify(ViewTarget::Planes, kHintRedraw);
  race.Notify(ViewTarget::Race, kHintRedraw);
  return FlowResult::Done;
}

}  // namespace zelta
