/*
 * Turns the simulator's records into the nlohmann::json values the API answers with, and
 * serializes them with DumpJson. Windows keep their text in fixed-size char arrays, so FieldText
 * reads them within the array's size whether or not a NUL ends them. The wall screen and the
 * function names come from constants, and the state is read from nothing else.
 */
#include "web/state_json.h"

#include "core/video_library.h"
#include "model/defaults.h"

namespace rvweb {
namespace {

// The record's fixed text field up to its NUL or its end.
std::string FieldText(const char* field, size_t capacity) {
  // Stops at the first NUL or at capacity. With capacity 8, "abc" followed by NUL gives length 3;
  // eight bytes without a NUL give all eight.
  size_t length = 0;
  while (length < capacity && field[length] != '\0') ++length;
  return std::string(field, length);
}

}  // namespace

std::string DumpJson(const nlohmann::json& value) {
  // Compact output (indent -1) with ensure_ascii off, so non-ASCII text stays UTF-8. The replace
  // handler makes dump() write U+FFFD where it would otherwise throw on invalid UTF-8.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json WindowJson(const RvSimWindow& w) {
  return {
      {"handle", w.handle},
      {"source", {{"id", w.sourceId}, {"name", FieldText(w.sourceName, sizeof w.sourceName)}}},
      {"x", w.x},
      {"y", w.y},
      {"width", w.width},
      {"height", w.height},
      {"zoom", {{"x", w.zoomX}, {"y", w.zoomY}, {"width", w.zoomWidth}, {"height", w.zoomHeight}}},
      {"zOrder", w.zOrder},
      {"caption", FieldText(w.caption, sizeof w.caption)},
      {"colorKey", w.colorKey},
      {"mode", w.insertionMode},
      {"brightness", w.brightness},
      {"contrast", w.contrast},
      {"saturation", w.saturation},
      {"hue", w.hue},
      {"state", RvSimStateName(w.state)},
  };
}

nlohmann::json FaultJson(const rvsim::FaultSpec& fault) {
  nlohmann::json rule = {{"function", fault.function},
                         {"from", fault.from},
                         {"count", fault.count},
                         {"result", fault.result}};
  // perMillion appears only when positive, so a rule without it keeps the four fields.
  if (fault.perMillion > 0) rule["perMillion"] = fault.perMillion;
  return rule;
}

nlohmann::json ConfigJson(const rvsim::ServerConfig& config) {
  nlohmann::json sources = nlohmann::json::array();
  for (const rvsim::SourceEntry& source : config.sources) {
    sources.push_back({{"id", source.id}, {"name", source.name}});
  }
  nlohmann::json hosts = nlohmann::json::array();
  for (const std::string& host : config.hosts) hosts.push_back(host);
  return {{"hosts", hosts}, {"sources", sources}, {"limit", config.connectionLimit}};
}

nlohmann::json ScreenJson() {
  return {{"columns", rvsim::kWallColumns},
          {"rows", rvsim::kWallRows},
          {"regionWidth", rvsim::kRegionWidth},
          {"regionHeight", rvsim::kRegionHeight}};
}

nlohmann::json FunctionNamesJson() {
  nlohmann::json names = nlohmann::json::array();
  // The names keep the order of kVideoFunctionNames.
  for (const char* name : kVideoFunctionNames) names.push_back(name);
  return names;
}

}  // namespace rvweb
