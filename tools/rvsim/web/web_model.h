// What the web side asks of the simulator server: its state as JSON for the
// page and the event stream, and its controls. The server implements it over
// its model and session registry; every call takes the model's own lock, so
// the web side may call from the io_context's threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "model/controls.h"

namespace rvweb {

class WebModel {
 public:
  virtual ~WebModel() = default;

  // Where the model stands: `revision` moves on with every change of the wall,
  // the faults or the configuration; `calls` with every library call served
  // (the trace and the connections' last calls), also one that changed nothing.
  struct Changes {
    uint64_t revision;
    uint64_t calls;
  };
  virtual Changes Count() = 0;
  // Calls `wake` once, from the thread that makes it, at the first change of
  // Count() after this call; a later call replaces a wake not yet made and
  // null withdraws it. `wake` must be quick and must not call the model.
  virtual void WakeOnChange(std::function<void()> wake) = 0;
  // The wall and everything beside it, in the shape of StateJson (state_json.h).
  virtual nlohmann::json State() = 0;
  // The trace lines numbered `since` on, oldest first, at most `limit`
  // (TraceJson, state_json.h).
  virtual nlohmann::json TraceSince(uint64_t since, size_t limit) = 0;

  // The controls the REST API changes the model through: faults,
  // configuration and reset.
  virtual rvsim::Controls& SimControls() = 0;
};

}  // namespace rvweb
