/*
 * A blocking client with its own io_context. Send encodes one request into one frame, and Receive
 * moves socket bytes into pending_ through ReadMore until SplitFrame finds a whole frame, which it
 * decodes and removes. Bytes past that frame stay in pending_ for the next Receive. Ask pairs one
 * Send with one Receive, and Call and Hello check the kind of what came back.
 */
#include "wire_client.h"

#include <gtest/gtest.h>

#include "proto/frame_split.h"

namespace rvsimdtest {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

WireClient::WireClient(uint16_t port) : socket_(io_) {
  error_code error;
  socket_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
  connected_ = !error;
  // No-delay makes small frames go out at once; failing to set it is ignored.
  if (connected_) socket_.set_option(tcp::no_delay(true), error);
}

bool WireClient::SendBytes(const void* data, size_t size) {
  error_code error;
  asio::write(socket_, asio::buffer(data, size), error);
  return !error;
}

bool WireClient::Send(rvproto::Request request) {
  // Only a zero tag is replaced by the counter, so tests can still send a chosen tag.
  if (request.tag == 0) request.tag = nextTag_++;
  uint8_t frame[rvproto::kMaxFrame];
  const size_t size = rvproto::EncodeRequest(request, frame, sizeof frame);
  // A size of 0 means the encoder refused the request, and then nothing is written.
  return size > 0 && SendBytes(frame, size);
}

// Each call issues one read and runs the io_context only until the deadline; the handler writes
// locals by reference, so it must have run before this returns.
bool WireClient::ReadMore(std::chrono::steady_clock::time_point deadline) {
  if (closed_) return false;
  uint8_t buffer[16384];
  bool done = false;
  error_code error;
  size_t got = 0;
  socket_.async_read_some(asio::buffer(buffer), [&](const error_code& e, size_t bytes) {
    error = e;
    got = bytes;
    done = true;
  });
  // run() has stopped the last time it ran out of work, and restart is needed before it runs
  // again.
  io_.restart();
  io_.run_until(deadline);
  if (!done) {
    error_code ignored;
    // On timeout the read is cancelled and run to completion, so the handler never fires after
    // buffer and the locals are gone.
    socket_.cancel(ignored);
    io_.restart();
    io_.run();
    // If the read finished in the gap before the cancel, it is used as if it had come in time.
    if (!done || error == asio::error::operation_aborted) return false;
  }
  if (error) {
    // Any other error, end of stream included, marks the socket closed, so later reads fail at
    // once.
    closed_ = true;
    return false;
  }
  pending_.insert(pending_.end(), buffer, buffer + got);
  return true;
}

bool WireClient::Receive(rvproto::Answer* answer, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    size_t payload = 0;
    const rvproto::FrameStatus status =
        rvproto::SplitFrame(pending_.data(), pending_.size(), &payload);
    if (status == rvproto::FrameStatus::kTooLarge) return false;
    if (status == rvproto::FrameStatus::kFrame) {
      const bool ok =
          rvproto::DecodeAnswer(pending_.data() + rvproto::kFrameHeaderSize, payload, answer);
      // The frame is dropped even when it did not decode, so the next Receive starts at the frame
      // after it.
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(
                                                              rvproto::kFrameHeaderSize + payload));
      return ok;
    }
    if (!ReadMore(deadline)) return false;
  }
}

rvproto::Answer WireClient::Ask(rvproto::Request request) {
  rvproto::Answer answer;
  if (!Send(std::move(request)) || !Receive(&answer)) {
    answer = rvproto::Answer();
    answer.error.code = static_cast<rvproto::ErrorCode>(0);
  }
  return answer;
}

bool WireClient::Hello() {
  const rvproto::Answer answer = Ask(HelloRequest());
  return answer.kind == rvproto::Kind::kHello && answer.hello.version == rvproto::kVersion;
}

rvproto::CallAnswer WireClient::Call(const rvproto::CallRequest& call) {
  rvproto::Request request;
  request.kind = rvproto::Kind::kCall;
  request.call = call;
  const rvproto::Answer answer = Ask(request);
  EXPECT_EQ(answer.kind, rvproto::Kind::kCall)
      << "error " << static_cast<int>(answer.error.code) << " " << answer.error.message;
  EXPECT_EQ(answer.call.function, call.function);
  return answer.call;
}

bool WireClient::ClosedWithin(milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (ReadMore(deadline)) pending_.clear();
  return closed_;
}

rvproto::Request HelloRequest() {
  rvproto::Request request;
  request.kind = rvproto::Kind::kHello;
  request.hello.name = "rvsimd test";
  return request;
}

rvproto::Request ControlRequest(rvproto::Kind kind, uint32_t offset) {
  rvproto::Request request;
  request.kind = kind;
  request.offset = offset;
  return request;
}

rvproto::CallRequest CallOf(const char* function, int32_t handle) {
  rvproto::CallRequest call;
  const int index = rvproto::FunctionIndex(function);
  EXPECT_GE(index, 0) << function;
  // An unknown name fails the test and falls back to index 0, so the call still has a valid
  // function.
  call.function = static_cast<uint8_t>(index < 0 ? 0 : index);
  call.handle = handle;
  return call;
}

}  // namespace rvsimdtest
