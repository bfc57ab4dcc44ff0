// The console against the real driver and simulator: data types found by
// the driver's parser, reads and writes through them, clear answers to bad
// input, and the station's initialization file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console_fixture.h"
#include "vpihost/console.h"
#include "vpihost/init_file.h"
#include "vpihost/value_transfer.h"

namespace {

using consoletest::Contains;
using consoletest::Libraries;
using consoletest::ScratchDirectory;
using vpihost::Console;
using vpihost::LineOutcome;

// Candidate types handed to DiscoverType for reads and for writes. Refusal messages list them by
// number, for example "1, 6, 7" for the write set.
const std::vector<int32_t> kReadTypes = {VPI_TYPE_INT32, VPI_TYPE_FLAG, VPI_TYPE_TEXT};
const std::vector<int32_t> kWriteTypes = {VPI_TYPE_INT16, VPI_TYPE_FLAG, VPI_TYPE_TEXT};

class ConsoleSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Libraries().vpiMain, nullptr) << "driver library beside the test";
    ASSERT_TRUE(Libraries().hasSimulator);
    ASSERT_TRUE(Libraries().hasStandin);
    Libraries().simulator.configure(nullptr);
    console_ = std::make_unique<Console>(Libraries(), out_, vpihost::ConsoleSettings{});
    std::string error;
    ASSERT_TRUE(console_->Start(&error)) << error;
  }

  // Runs `line` and returns what it printed.
  std::string Run(const std::string& line, LineOutcome expected = LineOutcome::kDone) {
    // Clears the output first, so the returned text is this line's alone. A mismatched outcome
    // fails the test and prints the line with its output.
    out_.str("");
    EXPECT_EQ(console_->Execute(line), expected) << line << "\n" << out_.str();
    return out_.str();
  }

  void ColdStart() {
    // Writes the station's initialization file, then turns the host log off so later output holds
    // no log lines, then cold-starts with a check.
    Run("init");
    Run("log off");
    Run("coldstart => VPI_OK");
  }

  ScratchDirectory scratch_;
  std::ostringstream out_;
  std::unique_ptr<Console> console_;
};

// DiscoverType returns the first candidate the driver's parser accepts, or 0 when it accepts none.
// So !WINDOW fails as a read but takes INT16 as a write, lowercase !fzoom is accepted, and an
// address without "!" matches nothing.
TEST_F(ConsoleSession, ParserGivesTheDataTypeOfEachKindOfAddress) {
  vpihost::DriverSession session(Libraries().vpiMain);
  VpiDriverInfo info{};
  ASSERT_EQ(session.QueryInfo(&info), VPI_OK);
  ASSERT_TRUE(session.SelectStation(1));
  using vpihost::DiscoverType;
  EXPECT_EQ(DiscoverType(&session, "!FRESULT", kReadTypes), VPI_TYPE_INT32);
  EXPECT_EQ(DiscoverType(&session, "!FSTATUS4", kReadTypes), VPI_TYPE_FLAG);
  EXPECT_EQ(DiscoverType(&session, "!FSHOWWINDOW", kReadTypes), VPI_TYPE_TEXT);
  EXPECT_EQ(DiscoverType(&session, "!WINDOW", kReadTypes), 0);
  EXPECT_EQ(DiscoverType(&session, "!WINDOW", kWriteTypes), VPI_TYPE_INT16);
  EXPECT_EQ(DiscoverType(&session, "!fzoom", kWriteTypes), VPI_TYPE_FLAG);
  EXPECT_EQ(DiscoverType(&session, "!COLOR", kWriteTypes), VPI_TYPE_TEXT);
  EXPECT_EQ(DiscoverType(&session, "!FRESULT", kWriteTypes), 0);
  EXPECT_EQ(DiscoverType(&session, "FRESULT", kReadTypes), 0);
}

