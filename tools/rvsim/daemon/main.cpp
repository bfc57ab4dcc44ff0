// rvsimd: the simulated video server on the network. Foreground; log lines on
// standard output, failures on standard error; SIGINT or SIGTERM stops it.
#include <boost/asio.hpp>
#include <csignal>
#include <exception>
#include <iostream>

#include "generated/vpi_version.h"
#include "model/simulator.h"
#include "server/program_run.h"
#include "server/server.h"
#include "server/server_options.h"
#include "web/server_web_model.h"
#include "web/web_server.h"

namespace {

// Exit codes: 2 for bad options or configuration, 1 when a listener cannot start, and 0 after
// help, version or a signalled stop.
int Run(int argc, char** argv) {
  rvsimd::CommandLine line;
  std::string error;
  rvweb::WebOptions web;
  std::vector<char*> args;
  // The web options are split out first. The remaining arguments go to ParseCommandLine, and
  // whichever step failed supplies the message.
  if (!rvweb::SplitWebOptions(argc, argv, &web, &args, &error) ||
      !rvsimd::ParseCommandLine(static_cast<int>(args.size()), args.data(), &line, &error) ||
      !rvweb::CheckWebOptions(web, &error)) {
    std::cerr << "rvsimd: " << error << "\n" << rvsimd::kUsage << rvweb::WebOptionsHelp();
    return 2;
  }
  if (line.help) {
    std::cout << rvsimd::kUsage << rvweb::WebOptionsHelp();
    return 0;
  }
  if (line.version) {
    std::cout << "rvsimd " << VPI_VERSION_TEXT << "\n";
    return 0;
  }
  rvsim::Simulator sim;
  {
    // Configuration runs while sim.mutex is held.
    std::lock_guard<rvsim::ReadWriteLock> lock(sim.mutex);
    const bool ok = line.configFile.empty()
                        ? rvsim::Configure(sim, nullptr)
                        : rvsim::ConfigureFromFile(sim, line.configFile.c_str());
    if (!ok) {
      std::cerr << "rvsimd: " << line.configFile << ": " << sim.configError << "\n";
      return 2;
    }
  }
  // The hint of one says a single thread runs the context, so every handler runs on the thread
  // calling run().
  boost::asio::io_context context(1);
  rvsimd::Server server(context, sim, line.server, std::cout);
  if (!server.Start(&error)) {
    std::cerr << "rvsimd: " << error << "\n";
    return 1;
  }
  rvweb::ServerWebModel webModel(server);
  rvweb::WebServer webPort(context, webModel);
  // The web objects are constructed either way, but the port is only started when enabled.
  if (web.enabled && !webPort.Start(web, &error)) {
    std::cerr << "rvsimd: " << error << "\n";
    return 1;
  }
  // Ready: every listener is bound.
  std::cout << "rvsimd: listening on " << server.Address() << std::endl;
  if (web.enabled) {
    std::cout << "rvsimd: web page on http://" << web.listen << ":" << webPort.Port() << "/"
              << std::endl;
  }
  boost::asio::signal_set signals(context, SIGINT, SIGTERM);
  // The handler stops both listeners so that run() can return and the process can exit normally.
  signals.async_wait([&](const boost::system::error_code& failure, int number) {
    // An error means the wait was cancelled rather than a signal arriving.
    if (failure) return;
    std::cout << "rvsimd: stopping (signal " << number << ")" << std::endl;
    server.Stop();
    webPort.Stop();
  });
  context.run();
  std::cout << "rvsimd: stopped" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return rvsimd::RunProgram("rvsimd", &Run, argc, argv);
}
