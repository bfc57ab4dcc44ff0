// The web port of the network server over its real simulator: the same
// scenarios as over the model double, then the wall, trace, faults,
// configuration and reset as library calls and REST requests meet.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "io_thread.h"
#include "model/ntrv_calls.h"
#include "model/sim_controls.h"
#include "request_scenarios.h"
#include "server/server.h"
#include "web/server_web_model.h"
#include "web/web_server.h"

namespace webtest {
namespace {

using nlohmann::json;

const std::map<std::string, std::string> kJson = {{"Content-Type", "application/json"}};
constexpr rvsim::Owner kOwner = 77;

class ServerWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // Configures the simulator with no text while holding its lock, before the server is built
      // on it; the tests rely on the resulting host "simulator" and source 102.
      std::lock_guard<rvsim::ReadWriteLock> lock(sim_.mutex);
      rvsim::Configure(sim_, nullptr);
    }
    rvsimd::ServerOptions options;
    options.port = 0;
    // server_, model_ and web_ are built in that order because each takes the one before it, and
    // as members they are destroyed in reverse.
    server_ = std::make_unique<rvsimd::Server>(io_.io(), sim_, options, log_);
    model_ = std::make_unique<rvweb::ServerWebModel>(*server_);
    web_ = std::make_unique<rvweb::WebServer>(io_.io(), *model_);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    rvweb::WebOptions web;
    web.enabled = true;
    ASSERT_TRUE(web_->Start(web, &error)) << error;
    io_.Run();
  }

  void TearDown() override {
    web_->Stop();
    io_.Stop();
  }

  json Get(const std::string& target) {
    const HttpReply reply = Exchange(web_->Port(), {"GET", target, {}, ""});
    EXPECT_EQ(reply.status, 200) << target << ": " << reply.body;
    // Parses without exceptions, so a body that is not JSON yields a discarded value and the 200
    // check above reports it, instead of the test aborting.
    return json::parse(reply.body, nullptr, false);
  }

  HttpReply Send(const char* method, const char* target, const std::string& body = "{}") {
    // Always sends a JSON Content-Type with a "{}" body by default, which the change endpoints
    // require.
    return Exchange(web_->Port(), {method, target, kJson, body});
  }

  // A live window of source 102 at (640, 480), 320 x 240.
  int32_t ShowWindow(const char* caption) {
    // Five successful calls, each answering 1, so the trace holds five lines afterwards; the trace
    // test counts on that.
    const int32_t handle = rvsim::CallOpenVideoConnection(sim_, kOwner, "simulator");
    EXPECT_EQ(rvsim::CallSelectVideoSource(sim_, kOwner, handle, 102), 1);
    EXPECT_EQ(rvsim::CallSetVideoPosition(sim_, kOwner, handle, 640, 480, 320, 240), 1);
    EXPECT_EQ(rvsim::CallSetVideoCaption(sim_, kOwner, handle, caption), 1);
    EXPECT_EQ(rvsim::CallMotionVideo(sim_, kOwner, handle), 1);
    return handle;
  }

  rvsim::Simulator sim_;
  std::ostringstream log_;
  IoThread io_;
  std::unique_ptr<rvsimd::Server> server_;
  std::unique_ptr<rvweb::ServerWebModel> model_;
  std::unique_ptr<rvweb::WebServer> web_;
};

TEST_F(ServerWeb, AnswersEveryScenario) {
  CheckRequestScenarios(web_->Port());
}

TEST_F(ServerWeb, TheWallShowsTheWindowsTheCallsMade) {
  const int32_t handle = ShowWindow("Yard <b>&</b>");
  // A colour key of 0x0000FF reads back as 255, and the markup in the caption comes back verbatim
  // in the JSON.
  EXPECT_EQ(rvsim::CallSetZoom(sim_, kOwner, handle, 10, 20, 300, 200), 1);
  EXPECT_EQ(rvsim::CallColorKey(sim_, kOwner, handle, 0x0000FF), 1);
  const json wall = Get("/api/v1/wall");
  ASSERT_EQ(wall["windows"].size(), 1u);
  const json& w = wall["windows"][0];
  EXPECT_EQ(w["handle"], handle);
  EXPECT_EQ(w["source"]["name"], "CAM2");
  EXPECT_EQ(w["x"], 640);
  EXPECT_EQ(w["y"], 480);
  EXPECT_EQ(w["width"], 320);
  EXPECT_EQ(w["caption"], "Yard <b>&</b>");
  EXPECT_EQ(w["zoom"]["width"], 300);
  EXPECT_EQ(w["colorKey"], 255);
  EXPECT_EQ(w["state"], "live");
  EXPECT_EQ(rvsim::CallStillVideo(sim_, kOwner, handle), 1);
  EXPECT_EQ(Get("/api/v1/wall")["windows"][0]["state"], "still");
  EXPECT_EQ(rvsim::CallHideVideo(sim_, kOwner, handle), 1);
  EXPECT_EQ(Get("/api/v1/wall")["windows"][0]["state"], "hidden");
}

