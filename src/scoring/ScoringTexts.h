#pragma once

namespace zelta {

// Resource numbers of the scoring texts (the texts are in common/Texts.cpp).
namespace scoring_text {
constexpr int kRoundHeat = 212;           // "Round %d Heat %d"
constexpr int kMustFinishZero = 316;      // "Lane %d must finish zero - time is below breakout."
constexpr int kInvalidTime = 326;         // "An invalid time value was entered for Lane %d"
constexpr int kTooManyCuts = 140;         // "Too Many Cuts Lane %d"
constexpr int kTimeTooLow = 153;          // "The time %s for lane %d appears to be too low.\nIs it correct ?"
constexpr int kBreakoutWithFinish = 194;  // "\"Lane %d has breakout time and non-zero finish position\""
constexpr int kFinishRange = 222;         // "The finish position must be between %d and %d"
constexpr int kMaxCutsWithFinish = 178;   // "Lane %d has maximum cuts and non-zero finish position"
constexpr int kFinishesDiffer = 223;      // "Finish positions must all be different."
constexpr int kInvalidMinutes = 61462;    // "Invalid minutes entry lane %d"
constexpr int kInvalidSeconds = 61463;    // "Invalid seconds entry lane %d"
constexpr int kInvalidHundredths = 61217;  // "Invalid hundredths entry lane %d"
constexpr int kSomeTimesZero = 225;        // "Some times are zero and some are not.\nIs this OK ?"
constexpr int kAllTimesZero = 224;         // "All finish times are zero.\nIs this OK ?"
constexpr int kOrderAgainstTime = 143;     // "The finish positions do not agree with the times entered. ..."
constexpr int kNoFlyOffs = 292;            // "The race is set to not use fly-offs for tie breakers. ..."
constexpr int kNoTies = 282;               // "There are no ties within the award places. ..."
constexpr int kTiesInClass = 283;          // "There are %d ties in the %s class involving %d pilots"
constexpr int kTieInClass = 284;           // "There is a tie in the %s class involving %d pilots"
constexpr int kNoChannelConflicts = 279;   // "\n\nThere are no channel conflicts"
constexpr int kOneChannelConflict = 285;   // "\n\nThere IS a channel conflict"
constexpr int kChannelConflicts = 278;     // "\n\nThere ARE %d channel conflicts"
constexpr int kNoLaneConflicts = 313;      // "\n\nThere are no lane conflicts"
constexpr int kOneLaneConflict = 315;      // "\n\nThere IS a lane conflict"
constexpr int kLaneConflicts = 314;        // "\n\nThere ARE %d lane conflicts"
constexpr int kAddFlyOffPoints = 280;      // "\n\nAfter fly-offs, right button click on pilots to add ..."
constexpr int kSeeList = 281;              // "\n\nWould you like to see a list of the pilots involved ..."
constexpr int kFinishEarly = 291;          // "Are you sure you want to finish before all rounds are complete"
// Our own: the captions and prose of the scoring dialogs.
constexpr int kEnterResultsCaption = 740;  // "Enter Results"; dialog 185
constexpr int kVerifyScoresCaption = 741;  // "Verify Pilot Scores"; dialog 196
constexpr int kVerifyScoresText = 742;     // "Verify the points below match the heat card"
constexpr int kEnterScoresCaption = 743;   // "Enter Pilot Scores"; dialog 392
constexpr int kEnterScoresText = 744;      // "Enter the points below if different"
constexpr int kFlyOffPointsCaption = 745;  // "Adjustments"; dialog 231
// Our own: questions before flown results are wiped or proposed times stored.
constexpr int kResetFlownHeat = 746;      // "Reset %s round %d heat %d? ..."
constexpr int kResetRoundOneFlown = 747;  // "Reset %s round %d? ... 1 flown heat ..."
constexpr int kResetRoundFlown = 748;     // "Reset %s round %d? ... %d flown heats ..."
constexpr int kProposedTimeOne = 749;     // "Lane %d still shows the proposed time %s. Store it as flown?"
constexpr int kProposedTimeMany = 750;    // "%s still show the proposed time %s. Store them as flown?"
constexpr int kLaneListFirst = 751;       // "Lane %d"
constexpr int kLaneListNext = 752;        // ", lane %d"
constexpr int kLaneListLast = 753;        // " and lane %d"
// A field of Enter Results that holds no whole number, named by lane and field.
constexpr int kLaneFieldInteger = 754;  // "Lane %d, %s: please enter an integer."
constexpr int kFieldFinish = 755;       // "finish"
constexpr int kFieldMinutes = 756;      // "minutes"
constexpr int kFieldSeconds = 757;      // "seconds"
constexpr int kFieldHundredths = 758;   // "hundredths"
constexpr int kFieldCuts = 759;         // "cuts"
}  // namespace scoring_text

}  // namespace zelta
