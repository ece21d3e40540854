#pragma once

namespace zelta {

// Resource numbers of the race records' and files' texts (the texts are in
// common/Texts.cpp).
namespace race_text {
// Records.
constexpr int kBronze = 501;        // "Bronze"; Silver and Gold follow it, in class order
constexpr int kChannelRange = 151;  // "Channel must be between %d and %d (50MHz),\nor between %d and %d ..."
constexpr int kChannelQuestion = 152;  // "Are you sure the pilot is channel %d ?"
constexpr int kTooManyPlanes = 215;    // "A pilot cannot fly more than %d different planes in one class."

// The pilot roster file.
constexpr int kRosterNotRead = 620;       // "The pilot roster file %s could not be read:\n%s\n\n..."
constexpr int kRosterNotCreated = 621;    // "The pilot roster file %s could not be created:\n%s\n\n..."
constexpr int kRosterNotSaved = 622;      // "The pilot roster could not be saved to %s:\n%s\n\n..."
constexpr int kRosterNotSavedKept = 623;  // "... the new roster is kept in %s."
constexpr int kRosterReadOnly = 624;      // "The pilot roster file %s can be read but not written ..."
constexpr int kRecoveryOffer = 625;       // "%s was not saved when the program last ended: ..."
constexpr int kRecoveryUnreadable = 626;  // "The recovery copy %s could not be read ..."

// The race file.
constexpr int kSaveReminder = 297;  // "You have made %d changes to the race file.\n\n..."
constexpr int kRaceNotRead = 640;   // "The race file %s could not be read:\n%s"
constexpr int kRaceNotSaved =
    641;  // "The race could not be saved to %s:\n%s\n\nThe race file was left as it was."
}  // namespace race_text

}  // namespace zelta
