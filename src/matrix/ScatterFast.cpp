// The roll search without copying the meeting table. Every order is a rotation
// of the identity, so a lane's order is kept as its shift. A candidate adds one
// to exactly the L x (L-1) x H entries of its own heats, each entry once, so
// its table differs from the saved one only there: for any value v,
//   count_candidate(v) = count_saved(v) - touched(v) + touched(v - 1)
// where touched(v) counts the candidate's entries whose saved value is v. The
// entries a lane pair (a, b) touches depend only on the difference of the two
// shifts, so touched() is a sum of one small histogram per lane pair, built
// once per roll. The marks and the counts at the marks then cost a few
// additions per candidate, and the choices are those of the literal search.
#include <algorithm>
#include <vector>

#include "matrix/Scatter.h"

namespace zelta {

namespace {

class FastRollSearch : public RollSearch {
 public:
  void Start(int lanes, int heats) override {
    lanes_ = lanes;
    heats_ = heats;
    slots_ = lanes * heats;
    candidates_ = lanes <= 2 ? 0 : lanes == 3 ? heats : heats * heats;
    std::fill(std::begin(shift_), std::end(shift_), 0);
    counts_.assign(static_cast<size_t>(slots_) * static_cast<size_t>(slots_), 0);
    histogram_.assign(4, 0);
    for (int i = 0; i < slots_; ++i) {
      for (int j = 0; j < slots_; ++j) {
        int32_t v = 0;
        if (i / heats == j / heats)
          v = -1;
        else if (i % heats == j % heats)
          v = 1;
        counts_[Index(i, j)] = v;
        if (v >= 0) ++histogram_[static_cast<size_t>(v)];
      }
    }
    pairs_.clear();
    for (int a = 0; a < lanes; ++a)
      for (int b = a + 1; b < lanes; ++b) pairs_.push_back({a, b});
    FindRange();
  }

  void NextRoll() override {
    if (candidates_ == 0) {
      // Each of the three passes turns the live order of lane 2 once.
      shift_[1] = (shift_[1] + 3) % heats_;
      return;
    }
    int base[4] = {shift_[0], (shift_[1] + 1) % heats_, shift_[2], shift_[3]};
    ListCandidates(base);
    BuildPairHistograms();

    // Pass 1: the lowest and highest entry over every candidate's table.
    int lowMark = candidates_;
    int highMark = 0;
    for (int k = 0; k < candidates_; ++k) {
      const int* d = &diffs_[static_cast<size_t>(k) * pairs_.size()];
      int candidateLow = Saved(minValue_) > Touched(d, minValue_) ? minValue_ : minValue_ + 1;
      int candidateHigh = Touched(d, maxValue_) > 0 ? maxValue_ + 1 : maxValue_;
      lowMark = std::min(lowMark, candidateLow);
      highMark = std::max(highMark, candidateHigh);
    }

    // Pass 2: fewest entries at the high mark, then at the low mark; the first wins.
    int best = -1, fewestAtHigh = 64, fewestAtLow = 64;
    int fallback = -1, fallbackHigh = 0, fallbackLow = 0;
    for (int k = 0; k < candidates_; ++k) {
      const int* d = &diffs_[static_cast<size_t>(k) * pairs_.size()];
      int atHigh = Candidate(d, highMark);
      int atLow = Candidate(d, lowMark);
      if (atHigh < fewestAtHigh || (atHigh == fewestAtHigh && atLow < fewestAtLow)) {
        fewestAtHigh = atHigh;
        fewestAtLow = atLow;
        best = k;
      }
      if (fallback < 0 || atHigh < fallbackHigh || (atHigh == fallbackHigh && atLow < fallbackLow)) {
        fallback = k;
        fallbackHigh = atHigh;
        fallbackLow = atLow;
      }
    }
    if (best < 0) best = fallback;

    // Pass 3: take the best candidate's orders and meetings.
    shift_[1] = base[1];
    shift_[2] = shift2_[static_cast<size_t>(best)];
    shift_[3] = shift3_[static_cast<size_t>(best)];
    for (int h = 0; h < heats_; ++h) {
      for (int a = 0; a < lanes_; ++a) {
        for (int b = 0; b < lanes_; ++b) {
          if (a == b) continue;
          int32_t& v = counts_[Index(a * heats_ + Order(a, h), b * heats_ + Order(b, h))];
          --histogram_[static_cast<size_t>(v)];
          ++v;
          if (static_cast<size_t>(v) >= histogram_.size()) histogram_.resize(static_cast<size_t>(v) + 4, 0);
          ++histogram_[static_cast<size_t>(v)];
        }
      }
    }
    FindRange();
  }