TEST_F(ServerWeb, TheTraceIsReadOnFromWhereTheReaderLeftIt) {
  const int32_t handle = ShowWindow("Gate");
  // ShowWindow made five calls, so since=0 gives seq 0 to 4 and next 5, while since=1 with limit=2
  // gives seq 1 and 2 and next 3.
  const json all = Get("/api/v1/trace?since=0");
  ASSERT_EQ(all["calls"].size(), 5u);
  EXPECT_EQ(all["calls"][0]["seq"], 0);
  EXPECT_EQ(all["calls"][0]["line"],
            "NTRVOpenVideoConnection(\"simulator\") = " + std::to_string(handle));
  EXPECT_EQ(all["next"], 5);
  const json two = Get("/api/v1/trace?since=1&limit=2");
  ASSERT_EQ(two["calls"].size(), 2u);
  EXPECT_EQ(two["calls"][1]["seq"], 2);
  EXPECT_EQ(two["next"], 3);
  // Reading from the end gives nothing until the next call, which becomes seq 5 and moves
  // traceNext to 6.
  EXPECT_TRUE(Get("/api/v1/trace?since=5")["calls"].empty());
  rvsim::CallHideVideo(sim_, kOwner, handle);
  const json after = Get("/api/v1/trace?since=5");
  ASSERT_EQ(after["calls"].size(), 1u);
  EXPECT_EQ(after["calls"][0]["line"], "NTRVHideVideo(" + std::to_string(handle) + ") = 1");
  EXPECT_EQ(Get("/api/v1/state")["traceNext"], 6);
}

// The simulator wakes the stream: for a change of the wall, for a call that
// only reads (its trace line), and for a control.
TEST_F(ServerWeb, CallsAndControlsReachAnOpenStream) {
  EventReader reader(web_->Port());
  // The first event is the state at the moment of connecting.
  ASSERT_EQ(reader.Read(std::chrono::seconds(2), 1).size(), 1u);
  // Reads event by event, up to 20, until one matches. Pushes may show states from before the
  // change, so events that do not match are skipped, and a two-second silence fails.
  const auto next = [&](const std::function<bool(const json&)>& wanted) {
    for (int i = 0; i < 20; ++i) {
      const std::vector<std::string> events = reader.Read(std::chrono::seconds(2), 1);
      if (events.empty()) return false;
      if (wanted(json::parse(events[0]))) return true;
    }
    return false;
  };
  const int32_t handle = ShowWindow("Pushed");
  EXPECT_TRUE(next([](const json& s) {
    return !s["windows"].empty() && s["windows"][0]["caption"] == "Pushed";
  }));
  uint8_t count = 0;
  // A call that only reads still adds a trace line, the sixth after ShowWindow's five.
  ASSERT_EQ(rvsim::CallGetNumVideoSources(sim_, kOwner, handle, &count), 1);
  EXPECT_TRUE(next([](const json& s) { return s["traceNext"] == 6; }));
  // A control applied straight to the simulator, not over REST, must also wake the stream.
  rvsim::AddFault(sim_, {"NTRVSetHue", 1, 1, 0});
  EXPECT_TRUE(next([](const json& s) { return s["faults"].size() == 1; }));
}

TEST_F(ServerWeb, AFaultAddedOverRestFailsTheNextMatchingCall) {
  const int32_t handle = ShowWindow("Gate");
  // A rule on NTRVSetHue for one call, posted over REST with no result given; the SetHue that
  // follows answers 0 instead of 1.
  HttpReply reply = Send("POST", "/api/v1/faults", R"({"function":"NTRVSetHue","count":1})");
  ASSERT_EQ(reply.status, 201) << reply.body;
  EXPECT_EQ(Get("/api/v1/faults")["faults"][0]["function"], "NTRVSetHue");
  EXPECT_EQ(rvsim::CallSetBrightness(sim_, kOwner, handle, 1), 1);  // another function
  EXPECT_EQ(rvsim::CallSetHue(sim_, kOwner, handle, 9), 0);
  EXPECT_EQ(rvsim::CallSetHue(sim_, kOwner, handle, 9), 1);  // counted once
  EXPECT_TRUE(Get("/api/v1/faults")["faults"].empty());      // a spent rule is dropped
  // A rule for any function with count -1 stays until the DELETE, and the simulator's own list
  // confirms that the DELETE reached it.
  reply = Send("POST", "/api/v1/faults", R"({"function":"*","count":-1})");
  ASSERT_EQ(reply.status, 201) << reply.body;
  EXPECT_EQ(Send("DELETE", "/api/v1/faults").status, 200);
  EXPECT_TRUE(rvsim::FaultList(sim_).empty());
}

