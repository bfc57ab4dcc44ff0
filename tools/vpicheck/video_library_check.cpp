/*
 * Checks the video library the driver would load. FindLibrary searches the host's folder and the
 * search list, ReadLibraryFile reads the file's kind and exports, and JudgeFunctions compares the
 * exports with kVideoFunctionNames and looks for the simulator's marker. Results go both into the
 * CheckLine and into VideoFacts for later checks.
 */
#include "vpicheck/video_library_check.h"

#include "core/video_library.h"
#include "vpicheck/library_search.h"

namespace vpicheck {
namespace {

// Only an export of this name marks the library as the simulator's.
constexpr char kSimulatorMark[] = "RvSimConfigure";  // the simulator's own control

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  // Comma-separated, with no separator before the first name.
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

void JudgeFunctions(VideoFacts* video, CheckLine* line) {
  for (const char* name : kVideoFunctionNames) {
    // Every missing name is collected, so the detail lists all of them.
    if (!HasName(video->file.exports, name)) video->missing.push_back(name);
  }
  video->simulator = HasName(video->file.exports, kSimulatorMark);
  line->facts.push_back({"simulator", video->simulator ? "yes" : "no"});
  if (!video->missing.empty()) {
    line->verdict = Verdict::kProblem;
    // With 2 of 18 missing, for example, this reads "(16 of 18 functions)".
    line->detail += ", lacking " + Joined(video->missing) + " (" +
                    std::to_string(kVideoFunctionCount - static_cast<int>(video->missing.size())) +
                    " of " + std::to_string(kVideoFunctionCount) + " functions)";
    line->facts.push_back({"missing", Joined(video->missing)});
    line->fix =
        "the driver binds all eighteen and fails every cold start without them: install "
        "the video system's complete library";
    // A library that lacks functions gets no simulator verdict, though the simulator fact is still
    // recorded.
    return;
  }
  line->detail += ", exports the " + std::to_string(kVideoFunctionCount) + " functions";
  if (video->simulator) {
    // A complete simulator library is a warning, not a problem.
    line->verdict = Verdict::kWarning;
    line->detail += "; it is the simulator's (it exports " + std::string(kSimulatorMark) + ")";
    line->fix = "fine for commissioning; in service the video system's own library goes here";
  } else {
    line->detail += "; not the simulator's";
  }
}

}  // namespace

CheckLine CheckVideoLibrary(const SiteOptions& options, const SiteLayout& layout,
                            VideoFacts* video) {
  CheckLine line;
  line.check = "video library";
  const std::string path =
      FindLibrary(options.directory, options.searchList, layout.searchSeparator, layout.videoFile);
  // This default reason is used as it stands only when the search finds nothing; ReadLibraryFile
  // may replace it otherwise.
  std::string reason =
      "not found in the host's folder nor on " + std::string(layout.searchVariable);
  // An empty path means not found; otherwise the file's own state decides.
  video->state =
      path.empty() ? LibraryState::kMissing : ReadLibraryFile(layout, path, &video->file, &reason);
  line.facts.push_back({"path", path});
  if (video->state != LibraryState::kUsable) {
    line.verdict = Verdict::kProblem;
    line.detail = std::string(layout.videoFile) + ": " + reason;
    line.fix = LibraryFix(video->state, layout.videoFile,
                          "the video system (or the package's simulator folder)") +
               ", in the host's folder";
    return line;
  }
  // The detail starts with the path and the file's kind, and JudgeFunctions appends to it.
  line.detail = path + ": " + video->file.kind;
  JudgeFunctions(video, &line);
  return line;
}

}  // namespace vpicheck
