/*
 * Plays a scripted TCP server on loopback for network-client tests: it binds a port the system
 * chooses and, except for kNeverAccepts, serves a single client on its own thread. Serve accepts
 * once, then Answer reads the hello and the open, replying faithfully or failing in the way the
 * Behaviour names, and a silent server afterwards keeps the connection and polls it. The
 * destructor sets stopping_, wakes a pending accept by connecting to itself and joins the thread.
 * ClientClosed is set only by the silent loop, on end of stream.
 */
#include "fake_server.h"

#include <chrono>

#include "proto/frame_split.h"
#include "proto/messages.h"

namespace nettest {
namespace {

using boost::asio::ip::tcp;

// Port 0 lets the system pick a free port for each server.
const tcp::endpoint kLoopback(boost::asio::ip::make_address("127.0.0.1"), 0);

// Reads one request frame; false when the peer closed or sent no frame.
bool ReadRequest(tcp::socket& socket, rvproto::Request* request) {
  uint8_t frame[rvproto::kMaxFrame];
  size_t have = 0;
  size_t payload = 0;
  boost::system::error_code error;
  for (;;) {
    // The loop reads until SplitFrame reports a whole frame, giving up on an oversized
    // announcement, a read error or a closed peer.
    const rvproto::FrameStatus status = rvproto::SplitFrame(frame, have, &payload);
    if (status == rvproto::FrameStatus::kFrame) break;
    if (status == rvproto::FrameStatus::kTooLarge) return false;
    have += socket.read_some(boost::asio::buffer(frame + have, sizeof frame - have), error);
    if (error) return false;
  }
  return rvproto::DecodeRequest(frame + rvproto::kFrameHeaderSize, payload, request);
}

// Write errors are ignored, since a client that left is itself a case under test.
void Send(tcp::socket& socket, const rvproto::Answer& answer) {
  uint8_t frame[rvproto::kMaxFrame];
  const size_t size = rvproto::EncodeAnswer(answer, frame, sizeof frame);
  boost::system::error_code error;
  boost::asio::write(socket, boost::asio::buffer(frame, size), error);
}

void SendBytes(tcp::socket& socket, const std::string& bytes) {
  boost::system::error_code error;
  boost::asio::write(socket, boost::asio::buffer(bytes), error);
}

}  // namespace

FakeServer::FakeServer(Behaviour behaviour)
    : behaviour_(behaviour), acceptor_(context_, kLoopback) {
  // With a backlog of 1, a kNeverAccepts server lets connects complete in the backlog and then
  // never answers the hello.
  acceptor_.listen(1);
  if (behaviour_ != Behaviour::kNeverAccepts) thread_ = std::thread([this] { Serve(); });
}

FakeServer::~FakeServer() {
  stopping_ = true;
  boost::system::error_code error;
  // A connection to ourselves ends an accept still waiting.
  if (thread_.joinable()) {
    tcp::socket wake(context_);
    wake.connect(acceptor_.local_endpoint(), error);
    thread_.join();
  }
  // The acceptor closes only after the thread has joined, so Serve never uses a closed acceptor.
  acceptor_.close(error);
}

std::string FakeServer::HostName() const {
  return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port());
}

// Polls every 5 ms for about one second before answering, which leaves the client time for its own
// timeout.
bool FakeServer::ClientClosed() const {
  for (int waited = 0; waited < 1000 && !clientClosed_; waited += 5) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return clientClosed_;
}

void FakeServer::Serve() {
  boost::system::error_code error;
  tcp::socket socket(context_);
  acceptor_.accept(socket, error);
  // The destructor's wake-up connection arrives with stopping_ set and is dropped here.
  if (error || stopping_) return;
  // Returning destroys the socket, which closes the connection before any hello is read.
  if (behaviour_ == Behaviour::kClosesAtOnce) return;
  // 1001 is the handle a successful open receives; kRefusesOpen answers the open with -1.
  const bool opened = Answer(socket, behaviour_ == Behaviour::kRefusesOpen ? -1 : 1001);
  if (!opened || behaviour_ == Behaviour::kClosesAfterOpen) return;
  // Silent: holds the connection, reading what comes, until the test ends.
  uint8_t sink[256];
  while (!stopping_) {
    // Non-blocking reads let the loop see stopping_ every 5 ms rather than waiting on the client.
    socket.non_blocking(true);
    socket.read_some(boost::asio::buffer(sink), error);
    if (error && error != boost::asio::error::would_block) {
      // Only an orderly end of stream counts as a closed client; any other error ends the loop
      // without setting it.
      clientClosed_ = error == boost::asio::error::eof;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The hello, then (for the behaviours that get that far) the open.
bool FakeServer::Answer(tcp::socket& socket, int32_t openResult) {
  rvproto::Request request;
  if (!ReadRequest(socket, &request) || request.kind != rvproto::Kind::kHello) return false;
  rvproto::Answer answer;
  answer.kind = rvproto::Kind::kHello;
  answer.tag = request.tag;
  switch (behaviour_) {
    case Behaviour::kAnswersGarbage:
      // Sends raw bytes in place of an encoded hello answer.
      SendBytes(socket, std::string("\x02\x00\x00\x00\x81\x01", 6));
      return false;
    case Behaviour::kOversizedFrame:
      SendBytes(socket, std::string("\x01\x20\x00\x00", 4));  // 8193 bytes announced
      return false;
    case Behaviour::kWrongTag:
      // A correct answer under a tag the client never sent.
      answer.tag = request.tag + 1;
      Send(socket, answer);
      return false;
    default:
      Send(socket, answer);
  }
  if (!ReadRequest(socket, &request) || request.kind != rvproto::Kind::kCall) return false;
  answer.kind = rvproto::Kind::kCall;
  answer.tag = request.tag;
  answer.call.function = request.call.function;
  answer.call.result = openResult;
  Send(socket, answer);
  // False stops Serve, closing the connection, when the open was refused.
  return openResult != -1;
}

// The port is closed again before returning, so nothing listens on it when a test opens the name.
std::string UnusedHostName() {
  boost::asio::io_context context;
  tcp::acceptor acceptor(context, kLoopback);
  const unsigned short port = acceptor.local_endpoint().port();
  acceptor.close();
  return "127.0.0.1:" + std::to_string(port);
}

}  // namespace nettest
