/*
 * Builds the "driver" line. The path comes from --driver or from the site directory, and
 * ReadLibraryFile reads and classifies the file. Its exports are then judged, and its version
 * resource is judged only when the exports pass. Every finding is appended to one detail string,
 * so the order of the judges fixes the order of the clauses. The DriverFacts filled here are read
 * by later checks, such as the driver's import list that the host-library check uses.
 */
#include "vpicheck/driver_check.h"

#include "generated/vpi_version.h"
#include "vpicheck/library_search.h"

namespace vpicheck {
namespace {

constexpr char kEntryPoint[] = "VpiMain";
constexpr char kProductName[] = "VPIKDVTR";

// Lists every export except the entry point, comma-separated and in export order. The result is
// empty when the entry point is the only export.
std::string OtherExports(const std::vector<std::string>& exports) {
  std::string others;
  for (const std::string& name : exports) {
    if (name != kEntryPoint) others += (others.empty() ? "" : ", ") + name;
  }
  return others;
}

// The version resource: shown when present; a missing one or another
// product is a warning (the Linux build carries none).
void JudgeVersion(const SiteLayout& layout, const LibraryFile& file, CheckLine* line) {
  // On the ELF layout a note is added and the verdict is left as it was.
  if (layout.format != BinaryFormat::kPe) {
    line->detail += "; no version resource in the Linux build";
    return;
  }
  const PeVersion& version = file.version;
  if (!version.present) {
    line->verdict = Verdict::kWarning;
    line->detail += "; no version resource";
    line->fix = "use the driver from the package: its file carries the product and version";
    return;
  }
  line->detail += "; " + version.productName + " " + version.productVersion;
  line->facts.push_back({"productName", version.productName});
  line->facts.push_back({"productVersion", version.productVersion});
  // A wrong product name takes precedence. The version is checked only for the expected product,
  // and it must match, as exact text, the version this tool was built with.
  if (version.productName != kProductName) {
    line->verdict = Verdict::kWarning;
    line->fix = "this is not the VPIKDVTR driver: install driver/VPIKDVTR.DLL from the package";
  } else if (version.productVersion != VPI_VERSION_TEXT) {
    line->verdict = Verdict::kWarning;
    line->fix = std::string("this check is version ") + VPI_VERSION_TEXT +
                ": make sure the driver is the version you mean to install";
  }
}

void JudgeExports(const LibraryFile& file, CheckLine* line) {
  const std::string others = OtherExports(file.exports);
  // A missing entry point, or any extra export, is a problem. For example, exports {"VpiMain",
  // "Debug"} give "exporting VpiMain and also Debug".
  if (!HasName(file.exports, kEntryPoint)) {
    line->verdict = Verdict::kProblem;
    line->detail +=
        ", but it exports no VpiMain" + (others.empty() ? "" : " (it exports " + others + ")");
    line->fix = "this is not the driver: install driver/VPIKDVTR.DLL from the package";
    return;
  }
  if (!others.empty()) {
    line->verdict = Verdict::kProblem;
    line->detail += ", exporting VpiMain and also " + others;
    line->fix = "not a release build of the driver: install the one from the package";
    return;
  }
  line->detail += ", exports VpiMain only";
}

}  // namespace

CheckLine CheckDriver(const SiteOptions& options, const SiteLayout& layout, DriverFacts* driver) {
  CheckLine line;
  line.check = "driver";
  // An explicit --driver path wins over the layout's file in the site directory.
  const std::string path = options.driverPath.empty() ? PathIn(options.directory, layout.driverFile)
                                                      : options.driverPath;
  line.facts.push_back({"path", path});
  std::string reason;
  driver->state = ReadLibraryFile(layout, path, &driver->file, &reason);
  if (driver->state != LibraryState::kUsable) {
    line.verdict = Verdict::kProblem;
    line.detail = path + ": " + reason;
    // The --driver hint is appended only when the file is missing.
    line.fix = LibraryFix(driver->state, layout.driverFile, "the package's driver folder") +
               (driver->state == LibraryState::kMissing ? " (or name it with --driver)" : "");
    return line;
  }
  line.detail = path + ": " + driver->file.kind;
  line.facts.push_back({"kind", driver->file.kind});
  JudgeExports(driver->file, &line);
  // Version warnings are not added on top of an export problem, so the line keeps the export fix.
  if (line.verdict == Verdict::kOk) JudgeVersion(layout, driver->file, &line);
  return line;
}

}  // namespace vpicheck
