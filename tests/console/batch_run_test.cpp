// Whole console runs: a script's checks decide the exit status, and a
// console that cannot start says why.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console_fixture.h"
#include "vpihost/console_run.h"

namespace {

using consoletest::Contains;
using consoletest::Libraries;
using consoletest::ScratchDirectory;
using vpihost::RunConsole;
using vpihost::RunOptions;

// Every test needs a loaded driver and resets the simulator's configuration first. The scratch_
// member is built before SetUp runs, so scripts and output files land in a fresh directory.
class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Libraries().vpiMain, nullptr);
    Libraries().simulator.configure(nullptr);
  }

  // Writes into the current directory, which is the scratch one, and returns the bare name to use
  // as the script path.
  std::string WriteScript(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }

  // Both streams are cleared first, so each check sees only this run's output. The input string
  // stands in for standard input.
  int Run(const RunOptions& options, const std::string& input = "") {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return RunConsole(options, in, false, out_, err_);
  }

  ScratchDirectory scratch_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(BatchRun, TheTourPasses) {
  RunOptions options;
  options.script = VPI_EXAMPLES_DIR "/tour.vpi";
  options.directory = "tour";
  EXPECT_EQ(Run(options), vpihost::kExitOk) << out_.str() << err_.str();
  EXPECT_TRUE(Contains(out_.str(), " checks, 0 failed, 0 unusable lines"));
  EXPECT_FALSE(Contains(out_.str(), "CHECK FAILED"));
  EXPECT_TRUE(Contains(out_.str(), "W3 CAM3"));
  EXPECT_TRUE(std::ifstream("tour-wall.svg").good()) << "written in the --dir directory";
}

TEST_F(BatchRun, AFailedCheckFailsTheRunAndNamesItsLine) {
  RunOptions options;
  options.script = WriteScript("failing.vpi",
                               "# the parser refuses a parameter asked as a flag\n"
                               "parse !WIDTH 6 => VPI_OK\n"
                               "parse !WIDTH 1 => VPI_OK\n");
  EXPECT_EQ(Run(options), vpihost::kExitChecksFailed);
  EXPECT_TRUE(Contains(out_.str(),
                       "CHECK FAILED: expected VPI_OK, got VPI_INVALID\n"
                       "  at failing.vpi line 2\n"));
  EXPECT_TRUE(Contains(out_.str(), "2 commands, 2 checks, 1 failed, 0 unusable lines"));
}

// The unknown verb is counted as an unusable line and fails the run. The parse after it still runs
// and supplies the single check.
TEST_F(BatchRun, AnUnusableLineFailsTheRunButTheRestStillRuns) {
  RunOptions options;
  options.script =
      WriteScript("typo.vpi", "info\nreda !FRESULT\nparse !X 1 => VPI_OK\nquit\ninfo\n");
  EXPECT_EQ(Run(options), vpihost::kExitChecksFailed);
  EXPECT_TRUE(Contains(out_.str(), "unknown command \"reda\""));
  EXPECT_TRUE(Contains(out_.str(), "4 commands, 1 checks, 0 failed, 1 unusable lines"));
}

// With no script, commands come from the input. Each is echoed after the station's prompt, and the
// summary is headed "input". A bare expect line counts as a check too, which makes 2 checks.
TEST_F(BatchRun, CommandsFromPipedInput) {
  RunOptions options;
  EXPECT_EQ(Run(options, "parse !FRESULT 5 => VPI_OK\nexpect VPI_OK\n"), vpihost::kExitOk)
      << out_.str();
  EXPECT_TRUE(Contains(out_.str(), "vpihost[01]> parse !FRESULT 5 => VPI_OK\n"));
  EXPECT_TRUE(Contains(out_.str(), "== input: 2 commands, 2 checks, 0 failed"));
}

// --stay: after the script the same station goes on with standard input, its
// windows still open; a failed check there fails the run too.
TEST_F(BatchRun, StayGoesOnFromInputAfterTheScript) {
  // The script shows a window. The input read afterwards finds its status at 1, and the
  // simulator's stats still show the connections the script opened.
  RunOptions options;
  options.script = WriteScript("show.vpi",
                               "init\ncoldstart => VPI_OK\n"
                               "write !FSHOWWINDOW (CAM2,640,0,640,480,1,Yard) => VPI_OK\n");
  options.stay = true;
  EXPECT_EQ(Run(options, "read !FSTATUS2 => VPI_OK\nexpect value 1\nsim stats\n"), vpihost::kExitOk)
      << out_.str();
  EXPECT_TRUE(Contains(out_.str(), "== show.vpi: 3 commands"));
  EXPECT_TRUE(Contains(out_.str(), "open connections 6 ")) << "the script's windows stayed open";
  // Reconfigures the simulator, as SetUp does, before the script runs again. The rerun shows the
  // window again, so "expect value 0" from the input fails and fails the whole run.
  Libraries().simulator.configure(nullptr);
  EXPECT_EQ(Run(options, "read !FSTATUS2 => VPI_OK\nexpect value 0\n"), vpihost::kExitChecksFailed);
  // Without stay, the input is never read, so its failing check cannot run and the exit is OK.
  options.stay = false;
  Libraries().simulator.configure(nullptr);
  EXPECT_EQ(Run(options, "expect value 0\n"), vpihost::kExitOk) << "no --stay: input is not read";
}

// A missing driver library and a missing script both give the cannot-start status. The error
// stream names the missing library's path or the unreadable script.
TEST_F(BatchRun, ConsoleThatCannotStartSaysWhy) {
  RunOptions missingDriver;
  missingDriver.driverPath = "no-such-driver-library";
  EXPECT_EQ(Run(missingDriver, "info\n"), vpihost::kExitCannotStart);
  EXPECT_TRUE(Contains(err_.str(), "driver library not found or not loadable"));
  EXPECT_TRUE(Contains(err_.str(), "no-such-driver-library"));

  RunOptions missingScript;
  missingScript.script = "no-such-script.vpi";
  EXPECT_EQ(Run(missingScript), vpihost::kExitCannotStart);
  EXPECT_TRUE(Contains(err_.str(), "cannot read script no-such-script.vpi"));
}

// The arguments are in argc/argv form with the program name first. A trailing option with no
// value, an unknown option (named in the error) and a second script path are each refused.
TEST(RunOptions, ParsedFromTheCommandLine) {
  RunOptions options;
  std::string error;
  const char* const good[] = {"vpihost", "--dir", "run", "--ascii", "tour.vpi"};
  ASSERT_TRUE(vpihost::ParseRunOptions(5, good, &options, &error)) << error;
  EXPECT_EQ(options.directory, "run");
  EXPECT_TRUE(options.ascii);
  EXPECT_EQ(options.script, "tour.vpi");
  const char* const dangling[] = {"vpihost", "--driver"};
  EXPECT_FALSE(vpihost::ParseRunOptions(2, dangling, &options, &error));
  const char* const unknown[] = {"vpihost", "--colour"};
  EXPECT_FALSE(vpihost::ParseRunOptions(2, unknown, &options, &error));
  EXPECT_TRUE(Contains(error, "--colour"));
  RunOptions two;
  const char* const scripts[] = {"vpihost", "a.vpi", "b.vpi"};
  EXPECT_FALSE(vpihost::ParseRunOptions(3, scripts, &two, &error));
}

}  // namespace
