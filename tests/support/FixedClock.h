#pragma once
// A clock for tests: stands still until the test moves it.
#include <cstdint>

#include "common/Clock.h"

namespace zelta {

class FixedClock : public Clock {
 public:
  explicit FixedClock(int32_t t = 1000000000) : t_(t) {}
  int32_t Now() const override { return t_; }
  void Set(int32_t t) { t_ = t; }
  void Advance(int32_t s) { t_ += s; }

 private:
  int32_t t_;
};

}  // namespace zelta
