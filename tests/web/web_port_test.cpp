// The web port over a model double: the API's answers and refusals, the
// token, and the event stream's coalescing and clean-up.
#include <gtest/gtest.h>

#include <thread>

#include "io_thread.h"
#include "model_double.h"
#include "request_scenarios.h"
#include "web/web_server.h"

namespace webtest {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

const std::map<std::string, std::string> kJson = {{"Content-Type", "application/json"}};

class WebPort : public ::testing::Test {
 protected:
  void TearDown() override { Stop(); }

  // Forces enabled on whatever options a test passes, builds a fresh server over model_, and only
  // then runs the I/O thread.
  void Start(rvweb::WebOptions options = {}) {
    options.enabled = true;
    server_ = std::make_unique<rvweb::WebServer>(io_.io(), model_);
    std::string error;
    ASSERT_TRUE(server_->Start(options, &error)) << error;
    io_.Run();
  }

  // Copes with a test that never called Start, where server_ is still null.
  void Stop() {
    if (server_ != nullptr) server_->Stop();
    io_.Stop();
  }

  unsigned short port() const { return server_->Port(); }

  HttpReply Send(const char* method, const char* target, const std::string& body = "{}",
                 std::map<std::string, std::string> headers = kJson) {
    return Exchange(port(), {method, target, std::move(headers), body});
  }

  // Waits up to five seconds for `condition`.
  template <typename Condition>
  static bool Eventually(Condition condition) {
    // 500 tries of 10 ms give the five seconds; the condition is checked once more after the last
    // sleep.
    for (int i = 0; i < 500 && !condition(); ++i) std::this_thread::sleep_for(10ms);
    return condition();
  }

  IoThread io_;
  ModelDouble model_;
  std::unique_ptr<rvweb::WebServer> server_;
};

TEST_F(WebPort, AnswersEveryScenario) {
  Start();
  CheckRequestScenarios(port());
}

TEST_F(WebPort, ChangesReachTheModel) {
  Start();
  // Each field of the posted rule must arrive in the model unchanged, and a later GET must report
  // it back.
  HttpReply reply =
      Send("POST", "/api/v1/faults", R"({"function":"NTRVSetHue","from":2,"count":-1,"result":7})");
  EXPECT_EQ(reply.status, 201) << reply.body;
  ASSERT_EQ(model_.Faults().size(), 1u);
  EXPECT_EQ(model_.Faults()[0].function, "NTRVSetHue");
  EXPECT_EQ(model_.Faults()[0].from, 2);
  EXPECT_EQ(model_.Faults()[0].count, -1);
  EXPECT_EQ(model_.Faults()[0].result, 7);
  EXPECT_EQ(json::parse(Send("GET", "/api/v1/faults", "", {}).body)["faults"][0]["result"], 7);
  EXPECT_EQ(Send("DELETE", "/api/v1/faults").status, 200);
  EXPECT_TRUE(model_.Faults().empty());

  reply = Send("PUT", "/api/v1/config",
               R"({"hosts":["wall-server"],"sources":[{"id":31,"name":"North Door"}],"limit":3})");
  EXPECT_EQ(reply.status, 200) << reply.body;
  const rvsim::ServerConfig config = model_.Config();
  EXPECT_EQ(config.hosts, std::vector<std::string>{"wall-server"});
  ASSERT_EQ(config.sources.size(), 1u);
  EXPECT_EQ(config.sources[0].name, "North Door");
  EXPECT_EQ(config.connectionLimit, 3);
  EXPECT_EQ(json::parse(reply.body)["sources"][0]["id"], 31);

  // The window is shown after the PUT because ConfigureWith in the double empties the wall.
  model_.ShowWindow(1001, 0, "Gate");
  EXPECT_EQ(json::parse(Send("GET", "/api/v1/wall", "", {}).body)["windows"].size(), 1u);
  EXPECT_EQ(Send("POST", "/api/v1/reset").status, 200);
  EXPECT_TRUE(json::parse(Send("GET", "/api/v1/wall", "", {}).body)["windows"].empty());
}

TEST_F(WebPort, AHeadAnswersTheLengthWithoutTheBody) {
  Start();
  HttpReply get = Send("GET", "/", "", {});
  HttpReply head = Exchange(port(), {"HEAD", "/", {}, ""});
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers["content-length"], std::to_string(get.body.size()));
  // The page is also served with a policy that limits its content to its own origin.
  EXPECT_NE(get.headers["content-security-policy"].find("default-src 'self'"), std::string::npos);
}

TEST_F(WebPort, WithATokenOnlyChangesNeedIt) {
  rvweb::WebOptions options;
  options.token = "s3cret";
  options.names = {"wall.example"};
  Start(options);
  HttpReply reply = Send("POST", "/api/v1/reset");
  EXPECT_EQ(reply.status, 401);
  EXPECT_EQ(reply.headers["www-authenticate"], "Bearer");
  // A token one character short is refused in the same way as no token.
  EXPECT_EQ(Send("POST", "/api/v1/reset", "{}",
                 {{"Content-Type", "application/json"}, {"Authorization", "Bearer s3cre"}})
                .status,
            401);
  EXPECT_EQ(Send("POST", "/api/v1/reset", "{}",
                 {{"Content-Type", "application/json"}, {"Authorization", "Bearer s3cret"}})
                .status,
            200);
  EXPECT_EQ(Send("GET", "/api/v1/state", "", {}).status, 200);
  // A configured name is as good as the address.
  EXPECT_EQ(Send("GET", "/api/v1/state", "", {{"Host", "wall.example"}}).status, 200);
}

