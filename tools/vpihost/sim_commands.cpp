// Console commands that reach the simulator's own controls.
#include <fstream>
#include <sstream>

#include "core/video_library.h"
#include "vpihost/console.h"
#include "vpihost/init_file.h"
#include "vpihost/result_names.h"

namespace vpihost {

// True only when the simulator loaded and every control outside the network set was bound.
bool Console::SimulatorUsable() {
  return libraries_.hasSimulator;
}

// The controls go to the server the current station's file names: the
// simulator in this process, or a server on the network, whose state is
// then what the command shows and changes.
bool Console::AimSimulatorControls(std::string* error) {
  if (!SimulatorUsable()) {
    *error = "the simulator is not loaded";
    return false;
  }
  const SimulatorControls& sim = libraries_.simulator;
  // Without a network mode, the controls already act on this process's simulator.
  if (sim.useServer == nullptr) return true;
  const std::string file = InitFileName(session_.station());
  const std::string host = HostNameInFile(file);
  // A file with no accepted HostName passes null. A zero result goes on silently, a positive one
  // prints the server the controls now reach, and a negative one fails.
  const int aimed = sim.useServer(host.empty() ? nullptr : host.c_str());
  if (aimed == 0) return true;
  if (aimed > 0) {
    out_ << "  (video server " << sim.serverName() << ")\n";
    return true;
  }
  *error = std::string("the video server ") + sim.serverName() + " (" + file + ") does not answer";
  // The controls are handed back to this process before failing, as they are between commands.
  ReleaseSimulatorControls();
  return false;
}

// Between commands the controls are this process's own again, so the
// driver calls' bad-handle count is taken where those calls are served.
void Console::ReleaseSimulatorControls() {
  if (libraries_.simulator.useServer != nullptr) libraries_.simulator.useServer(nullptr);
}

LineOutcome Console::Trace(const CommandLine& line) {
  // Only a lone "clear" clears; any other argument is a usage error.
  if (line.args.size() == 1 && line.args[0] == "clear") {
    libraries_.simulator.clearTrace();
    out_ << "trace cleared\n";
    return LineOutcome::kDone;
  }
  if (!line.args.empty()) return InputError("usage: trace [clear]");
  // The trace is newline-separated text; each line is one call, printed indented, and the line
  // count decides the empty note.
  std::istringstream trace(libraries_.simulator.trace());
  int count = 0;
  for (std::string call; std::getline(trace, call); ++count) out_ << "  " << call << "\n";
  if (count == 0) out_ << "  (no library call since the trace was cleared)\n";
  return LineOutcome::kDone;
}

namespace {

// The names a fault rule may aim at: the library's functions, or "*".
bool IsFaultTarget(const std::string& name) {
  if (name == "*") return true;
  for (const char* function : kVideoFunctionNames) {
    if (name == function) return true;
  }
  return false;
}

}  // namespace

LineOutcome Console::FaultList() {
  // Read the same way as the trace: one rule per line.
  std::istringstream rules(libraries_.simulator.faults());
  int count = 0;
  for (std::string rule; std::getline(rules, rule); ++count) out_ << "  " << rule << "\n";
  if (count == 0) out_ << "  (no fault rule stands)\n";
  return LineOutcome::kDone;
}

LineOutcome Console::RandomFault(const CommandLine& line) {
  long long perMillion = 0;
  long long result = 0;
  // args[0] is "random", so 3 or 4 words give FUNCTION PER_MILLION [RESULT]; RESULT defaults to 0.
  if (line.args.size() < 3 || line.args.size() > 4) {
    return InputError("usage: fault random FUNCTION PER_MILLION [RESULT]");
  }
  if (!ParseInteger(line.args[2], 1, 1000000, &perMillion)) {
    return InputError("fault: \"" + line.args[2] + "\" is not a chance from 1 to 1000000");
  }
  if (line.args.size() == 4 && !ParseInteger(line.args[3], INT32_MIN, INT32_MAX, &result)) {
    return InputError("fault: \"" + line.args[3] + "\" is not a usable number");
  }
  const std::string& function = line.args[1];
  if (!IsFaultTarget(function)) {
    return InputError("fault: \"" + function + "\" is no library function (NTRV... or *)");
  }
  // Example: "fault random NAME 500 -1" makes NAME answer -1 on about one call in 2000. The
  // numbers are checked before the name.
  libraries_.simulator.addRandomFault(function.c_str(), static_cast<int>(perMillion),
                                      static_cast<int32_t>(result));
  out_ << "fault: " << function << " answers " << result << " at " << perMillion
       << " per million\n";
  return LineOutcome::kDone;
}

LineOutcome Console::FaultRule(const CommandLine& line) {
  std::string text;
  // The words, keyword included, are joined with single spaces, so the simulator sees the rule
  // without its original spacing and reports its own error text.
  for (const std::string& word : line.args) text += (text.empty() ? "" : " ") + word;
  if (libraries_.simulator.addFaultRule(text.c_str()) != 0) {
    return InputError("fault: " + std::string(libraries_.simulator.faultError()));
  }
  out_ << "fault: " << text << "\n";
  return LineOutcome::kDone;
}

LineOutcome Console::Fault(const CommandLine& line) {
  const std::string what = line.args.empty() ? "" : line.args[0];
  // "clear" and "list" act only when they stand alone; "random" and the rule keywords are taken
  // before any function name.
  if (what == "clear" && line.args.size() == 1) {
    libraries_.simulator.clearFaults();
    out_ << "faults cleared\n";
    return LineOutcome::kDone;
  }
  if (what == "list" && line.args.size() == 1) return FaultList();
  if (what == "random") return RandomFault(line);
  if (what == "result" || what == "delay" || what == "silence" || what == "drop") {
    return FaultRule(line);
  }
  if (line.args.empty() || line.args.size() > 4) {
    return InputError(
        "usage: fault FUNCTION [RESULT [FROM [COUNT]]] | fault random FUNCTION PER_MILLION "
        "[RESULT] | fault result|delay|silence|drop ... (see help fault) | fault list | "
        "fault clear");
  }
  // Word i fills numbers[i - 1], and omitted words keep result 0, from call 1 and count 1. FROM
  // must be at least 1 and COUNT at least -1, and a negative count prints as for ever. Example:
  // "fault NAME -5 3" makes NAME answer -5 on its third call only; "fault NAME -5 3 -1" makes it
  // answer -5 from its third call on.
  long long numbers[3] = {0, 1, 1};  // result, from, count
  const long long low[3] = {INT32_MIN, 1, -1};
  for (size_t i = 1; i < line.args.size() && i <= 3; ++i) {
    if (!ParseInteger(line.args[i], low[i - 1], INT32_MAX, &numbers[i - 1])) {
      return InputError("fault: \"" + line.args[i] + "\" is not a usable number");
    }
  }
  const std::string& function = line.args[0];
  if (!IsFaultTarget(function)) {
    return InputError("fault: \"" + function + "\" is no library function (NTRV... or *)");
  }
  libraries_.simulator.addFault(function.c_str(), static_cast<int>(numbers[1]),
                                static_cast<int>(numbers[2]), static_cast<int32_t>(numbers[0]));
  out_ << "fault: " << function << " answers " << numbers[0] << " from its call " << numbers[1]
       << " on ("
       << (numbers[2] < 0 ? std::string("for ever") : std::to_string(numbers[2]) + " call(s)")
       << ")\n";
  return LineOutcome::kDone;
}

LineOutcome Console::SimConfig(const std::string& path) {
  const SimulatorControls& sim = libraries_.simulator;
  std::ifstream file(path, std::ios::binary);
  if (!file) return InputError("sim: cannot read " + path + "; the configuration in force stays");
  std::ostringstream text;
  // The whole file is read as bytes into one string and passed as a single text.
  text << file.rdbuf();
  // A non-zero result means the text was refused; configError supplies the reason.
  if (sim.configure(text.str().c_str()) != 0) {
    return InputError("sim: " + path + ": " + sim.configError() +
                      "; the configuration in force stays");
  }
  out_ << "simulator configured from " << path << "\n";
  return LineOutcome::kDone;
}

// Each form needs its exact word count, so "sim config" with no file, or with two files, gets the
// usage line.
LineOutcome Console::Sim(const CommandLine& line) {
  const SimulatorControls& sim = libraries_.simulator;
  const std::string what = line.args.empty() ? "" : line.args[0];
  if (what == "reset" && line.args.size() == 1) {
    sim.reset();
    out_ << "simulator reset: connections, faults, counters and trace dropped; its configuration "
            "stays\n";
  } else if (what == "config" && line.args.size() == 2) {
    return SimConfig(line.args[1]);
  } else if (what == "stats" && line.args.size() == 1) {
    out_ << "  library calls " << sim.callCount() << "  open connections " << sim.openConnections()
         << "  calls with a bad handle " << sim.badHandleCalls() << "\n";
  } else {
    return InputError("usage: sim reset | sim config FILE | sim stats");
  }
  return LineOutcome::kDone;
}

}  // namespace vpihost
