/*
 * Reads the simulated server's configuration text line by line and checks configurations built
 * elsewhere against the same rules. ParseConfig starts from DefaultConfig and hands each line to
 * LineParser, whose directive handlers amend that working copy. The first line a handler refuses
 * stops the parse, with its line number put before the handler's message. The caller's config is
 * written only once every line is taken. The first host line and the first source or no-sources
 * line replace the default list rather than add to it, which sawHost and sawSources track.
 */
#include "model/sim_config.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "core/video_library.h"

namespace rvsim {
namespace {

// The carriage return is a blank so that lines of a CRLF file, which getline leaves ending in
// '\r', trim clean.
const char* const kBlanks = " \t\r";

// An all-blank text gives "", and so does an empty one; "  ab \r" keeps positions 2 to 3 and gives
// "ab".
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Splits off the first blank-separated word; `rest` gets the trimmed remainder.
std::string FirstWord(const std::string& text, std::string* rest) {
  // With no blank the whole text is the word and `rest` is empty; callers pass trimmed text, so
  // the word never starts with a blank.
  const size_t end = text.find_first_of(kBlanks);
  if (end == std::string::npos) {
    rest->clear();
    return text;
  }
  *rest = Trim(text.substr(end));
  return text.substr(0, end);
}

// Base 0 takes "0x1F" as hex and "010" as octal 8. The text must be used up to its NUL, so "12abc"
// fails. An empty word is refused first, because strtoll would read it as 0 with `end` already at
// the NUL.
bool ParseInt32(const std::string& word, int32_t* value) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(word.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<int32_t>(parsed);
  return true;
}

// Reads exactly `count` integers from `text`.
bool ParseIntegers(const std::string& text, int32_t* values, int count) {
  // A word left over after `count` numbers fails the whole line: "limit 5 6" is refused.
  std::istringstream words(text);
  std::string word;
  for (int i = 0; i < count; ++i) {
    if (!(words >> word) || !ParseInt32(word, &values[i])) return false;
  }
  return !(words >> word);
}

// Accumulates one configuration across calls to Line; `error` holds the message of the last
// refusal.
struct LineParser {
  ServerConfig config;
  bool sawHost = false;
  bool sawSources = false;
  bool noSources = false;
  std::string error;

  bool Fail(const std::string& why) {
    error = why;
    return false;
  }

  // The first host line drops the default hosts and stops serving the reached address; later host
  // lines add to the list. "host a b" is refused because the name holds a blank.
  bool Host(const std::string& rest) {
    if (rest.empty() || rest.find_first_of(kBlanks) != std::string::npos) {
      return Fail("host takes one name");
    }
    if (!sawHost) config.hosts.clear();
    sawHost = true;
    config.servesReachedAddress = false;
    config.hosts.push_back(rest);
    return true;
  }

  // The name is everything after the id, so it may hold blanks: "source 7 Lobby cam" gives id 7
  // and name "Lobby cam". It must leave room for the NUL in kNameCapacity.
  bool Source(const std::string& rest) {
    std::string name;
    int32_t id = 0;
    if (!ParseInt32(FirstWord(rest, &name), &id)) return Fail("source needs a numeric id");
    if (name.empty()) return Fail("source needs a name");
    if (name.size() >= static_cast<size_t>(kNameCapacity)) return Fail("source name too long");
    if (noSources) return Fail("source after no-sources");
    UseOwnSources();
    for (const SourceEntry& source : config.sources) {
      if (source.id == id) return Fail("duplicate source id");
    }
    if (config.sources.size() >= static_cast<size_t>(kMaxSources)) {
      return Fail("too many sources");
    }
    config.sources.push_back({id, name});
    return true;
  }

  // Clears the default sources only on the first source or no-sources line.
  void UseOwnSources() {
    if (!sawSources) config.sources.clear();
    sawSources = true;
  }

