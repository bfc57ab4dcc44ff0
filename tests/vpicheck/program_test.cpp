// The program's face: options, the text and JSON reports, the exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "site_folder.h"
#include "vpicheck/vpicheck_run.h"

namespace vpicheck_test {
namespace {

// The exit status and the text each of the two streams received.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// argv holds pointers into args, which outlives the call; "vpicheck" is put in as argv[0].
Outcome RunWith(std::vector<std::string> args) {
  args.insert(args.begin(), "vpicheck");
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  const int status = vpicheck::RunVpicheck(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

TEST(Program, BadOptionsExitWithTwoAndTheUsage) {
  // Each set is an unknown option, a station out of range, a station that is not a number, --dir
  // with no value, or an unknown layout.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--frobnicate"},
                                               {"--station", "1000"},
                                               {"--station", "x"},
                                               {"--dir"},
                                               {"--layout", "solaris"}}) {
    const Outcome run = RunWith(args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.err.find("usage: vpicheck"), std::string::npos) << args[0];
  }
  // --help alone exits 0 rather than 2.
  EXPECT_EQ(RunWith({"--help"}).status, 0);
}

TEST(Program, TheTextReportHasOneLinePerCheckWithItsFix) {
  SiteFolder site;
  // Only station 2 has a file, and its HostName is empty.
  site.WriteText("darAZO02.int", "HostName = ;\n");
  // An empty --search leaves the site folder as the only place searched for the libraries.
  const Outcome run = RunWith({"--dir", site.path(), "--layout", "windows", "--search", ""});
  EXPECT_EQ(run.status, 1);
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // A header line, four check lines and the summary line.
  ASSERT_EQ(all.size(), 6u) << run.out;
  EXPECT_EQ(all[1].rfind("PROBLEM driver", 0), 0u) << all[1];
  EXPECT_NE(all[1].find("VPIKDVTR.DLL: not found -> put VPIKDVTR.DLL"), std::string::npos);
  EXPECT_EQ(all[4].rfind("PROBLEM station 2", 0), 0u) << all[4];
  // Three library checks plus the empty station 2 make the 4 problems.
  EXPECT_EQ(all[5], "vpicheck: 4 problem(s), 0 warning(s)");
}

TEST(Program, TheJsonReportCarriesEveryCheckWithItsFacts) {
  SiteFolder site;
  site.WriteText("darAZO01.int", "; a\nHostName = wall;\nHostName = other;\n");
  const Outcome run = RunWith(
      {"--dir", site.path(), "--json", "--station", "1", "--layout", "linux", "--search", ""});
  EXPECT_EQ(run.status, 1);
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["layout"], "linux");
  // The three library checks fail in the empty folder, while the station check at index 3 is ok.
  EXPECT_EQ(report["problems"], 3);
  ASSERT_EQ(report["checks"].size(), 4u);
  EXPECT_EQ(report["checks"][0]["check"], "driver");
  EXPECT_EQ(report["checks"][0]["verdict"], "problem");
  EXPECT_NE(report["checks"][0]["facts"]["path"].get<std::string>().find("libvpikdvtr.so"),
            std::string::npos);
  const nlohmann::json& station = report["checks"][3];
  EXPECT_EQ(station["verdict"], "ok");
  EXPECT_EQ(station["facts"]["hostName"], "wall");
  // The line number is reported as a string, not a number.
  EXPECT_EQ(station["facts"]["line"], "2");
  ASSERT_EQ(station["notes"].size(), 1u);
  EXPECT_NE(station["notes"][0].get<std::string>().find("line 3 ignored"), std::string::npos);
}

}  // namespace
}  // namespace vpicheck_test
