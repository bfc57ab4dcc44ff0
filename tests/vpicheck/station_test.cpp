// The stations' files: the host name the driver takes by its own rule, and
// why each other line is ignored.
#include <gtest/gtest.h>

#include <utility>

#include "site_folder.h"
#include "vpicheck/site_check.h"

namespace vpicheck_test {
namespace {

using vpicheck::Verdict;

// One station file's text and what its station line must show: verdict, detail text and one note.
struct FileCase {
  const char* name;
  std::string text;
  Verdict verdict;
  const char* detail;
  const char* note;  // in one of the notes; empty: no notes
};

// Empty stations means every station file in the folder is checked; a non-empty list checks only
// those numbers, as the last test shows.
vpicheck::Report CheckStations(const SiteFolder& site, std::vector<int> stations = {}) {
  vpicheck::SiteOptions options;
  options.directory = site.path();
  options.stations = std::move(stations);
  options.searchGiven = true;
  return vpicheck::RunSiteCheck(options);
}

// Joins the notes one per line, so a case's note text can be found in any of them.
std::string Notes(const vpicheck::CheckLine& line) {
  std::string text;
  for (const std::string& note : line.notes) text += note + "\n";
  return text;
}

TEST(StationFile, EachFileGivesTheDriversHostNameOrSaysWhyNot) {
  // 29 characters, the longest host name accepted; one more gives the 30-character refusal below.
  const std::string longest(29, 'h');
  // A comment of 302 characters plus the newline, longer than the 255-character piece, so its rest
  // is expected to be ignored as a separate note.
  const std::string longLine = "; " + std::string(300, 'x') + "\n";
  const FileCase cases[] = {
      {"the sample's form", "; comment\n\nHostName = simulator;\n", Verdict::kOk,
       "host name \"simulator\" (line 3)", ""},
      {"29 characters fit", "HostName =" + longest + ";\n", Verdict::kOk, longest.c_str(), ""},
      {"30 characters do not", "HostName = " + longest + "x;\n", Verdict::kProblem,
       "no HostName line is accepted",
       "line 1 ignored: the value has 30 characters, more than the 29 that fit"},
      {"an empty host name", "HostName = ;\n", Verdict::kProblem, "names no host", ""},
      {"no \";\"", "HostName = simulator\n", Verdict::kProblem, "no HostName line is accepted",
       "no \";\" ends the value"},
      {"no \"=\"", "HostName simulator;\n", Verdict::kProblem, "no HostName line is accepted",
       "no \"=\" before the \";\""},
      {"only a commented line", "; HostName = simulator;\n", Verdict::kProblem,
       "no HostName line:", "line 1 ignored: a comment"},
      {"the key in lower case", "hostname = simulator;\nSite = A;\n", Verdict::kProblem,
       "no HostName line:", "must begin with \"HostName\", spelt so"},
      {"a blank before the key", " HostName = simulator;\n", Verdict::kProblem,
       "no HostName line:", "line 1 ignored: not a HostName line"},
      {"the first accepted line wins", "HostName = first;\nHostName = second;\n", Verdict::kOk,
       "\"first\" (line 1)", "line 2 ignored: after the accepted HostName line"},
      {"a refused line, then a good one", "HostName = x\nHostName = second;\n", Verdict::kOk,
       "\"second\" (line 2)", "line 1 ignored: no \";\""},
      {"a blank ends the name", "HostName = simulator ;\n", Verdict::kWarning, "ends in a blank",
       ""},
      {"a line longer than a piece", longLine + "HostName = simulator;\n", Verdict::kOk, "(line 2)",
       "line 1 ignored: the rest of a line longer than 255 characters"},
      {"a long HostName line", "HostName = a" + std::string(300, ' ') + ";\n", Verdict::kProblem,
       "no HostName line is accepted", "its first part holds no \";\""},
      {"Windows line ends", "HostName = simulator;\r\n", Verdict::kOk, "\"simulator\"", ""},
      {"an empty file", "", Verdict::kProblem, "no HostName line:", ""},
  };
  for (const FileCase& test : cases) {
    SiteFolder site;
    // Two digits after darAZO: the form read as a station, here station 7.
    site.WriteText("darAZO07.int", test.text);
    const vpicheck::Report report = CheckStations(site);
    const vpicheck::CheckLine* line = vpicheck::FindLine(report, "station 7");
    ASSERT_NE(line, nullptr) << test.name;
    EXPECT_EQ(line->verdict, test.verdict) << test.name << ": " << line->detail;
    EXPECT_NE(line->detail.find(test.detail), std::string::npos)
        << test.name << ": " << line->detail;
    // An empty note means the line must carry no notes at all.
    if (test.note[0] == '\0') {
      EXPECT_TRUE(line->notes.empty()) << test.name << ": " << Notes(*line);
    } else {
      EXPECT_NE(Notes(*line).find(test.note), std::string::npos)
          << test.name << ": " << Notes(*line);
    }
    // Both warnings and problems must carry a fix here, unlike the site cases, which require one
    // only for problems.
    if (test.verdict != Verdict::kOk) {
      EXPECT_FALSE(line->fix.empty()) << test.name;
    }
  }
}

TEST(StationFile, EveryStationInTheFolderIsCheckedAndStraysAreNamed) {
  SiteFolder site;
  // Written out of order, with a one-digit name and a .txt file; the report lists stations 1 and
  // 12 by number and names only the .int stray.
  site.WriteText("darAZO12.int", "HostName = b;\n");
  site.WriteText("darAZO01.int", "HostName = a;\n");
  site.WriteText("darAZO3.int", "HostName = c;\n");
  site.WriteText("darAZO01.txt", "HostName = d;\n");
  const vpicheck::Report report = CheckStations(site);
  std::vector<std::string> checks;
  for (const vpicheck::CheckLine& line : report.lines) checks.push_back(line.check);
  EXPECT_EQ(checks, (std::vector<std::string>{"driver", "host library", "video library",
                                              "station files", "station 1", "station 12"}));
  const vpicheck::CheckLine* strays = vpicheck::FindLine(report, "station files");
  // A file read by no station is a warning, not a problem.
  EXPECT_EQ(strays->verdict, Verdict::kWarning);
  EXPECT_EQ(strays->notes, std::vector<std::string>{"darAZO3.int is read by no station"});
}

TEST(StationFile, AStationAskedForWithoutItsFileAndAFolderWithoutAny) {
  SiteFolder site;
  // A folder with no station file makes the station files line a problem.
  const vpicheck::Report none = CheckStations(site);
  EXPECT_EQ(vpicheck::FindLine(none, "station files")->verdict, Verdict::kProblem);
  site.WriteText("darAZO01.int", "HostName = a;\n");
  // Asking for station 2 limits the check to it, so station 1's file gets no line even though it
  // exists.
  const vpicheck::Report asked = CheckStations(site, {2});
  EXPECT_EQ(vpicheck::FindLine(asked, "station 1"), nullptr);
  const vpicheck::CheckLine* line = vpicheck::FindLine(asked, "station 2");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->verdict, Verdict::kProblem);
  EXPECT_NE(line->detail.find("darAZO02.int not found"), std::string::npos);
}

}  // namespace
}  // namespace vpicheck_test
