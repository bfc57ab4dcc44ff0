/*
 * Builds one state event, the JSON of FullState framed as a Server-Sent Event, each time the model
 * moves on, and writes it to every subscribed socket. Everything runs on strand_. A model wake
 * posts OnModelChange, Watch sets pushTimer_ to the allowed pace, and Tick then calls Refresh,
 * which rebuilds event_ and bumps generation_. Deliver and Push send it, and a finished write
 * resends if generation_ moved on meanwhile. One heartbeat timer serves every subscriber: it is
 * armed for the earliest due page and also drops pages whose write has hung. WatchForClose reads
 * each socket only to notice that it closed.
 */
#include "web/event_stream.h"

#include <algorithm>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "web/rest_api.h"
#include "web/state_json.h"

namespace rvweb {

namespace asio = boost::asio;

// writing is true while an async_write is out, so each page has at most one write at a time.
// sentGeneration is the last event queued to the page. lastWrite is when the last write began.
// discard receives whatever WatchForClose reads.
struct EventStream::Subscriber {
  explicit Subscriber(asio::ip::tcp::socket s) : socket(std::move(s)) {}
  asio::ip::tcp::socket socket;
  bool writing = false;
  uint64_t sentGeneration = 0;
  Clock::time_point lastWrite = Clock::now();
  char discard[256] = {};
};

namespace {

// Sent once, joined to the first state event so both go out in one write. The "retry" field tells
// the browser how many milliseconds to wait before reconnecting.
const char kStreamHeader[] =
    "HTTP/1.1 200 OK\r\n"
    "Content-Type: text/event-stream\r\n"
    "Cache-Control: no-store\r\n"
    "X-Content-Type-Options: nosniff\r\n"
    "Connection: keep-alive\r\n"
    "\r\n"
    "retry: 1000\n\n";

const char kHeartbeat[] = ": still here\n\n";

}  // namespace

EventStream::EventStream(const Strand& strand, WebModel& model, std::string instance,
                         StreamTiming timing)
    : strand_(strand),
      model_(model),
      instance_(std::move(instance)),
      timing_(timing),
      pushTimer_(strand),
      heartbeatTimer_(strand) {}

bool EventStream::Subscribe(asio::ip::tcp::socket& socket) {
  // A refusal returns before the socket is moved from, so the caller still owns it and can answer
  // the page itself.
  if (stopped_ || subscribers_.size() >= timing_.maxSubscribers) return false;
  auto subscriber = std::make_shared<Subscriber>(std::move(socket));
  subscribers_.push_back(subscriber);
  count_ = subscribers_.size();
  // With callsToo the new page gets a state that includes calls already served. When event_ is
  // still null, the first event is built here.
  Refresh(true);
  // Marked as sent before Push, so the Deliver call below skips this page.
  subscriber->sentGeneration = generation_;
  Push(subscriber, std::make_shared<const std::string>(kStreamHeader + *event_));
  WatchForClose(subscriber);
  Deliver();  // the others, should the state have moved on
  Watch();
  ArmHeartbeat();
  return true;
}

void EventStream::Stop() {
  stopped_ = true;
  // Stops the model from posting further wakes to this stream.
  model_.WakeOnChange(nullptr);
  listening_ = false;
  pushTimer_.cancel();
  heartbeatTimer_.cancel();
  // Closing makes every pending read and write finish with an error. Their Drop calls then find
  // subscribers_ empty and do nothing.
  for (const auto& subscriber : subscribers_) {
    boost::system::error_code ignored;
    subscriber->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    subscriber->socket.close(ignored);
  }
  subscribers_.clear();
  count_ = 0;
}

void EventStream::Watch() {
  // pushArmed_ keeps at most one push timer pending. A Watch call made while the timer is out does
  // nothing, because Tick calls Watch again.
  if (stopped_ || subscribers_.empty() || pushArmed_) return;
  if (!listening_) {
    // Asked before the look below, so that no change falls between the two.
    listening_ = true;
    // The callback holds only a weak pointer, so the model's stored callback does not keep the
    // stream alive. It posts onto the strand, so OnModelChange runs there whichever thread the
    // model calls from.
    model_.WakeOnChange([weak = weak_from_this()] {
      const auto self = weak.lock();
      if (self == nullptr) return;
      asio::post(self->strand_, [self] { self->OnModelChange(); });
    });
  }
  const WebModel::Changes count = model_.Count();
  Clock::time_point due;
  // A revision change may go out `interval` after the last build, and a calls-only change only
  // after `calls`. For example, with the last build at t and the defaults, a revision change at
  // t+10ms is pushed at t+25ms, and a calls-only change at t+250ms.
  if (count.revision != built_.revision) {
    due = builtAt_ + timing_.interval;
  } else if (count.calls != built_.calls) {
    due = builtAt_ + timing_.calls;
  } else {
    return;  // the model wakes the stream when it moves on
  }
  // Already due, so Tick runs now. Its Refresh brings built_ up to the model's count, so its own
  // Watch returns unless the model has moved again.
  if (due <= Clock::now()) return Tick();
  pushArmed_ = true;
  pushTimer_.expires_at(due);
  pushTimer_.async_wait(asio::bind_executor(
      strand_, [self = shared_from_this()](const boost::system::error_code& error) {
        self->pushArmed_ = false;
        if (error) return;
        ++self->wakeups_;
        self->Tick();
      }));
}

// listening_ is cleared so that Watch asks the model for the next wake.
void EventStream::OnModelChange() {
  ++wakeups_;
  listening_ = false;
  Watch();
}

void EventStream::Refresh(bool callsToo) {
  const WebModel::Changes count = model_.Count();
  // Calls alone cause a rebuild only when callsToo is set. A null event_ always builds.
  const bool moved = count.revision != built_.revision || (callsToo && count.calls != built_.calls);
  if (event_ != nullptr && !moved) return;
  built_ = count;
  builtAt_ = Clock::now();
  ++generation_;
  // One immutable string is shared by every subscriber's write. Each write's handler holds it, so
  // it outlives a later rebuild.
  event_ = std::make_shared<const std::string>(
      "event: state\ndata: " + DumpJson(FullState(model_, instance_)) + "\n\n");
}

void EventStream::Tick() {
  // Calls-only changes are folded in only once the slower `calls` pace has passed since the last
  // build.
  Refresh(Clock::now() - builtAt_ >= timing_.calls);
  Deliver();
  Watch();
}

void EventStream::Deliver() {
  for (const auto& subscriber : std::vector<std::shared_ptr<Subscriber>>(subscribers_)) {
    // A page still writing is skipped. Its write's completion then sends the newest event, so a
    // slow page never has more than one event queued.
    if (subscriber->writing || subscriber->sentGeneration == generation_) continue;
    subscriber->sentGeneration = generation_;
    Push(subscriber, event_);
  }
}

EventStream::Clock::time_point EventStream::HeartbeatDue(const Subscriber& subscriber,
                                                         Clock::time_point now) const {
  // With heartbeat 15s and lastWrite at 0, an idle page is due a comment line at 15s. A page whose
  // write is still out at 15s gets 30s instead, and at 30s Heartbeat drops it.
  const Clock::time_point due = subscriber.lastWrite + timing_.heartbeat;
  // A page that has taken nothing for twice as long is gone or stuck.
  return subscriber.writing && due <= now ? due + timing_.heartbeat : due;
}

void EventStream::ArmHeartbeat() {
  if (heartbeatArmed_ || stopped_ || subscribers_.empty()) return;
  const Clock::time_point now = Clock::now();
  // Starts from max so that std::min finds the earliest page. subscribers_ is known to be
  // non-empty here.
  Clock::time_point due = Clock::time_point::max();
  for (const auto& subscriber : subscribers_) due = std::min(due, HeartbeatDue(*subscriber, now));
  heartbeatArmed_ = true;
  heartbeatTimer_.expires_at(due);
  heartbeatTimer_.async_wait(asio::bind_executor(
      strand_, [self = shared_from_this()](const boost::system::error_code& error) {
        self->heartbeatArmed_ = false;
        if (error) return;
        ++self->wakeups_;
        self->Heartbeat();
      }));
}

void EventStream::Heartbeat() {
  // One static payload is shared by every write of every stream.
  static const Payload heartbeat = std::make_shared<const std::string>(kHeartbeat);
  const Clock::time_point now = Clock::now();
  // Iterates a copy because Drop erases from subscribers_ inside the loop.
  for (const auto& subscriber : std::vector<std::shared_ptr<Subscriber>>(subscribers_)) {
    // Pages due soon get theirs now too, so that one wake serves them all.
    const Clock::time_point due = HeartbeatDue(*subscriber, now);
    // A write has been out for twice the heartbeat, so the page is dropped.
    if (subscriber->writing && due <= now) {
      Drop(subscriber);
    } else if (!subscriber->writing && due <= now + timing_.heartbeat / 4) {
      Push(subscriber, heartbeat);
    }
  }
  // Re-arms for whichever page is due next, or not at all when none is left.
  ArmHeartbeat();
}

void EventStream::Push(const std::shared_ptr<Subscriber>& subscriber, const Payload& payload) {
  // lastWrite marks when the write starts, so a hung write is timed from its start.
  subscriber->writing = true;
  subscriber->lastWrite = Clock::now();
  asio::async_write(
      subscriber->socket, asio::buffer(*payload),
      asio::bind_executor(strand_, [self = shared_from_this(), subscriber, payload](
                                       const boost::system::error_code& error, size_t) {
        subscriber->writing = false;
        // Drop closes the socket, which also ends this page's WatchForClose read.
        if (error) return self->Drop(subscriber);
        // Changes that came while this write was out go at once, as one event.
        if (!self->stopped_ && subscriber->sentGeneration != self->generation_) {
          subscriber->sentGeneration = self->generation_;
          self->Push(subscriber, self->event_);
        }
      }));
}

// Whatever the page sends is thrown away and another read is started. Any error, such as end of
// file or a closed socket, drops the page.
void EventStream::WatchForClose(const std::shared_ptr<Subscriber>& subscriber) {
  // A page sends nothing on its stream; reading ends when it goes away.
  subscriber->socket.async_read_some(
      asio::buffer(subscriber->discard),
      asio::bind_executor(strand_, [self = shared_from_this(), subscriber](
                                       const boost::system::error_code& error, size_t) {
        if (error) return self->Drop(subscriber);
        self->WatchForClose(subscriber);
      }));
}

// Safe to call twice for one page, for example when both its read and its write fail: the second
// call finds nothing and returns.
void EventStream::Drop(const std::shared_ptr<Subscriber>& subscriber) {
  const auto found = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
  if (found == subscribers_.end()) return;
  subscribers_.erase(found);
  count_ = subscribers_.size();
  boost::system::error_code ignored;
  subscriber->socket.close(ignored);
}

}  // namespace rvweb
