// The web side's view of the network server: its simulator and its client
// connections. Called on the thread that runs the server's io_context, as
// the server's session list lives there.
#pragma once

#include "model/local_controls.h"
#include "server/server.h"
#include "web/web_model.h"

namespace rvweb {

class ServerWebModel : public WebModel {
 public:
  explicit ServerWebModel(rvsimd::Server& server)
      : server_(server), controls_(server.simulator()) {}
  ~ServerWebModel() override;  // withdraws a wake standing

  Changes Count() override;
  void WakeOnChange(std::function<void()> wake) override;
  nlohmann::json State() override;
  nlohmann::json TraceSince(uint64_t since, size_t limit) override;
  rvsim::Controls& SimControls() override { return controls_; }

 private:
  rvsimd::Server& server_;
  rvsim::LocalControls controls_;  // over the server's simulator
};

}  // namespace rvweb
