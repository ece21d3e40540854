// New Race and Properties played by the director: the dialog's defaults, its
// checks, the race file on disk and the stored defaults.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "DirectorScript.h"
#include "common/Files.h"
#include "common/MemorySettings.h"
#include "common/SettingsStore.h"
#include "forms/RefreshHints.h"
#include "race/registration/RaceDefaults.h"
#include "race/registration/RaceProperties.h"
#include "support/FailingFileOps.h"
#include "support/StatusMatchers.h"

namespace zelta {

namespace {

using R = RacePropertiesForm;
using PropsScript = DirectorScript<RacePropertiesForm>;
using LimitsScript = DirectorScript<ChannelLimitsForm>;

// Noon UTC of a date; the offered name follows the local date, so these tests
// run with the clock's zone set to UTC.
int32_t NoonUtc(int year, int month, int day) {
  // The tm fields count years from 1900 and months from 0, so 14 December 2026 is stored as 126,
  // 11 and 14.
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  // timegm() reads the fields as UTC whatever the local zone is. The 32-bit result can hold dates
  // up to January 2038.
  return static_cast<int32_t>(timegm(&t));
}

// Each test has its own settings in memory and its own scratch folder, so defaults and race files
// from one test cannot reach the next. New() plays the whole New Race flow from two scripts, one
// for the properties and one for the channel limits. FilesInDir() shows what the flow left on
// disk.
struct RacePropertiesTest : ::testing::Test {
  static void SetUpTestSuite() {
    // The zone belongs to the whole process and is not put back afterwards. Without tzset() the C
    // library might go on using the zone it had read before.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  PropertiesContext Ctx() { return PropertiesContext{settings, fx.prompter}; }
  std::unique_ptr<HALVORaceDoc> New(PropsScript& props, LimitsScript& limits) {
    PropertiesContext ctx = Ctx();
    return NewRace(ctx, dir.Path(), props.Show(), limits.Show());
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    // The iterator promises no order, so a comparison with more than one name would need sorting
    // first.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
      names.push_back(e.path().filename().string());
    return names;
  }
  RaceFixture fx;
  MemorySettings settings;
  ScratchFolder dir;
};

TEST_F(RacePropertiesTest, OfferedFileNameIsMonthDayAndTwoDigitYear) {
  // Month, day and the year's last two digits are each padded to two places: 12, 14 and 2026 give
  // "121426". The cases below cover leading zeros and the year 2000, which gives "00".
  EXPECT_EQ(OfferedRaceFileName(NoonUtc(2026, 12, 14)), "RC121426.rwr");
  EXPECT_EQ(OfferedRaceFileName(NoonUtc(1999, 3, 5)), "RC030599.rwr");
  EXPECT_EQ(OfferedRaceFileName(NoonUtc(2000, 1, 1)), "RC010100.rwr");
}

TEST_F(RacePropertiesTest, NewRaceDialogOpensWithTheStoredDefaults) {
  // Nothing has been stored yet, so the values checked here are the ones ReadRaceDefaults() falls
  // back on.
  RacePropertiesForm form = R::ForNewRace(ReadRaceDefaults(settings), NoonUtc(2026, 12, 14), dir.Path());
  EXPECT_EQ(form.Caption(), "Race Properties");
  EXPECT_EQ(form.Focus(), R::kTitle);
  EXPECT_TRUE(form.SelectsAllOnFocus(R::kTitle));
  EXPECT_EQ(form.Text(R::kFileName), "RC121426.rwr");
  EXPECT_TRUE(form.Visible(R::kFileName));
  EXPECT_EQ(form.Text(R::kTitle), "Some Title");
  EXPECT_TRUE(form.Checked(R::kPilotsStayInLane));
  EXPECT_FALSE(form.Enabled(R::kPilotsStayInLane));
  EXPECT_FALSE(form.Enabled(R::kPilotsChangeLanes));
  for (int c = 0; c < 3; ++c) {
    EXPECT_FALSE(form.Checked(R::ClassControl(c)));
    // A new race may take any class, so the three boxes can be changed; for an existing race the
    // classes already in use are locked.
    EXPECT_TRUE(form.Enabled(R::ClassControl(c)));
  }
  // Seconds are shown without padding, so two minutes read as "2:0" and not "2:00".
  EXPECT_EQ(form.Text(R::kBronzeMinutes) + ":" + form.Text(R::kBronzeSeconds), "2:30");
  EXPECT_EQ(form.Text(R::kSilverMinutes) + ":" + form.Text(R::kSilverSeconds), "2:0");
  EXPECT_EQ(form.Text(R::kGoldMinutes) + ":" + form.Text(R::kGoldSeconds), "1:30");
  EXPECT_TRUE(form.Checked(R::kLimitChannels));
  EXPECT_EQ(form.ChannelLimits().Limits(), (std::array<int, 3>{3, 3, 3}));
  EXPECT_TRUE(form.Checked(R::kOneCutOnePoint));
  EXPECT_TRUE(form.Checked(R::kTiesByFastTime));
  EXPECT_EQ(form.Text(R::kAwardPlaces), "3");
  EXPECT_TRUE(form.Checked(R::kSaveReminder));
  EXPECT_EQ(form.Text(R::kSaveReminderChanges), "10");
  EXPECT_EQ(form.Text(R::kPrintFont), "Verdana");
  EXPECT_EQ(form.Text(R::kPrintResolution), "96");
  EXPECT_TRUE(form.Checked(R::kColour));
  EXPECT_TRUE(form.Checked(R::kLaneColours));
  EXPECT_FALSE(form.Checked(R::kPageBreak));

  // Odd stored values.
  settings.SetInt(kDefaultsSection, "ResolveTies", 7);
  settings.SetInt(kDefaultsSection, "LimitChannelsSilver", 0);
  settings.SetInt(kDefaultsSection, "LimitChannelsGold", 5);
  settings.SetInt(kDefaultsSection, "SaveReminder", 0);
  settings.SetInt(kDefaultsSection, "HeatScoring", 1);
  RacePropertiesForm odd = R::ForNewRace(ReadRaceDefaults(settings), NoonUtc(2026, 12, 14), dir.Path());
  EXPECT_TRUE(odd.Checked(R::kTiesByFastTime));
  EXPECT_FALSE(odd.Checked(R::kTiesByFlyOff));
  EXPECT_EQ(odd.ChannelLimits().Limits(), (std::array<int, 3>{3, 3, 5}));
  EXPECT_FALSE(odd.Checked(R::kSaveReminder));
  EXPECT_FALSE(odd.Enabled(R::kSaveReminderChanges));
  EXPECT_TRUE(odd.Checked(R::kManualScoring));
}

TEST_F(RacePropertiesTest, SaveReminderBoxDrivesTheChangesField) {
  RacePropertiesForm form = R::ForNewRace(RaceDefaults{}, kTestNow, dir.Path());
  form.SetText(R::kSaveReminderChanges, "25");
  // Clearing the box empties the field as well as disabling it, so the 25 typed before is lost.
  form.SetChecked(R::kSaveReminder, false);
  EXPECT_EQ(form.Text(R::kSaveReminderChanges), "");
  EXPECT_FALSE(form.Enabled(R::kSaveReminderChanges));
  EXPECT_FALSE(form.SetText(R::kSaveReminderChanges, "5"));
  // A class is ticked so that a missing one cannot be the reason for a refusal in the check that
  // follows.
  form.SetChecked(R::kBronze, true);
  EXPECT_TRUE(form.Validate(fx.prompter).accepted);  // an empty, cleared field is no number to check
  EXPECT_EQ(form.Values().saveReminder, 0);
  form.SetChecked(R::kSaveReminder, true);
  // The field comes back with 10, not with the 25 that stood there before the box was cleared.
  EXPECT_EQ(form.Text(R::kSaveReminderChanges), "10");
  EXPECT_TRUE(form.Enabled(R::kSaveReminderChanges));
}

TEST_F(RacePropertiesTest, NumberFieldsAreCheckedAgainstTheirRanges) {
  // The highest number of minutes falls with the class: 9 for Bronze, 8 for Silver and 7 for Gold.
  // Most cases use the first value outside the range, and the last is no number at all.
  struct Case {
    int control;
    const char* text;
    std::string message;
  } cases[] = {
      {R::kBronzeMinutes, "10", "Please enter an integer between 0 and 9."},
      {R::kSilverMinutes, "9", "Please enter an integer between 0 and 8."},
      {R::kGoldMinutes, "8", "Please enter an integer between 0 and 7."},
      {R::kGoldSeconds, "60", "Please enter an integer between 0 and 59."},
      {R::kAwardPlaces, "0", "Please enter an integer between 1 and 10."},
      {R::kMultiEngineBonus, "101", "Please enter an integer between 0 and 100."},
      {R::kSaveReminderChanges, "100", "Please enter an integer between 0 and 99."},
      {R::kPrintResolution, "high", "Please enter an integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A fresh form for each case keeps the earlier bad entries out. No class is ticked here, yet
    // the number's message is the one that appears, and it appears alone.
    RacePropertiesForm form = R::ForNewRace(RaceDefaults{}, kTestNow, dir.Path());
    form.SetText(c.control, c.text);
    fx.prompter.Clear();
    FormCheck check = form.Validate(fx.prompter);
    EXPECT_FALSE(check.accepted);
    EXPECT_EQ(check.focus, c.control);
    EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{c.message});
  }
  // The award places spin reaches 0, which the field then refuses.
  RacePropertiesForm form = R::ForNewRace(RaceDefaults{}, kTestNow, dir.Path());
  // The first step goes from 1 to 0 and the second stays there, so the spin's lower end is one
  // below the field's own minimum of 1.
  form.SetText(R::kAwardPlaces, "1");
  form.Spin(R::kAwardPlaces, -1);
  form.Spin(R::kAwardPlaces, -1);
  EXPECT_EQ(form.Text(R::kAwardPlaces), "0");
}

TEST_F(RacePropertiesTest, NewRaceIsWrittenToItsFileAtOnce) {
  // The offered file name comes from the clock, so this date makes the expected name RC121426.rwr.
  // The clock has to be set before the dialog is made.
  fx.clock.Set(NoonUtc(2026, 12, 14));
  PropsScript props;
  props.Ok([](RacePropertiesForm& f) {
    f.SetText(R::kTitle, "  Spring Pylon Race ");
    f.SetChecked(R::kBronze, true);
    f.SetChecked(R::kGold, true);
    f.SetText(R::kGoldMinutes, "1");
    f.SetText(R::kGoldSeconds, "25");
    f.SetChecked(R::kTiesByFlyOff, true);
    f.SetText(R::kMultiEngineBonus, "10");
  });
  LimitsScript limits;
  // The limits dialog follows the properties because the channel limit box is ticked by default.
  // It shows a row for each class chosen, so Silver is hidden and keeps its limit of 3.
  limits.Ok([](ChannelLimitsForm& f) {
    EXPECT_TRUE(f.Visible(ChannelLimitsForm::kBronze));
    EXPECT_FALSE(f.Visible(ChannelLimitsForm::kSilver));
    EXPECT_TRUE(f.Visible(ChannelLimitsForm::kGold));
    f.SetText(ChannelLimitsForm::kGold, "2");
  });
  std::unique_ptr<HALVORaceDoc> race = New(props, limits);
  ASSERT_NE(race, nullptr);
  // The message about the bonus is a reminder and not a refusal: the race is made without the
  // dialog being shown again.
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{
                "In order for the pilot to get the multi-engine bonus, you must select pilot's "
                "plane and check the Multi-Engine box."});
  const std::string path = dir / "RC121426.rwr";
  EXPECT_EQ(race->path, path);
  EXPECT_EQ(race->raceFileName, "RC121426.rwr");
  // The race has just been saved, so it must not ask to be saved again.
  EXPECT_FALSE(race->modified);

