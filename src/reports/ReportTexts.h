#pragma once

namespace zelta {

// Resource numbers of the report writers' texts (the texts are in common/Texts.cpp).
namespace report_text {
// Window captions and column labels the reports repeat.
constexpr int kPilots = 130;                 // "Pilots"
constexpr int kName = 131;                   // "Name"
constexpr int kNumber = 132;                 // "Number"
constexpr int kClassHeader = 133;            // "Class"
constexpr int kSponsorPicture = 137;         // "img/sponsor%d.jpg"
constexpr int kChannel = 163;                // "Channel"
constexpr int kHeats = 167;                  // "Heats"
constexpr int kLane = 169;                   // "Lane"
constexpr int kPoints = 172;                 // "Points"
constexpr int kOrg = 176;                    // "ZELTA"
constexpr int kRoundHeat = 184;              // "R%dH%d"
constexpr int kPilotListFile = 186;          // "html/%s_PilotList%s.html"
constexpr int kPicture = 187;                // "img/%s"
constexpr int kChan = 204;                   // "Chan"
constexpr int kHash = 205;                   // "#"
constexpr int kAfterRound = 232;             // "After %d Round"
constexpr int kLaneN = 241;                  // "Lane %d"
constexpr int kTitleHeatCards = 242;         // "Print Heat Cards"
constexpr int kTitleHeatSheets = 243;        // "Print Heat Sheets"
constexpr int kWithinClass = 244;            // "Within Class"
constexpr int kClass = 245;                  // "Class"
constexpr int kAfterRounds = 247;            // "After %d Rounds"
constexpr int kPilotCardsFile = 253;         // "html/%s_PilotInfoCards_%02d.html"
constexpr int kCardsNoMatrix = 254;          // "You are printing pilot information cards and no matrix ..."
constexpr int kCardsSomeNoMatrix = 255;      // "... one or more classes have no matrix generated ..."
constexpr int kVariable = 256;               // "Variable"
constexpr int kTitleHeatResults = 261;       // "Print Heat Results"
constexpr int kPlainPaper = 262;             // "Plain Paper"
constexpr int kCardStock = 263;              // "Card Stock"
constexpr int kTitleChangedCards = 266;      // "Print Changed Heat Cards"
constexpr int kChangedPilotCardsFile = 268;  // "html/%s_ChangedPilotInfoCards_%02d.html"
constexpr int kPilotZero = 287;              // "Single pilot number cannot be zero"
constexpr int kPilotNotMatrixed =
    288;  // "The single pilot selected has not been matrixed\nNo results can be printed"
constexpr int kOrderedBy = 289;  // "Ordered By"
constexpr int kBy = 290;         // "By"
constexpr int kBreakout = 317;   // "Breakout %d:%02d "
constexpr int kNoHtmlFolder =
    323;  // "The race file was opened from a folder that does not contain an 'HTML' folder. ..."
constexpr int kPilotListingTitle = 32800;  // "%s - Pilot Listing %s "
constexpr int kLowTime = 61467;            // "Low Time"

// Our own: the warning about pictures the html folder lacks.
constexpr int kNoImgFolder = 730;        // "The html folder %s has no 'img' folder, ..."
constexpr int kPicturesMissing = 731;    // "The pictures folder %s lacks these pictures, ..."
constexpr int kPictureOtherCase = 732;   // "%s (there is %s)"
constexpr int kImgOtherCase = 733;       // "\n\nThere is a folder '%s'."
constexpr int kExactPictureNames = 734;  // "\n\nThe pages look for 'img' and its pictures by their exact ..."
// Our own: a report whose choices leave nothing to print.
constexpr int kNoHeatsToPrint = 735;  // "There is nothing to print: no heat of the classes and rounds ..."
constexpr int kNoChangedPilotCards = 736;  // "There is nothing to print: no pilot card has changed since ..."
constexpr int kNoPilotCards = 737;         // "There is nothing to print: no pilot listed is active and ..."

// Our own: dialog captions and prose, names the reports need.
constexpr int kHeatPrintTypeCaption = 700;     // "Select Heat Details Print Type"; dialog 217
constexpr int kHeatPrintTypeText = 701;        // "Heat details may be printed as Heat Cards or a Results ..."
constexpr int kDetailPilotCaption = 702;       // "Select Detail Pilot(s)"; dialog 232
constexpr int kDetailPilotText = 703;          // "Heats details may be printed for\n  -  Single pilot ..."
constexpr int kPrintHeatsCaption = 704;        // "Print Heats"; dialog 194
constexpr int kSelectPilotPrintCaption = 705;  // "Select  Pilot Print"; dialog 186
constexpr int kDispositionCaption = 706;       // "HTML File Disposition"; dialog 218
constexpr int kReminderCaption = 707;          // "Print Reminder"; dialog 219
constexpr int kReminderText1 = 708;            // "The current output is usually printed on:"
constexpr int kReminderText2 = 709;            // "Make sure you have the correct paper in the printer"
constexpr int kOnlyChangedCaption = 710;       // "Print Only Changed"; dialog 220
constexpr int kRoundCountCaption = 711;        // "Number of Rounds"; dialog 216
constexpr int kUnknownClass = 712;             // "Unknown=%d"
constexpr int kSponsoredBy = 713;              // "Sponsored By"
constexpr int kAma = 714;                      // "AMA"
constexpr int kHeatSheetsFile = 715;           // "html/%s_HeatSheets.html"
constexpr int kHeatCardsFile = 716;            // "html/%s_HeatCards_%02d.html"
constexpr int kChangedHeatCardsFile = 717;     // "html/%s_ChangedHeatCards_%02d.html"
constexpr int kHeatResultsFile = 718;          // "html/%s_HeatResults_%02d.html"
constexpr int kPilotResultsFile = 719;         // "html/%s_Results Pilot %s %s_%02d.html"
constexpr int kRoundCountLabel = 720;          // "Number of rounds to print"
// Our own: the reports' names in the messages of the print queue.
constexpr int kNameHeatSheets = 721;        // "Heat Sheets"
constexpr int kNameHeatCards = 722;         // "Heat Cards"
constexpr int kNameChangedHeatCards = 723;  // "Changed Heat Cards"
constexpr int kNameHeatResults = 724;       // "Heat Results"
constexpr int kNamePilotListing = 725;      // "Pilot Listing"
constexpr int kNamePilotCards = 726;        // "Pilot Information Cards"
// "The pages of the report could not be put in place: %s\n\nThe pages of the previous print were ..."
constexpr int kPagesNotPlaced = 727;
// The rows of the Heats window: a heat, then what each lane did in it.
constexpr int kHeatRow = 237;      // "%d.%d %s"
constexpr int kLaneResult = 219;   // "Finish=%d Time=%s Cuts=%d Pts=%d %s "
constexpr int kLaneDns = 220;      // "DNS  Points=0 %s"
constexpr int kLaneDnf = 221;      // "DNF Points=0 %s"
constexpr int kLaneMaxCuts = 259;  // "Max Cuts  Points=0 %s"
}  // namespace report_text

}  // namespace zelta
