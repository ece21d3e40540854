#pragma once
// A race in a scratch folder with its "html" folder, built by hand: pilots
// with one plane each, rounds of heats with chosen lanes, results written
// straight into the heats. A Director plays the report dialogs from a script.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Files.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "reports/HeatReports.h"
#include "reports/PilotReports.h"
#include "support/FailingFileOps.h"
#include "support/FixedClock.h"
#include "support/FormDirector.h"
#include "support/MessageNumbers.h"
#include "support/ScratchFolder.h"

namespace zelta {

constexpr int kBronze = 0, kSilver = 1, kGold = 2;

class ReportRace {
 public:
  // 2023-11-15 12:00 UTC: the same date in every time zone from -11 to +11.
  static constexpr int32_t kNow = 1'700'049'600;

  explicit ReportRace(bool withHtmlFolder = true) {
    race.saveReminder = 0;
    race.title = "Spring Fly-In";
    race.path = dir / "Spring Race.rwr";
    race.printFont = "Arial";
    race.printTitleFont = "Times";
    race.breakout[kBronze].SetParts(2, 5, 0);
    race.breakout[kSilver].SetParts(1, 45, 0);
    race.breakout[kGold].SetParts(1, 25, 0);
    if (withHtmlFolder) MakeHtmlFolder("html");
  }

  // Every picture a report may show, except the sponsors (a report shows
  // those only when they are there).
  static std::vector<std::string> PictureNames() {
    std::vector<std::string> names = {"finish.jpg",       "ZELTA_LOGO.jpg", "waiver.jpg",  "money.jpg",
                                      "disqualified.jpg", "inactive.jpg",   "noplane.jpg", "unsafe.jpg",
                                      "redradio.jpg",     "yelradio.jpg"};
    for (const char* f : {"HC_L%d.jpg", "WFL%d.jpg", "WFLL%d.jpg", "WFLC%d.jpg", "WFLCL%d.jpg"}) {
      for (int lane = 1; lane <= 4; ++lane) names.push_back(Format(f, lane));
    }
    return names;
  }
  // The html folder under the given name, with its "img" folder of pictures.
  void MakeHtmlFolder(const std::string& name) const {
    std::filesystem::create_directories(dir / (name + "/img"));
    for (const std::string& picture : PictureNames()) dir.Write(name + "/img/" + picture, "picture");
  }

