/*
 * Puts the WebModel interface over a running rvsimd server. Counts, the wall, faults and
 * configuration are read through a LocalControls built over the server's simulator, the connection
 * list comes from the server's sessions, and trace lines come from rvsim::TraceSince. State()
 * builds one JSON snapshot from all of these, and TraceSince() returns a page of lines together
 * with the number to ask for next.
 */
#include "web/server_web_model.h"

#include "model/sim_controls.h"
#include "web/state_json.h"

namespace rvweb {

using nlohmann::json;

ServerWebModel::~ServerWebModel() {
  // Passing null withdraws any wake still standing, so it cannot be made after the model is gone.
  server_.simulator().changes.WakeOnce(nullptr);
}

WebModel::Changes ServerWebModel::Count() {
  rvsim::SimStats stats{};
  controls_.Stats(&stats);
  return {stats.revision, static_cast<uint64_t>(stats.callCount)};
}

void ServerWebModel::WakeOnChange(std::function<void()> wake) {
  server_.simulator().changes.WakeOnce(std::move(wake));
}

json ServerWebModel::State() {
  uint64_t revision = 0;
  std::vector<RvSimWindow> wall;
  // The revision comes from the same call as the windows, so the two match each other.
  controls_.Wall(&wall, &revision);
  json windows = json::array();
  for (const RvSimWindow& window : wall) windows.push_back(WindowJson(window));
  json connections = json::array();
  for (const rvsimd::SessionInfo& session : server_.sessions()) {
    connections.push_back({{"peer", session.peer},
                           {"handles", session.handles},
                           {"lastCall", session.lastCall},
                           {"calls", session.callsServed}});
  }
  std::vector<rvsim::FaultSpec> rules;
  controls_.Faults(&rules);
  json faults = json::array();
  for (const rvsim::FaultSpec& fault : rules) faults.push_back(FaultJson(fault));
  rvsim::ServerConfig config;
  controls_.CurrentConfig(&config);
  uint64_t traceNext = 0;
  // Asking from UINT64_MAX for zero lines returns no lines and only fills `traceNext`.
  rvsim::TraceSince(server_.simulator(), UINT64_MAX, 0, &traceNext);
  return {{"revision", revision}, {"windows", windows},           {"connections", connections},
          {"faults", faults},     {"config", ConfigJson(config)}, {"traceNext", traceNext}};
}

json ServerWebModel::TraceSince(uint64_t since, size_t limit) {
  uint64_t next = 0;
  json calls = json::array();
  for (const rvsim::TraceLine& line : rvsim::TraceSince(server_.simulator(), since, limit, &next)) {
    calls.push_back({{"seq", line.seq}, {"line", line.line}});
  }
  if (!calls.empty()) next = calls.back()["seq"].get<uint64_t>() + 1;
  return {{"since", since}, {"next", next}, {"calls", calls}};
}

}  // namespace rvweb
