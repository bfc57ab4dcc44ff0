// A site made of this build's own files (the driver, the host stand-in, the
// simulator's video library, the partial library), checked as the build's
// platform checks it, and --connect through the simulator's library.
#include <gtest/gtest.h>

#include "site_folder.h"
#include "vpicheck/library_file.h"
#include "vpicheck/site_check.h"

namespace vpicheck_test {
namespace {

using vpicheck::Verdict;

// ADriverOfAnotherKindUnderTheDriversName compares addresses with WindowsLayout, so this relies on
// PlatformLayout returning the same object each time.
const vpicheck::SiteLayout& Layout() {
  return vpicheck::PlatformLayout();
}

// The build's libraries as a host loads them, or why this build cannot.
bool BuiltLibrariesFit(std::string* why) {
  vpicheck::LibraryFile file;
  // Anything other than kUsable makes every test below skip, with why saying the reason.
  const vpicheck::LibraryState state =
      vpicheck::ReadLibraryFile(Layout(), VPI_DRIVER_FILE, &file, why);
  // A wrong kind replaces the reader's message with the kind that this build produced.
  if (state == vpicheck::LibraryState::kWrongKind) {
    *why = "this test tier builds " + file.kind + "s; the site check expects the product's kind";
  }
  return state == vpicheck::LibraryState::kUsable;
}

// The do/while makes the macro one statement; GTEST_SKIP returns from the enclosing function, so
// the macro must sit directly in a test body.
#define SKIP_UNLESS_BUILT_LIBRARIES_FIT()              \
  do {                                                 \
    std::string why;                                   \
    if (!BuiltLibrariesFit(&why)) GTEST_SKIP() << why; \
  } while (false)

// Every test starts from these three libraries and a station 1 file naming hostName; tests that
// need other files copy them in afterwards, over the names written here.
void WriteBuiltSite(const SiteFolder& site, const std::string& hostName) {
  site.CopyBuilt(VPI_DRIVER_FILE, Layout().driverFile);
  site.CopyBuilt(VPI_STANDIN_FILE, Layout().hostFile);
  site.CopyBuilt(VPI_VIDEO_FILE, Layout().videoFile);
  site.WriteText("darAZO01.int", "HostName = " + hostName + ";\n");
}

vpicheck::Report Check(const SiteFolder& site, bool connect) {
  vpicheck::SiteOptions options;
  options.directory = site.path();
  options.connect = connect;
  // With searchGiven set and no search path, the check looks only in options.directory.
  options.searchGiven = true;
  return vpicheck::RunSiteCheck(options);
}

TEST(BuiltSite, TheBuildsFilesPassWithTheStandInAndTheSimulatorNamed) {
  SKIP_UNLESS_BUILT_LIBRARIES_FIT();
  SiteFolder site;
  WriteBuiltSite(site, "simulator");
  const vpicheck::Report report = Check(site, false);
  // Status 0 although two lines are warnings, so warnings alone do not make the exit status fail.
  EXPECT_EQ(vpicheck::ExitStatus(report), 0);
  const vpicheck::CheckLine* driver = vpicheck::FindLine(report, "driver");
  EXPECT_EQ(driver->verdict, Verdict::kOk) << driver->detail;
  EXPECT_NE(driver->detail.find("exports VpiMain only"), std::string::npos) << driver->detail;
  EXPECT_EQ(vpicheck::FindLine(report, "host library")->verdict, Verdict::kWarning);
  const vpicheck::CheckLine* video = vpicheck::FindLine(report, "video library");
  EXPECT_EQ(video->verdict, Verdict::kWarning) << video->detail;
  EXPECT_NE(video->detail.find("the simulator's"), std::string::npos) << video->detail;
}

TEST(BuiltSite, ThePartialLibraryUnderTheVideoLibrarysNameLacksOneFunction) {
  SKIP_UNLESS_BUILT_LIBRARIES_FIT();
  SiteFolder site;
  WriteBuiltSite(site, "simulator");
  // This copy overwrites the full video library that WriteBuiltSite placed under the same name.
  site.CopyBuilt(VPI_PARTIAL_VIDEO_FILE, Layout().videoFile);
  const vpicheck::Report report = Check(site, true);
  const vpicheck::CheckLine* video = vpicheck::FindLine(report, "video library");
  EXPECT_EQ(video->verdict, Verdict::kProblem);
  // Of the 18 video functions the partial library lacks only NTRVInsertionMode.
  EXPECT_NE(video->detail.find("lacking NTRVInsertionMode (17 of 18"), std::string::npos)
      << video->detail;
  const vpicheck::CheckLine* connect = vpicheck::FindLine(report, "connect 1");
  ASSERT_NE(connect, nullptr);
  // The connect line is still reported, but it is skipped because the video library is a problem.
  EXPECT_EQ(connect->verdict, Verdict::kSkipped);
}

TEST(BuiltSite, ConnectOpensTheSimulatorAndReadsItsSources) {
  SKIP_UNLESS_BUILT_LIBRARIES_FIT();
  SiteFolder site;
  WriteBuiltSite(site, "simulator");
  const vpicheck::Report report = Check(site, true);
  const vpicheck::CheckLine* connect = vpicheck::FindLine(report, "connect 1");
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->verdict, Verdict::kOk) << connect->detail;
  // The detail reads as open, sources (CAM1 among them), close and timing, in that order.
  EXPECT_NE(connect->detail.find("opened \"simulator\": "), std::string::npos) << connect->detail;
  EXPECT_NE(connect->detail.find("CAM1"), std::string::npos) << connect->detail;
  EXPECT_NE(connect->detail.find(", closed, in "), std::string::npos) << connect->detail;
  EXPECT_EQ(vpicheck::ExitStatus(report), 0);
}

TEST(BuiltSite, ConnectToAPortNobodyListensOnSaysRefused) {
  SKIP_UNLESS_BUILT_LIBRARIES_FIT();
  SiteFolder site;
  // The port comes from UnusedLoopbackPort, so the connect is expected to be refused rather than
  // to time out.
  const std::string where = "127.0.0.1:" + std::to_string(UnusedLoopbackPort());
  WriteBuiltSite(site, where);
  const vpicheck::Report report = Check(site, true);
  const vpicheck::CheckLine* connect = vpicheck::FindLine(report, "connect 1");
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(connect->verdict, Verdict::kProblem) << connect->detail;
  EXPECT_NE(connect->detail.find("the open of \"" + where + "\" failed"), std::string::npos)
      << connect->detail;
  EXPECT_NE(connect->detail.find("refused: 127.0.0.1 answers, but nothing listens"),
            std::string::npos)
      << connect->detail;
  EXPECT_NE(connect->fix.find("start the video server"), std::string::npos);
  // A single problem gives exit status 1.
  EXPECT_EQ(vpicheck::ExitStatus(report), 1);
}

TEST(BuiltSite, ADriverOfAnotherKindUnderTheDriversName) {
  SKIP_UNLESS_BUILT_LIBRARIES_FIT();
  SiteFolder site;
  WriteBuiltSite(site, "simulator");
  // The other platform's layout: the build's files are of the wrong format.
  const vpicheck::SiteLayout& other =
      &Layout() == &vpicheck::WindowsLayout() ? vpicheck::LinuxLayout() : vpicheck::WindowsLayout();
  site.CopyBuilt(VPI_DRIVER_FILE, other.driverFile);
  vpicheck::SiteOptions options;
  options.directory = site.path();
  // The site also holds the platform-named files from WriteBuiltSite, but the check looks only for
  // the other layout's names.
  options.layout = &other;
  options.searchGiven = true;
  options.connect = true;
  const vpicheck::Report report = vpicheck::RunSiteCheck(options);
  const vpicheck::CheckLine* driver = vpicheck::FindLine(report, "driver");
  EXPECT_EQ(driver->verdict, Verdict::kProblem);
  // Under the Windows layout the ELF driver lacks an MZ header; under the Linux layout the PE
  // driver is not an ELF file.
  EXPECT_NE(driver->detail.find(&other == &vpicheck::WindowsLayout() ? "no MZ header"
                                                                     : "not an ELF file"),
            std::string::npos)
      << driver->detail;
  // Connecting is refused because this build can only load libraries of its own platform.
  EXPECT_NE(vpicheck::FindLine(report, "connect 1")->detail.find("this build loads only"),
            std::string::npos);
}

}  // namespace
}  // namespace vpicheck_test