TEST_F(ServerWeb, ConfigurationAndResetEmptyTheWall) {
  ShowWindow("Gate");
  // The new host list drops "simulator", so opening a connection on it answers -1, while
  // "wall-server" and source 31 work.
  HttpReply reply =
      Send("PUT", "/api/v1/config",
           R"({"hosts":["wall-server"],"sources":[{"id":31,"name":"North Door"}],"limit":2})");
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_TRUE(Get("/api/v1/wall")["windows"].empty());
  EXPECT_EQ(rvsim::CallOpenVideoConnection(sim_, kOwner, "simulator"), -1);
  const int32_t handle = rvsim::CallOpenVideoConnection(sim_, kOwner, "wall-server");
  EXPECT_EQ(rvsim::CallSelectVideoSource(sim_, kOwner, handle, 31), 1);
  EXPECT_EQ(Get("/api/v1/config")["sources"][0]["name"], "North Door");

  // A reset empties both the wall and the faults but keeps the configuration put above.
  rvsim::AddFault(sim_, {"NTRVHideVideo", 1, 1, 0});
  EXPECT_EQ(Send("POST", "/api/v1/reset").status, 200);
  EXPECT_TRUE(Get("/api/v1/wall")["windows"].empty());
  EXPECT_TRUE(Get("/api/v1/faults")["faults"].empty());
  EXPECT_EQ(Get("/api/v1/config")["hosts"][0], "wall-server");  // the configuration stays
}

// The real server's model refuses a configuration that breaks the rules of
// a configuration file, however it was built, and keeps the one in force.
TEST_F(ServerWeb, ABadConfigurationIsRefusedAndTheOldOneStays) {
  const int32_t handle = ShowWindow("Gate");
  rvsim::ServerConfig good = rvsim::DefaultConfig();
  // Five copies of the default, each broken in one way and paired with a phrase the error must
  // contain; the indexes 1 and 2 assume the default has at least three sources.
  std::vector<std::pair<const char*, rvsim::ServerConfig>> bad(5, {"", good});
  bad[0].first = "duplicate source id";
  bad[0].second.sources[1].id = bad[0].second.sources[0].id;
  bad[1].first = "a host is one name";
  bad[1].second.hosts.push_back("wall server");
  bad[2].first = "limit takes";
  bad[2].second.connectionLimit = rvsim::kMaxConnectionLimit + 1;
  bad[3].first = "unknown function";
  bad[3].second.faults.push_back({"NTRVNoSuchCall", 1, 1, 0});
  bad[4].first = "a name of 1 to";
  bad[4].second.sources[2].name.clear();
  // Each configuration is tried directly on the model rather than over REST, so the model's own
  // checks are what refuse it.
  for (const auto& [why, config] : bad) {
    std::string error;
    EXPECT_FALSE(model_->SimControls().ConfigureWith(config, &error)) << why;
    EXPECT_NE(error.find(why), std::string::npos) << "'" << error << "' for " << why;
  }
  EXPECT_EQ(Get("/api/v1/wall")["windows"].size(), 1u) << "nothing was dropped";
  EXPECT_EQ(rvsim::CallHideVideo(sim_, kOwner, handle), 1);
  std::string error;
  EXPECT_TRUE(model_->SimControls().ConfigureWith(good, &error)) << error;
}

TEST(TraceNumbering, LinesKeepTheirNumbersAsOldOnesAreDroppedAndCleared) {
  rvsim::CallTrace trace;
  const std::string padding(100, 'x');
  // Lines of over 100 characters each, 500 more than kTraceLimit / 100 of them, so the trace must
  // have dropped its oldest lines and FirstSeq moves past 0.
  const int lines = static_cast<int>(rvsim::kTraceLimit / 100) + 500;
  for (int i = 0; i < lines; ++i) trace.Add("F", std::to_string(i) + padding, 1);
  EXPECT_EQ(trace.NextSeq(), static_cast<uint64_t>(lines));
  ASSERT_GT(trace.FirstSeq(), 0u);
  // Asking from 0, before the first kept line, starts at FirstSeq; each line's text carries its
  // own index, which checks that numbers and texts stay paired.
  const std::vector<rvsim::TraceLine> oldest = trace.LinesSince(0, 3);
  ASSERT_EQ(oldest.size(), 3u);
  for (const rvsim::TraceLine& line : oldest) {
    EXPECT_EQ(line.line, "F(" + std::to_string(line.seq) + padding + ") = 1");
  }
  EXPECT_EQ(oldest[0].seq, trace.FirstSeq());
  const std::vector<rvsim::TraceLine> newest = trace.LinesSince(lines - 1, 10);
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(newest[0].line, "F(" + std::to_string(lines - 1) + padding + ") = 1");
  // Clear empties the lines but not the numbering, so the next line gets seq equal to lines, not
  // 0.
  trace.Clear();
  trace.Add("G", "", 1);
  const std::vector<rvsim::TraceLine> after = trace.LinesSince(0, 10);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].seq, static_cast<uint64_t>(lines));
  EXPECT_EQ(after[0].line, "G() = 1");
}

}  // namespace
}  // namespace webtest