  // Loading the file again proves that the values reached the disk and do not merely sit in the
  // returned object.
  std::unique_ptr<HALVORaceDoc> read;
  ASSERT_THAT(HALVORaceDoc::Load(path, read), EndsAs(HALVORaceDoc::LoadStatus::Ok));
  EXPECT_EQ(read->title, "Spring Pylon Race");
  EXPECT_EQ(read->classUsed, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(read->channelLimit, (std::array<int32_t, 3>{3, 3, 2}));
  // Breakout totals are in hundredths of a second: 2:30 is 150 seconds, so 15000, and 1:25 is 85
  // seconds, so 8500.
  EXPECT_EQ(read->breakout[0].total, 15000);
  EXPECT_EQ(read->breakout[2].total, 8500);
  EXPECT_EQ(read->resolveTiesByFlyOff, 1);
  EXPECT_EQ(read->multiEngineBonus, 10);
  EXPECT_EQ(read->awardPlaces, 3);
  EXPECT_EQ(read->saveReminder, 10);
  EXPECT_EQ(read->printFont, "Verdana");
  EXPECT_EQ(read->colourPrinting, 1);
  EXPECT_EQ(read->heatCardLaneColours, 1);
  EXPECT_EQ(read->maxLanes, (std::array<int32_t, 3>{4, 4, 4}));
  EXPECT_EQ(read->minLanes, (std::array<int32_t, 3>{3, 3, 3}));
  EXPECT_TRUE(read->pilots.empty());

  // The accepted values also become the defaults for the next race. The value 1 for the tie rule
  // stands for the fly-off.
  const RaceDefaults stored = ReadRaceDefaults(settings);
  EXPECT_EQ(stored.resolveTies, 1);
  EXPECT_EQ(stored.multipleEngineBonus, 10);
  EXPECT_EQ(stored.channelLimits, (std::array<int, 3>{3, 3, 2}));
  // The race file must be the single entry in the folder, so a temporary file left over from
  // writing would fail here.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"RC121426.rwr"});
}

TEST_F(RacePropertiesTest, RefusedEntriesKeepTheDialogOpen) {
  { std::ofstream(dir / "Taken.rwr") << "a race"; }
  // The four steps lead through three refusals: no class, then a file that exists once ".rwr" is
  // added to "Taken", then a name with a folder in it. The last step mends the name and is
  // accepted.
  PropsScript props;
  props
      .Ok([](RacePropertiesForm& f) { f.SetText(R::kFileName, "Taken"); })  // no class yet
      .Ok([](RacePropertiesForm& f) { f.SetChecked(R::kSilver, true); })
      .Ok([](RacePropertiesForm& f) { f.SetText(R::kFileName, "../Elsewhere.rwr"); })
      .Ok([](RacePropertiesForm& f) {
        // The title and the Silver box still hold what they held before the refusals, so the
        // director does not have to enter them again.
        EXPECT_EQ(f.Text(R::kTitle), "Some Title");
        EXPECT_TRUE(f.Checked(R::kSilver));
        f.SetText(R::kFileName, "Spring");
        f.SetChecked(R::kLimitChannels, false);
      });
  LimitsScript limits;
  std::unique_ptr<HALVORaceDoc> race = New(props, limits);
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(fx.prompter.Texts(),
            (std::vector<std::string>{"You must select at least one class (Bronze, Silver or Gold)",
                                      "File already exists,\nchoose a different race file name ",
                                      "\"../Elsewhere.rwr\" cannot be used as a race file name.\nEnter a "
                                      "file name without a folder; the race "
                                      "file is made in " +
                                          dir.Path() + "."}));
  // There is one entry for each showing. The first is the normal start on the title, and each
  // later one is the field that the refusal before it pointed to.
  EXPECT_EQ(props.Focuses(), (std::vector<int>{R::kTitle, R::kBronze, R::kFileName, R::kFileName}));
  EXPECT_EQ(race->path, dir / "Spring.rwr");
  // With the limit box cleared the limits dialog is skipped, and the race stores 0 for each class.
  EXPECT_EQ(limits.Shown(), 0u);
  EXPECT_EQ(race->channelLimit, (std::array<int32_t, 3>{0, 0, 0}));
  std::string bytes;
  ASSERT_THAT(ReadWholeFile(dir / "Taken.rwr", bytes), IsOk());
  EXPECT_EQ(bytes, "a race");  // the other race is untouched
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "Elsewhere.rwr"));
}

TEST_F(RacePropertiesTest, ARaceThatCannotBeWrittenLeavesNoFileBehind) {
  // A disk that fills up while the race is written.
  FailingFileOps disk({.op = FailingFileOps::Op::Write, .error = ENOSPC, .onwards = true});
  // The third member replaces the file operations, so each write fails with "no space left" from
  // the first one on. Ctx() leaves it out and so works on the real disk.
  PropertiesContext ctx{settings, fx.prompter, disk};
  PropsScript props;
  props
      .Ok([](RacePropertiesForm& f) {
        f.SetText(R::kFileName, "Spring");
        f.SetChecked(R::kBronze, true);
        // Clearing the box keeps the limits dialog away, which lets the empty limits script serve
        // both attempts in this test.
        f.SetChecked(R::kLimitChannels, false);
      })
      .Cancel();
  LimitsScript limits;
  // The failed write brings the properties dialog back, and the Cancel step then ends the flow
  // without a race.
  EXPECT_EQ(NewRace(ctx, dir.Path(), props.Show(), limits.Show()), nullptr);
  EXPECT_EQ(fx.prompter.Texts(),
            std::vector<std::string>{"The new race could not be written to " + dir / "Spring.rwr" + ":\n" +
                                     std::strerror(ENOSPC) + "\n\nNo race file was made."});
  // The file had been created before the write failed, so it has to be removed again for the
  // folder to be empty.
  EXPECT_TRUE(FilesInDir().empty());
  // The defaults wait for the race file to be written, so a race that was never made does not
  // change them.
  EXPECT_FALSE(settings.Has(kDefaultsSection, "LimitChannels"));

  // A folder that is not there: the file cannot be made.
  fx.prompter.Clear();
  PropertiesContext plain = Ctx();
  PropsScript again;
  again
      .Ok([](RacePropertiesForm& f) {
        f.SetChecked(R::kBronze, true);
        f.SetChecked(R::kLimitChannels, false);
      })
      .Cancel();
  const std::string missing = dir / "gone";
  EXPECT_EQ(NewRace(plain, missing, again.Show(), limits.Show()), nullptr);
  ASSERT_EQ(fx.prompter.Texts().size(), 1u);
  // rfind() with position 0 tests whether the text begins with this prefix. The date in the file
  // name and the rest of the message are left out of the comparison.
  EXPECT_EQ(fx.prompter.Texts()[0].rfind("The race file " + missing + "/RC", 0), 0u)
      << fx.prompter.Texts()[0];
}

TEST_F(RacePropertiesTest, PlainFileNamesOnly) {
  // An empty name stands for a refused entry. The extension is recognised in either case and kept
  // as typed, and any other ending counts as part of the name, so "Race 2026.v2" still gets
  // ".rwr". Backslashes and control characters are refused, although a POSIX file system would
  // take them.
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {{"Spring", "Spring.rwr"},
               {"Spring.RWR", "Spring.RWR"},
               {"Race 2026.v2", "Race 2026.v2.rwr"},
               {"", ""},
               {".", ""},
               {"..", ""},
               {"a/b", ""},
               {"/tmp/x.rwr", ""},
               {"C:\\races\\x.rwr", ""},
               {"tab\there", ""}};
  for (const auto& c : cases) EXPECT_EQ(RaceFileNameFromEntry(c.typed), c.name) << c.typed;
}

TEST_F(RacePropertiesTest, CancelLeavesNoFileAndNoDefaults) {
  PropsScript props;
  // The first OK leads to the limits dialog. Cancelling that one does not end the flow but shows
  // the properties again, and the second step cancels them.
  props.Ok([](RacePropertiesForm& f) { f.SetChecked(R::kBronze, true); }).Cancel();
  LimitsScript limits;
  limits.Cancel();  // back to the properties, which the director then cancels
  EXPECT_EQ(New(props, limits), nullptr);
  // The properties reopen on the limit box, since that is what led to the cancelled dialog.
  EXPECT_EQ(props.Focuses().back(), R::kLimitChannels);
  EXPECT_TRUE(FilesInDir().empty());
  EXPECT_FALSE(settings.Has(kDefaultsSection, "LimitChannels"));
}

TEST_F(RacePropertiesTest, ClearedLimitsWriteLimitChannelsZeroAndKeepTheClassValues) {
  settings.SetInt(kDefaultsSection, "LimitChannelsBronze", 4);
  // The stored 0 is read as 3, and that 3 is what gets written back in the end, so the defaults do
  // not come out quite as they went in.
  settings.SetInt(kDefaultsSection, "LimitChannelsSilver", 0);
  settings.SetInt(kDefaultsSection, "LimitChannelsGold", 6);
  PropsScript props;
  // The first OK opens the limits dialog, which is cancelled. The second clears the limit box, so
  // the race is made without that dialog.
  props.Ok([](RacePropertiesForm& f) { f.SetChecked(R::kBronze, true); }).Ok([](RacePropertiesForm& f) {
    f.SetChecked(R::kLimitChannels, false);
  });
  LimitsScript limits;
  limits.Then([](ChannelLimitsForm& f) {
    f.SetText(ChannelLimitsForm::kBronze, "7");  // cancelled: not kept
    return DialogResult::Cancel;
  });
  std::unique_ptr<HALVORaceDoc> race = New(props, limits);
  ASSERT_NE(race, nullptr);
  // The race gets zeros, but the defaults keep the limits for each class beside a switch of 0.
  // Ticking the box for a later race can then bring the old numbers back.
  EXPECT_EQ(race->channelLimit, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannels", -1), 0);
  // The 7 typed into the cancelled dialog is gone, and the 4 from before is still there.
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannelsBronze", -1), 4);
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannelsSilver", -1), 3);
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannelsGold", -1), 6);
}

TEST_F(RacePropertiesTest, LimitsDialogChecksItsShownRows) {
  PropsScript props;
  props.Ok([](RacePropertiesForm& f) { f.SetChecked(R::kSilver, true); });
  LimitsScript limits;
  limits
      .Ok([](ChannelLimitsForm& f) {
        EXPECT_EQ(f.Caption(), "Set Channel Limits");
        // Silver is the only class chosen, so its row is the only one shown and the focus starts
        // there instead of on Bronze.
        EXPECT_EQ(f.Focus(), ChannelLimitsForm::kSilver);
        // 33 is one above the highest limit. The refusal shows the limits dialog again, not the
        // properties, and 32 is then accepted.
        f.SetText(ChannelLimitsForm::kSilver, "33");
      })
      .Ok([](ChannelLimitsForm& f) { f.SetText(ChannelLimitsForm::kSilver, "32"); });
  std::unique_ptr<HALVORaceDoc> race = New(props, limits);
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(fx.prompter.Texts(), std::vector<std::string>{"Please enter an integer between 0 and 32."});
  EXPECT_EQ(race->channelLimit[1], 32);
}

// A race under way: Bronze and Gold, a Gold round with a flown heat.
struct PropertiesTest : RacePropertiesTest {
  PropertiesTest() {
    HALVORaceDoc& r = fx.race;
    r.classUsed = {1, 0, 1};
    r.title = "Club Race";
    r.channelLimit = {3, 0, 0};
    r.awardPlaces = 3;
    r.printFont = r.printTitleFont = "Verdana";
    r.saveReminder = 10;
    // The parts are minutes, seconds and hundredths, so Bronze starts at 2:30 and Gold at 1:30.
    r.breakout[0].SetParts(2, 30, 0);
    r.breakout[2].SetParts(1, 30, 0);
    r.RecomputeMenus();
    fx.AddPilot("1", "Ann", "Baker", 2, 20);
    fx.AddPilot("2", "Bob", "Cole", 2, 22);
    // This makes one Gold heat with pilots 1 and 2 in the first two lanes, two empty lanes, and
    // the heat marked as flown. The points set below let a test see whether a change of properties
    // touches the scores.
    HALVORound& round = fx.AddRound(2, {{1, 2, 0, 0}}, {true});
    round.heats[0]->lanePoints[0] = 2;
    round.heats[0]->lanePoints[1] = 1;
    // Refreshes raised while the race was set up are dropped, so what the tests find comes from
    // the dialog. The cancel test relies on the list being empty here.
    fx.refreshes.seen.clear();
  }
  FlowResult Properties(PropsScript& props, LimitsScript& limits) {
    PropertiesContext ctx = Ctx();
    return RaceProperties(ctx, fx.race, props.Show(), limits.Show());
  }
};

TEST_F(PropertiesTest, DialogShowsTheRaceAndItsClassesCannotBeTakenAway) {
  RacePropertiesForm form = R::ForRace(fx.race);
  EXPECT_FALSE(form.Visible(R::kFileName));
  EXPECT_FALSE(form.Visible(R::kFileLabel));
  EXPECT_EQ(form.Text(R::kTitle), "Club Race");
  EXPECT_TRUE(form.Checked(R::kBronze));
  EXPECT_FALSE(form.Enabled(R::kBronze));
  EXPECT_FALSE(form.Checked(R::kSilver));
  EXPECT_TRUE(form.Enabled(R::kSilver));
  // A class in use is refused when the test tries to clear it, while Silver, which is not in use,
  // may still be added.
  EXPECT_FALSE(form.SetChecked(R::kGold, false));
  // The box has no value of its own in the race: one limit above 0, here Bronze's 3, is enough to
  // tick it. The zeros of the other classes are shown as they are and do not become 3 as they do
  // when read from the defaults.
  EXPECT_TRUE(form.Checked(R::kLimitChannels));
  EXPECT_EQ(form.ChannelLimits().Limits(), (std::array<int, 3>{3, 0, 0}));
  EXPECT_EQ(form.Text(R::kGoldMinutes), "1");
}

TEST_F(PropertiesTest, TitleOnlyMarksTheRaceModifiedAndStoresTheDefaults) {
  PropsScript props;
  props.Ok([](RacePropertiesForm& f) {
    f.SetText(R::kTitle, "Club Race II");
    // With the box cleared no limits dialog is shown, so the limits script can stay empty.
    f.SetChecked(R::kLimitChannels, false);
  });
  LimitsScript limits;
  EXPECT_EQ(Properties(props, limits), FlowResult::Done);
  EXPECT_TRUE(fx.prompter.Texts().empty());
  EXPECT_EQ(fx.race.title, "Club Race II");
  EXPECT_TRUE(fx.race.modified);
  // A new title marks the race as needing to be saved but does not raise the change counter.
  EXPECT_EQ(fx.race.changeCounter, 0);
  EXPECT_EQ(fx.race.channelLimit, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannels", -1), 0);
  // The race now holds 0 for Bronze, while the defaults keep the 3 that the form still carried.
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannelsBronze", -1), 3);
  EXPECT_EQ(settings.GetString(kDefaultsSection, "PrintFont", ""), "Verdana");
  // The classes stayed: the Heats window only renews its caption.
  EXPECT_FALSE(fx.refreshes.Saw(ViewTarget::Heats, kHintRebuild));
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Heats, kHintTitle));
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Race, kHintRebuild));
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::MainFrame, kHintRedraw));
}

