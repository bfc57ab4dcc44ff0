/*
 * Drives one client socket. Read fills input_, and Pump calls AnswerFrames, which splits out whole
 * frames, hands each to HandleRequest and appends the encoded answers to output_. Pump then tries
 * a non-blocking write_some and falls back to async_write. The reading_, writing_ and holding_
 * flags allow at most one read or write in flight, and reading stops while answers wait, so
 * answers leave in request order. Finish tears everything down once; the server's periodic sweep
 * calls CheckStall.
 */
#include "server/client_connection.h"

#include <cstring>
#include <utility>

#include "model/ntrv_calls.h"
#include "model/sim_controls.h"
#include "model/simulator.h"
#include "proto/frame_split.h"

namespace rvsimd {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// Makes one non-blocking write attempt and ignores errors and partial writes, because the caller
// closes the socket right after.
void SendNow(tcp::socket& socket, const rvproto::Answer& answer) {
  uint8_t frame[rvproto::kMaxFrame];
  const size_t size = rvproto::EncodeAnswer(answer, frame, sizeof frame);
  error_code error;
  socket.non_blocking(true, error);
  if (size > 0 && !error) socket.write_some(asio::buffer(frame, size), error);
}

ClientConnection::ClientConnection(tcp::socket socket, uint32_t id, ConnectionContext context)
    : socket_(std::move(socket)), context_(std::move(context)), delay_(socket_.get_executor()) {
  session_.id = id;
  error_code error;
  const tcp::endpoint peer = socket_.remote_endpoint(error);
  peer_ = error ? std::string("?") : peer.address().to_string() + ":" + std::to_string(peer.port());
  const tcp::endpoint local = socket_.local_endpoint(error);
  if (!error) {
    asio::ip::address reached = local.address();
    // An IPv4 client on a dual-stack socket appears as ::ffff:a.b.c.d; converting it yields the
    // plain dotted form that opens are given.
    if (reached.is_v6() && reached.to_v6().is_v4_mapped()) {
      reached = asio::ip::make_address_v4(asio::ip::v4_mapped, reached.to_v6());
    }
    session_.reachedAs = reached.to_string();
  }
  socket_.set_option(tcp::no_delay(true), error);
  socket_.non_blocking(true, error);  // answers are written at once when the socket takes them
  output_.reserve(2 * rvproto::kMaxFrame);
}

void ClientConnection::Start() {
  *context_.log << "rvsimd: connection " << session_.id << " from " << peer_ << std::endl;
  Read();
}

void ClientConnection::Read() {
  // Reading pauses while a write is in flight; Pump reads again once output_ is empty.
  if (finished_ || reading_ || writing_) return;
  reading_ = true;
  auto self = shared_from_this();
  // Fills the free tail after the inputSize_ bytes already held; the captured self keeps the
  // connection alive until the handler runs.
  socket_.async_read_some(
      asio::buffer(input_.data() + inputSize_, input_.size() - inputSize_),
      [self](const error_code& error, size_t bytes) { self->OnRead(error, bytes); });
}

void ClientConnection::OnRead(const error_code& error, size_t bytes) {
  reading_ = false;
  if (finished_) return;
  if (error) {
    Finish(error == asio::error::eof ? "closed by the client" : error.message());
    return;
  }
  inputSize_ += bytes;
  Pump();
}

void ClientConnection::AnswerFrames() {
  size_t offset = 0;
  bool consumed = false;
  // Stops at an incomplete frame, a pending close, a held answer (so later answers queue behind
  // it), a drop, or a full output budget; unanswered frames stay in input_ for the next Pump.
  while (!closeAfterWrite_ && !holding_ && !dropping_ && output_.size() < kOutputBudget) {
    size_t payload = 0;
    const rvproto::FrameStatus status =
        rvproto::SplitFrame(input_.data() + offset, inputSize_ - offset, &payload);
    if (status == rvproto::FrameStatus::kNeedMore) break;
    if (status == rvproto::FrameStatus::kTooLarge) {
      Answer(rvproto::ErrorFor(0, rvproto::ErrorCode::kTooLarge, "frame length 0 or over 4096"));
      closeAfterWrite_ = true;
      break;
    }
    rvproto::Answer answer;
    // Clears the per-thread fault record so that ActOnFault sees only this request's fault.
    rvsim::ThreadCallFault() = rvsim::CallFault();
    const Outcome outcome =
        HandleRequest(*context_.sim, session_, context_.counters(),
                      input_.data() + offset + rvproto::kFrameHeaderSize, payload, &answer);
    if (!session_.refusal.empty()) {
      *context_.log << "rvsimd: connection " << session_.id << " from " << peer_
                    << ": open refused: " << session_.refusal << std::endl;
      session_.refusal.clear();
    }
    if (ActOnFault(answer)) Answer(answer);
    offset += rvproto::kFrameHeaderSize + payload;
    consumed = true;
    if (outcome == Outcome::kClose) closeAfterWrite_ = true;
  }
  // After a protocol error the rest of the input is thrown away.
  if (closeAfterWrite_) offset = inputSize_;
  // Moves the unconsumed tail, such as a partial frame, to the front of input_.
  std::memmove(input_.data(), input_.data() + offset, inputSize_ - offset);
  inputSize_ -= offset;
  if (inputSize_ == 0) {
    partialSince_ = Clock::time_point{};
  } else if (consumed || partialSince_ == Clock::time_point{}) {
    partialSince_ = Clock::now();
  }
}

void ClientConnection::Pump() {
  for (;;) {
    // A held answer is released before new frames are answered, which keeps answers in order.
    if (!holding_ && !heldAnswer_.empty()) {
      output_.insert(output_.end(), heldAnswer_.begin(), heldAnswer_.end());
      heldAnswer_.clear();
    }
    AnswerFrames();
    if (dropping_) {
      Finish("dropped by a fault rule");
      return;
    }
    if (output_.empty()) {
      backedUpSince_ = Clock::time_point{};
      // While an answer is held, nothing is read; OnDelayOver resumes pumping.
      if (!holding_) Read();
      return;
    }
    // False means an async write was started (OnWritten resumes) or the connection finished.
    if (!WriteNow()) return;
    if (closeAfterWrite_) {
      Finish("closed after a protocol error");
      return;
    }
  }
}

bool ClientConnection::ActOnFault(const rvproto::Answer& answer) {
  const rvsim::CallFault fault = rvsim::ThreadCallFault();
  if (!fault.faulted) return true;
  switch (fault.hit.kind) {
    case rvsim::FaultKind::kDelay: {
      // The answer is encoded now; holding_ makes AnswerFrames stop, so later frames wait behind
      // it.
      AppendAnswer(answer, &heldAnswer_);
      holding_ = true;
      delay_.expires_after(std::chrono::milliseconds(fault.hit.delayMs));
      auto self = shared_from_this();
      delay_.async_wait([self](const error_code& error) { self->OnDelayOver(error); });
      return false;
    }
    case rvsim::FaultKind::kSilence:
      return false;
    case rvsim::FaultKind::kDrop:
      dropping_ = true;
      return false;
    default:
      return true;
  }
}

void ClientConnection::OnDelayOver(const error_code& error) {
  // Finish cancels the timer, and that cancellation arrives here as an error and is ignored.
  if (finished_ || error) return;
  holding_ = false;
  if (!writing_) Pump();  // else OnWritten pumps on
}

void ClientConnection::Answer(const rvproto::Answer& answer) {
  AppendAnswer(answer, &output_);
}

void AppendAnswer(const rvproto::Answer& answer, std::vector<uint8_t>* bytes) {
  uint8_t frame[rvproto::kMaxFrame];
  size_t size = rvproto::EncodeAnswer(answer, frame, sizeof frame);
  // A size of 0 means the answer did not fit; the client still gets a malformed-error frame with
  // the same tag.
  if (size == 0) {
    const rvproto::Answer failure =
        rvproto::ErrorFor(answer.tag, rvproto::ErrorCode::kMalformed, "answer out of limits");
    size = rvproto::EncodeAnswer(failure, frame, sizeof frame);
  }
  bytes->insert(bytes->end(), frame, frame + size);
}

bool ClientConnection::WriteNow() {
  error_code error;
  const size_t wrote = socket_.write_some(asio::buffer(output_), error);
  // would_block or try_again means the socket took nothing yet, which is not fatal; the rest goes
  // by async_write.
  if (error && error != asio::error::would_block && error != asio::error::try_again) {
    Finish("cannot write: " + error.message());
    return false;
  }
  if (!error && wrote == output_.size()) {
    output_.clear();
    backedUpSince_ = Clock::time_point{};
    return true;
  }
  // The client's side holds the rest back: wait for it to take it.
  output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(error ? 0 : wrote));
  if (backedUpSince_ == Clock::time_point{}) backedUpSince_ = Clock::now();
  writing_ = true;
  auto self = shared_from_this();
  asio::async_write(socket_, asio::buffer(output_),
                    [self](const error_code& failure, size_t) { self->OnWritten(failure); });
  return false;
}

