#pragma once

namespace zelta {

// Resource numbers of the Matrix command's and Swap Pilots' texts (the texts
// are in common/Texts.cpp).
namespace matrix_text {
// Matrix command: what stops or questions a matrix.
constexpr int kTooFewPlanes = 175;  // "You cannot create matrix without registering planes for all pilots. "
constexpr int kPilotWithoutPlane =
    213;  // "Active pilot %s %s\nin %s class, does not have a plane registered. ..."
constexpr int kNotSafetyChecked =
    214;  // "Active pilot %s %s\nin %s class, has a plane that is not safety checked. ..."
constexpr int kTooManyOnOneChannel =
    174;                            // "Cannot matrix %s class.\nMore than half the pilots are on channel %d."
constexpr int kRoundStarted = 250;  // "Trying to matrix round %d which has already started. ..."
constexpr int kRematrixCompletedHeats =
    251;  // "You are re-matrixing %s class and one or more heats have already completed. ..."
constexpr int kNoReadyPilot = 660;  // "Cannot matrix %s class.\nNo pilot of the class is ready to race: ..."
constexpr int kNoLanes =
    661;  // "Cannot matrix %s class.\nThe lane settings of the race give %d lanes per heat. ..."
constexpr int kTooManyHeats = 662;  // "Cannot matrix %s class.\nIt would need %d heats per round, ..."
constexpr int kChangeLanesBuildsNoHeats =
    664;  // "%s class uses the matrix type \"Pilots change Lanes\", which builds no heats. ..."
constexpr int kBeginPastRounds = 665;  // "Cannot matrix %s class from round %d. ..."
constexpr int kInvalidChannel =
    666;  // "Cannot matrix %s class.\nPilot %s is on channel %d, which is not a valid channel. ..."

// Swap Pilots.
constexpr int kNoPilotOnChannel = 134;  // "There is no active pilot using channel %d"
constexpr int kUnequalChannels = 135;   // "The quantity of active pilots is not equal  on channels %d and %d"
constexpr int kSwapCaution =
    150;  // "If you swap pilots, you must use caution not to end up with radio frequency ..."
constexpr int kConflictFound =
    180;  // "There are at least one radio frequency conflicts, the first one found is in ..."
constexpr int kReprintReminder = 181;  // "Don't forget to re-print:\n  - Heat Sheets\n  - Heat Cards ..."
constexpr int kHeatComplete = 182;     // "You cannot swap pilots in a heat that is complete. ..."
constexpr int kSamePilot = 248;        // "You entered the same pilot twice.  "
constexpr int kPilotsNotActive = 308;  // "Could not do swap\nBoth pilots not active"
constexpr int kWouldConflict = 309;    // "Could not do pilot swap\nWould cause channel conflict"
constexpr int kSameChannel = 312;      // "You entered the same channel twice"
constexpr int kNoHeats = 790;          // "No class has heats yet, so there are no pilots to swap. ..."
constexpr int kNoSuchRound = 791;      // "Round %d does not exist in the %s class, which has %d rounds. ..."
constexpr int kNoSuchHeat =
    792;  // "Heat %d does not exist in round %d of the %s class, which has %d heats. ..."
constexpr int kNoSuchLane =
    793;  // "Lane %d does not exist in round %d of the %s class, whose heats have %d lanes. ..."
constexpr int kPilotNotInClass = 794;  // "Pilot number %d is not in the %s class.\nNothing was swapped."
constexpr int kPilotsNotSeated =
    795;  // "Pilots %d and %d are not seated in any round of the %s class that has not started. ..."
constexpr int kNoOpenRound =
    796;  // "Every round of the %s class has started, so no heat can be swapped. ..."
constexpr int kSwapsUndone = 797;  // "The swaps made in Swap Pilots were taken back: ..."

// Matrix dialog.
constexpr int kMatrixCaption = 760;    // "Matrix"
constexpr int kInformOfReasons = 761;  // "Inform of reasons to cancel matrix"
constexpr int kBeginRound = 762;       // "Begin Round"
constexpr int kContinue = 763;         // "Continue"
constexpr int kCancelMatrix = 764;     // "Cancel Matrix"; also on the warning and condition dialogs
constexpr int kEndRound = 765;         // "End Round"
constexpr int kStartRollCount = 766;   // "Start Roll Count"

// Waiver and payment warnings.
constexpr int kWarningCaption = 767;  // "Warning"
constexpr int kWaiverQuestion = 768;  // "There are pilots who have not yet signed the waiver. ..."
constexpr int kPaidQuestion = 769;    // "There are pilots who have not yet paid. ..."
constexpr int kYes = 770;             // "Yes"
constexpr int kNo = 771;              // "No"

// Safety hazard and missing plane dialogs.
constexpr int kSafetyHazardCaption = 772;  // "Safety Hazard"
constexpr int kNoPlaneCaption = 773;       // "No Plane"
constexpr int kMustBeCorrected = 774;      // "This condition must be corrected."

// Swap Pilots dialog.
constexpr int kSwapPilotsCaption = 775;  // "Swap Pilots"
constexpr int kSingleHeatSlots = 778;    // "Single Heat Slots"
constexpr int kPilotsAllHeats = 779;     // "Pilots All Heats"
constexpr int kChannelsAllHeats = 780;   // "Channels All Heats"
constexpr int kRound = 781;              // "Round"
constexpr int kLane = 782;               // "Lane"
constexpr int kSwapPilotNumber = 304;    // "Swap Pilot Number ==>"
constexpr int kWithPilotNumber = 305;    // "With Pilot Number ==>"
constexpr int kSwapThisPilot = 306;      // "Swap this Pilot ==> Heat"
constexpr int kWithThisPilot = 307;      // "With this Pilot ==> Heat"
constexpr int kSwapChannel = 310;        // "Swap Channel ==>"
constexpr int kWithChannel = 311;        // "With Channel ==>"
}  // namespace matrix_text

}  // namespace zelta