// A race run without limits holds 0 for every class; its limits dialog shows
// those, and confirming stores them as they are shown.
TEST_F(PropertiesTest, ARaceWithoutLimitsOffersAndStoresItsZeroLimits) {
  fx.race.channelLimit = {0, 0, 0};
  RacePropertiesForm form = R::ForRace(fx.race);
  EXPECT_FALSE(form.Checked(R::kLimitChannels));
  EXPECT_EQ(form.ChannelLimits().Limits(), (std::array<int, 3>{0, 0, 0}));

  PropsScript props;
  // The limit box starts out cleared for this race, so OK goes straight through and the limits
  // script needs no step.
  props.Ok([](RacePropertiesForm& f) { f.SetText(R::kTitle, "Club Race II"); });
  LimitsScript limits;
  EXPECT_EQ(Properties(props, limits), FlowResult::Done);
  EXPECT_EQ(settings.GetInt(kDefaultsSection, "LimitChannels", -1), 0);
  // The zeros are written unaltered. It is on reading the defaults that a class limit of 0 turns
  // into 3.
  for (const char* key : {"LimitChannelsBronze", "LimitChannelsSilver", "LimitChannelsGold"})
    EXPECT_EQ(settings.GetInt(kDefaultsSection, key, -1), 0) << key;
}

