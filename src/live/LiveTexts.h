#pragma once

namespace zelta {

// Resource numbers of the live results' texts (the texts are in
// common/Texts.cpp).
namespace live_text {
// Lane colours of the heat cards, lanes 1 to 4.
constexpr int kLaneColour1 = 6600;  // "Red"
constexpr int kLaneColour2 = 6601;  // "Blue"
constexpr int kLaneColour3 = 6602;  // "Green"
constexpr int kLaneColour4 = 6603;  // "Yellow"
// A lane's result word.
constexpr int kResultDnf = 6604;      // "DNF"
constexpr int kResultDns = 6605;      // "DNS"
constexpr int kResultMaxCuts = 6606;  // "Max Cuts"
// The phone page.
constexpr int kPageTitle = 6610;       // "Live Results"
constexpr int kStandings = 6611;       // "Standings"
constexpr int kLastHeat = 6612;        // "Last Heat"
constexpr int kNextHeats = 6613;       // "Next Heats"
constexpr int kPlace = 6614;           // "Place"
constexpr int kPilot = 6615;           // "Pilot"
constexpr int kPoints = 6616;          // "Points"
constexpr int kLowTime = 6617;         // "Low Time"
constexpr int kLane = 6618;            // "Lane"
constexpr int kFinish = 6619;          // "Finish"
constexpr int kTime = 6620;            // "Time"
constexpr int kCuts = 6621;            // "Cuts"
constexpr int kChannel = 6622;         // "Ch"
constexpr int kHeat = 6623;            // "Heat %s"
constexpr int kNoHeatFlown = 6624;     // "No heat flown yet."
constexpr int kNoHeatsLeft = 6625;     // "Every heat is flown."
constexpr int kNoClass = 6626;         // "No class has pilots yet."
constexpr int kRaceFinished = 6627;    // "The race is finished."
constexpr int kFollowing = 6628;       // "Updated as results are stored."
constexpr int kReloadToUpdate = 6629;  // "Reload the page for the latest results."
constexpr int kConnectionLost = 6630;  // "Waiting for the race computer..."
// The static site and RaceTool serve.
constexpr int kSiteNotWritten = 6635;  // "The live results in %s could not be written: %s"
constexpr int kServing = 6636;         // "Serving the live results of %s at %s"
constexpr int kPortTaken = 6637;       // "The live results cannot be served on %s port %d: %s"
constexpr int kReadAgainFailed =
    6638;                         // "%s could not be read again; the results served stay as they were: %s"
constexpr int kReadAgain = 6639;  // "%s read again: results version %s"
// File > Share Live Results... in the race program.
constexpr int kShareCaption = 6640;    // "Share Live Results"
constexpr int kShareAddresses = 6641;  // "Phones on the same network open:"
constexpr int kShareStopped = 6642;    // "The live results are no longer shared."
constexpr int kShareThisComputer =
    6643;  // "Only this computer can open them: tick ... to share with phones."
}  // namespace live_text

}  // namespace zelta
