// Tells a watcher once that the simulator changed: it asks to be woken, the
// next change wakes it, and it asks again when it has caught up. A change
// while nobody asked costs one atomic read.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

namespace rvsim {

class ChangeSignal {
 public:
  // `wake` runs once, on the thread of the first Raise after this call; it
  // must be quick and must not call back in. A later call replaces a wake not
  // yet made; null withdraws it (once this returns, it no longer runs).
  void WakeOnce(std::function<void()> wake);
  // Called after every change, with no lock of the simulator held.
  void Raise();

 private:
  std::atomic<bool> armed_{false};
  std::mutex mutex_;
  std::function<void()> wake_;
};

}  // namespace rvsim