void ClientConnection::OnWritten(const error_code& error) {
  writing_ = false;
  if (finished_) return;
  if (error) {
    Finish("cannot write: " + error.message());
    return;
  }
  output_.clear();
  if (closeAfterWrite_) {
    Finish("closed after a protocol error");
    return;
  }
  Pump();
}

void ClientConnection::CheckStall(Clock::time_point now, Clock::duration timeout) {
  if (finished_) return;
  // backedUpSince_ was set when the write first backed up.
  if (writing_ && now - backedUpSince_ > timeout) {
    Finish("not reading its answers");
  } else if (!writing_ && !holding_ && inputSize_ > 0 && now - partialSince_ > timeout) {
    SendNow(socket_, rvproto::ErrorFor(0, rvproto::ErrorCode::kTimeout, "frame left half sent"));
    Finish("frame left half sent");
  }
}

void ClientConnection::Finish(const std::string& reason) {
  if (finished_) return;
  finished_ = true;
  error_code ignored;
  delay_.cancel();
  socket_.shutdown(tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  // The socket is closed before the windows are freed, and finished runs last, as
  // ConnectionContext requires.
  const int freed = rvsim::CloseOwner(*context_.sim, session_.id);
  *context_.log << "rvsimd: connection " << session_.id << " ended (" << reason << "), "
                << session_.callsServed << " requests, " << freed
                << (freed == 1 ? " window freed" : " windows freed") << std::endl;
  // The server drops its reference here; only pending handlers still hold the object.
  context_.finished(session_.id);
}

SessionInfo ClientConnection::Info() const {
  SessionInfo info;
  info.id = session_.id;
  info.peer = peer_;
  info.handles = rvsim::HandlesOf(*context_.sim, session_.id);
  info.lastCall = session_.lastCall;
  info.callsServed = session_.callsServed;
  return info;
}

}  // namespace rvsimd