TEST_F(PropertiesTest, AddingAClassRebuildsEveryWindow) {
  PropsScript props;
  props.Ok([](RacePropertiesForm& f) { f.SetChecked(R::kSilver, true); });
  LimitsScript limits;
  // The race has a limit for Bronze, so the box is ticked and the limits dialog appears; it is
  // accepted as shown.
  limits.Ok();
  EXPECT_EQ(Properties(props, limits), FlowResult::Done);
  EXPECT_EQ(fx.race.classUsed, (std::array<int32_t, 3>{1, 1, 1}));
  EXPECT_EQ(fx.race.allClassesCommand, 420);
  // A changed set of classes rebuilds the Heats window, where a new title alone just renews its
  // caption.
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Heats, kHintRebuild));
  EXPECT_TRUE(fx.refreshes.Saw(ViewTarget::Planes, kHintRebuild));
}

TEST_F(PropertiesTest, GoldBreakoutChangeAfterAFlownHeatWarnsAndKeepsTheScores) {
  PropsScript props;
  props.Ok([](RacePropertiesForm& f) {
    f.SetText(R::kGoldSeconds, "20");
    f.SetText(R::kBronzeMinutes, "3");  // Bronze has no rounds: no warning
  });
  LimitsScript limits;
  limits.Ok();
  EXPECT_EQ(Properties(props, limits), FlowResult::Done);
  // Both classes changed, but there is one message, because the warning is tied to heats already
  // scored and Gold alone has one.
  ASSERT_EQ(fx.prompter.Transcript().size(), 1u);
  EXPECT_EQ(fx.prompter.Transcript()[0].icon, MsgIcon::Error);
  EXPECT_EQ(
      fx.prompter.Texts()[0],
      "You have changed the breakout time for the Gold class and heats have already been scored.\nAll heats "
      "scored must be re-scored to be accurate. ");
  // Gold's 1:20 is 80 seconds, so 8000, and Bronze's 3:30 is 210 seconds, so 21000. The warning
  // does not hold back either change.
  EXPECT_EQ(fx.race.breakout[2].total, 8000);
  EXPECT_EQ(fx.race.breakout[0].total, 21000);
  const HALVOHeat& heat = *fx.race.matrix.ClassMatrix(2).rounds[0]->heats[0];
  // The points are still those from the fixture: the flow warns and leaves the scoring to be done
  // again by the director.
  EXPECT_EQ(heat.lanePoints[0], 2);
  EXPECT_EQ(heat.lanePoints[1], 1);
}

TEST_F(PropertiesTest, CancelLeavesRaceAndDefaultsAsTheyWere) {
  PropsScript props;
  // The edits are made before cancelling, so the checks below show that they stayed in the form
  // and reached neither the race nor the settings.
  props.Then([](RacePropertiesForm& f) {
    f.SetText(R::kTitle, "Other");
    f.SetChecked(R::kSilver, true);
    return DialogResult::Cancel;
  });
  LimitsScript limits;
  EXPECT_EQ(Properties(props, limits), FlowResult::Cancelled);
  EXPECT_EQ(fx.race.title, "Club Race");
  EXPECT_EQ(fx.race.classUsed, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_FALSE(fx.race.modified);
  // The key is missing altogether, which shows that no defaults were written, not even unchanged
  // ones.
  EXPECT_FALSE(settings.Has(kDefaultsSection, "Limit3Lanes"));
  EXPECT_TRUE(fx.refreshes.seen.empty());
}

}  // namespace

}  // namespace zelta
