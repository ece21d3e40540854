// RaceTool report: writes one report of a race file into its html folder
// without dialogs. The options stand for what the dialogs would ask; each
// dialog keeps its own default where an option is absent.
#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceTexts.h"
#include "race/records/Classes.h"
#include "racetool/Commands.h"
#include "racetool/Options.h"
#include "racetool/RaceCommands.h"
#include "reports/HeatReports.h"
#include "reports/PilotReports.h"
#include "scoring/PilotListOrder.h"

namespace zelta {

namespace {

enum class Kind { HeatSheets, HeatCards, ChangedHeatCards, HeatResults, PilotList, PilotCards };

struct KindInfo {
  const char* name;
  Kind kind;
  std::set<std::string> options;  // the options that stand for this report's dialogs
};

// The table is static and const, so the KindInfo pointer that Parse stores in ReportOptions stays
// valid. An option handled in Parse must also be listed here, or Parse refuses it first.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {"heat-sheets",
       Kind::HeatSheets,
       {"--classes", "--filter", "--begin", "--end", "--date", "--icons", "--wing-flags"}},
      {"heat-cards",
       Kind::HeatCards,
       {"--classes", "--filter", "--begin", "--end", "--date", "--no-start-card"}},
      {"changed-heat-cards",
       Kind::ChangedHeatCards,
       {"--classes", "--filter", "--begin", "--end", "--date", "--no-start-card"}},
      {"heat-results", Kind::HeatResults, {"--classes", "--filter", "--begin", "--end", "--date", "--pilot"}},
      {"pilot-list", Kind::PilotList, {"--filter", "--sort", "--columns", "--icons"}},
      {"pilot-cards", Kind::PilotCards, {"--filter", "--sort", "--rounds", "--only-changed"}},
  };
  return kinds;
}

// Options that take no value. Parse checks this set before it calls Value, so a flag leaves the
// next word alone: in "--icons my.race" the second word is read as the race file.
const std::set<std::string> kFlags = {"--icons", "--no-start-card", "--only-changed"};

// The command the messages name: "report", or "print", which writes the same pages.
std::string commandName = "report";

// An empty optional means the option was absent and the dialog's control is left as it is. The
// numbers in begin, end, pilot and rounds stay text because they are entered with SetText.
struct ReportOptions {
  const KindInfo* kind = nullptr;
  std::string file;
  std::optional<std::array<bool, kClassCount>> classes;
  int filter = -1;
  std::optional<std::string> begin, end, date, pilot, rounds;
  bool icons = false;
  std::optional<int> wing;
  bool noStartCard = false;
  int sort = kColPoints;                       // the Pilots window's first sort column
  std::optional<std::array<bool, 7>> columns;  // Pilots window columns 1-6 shown
  bool onlyChanged = false;
};