  // A second no-sources line passes, since the list it checks is still empty.
  bool NoSources(const std::string& rest) {
    if (!rest.empty()) return Fail("no-sources takes nothing");
    if (sawSources && !config.sources.empty()) return Fail("no-sources after source lines");
    UseOwnSources();
    noSources = true;
    return true;
  }

  bool Limit(const std::string& rest) {
    int32_t limit = 0;
    if (!ParseIntegers(rest, &limit, 1) || limit < 0 || limit > kMaxConnectionLimit) {
      return Fail("limit takes a number from 0 to 1024");
    }
    config.connectionLimit = limit;
    return true;
  }

  // Only the name and three numbers come from the text; every other FaultSpec field keeps its
  // default, so a fault line is a result rule for every host with no time limit.
  bool Fault(const std::string& rest) {
    std::string numbers;
    const std::string function = FirstWord(rest, &numbers);
    if (function != "*" && !IsLibraryFunction(function)) return Fail("unknown function");
    int32_t values[3] = {};
    if (!ParseIntegers(numbers, values, 3)) return Fail("fault takes <from> <count> <result>");
    config.faults.push_back({function, values[0], values[1], values[2]});
    return true;
  }

  bool Line(const std::string& raw) {
    // Everything from the first '#' is dropped: "limit 4 # four" becomes "limit 4". Directives
    // match case by case exactly.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return true;
    std::string rest;
    const std::string directive = FirstWord(line, &rest);
    if (directive == "host") return Host(rest);
    if (directive == "source") return Source(rest);
    if (directive == "no-sources") return NoSources(rest);
    if (directive == "limit") return Limit(rest);
    if (directive == "fault") return Fault(rest);
    return Fail("unknown directive '" + directive + "'");
  }
};

}  // namespace

// Source i gets id 101 + i and name "CAM" + (i + 1): i = 0 gives 101, "CAM1".
ServerConfig DefaultConfig() {
  ServerConfig config;
  config.hosts = {"simulator", "localhost"};
  for (int i = 0; i < kDefaultSources; ++i) {
    config.sources.push_back({101 + i, "CAM" + std::to_string(i + 1)});
  }
  return config;
}

// The parser works on its own copy, so a refused text leaves `config` as it was.
bool ParseConfig(const std::string& text, ServerConfig* config, std::string* error) {
  LineParser parser;
  parser.config = DefaultConfig();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!parser.Line(line)) {
      *error = "line " + std::to_string(number) + ": " + parser.error;
      return false;
    }
  }
  *config = parser.config;
  error->clear();
  return true;
}

// Each source is compared only with those before it, so a duplicate pair is reported under the
// later entry's id.
bool CheckConfig(const ServerConfig& config, std::string* error) {
  for (const std::string& host : config.hosts) {
    if (host.empty() || host.find_first_of(kBlanks) != std::string::npos) {
      *error = "host '" + host + "': a host is one name";
      return false;
    }
  }
  if (config.sources.size() > static_cast<size_t>(kMaxSources)) {
    *error = "too many sources";
    return false;
  }
  for (size_t i = 0; i < config.sources.size(); ++i) {
    const SourceEntry& source = config.sources[i];
    if (source.name.empty() || source.name.size() >= static_cast<size_t>(kNameCapacity)) {
      *error = "source " + std::to_string(source.id) + ": a name of 1 to " +
               std::to_string(kNameCapacity - 1) + " characters";
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (config.sources[j].id == source.id) {
        *error = "source " + std::to_string(source.id) + ": duplicate source id";
        return false;
      }
    }
  }
  if (config.connectionLimit < 0 || config.connectionLimit > kMaxConnectionLimit) {
    *error = "limit takes a number from 0 to 1024";
    return false;
  }
  for (const FaultSpec& fault : config.faults) {
    if (fault.function != "*" && !IsLibraryFunction(fault.function)) {
      *error = "fault '" + fault.function + "': unknown function";
      return false;
    }
  }
  error->clear();
  return true;
}

// A plain linear scan; the match is exact and case-sensitive.
bool IsLibraryFunction(const std::string& name) {
  for (const char* known : kVideoFunctionNames) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace rvsim
