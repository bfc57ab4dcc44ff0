#include "library/server_link.h"

#include "library/server_route.h"
#include "library/silent_servers.h"
#include "proto/frame_split.h"
#include "proto/protocol.h"

namespace rvsim {
namespace {

constexpr char kClientName[] = "rvideo library";

}  // namespace

bool ServerLink::Connect(const std::string& host, uint16_t port) {
  Close();
  server_ = host + ":" + std::to_string(port);
  if (TheSilentServers().HeldOff(server_)) return false;
  const Deadline deadline = DeadlineIn(Settings().connectTimeoutMs);
  socket_ = ConnectSocket(host.c_str(), port, deadline);
  if (socket_ == kNoSocket) {
    Judge(false, deadline);
    return false;
  }
  rvproto::Request hello;
  hello.kind = rvproto::Kind::kHello;
  hello.hello.name = kClientName;
  rvproto::Answer answer;
  const bool answered = ExchangeBefore(hello, &answer, deadline);
  Judge(answered, deadline);
  return answered && answer.hello.version == rvproto::kVersion;
}

bool ServerLink::Exchange(rvproto::Request& request, rvproto::Answer* answer) {
  if (!IsOpen() || TheSilentServers().HeldOff(server_)) return false;
  const Deadline deadline = DeadlineIn(Settings().callTimeoutMs);
  const bool answered = ExchangeBefore(request, answer, deadline);
  Judge(answered, deadline);
  return answered;
}

void ServerLink::Judge(bool answered, Deadline deadline) {
  if (answered) {
    TheSilentServers().MarkAnswered(server_);
  } else if (MillisecondsLeft(deadline) == 0) {
    TheSilentServers().MarkSilent(server_);
  }
}

bool ServerLink::ExchangeBefore(rvproto::Request& request, rvproto::Answer* answer,
                                Deadline deadline) {
  request.tag = nextTag_++;
  uint8_t frame[rvproto::kMaxFrame];
  const size_t size = rvproto::EncodeRequest(request, frame, sizeof frame);
  const bool answered = size > 0 && SendAll(socket_, frame, size, deadline) &&
                        ReceiveAnswer(answer, deadline) && answer->tag == request.tag &&
                        answer->kind == request.kind;
  if (!answered) Close();
  return answered;
}

// One answer is awaited at a time, so the bytes that arrive are its frame
// and nothing after it.
bool ServerLink::ReceiveAnswer(rvproto::Answer* answer, Deadline deadline) {
  uint8_t frame[rvproto::kMaxFrame];
  size_t have = 0;
  size_t payload = 0;
  for (;;) {
    const rvproto::FrameStatus status = rvproto::SplitFrame(frame, have, &payload);
    if (status == rvproto::FrameStatus::kTooLarge) return false;
    if (status == rvproto::FrameStatus::kFrame) break;
    const size_t got = ReceiveSome(socket_, frame + have, sizeof frame - have, deadline);
    if (got == 0) return false;
    have += got;
  }
  if (have != rvproto::kFrameHeaderSize + payload) return false;
  return rvproto::DecodeAnswer(frame + rvproto::kFrameHeaderSize, payload, answer);
}

void ServerLink::Close() {
  CloseSocket(socket_);
  socket_ = kNoSocket;
}

}  // namespace rvsim
