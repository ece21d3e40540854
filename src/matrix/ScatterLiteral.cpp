// The roll search written out plainly, one full table copy and scan per
// candidate. It is slow on purpose: tests and the benchmark hold the fast
// search to exactly its choices.
#include <algorithm>
#include <vector>

#include "matrix/Scatter.h"

namespace zelta {

namespace {

// Moves each pilot one heat earlier and the first to the last heat: 0 1 2 3 becomes 1 2 3 0.
// Entries past the heat count stay put.
void RotateLeft(int* order, int heats) {
  if (heats > 0) std::rotate(order, order + 1, order + heats);
}

class LiteralRollSearch : public RollSearch {
 public:
  // Sized once for the largest class, 256 slots squared; a smaller class uses the front of each
  // table, with its own slot count as the row length.
  LiteralRollSearch()
      : counts_(kMaxSlots * kMaxSlots), saved_(kMaxSlots * kMaxSlots), candidate_(kMaxSlots * kMaxSlots) {}

  void Start(int lanes, int heats) override {
    lanes_ = lanes;
    heats_ = heats;
    slots_ = lanes * heats;
    // Lane 1 stays fixed and lane 2 turns one step per roll, so the candidates are the turns of
    // the remaining lanes: 8 heats give 8 with three lanes and 64 with four.
    candidates_ = lanes <= 2 ? 0 : lanes == 3 ? heats : heats * heats;
    for (int l = 0; l < 4; ++l)
      for (int h = 0; h < kMaxHeatsPerRound; ++h) order_[l][h] = h;
    for (int i = 0; i < slots_; ++i) {
      for (int j = 0; j < slots_; ++j) {
        int32_t v = 0;
        if (i / heats == j / heats)
          v = -1;
        else if (i % heats == j % heats)
          v = 1;
        // With 4 heats, slot 1 gets -1 against slot 2 (same lane), 1 against slot 5 (same
        // position) and 0 against slot 6.
        counts_[Index(i, j)] = v;
      }
    }
  }

  // Walks the same candidates three times from the same saved state: pass 1 finds the lowest and
  // highest meeting counts over all of them, pass 2 picks the best, and pass 3 replays up to that
  // one and keeps it.
  void NextRoll() override {
    const int n2 = slots_ * slots_;
    std::copy_n(counts_.begin(), n2, saved_.begin());
    CopyOrders(savedOrder_, order_);

    int lowMark = candidates_;
    int highMark = 0;
    int best = -1;
    // Best by the same rule with no starting marks, used when no candidate
    // beats the starting marks of 64.
    int fallback = -1, fallbackHigh = 0, fallbackLow = 0;

    for (int pass = 1; pass <= 3; ++pass) {
      CopyOrders(work_, savedOrder_);
      if (candidates_ > 0)
        RotateLeft(work_[1], heats_);
      else
        RotateLeft(order_[1], heats_);
      int fewestAtHigh = 64, fewestAtLow = 64;

      for (int k = 0; k < candidates_; ++k) {
        // Each candidate starts from the saved counts; otherwise the meetings of the one before
        // would add up.
        std::copy_n(saved_.begin(), n2, candidate_.begin());
        if (k > 0) {
          if (lanes_ == 3) {
            RotateLeft(work_[2], heats_);
          } else if (lanes_ == 4) {
            RotateLeft(work_[3], heats_);
            // Works like an odometer: lane 3 steps when lane 4 comes back to position 0, so heats
            // * heats steps try every combination once, whatever the starting turn.
            if (work_[3][0] == 0) RotateLeft(work_[2], heats_);
          }
        }
        // Counts each meeting in both directions. Leaving out a == b keeps the same-lane entries
        // at -1, which the scans below rely on.
        for (int h = 0; h < heats_; ++h)
          for (int a = 0; a < lanes_; ++a)
            for (int b = 0; b < lanes_; ++b)
              if (a != b) candidate_[Index(a * heats_ + work_[a][h], b * heats_ + work_[b][h])] += 1;

        if (pass == 1) {
          for (int e = 0; e < n2; ++e) {
            if (candidate_[e] == -1) continue;
            if (candidate_[e] < lowMark) lowMark = candidate_[e];
            if (candidate_[e] > highMark) highMark = candidate_[e];
          }
        } else if (pass == 2) {
          int atHigh = 0, atLow = 0;
          for (int e = 0; e < n2; ++e) {
            if (candidate_[e] == -1) continue;
            if (candidate_[e] == highMark) ++atHigh;
            if (candidate_[e] == lowMark) ++atLow;
          }
          // Fewest pairs at the highest count matters first, and strict comparison lets the
          // earliest candidate win a tie. In roll 2 with 4 lanes and 8 heats, candidate 0 has 48
          // entries at 2; candidate 19, with turns 0, 1, 2 and 3, is the first with none and wins.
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
        } else {
          std::copy_n(candidate_.begin(), n2, counts_.begin());
          CopyOrders(order_, work_);
          // Stopping here leaves the best candidate as the last one copied.
          if (k == best) break;
        }
      }
      if (pass == 2 && best < 0) best = fallback;
    }
  }

  int Order(int lane, int heat) const override { return order_[lane][heat]; }
  int32_t Meetings(int a, int b) const override { return counts_[Index(a, b)]; }

 private:
  size_t Index(int i, int j) const {
    return static_cast<size_t>(i) * static_cast<size_t>(slots_) + static_cast<size_t>(j);
  }
  static void CopyOrders(int (&to)[4][kMaxHeatsPerRound], const int (&from)[4][kMaxHeatsPerRound]) {
    std::copy(&from[0][0], &from[0][0] + 4 * kMaxHeatsPerRound, &to[0][0]);
  }

  int lanes_ = 0, heats_ = 0, slots_ = 0, candidates_ = 0;
  std::vector<int32_t> counts_, saved_, candidate_;
  // order_ is the current roll, savedOrder_ the roll before it, from which each pass restarts, and
  // work_ the candidate being tried.
  int order_[4][kMaxHeatsPerRound] = {};
  int savedOrder_[4][kMaxHeatsPerRound] = {};
  int work_[4][kMaxHeatsPerRound] = {};
};

}  // namespace

std::unique_ptr<RollSearch> MakeLiteralRollSearch() { return std::make_unique<LiteralRollSearch>(); }

}  // namespace zelta