// The absence of "sent as" shows the write used a discovered type. The block shows the window
// written as 2 as "WINDOW 2 (window 1)".
TEST_F(ConsoleSession, ReadsAndWritesUseTheDiscoveredTypes) {
  ColdStart();
  EXPECT_TRUE(Contains(Run("write !WINDOW 2 => VPI_OK"), "VPI_OK"));
  const std::string shown = Run("write !FSHOWWINDOW (CAM2,640,0,640,480,3,Yard) => VPI_OK");
  EXPECT_FALSE(Contains(shown, "sent as"));
  EXPECT_TRUE(Contains(Run("read !FSTATUS2"), "value 1  (FLAG)"));
  Run("expect value 1");
  EXPECT_TRUE(Contains(Run("read !FSHOWWINDOW"), "value \"(CAM2,640,0,640,480,3,Yard)\"  (TEXT)"));
  Run("expect value (CAM2,640,0,640,480,3,Yard)");
  EXPECT_TRUE(Contains(Run("read !FNUMSOURCES"), "value 6  (INT32)"));
  const std::string block = Run("block");
  EXPECT_TRUE(Contains(block, "hostName \"simulator\""));
  EXPECT_TRUE(Contains(block, "WINDOW 2 (window 1)"));
  EXPECT_TRUE(Contains(block, "regionMap   W2:1"));
  EXPECT_TRUE(Contains(Run("wall"), "W2   live   CAM2 (id 102)  at 640,0 640x480  z 3"));
}

// When no candidate fits, the console still sends the value, as INT16, and reports the driver's
// VPI_INVALID. The -t option forces the type given.
TEST_F(ConsoleSession, AddressesTheParserRefusesStillReachTheDriver) {
  ColdStart();
  const std::string write = Run("write !FRESULT 1 => VPI_INVALID");
  EXPECT_TRUE(Contains(write, "takes !FRESULT as none of the types 1, 6, 7"));
  EXPECT_TRUE(Contains(write, "(sent as INT16)"));
  EXPECT_TRUE(Contains(Run("read !WINDOW => VPI_INVALID"), "as none of the types 5, 6, 7"));
  // A forced type reaches the write slot as given.
  Run("write -t 6 !BRIGHTNESS 1 => VPI_INVALID");
  Run("write -t 1 !BRIGHTNESS 300 => VPI_OK");
}

// Five checks run here: the cold start's, the read, and three expect lines. Three of them fail:
// the read's wrong result, the value 0 where 1 was expected, and the log text. "expect VPI_OK"
// passes because the read returned VPI_OK.
TEST_F(ConsoleSession, FailedChecksAreCountedAndReported) {
  ColdStart();
  EXPECT_TRUE(Contains(Run("read !FRESULT => VPI_FAILED", LineOutcome::kCheckFailed),
                       "CHECK FAILED: expected VPI_FAILED, got VPI_OK"));
  EXPECT_TRUE(Contains(Run("expect value 1", LineOutcome::kCheckFailed), "got 0"));
  Run("expect VPI_OK");
  Run("expect log nothing like this", LineOutcome::kCheckFailed);
  EXPECT_EQ(console_->checksRun(), 5);
  EXPECT_EQ(console_->checksFailed(), 3);
}

// With every log level on, any driver call would print "log[" lines. Their absence shows that each
// bad line was refused before reaching the driver.
TEST_F(ConsoleSession, BadInputIsAnsweredWithoutCallingTheDriver) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"frobnicate", "unknown command \"frobnicate\""},
      {"read", "usage: read"},
      {"write !X", "usage: write"},
      {"write !WINDOW abc", "\"abc\" is not a 16-bit number"},
      {"write !WINDOW 70000", "is not a 16-bit number"},
      {"read !ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "address too long: 33 characters"},
      {"parse !FMODE", "usage: parse"},
      {"parse !FMODE words", "no data type"},
      {"station 1000", "not a station number"},
      {"read !FRESULT => VPI_PERHAPS", "is no result code"},
      {"log loud", "not off, all or a level mask"},
      {"init bad;name", "cannot hold"},
      {"help => VPI_OK", "checks only commands that call the driver"},
      {"fault NTRVHideVideo zero", "not a usable number"},
      {"fault NTRVHideVidoe 0", "\"NTRVHideVidoe\" is no library function"},
      {"fault random NTRVNap 10", "\"NTRVNap\" is no library function"},
      {"fault random * 0", "not a chance from 1 to 1000000"},
  };
  Run("log all");
  for (const Case& c : cases) {
    const std::string printed = Run(c.line, LineOutcome::kInputError);
    EXPECT_TRUE(Contains(printed, "error: ")) << c.line;
    EXPECT_TRUE(Contains(printed, c.message)) << c.line << " printed " << printed;
    EXPECT_FALSE(Contains(printed, "log[")) << c.line << ": the driver was called";
  }
  // No driver call has happened yet in this test, so there is no result to check.
  EXPECT_TRUE(Contains(Run("expect VPI_OK", LineOutcome::kInputError), "no driver call"));
}

