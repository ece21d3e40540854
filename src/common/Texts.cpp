/*
 * Keeps the program's user-visible texts in one table keyed by number and expands printf-style
 * patterns into strings. Table builds the map at its first use and hands out the same read-only
 * map after that; Text looks a number up in it and gives back the raw literal, with its
 * conversions still unfilled. Format knows nothing of the table: it takes a pattern, often one
 * that came from Text, measures the finished text, then writes it into a buffer of just that size.
 * So a pattern and the arguments given to Format have to be changed together, since nothing here
 * checks one against the other.
 */
#include "common/Texts.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace zelta {

namespace {

// Resource number -> text. Keep each subsystem's texts in its own block.
const std::unordered_map<int, const char*>& Table() {
  // Built on the first call and kept to the end of the run; the language makes that first build
  // happen once even if two threads arrive together, and a static object elsewhere may already ask
  // for a text while it is being set up. Each number must appear once in the whole list: a
  // repeated key compiles silently and only one of its two texts is kept. The blocks are not in
  // number order, so search the full list before taking a new number. The conversions are a
  // contract with the callers: 625 needs two strings, four ints and a string, in that order.
  static const std::unordered_map<int, const char*> table = {
      // --- records and files ---
      {151,
       "Channel must be between %d and %d (50MHz),\nor between %d and %d (72MHZ Aircraft),\nor between "
       "%d and %d (SS Psuedo Channels)"},
      {152, "Are you sure the pilot is channel %d ?"},
      {215, "A pilot cannot fly more than %d different planes in one class."},
      {264,
       "The %s File you are opening was created by a newer version program than the one you are "
       "using.\n\nYou must upgrade your program to use this %s File.\n\nThis program will now be "
       "terminated to prevent file damage.\n\nAdios......  "},
      {297, "You have made %d changes to the race file.\n\nWould you like to save your changes now ?"},
      // Pilot roster file (our own texts; the originals had none).
      {620,
       "The pilot roster file %s could not be read:\n%s\n\nThe program goes on with an empty roster "
       "and leaves the file as it is."},
      {621,
       "The pilot roster file %s could not be created:\n%s\n\nPilots registered in this run will be "
       "saved to it at the end if the folder can be written then."},
      {622, "The pilot roster could not be saved to %s:\n%s\n\nThe roster file was left as it was."},
      {623,
       "The pilot roster could not be saved to %s:\n%s\n\nThe roster file was left as it was; the "
       "new roster is kept in %s."},
      // Saving over a file (our own texts).
      {630, "it is %s, not a regular file, and a save replaces only a regular file"},
      {631, "it is the file being read, %s"},
      // Race file (our own texts).
      {624,
       "The pilot roster file %s can be read but not written:\n%s\n\nThe program uses the roster as it "
       "is and does not save changes to it."},
      // Crash recovery (our own texts).
      {625,
       "The race %s was not saved when the program last ended. A recovery copy written at %s holds %d "
       "stored heats and %d pilots (the saved race: %d and %d).\n\nOpen the recovery copy?\n\nNo keeps "
       "it beside the race as %s."},
      {626, "The recovery copy %s could not be read:\n%s\n\nIt is kept beside the race as %s."},
      {640, "The race file %s could not be read:\n%s"},
      {641, "The race could not be saved to %s:\n%s\n\nThe race file was left as it was."},
      // --- class names ---
      {501, "Bronze"},
      {502, "Silver"},
      {503, "Gold"},
      // --- registration and properties ---
      {144, "You must select a class\n(Bronze,Silver or Gold)"},
      {145, "Pilot is NOT active "},
      {148, "You must select at least one class (Bronze, Silver or Gold)"},
      {155,
       "The pilot you entered, AMA number %s\n has different data than on file.\n\nDo you wish to change the "
       "pilot data on file ?"},
      {156, "PIlot AMA number %s is already registered in the %s class. "},
      {157,
       "Pilot AMA number %s is also registered in the %s class.\nDo you wish to register in the %s class ? "
       " "},
      {158,
       "You are adding a plane for pilot number %d,\nThere is no pilot registered yet with this number.\nYou "
       "must register the pilots first.  "},
      {159, "Register Plane"},
      {160, "Register Pilot"},
      {161, "Modify Pilot"},
      {162, "Modify Plane"},
      {164, "Pilot number %d already has a primary plane assigned."},
      {165, "You have changed data for pilot AMA %s.\n\nDo you wish to change the pilot data on file ?"},
      {193, "Race Properties"},
      {195,
       "You have changed the breakout time for the %s class and heats have already been scored.\nAll heats "
       "scored must be re-scored to be accurate. "},
      {209,
       "The pilot you are adding,\n is in a class already matrixed.\nYou must re-matrix %s to include the "
       "new "
       "pilot.   "},
      {231, "You are changing pilots AMA number from %s to %s.\nIs this Correct ?"},
      {233, "You have changed to a pilot number,\nwhich is not yet registered. "},
      {236,
       "You have entered a pilot which is a duplicate,\n of another pilot with AMA Number %s.\nDo you wish "
       "to "
       "change the AMA number for %s %s ?  "},
      {249,
       "Pilot channel of %d would exceed the limit set at %d.\nMust increase the limit or change channel. "},
      {270, "The change of pilot %s to channel %s in class %s requires tasks to be performed for class %s: "},
      {271, "\n  - Re-Matrix all non-started rounds"},
      {272, "\n  - Make sure %s does not fly in any round partially complete"},
      {273, "\n  - Re-Print Heat Cards for all non-started rounds"},
      {274, "\n  - Re-Print Heat Sheets for all non-started rounds"},
      {275, "\n  - Re-Print Pilot Info Cards"},
      {276, "\n\nAre you sure you want to make this channel change ?"},
      {293, "Pilot number %d already has a backup plane assigned."},
      {294,
       "You changed the pilots racing class and racing has already started.\n\nAre you sure you want to do "
       "this ?"},
      {295,
       "You changed the pilots racing class and a matrix has already been created.\n\nAre you sure you want "
       "to do this ?"},
      {318,
       "In order for the pilot to get the multi-engine bonus, you must select pilot's plane and check the "
       "Multi-Engine box."},
      {680, "File already exists,\nchoose a different race file name "},
      // Our own texts: the race file name and folder, and the limits dialog.
      {681,
       "\"%s\" cannot be used as a race file name.\nEnter a file name without a folder; the race file is "
       "made in %s."},
      {682, "The race file %s could not be made:\n%s"},
      {683, "Set Channel Limits"},
      {684, "Some Title"},
      {685, "The new race could not be written to %s:\n%s\n\nNo race file was made."},
      // Modify Pilot: a new AMA number that the roster holds for someone else (our own text).
      {686,
       "AMA number %s is already on file for %s.\nAn AMA number belongs to one pilot only; enter "
       "this pilot's own AMA number."},
      // --- matrix ---
      {174, "Cannot matrix %s class.\nMore than half the pilots are on channel %d."},
      {250,
       "Trying to matrix round %d which has already started.\nIn order to matrix this round, it must be "
       "reset.\n\nMatrix cancelled."},
      {251,
       "You are re-matrixing %s class and one or more heats have already completed.\nDepending on changes "
       "to pilots, this matrix change may result in pilots being in different lanes.\nDo you wish to "
       "continue ? "},
      // Matrix generator (our own texts).
      {660,
       "Cannot matrix %s class.\nNo pilot of the class is ready to race: every pilot is inactive, "
       "disqualified, or left out for the waiver or payment."},
      {661,
       "Cannot matrix %s class.\nThe lane settings of the race give %d lanes per heat.\nConfirm the race "
       "properties to restore the lane settings, then matrix again."},
      {662,
       "Cannot matrix %s class.\nIt would need %d heats per round, and a round holds at most %d heats "
       "(%d pilots)."},
      {664,
       "%s class uses the matrix type \"Pilots change Lanes\", which builds no heats.\nThe class is set "
       "up for %d lanes and %d heats per round, but no pilot has been seated.\nTo seat the pilots, choose "
       "\"Pilots stay in Lane\" in the race properties and matrix the class again."},
      {665,
       "Cannot matrix %s class from round %d.\nThe class has %d rounds, so the first round to build can "
       "be at most round %d."},
      {666,
       "Cannot matrix %s class.\nPilot %s is on channel %d, which is not a valid channel.\nCorrect the "
       "pilot's channel or make the pilot inactive."},
      // Matrix command and Swap Pilots.
      {134, "There is no active pilot using channel %d"},
      {135, "The quantity of active pilots is not equal  on channels %d and %d"},
      {150,
       "If you swap pilots, you must use caution not to end up with radio frequency conflicts.\n Do you "
       "wish to continue ? "},
      {175, "You cannot create matrix without registering planes for all pilots. "},
      {180,
       "There are at least one radio frequency conflicts, the first one found is in the %s Class, Round "
       "%d.\nYou cannot continue until this is resolved."},
      {181,
       "Don't forget to re-print:\n  - Heat Sheets\n  - Heat Cards\n  - Pilot Info Cards\n\n for class %s "
       "if already printed."},
      {182,
       "You cannot swap pilots in a heat that is complete.\nComplete means the results have been entered."},
      {213,
       "Active pilot %s %s\nin %s class, does not have a plane registered.\nRegister a plane or make %s "
       "inactive."},
      {214,
       "Active pilot %s %s\nin %s class, has a plane that is not safety checked.\nSafety check the plane "
       "or make %s inactive."},
      {248, "You entered the same pilot twice.  "},
      {304, "Swap Pilot Number ==>"},
      {305, "With Pilot Number ==>"},
      {306, "Swap this Pilot ==> Heat"},
      {307, "With this Pilot ==> Heat"},
      {308, "Could not do swap\nBoth pilots not active"},
      {309, "Could not do pilot swap\nWould cause channel conflict"},
      {310, "Swap Channel ==>"},
      {311, "With Channel ==>"},
      {312, "You entered the same channel twice"},
      // Dialog texts of the Matrix command and Swap Pilots (our own numbers).
      {760, "Matrix"},
      {761, "Inform of reasons to cancel matrix"},
      {762, "Begin Round"},
      {763, "Continue"},
      {764, "Cancel Matrix"},
      {765, "End Round"},
      {766, "Start Roll Count"},
      {767, "Warning"},
      {768,
       "There are pilots who have not yet signed the waiver.\nDo you wish to include them in the Matrix ?"},
      {769, "There are pilots who have not yet paid.\nDo you wish to include them in the Matrix ?"},
      {770, "Yes"},
      {771, "No"},
      {772, "Safety Hazard"},
      {773, "No Plane"},
      {774, "This condition must be corrected."},
      {775, "Swap Pilots"},
      {778, "Single Heat Slots"},
      {779, "Pilots All Heats"},
      {780, "Channels All Heats"},
      {781, "Round"},
      {782, "Lane"},
      // Swap Pilots (our own texts).
      {790,
       "No class has heats yet, so there are no pilots to swap.\nBuild the matrix first with the Matrix "
       "command."},
      {791, "Round %d does not exist in the %s class, which has %d rounds.\nNothing was swapped."},
      {792, "Heat %d does not exist in round %d of the %s class, which has %d heats.\nNothing was swapped."},
      {793,
       "Lane %d does not exist in round %d of the %s class, whose heats have %d lanes.\nNothing was "
       "swapped."},
      {794, "Pilot number %d is not in the %s class.\nNothing was swapped."},
      {795,
       "Pilots %d and %d are not seated in any round of the %s class that has not started.\nNothing was "
       "swapped."},
      {796, "Every round of the %s class has started, so no heat can be swapped.\nNothing was swapped."},
      {797,
       "The swaps made in Swap Pilots were taken back: a radio frequency conflict remained in the %s "
       "Class, Round %d.\nThe heats are as they were before."},
      // --- scoring ---
      {140, "Too Many Cuts Lane %d"},
      {143,
       "The finish positions do not agree with the times entered.\nPilot in lane %d has a finish position "
       "lower than the pilot in lane %d but a higher time.\nIs this OK ?"},
      {153, "The time %s for lane %d appears to be too low.\nIs it correct ?"},
      {178, "Lane %d has maximum cuts and non-zero finish position"},
      {194, "\"Lane %d has breakout time and non-zero finish position\""},
      {212, "Round %d Heat %d"},
      {222, "The finish position must be between %d and %d"},
      {223, "Finish positions must all be different."},
      {224, "All finish times are zero.\nIs this OK ?"},
      {225, "Some times are zero and some are not.\nIs this OK ?"},
      {278, "\n\nThere ARE %d channel conflicts"},
      {279, "\n\nThere are no channel conflicts"},
      {280, "\n\nAfter fly-offs, right button click on pilots to add fly-off points"},
      {281, "\n\nWould you like to see a list of the pilots involved ?"},
      {282, "There are no ties within the award places.\n\nSort Pilot View by Points for finish order"},
      {283, "There are %d ties in the %s class involving %d pilots"},
      {284, "There is a tie in the %s class involving %d pilots"},
      {285, "\n\nThere IS a channel conflict"},
      {291, "Are you sure you want to finish before all rounds are complete"},
      {292,
       "The race is set to not use fly-offs for tie breakers.\n\nSort Pilot View by Points and you have the "
       "finish order.\n\nOr you can change Race Properties to use fly-offs and click Finish."},
      {313, "\n\nThere are no lane conflicts"},
      {314, "\n\nThere ARE %d lane conflicts"},
      {315, "\n\nThere IS a lane conflict"},
      {316, "Lane %d must finish zero - time is below breakout."},
      {326, "An invalid time value was entered for Lane %d"},
      {61217, "Invalid hundredths entry lane %d"},
      {61462, "Invalid minutes entry lane %d"},
      {61463, "Invalid seconds entry lane %d"},
      // Scoring (our own numbers): the captions and prose of its dialogs.
      {740, "Enter Results"},
      {741, "Verify Pilot Scores"},
      {742, "Verify the points below match the heat card"},
      {743, "Enter Pilot Scores"},
      {744, "Enter the points below if different"},
      {745, "Adjustments"},
      // Scoring (our own): flown results are not wiped or invented without a question.
      {746, "Reset %s round %d heat %d?\n\nThe results of this flown heat will be lost."},
      {747, "Reset %s round %d?\n\nThe results of 1 flown heat will be lost."},
      {748, "Reset %s round %d?\n\nThe results of %d flown heats will be lost."},
      {749, "Lane %d still shows the proposed time %s. Store it as flown?"},
      {750, "%s still show the proposed time %s. Store them as flown?"},
      {751, "Lane %d"},
      {752, ", lane %d"},
      {753, " and lane %d"},
      {754, "Lane %d, %s: please enter an integer."},
      {755, "finish"},
      {756, "minutes"},
      {757, "seconds"},
      {758, "hundredths"},
      {759, "cuts"},
      // --- reports and printing ---
      // Report writers: heat reports, pilot listing, pilot information cards.
      {130, "Pilots"},
      {131, "Name"},
      {132, "Number"},
      {133, "Class"},
      {137, "img/sponsor%d.jpg"},
      {163, "Channel"},
      {167, "Heats"},
      {146, "Planes"},
      {169, "Lane"},
      {172, "Points"},
      {176, "ZELTA"},
      {184, "R%dH%d"},
      {186, "html/%s_PilotList%s.html"},
      {187, "img/%s"},
      {204, "Chan"},
      {205, "#"},
      {232, "After %d Round"},
      {241, "Lane %d"},
      {242, "Print Heat Cards"},
      {243, "Print Heat Sheets"},
      {244, "Within Class"},
      {245, "Class"},
      {247, "After %d Rounds"},
      {253, "html/%s_PilotInfoCards_%02d.html"},
      {254,
       "You are printing pilot information cards and no matrix has been generated.\nThe main purpose of "
       "these "
       "cards is to show the pilot heat infomation which does not exist without a matrix.\nDo you wish to "
       "print the pilot card anyway ?"},
      {255,
       "You are printing pilot information cards and one or more classes have no matrix generated.\nThe main "
       "purpose of these cards is to show the pilot heat infomation which does not exist without a "
       "matrix.\nDo you wish to print the pilot card anyway ?"},
      {256, "Variable"},
      {261, "Print Heat Results"},
      {262, "Plain Paper"},
      {263, "Card Stock"},
      {266, "Print Changed Heat Cards"},
      {268, "html/%s_ChangedPilotInfoCards_%02d.html"},
      {287, "Single pilot number cannot be zero"},
      {288, "The single pilot selected has not been matrixed\nNo results can be printed"},
      {289, "Ordered By"},
      {290, "By"},
      {317, "Breakout %d:%02d "},
      {323,
       "The race file was opened from a folder that does not contain an 'HTML' folder.\n\nPrinting cannot "
       "take place."},
      {32800, "%s - Pilot Listing %s "},
      {61467, "Low Time"},
      // Report writers (our own numbers): pictures the html folder lacks.
      {730, "The html folder %s has no 'img' folder, so the pages will print without these pictures:\n%s"},
      {731, "The pictures folder %s lacks these pictures, so the pages will print without them:\n%s"},
      {732, "%s (there is %s)"},
      {733, "\n\nThere is a folder '%s'."},
      {734,
       "\n\nThe pages look for 'img' and its pictures by their exact names, capital and small letters "
       "alike."},
      // Report writers (our own numbers): a report whose choices leave nothing to print.
      {735,
       "There is nothing to print: no heat of the classes and rounds chosen is to be printed.\n\n"
       "No page was written, and the pages of the last print are kept."},
      {736,
       "There is nothing to print: no pilot card has changed since the last print.\n\n"
       "No page was written, and the pages of the last print are kept."},
      {737,
       "There is nothing to print: no pilot listed is active and not disqualified.\n\n"
       "No page was written, and the pages of the last print are kept."},
      // Print pipeline: the status line (the printer queues are CUPS's here).
      {300, "Processing %d Pages"},
      {301, "Processing %d Page"},
      {302, "%d Pages in Print Queue"},
      {303, "%d Page in Print Queue"},
      // Print pipeline (our own texts): exit with pages waiting, no printer, the PDF instead.
      {6400, "%d pages are still waiting to print. Exit anyway?"},
      {6401,
       "The report \"%s\" was not printed: %s.\n\nIts pages are kept in the html folder.\n\nPrint the "
       "report into the PDF file %s instead?"},
      {6402,
       "The report \"%s\" could not be printed in full: %s.\n\nIts pages are kept in the html folder."
       "\n\nPrint the whole report into the PDF file %s instead?"},
      {6403, "The report was printed into the PDF file %s."},
      {6404, "The PDF file %s could not be written: %s.\n\nThe pages are kept in the html folder."},
      {6405, "no default printer is set up"},
      {6406, "there is no printer named %s"},
      {6407, "no print server answers at %s"},
      {6408, "the print server has no printer"},
      {6409, "the printer %s does not answer (%s)"},
      {6410, "the page %s could not be read (%s)"},
      {6411, "the printer %s refused the page %s (%s)"},
      {6412, "the printer %s stopped the job of the page %s"},
      {6413, "the file could not be written (%s)"},
      {6414, "no work file could be made (%s)"},
      // Live results (our own texts): lane colours, result words, the phone page, the static
      // site and RaceTool serve.
      {6600, "Red"},
      {6601, "Blue"},
      {6602, "Green"},
      {6603, "Yellow"},
      {6604, "DNF"},
      {6605, "DNS"},
      {6606, "Max Cuts"},
      {6610, "Live Results"},
      {6611, "Standings"},
      {6612, "Last Heat"},
      {6613, "Next Heats"},
      {6614, "Place"},
      {6615, "Pilot"},
      {6616, "Points"},
      {6617, "Low Time"},
      {6618, "Lane"},
      {6619, "Finish"},
      {6620, "Time"},
      {6621, "Cuts"},
      {6622, "Ch"},
      {6623, "Heat %s"},
      {6624, "No heat flown yet."},
      {6625, "Every heat is flown."},
      {6626, "No class has pilots yet."},
      {6627, "The race is finished."},
      {6628, "Updated as results are stored."},
      {6629, "Reload the page for the latest results."},
      {6630, "Waiting for the race computer..."},
      {6635, "The live results in %s could not be written: %s"},
      {6636, "Serving the live results of %s at %s"},
      {6637, "The live results cannot be served on %s port %d: %s"},
      {6638, "%s could not be read again; the results served stay as they were: %s"},
      {6639, "%s read again: results version %s"},
      {6640, "Share Live Results"},
      {6641, "Phones on the field's network open:"},
      {6642, "The live results are no longer shared."},
      {6643,
       "Only this computer can open them: tick \"All networks\" in File > Share Live Results... to share "
       "them "
       "with phones."},
      // Report writers (our own numbers): dialog captions and prose, page names.
      {700, "Select Heat Details Print Type"},
      {701,
       "Heat details may be printed as Heat Cards or a Results Listing.\n\nHeat Cards are normally printed "
       "only once before a race starts.\n\nHeat Results are usually printed after a race is complete."},
      {702, "Select Detail Pilot(s)"},
      {703, "Heats details may be printed for\n  -  Single pilot\n  -  All pilots "},
      {704, "Print Heats"},
      {705, "Select  Pilot Print"},
      {706, "HTML File Disposition"},
      {707, "Print Reminder"},
      {708, "The current output is usually printed on:"},
      {709, "Make sure you have the correct paper in the printer"},
      {710, "Print Only Changed"},
      {711, "Number of Rounds"},
      {712, "Unknown=%d"},
      {713, "Sponsored By"},
      {714, "AMA"},
      {715, "html/%s_HeatSheets.html"},
      {716, "html/%s_HeatCards_%02d.html"},
      {717, "html/%s_ChangedHeatCards_%02d.html"},
      {718, "html/%s_HeatResults_%02d.html"},
      {719, "html/%s_Results Pilot %s %s_%02d.html"},
      {720, "Number of rounds to print"},
      {721, "Heat Sheets"},
      {722, "Heat Cards"},
      {723, "Changed Heat Cards"},
      {724, "Heat Results"},
      {725, "Pilot Listing"},
      {726, "Pilot Information Cards"},
      {727,
       "The pages of the report could not be put in place: %s\n\nThe pages of the previous print were left "
       "as they were."},
      // Kel library: field checks, page files, standard field texts (%1 %2 positional).
      {61204, "You must enter\n%s"},
      {61206, "First Name"},
      {61207, "Last Name"},
      {61212, "%s must be at least\n%d characters "},
      {61214, "%s must be %d characters"},
      {61215, "%s must be no more than\n%d characters "},
      {61220, "Can't open file %s, error = %u\n"},
      {61221, "Can't write file %s, error = %u\n"},
      {61712, "Please enter an integer."},
      {61714, "Please enter an integer between %1 and %2."},
      {61716, "Please enter no more than %1 characters."},
      // --- application shell: command prompts (prompt, then tool tip after a line feed) ---
      {57600, "Create a new race\nNew race"},
      {57601, "Open an existing race\nOpen race"},
      {57616, "Open this document"},
      {57602, "Close the active race\nClose race"},
      {57603, "Save the active race\nSave race"},
      {57604, "Save the active race with a new name\nSave Race As"},
      {32853, "Change Race Setup Parameters\nProperties"},
      {32860, "End the race\nFinish race"},
      {32806, "Build heat matrix\nBuild matrix"},
      {32777, "View Pilots Window\nView Pilots"},
      {32778, "View Planes Window\nView Planes"},
      {32804, "View Heats Window\nView Heats"},
      {57607, "Print the active document\nPrint"},
      {32854, "Print Information Cards for Pilots\nPrint Pilot Cards"},
      {32797, "View only Bronze\nView Bronze"},
      {32798, "View only Silver\nView Silver"},
      {32799, "View only Gold\nView Gold"},
      {420, "View all classes\nView all"},
      {422, "View all classes\nView all"},
      {424, "View all classes\nView all"},
      {426, "View all classes\nView all"},
      {32819, "Register a new plane or pilot\nRegister new"},
      {32820, "Modify the selected item\nModify selected"},
      {32841, "Add plane for the selected Pilot\nAdd Plane"},
      {32857, "Set selected pilot Fly Off Points\nSet FlyOff Points"},
      {32825, "View heat cards\nView cards"},
      {32826, "View heat sheets\nHeat sheets"},
      {32827, "Reset all heats in a round\nReset round"},
      {32863, "Reset a heat\nReset heat"},
      {32849, "Swap Pilots\nSwap two pilots in a round"},
      {57650, "Arrange windows so they overlap\nCascade Windows"},
      {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
      {59392, "Show or hide the toolbar\nToggle ToolBar"},
      {57664, "Display program information and version number\nAbout"},
      {57665, "Quit the application; prompts to save documents\nExit"},
      // Our own commands' status-line prompts and tool tips.
      {57670, "Show the Race Day Guide beside the race\nRace Day Guide"},
      {57671, "Explain the pictures and marks of the list windows\nSymbols"},
      {57672, "Show the live results on a board for a second screen\nResults Board"},
      {57673, "Share the live results with phones at the field\nShare Live Results"},
      // --- application shell: start-up, frame and client window ---
      {324, "Would you like a shortcut to this program on you desktop"},
      {61464, "Z            "},
      {61465, "   E         "},
      {61466, "      L      "},
      {61468, "         T   "},
      {61469, "            A"},
      // About box (dialog 100).
      {6301, "ZELTA Pylon Race"},
      {6302, "Version 1.0.5"},
      // Our own texts: the save question, the race file dialog, the status line, a refused desktop open.
      {6303, "Save changes to %s?"},
      {6304, "Race files (*.rwr)"},
      {6306, "Ready"},
      {6307, "%s was not opened: close the open race first, then open it from the File menu."},
      {6308, "%s was not opened: finish the open dialog first, then open it from the File menu."},
      {6309, "%s is not a race file (*.rwr) and was not opened."},
      {6310,
       "The Race File %s was created by a newer version program than the one you are using.\n\nYou must "
       "upgrade your program to use this Race File.\n\nIt was not opened: the open race and the pilot "
       "roster stay as they are."},
      {6311,
       "Another ZELTARace is using the pilot roster in %s (process %s on %s).\n\nOnly one copy of the "
       "program may use a roster folder at a time: the pilots one copy registers would be lost when the "
       "other ends. Close the other copy first, or start this one in another folder."},
      // Help > Race Day Guide and Help > Symbols.
      {6312, "Race Day Guide"},
      {6313, "The Race Day Guide was not found: it is installed with the program as %s."},
      {6314, "Symbols"},
      {6315, "What the Pilots, Planes and Heats windows show"},
      {6316, "Pilots window: the row picture (the first that applies)"},
      {6317, "Ready to race: paid, waiver signed, a safety-checked plane, a channel of his own"},
      {6318, "The entry fee is not paid"},
      {6319, "The waiver is not signed"},
      {6320, "Disqualified: his points and low time show as 0"},
      {6321, "Inactive: not put into new heats"},
      {6322, "No primary plane registered"},
      {6323, "His primary plane has not passed the safety check"},
      {6324, "Another pilot of his class is on his radio channel"},
      {6325, "Another pilot of the race is on his radio channel"},
      {6326, "Pilots window: the Points and Low Time columns"},
      {6327,
       "Points from the class's complete rounds; they change when a round of the class is complete, "
       "not at each heat"},
      {6328,
       "Tied for an award place and flying off: F and his fly-off points (F0 until they are "
       "entered), then his points"},
      {6329, "The class's best clean time (no cuts, no breakout)"},
      {6330, "A breakout: the lap was flown faster than the class's breakout time"},
      {6331, "The class's best time, flown as a breakout"},
      {6332, "Planes window: the row picture"},
      {6333, "A primary plane, safety checked"},
      {6334, "A backup plane"},
      {6335, "Not safety checked"},
      {6336, "Heats window"},
      {6337, "The heat is flown: its results are stored"},
      {6338, "Heat cards: the lane's finish, time, cuts and points"},
      {6339, "Did not start: no points"},
      {6340, "Did not finish: no points"},
      {6341, "Two cuts or more: no points"},
      {6342, "Symbol"},
      {6343, "Meaning"},
      {6344, "The live results in html/live were not written: %s"},
      // --- list windows: column titles and the Heats window's row texts ---
      {154, "Description"},
      {166, "Color"},
      {170, "Lane %d"},
      {208, "Round.Heat"},
      {219, "Finish=%d Time=%s Cuts=%d Pts=%d %s "},
      {220, "DNS  Points=0 %s"},
      {221, "DNF Points=0 %s"},
      {237, "%d.%d %s"},
      {252, "Heat"},
      {259, "Max Cuts  Points=0 %s"},
      {389, "Multi Engine"},
      {390, "Engine"},
      // --- roster utility ---
      {101, "&About RosterTool..."},
      {6101, "Input Pilot File %s is empty"},
      {6102, "Export -> File %s created OK"},
      {6103, "Input CSV File %s is empty"},
      {6104, "Input line %d has less than %d items\n\nLine is discarded\n\nContinue ?"},
      {6105, "Input line %d has invalid Pilot ID\n\nLine is discarded\n\nContinue ?"},
      {6106, "Input line %d has invalid Pilot Last Name\n\nLine is discarded\n\nContinue ?"},
      {6107, "Input line %d has invalid Pilot First Name\n\nLine is discarded\n\nContinue ?"},
      {6108, "Input line %d has duplicate Pilot ID\n\nLine is discarded\n\nContinue ?"},
      {6109, "Import -> Pilot File %s created OK with %d Pilots"},
      {6110, "No valid pilots found in CSV file %s"},
      {6111, "Must enter input file name"},
      {6112, "Must enter output file name"},
      {6113, "Input file %s does not exist"},
      {6114, "Output file %s already exists\nDo you want to replace it ?"},
      {6115, "RosterTool Version 1.0"},
      {6116, "Input file %s cannot be read\n\n%s"},
      {6117, "Input Pilot File %s is damaged or is not a pilot file\n\n%s"},
      {6118, "Output file %s could not be written; nothing was changed\n\n%s"},
      {6119,
       "usage: RosterTool                      (dialogs)\n"
       "       RosterTool export IN.hlv OUT.csv [--force]\n"
       "       RosterTool import IN.csv OUT.hlv [--force] [--stop-on-error]\n"
       "       RosterTool --version\n"
       "\n"
       "  --force          replace OUT when it exists\n"
       "  --stop-on-error  stop the import at the first line that cannot be used\n"
       "                   (otherwise such lines are skipped)\n"
       "Exit status: 0 file written, 1 nothing written, 2 wrong command line.\n"},
      {6120, "unknown option %s"},
      {6121, "unknown operation \"%s\": use export or import"},
      {6122, "export and import take an input and an output file name"},
      {6123,
       "Input CSV File %s does not start with the roster's header line, so nothing was imported.\n\n"
       "The first line must hold the 14 column titles\n%s\nseparated by commas, semicolons or tabs."},
      // Roster utility (our own numbers): the captions of its dialogs.
      {6124, "RosterTool"},
      {6125, "Export"},
      {6126, "Import"},
      // Roster utility (our own numbers): UTF-8 lines and spreadsheet files.
      {6127, "Input line %d is not valid UTF-8 text\n\nLine is discarded\n\nContinue ?"},
      {6128, "Input spreadsheet %s cannot be read\n\n%s"},
      {6129,
       "Input spreadsheet %s does not start with the roster's titles, so nothing was imported.\n\n"
       "The first row of its first sheet must hold the 14 column titles\n%s"},
      {6130, "No valid pilots found in spreadsheet %s"},
      {6131,
       "Pilot %s has a control character in a text that %s cannot hold, so nothing was exported.\n\n"
       "Export to CSV or .xlsx instead, or remove the character in the roster."},
      {6132, "Output file %s is the input file\nChoose another output file"},
  };
  // Hands out the one map by reference, so no caller pays for a copy, and const, so no caller can
  // add or change a text after the build. Some entries are pieces meant to be joined to others,
  // and their leading line feeds, commas and spaces count: 271 to 275 each start with a line feed
  // and a dash to extend the list that 270 opens, and 751, 752 and 753 filled with 1, 2 and 4 join
  // to "Lane 1, lane 2 and lane 4". Trimming such a text would run the joined words together.
  return table;
}

}  // namespace

// Gives the text exactly as it stands in the table: Text(212) is "Round %d Heat %d", and the
// numbers go in only when it is passed through Format. An unknown number gives an empty string and
// never null, so the result can go straight into a std::string or into Format, both of which need
// a real pointer. The pointer leads to a string literal, so it stays valid for the whole run and
// must not be freed or written through. Texts 61714 and 61716 mark their places with %1 and %2,
// which printf does not understand, so those must be filled by other means than Format.
const char* Text(int id) {
  // The reference matters: with plain auto the whole map would be copied on every lookup.
  const auto& t = Table();
  // A lookup by find leaves an unknown number as an ordinary result to test for. The at function
  // would throw for it instead, and the square brackets do not compile on a const map because they
  // may insert. The lookup goes by hash, so the place of an entry in the list has no effect on it.
  auto it = t.find(id);
  // The test against end has to come before the entry is read, since end refers to no entry.
  // Text(502) finds its entry and returns "Silver"; Text(0) finds none, as 0 is not a key, and
  // returns the empty literal. That fits MsgText, where 0 marks a text that has no number.
  return it == t.end() ? "" : it->second;
}

// Works in two passes over the same arguments: the first only counts the bytes, the second writes
// them, so a result of any length an int can count fits without a fixed limit. The arguments must
// match the conversions in number, order and type, or the behaviour is undefined; the compiler
// cannot check this for a pattern looked up at run time. A %s takes a C string, so a std::string
// goes in through c_str(). A percent sign to be shown must be doubled in the pattern. For example,
// "html/%s_HeatCards_%02d.html" with "Club" and 3 gives "html/Club_HeatCards_03.html".
std::string Format(const char* fmt, ...) {
  // This list serves the measuring pass only. It reads the arguments as they were passed, after
  // the usual promotions: bool, char and short arrive as int and float as double, while a 64-bit
  // integer stays 64 bits wide and does not match a %d.
  va_list ap;
  // Must name the last parameter before the dots, so this line changes with the signature. That
  // parameter has to stay a plain pointer: with a reference, such as a const std::string&,
  // va_start is undefined.
  va_start(ap, fmt);
  // A second list is needed because a va_list can be walked once only; this one is kept back for
  // the writing pass.
  va_list ap2;
  // The copy has to be taken before the first vsnprintf call, while ap still stands at the first
  // argument. That call leaves ap in an unspecified state, so a copy taken after it, or a second
  // pass over ap itself, could read beyond the real arguments and print rubbish or crash. Plain
  // assignment is no substitute, because on some platforms va_list is an array type.
  va_copy(ap2, ap);
  // With a null buffer and size 0 nothing is written, and the call returns the length the full
  // text would have, without its terminating zero. "Round %d Heat %d" with 3 and 12 gives "Round 3
  // Heat 12", so n is 15. The count is in bytes, not letters: a pilot's name in UTF-8 with an
  // accented letter counts more than it shows. A negative value means the formatting failed, for
  // instance on a wide character that cannot be converted or a length beyond what an int holds.
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  // The measuring list is finished with here, and the copy stays usable because it is independent
  // of it. Each va_start and each va_copy needs its own va_end in this same function, so a return
  // added above this line would have to close both lists first.
  va_end(ap);
  // Starts empty and stays so unless the writing pass runs, which makes the empty string the
  // result for an empty pattern and for a failed measurement alike. A caller that must tell those
  // two apart cannot do it from the result.
  std::string out;
  // Lets through only a length that is worth writing. Zero needs no second pass, and a negative n
  // must not reach the casts below: -1 turned into size_t is the largest value there is, adding 1
  // wraps it to 0, and the buffer would be empty while the assignment asked for an enormous number
  // of bytes.
  if (n > 0) {
    // The extra byte is for the terminating zero that vsnprintf always writes within the size it
    // is given. For the 15 bytes of "Round 3 Heat 12" the buffer holds 16; with only 15 the text
    // would be cut to "Round 3 Heat 1" and the zero would take the place of the last digit. The
    // cast comes before the addition, so a length of INT_MAX does not overflow the int. The vector
    // frees the buffer at the end of the block.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    // Walks the untouched copy, so it meets the same arguments as the first pass and produces the
    // same n bytes; that is why its return value is not needed. This holds only while the strings
    // behind any %s stay unchanged between the two passes, so a caller must not pass text that
    // another thread may be editing. The size argument still bounds the write to the buffer in
    // every case.
    std::vsnprintf(buf.data(), buf.size(), fmt, ap2);
    // The length is given explicitly so that exactly n bytes are taken: the terminating zero stays
    // out of the string, and a zero byte inside the text, as a %c with the value 0 would produce,
    // does not end it early.
    out.assign(buf.data(), static_cast<size_t>(n));
  }
  // Stands outside the block so that the copy is closed on every way through, also when n was zero
  // or negative and the second pass never ran.
  va_end(ap2);
  // The caller gets a string of its own that refers to neither the pattern nor the arguments, so
  // temporaries passed in for a %s may go once the call is over.
  return out;
}

}  // namespace zelta
