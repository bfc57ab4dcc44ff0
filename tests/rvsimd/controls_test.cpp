// The console's controls over the network: configuration in chunks, faults,
// the tracing switch, and the wall and trace read in pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/sim_controls.h"
#include "server_run.h"
#include "wire_client.h"
#include "wire_reads.h"

namespace rvsimdtest {
namespace {

using rvproto::Kind;

// Sends text as kMaxChunkText-sized configure chunks and returns the last answer; only the final
// chunk has flag set, and only that chunk should report applied. Text of two and a half chunks
// makes three requests flagged false, false, true, and empty text still sends one empty chunk
// flagged true, because 0 >= 0.
rvproto::Answer Configure(WireClient& client, const std::string& text) {
  rvproto::Answer answer;
  size_t at = 0;
  do {
    rvproto::Request chunk = ControlRequest(Kind::kConfigure);
    chunk.text = text.substr(at, rvproto::kMaxChunkText);
    at += chunk.text.size();
    chunk.flag = at >= text.size();
    answer = client.Ask(chunk);
    EXPECT_EQ(answer.kind, Kind::kConfigure) << answer.error.message;
    EXPECT_EQ(answer.configure.applied, chunk.flag);
  } while (at < text.size() && answer.kind == Kind::kConfigure);
  return answer;
}

// Opens through the call path and returns the raw handle, or the failure result.
int32_t Open(WireClient& client, const char* host = "simulator") {
  rvproto::CallRequest open = CallOf("NTRVOpenVideoConnection");
  open.text = host;
  return client.Call(open).result;
}

class Controls : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(client.Hello()); }

  ServerRun server;
  // Declared after server, so the server exists and has its port before the client connects.
  WireClient client{server.Port()};
};

TEST_F(Controls, LongConfigurationArrivesInChunks) {
  std::string text = "host wall-server\nlimit 40\n";
  for (int id = 1; id <= 200; ++id) {
    text += "source " + std::to_string(id) + " Camera number " + std::to_string(id) +
            " on the long fence\n";
  }
  // Text longer than two chunks makes sure at least three requests are needed, so a middle chunk
  // is exercised.
  ASSERT_GT(text.size(), 2 * rvproto::kMaxChunkText);
  const rvproto::Answer applied = Configure(client, text);
  EXPECT_EQ(applied.configure.status, 0) << applied.configure.error;

  // Once "host wall-server" is set, the name "simulator" is refused with -1, and the open below
  // shows the match ignores case.
  EXPECT_EQ(Open(client), -1);
  const int32_t handle = Open(client, "WALL-SERVER");
  EXPECT_EQ(handle, 1001);
  rvproto::CallAnswer count = client.Call(CallOf("NTRVGetNumVideoSources", handle));
  EXPECT_EQ(count.count, 200);
  rvproto::CallRequest info = CallOf("NTRVGetVideoSourceInfo", handle);
  // Indices count from zero, so 199 reaches the 200th source, whose id is 200.
  info.byte = 199;
  const rvproto::CallAnswer last = client.Call(info);
  EXPECT_EQ(last.sourceId, 200);
  EXPECT_EQ(last.sourceName, "Camera number 200 on the long fence");

  // A refused text reports the first bad line by its number.
  const rvproto::Answer refused = Configure(client, "host a\nbogus line\n");
  EXPECT_EQ(refused.configure.status, -1);
  EXPECT_EQ(refused.configure.error, "line 2: unknown directive 'bogus'");
}

TEST_F(Controls, WallAndTraceReadInPagesMatchTheServer) {
  ASSERT_EQ(Configure(client, "limit 40\n").configure.status, 0);
  for (int i = 0; i < 37; ++i) {
    const int32_t handle = Open(client);
    rvproto::CallRequest caption = CallOf("NTRVSetVideoCaption", handle);
    // Sixty dots on every caption make the wall and the trace too long for one page, so ReadWall
    // and ReadTrace must page.
    caption.text = "window " + std::to_string(i) + std::string(60, '.');
    ASSERT_EQ(client.Call(caption).result, 1);
  }
  const std::vector<RvSimWindow> wall = ReadWall(client);
  uint64_t revision = 0;
  // The server's own snapshot is the reference for each window, compared through Describe.
  const std::vector<RvSimWindow> held = rvsim::WallSnapshot(server.Sim(), &revision);
  ASSERT_EQ(wall.size(), 37u);
  for (size_t i = 0; i < wall.size(); ++i) EXPECT_EQ(Describe(wall[i]), Describe(held[i]));

  const std::string trace = ReadTrace(client);
  size_t total = 0;
  EXPECT_GT(trace.size(), rvproto::kMaxChunkText);
  // The whole server trace, from offset 0 with no limit, must equal the text reassembled from
  // pages.
  EXPECT_EQ(trace, rvsim::TraceSlice(server.Sim(), 0, SIZE_MAX, &total));
}

TEST_F(Controls, FaultsTracingAndRevision) {
  const int32_t handle = Open(client);
  rvproto::Request fault = ControlRequest(Kind::kAddFault);
  // Fault on NTRVHideVideo from its 2nd call, for 1 call, answering 7.
  fault.fault = {"NTRVHideVideo", 2, 1, 7};
  ASSERT_EQ(client.Ask(fault).kind, Kind::kAddFault);
  const uint64_t before = client.Ask(ControlRequest(Kind::kStats)).stats.revision;
  // The first hide runs normally and the second is the faulted one; the revision staying the same
  // shows an injected result changes no window.
  EXPECT_EQ(client.Call(CallOf("NTRVHideVideo", handle)).result, 1);
  EXPECT_EQ(client.Call(CallOf("NTRVHideVideo", handle)).result, 7);
  EXPECT_EQ(client.Ask(ControlRequest(Kind::kStats)).stats.revision, before)
      << "hiding a hidden window changes nothing";

  rvproto::Request off = ControlRequest(Kind::kSetTracing);
  off.flag = false;
  ASSERT_EQ(client.Ask(off).kind, Kind::kSetTracing);
  // Tracing goes off before the clear, so the move below leaves the trace empty.
  ASSERT_EQ(client.Ask(ControlRequest(Kind::kClearTrace)).kind, Kind::kClearTrace);
  rvproto::CallRequest move = CallOf("NTRVSetVideoPosition", handle);
  move.rect[2] = 640;
  EXPECT_EQ(client.Call(move).result, 1);
  EXPECT_EQ(ReadTrace(client), "");
  const rvproto::Answer stats = client.Ask(ControlRequest(Kind::kStats));
  EXPECT_FALSE(stats.stats.tracing);
  EXPECT_GT(stats.stats.revision, before);
  // Four calls in all: the open, two hides and the move.
  EXPECT_EQ(stats.stats.callCount, 4);
  EXPECT_EQ(stats.stats.openWindows, 1);
  EXPECT_EQ(stats.stats.clientConnections, 1u);

  ASSERT_EQ(client.Ask(ControlRequest(Kind::kClearFaults)).kind, Kind::kClearFaults);
  // After faults are cleared the same call answers normally again.
  EXPECT_EQ(client.Call(CallOf("NTRVHideVideo", handle)).result, 1);
}

}  // namespace
}  // namespace rvsimdtest
