#include "race/registration/RaceProperties.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Clock.h"
#include "common/Prompter.h"
#include "common/SettingsStore.h"
#include "common/Texts.h"
#include "forms/RefreshHints.h"
#include "forms/ShowUntilAccepted.h"
#include "race/HALVORaceDoc.h"
#include "race/registration/RaceDefaults.h"
#include "race/registration/RegistrationTexts.h"

namespace zelta {

namespace {

constexpr const char* kRaceFileExtension = ".rwr";
constexpr int32_t kMaxLanes = 4;
constexpr int32_t kMinLanes = 3;
// Classes in the order their breakout warnings are shown.
constexpr int kBreakoutWarningOrder[kClassCount] = {2, 1, 0};

bool EndsWithIgnoringCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char a = s[s.size() - tail.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != tail[i]) return false;
  }
  return true;
}

// Whether anything, a dangling link included, has the name already.
bool NameTaken(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

RaceDefaults DefaultsFrom(const RaceSettingsEntry& v) {
  RaceDefaults d;
  d.limitChannels = v.limitChannels ? 1 : 0;
  // The limits as the Set Channel Limits dialog holds them, also when
  // limits are off, so the next race offers them again.
  d.channelLimits = v.channelLimits;
  d.limit3Lanes = v.max3Lanes ? 1 : 0;
  d.fastPilotRegister = v.fastPilotRegistration ? 1 : 0;
  d.heatScoring = v.heatScoring;
  d.resolveTies = v.resolveTies;
  d.saveReminder = v.saveReminder;
  d.colorPrinter = v.colour ? 1 : 0;
  d.heatCardLaneColors = v.laneColours ? 1 : 0;
  d.heatCardPageBreak = v.pageBreak ? 1 : 0;
  d.printFont = v.printFont;
  d.printTitleFont = v.printTitleFont;
  d.printResolution = v.printResolution;
  d.awardPlaces = v.awardPlaces;
  d.multipleEngineBonus = v.multiEngineBonus;
  return d;
}

// The Set Channel Limits dialog for the classes chosen. Cancel keeps the
// limits the dialog held before it was shown.
bool AskChannelLimits(RacePropertiesForm& form, const RaceSettingsEntry& v, const ShowChannelLimitsForm& show,
                      Prompter& prompter) {
  ChannelLimitsForm& limits = form.ChannelLimits();
  const ChannelLimitsForm before = limits;
  limits.ShowClasses(v.classes);
  if (ShowUntilAccepted(limits, show, prompter)) return true;
  limits = before;
  return false;
}

// The checks on OK shared by both commands after the form's own, up to the
// channel limits. For a new race, path receives where its file goes.
FormCheck Confirm(RacePropertiesForm& form, const ShowChannelLimitsForm& showLimits, Prompter& prompter,
                  RaceSettingsEntry& v, std::string* path) {
  v = form.Values();
  if (!v.classes[0] && !v.classes[1] && !v.classes[2]) {
    prompter.Error(Msg(registration_text::kSelectAtLeastOneClass));
    return FormCheck::Reopen(RacePropertiesForm::kBronze);
  }
  if (path != nullptr) {
    const std::string name = RaceFileNameFromEntry(v.fileName);
    if (name.empty()) {
      prompter.Error(Msg(registration_text::kBadRaceFileName, v.fileName.c_str(), form.Folder().c_str()));
      return FormCheck::Reopen(RacePropertiesForm::kFileName);
    }
    *path = JoinPath(form.Folder(), name);
    if (NameTaken(*path)) {
      prompter.Error(Msg(registration_text::kRaceFileExists));
      return FormCheck::Reopen(RacePropertiesForm::kFileName);
    }
  }
  if (v.limitChannels) {
    if (!AskChannelLimits(form, v, showLimits, prompter))
      return FormCheck::Reopen(RacePropertiesForm::kLimitChannels);
    v.channelLimits = form.ChannelLimits().Limits();
  }
  return FormCheck::Accept();
}

// Puts the confirmed settings into the race.
void Apply(HALVORaceDoc& race, const RaceSettingsEntry& v, Prompter& prompter) {
  const auto oldBreakout = race.breakout;
  for (int c = 0; c < kClassCount; ++c) race.channelLimit[c] = v.limitChannels ? v.channelLimits[c] : 0;
  for (int c = 0; c < kClassCount; ++c) race.classUsed[c] = v.classes[c] ? 1 : 0;
  race.RecomputeMenus();
  race.title = v.title;
  race.Notify(ViewTarget::Race, kHintTitle);
  race.awardPlaces = v.awardPlaces;
  race.fastPilotRegistration = v.fastPilotRegistration ? 1 : 0;
  race.printFont = v.printFont;
  race.printTitleFont = v.printTitleFont;
  race.colourPrinting = v.colour ? 1 : 0;
  race.printResolution = v.printResolution;
  race.resolveTiesByFlyOff = v.resolveTies;
  race.heatScoring = v.heatScoring;
  race.saveReminder = v.saveReminder;
  race.max3Lanes = v.max3Lanes ? 1 : 0;
  race.heatCardLaneColours = v.laneColours ? 1 : 0;
  race.multiEngineBonus = v.multiEngineBonus;
  if (v.multiEngineBonus > 0) prompter.Information(Msg(registration_text::kMultiEngineNote));
  race.heatCardPageBreak = v.pageBreak ? 1 : 0;
  for (int c = 0; c < kClassCount; ++c) {
    race.breakout[c].SetParts(v.breakoutMinutes[c], v.breakoutSeconds[c], 0);
    race.maxLanes[c] = kMaxLanes;
    race.minLanes[c] = kMinLanes;
  }
  // Heats already scored keep their points; the director is told to re-score.
  for (int c : kBreakoutWarningOrder) {
    const bool changed =
        oldBreakout[c].minutes != v.breakoutMinutes[c] || oldBreakout[c].seconds != v.breakoutSeconds[c];
    if (changed && race.matrix.ClassHasStartedRound(c))
      prompter.Error(Msg(registration_text::kBreakoutChanged, ClassName(c).c_str()));
  }
}

// The windows after confirmed properties: Pilots and Planes rebuild their
// lists, Heats renews its caption, and the main window redraws.
void RefreshAfterProperties(HALVORaceDoc& race) {
  race.Notify(ViewTarget::Race, kHintRebuild);
  race.Notify(ViewTarget::Planes, kHintRebuild);
  race.Notify(ViewTarget::Heats, kHintTitle);
  race.Notify(ViewTarget::MainFrame, kHintRedraw);
}

}  // namespace

