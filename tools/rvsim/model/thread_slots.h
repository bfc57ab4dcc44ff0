// Places of their own for threads that bump the same figure at once: each
// thread writes a cache line of its own, so calls running side by side on two
// cores do not hand one line back and forth.
#pragma once

#include <atomic>
#include <cstddef>

namespace rvsim {

constexpr size_t kThreadSlots = 16;

// This thread's place, 0 to kThreadSlots - 1, handed out to threads in turn
// when they first ask (two threads share one only beyond kThreadSlots).
size_t ThreadSlot();

// A count added to from many threads, each on its own slot.
class SpreadCount {
 public:
  void Add() { slots_[ThreadSlot()].value.fetch_add(1); }
  int Total() const;
  // Back to 0; no thread may Add meanwhile.
  void Clear();

 private:
  struct alignas(64) Slot {
    std::atomic<int> value{0};
  };
  Slot slots_[kThreadSlots];
};

}  // namespace rvsim