TEST_F(WebPort, BeyondLoopbackItDoesNotStartWithoutAToken) {
  rvweb::WebOptions options;
  options.enabled = true;
  // Listening on every address without a token is refused, and the error points to the --token
  // option.
  options.listen = "0.0.0.0";
  rvweb::WebServer server(io_.io(), model_);
  std::string error;
  EXPECT_FALSE(server.Start(options, &error));
  EXPECT_NE(error.find("--token"), std::string::npos) << error;
  // With a token given, an address that cannot be parsed still fails to start.
  options.listen = "not-an-address";
  options.token = "t";
  EXPECT_FALSE(server.Start(options, &error));
}

TEST_F(WebPort, TheStreamCoalescesABurstAndEndsOnTheNewestState) {
  Start();
  EventReader reader(port());
  const std::vector<std::string> first = reader.Read(2s, 1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(reader.status(), 200);
  // The first event is the current state, sent as soon as the stream opens.
  EXPECT_EQ(json::parse(first[0])["screen"]["rows"], 2);

  const auto start = std::chrono::steady_clock::now();
  // 400 changes, each replacing the single window and bumping the revision, with a 5 ms pause
  // every 20, so the burst lasts at least 100 ms.
  for (int i = 0; i < 400; ++i) {
    model_.ShowWindow(1001, static_cast<int16_t>(i), "burst " + std::to_string(i));
    if (i % 20 == 0) std::this_thread::sleep_for(5ms);
  }
  const auto burst = std::chrono::steady_clock::now() - start;
  const std::vector<std::string> events = reader.Read(500ms);
  ASSERT_FALSE(events.empty());
  // One push per 25 ms interval at most, plus the one under way when the burst began.
  const auto intervals = std::chrono::duration_cast<std::chrono::milliseconds>(burst).count() / 25;
  EXPECT_LE(events.size(), static_cast<size_t>(intervals + 3)) << "burst of " << intervals;
  const json last = json::parse(events.back());
  EXPECT_EQ(last["windows"][0]["caption"], "burst 399");
  // The last push must carry the final revision, so coalescing never loses the newest state.
  EXPECT_EQ(last["revision"], model_.Count().revision);
  EXPECT_TRUE(reader.Read(200ms).empty());  // nothing more once the state holds still
}

TEST_F(WebPort, CallsThatChangeNothingElseArePushedAtASlowerPace) {
  Start();
  EventReader reader(port());
  ASSERT_EQ(reader.Read(2s, 1).size(), 1u);
  const auto start = std::chrono::steady_clock::now();
  // 100 calls 5 ms apart take at least 500 ms; AddTraceLine moves only the call count, not the
  // revision.
  for (int i = 0; i < 100; ++i) {
    model_.AddTraceLine("NTRVGetNumVideoSources(1001) = 1");
    std::this_thread::sleep_for(5ms);
  }
  const auto polling = std::chrono::steady_clock::now() - start;
  const std::vector<std::string> events = reader.Read(600ms);
  ASSERT_FALSE(events.empty());
  // For example, a 550 ms run gives 2 paces of 250 ms and allows at most 4 events.
  const auto paces = std::chrono::duration_cast<std::chrono::milliseconds>(polling).count() / 250;
  EXPECT_LE(events.size(), static_cast<size_t>(paces + 2)) << "over " << paces << " paces";
  const json last = json::parse(events.back());
  EXPECT_EQ(last["traceNext"], 100);  // in the end every call is told of
  // The last event holds all 100 trace lines, so none are lost to the slower pace.
  EXPECT_EQ(last["trace"].size(), 100u);
}

TEST_F(WebPort, TheStreamSleepsWhileTheModelHoldsStillAndWakesOnAChange) {
  Start();
  EventReader reader(port());
  ASSERT_EQ(reader.Read(2s, 1).size(), 1u);
  // Counts the stream's wakeups after the first push, so that a quiet spell can be shown to cost
  // none.
  const uint64_t woken = server_->StreamWakeups();
  EXPECT_TRUE(reader.Read(300ms).empty());
  EXPECT_EQ(server_->StreamWakeups(), woken);  // no tick runs while nothing changes
  // A single change must wake the stream and reach the reader within two seconds.
  model_.ShowWindow(1001, 5, "after the quiet");
  const std::vector<std::string> events = reader.Read(2s, 1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(json::parse(events[0])["windows"][0]["caption"], "after the quiet");
  EXPECT_GT(server_->StreamWakeups(), woken);
}

TEST_F(WebPort, APageThatLeavesIsDropped) {
  Start();
  {
    // Two pages open streams, and leaving the block closes both readers.
    EventReader first(port());
    EventReader second(port());
    ASSERT_EQ(first.Read(2s, 1).size(), 1u);
    ASSERT_EQ(second.Read(2s, 1).size(), 1u);
    EXPECT_EQ(server_->Watchers(), 2u);
  }
  // The count is polled rather than checked at once, as the server may notice the closed
  // connections only later.
  EXPECT_TRUE(Eventually([&] { return server_->Watchers() == 0; })) << server_->Watchers();
}

}  // namespace
}  // namespace webtest
