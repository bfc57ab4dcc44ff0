// The entry point as a host sees it: the library loaded by file name, VpiMain
// found by name and called through a pointer with the host's convention.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/driver_data.h"
#include "core/vpi_records.h"
#include "support/driver_library.h"
#include "support/host_log.h"

namespace {

using vpitest::DriverEntry;
using vpitest::HostLogCapture;
using vpitest::LogLine;

// Builds a zeroed call record for one slot and sends it through the entry point the host resolved,
// so every field except the two set here is zero.
int32_t CallSlot(uint32_t function, void* request = nullptr) {
  VpiCall call{};
  call.function = function;
  call.request = request;
  return DriverEntry()(&call);
}

// The entry line prints the slot number minus one, as callers pass it: slot 14 logs 13 and slot 0
// logs -1.
LogLine Entered(int printed) {
  return {8, "DARAZO: Entered Vpimain(), with function " + std::to_string(printed)};
}

TEST(EntryPoint, NumbersAboveSeventeenFailWithTheInvalidNumberLine) {
  const LogLine invalid{8, "DARAZO:Exited Vpmain() invalid function number"};
  // Numbers past 17 are refused after the entry line, so 18 logs 17 before the invalid-number
  // line.
  for (uint32_t function : {18u, 19u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    HostLogCapture log;
    EXPECT_EQ(CallSlot(function), VPI_FAILED) << function;
    const std::vector<LogLine> expected{Entered(static_cast<int>(function - 1u)), invalid};
    EXPECT_EQ(log.Lines(), expected) << function;
  }
}

TEST(EntryPoint, EmptySlotsFailWithTheNullPointerLine) {
  const LogLine empty{8, "DARAZO: Exited Vpimain() pointer in VpiFunc[] is NULL"};
  // Slots 0, 8, 9 and 17 are within range but have no function, so they get the null-pointer line
  // instead.
  for (uint32_t function : {0u, 8u, 9u, 17u}) {
    HostLogCapture log;
    EXPECT_EQ(CallSlot(function), VPI_FAILED) << function;
    const std::vector<LogLine> expected{Entered(static_cast<int>(function) - 1), empty};
    EXPECT_EQ(log.Lines(), expected) << function;
  }
}

TEST(EntryPoint, TrivialSlotsAnswerWithoutTouchingTheBlock) {
  struct Case {
    uint32_t function;
    int32_t result;
    const char* ownLine;
  };
  const Case cases[] = {
      {4, VPI_INVALID, nullptr},
      {6, VPI_INVALID, "DARAZO: VPI does not support block read."},
      {10, VPI_INVALID, "DARAZO: Block Write not supported!"},
      {13, VPI_OK, nullptr},
      {15, VPI_OK, nullptr},
  };
  for (const Case& c : cases) {
    HostLogCapture log;
    EXPECT_EQ(CallSlot(c.function), c.result) << c.function;
    std::vector<LogLine> expected{Entered(static_cast<int>(c.function) - 1)};
    // Only block read and block write log a line of their own, at level 32 rather than the entry
    // line's 8.
    if (c.ownLine != nullptr) expected.push_back({32, c.ownLine});
    EXPECT_EQ(log.Lines(), expected) << c.function;
  }
}

// Built from pieces after a leading newline, with one newline after each of the six rows; the size
// check below catches a piece of the wrong length before the text comparison.
std::string ExpectedBanner() {
  std::string b = "\n";
  auto line = [&b](const std::string& s) { b += s + "\n"; };
  auto rep = [](char c, int n) { return std::string(static_cast<size_t>(n), c); };
  line("\xDA" + rep('\xC4', 60) + "\xBF");
  line("\xB3 " + rep('\xDB', 5) + rep('\xB2', 6) + rep('\xB1', 6) + rep('\xB0', 6) +
       "  V P I VTR  " + rep('\xB0', 4) + rep('\xB1', 6) + rep('\xB2', 6) + rep('\xDB', 5) +
       "  \xB3");
  line("\xB3\t\t\t   VIVUZ's remote video control system\t\t\t\t\t  \xB3");
  line("\xB3\t\t\t\t\tVivuz Communication protocol" + rep(' ', 19) + "\xB3");
  line("\xB3" + rep(' ', 60) + "\xB3");
  line("\xC0" + rep('\xC4', 60) + "\xD9");
  return b;
}

TEST(EntryPoint, IdentityRecordWithoutInstanceBlock) {
  VpiDriverInfo info;
  // Filling with 0xAB lets the test tell written fields from untouched ones: notWritten24 must
  // still hold the fill.
  std::memset(&info, 0xAB, sizeof info);
  HostLogCapture log;
  ASSERT_EQ(CallSlot(14, &info), VPI_OK);
  EXPECT_EQ(info.driverCode, 82);
  EXPECT_STREQ(info.title, "Vivuz Video System(VTR)");
  EXPECT_EQ(static_cast<size_t>(info.instanceSize), sizeof(DriverData));
  EXPECT_EQ(info.infoCode, 3);
  EXPECT_EQ(info.infoWordA, 1);
  EXPECT_EQ(info.infoWordB, 0);
  EXPECT_EQ(info.notWritten24, 0xABABABABu);
  // Compared as raw bytes, so the expectation holds whatever byte order the build uses.
  const unsigned char dword[4] = {0x20, 0x00, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(&info.infoDword, dword, 4), 0);
  const std::string banner = ExpectedBanner();
  ASSERT_EQ(banner.size(), 359u);
  EXPECT_EQ(std::strlen(info.banner), 359u);
  EXPECT_EQ(std::string(info.banner), banner);
  EXPECT_EQ(log.Lines(), std::vector<LogLine>{Entered(13)});
}

// The host allocates the block by the size slot 14 reports: 1409 bytes, the
// 32-bit layout the host was built for.
TEST(EntryPoint, TheHostsBlockIs1409Bytes) {
  // The reported size is sizeof(DriverData), which depends on pointer width.
  if (sizeof(void*) != 4) {
    GTEST_SKIP() << "the 1409-byte block is the 32-bit layout; this build's pointers are "
                 << sizeof(void*) * 8 << "-bit (" << sizeof(DriverData) << " bytes)";
  }
  VpiDriverInfo info{};
  ASSERT_EQ(CallSlot(14, &info), VPI_OK);
  EXPECT_EQ(info.instanceSize, 1409);
}

// A null call record is refused, and slot 14 refuses a null request, while slot 13 succeeds
// without one.
TEST(EntryPoint, MissingCallOrRecordIsRefused) {
  EXPECT_EQ(DriverEntry()(nullptr), VPI_INVALID);
  EXPECT_EQ(CallSlot(14, nullptr), VPI_INVALID);
}

}  // namespace
