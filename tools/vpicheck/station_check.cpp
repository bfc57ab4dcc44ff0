/*
 * Builds the report lines for station initialization files. CheckStations asks FindStations for
 * the folder's files, adds a folder line only when FolderLine has something to say, then checks
 * either the stations given with --station or every station found. For each station, CheckStation
 * looks for the file, reads it with ReadStationFile, judges the accepted host name in
 * JudgeHostName and lists ignored lines with AddNotes. The StationFacts it returns tell later
 * checks which stations have a host name to connect with.
 */
#include "vpicheck/station_check.h"

#include <filesystem>
#include <system_error>

#include "vpicheck/library_search.h"
#include "vpicheck/station_file.h"
#include "vpicheck/station_list.h"

namespace vpicheck {
namespace {

// Shared advice, used both when no HostName line is accepted and when the file is missing.
constexpr char kLineAdvice[] =
    "write one line \"HostName = <video server>;\" (at most 29 characters before the \";\"; "
    "the package's examples/darAZO01.int is a model)";

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

void AddNotes(const StationFile& file, CheckLine* line) {
  for (const IgnoredLine& ignored : file.ignored) {
    // Ignored text is cut to 60 characters with "..." after it, so a 75-character line shows its
    // first 60 characters and the marker.
    line->notes.push_back("line " + std::to_string(ignored.number) + " ignored: " + ignored.reason +
                          ": " + ignored.text.substr(0, 60) +
                          (ignored.text.size() > 60 ? "..." : ""));
  }
}

void JudgeHostName(const StationFile& file, const std::string& name, CheckLine* line) {
  // sawHostNameLine separates a file whose HostName lines were all refused from a file with none,
  // because the driver's outcome differs between the two.
  if (!file.accepted) {
    line->verdict = Verdict::kProblem;
    line->detail = name + ": " +
                   (file.sawHostNameLine
                        ? "no HostName line is accepted (below): the driver's host name stays "
                          "empty and no connection opens"
                        : "no HostName line: the driver keeps the host name it held (none at the "
                          "first cold start) and no connection opens");
    line->fix = kLineAdvice;
    return;
  }
  line->facts.push_back({"hostName", file.hostName});
  line->facts.push_back({"line", std::to_string(file.acceptedLine)});
  const std::string where = " (line " + std::to_string(file.acceptedLine) + ")";
  // An accepted line may still carry an empty value, which is reported as a problem rather than a
  // warning.
  if (file.hostName.empty()) {
    line->verdict = Verdict::kProblem;
    line->detail = name + ": the HostName line" + where + " names no host: every open fails";
    line->fix = "name the video server between \"=\" and \";\"";
  } else if (file.hostName.back() == ' ' || file.hostName.back() == '\t') {
    line->verdict = Verdict::kWarning;
    line->detail = name + ": host name " + Quoted(file.hostName) + where +
                   " ends in a blank, which is part of the name";
    line->fix = "remove the blanks before the \";\"";
  } else {
    line->detail = name + ": host name " + Quoted(file.hostName) + where;
  }
}

StationFacts CheckStation(const SiteOptions& options, int station, const std::string& fileName,
                          CheckLine* line) {
  line->check = "station " + std::to_string(station);
  const std::string path = PathIn(options.directory, fileName);
  line->facts.push_back({"path", path});
  // The facts start with no host name and stay that way on every early return, so a missing or
  // unreadable file counts as a station without a host.
  StationFacts facts{station, false, ""};
  std::error_code failure;
  // With the error_code form, a filesystem error is reported as "not found" instead of throwing.
  if (!std::filesystem::exists(path, failure)) {
    line->verdict = Verdict::kProblem;
    line->detail = fileName + " not found in " + options.directory;
    line->fix = "write it in the host's working folder: " + std::string(kLineAdvice);
    return facts;
  }
  const StationFile file = ReadStationFile(path);
  // A directory with the station file's name is reported as unreadable as well, whatever the open
  // returned.
  if (!file.opened || std::filesystem::is_directory(path, failure)) {
    line->verdict = Verdict::kProblem;
    line->detail = fileName + " is present but cannot be read";
    line->fix = "make it a plain file the host's account may read";
    return facts;
  }
  JudgeHostName(file, fileName, line);
  AddNotes(file, line);
  // hasHostName needs both an accepted line and a non-empty value; hostName is copied even when it
  // is empty.
  facts.hasHostName = file.accepted && !file.hostName.empty();
  facts.hostName = file.hostName;
  return facts;
}

// The line about the folder's files: none found, or names no station reads.
bool FolderLine(const SiteOptions& options, const StationList& found, CheckLine* line) {
  line->check = "station files";
  // The empty folder is a problem only when no station was asked for and none was found; with
  // --station given, each missing file gets its own line instead.
  if (options.stations.empty() && found.stations.empty()) {
    line->verdict = Verdict::kProblem;
    line->detail = "no station file (darAZO01.int for station 1) in " + options.directory;
    line->fix = "run in the host's working folder (or give --dir), or write the stations' files";
    return true;
  }
  // Each stray makes the line a warning and adds a note. The detail and fix are filled in even
  // with no strays, but the caller keeps the line only when the return is true.
  for (const std::string& stray : found.strays) {
    line->verdict = Verdict::kWarning;
    line->notes.push_back(stray + " is read by no station");
  }
  line->detail = std::to_string(found.strays.size()) +
                 " file(s) named like a station's file that no station reads";
  line->fix = "a station's file is darAZO and its number in at least two digits: darAZO01.int";
  return !found.strays.empty();
}

}  // namespace

std::vector<StationFacts> CheckStations(const SiteOptions& options, const SiteLayout& layout,
                                        std::vector<CheckLine>* lines) {
  // File names are matched case-sensitively except on a PE (Windows) layout.
  const StationList found = FindStations(options.directory, layout.format != BinaryFormat::kPe);
  CheckLine folder;
  if (FolderLine(options, found, &folder)) lines->push_back(folder);
  // The list starts as every station found; --station replaces it.
  std::vector<StationEntry> wanted = found.stations;
  if (!options.stations.empty()) {
    wanted.clear();
    for (int station : options.stations) {
      // A station that was asked for but not found is checked under the driver's name for it, e.g.
      // 3 gives darAZO03.int, so it gets a "not found" line. A station that was found keeps the
      // folder's own spelling.
      std::string name = StationFileName(station);
      for (const StationEntry& entry : found.stations) {
        if (entry.station == station) name = entry.fileName;
      }
      // A station given twice is checked twice.
      wanted.push_back({station, name});
    }
  }
  std::vector<StationFacts> stations;
  for (const StationEntry& entry : wanted) {
    CheckLine line;
    // One line per station in the wanted order: ascending when taken from the folder, the command
    // line's order otherwise.
    stations.push_back(CheckStation(options, entry.station, entry.fileName, &line));
    lines->push_back(line);
  }
  return stations;
}

}  // namespace vpicheck
