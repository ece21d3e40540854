/*
 * Turns a loaded race document into one JSON object and runs the race dump and re-save. Both
 * commands load through ReadRaceForCommand, which returns either a race or null with the exit
 * status set, and they pass that status on. The dump then lets WriteRaceJson call one writer per
 * section; each section writer opens and closes its own object or array, so its caller has to
 * write the key first.
 */
#include "racetool/RaceCommands.h"

#include <array>
#include <iostream>
#include <sstream>

#include "common/Files.h"
#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "race/RaceTexts.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVOPilot.h"
#include "race/records/HALVOPlane.h"
#include "race/records/HALVORound.h"
#include "racetool/Commands.h"
#include "racetool/PilotJson.h"
#include "racetool/StandingsJson.h"

namespace zelta {

namespace {

// Writes a list of numbers as one keyed member, so an object must be open. Arrays without a key,
// such as the inner channelQuan tables, have to be written by hand.
template <typename Container>
void IntArray(JsonWriter& w, std::string_view key, const Container& values) {
  w.Key(key);
  w.BeginArray(true);
  for (auto v : values) w.Int(v);
  w.EndArray();
}

void WriteSettings(JsonWriter& w, const HALVORaceDoc& r) {
  w.BeginObject();
  IntArray(w, "maxLanes", r.maxLanes);
  IntArray(w, "minLanes", r.minLanes);
  IntArray(w, "classUsed", r.classUsed);
  w.IntField("matrixType", r.matrixType);
  IntArray(w, "windowMenus", r.windowMenus);
  w.IntField("awardPlaces", r.awardPlaces);
  w.IntField("multiEngineBonus", r.multiEngineBonus);
  w.StringField("printFont", r.printFont);
  w.StringField("printTitleFont", r.printTitleFont);
  // Breakout times go out as their totals alone, whereas a heat lane's time also carries minutes,
  // seconds and hundredths.
  std::array<int32_t, 3> breakout{};
  for (int c = 0; c < 3; ++c) breakout[c] = r.breakout[c].total;
  IntArray(w, "breakout", breakout);
  w.IntField("format", r.format);
  IntArray(w, "channelLimit", r.channelLimit);
  w.IntField("fastPilotRegistration", r.fastPilotRegistration);
  w.IntField("printResolution", r.printResolution);
  w.IntField("colourPrinting", r.colourPrinting);
  w.IntField("pilotCardsPrinted", r.pilotCardsPrinted);
  w.IntField("reservedP", r.reservedP);
  w.IntField("tieGroups", r.tieGroups);
  w.IntField("resolveTiesByFlyOff", r.resolveTiesByFlyOff);
  w.IntField("raceFinished", r.raceFinished);
  w.IntField("heatScoring", r.heatScoring);
  w.IntField("saveReminder", r.saveReminder);
  w.IntField("max3Lanes", r.max3Lanes);
  w.IntField("heatCardPageBreak", r.heatCardPageBreak);
  w.IntField("heatCardLaneColours", r.heatCardLaneColours);
  w.EndObject();
}

void WritePilots(JsonWriter& w, const HALVORaceDoc& r) {
  w.BeginArray();
  // Points and low times by list position: that is the number heats seat.
  for (size_t i = 0; i < r.pilots.size(); ++i) {
    // Numbers start at 1, so pilots[0] is asked for as 1. The record's own number field is written
    // too, but it is not what the two lookups are given.
    const int32_t n = static_cast<int32_t>(i + 1);
    HALVOHeatTime low;
    // Fills low and returns its kind, so it has to run before low.total is written; low is
    // declared inside the loop so that no pilot inherits another's time.
    const int kind = r.PilotLowTime(n, low);
    w.BeginObject();
    WritePilotFields(w, *r.pilots[i]);
    w.IntField("points", r.PilotPoints(n));
    w.IntField("lowTime", low.total);
    w.IntField("lowTimeKind", kind);
    w.EndObject();
  }
  w.EndArray();
}

void WritePlanes(JsonWriter& w, const HALVORaceDoc& r) {
  w.BeginArray();
  for (const auto& p : r.planes) {
    w.BeginObject();
    w.IntField("number", p->number);
    w.IntField("pilot", p->pilot);
    w.IntField("backup", p->backup);
    w.StringField("type", p->type);
    w.StringField("colour", p->colour);
    w.StringField("engine", p->engine);
    w.IntField("safetyChecked", p->safetyChecked);
    w.IntField("multiEngine", p->multiEngine);
    w.IntField("format", p->format);
    w.EndObject();
  }
  w.EndArray();
}

void WriteHeat(JsonWriter& w, const HALVOHeat& h) {
  w.BeginObject();
  w.IntField("number", h.number);
  w.IntField("reserved", h.reserved);
  w.IntField("complete", h.complete);
  w.IntField("changeTime", h.changeTime);
  w.IntField("format", h.format);
  w.Key("lanes");
  w.BeginArray();
  // Every lane is written, seated or not, so the position in "lanes" is the lane index.
  for (int l = 0; l < HALVOHeat::kLanes; ++l) {
    const HALVOHeatTime& t = h.laneTime[l];
    w.BeginObject();
    w.IntField("pilot", h.lanePilot[l]);
    // The order is minutes, seconds, hundredths, total; the total is the stored one, not worked
    // out here from the other three.
    IntArray(w, "time", std::array<int32_t, 4>{t.minutes, t.seconds, t.hundredths, t.total});
    w.IntField("cuts", h.laneCuts[l]);
    w.IntField("points", h.lanePoints[l]);
    w.IntField("finish", h.laneFinish[l]);
    w.IntField("started", h.laneStarted[l]);
    w.IntField("finished", h.laneFinished[l]);
    w.IntField("breakout", h.laneBreakout[l]);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

void WriteClassMatrix(JsonWriter& w, const HALVOMatrix& m) {
  w.BeginObject();
  w.IntField("class", m.cls);
  w.IntField("lanesPerHeat", m.lanesPerHeat);
  w.IntField("roundCount", m.roundCount);
  w.IntField("buildTime", m.buildTime);
  w.IntField("changeTime", m.changeTime);
  w.IntField("heatSheetsPrinted", m.heatSheetsPrinted);
  w.IntField("heatCardsPrinted", m.heatCardsPrinted);
  w.IntField("format", m.format);
  w.IntField("bestCleanTime", m.BestCleanTime().total);
  w.Key("rounds");
  w.BeginArray();
  // Rounds and heats are held by pointer and dereferenced without a check, so neither list may
  // contain null.
  for (const auto& round : m.rounds) {
    w.BeginObject();
    w.IntField("number", round->number);
    w.IntField("heatCount", round->heatCount);
    w.IntField("valueA", round->valueA);
    w.IntField("valueB", round->valueB);
    w.IntField("valueC", round->valueC);
    w.IntField("valueD", round->valueD);
    w.IntField("format", round->format);
    w.Key("heats");
    w.BeginArray();
    for (const auto& heat : round->heats) WriteHeat(w, *heat);
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

void WriteMatrix(JsonWriter& w, const HALVORaceMatrix& m) {
  w.BeginObject();
  IntArray(w, "needsMatrix", m.needsMatrix);
  IntArray(w, "matrixed", m.matrixed);
  IntArray(w, "classPilotQuan", m.classPilotQuan);
  IntArray(w, "maxChannelQuan", m.maxChannelQuan);
  IntArray(w, "maxChannel", m.maxChannel);
  IntArray(w, "selected", m.selected);
  w.Key("channelQuan");
  w.BeginArray();
  for (const auto& table : m.channelQuan) {
    w.BeginArray(true);
    for (int32_t v : table) w.Int(v);
    w.EndArray();
  }
  w.EndArray();
  w.IntField("roundQuan", m.roundQuan);
  w.IntField("maxHeatsPerRound", m.maxHeatsPerRound);
  w.IntField("includeUnsignedWaiver", m.includeUnsignedWaiver);
  w.IntField("includeUnpaid", m.includeUnpaid);
  w.IntField("canMatrix", m.canMatrix);
  w.IntField("reserved", m.reserved);
  w.IntField("formatMark", m.formatMark);
  w.Key("classes");
  w.BeginArray();
  // One entry per class from 0 to kClassCount - 1, with no test for an unused class, so the array
  // index is the class number.
  for (int c = 0; c < kClassCount; ++c) WriteClassMatrix(w, m.ClassMatrix(c));
  w.EndArray();
  w.EndObject();
}

}  // namespace

void WriteRaceJson(JsonWriter& w, const HALVORaceDoc& race, const RaceJsonExtra& extra) {
  w.BeginObject();
  w.StringField("kind", "race");
  w.StringField("title", race.title);
  w.StringField("version", race.version);
  w.StringField("fileName", race.raceFileName);
  w.Key("settings");
  WriteSettings(w, race);
  w.Key("pilots");
  WritePilots(w, race);
  w.Key("planes");
  WritePlanes(w, race);
  w.Key("matrix");
  WriteMatrix(w, race.matrix);
  // An empty std::function throws when called, hence the test. The race object is still open here,
  // so extra must write keyed members and close whatever it opens.
  if (extra) extra(w, race);
  w.EndObject();
}

std::unique_ptr<HALVORaceDoc> ReadRaceForCommand(const std::string& path, int& status) {
  std::unique_ptr<HALVORaceDoc> race;
  auto [loaded, error] = HALVORaceDoc::Load(AbsolutePath(path), race);
  switch (loaded) {
    case HALVORaceDoc::LoadStatus::Ok:
      status = kExitOk;
      return race;
    case HALVORaceDoc::LoadStatus::NewerFormat:
      // Message 264 exactly as the race program shows it.
      std::cerr << error << '\n';
      status = kExitFailed;
      return nullptr;
    case HALVORaceDoc::LoadStatus::Failed:
      // Leaves the switch for the general failure below, where Fail gets the load error and its
      // result becomes the status.
      break;
  }
  status = Fail(error);
  return nullptr;
}

int DumpRace(const std::string& path) {
  int status = kExitOk;
  auto race = ReadRaceForCommand(path, status);
  if (!race) return status;
  // The JSON is gathered in memory first, so standard output gets nothing until the whole document
  // is finished.
  std::ostringstream json;
  JsonWriter w(json);
  WriteRaceJson(w, *race, WriteStandingsJson);
  w.Finish();
  std::cout << json.str();
  // Flushing before the test makes a write error that was still held back by the buffer show in
  // the stream state.
  std::cout.flush();
  return std::cout ? kExitOk : Fail("cannot write the output");
}

int ResaveRace(const std::string& in, const std::string& out) {
  int status = kExitOk;
  auto race = ReadRaceForCommand(in, status);
  if (!race) return status;
  // The same absolute path serves the save and the failure message, so the message names the file
  // that was really tried.
  const std::string target = AbsolutePath(out);
  Status saved = race->SaveAs(target);
  if (!saved.ok()) return Fail(FormatText(race_text::kRaceNotSaved, target.c_str(), saved.message().c_str()));
  return kExitOk;
}

}  // namespace zelta
