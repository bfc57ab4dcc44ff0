/*
 * Builds the "host library" line. It works out which functions the driver needs from the host
 * library and finds that library through the site's search list. It then reads the library without
 * loading it and reports any needed function it does not export. A library carrying the mark
 * export passes with a warning.
 */
#include "vpicheck/host_library_check.h"

#include <cctype>

#include "vpicheck/library_search.h"

namespace vpicheck {
namespace {

constexpr char kStandinMark[] = "QelStandinSetSink";  // only the test kit's stand-in has it

// Compares byte by byte through tolower, so an import that names the host file in another case
// still matches.
bool SameName(const std::string& left, const std::string& right) {
  if (left.size() != right.size()) return false;
  for (size_t index = 0; index < left.size(); ++index) {
    if (std::tolower(static_cast<unsigned char>(left[index])) !=
        std::tolower(static_cast<unsigned char>(right[index]))) {
      return false;
    }
  }
  return true;
}

// Returns the needed names the library lacks, comma-separated and in needed order; the result is
// empty when all are present. Matching is exact and case-sensitive.
std::string Missing(const std::vector<std::string>& needed, const LibraryFile& library) {
  std::string missing;
  for (const std::string& name : needed) {
    if (!HasName(library.exports, name)) missing += (missing.empty() ? "" : ", ") + name;
  }
  return missing;
}

}  // namespace

std::vector<std::string> NeededHostFunctions(const SiteLayout& layout, const DriverFacts& driver) {
  // Only a usable PE driver's import table is consulted. On ELF, or when no import names the host
  // file, the fixed list of kHostFunctionCount names is returned.
  if (layout.format == BinaryFormat::kPe && driver.state == LibraryState::kUsable) {
    for (const PeImport& import : driver.file.imports) {
      if (SameName(import.library, layout.hostFile)) return import.functions;
    }
  }
  return std::vector<std::string>(kHostFunctionNames, kHostFunctionNames + kHostFunctionCount);
}

CheckLine CheckHostLibrary(const SiteOptions& options, const SiteLayout& layout,
                           const DriverFacts& driver) {
  CheckLine line;
  line.check = "host library";
  const std::vector<std::string> needed = NeededHostFunctions(layout, driver);
  const std::string path =
      FindLibrary(options.directory, options.searchList, layout.searchSeparator, layout.hostFile);
  LibraryFile library;
  // Preset for the not-found case; ReadLibraryFile overwrites it when a path was found.
  std::string reason =
      "not found in the host's folder nor on " + std::string(layout.searchVariable);
  const LibraryState state =
      path.empty() ? LibraryState::kMissing : ReadLibraryFile(layout, path, &library, &reason);
  // The path fact is recorded even when empty, which means the library was not found.
  line.facts.push_back({"path", path});
  if (state != LibraryState::kUsable) {
    line.verdict = Verdict::kProblem;
    line.detail = std::string(layout.hostFile) + ": " + reason;
    line.fix = LibraryFix(state, layout.hostFile, "the host's own installation") +
               " (the host installs it; never the test kit's stand-in)";
    return line;
  }
  line.detail = path + ": " + library.kind;
  const std::string missing = Missing(needed, library);
  if (!missing.empty()) {
    line.verdict = Verdict::kProblem;
    line.detail += ", lacking " + missing + " which the driver needs";
    line.facts.push_back({"missing", missing});
    line.fix = "the host's library is too old or not the host's: reinstall the host";
    return line;
  }
  // Counts the needed functions; for example, six imported functions give "exports the 6
  // functions".
  line.detail += ", exports the " + std::to_string(needed.size()) + " functions the driver needs";
  // The mark is looked for only after every needed function is present.
  if (HasName(library.exports, kStandinMark)) {
    line.verdict = Verdict::kWarning;
    line.detail += "; it is the test kit's stand-in";
    line.fix = "a host in service uses its own library: remove the stand-in";
  }
  return line;
}

}  // namespace vpicheck
