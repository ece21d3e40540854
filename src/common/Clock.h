#pragma once
// Seconds since 1970-01-01 00:00 UTC, behind a port so tests fix the time.
#include <cstdint>
#include <ctime>

namespace zelta {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int32_t Now() const = 0;
};

class SystemClock : public Clock {
 public:
  int32_t Now() const override { return static_cast<int32_t>(std::time(nullptr)); }
};

// The clock the records stamp times with. The program leaves the system clock
// in place; a test installs a FixedClock for the length of a test.
Clock& CurrentClock();
// Installs clock (nullptr: back to the system clock); returns the one it replaces.
Clock* SetCurrentClock(Clock* clock);
inline int32_t Now() { return CurrentClock().Now(); }

// Installs a clock for the lifetime of this object.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& c) : previous_(SetCurrentClock(&c)) {}
  ~ScopedClock() { SetCurrentClock(previous_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace zelta
