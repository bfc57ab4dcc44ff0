/*
 * Reads the web port's options out of the program's arguments. SplitWebOptions walks argv and lets
 * TakeWebOption consume each web option together with its value, passing every other argument
 * through in order. CheckWebOptions then checks the options as a whole, and WebServer::Start calls
 * it again before binding.
 */
#include "web/web_options.h"

#include <cstdlib>

#include "web/request_guard.h"

namespace rvweb {
namespace {

bool ParsePort(const std::string& text, unsigned short* port) {
  // Five digits at most keeps strtol from overflowing; 99999 still passes here and is refused by
  // the bound below. Only digits are allowed, so there is no sign and no space, and "0" is
  // accepted.
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > 65535) return false;
  *port = static_cast<unsigned short>(value);
  return true;
}

}  // namespace

int TakeWebOption(const std::vector<std::string>& args, size_t index, WebOptions* options,
                  std::string* error) {
  const std::string& name = args[index];
  if (name != "--http-port" && name != "--http-listen" && name != "--http-name" &&
      name != "--token") {
    return 0;
  }
  // The following argument is taken as the value whatever it looks like, so "--token --http-port"
  // makes "--http-port" the token; an empty argument counts as missing.
  if (index + 1 >= args.size() || args[index + 1].empty()) {
    *error = name + " needs a value";
    return -1;
  }
  const std::string& value = args[index + 1];
  if (name == "--http-port") {
    if (!ParsePort(value, &options->port)) {
      *error = "--http-port takes a port from 0 to 65535";
      return -1;
    }
    // Only --http-port turns the web port on; the other options alone leave it off.
    options->enabled = true;
  } else if (name == "--http-listen") {
    options->listen = value;
  } else if (name == "--http-name") {
    // --http-name adds to the list each time it is given; the other options keep only their last
    // value.
    options->names.push_back(value);
  } else {
    options->token = value;
  }
  return 2;
}

bool SplitWebOptions(int argc, char** argv, WebOptions* options, std::vector<char*>* rest,
                     std::string* error) {
  const std::vector<std::string> args(argv, argv + argc);
  // `rest` starts with the program's name when there is one.
  rest->assign(argv, argv + (argc > 0 ? 1 : 0));
  for (size_t i = 1; i < args.size();) {
    const int taken = TakeWebOption(args, i, options, error);
    if (taken < 0) return false;
    if (taken == 0) rest->push_back(argv[i]);
    // Example: "prog --http-port 8080 -v" consumes two arguments at index 1, and `rest` becomes
    // {prog, -v}.
    i += taken == 0 ? 1 : static_cast<size_t>(taken);
  }
  return true;
}

bool CheckWebOptions(const WebOptions& options, std::string* error) {
  if (options.enabled && !IsLoopbackAddress(options.listen) && options.token.empty()) {
    *error = "--http-listen " + options.listen +
             " reaches beyond this machine: give --token TOKEN for the requests that change state";
    return false;
  }
  return true;
}

const char* WebOptionsHelp() {
  return "  --http-port PORT     serve the web page and REST API on PORT (0: any free port)\n"
         "  --http-listen ADDR   address of the web port (default 127.0.0.1)\n"
         "  --http-name NAME     a further name the browser may reach the web port by\n"
         "  --token TOKEN        state changes need 'Authorization: Bearer TOKEN'\n"
         "                       (required when ADDR is not loopback)\n";
}

}  // namespace rvweb
