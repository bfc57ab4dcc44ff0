/*
 * Serves the web port on one strand of the server's io_context. Everything is held in a shared
 * State, and the accept handlers and Stop's posted work capture it by shared_ptr, so it lives as
 * long as they need it. Start checks the options and binds the acceptor. It then builds one
 * EventStream and one WebContext that every HTTP session shares, and starts the accept loop, which
 * hands each socket to ServeHttp. Stop closes the acceptor and the event stream on the strand.
 */
#include "web/web_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <random>

#include "server/listener.h"
#include "web/event_stream.h"
#include "web/http_session.h"

namespace rvweb {

namespace asio = boost::asio;
using asio::ip::tcp;

struct WebServer::State : std::enable_shared_from_this<WebServer::State> {
  State(asio::io_context& io, WebModel& m)
      : strand(asio::make_strand(io)), acceptor(strand), model(m) {}

  // Each completion arms the next accept, including after an error other than abort, so one failed
  // accept does not end listening.
  void Accept() {
    acceptor.async_accept(strand, [self = shared_from_this()](
                                      const boost::system::error_code& error, tcp::socket socket) {
      // Closing the acceptor aborts the pending accept, which ends the loop here.
      if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
      if (!error) ServeHttp(std::move(socket), self->context);
      self->Accept();
    });
  }

  Strand strand;
  tcp::acceptor acceptor;
  WebModel& model;
  // Null until Start succeeds; Watchers and StreamWakeups check for this.
  std::shared_ptr<const WebContext> context;
};

namespace {

// Tells one run of the server from the next, so a page that reconnects knows
// whether the trace it holds still belongs to this server.
std::string NewInstance() {
  std::random_device random;
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  // Clock ticks joined with a random number, so two runs match only if both parts match.
  return std::to_string(static_cast<unsigned long long>(now)) + "-" + std::to_string(random());
}

}  // namespace

WebServer::WebServer(asio::io_context& io, WebModel& model)
    : state_(std::make_shared<State>(io, model)) {}

WebServer::~WebServer() = default;

bool WebServer::Start(const WebOptions& options, std::string* error) {
  if (!CheckWebOptions(options, error)) return false;
  boost::system::error_code failure;
  // make_address takes only numeric IP addresses; a host name such as "localhost" is refused here
  // without an exception.
  const asio::ip::address address = asio::ip::make_address(options.listen, failure);
  if (failure) {
    *error = "--http-listen " + options.listen + ": not an IP address";
    return false;
  }
  const tcp::endpoint endpoint(address, options.port);
  tcp::acceptor& acceptor = state_->acceptor;
  failure = rvsimd::Listen(acceptor, endpoint);
  if (failure) {
    *error = "web port " + options.listen + ":" + std::to_string(options.port) + ": " +
             failure.message();
    return false;
  }
  const std::string instance = NewInstance();
  auto events =
      std::make_shared<EventStream>(state_->strand, state_->model, instance, StreamTiming{});
  // Port() is read after binding, so with port 0 the guard policy gets the port the system picked.
  state_->context = std::make_shared<const WebContext>(WebContext{
      state_->model, MakeGuardPolicy(options.listen, Port(), options.names, options.token),
      instance, events});
  state_->Accept();
  return true;
}

unsigned short WebServer::Port() const {
  boost::system::error_code ignored;
  // With the error_code overload, a closed acceptor gives an empty endpoint, so the port reads 0.
  return state_->acceptor.local_endpoint(ignored).port();
}

size_t WebServer::Watchers() const {
  return state_->context == nullptr ? 0 : state_->context->events->SubscriberCount();
}

uint64_t WebServer::StreamWakeups() const {
  return state_->context == nullptr ? 0 : state_->context->events->Wakeups();
}

void WebServer::Stop() {
  // Posted onto the strand so that closing the acceptor and stopping the streams do not race the
  // accept handler. The lambda holds `state`, so it still runs if the WebServer is destroyed
  // first.
  asio::post(state_->strand, [state = state_] {
    boost::system::error_code ignored;
    state->acceptor.close(ignored);
    if (state->context != nullptr) state->context->events->Stop();
  });
}

}  // namespace rvweb