  std::string Html(const std::string& name) const { return dir / ("html/" + name); }
  std::string ReadHtml(const std::string& name) const { return dir.Read("html/" + name); }
  // The page files in the html folder, sorted by name.
  std::vector<std::string> HtmlFiles() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir / "html")) {
      if (e.is_regular_file()) out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Every file of the html folder, work files too, with its bytes (the
  // pictures' folder is not a page).
  std::map<std::string, std::string> HtmlContents() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir / "html")) {
      if (!e.is_regular_file()) continue;
      out[e.path().filename().string()] = dir.Read("html/" + e.path().filename().string());
    }
    return out;
  }

  int32_t AddPilot(int cls, int32_t channel, const std::string& first = "", const std::string& last = "") {
    const int32_t n = static_cast<int32_t>(race.pilots.size()) + 1;
    auto p = std::make_unique<HALVOPilot>(n);
    p->firstName = first.empty() ? "Pilot" + std::to_string(n) : first;
    p->lastName = last.empty() ? "Last" + std::to_string(n) : last;
    p->ama = std::to_string(100000 + n);
    p->cls = cls;
    p->classIndex = cls;
    p->channel = channel;
    p->paid = 1;
    p->waiver = 1;
    auto plane = std::make_unique<HALVOPlane>();
    plane->number = static_cast<int32_t>(race.planes.size()) + 1;
    plane->pilot = n;
    plane->safetyChecked = 1;
    p->planeSlots[0] = plane->number;
    p->planeCount = 1;
    race.planes.push_back(std::move(plane));
    race.pilots.push_back(std::move(p));
    if (cls >= 0 && cls <= 2) race.classUsed[static_cast<size_t>(cls)] = 1;
    return n;
  }
  HALVOPilot& Pilot(int32_t n) { return *race.PilotByNumber(n); }

  // Adds a round of heats (lane pilots, 0 = empty) to the class matrix and
  // marks the class matrixed and built now.
  HALVORound* AddRound(int cls, const std::vector<std::array<int32_t, 4>>& heats) {
    HALVOMatrix& m = race.matrix.ClassMatrix(cls);
    if (m.classIndex != cls) m.SetClass(cls);
    race.matrix.matrixed[static_cast<size_t>(cls)] = 1;
    m.buildTime = Now();
    m.changeTime = Now();
    HALVORound* r = m.AddRound(std::make_unique<HALVORound>());
    for (const auto& lanes : heats) {
      auto h = std::make_unique<HALVOHeat>();
      for (int i = 0; i < 4; ++i) h->lanePilot[i] = lanes[static_cast<size_t>(i)];
      HALVOHeat* added = r->AddHeat(std::move(h));
      added->round = r;
    }
    return r;
  }
  // Rounds of `perRound` heats of four consecutive pilots numbered from `first`.
  void AddRounds(int cls, int rounds, int perRound, int32_t first) {
    for (int r = 0; r < rounds; ++r) {
      std::vector<std::array<int32_t, 4>> heats;
      for (int h = 0; h < perRound; ++h) {
        const int32_t p = first + 4 * h;
        heats.push_back({p, p + 1, p + 2, p + 3});
      }
      AddRound(cls, heats);
    }
  }
  HALVOHeat& Heat(int cls, int round, int heat) {
    return *race.matrix.ClassMatrix(cls)
                .RoundAt(static_cast<size_t>(round))
                ->HeatAt(static_cast<size_t>(heat));
  }
  // A placed lane with its finish, time (hundredths), cuts and points.
  static void Placed(HALVOHeat& h, int lane, int32_t finish, int32_t time, int32_t cuts, int32_t points) {
    h.laneFinish[lane] = finish;
    h.laneTime[lane].SetTotal(time);
    h.laneCuts[lane] = cuts;
    h.lanePoints[lane] = points;
  }
  void Complete(HALVOHeat& h) { h.complete = Now(); }
  void CompleteRound(int cls, int round) {
    for (auto& h : race.matrix.ClassMatrix(cls).RoundAt(static_cast<size_t>(round))->heats) Complete(*h);
  }

  ScratchFolder dir;
  FixedClock clock{kNow};
  ScopedClock scopedClock{clock};
  HALVORaceDoc race;
  NumberCheckingPrompter prompter;
};

// A disk that fills up while the nth page file of a report is written (the
// nth file made in the html folder); every other file goes through.
inline FailingFileOps PageDiskFull(int page) {
  return FailingFileOps({.op = FailingFileOps::Op::Write,
                         .error = ENOSPC,
                         .onwards = true,
                         .inFile = "/html/",
                         .inFileNth = page});
}

// Plays the report dialogs: each showing of a form takes the next scripted
// step of its kind. Every step may look at the form as shown and edit it.
struct Director : FormDirector {
  FormSteps<HtmlDispositionForm> disposition;
  FormSteps<PrintReminderForm> reminder;
  FormSteps<PrintOnlyChangedForm> onlyChanged;
  FormSteps<HeatPrintTypeForm> heatPrintType;
  FormSteps<DetailPilotForm> detailPilot;
  FormSteps<PrintHeatsForm> printHeats;
  FormSteps<SelectPilotPrintForm> selectPilotPrint;
  FormSteps<RoundCountForm> roundCount;

  ReportUi Ui() {
    ReportUi ui;
    ui.disposition = Player(disposition);
    ui.reminder = Player(reminder);
    ui.onlyChanged = Player(onlyChanged);
    ui.heatPrintType = Player(heatPrintType);
    ui.detailPilot = Player(detailPilot);
    ui.printHeats = Player(printHeats);
    ui.selectPilotPrint = Player(selectPilotPrint);
    ui.roundCount = Player(roundCount);
    return ui;
  }

  // "Keep Files for Manual Print" on the disposition dialog.
  void KeepFiles() {
    disposition.push_back([](HtmlDispositionForm& f) {
      f.SetChecked(HtmlDispositionForm::kKeepFiles, true);
      return DialogResult::Ok;
    });
  }
};

template <typename F>
std::function<DialogResult(F&)> Ok() {
  return [](F&) { return DialogResult::Ok; };
}
template <typename F>
std::function<DialogResult(F&)> Cancel() {
  return [](F&) { return DialogResult::Cancel; };
}

}  // namespace zelta
