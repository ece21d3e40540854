#pragma once

namespace zelta {

// Resource numbers of the registration and race properties texts (the texts
// are in common/Texts.cpp).
namespace registration_text {
// Dialog captions.
constexpr int kRegisterPlaneCaption = 159;   // "Register Plane"
constexpr int kRegisterPilotCaption = 160;   // "Register Pilot"
constexpr int kModifyPilotCaption = 161;     // "Modify Pilot"
constexpr int kModifyPlaneCaption = 162;     // "Modify Plane"
constexpr int kRacePropertiesCaption = 193;  // "Race Properties"
constexpr int kChannelLimitsCaption = 683;   // "Set Channel Limits"

// Pilots.
constexpr int kSelectAClass = 144;    // "You must select a class\n(Bronze,Silver or Gold)"
constexpr int kPilotNotActive = 145;  // "Pilot is NOT active "
constexpr int kRosterDataDiffers =
    155;  // "The pilot you entered, AMA number %s\n has different data than on file. ..."
constexpr int kAmaAlreadyInClass = 156;    // "PIlot AMA number %s is already registered in the %s class. "
constexpr int kAmaAlsoInOtherClass = 157;  // "Pilot AMA number %s is also registered in the %s class. ..."
constexpr int kChangeRosterData = 165;     // "You have changed data for pilot AMA %s. ..."
constexpr int kAddedToMatrixedClass =
    209;  // "The pilot you are adding,\n is in a class already matrixed. ..."
constexpr int kAmaNumberChange =
    231;  // "You are changing pilots AMA number from %s to %s.\nIs this Correct ?"
constexpr int kChangedToUnregistered =
    233;                              // "You have changed to a pilot number,\nwhich is not yet registered. "
constexpr int kDuplicatePilot = 236;  // "You have entered a pilot which is a duplicate, ..."
constexpr int kChannelOverLimit = 249;  // "Pilot channel of %d would exceed the limit set at %d. ..."
constexpr int kClassChangeStarted =
    294;  // "You changed the pilots racing class and racing has already started. ..."
constexpr int kClassChangeMatrixed =
    295;  // "You changed the pilots racing class and a matrix has already been created. ..."
constexpr int kAmaOnFileForAnother = 686;  // "AMA number %s is already on file for %s. ..."

// A channel change in a class with heats: the tasks it brings.
constexpr int kChannelChangeTasks =
    270;                            // "The change of pilot %s to channel %s in class %s requires tasks ..."
constexpr int kTaskRematrix = 271;  // "\n  - Re-Matrix all non-started rounds"
constexpr int kTaskPartialRounds = 272;  // "\n  - Make sure %s does not fly in any round partially complete"
constexpr int kTaskHeatCards = 273;      // "\n  - Re-Print Heat Cards for all non-started rounds"
constexpr int kTaskHeatSheets = 274;     // "\n  - Re-Print Heat Sheets for all non-started rounds"
constexpr int kTaskPilotCards = 275;     // "\n  - Re-Print Pilot Info Cards"
constexpr int kChannelChangeQuestion = 276;  // "\n\nAre you sure you want to make this channel change ?"

// Planes.
constexpr int kPlaneForUnregistered = 158;  // "You are adding a plane for pilot number %d, ..."
constexpr int kHasPrimaryPlane = 164;       // "Pilot number %d already has a primary plane assigned."
constexpr int kHasBackupPlane = 293;        // "Pilot number %d already has a backup plane assigned."

// Race properties.
constexpr int kSelectAtLeastOneClass = 148;  // "You must select at least one class (Bronze, Silver or Gold)"
constexpr int kBreakoutChanged = 195;   // "You have changed the breakout time for the %s class and heats ..."
constexpr int kMultiEngineNote = 318;   // "In order for the pilot to get the multi-engine bonus, ..."
constexpr int kRaceFileExists = 680;    // "File already exists,\nchoose a different race file name "
constexpr int kBadRaceFileName = 681;   // "\"%s\" cannot be used as a race file name. ..."
constexpr int kRaceFileNotMade = 682;   // "The race file %s could not be made:\n%s"
constexpr int kDefaultRaceTitle = 684;  // "Some Title"
constexpr int kNewRaceNotWritten =
    685;  // "The new race could not be written to %s:\n%s\n\nNo race file was made."
}  // namespace registration_text

}  // namespace zelta
