#pragma once

namespace zelta {

// Resource numbers of RosterTool's texts (the texts are in common/Texts.cpp).
namespace rostertool::text {

inline constexpr int kAboutItem = 101;             // "&About RosterTool..."
inline constexpr int kInputPilotFileEmpty = 6101;  // "Input Pilot File %s is empty"
inline constexpr int kExportCreated = 6102;        // "Export -> File %s created OK"
inline constexpr int kInputCsvFileEmpty = 6103;    // "Input CSV File %s is empty"
inline constexpr int kLineTooFewItems = 6104;      // "Input line %d has less than %d items\n\nLine is ..."
inline constexpr int kLineInvalidId = 6105;        // "Input line %d has invalid Pilot ID\n\nLine is ..."
inline constexpr int kLineInvalidLastName =
    6106;  // "Input line %d has invalid Pilot Last Name\n\nLine is ..."
inline constexpr int kLineInvalidFirstName =
    6107;                                       // "Input line %d has invalid Pilot First Name\n\nLine is ..."
inline constexpr int kLineDuplicateId = 6108;   // "Input line %d has duplicate Pilot ID\n\nLine is ..."
inline constexpr int kImportCreated = 6109;     // "Import -> Pilot File %s created OK with %d Pilots"
inline constexpr int kNoValidPilots = 6110;     // "No valid pilots found in CSV file %s"
inline constexpr int kMustEnterInput = 6111;    // "Must enter input file name"
inline constexpr int kMustEnterOutput = 6112;   // "Must enter output file name"
inline constexpr int kInputMissing = 6113;      // "Input file %s does not exist"
inline constexpr int kReplaceOutput = 6114;     // "Output file %s already exists\nDo you want to replace ..."
inline constexpr int kVersion = 6115;           // "RosterTool Version 1.0"
inline constexpr int kInputUnreadable = 6116;   // "Input file %s cannot be read\n\n%s"
inline constexpr int kRosterDamaged = 6117;     // "Input Pilot File %s is damaged or is not a pilot file ..."
inline constexpr int kOutputNotWritten = 6118;  // "Output file %s could not be written; nothing was ..."
inline constexpr int kUsage = 6119;             // "usage: RosterTool                      (dialogs) ..."
inline constexpr int kUnknownOption = 6120;     // "unknown option %s"
inline constexpr int kUnknownOperation = 6121;  // "unknown operation \"%s\": use export or import"
inline constexpr int kWrongFileCount = 6122;    // "export and import take an input and an output file name"
inline constexpr int kCsvHeaderUnknown = 6123;  // "Input CSV File %s does not start with the roster's ..."
// Our own: the captions of the dialogs.
inline constexpr int kMainCaption = 6124;    // "RosterTool"; dialog 102
inline constexpr int kExportCaption = 6125;  // "Export"; dialog 129
inline constexpr int kImportCaption = 6126;  // "Import"; dialog 130
// Our own: the checks of UTF-8 lines and of spreadsheet files.
inline constexpr int kLineNotUtf8 = 6127;      // "Input line %d is not valid UTF-8 text\n\nLine is ..."
inline constexpr int kSheetUnreadable = 6128;  // "Input spreadsheet %s cannot be read\n\n%s"
inline constexpr int kSheetTitlesUnknown =
    6129;                                      // "Input spreadsheet %s does not start with the roster's ..."
inline constexpr int kSheetNoPilots = 6130;    // "No valid pilots found in spreadsheet %s"
inline constexpr int kSheetCannotHold = 6131;  // "Pilot %s has a control character that %s cannot hold ..."
inline constexpr int kOutputIsInput = 6132;  // "Output file %s is the input file\nChoose another output file"

}  // namespace rostertool::text

}  // namespace zelta