  int Order(int lane, int heat) const override { return (heat + shift_[lane]) % heats_; }
  int32_t Meetings(int a, int b) const override { return counts_[Index(a, b)]; }

 private:
  struct Pair {
    int a, b;
  };

  size_t Index(int i, int j) const {
    return static_cast<size_t>(i) * static_cast<size_t>(slots_) + static_cast<size_t>(j);
  }

  // With one lane every entry is -1 and there is no range; such a class has
  // no candidates, so the range is never used.
  void FindRange() {
    const int size = static_cast<int>(histogram_.size());
    minValue_ = 0;
    while (minValue_ < size && histogram_[static_cast<size_t>(minValue_)] == 0) ++minValue_;
    maxValue_ = size - 1;
    while (maxValue_ > 0 && histogram_[static_cast<size_t>(maxValue_)] == 0) --maxValue_;
    if (minValue_ == size) minValue_ = maxValue_ = 0;
  }

  // The candidates in the order the literal search walks them: lane 4 turns
  // once per candidate and lane 3 with it whenever lane 4 comes back to its
  // first position; with three lanes lane 3 turns once per candidate.
  void ListCandidates(const int (&base)[4]) {
    const size_t k = static_cast<size_t>(candidates_);
    shift2_.resize(k);
    shift3_.resize(k);
    diffs_.resize(k * pairs_.size());
    int s2 = base[2], s3 = base[3];
    for (int c = 0; c < candidates_; ++c) {
      if (c > 0) {
        if (lanes_ == 3) {
          s2 = (s2 + 1) % heats_;
        } else {
          s3 = (s3 + 1) % heats_;
          if (s3 == 0) s2 = (s2 + 1) % heats_;
        }
      }
      shift2_[static_cast<size_t>(c)] = s2;
      shift3_[static_cast<size_t>(c)] = s3;
      const int s[4] = {base[0], base[1], s2, s3};
      for (size_t p = 0; p < pairs_.size(); ++p)
        diffs_[static_cast<size_t>(c) * pairs_.size() + p] =
            (s[pairs_[p].b] - s[pairs_[p].a] + heats_) % heats_;
    }
  }

  // For each lane pair and shift difference d, how many of the entries that
  // pair would touch hold each value: position i of lane a meets position
  // i + d of lane b, counted in both directions.
  void BuildPairHistograms() {
    width_ = maxValue_ + 1;
    pairHist_.assign(pairs_.size() * static_cast<size_t>(heats_) * static_cast<size_t>(width_), 0);
    for (size_t p = 0; p < pairs_.size(); ++p) {
      const int a = pairs_[p].a, b = pairs_[p].b;
      for (int d = 0; d < heats_; ++d) {
        int32_t* hist = &pairHist_[(p * static_cast<size_t>(heats_) + static_cast<size_t>(d)) *
                                   static_cast<size_t>(width_)];
        for (int i = 0; i < heats_; ++i) {
          const int j = (i + d) % heats_;
          ++hist[counts_[Index(a * heats_ + i, b * heats_ + j)]];
          ++hist[counts_[Index(b * heats_ + j, a * heats_ + i)]];
        }
      }
    }
  }

  int Saved(int value) const {
    return value >= 0 && value < static_cast<int>(histogram_.size()) ? histogram_[static_cast<size_t>(value)]
                                                                     : 0;
  }

  int Touched(const int* diffs, int value) const {
    if (value < 0 || value >= width_) return 0;
    int sum = 0;
    for (size_t p = 0; p < pairs_.size(); ++p)
      sum += pairHist_[(p * static_cast<size_t>(heats_) + static_cast<size_t>(diffs[p])) *
                           static_cast<size_t>(width_) +
                       static_cast<size_t>(value)];
    return sum;
  }

  // Entries of the candidate's table equal to value.
  int Candidate(const int* diffs, int value) const {
    return Saved(value) - Touched(diffs, value) + Touched(diffs, value - 1);
  }

  int lanes_ = 0, heats_ = 0, slots_ = 0, candidates_ = 0;
  int shift_[4] = {0, 0, 0, 0};
  std::vector<int32_t> counts_;
  std::vector<int32_t> histogram_;  // entries of the table (not -1) by value
  int minValue_ = 0, maxValue_ = 0;
  std::vector<Pair> pairs_;
  std::vector<int> shift2_, shift3_, diffs_;
  std::vector<int32_t> pairHist_;
  int width_ = 0;
};

}  // namespace

std::unique_ptr<RollSearch> MakeFastRollSearch() { return std::make_unique<FastRollSearch>(); }

}  // namespace zelta