// The fault rules as they stand; a reset drops them and every connection but
// keeps the configuration, which a malformed file leaves in force.
TEST_F(ConsoleSession, FaultRulesAndTheSimulatorsConfiguration) {
  // Malformed fault lines are refused and leave the rules already added in the list.
  EXPECT_TRUE(Contains(Run("fault list"), "(no fault rule stands)"));
  Run("fault NTRVSetHue 0 2 3");
  Run("fault random * 2500 256");
  Run("fault delay * 5 jitter 2 for 2 calls host simulator");
  EXPECT_TRUE(Contains(Run("fault silence * once", LineOutcome::kInputError),
                       "fault: silence needs a network server"));
  EXPECT_TRUE(Contains(Run("fault drop sideways *", LineOutcome::kInputError),
                       "fault: drop takes before or after"));
  const std::string rules = Run("fault list");
  EXPECT_TRUE(Contains(rules, "  NTRVSetHue answers 0 from call 2 for 3 call(s)")) << rules;
  EXPECT_TRUE(Contains(rules, "  * answers 256 at 2500 per million")) << rules;
  EXPECT_TRUE(Contains(rules, "  delay * 5 jitter 2 for 2 calls host simulator (2 call(s) left)"))
      << rules;
  {
    // The inner block closes both streams, so the files are complete before "sim config" reads
    // them.
    std::ofstream good("two.cfg");
    good << "source 7 Gate\nsource 8 Yard\n";
    std::ofstream bad("bad.cfg");
    bad << "source 9 Dock\nsourse 10 Quay\n";
  }
  Run("sim config two.cfg");
  Run("init");
  Run("coldstart => VPI_OK");
  Run("read !FNUMSOURCES => VPI_OK");
  Run("expect value 2");
  // The bad file's second line is refused. The two-source configuration stays in force, and the
  // connections opened under it remain.
  EXPECT_TRUE(Contains(Run("sim config bad.cfg", LineOutcome::kInputError),
                       "bad.cfg: line 2: unknown directive 'sourse'; the configuration in force "
                       "stays"));
  EXPECT_TRUE(Contains(Run("sim stats"), "open connections 6 "));
  // The reset drops the connections and the fault rules. After a warm start the source count is
  // still 2, so the configuration survived; a missing file also leaves it in place.
  Run("sim reset");
  EXPECT_TRUE(Contains(Run("sim stats"), "open connections 0 "));
  EXPECT_TRUE(Contains(Run("fault list"), "(no fault rule stands)"));
  Run("warmstart => VPI_OK");
  Run("read !FNUMSOURCES => VPI_OK");
  Run("expect value 2");
  Run("sim config no-such.cfg", LineOutcome::kInputError);
  Run("read !FNUMSOURCES => VPI_OK");
  Run("expect value 2");
}

TEST_F(ConsoleSession, InitKeepsAnExistingFileUnlessForced) {
  {
    // Closed at the end of the block, before init looks at the file.
    std::ofstream mine("darAZO01.int");
    mine << "HostName = somewhere;\n";
  }
  EXPECT_TRUE(Contains(Run("init"), "exists (HostName \"somewhere\"): kept"));
  EXPECT_EQ(vpihost::HostNameInFile("darAZO01.int"), "somewhere");
  // --force overwrites the existing file with the given host name. Station 7 has no file yet, so a
  // plain init writes one naming the simulator, and its text must equal InitFileText.
  Run("init --force localhost");
  EXPECT_EQ(vpihost::HostNameInFile("darAZO01.int"), "localhost");
  Run("station 7");
  EXPECT_TRUE(Contains(Run("init"), "wrote darAZO07.int naming \"simulator\""));
  std::ifstream written("darAZO07.int");
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), vpihost::InitFileText(7, "simulator"));
  // A 30-character host name is refused; the limit is 1 to 29 characters.
  EXPECT_TRUE(Contains(Run("init ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", LineOutcome::kInputError),
                       "1 to 29 characters"));
}