std::string RaceFileNameFromEntry(const std::string& typed) {
  if (typed.empty() || typed == "." || typed == "..") return {};
  for (char ch : typed) {
    const auto c = static_cast<unsigned char>(ch);
    // Both slashes: a name typed as a Windows path must not end up as one odd file name.
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return {};
  }
  return EndsWithIgnoringCase(typed, kRaceFileExtension) ? typed : typed + kRaceFileExtension;
}

std::unique_ptr<HALVORaceDoc> NewRace(PropertiesContext& ctx, const std::string& folder,
                                      const ShowRacePropertiesForm& show,
                                      const ShowChannelLimitsForm& showLimits) {
  Prompter& prompter = ctx.prompter;
  RacePropertiesForm form = RacePropertiesForm::ForNewRace(ReadRaceDefaults(ctx.settings), Now(), folder);
  std::unique_ptr<HALVORaceDoc> race;
  RaceSettingsEntry v;
  // The race file is made on OK; when it cannot be, the dialog comes back at
  // the file name.
  const bool made = ShowUntilConfirmed(form, show, prompter, [&]() {
    std::string path;
    if (FormCheck c = Confirm(form, showLimits, prompter, v, &path); !c) return c;

    // Made exclusively: a file that appeared since the check is not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      const int err = errno;
      if (err == EEXIST)
        prompter.Error(Msg(registration_text::kRaceFileExists));
      else
        prompter.Error(Msg(registration_text::kRaceFileNotMade, path.c_str(), std::strerror(err)));
      return FormCheck::Reopen(RacePropertiesForm::kFileName);
    }
    ::close(fd);

    race = std::make_unique<HALVORaceDoc>();
    race->path = path;
    race->raceFileName = FileNamePart(path);
    Apply(*race, v, prompter);
    RefreshAfterProperties(*race);
    Status saved = race->Save(ctx.fileOps);
    if (!saved.ok()) {
      ::unlink(path.c_str());
      race.reset();
      prompter.Error(Msg(registration_text::kNewRaceNotWritten, path.c_str(), saved.message().c_str()));
      return FormCheck::Reopen(RacePropertiesForm::kFileName);
    }
    return FormCheck::Accept();
  });
  if (!made) return nullptr;
  WriteRaceDefaults(ctx.settings, DefaultsFrom(v));
  return race;
}

FlowResult RaceProperties(PropertiesContext& ctx, HALVORaceDoc& race, const ShowRacePropertiesForm& show,
                          const ShowChannelLimitsForm& showLimits) {
  Prompter& prompter = ctx.prompter;
  RacePropertiesForm form = RacePropertiesForm::ForRace(race);
  RaceSettingsEntry v;
  if (!ShowUntilConfirmed(form, show, prompter,
                          [&]() { return Confirm(form, showLimits, prompter, v, nullptr); }))
    return FlowResult::Cancelled;

  const auto oldClasses = race.classUsed;
  Apply(race, v, prompter);
  WriteRaceDefaults(ctx.settings, DefaultsFrom(v));
  if (race.classUsed != oldClasses) {
    race.Notify(ViewTarget::Race, kHintRebuild);
    race.Notify(ViewTarget::Planes, kHintRebuild);
    race.Notify(ViewTarget::Heats, kHintRebuild);
  }
  RefreshAfterProperties(race);
  race.modified = true;
  return FlowResult::Done;
}

}  // namespace zelta
