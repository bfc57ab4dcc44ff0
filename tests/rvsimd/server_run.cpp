/*
 * Starts an rvsimd::Server on a thread of its own that runs the io_context, after resetting the
 * simulator. The destructor posts Stop onto that thread and then joins it, and Log reads the log
 * stream through OnServer on the same thread.
 */
#include "server_run.h"

#include <gtest/gtest.h>

namespace rvsimdtest {

// Port 0 lets the system pick a free loopback port, which Port() reports after Start; the short
// stall timeout keeps tests of stalled peers quick.
rvsimd::ServerOptions TestOptions() {
  rvsimd::ServerOptions options;
  options.port = 0;
  options.maxConnections = 8;
  options.stallTimeout = std::chrono::milliseconds(400);
  return options;
}

ServerRun::ServerRun(rvsimd::ServerOptions options) : server_(io_, sim_, options, log_) {
  {
    // The simulator is reset under its own lock before the server can accept anyone.
    std::lock_guard<rvsim::ReadWriteLock> lock(sim_.mutex);
    rvsim::Configure(sim_, nullptr);
  }
  std::string error;
  if (!server_.Start(&error)) ADD_FAILURE() << error;
  port_ = server_.Port();
  thread_ = std::thread([this] { io_.run(); });
}

ServerRun::~ServerRun() {
  // Stop runs on the io thread, and run() returns once no work is left, so the join below can
  // finish.
  boost::asio::post(io_, [this] { server_.Stop(); });
  thread_.join();
}

std::string ServerRun::Log() {
  return OnServer([this](rvsimd::Server&) { return log_.str(); });
}

}  // namespace rvsimdtest
