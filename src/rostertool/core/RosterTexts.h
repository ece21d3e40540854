#pragma once
// Resource numbers of RosterTool's texts (the texts are in common/Texts.cpp).
namespace rostertool::text {

inline constexpr int kAboutItem = 101;  // "&About RosterTool..."
inline constexpr int kInputPilotFileEmpty = 6101;
inline constexpr int kExportCreated = 6102;
inline constexpr int kInputCsvFileEmpty = 6103;
inline constexpr int kLineTooFewItems = 6104;
inline constexpr int kLineInvalidId = 6105;
inline constexpr int kLineInvalidLastName = 6106;
inline constexpr int kLineInvalidFirstName = 6107;
inline constexpr int kLineDuplicateId = 6108;
inline constexpr int kImportCreated = 6109;
inline constexpr int kNoValidPilots = 6110;
inline constexpr int kMustEnterInput = 6111;
inline constexpr int kMustEnterOutput = 6112;
inline constexpr int kInputMissing = 6113;
inline constexpr int kReplaceOutput = 6114;
inline constexpr int kVersion = 6115;
inline constexpr int kInputUnreadable = 6116;
inline constexpr int kRosterDamaged = 6117;
inline constexpr int kOutputNotWritten = 6118;
inline constexpr int kUsage = 6119;
inline constexpr int kUnknownOption = 6120;
inline constexpr int kUnknownOperation = 6121;
inline constexpr int kWrongFileCount = 6122;
inline constexpr int kCsvHeaderUnknown = 6123;
inline constexpr int kNewerFormat = 264;
// Our own: the captions of the dialogs.
inline constexpr int kMainCaption = 6124;    // dialog 102
inline constexpr int kExportCaption = 6125;  // dialog 129
inline constexpr int kImportCaption = 6126;  // dialog 130

}  // namespace rostertool::text
