/*
 * Produces the pilot list's cell texts and its order for each column. A PilotListOrder copies what
 * it compares into one key per pilot when it is built, so a later change to the race needs a new
 * object. For the points column it also ranks all pilots once, and Less then compares only those
 * ranks. ListedPilots picks the numbers, SortPilots orders them, and FinishOrder joins the two.
 * Pilot numbers start at 1, so pilot n sits at index n - 1.
 */
#include "scoring/PilotListOrder.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <tuple>

#include "common/Texts.h"
#include "race/HALVORaceDoc.h"
#include "scoring/NameOrder.h"
#include "scoring/RaceFigures.h"

namespace zelta {

namespace {

std::string Lower(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which the bytes of a
  // non-ASCII letter can be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// No low time ranks after every time.
int64_t TimeRank(int32_t total) { return total == 0 ? std::numeric_limits<int64_t>::max() : total; }

}  // namespace

// --- cell texts ---

std::string PilotPointsText(const HALVORaceDoc& race, int32_t n) {
  const HALVOPilot* pilot = race.PilotByNumber(n);
  if (!pilot) return {};
  if (pilot->dq != 0) return "0";
  const int32_t points = race.PilotPoints(n);
  // Fly-off 3 with 12 points shows "F3 12"; a flyOff of -1 means there is none to show.
  if (FlyOffInEffect(race) && pilot->flyOff != -1) return Format("F%d %d", pilot->flyOff, points);
  return std::to_string(points);
}

std::string PilotLowTimeText(const HALVORaceDoc& race, int32_t n) {
  const HALVOPilot* pilot = race.PilotByNumber(n);
  if (!pilot) return {};
  if (pilot->dq != 0) return "0:00.00";
  HALVOHeatTime t;
  const int code = race.PilotLowTime(n, t);
  HALVOHeatTime best;
  if (pilot->classIndex >= 0 && pilot->classIndex < kClassCount) {
    best = race.matrix.ClassMatrix(pilot->classIndex).BestCleanTime();
  }
  // A star marks the holder of the class's best clean time, B a breakout time.
  const bool star = t.total != 0 && t.total == best.total;
  const char* prefix = star ? (code == 2 ? "B* " : "* ") : (code == 2 ? "B " : "");
  return prefix + t.Text();
}

std::string PilotLaneText(const HALVORaceDoc& race, int32_t n) {
  if (!race.PilotByNumber(n)) return {};
  const int lane = PilotLane(race, n);
  // Lanes count from 0 inside, so lane 0 shows "1"; a negative lane shows one blank.
  return lane >= 0 ? std::to_string(lane + 1) : " ";
}

// --- order ---

PilotListOrder::PilotListOrder(const HALVORaceDoc& race, int column) : column_(column) {
  keys_.resize(race.pilots.size());
  for (size_t i = 0; i < race.pilots.size(); ++i) {
    Key& k = keys_[i];
    k.number = static_cast<int32_t>(i) + 1;
    const HALVOPilot* p = race.pilots[i].get();
    // An empty slot keeps its number and default key, so keys_ stays in step with race.pilots and
    // KeyOf can index by number.
    if (!p) continue;
    k.classIndex = p->classIndex;
    k.cls = p->cls;
    k.flyOff = p->flyOff;
    k.channel = p->channel;
    k.name = PersonSortKey(p->lastName, p->firstName);
    k.org = Lower(p->orgNumber);
    // Only the orders of these two columns read points and low time, so the other columns skip the
    // lookups.
    if (column == kColPoints || column == kColLowTime) {
      k.points = race.PilotPoints(k.number);
      HALVOHeatTime t;
      race.PilotLowTime(k.number, t);
      k.lowTime = t.total;
    }
    if (column == kColLane) k.lane = PilotLane(race, k.number);
  }
  // Has to follow the loop, since it ranks the filled keys.
  if (column == kColPoints) RankByFinish(FlyOffInEffect(race));
}

void PilotListOrder::RankByFinish(bool flyOffInEffect) {
  std::vector<const Key*> all;
  for (const Key& k : keys_) all.push_back(&k);
  std::sort(all.begin(), all.end(), [](const Key* a, const Key* b) {
    // Negating puts higher points first, and widening to 64 bits keeps the negation from
    // overflowing. The number as last item makes the order total.
    return std::tuple(a->classIndex, -int64_t{a->points}, a->number) <
           std::tuple(b->classIndex, -int64_t{b->points}, b->number);
  });
  auto byTime = [](const Key* a, const Key* b) {
    return std::tuple(TimeRank(a->lowTime), a->number) < std::tuple(TimeRank(b->lowTime), b->number);
  };
  auto byFlyOff = [](const Key* a, const Key* b) {
    return std::tuple(-int64_t{a->flyOff}, TimeRank(a->lowTime), a->number) <
           std::tuple(-int64_t{b->flyOff}, TimeRank(b->lowTime), b->number);
  };

  std::vector<const Key*> ordered;
  ordered.reserve(all.size());
  // Each pass takes one run of equal class and points, from g up to but not including end, and
  // settles the ties inside it.
  for (size_t g = 0; g < all.size();) {
    size_t end = g;
    while (end < all.size() && all[end]->classIndex == all[g]->classIndex &&
           all[end]->points == all[g]->points)
      ++end;
    std::vector<const Key*> withFlyOff, without;
    for (size_t i = g; i < end; ++i)
      (flyOffInEffect && all[i]->flyOff != -1 ? withFlyOff : without).push_back(all[i]);
    std::sort(withFlyOff.begin(), withFlyOff.end(), byFlyOff);
    std::sort(without.begin(), without.end(), byTime);
    // Merge the two runs by low time, each run keeping its own order.
    size_t f = 0, n = 0;
    while (f < withFlyOff.size() || n < without.size()) {
      // Pairwise rules could run in a circle, which std::sort does not allow. Take A with fly-off
      // 2 and time 900, B with fly-off 1 and time 700, C with no fly-off and time 800: A beats B
      // on fly-off, B beats C on time, C beats A on time. The merge compares C only with the head
      // of the fly-off run, A, and so gives C, A, B.
      const bool takeWithout =
          f == withFlyOff.size() || (n < without.size() && byTime(without[n], withFlyOff[f]));
      ordered.push_back(takeWithout ? without[n++] : withFlyOff[f++]);
    }
    g = end;
  }
  // Turns the list around, from pilot by rank to rank by pilot, so Less needs just two lookups.
  finishRank_.assign(keys_.size(), 0);
  for (size_t r = 0; r < ordered.size(); ++r) finishRank_[static_cast<size_t>(ordered[r]->number) - 1] = r;
}

const PilotListOrder::Key* PilotListOrder::KeyOf(int32_t n) const {
  return n >= 1 && static_cast<size_t>(n) <= keys_.size() ? &keys_[static_cast<size_t>(n) - 1] : nullptr;
}

bool PilotListOrder::operator()(int32_t a, int32_t b) const {
  const Key* ka = KeyOf(a);
  const Key* kb = KeyOf(b);
  // Numbers outside the race rank last, among themselves by number.
  if (!ka || !kb) return ka ? true : kb ? false : a < b;
  return Less(*ka, *kb);
}

bool PilotListOrder::Less(const Key& a, const Key& b) const {
  switch (column_) {
    case kColName:
      return std::tie(a.name, a.number) < std::tie(b.name, b.number);
    case kColClass:
      return std::tie(a.classIndex, a.name, a.number) < std::tie(b.classIndex, b.name, b.number);
    case kColPoints:
      return finishRank_[static_cast<size_t>(a.number) - 1] < finishRank_[static_cast<size_t>(b.number) - 1];
    case kColLowTime:
      // Pilots without a time come last within their class, the one with more points first.
      return std::tuple(a.classIndex, TimeRank(a.lowTime), -int64_t{a.points}, a.number) <
             std::tuple(b.classIndex, TimeRank(b.lowTime), -int64_t{b.points}, b.number);
    case kColChannel:
      return std::tie(a.channel, a.name, a.number) < std::tie(b.channel, b.name, b.number);
    case kColOrg:
      return std::tie(a.org, a.number) < std::tie(b.org, b.number);
    case kColLane:
      // A pilot without a lane has a negative one and so comes before lane 1.
      return std::tie(a.lane, a.number) < std::tie(b.lane, b.number);
    case kColNumber:
    default:
      return a.number < b.number;
  }
}

void SortPilots(const HALVORaceDoc& race, std::vector<int32_t>& numbers, int column) {
  // By reference: the sort copies its comparator, and this one holds a key per pilot.
  const PilotListOrder order(race, column);
  std::sort(numbers.begin(), numbers.end(), std::cref(order));
}

std::vector<int32_t> ListedPilots(const HALVORaceDoc& race, int classFilter) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < race.pilots.size(); ++i) {
    const HALVOPilot* p = race.pilots[i].get();
    // Empty slots and pilots of an invalid or unused class are left out whatever the filter; a
    // filter of -1 takes all the remaining classes.
    if (!p || p->classIndex < 0 || p->classIndex >= kClassCount || !race.ClassUsed(p->classIndex)) continue;
    if (classFilter != -1 && classFilter != p->classIndex) continue;
    out.push_back(static_cast<int32_t>(i) + 1);
  }
  return out;
}

std::vector<int32_t> FinishOrder(const HALVORaceDoc& race, int classFilter) {
  std::vector<int32_t> out = ListedPilots(race, classFilter);
  // The rank goes by class first, so without a filter the classes follow one another, each in its
  // own finish order.
  SortPilots(race, out, kColPoints);
  return out;
}

}  // namespace zelta
