#include "model/read_write_lock.h"

#include <thread>

namespace rvsim {

void ReadWriteLock::lock() {
  writers_.lock();
  writing_.store(true);
  for (Slot& slot : slots_) {
    while (slot.readers.load() != 0) std::this_thread::yield();
  }
}

void ReadWriteLock::unlock() {
  writing_.store(false);
  writers_.unlock();
}

void ReadWriteLock::lock_shared() {
  Slot& slot = slots_[ThreadSlot()];
  slot.readers.fetch_add(1);
  if (!writing_.load()) return;
  // A writer is in or on its way: step back and queue behind it.
  slot.readers.fetch_sub(1);
  std::lock_guard<std::mutex> queue(writers_);
  slot.readers.fetch_add(1);
}

void ReadWriteLock::unlock_shared() {
  slots_[ThreadSlot()].readers.fetch_sub(1);
}

}  // namespace rvsim
