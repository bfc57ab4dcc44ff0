/*
 * Answers one HTTP request over a WebModel. AnswerRequest splits the target into path and query.
 * Paths outside /api/ go to the page's built-in files, and each /api/v1 path goes to a handler
 * that reads the model's State() or TraceSince() or changes it through SimControls(). Write bodies
 * are parsed with request_json's readers by ReadBody before any control is called. JSON answers
 * are serialized by DumpJson, errors take the shape {"error": reason}, and a method a path does
 * not take gets 405 with the Allow list set.
 */
#include "web/rest_api.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "web/request_json.h"
#include "web/state_json.h"

namespace rvweb {
namespace {

using nlohmann::json;

ApiAnswer JsonAnswer(int status, const json& body) {
  ApiAnswer answer;
  answer.status = status;
  answer.body = DumpJson(body);
  return answer;
}

ApiAnswer NotAllowed(const char* allow) {
  ApiAnswer answer = ErrorAnswer(405, "this resource takes " + std::string(allow));
  answer.allow = allow;
  return answer;
}

// The value of `key` in a query "a=1&b=2", or false when absent.
bool QueryValue(const std::string& query, const std::string& key, std::string* value) {
  // The loop runs while start <= size so that a trailing empty pair after '&' is still looked at,
  // and min() turns a missing '&' (npos) into the end. Example "a=1&b=2" with key "b": the first
  // pair "a=1" fails, start becomes 4, "b=2" matches and gives "2". A match must begin the pair,
  // so key "a" does not match "ba=1".
  size_t start = 0;
  while (start <= query.size()) {
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    if (pair.rfind(key + "=", 0) == 0) {
      *value = pair.substr(key.size() + 1);
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool QueryNumber(const std::string& query, const std::string& key, uint64_t* value) {
  std::string text;
  // An absent key is not an error: `value` keeps the default the caller put there.
  if (!QueryValue(query, key, &text)) return true;
  // Only plain digits pass, so "-1", " 5" and "1e3" are refused before strtoull could accept or
  // wrap them.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  const unsigned long long parsed = std::strtoull(text.c_str(), nullptr, 10);
  // strtoull reports a number above the largest unsigned long long through errno (ERANGE).
  if (errno != 0) return false;
  *value = parsed;
  return true;
}

// Reads a JSON body into `record` by `read` (FaultFromJson, ConfigFromJson);
// false with the reason in `error`.
template <typename Record, typename Read>
bool ReadBody(const std::string& body, Read read, Record* record, std::string* error) {
  json value;
  try {
    // Only parse errors are caught here; the reader gives the reason for a well-formed body of the
    // wrong shape.
    value = json::parse(body);
  } catch (const json::parse_error& e) {
    *error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  return read(value, record, error);
}

ApiAnswer Trace(WebModel& model, const std::string& query) {
  uint64_t since = 0;
  uint64_t limit = kTraceDefaultLimit;
  if (!QueryNumber(query, "since", &since) || !QueryNumber(query, "limit", &limit)) {
    return ErrorAnswer(400, "since and limit are whole numbers");
  }
  // An oversized limit is cut down rather than refused: ?limit=20000 reads 10000 lines.
  if (limit > kTraceMaxLimit) limit = kTraceMaxLimit;
  return JsonAnswer(200, model.TraceSince(since, static_cast<size_t>(limit)));
}

ApiAnswer Faults(WebModel& model, const ApiRequest& request) {
  // The list comes from State(), so it has the same shape as the full state's "faults".
  if (request.method == "GET") return JsonAnswer(200, {{"faults", model.State()["faults"]}});
  if (request.method == "DELETE") {
    model.SimControls().ClearFaults();
    return JsonAnswer(200, {{"faults", json::array()}});
  }
  if (request.method != "POST") return NotAllowed("GET, POST, DELETE");
  std::string error;
  rvsim::FaultSpec fault;
  // The rule is added only after the whole body has been read successfully.
  if (!ReadBody(request.body, FaultFromJson, &fault, &error)) return ErrorAnswer(400, error);
  model.SimControls().AddFault(fault);
  return JsonAnswer(201, {{"fault", FaultJson(fault)}, {"faults", model.State()["faults"]}});
}

ApiAnswer Config(WebModel& model, const ApiRequest& request) {
  if (request.method == "GET") return JsonAnswer(200, model.State()["config"]);
  if (request.method != "PUT") return NotAllowed("GET, PUT");
  std::string error;
  rvsim::ServerConfig config;
  if (!ReadBody(request.body, ConfigFromJson, &config, &error) ||
      !model.SimControls().ConfigureWith(config, &error)) {
    return ErrorAnswer(400, error);
  }
  return JsonAnswer(200, model.State()["config"]);
}

ApiAnswer Asset(const ApiRequest& request, const std::string& path) {
  const WebAsset* asset = FindWebAsset(path.c_str());
  // Existence is checked before the method, so an unknown path answers 404 whatever the method.
  if (asset == nullptr) return ErrorAnswer(404, "no such resource");
  if (request.method != "GET" && request.method != "HEAD") return NotAllowed("GET, HEAD");
  ApiAnswer answer;
  answer.asset = asset;
  // The body stays empty; the session sends the asset's bytes.
  answer.contentType = asset->contentType;
  return answer;
}

ApiAnswer ReadOnly(const ApiRequest& request, const json& body) {
  if (request.method != "GET" && request.method != "HEAD") return NotAllowed("GET, HEAD");
  return JsonAnswer(200, body);
}

}  // namespace

ApiAnswer ErrorAnswer(int status, const std::string& reason) {
  return JsonAnswer(status, {{"error", reason}});
}

json FullState(WebModel& model, const std::string& instance) {
  json state = model.State();
  const uint64_t next = state["traceNext"].get<uint64_t>();
  // Subtracting min(next, 100) keeps the start from wrapping below zero. With next 40 the lines
  // start at 0; with next 250 they start at 150.
  state["trace"] = model.TraceSince(next - std::min<uint64_t>(next, kPushedTraceLines),
                                    kPushedTraceLines)["calls"];
  state["instance"] = instance;
  state["screen"] = ScreenJson();
  state["functions"] = FunctionNamesJson();
  return state;
}

ApiAnswer AnswerRequest(const ApiRequest& request, WebModel& model, const std::string& instance) {
  const size_t mark = request.target.find('?');
  const std::string path = request.target.substr(0, mark);
  // Without '?', find gives npos, so the path is the whole target and the query is empty.
  const std::string query = mark == std::string::npos ? "" : request.target.substr(mark + 1);
  const bool readOnly = request.method == "GET" || request.method == "HEAD";
  // Any path outside /api/, "/" included, is looked up among the page's files.
  if (path.rfind("/api/", 0) != 0) return Asset(request, path);
  if (path == "/api/v1/state") return ReadOnly(request, FullState(model, instance));
  if (path == "/api/v1/wall") {
    if (!readOnly) return NotAllowed("GET, HEAD");
    json state = model.State();
    return JsonAnswer(200, {{"revision", state["revision"]},
                            {"screen", ScreenJson()},
                            {"windows", state["windows"]},
                            {"connections", state["connections"]}});
  }
  if (path == "/api/v1/connections") {
    if (!readOnly) return NotAllowed("GET, HEAD");
    return JsonAnswer(200, {{"connections", model.State()["connections"]}});
  }
  if (path == "/api/v1/trace") return readOnly ? Trace(model, query) : NotAllowed("GET, HEAD");
  if (path == "/api/v1/faults") return Faults(model, request);
  if (path == "/api/v1/config") return Config(model, request);
  if (path == "/api/v1/reset") {
    if (request.method != "POST") return NotAllowed("POST");
    model.SimControls().Reset();
    // The revision is read after Reset, so the client learns the one that follows the reset.
    return JsonAnswer(200, {{"reset", true}, {"revision", model.Count().revision}});
  }
  // A request for the event stream that reaches this function is answered 405, naming GET.
  if (path == kEventsPath) return NotAllowed("GET");
  return ErrorAnswer(404, "no such resource");
}

}  // namespace rvweb
