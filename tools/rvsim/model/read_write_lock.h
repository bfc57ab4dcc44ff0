// A lock held whole by one writer or shared by many readers, in the shape of
// std::shared_mutex. A reader marks only its own thread's slot, so readers on
// two cores touch no common cache line unless a writer comes; a writer raises
// its flag, then waits for every slot to empty, and readers arriving
// meanwhile wait for it. Neither side may take it again while holding it.
#pragma once

#include <atomic>
#include <mutex>

#include "model/thread_slots.h"

namespace rvsim {

class ReadWriteLock {
 public:
  void lock();
  void unlock();
  void lock_shared();
  void unlock_shared();

 private:
  struct alignas(64) Slot {
    std::atomic<int> readers{0};
  };
  Slot slots_[kThreadSlots];
  alignas(64) std::atomic<bool> writing_{false};
  std::mutex writers_;  // held for as long as a writer holds the lock
};

}  // namespace rvsim
