#include "model/change_signal.h"

namespace rvsim {

void ChangeSignal::WakeOnce(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(mutex_);
  wake_ = std::move(wake);
  armed_.store(wake_ != nullptr);
}

void ChangeSignal::Raise() {
  if (!armed_.load()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (wake_ == nullptr) return;
  armed_.store(false);
  const std::function<void()> wake = std::move(wake_);
  wake_ = nullptr;
  wake();  // under the lock, so that a withdrawal waits for it
}

}  // namespace rvsim