TEST_F(ConsoleSession, ColdStartWithoutAFileHintsAtInit) {
  // Station 42 has no initialization file in the scratch directory, so the cold start fails and
  // the console points to the missing file.
  Run("station 42");
  const std::string printed = Run("coldstart");
  EXPECT_TRUE(Contains(printed, "VPI_FAILED"));
  EXPECT_TRUE(Contains(printed, "no darAZO42.int here"));
}

TEST_F(ConsoleSession, HostLogLinesFollowTheLevelFilter) {
  Run("init");
  Run("log all");
  std::string printed = Run("coldstart");
  EXPECT_TRUE(Contains(printed, "  log[8] DARAZO: Entered Vpimain(), with function 0"));
  EXPECT_TRUE(Contains(printed, "  log[32] VpiVivuz Video System(VTR)01: ColdStart() entered"));
  // A mask of 32 passes only level-32 lines, while "log all" passed both levels 8 and 32.
  Run("log 32");
  printed = Run("coldstart");
  EXPECT_FALSE(Contains(printed, "log[8]"));
  EXPECT_TRUE(Contains(printed, "log[32]"));
  Run("log off");
  EXPECT_FALSE(Contains(Run("coldstart"), "log["));
}

// The driver's banner holds tabs; drawn, its frame is one width from top to
// bottom, with box characters and without.
TEST_F(ConsoleSession, InfoDrawsTheBannersFrameStraight) {
  // The banner is drawn once with box characters and once in ASCII. The frame's top and bottom
  // lines are found by their corner prefix and must enclose at least two lines.
  for (const bool ascii : {false, true}) {
    std::ostringstream out;
    Console console(Libraries(), out, vpihost::ConsoleSettings{ascii, false});
    std::string error;
    ASSERT_TRUE(console.Start(&error)) << error;
    ASSERT_EQ(console.Execute("info => VPI_OK"), LineOutcome::kDone);
    const std::vector<std::string> lines = consoletest::SplitLines(out.str());
    const std::string topLeft = ascii ? "+" : "┌";
    const std::string bottomLeft = ascii ? "+" : "└";
    size_t top = 0;
    while (top < lines.size() && lines[top].rfind(topLeft, 0) != 0) ++top;
    ASSERT_LT(top, lines.size()) << out.str();
    size_t bottom = top + 1;
    while (bottom < lines.size() && lines[bottom].rfind(bottomLeft, 0) != 0) ++bottom;
    ASSERT_LT(bottom, lines.size()) << out.str();
    EXPECT_GE(bottom - top, 3u);
    // One column per character: box characters are three bytes of UTF-8, one column.
    const auto columns = [](const std::string& line) {
      // Counts lead bytes only: bytes whose top two bits are 10 continue a UTF-8 character and add
      // no column.
      size_t n = 0;
      for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
      return n;
    };
    for (size_t i = top; i <= bottom; ++i) {
      EXPECT_EQ(lines[i].find('\t'), std::string::npos) << lines[i];
      EXPECT_EQ(columns(lines[i]), columns(lines[top])) << (ascii ? "ascii: " : "") << lines[i];
    }
  }
}

TEST_F(ConsoleSession, BrowsePicksThroughTheDialogModel) {
  // Runs only when the driver's dialog comes from the dialog model.
  if (!Libraries().hasDialogModel) GTEST_SKIP() << "this driver shows a real dialog";
  // The driver shows its dialog once per process: this is the only call.
  const std::string printed = Run("browse zx => VPI_OK");
  EXPECT_TRUE(Contains(printed, "dialog: Parameter, picked ZX, OK"));
  Run("expect value !ZX");
  // The dialog is not shown a second time, so this browse is cancelled. The earlier lowercase "zx"
  // was picked as ZX.
  Run("browse FZOOM => VPI_CANCELLED");
}

}  // namespace