// The position in the list is the column number, so "points" gives 3 and "lane" gives 7. The order
// has to agree with kColPoints and the other sort columns that PilotsWindowRows takes.
int SortColumn(const std::string& name) {
  static const char* const kNames[] = {"name",    "number",  "class", "points",
                                       "lowtime", "channel", "org",   "lane"};
  for (int i = 0; i < 8; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

// Shares the numbering of SortColumn but keeps 1 to 6, so "name" (0) and "lane" (7) can be sorted
// by yet not picked as columns.
int ColumnByName(const std::string& name) {
  const int c = SortColumn(name);
  return c >= 1 && c <= 6 ? c : -1;
}

int Parse(const CommandArgs& args, ReportOptions& o) {
  OptionReader in(args, commandName, 1);
  if (args.empty()) return in.Usage("no report kind given");
  for (const KindInfo& k : Kinds()) {
    if (args[0] == k.name) o.kind = &k;
  }
  if (o.kind == nullptr) {
    return in.Usage(
        "unknown report \"" + args[0] +
        "\" (use heat-sheets, heat-cards, changed-heat-cards, heat-results, pilot-list or pilot-cards)");
  }
  while (in.Next()) {
    if (!in.IsOption()) {
      if (!o.file.empty()) return in.Usage("only one race file can be given");
      o.file = in.Word();
      continue;
    }
    const std::string word = in.Name();
    if (!o.kind->options.count(word)) {
      // Tells a misplaced option from an unknown one: "--sort" with heat-sheets gives "--sort does
      // not apply to heat-sheets", since another report lists it.
      const bool known = std::any_of(Kinds().begin(), Kinds().end(),
                                     [&](const KindInfo& k) { return k.options.count(word) != 0; });
      return in.Usage(known ? word + " does not apply to " + o.kind->name : "unknown option " + word);
    }
    // Compared by name without the value, so "--end 3 --end=4" is refused too.
    if (!in.FirstTime()) return in.Usage(word + " is given twice");
    if (kFlags.count(word)) {
      if (in.HasInlineValue()) return in.Usage(word + " takes no value");
      if (word == "--icons") o.icons = true;
      if (word == "--no-start-card") o.noStartCard = true;
      if (word == "--only-changed") o.onlyChanged = true;
      continue;
    }
    const std::optional<std::string> value = in.Value();
    if (!value) return in.Usage(word + " needs a value");
    const std::string& v = *value;

    if (word == "--classes") {
      // Starts with all false and marks the named classes, so those left out are to be unticked;
      // naming a class twice changes nothing.
      std::array<bool, kClassCount> classes{};
      for (const std::string& name : SplitList(v)) {
        const int c = ClassByName(name);
        if (c < 0) return in.Usage("unknown class \"" + name + "\" in --classes (use bronze, silver, gold)");
        classes[static_cast<size_t>(c)] = true;
      }
      o.classes = classes;
    } else if (word == "--filter") {
      // Here -1 stands for all classes, but ClassByName also returns it for an unknown name, so
      // the check below has to look at the text as well.
      o.filter = v == "all" ? -1 : ClassByName(v);
      if (v != "all" && o.filter < 0)
        return in.Usage("--filter takes all, bronze, silver or gold, not \"" + v + "\"");
    } else if (word == "--begin" || word == "--end" || word == "--pilot" || word == "--rounds") {
      // Also catches a forgotten value: in "--begin --end 3" the word "--end" is taken as the
      // value and refused.
      if (!WholeNumber(v)) return in.Usage(word + " needs a whole number, not \"" + v + "\"");
      (word == "--begin" ? o.begin : word == "--end" ? o.end : word == "--pilot" ? o.pilot : o.rounds) = v;
    } else if (word == "--date") {
      o.date = v;
    } else if (word == "--wing-flags") {
      if (v == "left")
        o.wing = PrintHeatsForm::kWingNoseLeft;
      else if (v == "up")
        o.wing = PrintHeatsForm::kWingNoseUp;
      else if (v == "none")
        o.wing = PrintHeatsForm::kWingNone;
      else
        return in.Usage("--wing-flags takes left, up or none, not \"" + v + "\"");
    } else if (word == "--sort") {
      o.sort = SortColumn(v);
      if (o.sort < 0)
        return in.Usage("--sort takes name, number, class, points, lowtime, channel, org or lane");
    } else if (word == "--columns") {
      std::array<bool, 7> columns{};
      // An empty value, as in "--columns=", hides all six columns. It must skip SplitList, which
      // would return one empty piece that ColumnByName refuses.
      if (!v.empty()) {
        for (const std::string& name : SplitList(v)) {
          const int c = ColumnByName(name);
          if (c < 0)
            return in.Usage("unknown column \"" + name +
                            "\" in --columns (use number, class, points, lowtime, channel, org)");
          columns[static_cast<size_t>(c)] = true;
        }
      }
      o.columns = columns;
    }
  }
  if (o.file.empty()) return in.Usage("no race file given");
  return kExitOk;
}

// Every message goes to standard error; every question is answered Yes.
class ReportPrompter : public Prompter {
 public:
  // A message with just an Ok button asks nothing, so no answer is noted for it. For OkCancel the
  // agreeing answer is Ok; other button sets get Yes.
  MsgAnswer Message(MsgIcon, MsgButtons buttons, const MsgText& msg) override {
    std::cerr << msg.text << '\n';
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    std::cerr << "RaceTool: answered Yes\n";
    return buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
  }
};

// Plays the dialogs from the options. A dialog shown a second time (its
// check refused an entry, or a warning sent it back) is cancelled: the
// message has been shown and the report is not written.
class OptionDirector {
 public:
  OptionDirector(const ReportOptions& o, bool printNow) : o_(o), printNow_(printNow) {}

  // The callbacks capture this and read the options by reference, so the director and its
  // ReportOptions must outlive the returned ReportUi.
  ReportUi Ui() {
    ReportUi ui;
    ui.disposition = Once<HtmlDispositionForm>([this](HtmlDispositionForm& f) {
      f.SetChecked(printNow_ ? HtmlDispositionForm::kPrintNow : HtmlDispositionForm::kKeepFiles, true);
      return true;
    });
    ui.reminder = Once<PrintReminderForm>([](PrintReminderForm&) { return true; });
    ui.onlyChanged = Once<PrintOnlyChangedForm>([this](PrintOnlyChangedForm& f) {
      // WriteReport reads this afterwards to learn whether the only-changed choice was offered at
      // all.
      onlyChangedShown_ = true;
      const Kind k = o_.kind->kind;
      f.SetChecked(PrintOnlyChangedForm::kOnlyChanged,
                   k == Kind::ChangedHeatCards || (k == Kind::PilotCards && o_.onlyChanged));
      return true;
    });
    ui.heatPrintType = Once<HeatPrintTypeForm>([this](HeatPrintTypeForm& f) {
      f.SetChecked(o_.kind->kind == Kind::HeatResults ? HeatPrintTypeForm::kHeatResults
                                                      : HeatPrintTypeForm::kHeatCards,
                   true);
      return true;
    });
    ui.detailPilot = Once<DetailPilotForm>([this](DetailPilotForm& f) {
      if (o_.pilot) f.SetText(DetailPilotForm::kPilotNumber, *o_.pilot);
      return true;
    });
    ui.printHeats = Once<PrintHeatsForm>([this](PrintHeatsForm& f) { return FillPrintHeats(f); });
    ui.selectPilotPrint =
        Once<SelectPilotPrintForm>([this](SelectPilotPrintForm& f) { return FillSelectPilot(f); });
    ui.roundCount = Once<RoundCountForm>([this](RoundCountForm& f) {
      if (o_.rounds) f.SetText(RoundCountForm::kRounds, *o_.rounds);
      return true;
    });
    return ui;
  }

  bool OnlyChangedShown() const { return onlyChangedShown_; }

 private:
  template <typename F>
  std::function<DialogResult(F&)> Once(std::function<bool(F&)> fill) {
    // The form's type name is the key, so each kind of dialog is filled once per director, and a
    // further one is cancelled without calling fill. A director therefore serves a single report.
    return [this, fill](F& form) {
      if (!shown_.insert(typeid(F).name()).second) return DialogResult::Cancel;
      return fill(form) ? DialogResult::Ok : DialogResult::Cancel;
    };
  }

  // Returns false so that a fill method can return it directly, which Once turns into Cancel.
  bool Refuse(const std::string& what) {
    std::cerr << "RaceTool " << commandName << ": " << what << '\n';
    return false;
  }

  bool FillPrintHeats(PrintHeatsForm& f) {
    if (o_.classes) {
      for (int c = 0; c < kClassCount; ++c) {
        const bool want = (*o_.classes)[static_cast<size_t>(c)];
        // A box already in the wanted state is not touched, so a class whose box cannot be changed
        // leads to a refusal only when the option asks for the other state.
        if (f.ClassChecked(c) == want) continue;
        if (!f.SetChecked(PrintHeatsForm::ClassControl(c), want)) {
          return Refuse(ClassName(c) + (want ? " cannot be printed: the class has no rounds to print here"
                                             : " is the class of the pilot and cannot be left out"));
        }
      }
    }
    if (o_.begin) f.SetText(PrintHeatsForm::kBeginRound, *o_.begin);
    if (o_.end) f.SetText(PrintHeatsForm::kEndRound, *o_.end);
    if (o_.date) f.SetText(PrintHeatsForm::kPrintDate, *o_.date);
    if (o_.icons && !f.SetChecked(PrintHeatsForm::kIcons, true)) {
      return Refuse("--icons needs a race set for a colour printer");
    }
    if (o_.wing) {
      // Indexed by the wing value from Parse, so the order must match kWingNoseLeft, kWingNoseUp
      // and kWingNone.
      static const int kRadios[] = {PrintHeatsForm::kNoseLeft, PrintHeatsForm::kNoseUp,
                                    PrintHeatsForm::kNoWingFlags};
      f.SetChecked(kRadios[*o_.wing], true);
    }
    if (o_.noStartCard) f.SetChecked(PrintHeatsForm::kStartCard, false);
    return true;
  }

  bool FillSelectPilot(SelectPilotPrintForm& f) {
    if (o_.columns) {
      // All six are set, so a column that was not named is switched off rather than left at its
      // default.
      for (int c = 1; c <= 6; ++c)
        f.SetChecked(SelectPilotPrintForm::ColumnControl(c), (*o_.columns)[static_cast<size_t>(c)]);
    }
    if (o_.icons && !f.SetChecked(SelectPilotPrintForm::kIcons, true)) {
      return Refuse("--icons needs a race set for a colour printer");
    }
    return true;
  }

  const ReportOptions& o_;
  const bool printNow_;
  std::set<std::string> shown_;
  bool onlyChangedShown_ = false;
};

}  // namespace

int RunReport(const CommandArgs& args) {
  std::vector<std::string> written;
  return WriteReport(args, "report", false, written);
}

int WriteReport(const CommandArgs& args, const char* command, bool printNow,
                std::vector<std::string>& written) {
  // Has to be set before Parse, whose messages read it. Parse checks the whole command line before
  // the race file is opened.
  commandName = command;
  ReportOptions o;
  if (int status = Parse(args, o); status != kExitOk) return status;

  int status = kExitOk;
  std::unique_ptr<HALVORaceDoc> race = ReadRaceForCommand(o.file, status);
  if (!race) return status;

  ReportPrompter prompter;
  OptionDirector director(o, printNow);
  const ReportUi ui = director.Ui();
  ReportContext ctx{*race, prompter, ui};
  ctx.pictures = ProgramDataFolder("img");
  // The stamps a report makes are saved right after it, so the pages go in
  // place only when that save can go: a failed run changes nothing.
  ctx.canSaveRace = [&race] { return CheckCanSave(race->path); };
  const Kind kind = o.kind->kind;
  ReportOutcome outcome;
  if (kind == Kind::PilotList || kind == Kind::PilotCards) {
    // The listing needs the window state with its sort column; the cards take just the filtered
    // and sorted rows.
    PilotsWindowState window;
    window.sortColumn = o.sort;
    window.rows = PilotsWindowRows(*race, o.filter, o.sort);
    outcome = kind == Kind::PilotList ? PrintPilotListing(ctx, window) : PrintPilotCards(ctx, window.rows);
  } else {
    HeatsWindowState window;
    // The heat reports other than sheets share the cards mode; the director's answers to the print
    // type and only-changed dialogs tell them apart.
    window.displayMode = kind == Kind::HeatSheets ? kHeatSheetsMode : kHeatCardsMode;
    window.classFilter = o.filter;
    window.rows = HeatsWindowRows(*race, o.filter);
    outcome = PrintHeats(ctx, window);
  }

  // Printed before the outcome is judged, so the paths appear even when a later step fails.
  for (const std::string& path : outcome.written) std::cout << path << '\n';
  std::cout.flush();
  // The core's message on standard error has said why; no page was touched.
  if (outcome.end == ReportEnd::Nothing) return kExitOk;
  if (outcome.end != ReportEnd::Written) return Fail("the report was not written");
  // Without the dialog, the wish for changed cards alone had no effect. The pages exist, so this
  // is a note and the run goes on to the save.
  if ((kind == Kind::ChangedHeatCards || (kind == Kind::PilotCards && o.onlyChanged)) &&
      !director.OnlyChangedShown()) {
    std::cerr << "RaceTool " << commandName
              << ": these cards were never printed before, so every card was written\n";
  }
  // An unmodified race is not rewritten. A failed save makes the command fail although the pages
  // are already in place.
  if (race->modified) {
    Status saved = race->Save();
    if (!saved.ok())
      return Fail(FormatText(race_text::kRaceNotSaved, race->path.c_str(), saved.message().c_str()));
  }
  // Filled last, so the caller gets paths only after the race was saved or needed no save.
  written = outcome.written;
  return kExitOk;
}

}  // namespace zelta
