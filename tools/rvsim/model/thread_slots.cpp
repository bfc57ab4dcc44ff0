/*
 * Assigns each thread a slot in arrival order, wrapping past kThreadSlots, and sums or zeroes
 * SpreadCount's per-slot counters.
 */
#include "model/thread_slots.h"

namespace rvsim {

size_t ThreadSlot() {
  static std::atomic<size_t> next{0};
  // The seventeenth thread wraps to slot 0.
  thread_local const size_t slot = next.fetch_add(1) % kThreadSlots;
  return slot;
}

int SpreadCount::Total() const {
  int total = 0;
  for (const Slot& slot : slots_) total += slot.value.load();
  return total;
}

void SpreadCount::Clear() {
  for (Slot& slot : slots_) slot.value.store(0);
}

}  // namespace rvsim
