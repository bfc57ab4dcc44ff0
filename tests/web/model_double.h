// A stand-in for the simulator server's model and its controls: windows,
// faults, trace and configuration the test sets, and a revision that moves
// on with each change.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "model/change_signal.h"
#include "model/rvsim_window.h"
#include "web/web_model.h"

namespace webtest {

class ModelDouble : public rvweb::WebModel, public rvsim::Controls {
 public:
  Changes Count() override { return {revision_, calls_}; }
  void WakeOnChange(std::function<void()> wake) override { changes_.WakeOnce(std::move(wake)); }
  nlohmann::json State() override;
  nlohmann::json TraceSince(uint64_t since, size_t limit) override;
  rvsim::Controls& SimControls() override { return *this; }

  bool Configure(const char* text, std::string* error) override;
  bool ConfigureWith(const rvsim::ServerConfig& config, std::string* error) override;
  std::string ConfigError() override { return ""; }
  bool CurrentConfig(rvsim::ServerConfig* config) override;
  bool Reset() override;
  bool AddFault(const rvsim::FaultSpec& fault) override;
  bool AddRandomFault(const std::string& function, int perMillion, int32_t result) override;
  bool ClearFaults() override;
  bool Faults(std::vector<rvsim::FaultSpec>* faults) override;
  bool FaultText(size_t max, std::string* text) override;
  bool SetTracing(bool) override { return true; }
  bool ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) override;
  bool ClearTrace() override;
  bool Stats(rvsim::SimStats* stats) override;
  bool Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) override;

  // Shows a live window with `caption` at `x`; a new revision.
  void ShowWindow(int32_t handle, int16_t x, const std::string& caption);
  // A call that changed nothing but the trace.
  void AddTraceLine(const std::string& line);
  std::vector<rvsim::FaultSpec> Faults();
  rvsim::ServerConfig Config();

 private:
  std::mutex mutex_;
  rvsim::ChangeSignal changes_;  // raised after each change, the lock let go
  std::atomic<uint64_t> revision_{1};
  std::atomic<uint64_t> calls_{0};
  std::vector<RvSimWindow> windows_;
  std::vector<rvsim::FaultSpec> faults_;
  std::vector<std::string> trace_;
  rvsim::ServerConfig config_ = rvsim::DefaultConfig();
};

}  // namespace webtest
