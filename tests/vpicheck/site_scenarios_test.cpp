// A site built from synthetic files, broken one way per case: one list of
// faults run against a Windows site (PE images) and a Linux site (ELF
// shared objects), each in both builds, plus the faults only one kind has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "elf_builder.h"
#include "generated/vpi_version.h"
#include "pe_builder.h"
#include "site_folder.h"
#include "vpicheck/pe_image.h"
#include "vpicheck/site_check.h"

namespace vpicheck_test {
namespace {

using vpicheck::Verdict;
using Names = std::vector<std::string>;

constexpr char kStationText[] = "; station 1\nHostName = wallserver;\n";

// How a kind of site makes its files.
struct SiteKind {
  // Holds the file names each check looks for, plus the kind's name and search-list separator,
  // which the tests below read.
  const vpicheck::SiteLayout& layout;
  // Builds a library image exporting exactly the given names, as a PE or an ELF file depending on
  // the kind.
  std::function<std::vector<uint8_t>(const Names& exports)> library;
  // Builds the driver that the good site uses and that passes the driver check.
  std::function<std::vector<uint8_t>()> driver;
  const char* notAnImage;  // what a text file under a library's name is
};

// The Windows driver comes from DriverLayout with the build's own version text, so the version
// check sees a match; libraries set only their exports.
SiteKind WindowsKind() {
  return {vpicheck::WindowsLayout(),
          [](const Names& exports) {
            PeLayout layout;
            layout.exports = exports;
            return BuildPe(layout);
          },
          [] { return BuildPe(DriverLayout(VPI_VERSION_TEXT)); }, "not a Windows image"};
}

SiteKind LinuxKind() {
  return {vpicheck::LinuxLayout(),
          [](const Names& exports) {
            ElfLayout layout;
            layout.exports = exports;
            return BuildElf(layout);
          },
          [] {
            ElfLayout layout;
            layout.exports = {"VpiMain"};
            return BuildElf(layout);
          },
          "not an ELF file"};
}

// The baseline every case starts from: driver, both libraries and one station file, so an unbroken
// site reports four lines, all kOk.
void WriteGoodSite(const SiteKind& kind, const SiteFolder& site) {
  site.Write(kind.layout.driverFile, kind.driver());
  site.Write(kind.layout.hostFile, kind.library(HostExports()));
  site.Write(kind.layout.videoFile, kind.library(VideoExports()));
  site.WriteText("darAZO01.int", kStationText);
}

// Takes the list by value and returns the copy, so calls nest: Without(Without(video, a), b)
// yields the list two names shorter.
Names Without(Names names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  return names;
}

Names With(Names names, const std::string& name) {
  names.push_back(name);
  return names;
}

using Breaker = std::function<void(const SiteKind&, const SiteFolder&)>;

// One fault: how to break the good site, which check line must show it, with what verdict and what
// text.
struct SiteCase {
  const char* name;
  Breaker breakIt;
  const char* check;
  Verdict verdict;
  const char* found;  // in the line's detail; empty: the kind's notAnImage
};

// With searchGiven set and an empty list by default, libraries are looked for only in the site's
// folder and the list given; the search-list test below relies on this when a list without "first"
// fails the host library.
vpicheck::Report Check(const SiteKind& kind, const SiteFolder& site,
                       const std::string& searchList = "") {
  vpicheck::SiteOptions options;
  options.directory = site.path();
  options.layout = &kind.layout;
  options.searchGiven = true;
  options.searchList = searchList;
  return vpicheck::RunSiteCheck(options);
}

// Each case gets a fresh folder holding the good site and then its one breakage, so no case sees
// another's files.
void RunCases(const SiteKind& kind, const std::vector<SiteCase>& cases) {
  for (const SiteCase& test : cases) {
    SiteFolder site;
    WriteGoodSite(kind, site);
    test.breakIt(kind, site);
    const vpicheck::Report report = Check(kind, site);
    const std::string name = std::string(kind.layout.name) + ": " + test.name;
    const vpicheck::CheckLine* line = vpicheck::FindLine(report, test.check);
    ASSERT_NE(line, nullptr) << name;
    EXPECT_EQ(line->verdict, test.verdict) << name << ": " << line->detail;
    // An empty found string falls back to the kind's notAnImage, so one case can expect the PE or
    // the ELF wording.
    const std::string found = test.found[0] != '\0' ? test.found : kind.notAnImage;
    EXPECT_NE(line->detail.find(found), std::string::npos) << name << ": " << line->detail;
    // Only problems must carry a fix; a warning may come without one.
    if (test.verdict == Verdict::kProblem) {
      EXPECT_FALSE(line->fix.empty()) << name;
    }
    // A problem makes the exit status 1; a warning alone still leaves it 0.
    EXPECT_EQ(vpicheck::ExitStatus(report), test.verdict == Verdict::kProblem ? 1 : 0) << name;
    // One fault, one line: the other checks keep their verdicts.
    EXPECT_EQ(vpicheck::CountVerdicts(report, Verdict::kOk), 3) << name;
  }
}

// Takes a pointer to a SiteLayout member, so one breaker names whichever file each kind's layout
// holds for that member.
Breaker Remove(const char* vpicheck::SiteLayout::*file) {
  return [=](const SiteKind& kind, const SiteFolder& site) {
    // This std::remove is the <cstdio> file removal, not the algorithm; its result is not checked.
    std::remove(site.PathOf(kind.layout.*file).c_str());
  };
}

// The image is built when the breaker runs, from the kind's own library builder, so the same case
// yields a PE or an ELF.
Breaker Library(const char* vpicheck::SiteLayout::*file, const Names& exports) {
  return [=](const SiteKind& kind, const SiteFolder& site) {
    site.Write(kind.layout.*file, kind.library(exports));
  };
}

// The bytes are built once, when the case list is made, and captured by value; only the file name
// is looked up per kind.
Breaker Bytes(const char* vpicheck::SiteLayout::*file, const std::vector<uint8_t>& bytes) {
  return
      [=](const SiteKind& kind, const SiteFolder& site) { site.Write(kind.layout.*file, bytes); };
}

// The faults every kind of site can have.
std::vector<SiteCase> CommonCases() {
  using L = vpicheck::SiteLayout;
  // Built once here so each video case below can derive its own list from it.
  const Names video = VideoExports();
  return {
      {"no driver", Remove(&L::driverFile), "driver", Verdict::kProblem, "not found"},
      {"a text file under the driver's name",
       [](const SiteKind& kind, const SiteFolder& site) {
         site.WriteText(kind.layout.driverFile, "not a driver\n");
       },
       "driver", Verdict::kProblem, ""},
      {"a cut driver",
       [](const SiteKind& kind, const SiteFolder& site) {
         std::vector<uint8_t> bytes = kind.driver();
         // Two thirds of the good driver, e.g. 900 bytes cut to 600; the check is expected to
         // report data outside the file.
         bytes.resize(bytes.size() * 2 / 3);
         site.Write(kind.layout.driverFile, bytes);
       },
       "driver", Verdict::kProblem, "outside the file"},
      {"a driver exporting more", Library(&L::driverFile, {"VpiMain", "DllGetVersion"}), "driver",
       Verdict::kProblem, "also DllGetVersion"},
      {"a driver without VpiMain", Library(&L::driverFile, {"VpiEntry"}), "driver",
       Verdict::kProblem, "no VpiMain"},
      {"no host library", Remove(&L::hostFile), "host library", Verdict::kProblem,
       "not found in the host's folder nor on"},
      {"a host library without QelRmClient",
       Library(&L::hostFile, Without(HostExports(), "QelRmClient")), "host library",
       Verdict::kProblem, "lacking QelRmClient"},
      {"the test kit's host stand-in",
       Library(&L::hostFile, With(HostExports(), "QelStandinSetSink")), "host library",
       Verdict::kWarning, "stand-in"},
      {"no video library", Remove(&L::videoFile), "video library", Verdict::kProblem, "not found"},
      {"a video library without NTRVInsertionMode",
       Library(&L::videoFile, Without(video, "NTRVInsertionMode")), "video library",
       Verdict::kProblem, "lacking NTRVInsertionMode (17 of 18 functions)"},
      {"a video library without two",
       Library(&L::videoFile, Without(Without(video, "NTRVSetHue"), "NTRVOpenVideoConnection")),
       "video library", Verdict::kProblem, "lacking NTRVOpenVideoConnection, NTRVSetHue (16 of 18"},
      {"the simulator's video library", Library(&L::videoFile, With(video, "RvSimConfigure")),
       "video library", Verdict::kWarning, "the simulator's (it exports RvSimConfigure)"},
      {"a video library of nothing but text",
       [](const SiteKind& kind, const SiteFolder& site) {
         // An empty file under the video library's name, zero bytes, is expected to fail as not an
         // image.
         site.WriteText(kind.layout.videoFile, "");
       },
       "video library", Verdict::kProblem, ""},
  };
}

TEST(SiteScenarios, AGoodSitePassesEveryCheck) {
  // Both kinds run in any build, since every file is synthetic bytes made by the builders.
  for (const SiteKind& kind : {WindowsKind(), LinuxKind()}) {
    SiteFolder site;
    WriteGoodSite(kind, site);
    const vpicheck::Report report = Check(kind, site);
    ASSERT_EQ(report.lines.size(), 4u);
    for (const vpicheck::CheckLine& line : report.lines) {
      EXPECT_EQ(line.verdict, Verdict::kOk) << kind.layout.name << ": " << line.detail;
    }
    EXPECT_NE(report.lines[2].detail.find("not the simulator's"), std::string::npos);
    EXPECT_NE(report.lines[3].detail.find("\"wallserver\" (line 2)"), std::string::npos);
  }
}

TEST(SiteScenarios, EachBrokenPartOfAWindowsSite) {
  std::vector<SiteCase> cases = CommonCases();
  // Each Windows-only variant starts from the good driver layout and changes one field, so the
  // expected fault is the only difference.
  PeLayout wide = DriverLayout(VPI_VERSION_TEXT);
  wide.machine = vpicheck::kPeMachineAmd64;
  wide.wide = true;
  PeLayout program = DriverLayout(VPI_VERSION_TEXT);
  program.dll = false;
  PeLayout noVersion = DriverLayout(VPI_VERSION_TEXT);
  noVersion.productName.clear();
  PeLayout fifth = DriverLayout(VPI_VERSION_TEXT);
  // Adds QelLogLevel to the names listed in imports[1]; the fault is then expected on the host
  // library line, which lacks it, not on the driver.
  fifth.imports[1].second.push_back("QelLogLevel");
  PeLayout wideVideo;
  wideVideo.exports = VideoExports();
  wideVideo.machine = vpicheck::kPeMachineAmd64;
  wideVideo.wide = true;
  using L = vpicheck::SiteLayout;
  cases.insert(
      cases.end(),
      {
          {"a 64-bit driver", Bytes(&L::driverFile, BuildPe(wide)), "driver", Verdict::kProblem,
           "64-bit DLL (x64 (AMD64)), but the host is a 32-bit"},
          {"a program under the driver's name", Bytes(&L::driverFile, BuildPe(program)), "driver",
           Verdict::kProblem, "32-bit program (i386), not a DLL"},
          {"a driver without version", Bytes(&L::driverFile, BuildPe(noVersion)), "driver",
           Verdict::kWarning, "no version resource"},
          {"a driver of another version", Bytes(&L::driverFile, BuildPe(DriverLayout("0.9.1"))),
           "driver", Verdict::kWarning, "VPIKDVTR 0.9.1"},
          {"a driver needing a fifth host function", Bytes(&L::driverFile, BuildPe(fifth)),
           "host library", Verdict::kProblem, "lacking QelLogLevel"},
          {"a 64-bit video library", Bytes(&L::videoFile, BuildPe(wideVideo)), "video library",
           Verdict::kProblem, "64-bit"},
      });
  RunCases(WindowsKind(), cases);
}

TEST(SiteScenarios, EachBrokenPartOfALinuxSite) {
  std::vector<SiteCase> cases = CommonCases();
  ElfLayout otherClass;
  otherClass.exports = {"VpiMain"};
  // Flips the word size from whatever ElfLayout defaults to, so the other-class case holds in
  // either build.
  otherClass.wide = !otherClass.wide;
  ElfLayout program = otherClass;
  // Flipped back to the default class, so only the ELF type differs; type 2 (ET_EXEC) is expected
  // in the detail as "type 2".
  program.wide = !program.wide;
  program.type = 2;  // ET_EXEC
  using L = vpicheck::SiteLayout;
  cases.insert(cases.end(),
               {
                   {"a driver of the other word size", Bytes(&L::driverFile, BuildElf(otherClass)),
                    "driver", Verdict::kProblem, "but the host is a"},
                   {"a program under the driver's name", Bytes(&L::driverFile, BuildElf(program)),
                    "driver", Verdict::kProblem, "ELF file of type 2 ("},
               });
  RunCases(LinuxKind(), cases);
}

// The search list of this build's own kind of site: a Linux list (split at
// ":") cannot hold Windows paths ("C:\\...").
TEST(SiteScenarios, LibrariesAreFoundOnTheSearchListAfterTheFolder) {
  // Compares addresses, so PlatformLayout must return the very object that WindowsLayout returns
  // on a Windows build.
  const bool windows = &vpicheck::PlatformLayout() == &vpicheck::WindowsLayout();
  const SiteKind kind = windows ? WindowsKind() : LinuxKind();
  SiteFolder site;
  WriteGoodSite(kind, site);
  const std::string first = site.Folder("first");
  const std::string second = site.Folder("second");
  const std::string video = kind.layout.videoFile;
  const std::string host = kind.layout.hostFile;
  // The video library goes into second and the host library into first, so both must be found on
  // the list, not in the folder.
  std::rename(site.PathOf(video).c_str(), (second + "/" + video).c_str());
  std::rename(site.PathOf(host).c_str(), (first + "/" + host).c_str());
  // A one-character C string made from the layout's separator, so it can start the concatenation
  // below.
  const char separator[] = {kind.layout.searchSeparator, '\0'};
  // The list begins with a separator, so its first entry is empty, followed by first and then
  // second.
  const vpicheck::Report report = Check(kind, site, separator + first + separator + second);
  EXPECT_EQ(vpicheck::ExitStatus(report), 0) << report.lines[1].detail << "\n"
                                             << report.lines[2].detail;
  EXPECT_NE(report.lines[1].detail.find("first"), std::string::npos);
  EXPECT_NE(report.lines[2].detail.find("second"), std::string::npos);
  // With second alone on the list, the host library sitting in first is not found.
  EXPECT_EQ(Check(kind, site, second).lines[1].verdict, Verdict::kProblem);
}

}  // namespace
}  // namespace vpicheck_test
