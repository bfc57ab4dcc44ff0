/*
 * Keeps a test model of windows, faults, trace lines and configuration behind one mutex, and
 * answers both the web model's JSON queries and the simulator controls from it. Each control that
 * changes state bumps revision_ under the lock and then raises changes_. AddTraceLine bumps only
 * calls_, so Count() can tell a changed state from a mere call.
 */
#include "model_double.h"

#include <cstring>

#include "web/state_json.h"

namespace webtest {

nlohmann::json ModelDouble::State() {
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json windows = nlohmann::json::array();
  for (const RvSimWindow& w : windows_) windows.push_back(rvweb::WindowJson(w));
  nlohmann::json faults = nlohmann::json::array();
  for (const rvsim::FaultSpec& f : faults_) faults.push_back(rvweb::FaultJson(f));
  // traceNext is the number of trace lines held, because sequence numbers here are plain vector
  // indices; after Reset or ClearTrace it falls back to 0.
  return {{"revision", revision_.load()},           {"windows", windows},
          {"connections", nlohmann::json::array()}, {"faults", faults},
          {"config", rvweb::ConfigJson(config_)},   {"traceNext", trace_.size()}};
}

nlohmann::json ModelDouble::TraceSince(uint64_t since, size_t limit) {
  std::lock_guard<std::mutex> lock(mutex_);
  nlohmann::json calls = nlohmann::json::array();
  uint64_t seq = since;
  // Walks from since until the trace ends or limit calls are taken: with five lines, since=1 and
  // limit=2 give seq 1 and 2 and next 3. A since at or past the end gives no calls and next equal
  // to since.
  for (; seq < trace_.size() && calls.size() < limit; ++seq) {
    calls.push_back({{"seq", seq}, {"line", trace_[seq]}});
  }
  return {{"first", 0}, {"next", seq}, {"calls", calls}};
}

bool ModelDouble::Configure(const char* text, std::string* error) {
  rvsim::ServerConfig config = rvsim::DefaultConfig();
  // A null text keeps the defaults; a parse failure returns false and leaves the model untouched.
  if (text != nullptr && !rvsim::ParseConfig(text, &config, error)) return false;
  return ConfigureWith(config, error);
}

// Accepts any configuration without checking it and empties the wall; error must not be null, as
// it is cleared on success.
bool ModelDouble::ConfigureWith(const rvsim::ServerConfig& config, std::string* error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
    windows_.clear();
    ++revision_;
    error->clear();
  }
  changes_.Raise();
  return true;
}

bool ModelDouble::CurrentConfig(rvsim::ServerConfig* config) {
  *config = Config();
  return true;
}

bool ModelDouble::Reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    windows_.clear();
    faults_.clear();
    trace_.clear();
    ++revision_;
  }
  changes_.Raise();
  return true;
}

bool ModelDouble::AddFault(const rvsim::FaultSpec& fault) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back(fault);
    ++revision_;
  }
  changes_.Raise();
  return true;
}

bool ModelDouble::AddRandomFault(const std::string& function, int perMillion, int32_t result) {
  rvsim::FaultSpec fault{function, 1, -1, result};
  fault.perMillion = perMillion;
  return perMillion <= 0 || AddFault(fault);
}

bool ModelDouble::ClearFaults() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
    ++revision_;
  }
  changes_.Raise();
  return true;
}

bool ModelDouble::Faults(std::vector<rvsim::FaultSpec>* faults) {
  *faults = Faults();
  return true;
}

bool ModelDouble::FaultText(size_t max, std::string* text) {
  text->clear();
  for (const rvsim::FaultSpec& fault : Faults()) {
    const std::string line = fault.function + " answers " + std::to_string(fault.result) + "\n";
    // Stops at the first line that would pass max, so no line is cut: with max 20, "NTRVSetHue
    // answers 0\n" is 21 characters and nothing is written.
    if (text->size() + line.size() > max) break;
    *text += line;
  }
  return true;
}

bool ModelDouble::ReadTrace(size_t offset, size_t max, std::string* text, size_t* total) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string all;
  // The text is rebuilt on each read: lines "a" and "bc" give "a\nbc\n", total 5, and offset 2
  // with max 10 gives "bc\n"; an offset at or past the end gives an empty text.
  for (const std::string& line : trace_) all += line + "\n";
  *total = all.size();
  *text = offset < all.size() ? all.substr(offset, max) : std::string();
  return true;
}

bool ModelDouble::ClearTrace() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    trace_.clear();
    ++revision_;
  }
  changes_.Raise();
  return true;
}

bool ModelDouble::Stats(rvsim::SimStats* stats) {
  std::lock_guard<std::mutex> lock(mutex_);
  *stats = {static_cast<int>(calls_), 0, static_cast<int>(windows_.size()), true, revision_};
  return true;
}

bool ModelDouble::Wall(std::vector<RvSimWindow>* windows, uint64_t* revision) {
  std::lock_guard<std::mutex> lock(mutex_);
  *windows = windows_;
  *revision = revision_;
  return true;
}

void ModelDouble::ShowWindow(int32_t handle, int16_t x, const std::string& caption) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    RvSimWindow window{};
    window.handle = handle;
    window.sourceId = 101;
    // The window is value-initialised and strncpy writes at most size-1 bytes, so the last byte
    // stays zero and a long caption is cut but still terminated.
    std::strncpy(window.sourceName, "CAM1", sizeof window.sourceName - 1);
    window.x = x;
    window.width = 640;
    window.height = 480;
    std::strncpy(window.caption, caption.c_str(), sizeof window.caption - 1);
    window.state = RVSIM_LIVE;
    windows_ = {window};
    ++revision_;
  }
  changes_.Raise();
}

void ModelDouble::AddTraceLine(const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    trace_.push_back(line);
    // Only calls_ moves, not revision_, so a trace line counts as a call but not as a change of
    // state.
    ++calls_;
  }
  changes_.Raise();
}

std::vector<rvsim::FaultSpec> ModelDouble::Faults() {
  std::lock_guard<std::mutex> lock(mutex_);
  return faults_;
}

rvsim::ServerConfig ModelDouble::Config() {
  std::lock_guard<std::mutex> lock(mutex_);
  return config_;
}

}  // namespace webtest
