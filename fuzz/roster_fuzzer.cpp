// Reads arbitrary bytes as a roster file. Any input must end in a roster or an
// error, never a crash; a roster that reads must write and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/Roster.h"

namespace zelta {

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  PilotList pilots;
  auto [status, error] = DecodeRoster(std::string(reinterpret_cast<const char*>(data), size), pilots);
  if (status != RosterReadStatus::Ok) {
    Check(pilots.empty() && !error.empty());
    return 0;
  }
  const std::string once = EncodeRoster(pilots);
  PilotList again;
  Check(DecodeRoster(once, again).status == RosterReadStatus::Ok);
  Check(again.size() == pilots.size());
  for (size_t i = 0; i < pilots.size(); ++i)
    Check(again[i]->Equal(*pilots[i]) && again[i]->category == pilots[i]->category);
  Check(EncodeRoster(again) == once);
  return 0;
}

}  // namespace zelta

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zelta::TestOneInput(data, size);
}
