/*
 * Puts the Controls interface over one Simulator held by reference. Each control forwards to the
 * free function of the same purpose in sim_controls, passing the wrapped simulator. Configure and
 * ConfigureWith pass on that function's success. Every other control that returns a bool reports
 * true, handing back any value through its out parameter.
 */
#include "model/local_controls.h"

#include "model/sim_controls.h"

namespace rvsim {

bool LocalControls::Configure(const char* text, std::string* error) {
  return Reconfigure(sim_, text, error);
}

bool LocalControls::ConfigureWith(const ServerConfig& config, std::string* error) {
  return Reconfigure(sim_, config, error);
}

std::string LocalControls::ConfigError() {
  // The rvsim:: qualification is needed because inside the class the unqualified name would find
  // this member first and fail to match the free function's arguments; calls such as Reconfigure
  // and FaultList have no member of that name and need none.
  return rvsim::ConfigError(sim_);
}

bool LocalControls::CurrentConfig(ServerConfig* config) {
  *config = rvsim::CurrentConfig(sim_);
  return true;
}

bool LocalControls::Reset() {
  rvsim::Reset(sim_);
  return true;
}

bool LocalControls::AddFault(const FaultSpec& fault) {
  rvsim::AddFault(sim_, fault);
  return true;
}

bool LocalControls::AddRandomFault(const std::string& function, int perMillion, int32_t result) {
  rvsim::AddRandomFault(sim_, function, perMillion, result);
  return true;
}

bool LocalControls::ClearFaults() {
  rvsim::ClearFaults(sim_);
  return true;
}

bool LocalControls::Faults(std::vector<FaultSpec>* faults) {
  *faults = FaultList(sim_);
  return true;
}

bool LocalControls::FaultText(size_t max, std::string* text) {
  *text = rvsim::FaultText(sim_, max);
  return true;
}

bool LocalControls::SetTracing(bool on) {
  rvsim::SetTracing(sim_, on);
  return true;
}

bool LocalControls::ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) {
  *text = TraceSlice(sim_, offset, max, total);
  return true;
}

bool LocalControls::ClearTrace() {
  rvsim::ClearTrace(sim_);
  return true;
}

bool LocalControls::Stats(SimStats* stats) {
  *stats = rvsim::Stats(sim_);
  return true;
}

bool LocalControls::Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) {
  *windows = WallSnapshot(sim_, revision);
  return true;
}

}  // namespace rvsim
