// Reads arbitrary bytes as a race file. Any input must end in a race or an
// error, never a crash; every query must answer for any pilot number; a race
// that reads must write a file that reads back and writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/HALVORaceDoc.h"
#include "race/records/HALVOHeat.h"
#include "race/records/HALVOMatrix.h"
#include "race/records/HALVORound.h"

namespace zelta {

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}

// Every number a query may be asked about: the list positions, the numbers
// the records carry and the lanes hold, and a few outside every list.
void AskEverything(const HALVORaceDoc& doc) {
  auto ask = [&](int32_t n) {
    HALVOHeatTime t;
    doc.PilotPoints(n);
    int kind = doc.PilotLowTime(n, t);
    Check(kind == 0 || kind == 2);
    Check(kind == 0 || t.total != 0);  // a breakout is always a kept time
    doc.PilotByNumber(n);
    doc.PlaneByNumber(n);
  };
  for (int32_t n : {-1, 0, INT32_MAX, INT32_MIN}) ask(n);
  for (size_t i = 0; i <= doc.pilots.size() + 1; ++i) ask(static_cast<int32_t>(i));
  for (const auto& p : doc.pilots) ask(p->number);
  for (int c = 0; c < 3; ++c) {
    for (const auto& r : doc.matrix.ClassMatrix(c).rounds)
      for (const auto& h : r->heats)
        for (int32_t lane : h->lanePilot) ask(lane);
    (void)doc.matrix.ClassMatrix(c).BestCleanTime();
    doc.PilotsInClass(c);
    doc.ClassUsed(c);
  }
  doc.AllRacingComplete();
  doc.SingleClassRace();
  for (int type = 400; type <= 407; ++type) doc.MenuForViewType(type);
}
}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<HALVORaceDoc> doc;
  auto [status, error] = HALVORaceDoc::Decode(std::string(reinterpret_cast<const char*>(data), size), doc);
  if (status != HALVORaceDoc::LoadStatus::Ok) {
    Check(!doc && !error.empty());
    return 0;
  }
  Check(doc && doc->menusReady);
  AskEverything(*doc);
  const std::string once = doc->Encode();
  std::unique_ptr<HALVORaceDoc> again;
  Check(HALVORaceDoc::Decode(once, again).status == HALVORaceDoc::LoadStatus::Ok);
  Check(again->pilots.size() == doc->pilots.size() && again->planes.size() == doc->planes.size());
  for (size_t i = 0; i < doc->pilots.size(); ++i) Check(again->pilots[i]->Equal(*doc->pilots[i]));
  Check(again->version == "105");
  Check(again->Encode() == once);
  return 0;
}

}  // namespace zelta

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zelta::TestOneInput(data, size);
}
