// A Windows site built from synthetic images, broken one way per case, in
// both builds: each check's verdict and what it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "generated/vpi_version.h"
#include "pe_builder.h"
#include "site_folder.h"
#include "vpicheck/pe_image.h"
#include "vpicheck/site_check.h"

namespace vpicheck_test {
namespace {

using vpicheck::Verdict;

constexpr char kStationText[] = "; station 1\nHostName = wallserver;\n";

// The good Windows site under fixed file names; each case then rewrites or removes one of them.
void WriteGoodSite(const SiteFolder& site) {
  site.Write("VPIKDVTR.DLL", BuildPe(DriverSpec(VPI_VERSION_TEXT)));
  PeSpec host;
  host.exports = HostExports();
  site.Write("QELPRO.dll", BuildPe(host));
  PeSpec video;
  video.exports = VideoExports();
  site.Write("rvideo.dll", BuildPe(video));
  site.WriteText("darAZO01.int", kStationText);
}

// Takes the spec by value and returns the copy, so calls nest to drop two exports.
PeSpec Without(PeSpec spec, const std::string& name) {
  spec.exports.erase(std::remove(spec.exports.begin(), spec.exports.end(), name),
                     spec.exports.end());
  return spec;
}

// A spec with only exports set, used for the host and video libraries.
PeSpec WithExports(std::vector<std::string> exports) {
  PeSpec spec;
  spec.exports = std::move(exports);
  return spec;
}

// One fault: its breakage, the check line it must appear on, the verdict and the text expected.
struct SiteCase {
  const char* name;
  std::function<void(const SiteFolder&)> breakIt;
  const char* check;
  Verdict verdict;
  const char* found;  // in the line's detail (or its notes)
};

// Detail and notes joined by newlines, so found may match text in either.
std::string Everything(const vpicheck::CheckLine& line) {
  std::string text = line.detail;
  for (const std::string& note : line.notes) text += "\n" + note;
  return text;
}

// Always the Windows layout, whatever the build, since the images are synthetic PE files.
vpicheck::Report Check(const SiteFolder& site, const std::string& searchList = "") {
  vpicheck::SiteOptions options;
  options.directory = site.path();
  options.layout = &vpicheck::WindowsLayout();
  options.searchGiven = true;
  options.searchList = searchList;
  return vpicheck::RunSiteCheck(options);
}

TEST(WindowsSite, AGoodSitePassesEveryCheck) {
  SiteFolder site;
  WriteGoodSite(site);
  const vpicheck::Report report = Check(site);
  ASSERT_EQ(report.lines.size(), 4u);
  for (const vpicheck::CheckLine& line : report.lines) {
    EXPECT_EQ(line.verdict, Verdict::kOk) << line.check << ": " << line.detail;
  }
  EXPECT_EQ(vpicheck::ExitStatus(report), 0);
  // The good driver is built with the build's own version text, so the detail names VPIKDVTR with
  // that same version.
  EXPECT_NE(report.lines[0].detail.find(std::string("VPIKDVTR ") + VPI_VERSION_TEXT),
            std::string::npos);
  EXPECT_NE(report.lines[2].detail.find("not the simulator's"), std::string::npos);
  EXPECT_NE(report.lines[3].detail.find("\"wallserver\" (line 2)"), std::string::npos);
}

TEST(WindowsSite, EachBrokenPartHasItsVerdict) {
  // Each variant below is a copy of the good driver or library with one change, so only one check
  // should fail.
  PeSpec driver = DriverSpec(VPI_VERSION_TEXT);
  PeSpec wide = driver;
  wide.machine = vpicheck::kPeMachineAmd64;
  wide.wide = true;
  PeSpec program = driver;
  program.dll = false;
  PeSpec extra = driver;
  extra.exports.push_back("DllGetVersion");
  PeSpec noVersion = driver;
  noVersion.productName.clear();
  PeSpec fifth = driver;
  // Adds QelLogLevel to the names in imports[1]; the host library line is then expected to report
  // it missing.
  fifth.imports[1].second.push_back("QelLogLevel");
  PeSpec video = WithExports(VideoExports());
  PeSpec simulator = video;
  simulator.exports.push_back("RvSimConfigure");
  PeSpec wideVideo = video;
  wideVideo.machine = vpicheck::kPeMachineAmd64;
  wideVideo.wide = true;
  PeSpec standin = WithExports(HostExports());
  standin.exports.push_back("QelStandinSetSink");
  const std::vector<uint8_t> good = BuildPe(driver);
  // The first 700 bytes of a good driver; the check is expected to find data outside the file.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 700);

  // put returns a breaker that builds the image when it runs, capturing name and spec by value.
  auto put = [](const char* name, const PeSpec& spec) {
    return [=](const SiteFolder& site) { site.Write(name, BuildPe(spec)); };
  };
  auto remove = [](const char* name) {
    // The <cstdio> file removal; its result is not checked.
    return [=](const SiteFolder& site) { std::remove(site.PathOf(name).c_str()); };
  };
  const SiteCase cases[] = {
      {"no driver", remove("VPIKDVTR.DLL"), "driver", Verdict::kProblem, "not found"},
      {"a 64-bit driver", put("VPIKDVTR.DLL", wide), "driver", Verdict::kProblem,
       "64-bit DLL (x64 (AMD64)), but the host is a 32-bit"},
      {"a program under the driver's name", put("VPIKDVTR.DLL", program), "driver",
       Verdict::kProblem, "not a DLL"},
      {"a text file under the driver's name",
       [](const SiteFolder& site) { site.WriteText("VPIKDVTR.DLL", "not a driver\n"); }, "driver",
       Verdict::kProblem, "not a Windows image"},
      {"a cut driver", [&](const SiteFolder& site) { site.Write("VPIKDVTR.DLL", cut); }, "driver",
       Verdict::kProblem, "outside the file"},
      {"a driver exporting more", put("VPIKDVTR.DLL", extra), "driver", Verdict::kProblem,
       "also DllGetVersion"},
      {"a driver without VpiMain", put("VPIKDVTR.DLL", Without(driver, "VpiMain")), "driver",
       Verdict::kProblem, "no VpiMain"},
      {"a driver without version", put("VPIKDVTR.DLL", noVersion), "driver", Verdict::kWarning,
       "no version resource"},
      {"a driver of another version", put("VPIKDVTR.DLL", DriverSpec("0.9.1")), "driver",
       Verdict::kWarning, "VPIKDVTR 0.9.1"},
      {"a driver needing a fifth host function", put("VPIKDVTR.DLL", fifth), "host library",
       Verdict::kProblem, "lacking QelLogLevel"},
      {"no host library", remove("QELPRO.dll"), "host library", Verdict::kProblem,
       "not found in the host's folder nor on PATH"},
      {"a host library without QelRmClient",
       put("QELPRO.dll", Without(WithExports(HostExports()), "QelRmClient")), "host library",
       Verdict::kProblem, "lacking QelRmClient"},
      {"the test kit's host stand-in", put("QELPRO.dll", standin), "host library",
       Verdict::kWarning, "stand-in"},
      {"no video library", remove("rvideo.dll"), "video library", Verdict::kProblem, "not found"},
      {"a video library without NTRVInsertionMode",
       put("rvideo.dll", Without(video, "NTRVInsertionMode")), "video library", Verdict::kProblem,
       "lacking NTRVInsertionMode (17 of 18 functions)"},
      {"a video library without two",
       put("rvideo.dll", Without(Without(video, "NTRVSetHue"), "NTRVOpenVideoConnection")),
       "video library", Verdict::kProblem, "lacking NTRVOpenVideoConnection, NTRVSetHue (16 of 18"},
      {"a 64-bit video library", put("rvideo.dll", wideVideo), "video library", Verdict::kProblem,
       "64-bit"},
      {"the simulator's video library", put("rvideo.dll", simulator), "video library",
       Verdict::kWarning, "the simulator's (it exports RvSimConfigure)"},
  };
  // Each case gets a fresh good site and then its single breakage, so cases never share files.
  for (const SiteCase& test : cases) {
    SiteFolder site;
    WriteGoodSite(site);
    test.breakIt(site);
    const vpicheck::Report report = Check(site);
    const vpicheck::CheckLine* line = vpicheck::FindLine(report, test.check);
    ASSERT_NE(line, nullptr) << test.name;
    EXPECT_EQ(line->verdict, test.verdict) << test.name << ": " << line->detail;
    EXPECT_NE(Everything(*line).find(test.found), std::string::npos)
        << test.name << ": " << Everything(*line);
    if (test.verdict == Verdict::kProblem) {
      EXPECT_FALSE(line->fix.empty()) << test.name;
    }
    // A problem makes the exit status 1; a warning alone leaves it 0.
    EXPECT_EQ(vpicheck::ExitStatus(report), test.verdict == Verdict::kProblem ? 1 : 0) << test.name;
    // One fault, one line: the other checks keep their verdicts.
    EXPECT_EQ(vpicheck::CountVerdicts(report, Verdict::kOk), 3) << test.name;
  }
}

TEST(WindowsSite, LibrariesAreFoundOnTheSearchListAfterTheFolder) {
  SiteFolder site;
  WriteGoodSite(site);
  const std::string first = site.Folder("first");
  const std::string second = site.Folder("second");
  std::rename(site.PathOf("rvideo.dll").c_str(), (second + "/rvideo.dll").c_str());
  std::rename(site.PathOf("QELPRO.dll").c_str(), (first + "/QELPRO.dll").c_str());
  // The leading ";" makes the list's first entry empty, followed by first and then second.
  const vpicheck::Report report = Check(site, ";" + first + ";" + second);
  EXPECT_EQ(vpicheck::ExitStatus(report), 0) << report.lines[1].detail << report.lines[2].detail;
  EXPECT_NE(report.lines[1].detail.find("first"), std::string::npos);
  EXPECT_NE(report.lines[2].detail.find("second"), std::string::npos);
  // With second alone on the list, QELPRO.dll in first is not found, so the host library line is a
  // problem.
  EXPECT_EQ(Check(site, second).lines[1].verdict, Verdict::kProblem);
}

}  // namespace
}  // namespace vpicheck_test
