#pragma once
// Seconds since 1970-01-01 00:00 UTC, behind a port so tests fix the time.
#include <cstdint>
#include <ctime>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int32_t Now() const = 0;
};

class SystemClock : public Clock {
 public:
  int32_t Now() const override { return static_cast<int32_t>(std::time(nullptr)); }
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(int32_t t = 1000000000) : t_(t) {}
  int32_t Now() const override { return t_; }
  void Set(int32_t t) { t_ = t; }
  void Advance(int32_t s) { t_ += s; }

 private:
  int32_t t_;
};
