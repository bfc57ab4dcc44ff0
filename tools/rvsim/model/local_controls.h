// The controls of the simulator in this process: the Controls interface over
// a Simulator (the library's own, or the network server's), each control
// under the simulator's lock.
#pragma once

#include "model/controls.h"
#include "model/simulator.h"

namespace rvsim {

class LocalControls : public Controls {
 public:
  explicit LocalControls(Simulator& sim) : sim_(sim) {}

  bool Configure(const char* text, std::string* error) override;
  bool ConfigureWith(const ServerConfig& config, std::string* error) override;
  std::string ConfigError() override;
  bool CurrentConfig(ServerConfig* config) override;
  bool Reset() override;
  bool AddFault(const FaultSpec& fault) override;
  bool AddRandomFault(const std::string& function, int perMillion, int32_t result) override;
  bool ClearFaults() override;
  bool Faults(std::vector<FaultSpec>* faults) override;
  bool FaultText(size_t max, std::string* text) override;
  bool SetTracing(bool on) override;
  bool ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) override;
  bool ClearTrace() override;
  bool Stats(SimStats* stats) override;
  bool Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) override;

 private:
  Simulator& sim_;
};

}  // namespace rvsim
