/*
 * Keeps one borrowed pointer to the installed clock, which must outlive its installation; null
 * selects systemClock.
 */
#include "common/Clock.h"

namespace zelta {

namespace {
SystemClock systemClock;
Clock* current = nullptr;
}  // namespace

Clock& CurrentClock() { return current ? *current : systemClock; }

Clock* SetCurrentClock(Clock* clock) {
  Clock* previous = current;
  current = clock;
  return previous;
}

}  // namespace zelta
