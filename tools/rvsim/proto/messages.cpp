/*
 * Encodes and decodes protocol messages. Each message's field order is written once, in templates
 * taking either an Encoder over a ByteWriter or a Decoder over a ByteReader, so both directions
 * share one layout. Neither returns early on bad data: each marks its stream failed, and the
 * public functions check Ok or Finished at the end. EncodeFrame wraps any body in the length
 * header, kind and tag, and patches the length in last.
 */
#include "proto/messages.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/video_library.h"
#include "proto/wire_bytes.h"

namespace rvproto {
namespace {

// The longest window text on the wire is the caption array's size less one for its NUL. Source
// names in windows and in source records use the same limit.
constexpr size_t kWindowTextMax = sizeof(RvSimWindow{}.caption) - 1;

// Each message's fields are named once, in wire order, by a template on the
// direction: an Encoder writes the fields it is given, a Decoder reads them
// into place. A field's C++ type is its wire type (fixed-width integers,
// little-endian; bool a byte 0 or 1; an enum its underlying integer); texts
// and the window state are wrapped to say how they travel.

// A text of at most `max` bytes.
template <typename S>
struct BoundedText {
  // S is deduced from the field: const in the encoder and mutable in the decoder. One wrapper
  // therefore serves both directions, keeping a pointer to the real field.
  BoundedText(S& field, size_t limit) : text(&field), max(limit) {}
  S* text;
  size_t max;
};

// A call's text (host name, caption), null when the caller gave none.
template <typename B, typename S>
struct CallText {
  // Pairs a presence flag with the text. Encoding a false flag sends the null-text marker, and
  // decoding sets the flag from whether that marker was read.
  CallText(B& given, S& field) : present(&given), text(&field) {}
  B* present;
  S* text;
};

// A window's fixed text field, its characters before the NUL; and the window
// state, one byte on the wire (hidden, live or still).
template <typename C>
struct WindowText {
  explicit WindowText(C& field) : text(&field) {}
  C* text;
};
template <typename I>
struct StateByte {
  explicit StateByte(I& field) : state(&field) {}
  I* state;
};

// Declared ahead because the Encoder's and Decoder's window-list handlers call it, while it in
// turn calls their Fields.
template <typename IO, typename Window>
void WindowFields(IO& io, Window& w);

class Encoder {
 public:
  explicit Encoder(ByteWriter& out) : out_(out) {}

  // The comma fold evaluates Field left to right, so arguments go out in the order they are
  // listed.
  template <typename... F>
  void Fields(const F&... fields) {
    (Field(fields), ...);
  }
  void Magic() {
    for (uint8_t byte : kMagic) out_.U8(byte);
  }
  void Fail() { out_.Fail(); }

 private:
  template <typename T>
  void Field(const T& value) {
    // bool must be tested before is_integral because bool is integral too. Enums are sent as their
    // underlying integer.
    if constexpr (std::is_same_v<T, bool>) {
      out_.U8(value ? 1 : 0);
    } else if constexpr (std::is_enum_v<T>) {
      Field(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      // A signed value is sent as the unsigned type of the same width, which picks the Number
      // overload. An int32_t of -1 goes out as the four bytes of 0xFFFFFFFF.
      Number(static_cast<std::make_unsigned_t<T>>(value));
    } else {
      Wrapped(value);
    }
  }
  void Number(uint8_t value) { out_.U8(value); }
  void Number(uint16_t value) { out_.U16(value); }
  void Number(uint32_t value) { out_.U32(value); }
  void Number(uint64_t value) { out_.U64(value); }
  void Wrapped(const int16_t (&rect)[4]) {
    for (int16_t coordinate : rect) out_.I16(coordinate);
  }
  template <typename S>
  void Wrapped(const BoundedText<S>& field) {
    out_.Text(*field.text, field.max);
  }
  template <typename B, typename S>
  void Wrapped(const CallText<B, S>& field) {
    if (*field.present) {
      out_.Text(*field.text, kMaxCallText);
    } else {
      out_.NullText();
    }
  }
  template <typename C>
  void Wrapped(const WindowText<C>& field) {
    // Stops at the first NUL or after kWindowTextMax characters, whichever comes first. An array
    // with no NUL in that range is sent as its first kWindowTextMax characters.
    const char* end = std::find(*field.text, *field.text + kWindowTextMax, '\0');
    out_.Text(std::string(*field.text, end), kWindowTextMax);
  }
  template <typename I>
  void Wrapped(const StateByte<I>& field) {
    // An out-of-range state marks the writer failed, so the whole frame encodes to 0. The byte is
    // still written, which keeps the writer's path uniform.
    if (*field.state < RVSIM_HIDDEN || *field.state > RVSIM_STILL) out_.Fail();
    out_.U8(static_cast<uint8_t>(*field.state));
  }
  void Wrapped(const std::vector<RvSimWindow>& windows) {
    // At most kWallPageWindows (16) windows per page, so the count always fits its byte.
    if (windows.size() > static_cast<size_t>(kWallPageWindows)) out_.Fail();
    out_.U8(static_cast<uint8_t>(windows.size()));
    for (const RvSimWindow& window : windows) WindowFields(*this, window);
  }

  ByteWriter& out_;
};

class Decoder {
 public:
  explicit Decoder(ByteReader& in) : in_(in) {}

  template <typename... F>
  void Fields(F&&... fields) {
    (Field(fields), ...);
  }
  void Magic() {
    for (uint8_t byte : kMagic) {
      // A mismatch marks the reader failed but the remaining magic bytes are still read; the
      // failure surfaces when Finished is checked.
      if (in_.U8() != byte) in_.Fail();
    }
  }
  void Fail() { in_.Fail(); }

 private:
  template <typename T>
  void Field(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      const uint8_t byte = in_.U8();
      // Only 0 and 1 are valid booleans; any other byte makes the message malformed.
      if (byte > 1) in_.Fail();
      value = byte == 1;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> number = 0;
      Field(number);
      value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
      // The wire width follows sizeof(T), and the cast restores the sign. The four bytes of
      // 0xFFFFFFFF read into an int32_t give -1.
      value = static_cast<T>(Number(sizeof(T)));
    } else {
      Wrapped(value);
    }
  }
  uint64_t Number(size_t bytes) {
    if (bytes == 1) return in_.U8();
    if (bytes == 2) return in_.U16();
    if (bytes == 4) return in_.U32();
    // Every size other than 1, 2 and 4 reads eight bytes.
    return in_.U64();
  }
  void Wrapped(int16_t (&rect)[4]) {
    for (int16_t& coordinate : rect) coordinate = in_.I16();
  }
  template <typename S>
  void Wrapped(const BoundedText<S>& field) {
    *field.text = in_.Text(field.max);
  }
  template <typename B, typename S>
  void Wrapped(const CallText<B, S>& field) {
    // Text sets isNull when it reads the null-text marker, and the presence flag is derived from
    // that.
    bool isNull = false;
    *field.text = in_.Text(kMaxCallText, &isNull);
    *field.present = !isNull;
  }
  template <typename C>
  void Wrapped(const WindowText<C>& field) {
    const std::string value = in_.Text(kWindowTextMax);
    // The array is zeroed before the copy of at most kWindowTextMax bytes, so it always ends in
    // NUL with a zeroed tail.
    std::memset(*field.text, 0, sizeof *field.text);
    std::memcpy(*field.text, value.data(), value.size());
  }
  template <typename I>
  void Wrapped(const StateByte<I>& field) {
    *field.state = in_.U8();
    // A state above RVSIM_STILL makes the message malformed; the value stays stored, but the
    // decode returns false.
    if (*field.state > RVSIM_STILL) in_.Fail();
  }
  void Wrapped(std::vector<RvSimWindow>& windows) {
    const uint8_t count = in_.U8();
    // A count over the page size fails at once. The loop also stops as soon as the reader has
    // failed, so no windows are built from missing bytes.
    if (count > kWallPageWindows) in_.Fail();
    windows.clear();
    for (uint8_t i = 0; i < count && in_.Ok(); ++i) {
      RvSimWindow window;
      // Each window is zeroed first, so its padding and the tails of its text arrays are defined
      // before the fields fill it.
      std::memset(&window, 0, sizeof window);
      WindowFields(*this, window);
      windows.push_back(window);
    }
  }

  ByteReader& in_;
};

template <typename IO, typename Window>
void WindowFields(IO& io, Window& w) {
  // Wire order of a window: the two text arrays travel as trimmed texts and the state as a single
  // byte; all other members are numbers of their own width.
  io.Fields(w.handle, w.sourceId, WindowText(w.sourceName), w.x, w.y, w.width, w.height, w.zoomX,
            w.zoomY, w.zoomWidth, w.zoomHeight, w.zOrder, WindowText(w.caption), w.colorKey,
            w.insertionMode, w.brightness, w.contrast, w.saturation, w.hue, StateByte(w.state));
}

// A call: its function number, then what the function's shape carries.
template <typename IO, typename Call>
void CallFields(IO& io, Call& call) {
  io.Fields(call.function);
  // A function number past the table fails instead of indexing kVideoFunctionArgs out of range.
  // Returning the void call keeps each case a one-liner.
  if (call.function >= kVideoFunctionCount) return io.Fail();
  // Only the fields of the function's shape follow. A kByte call, for example, carries a 4-byte
  // handle and one byte after its function number.
  switch (kVideoFunctionArgs[call.function]) {
    case VideoArgs::kHostName:
      // A host-name call is the only shape without a handle, since it opens one.
      return io.Fields(CallText(call.hasText, call.text));
    case VideoArgs::kHandle:
      return io.Fields(call.handle);
    case VideoArgs::kCountOut:
      return io.Fields(call.handle, call.hasOut);
    case VideoArgs::kSourceOut:
      return io.Fields(call.handle, call.byte, call.hasOut);
    case VideoArgs::kNumber:
      return io.Fields(call.handle, call.value);
    case VideoArgs::kRect:
      return io.Fields(call.handle, call.rect);
    case VideoArgs::kText:
      return io.Fields(call.handle, CallText(call.hasText, call.text));
    case VideoArgs::kByte:
      return io.Fields(call.handle, call.byte);
  }
}

// A call's answer: the function number and result, then what it gives out.
template <typename IO, typename Call>
void CallAnswerFields(IO& io, Call& call) {
  io.Fields(call.function);
  if (call.function >= kVideoFunctionCount) return io.Fail();
  // The result is always present, and a function's outputs follow whatever the result is;
  // StoreResults uses them only when the result is 1.
  io.Fields(call.result);
  const VideoArgs shape = kVideoFunctionArgs[call.function];
  if (shape == VideoArgs::kCountOut) io.Fields(call.count);
  if (shape == VideoArgs::kSourceOut)
    io.Fields(call.sourceId, BoundedText(call.sourceName, kWindowTextMax));
}

template <typename IO, typename Message>
void RequestFields(IO& io, Message& r) {
  switch (r.kind) {
    case Kind::kHello:
      // The magic opens a hello, before the version range; a payload with the wrong magic is
      // malformed.
      io.Magic();
      return io.Fields(r.hello.lowestVersion, r.hello.highestVersion,
                       BoundedText(r.hello.name, kMaxNameText));
    case Kind::kCall:
      return CallFields(io, r.call);
    case Kind::kWall:
    case Kind::kTrace:
      // Wall and trace requests carry only a starting offset: a window index for the wall, a byte
      // offset for the trace.
      return io.Fields(r.offset);
    case Kind::kAddFault:
      return io.Fields(BoundedText(r.fault.function, kMaxNameText), r.fault.from, r.fault.count,
                       r.fault.result);
    case Kind::kAddRandomFault:
      // The random rule carries its rate in place of from and count.
      return io.Fields(BoundedText(r.fault.function, kMaxNameText), r.fault.perMillion,
                       r.fault.result);
    case Kind::kAddFaultRule:
      io.Fields(BoundedText(r.fault.function, kMaxNameText), r.fault.from, r.fault.count,
                r.fault.result, r.fault.perMillion, r.fault.kind, r.fault.delayMs, r.fault.jitterMs,
                r.fault.drop, r.fault.seconds, BoundedText(r.fault.host, kMaxNameText));
      // The check comes after the fields so that, when decoding, they are already read. Kind must
      // be 0 to 3 and drop 0 or 1, in both directions.
      if (r.fault.kind > kLastFaultKind || r.fault.drop > 1) io.Fail();
      return;
    case Kind::kConfigure:
      // The flag marks the last chunk; earlier chunks are held by the server until it arrives.
      return io.Fields(r.flag, BoundedText(r.text, kMaxChunkText));
    case Kind::kSetTracing:
      return io.Fields(r.flag);
    case Kind::kClearTrace:
    case Kind::kClearFaults:
    case Kind::kStats:
    case Kind::kReset:
    case Kind::kFaults:
      // These kinds carry nothing beyond kind and tag.
      return;
    default:
      // Any other kind value fails, whether encoding or decoding.
      io.Fail();  // no such request
  }
}

template <typename IO, typename Message>
void AnswerFields(IO& io, Message& a) {
  switch (a.kind) {
    case Kind::kHello:
      return io.Fields(a.hello.version, a.hello.maxPayload, a.hello.session,
                       BoundedText(a.hello.name, kMaxNameText));
    case Kind::kCall:
      return CallAnswerFields(io, a.call);
    case Kind::kWall:
      // The window list travels as a count byte followed by that many windows.
      return io.Fields(a.wall.revision, a.wall.total, a.wall.first, a.wall.windows);
    case Kind::kTrace:
      return io.Fields(a.trace.total, a.trace.offset, BoundedText(a.trace.text, kMaxChunkText));
    case Kind::kConfigure:
      return io.Fields(a.configure.applied, a.configure.status,
                       BoundedText(a.configure.error, kMaxCallText));
    case Kind::kStats:
      return io.Fields(a.stats.callCount, a.stats.badHandleCalls, a.stats.openWindows,
                       a.stats.tracing, a.stats.revision, a.stats.clientConnections,
                       a.stats.refusedConnections);
    case Kind::kError:
      return io.Fields(a.error.code, BoundedText(a.error.message, kMaxCallText));
    case Kind::kFaults:
      return io.Fields(BoundedText(a.faults, kMaxChunkText));
    case Kind::kClearTrace:
    case Kind::kAddFault:
    case Kind::kAddRandomFault:
    case Kind::kAddFaultRule:
    case Kind::kClearFaults:
    case Kind::kSetTracing:
    case Kind::kReset:
      return;
    default:
      // An answer kind with no layout here fails.
      io.Fail();
  }
}

// Header, kind and tag, the body, then the payload length filled in.
template <typename Body>
size_t EncodeFrame(uint8_t kind, uint32_t tag, uint8_t* frame, size_t capacity, Body body) {
  // The writer is capped at kMaxFrame even when the caller's buffer is larger, so a body past
  // kMaxPayload fails rather than producing an oversized frame.
  ByteWriter out(frame, capacity < kMaxFrame ? capacity : kMaxFrame);
  // A placeholder length goes first; the real length is known only after the body has been
  // written.
  out.U32(0);
  out.U8(kind);
  out.U32(tag);
  body(out);
  // The length covers kind, tag and body. A kHandle call gives 1 + 4 + 1 + 4 = 10 payload bytes,
  // so the frame is 14 bytes.
  out.PatchU32(0, static_cast<uint32_t>(out.Size() - kFrameHeaderSize));
  return out.Ok() ? out.Size() : 0;
}

}  // namespace

int FunctionIndex(const char* name) {
  // A null name never enters the loop, so it gives -1.
  for (int i = 0; i < kVideoFunctionCount && name != nullptr; ++i) {
    if (std::strcmp(name, kVideoFunctionNames[i]) == 0) return i;
  }
  return -1;
}

size_t EncodeRequest(const Request& request, uint8_t* frame, size_t capacity) {
  return EncodeFrame(static_cast<uint8_t>(request.kind), request.tag, frame, capacity,
                     [&](ByteWriter& out) {
                       Encoder encoder(out);
                       RequestFields(encoder, request);
                     });
}

size_t EncodeAnswer(const Answer& answer, uint8_t* frame, size_t capacity) {
  // kError (0xFF) is sent unchanged; every other answer sets kAnswerBit, so kCall 0x02 answers as
  // 0x82.
  const uint8_t kind = answer.kind == Kind::kError
                           ? static_cast<uint8_t>(Kind::kError)
                           : static_cast<uint8_t>(static_cast<uint8_t>(answer.kind) | kAnswerBit);
  return EncodeFrame(kind, answer.tag, frame, capacity, [&](ByteWriter& out) {
    Encoder encoder(out);
    AnswerFields(encoder, answer);
  });
}

bool DecodeRequest(const uint8_t* payload, size_t size, Request* request) {
  ByteReader in(payload, size);
  // Kind and tag are stored before any check, so even an unknown kind can be named in the error
  // answer.
  request->kind = static_cast<Kind>(in.U8());
  request->tag = in.U32();
  if (!in.Ok()) return false;
  Decoder decoder(in);
  RequestFields(decoder, *request);
  // Fields are read first, then the check: true only when nothing failed and the whole payload was
  // consumed, so leftover bytes make the request malformed.
  return in.Finished();
}

bool DecodeAnswer(const uint8_t* payload, size_t size, Answer* answer) {
  ByteReader in(payload, size);
  const uint8_t kind = in.U8();
  answer->tag = in.U32();
  if (!in.Ok()) return false;
  // Refuses request kinds sent in the answer direction; only kError may lack the answer bit.
  if (kind != static_cast<uint8_t>(Kind::kError) && (kind & kAnswerBit) == 0) return false;
  answer->kind = kind == static_cast<uint8_t>(Kind::kError)
                     ? Kind::kError
                     : static_cast<Kind>(static_cast<uint8_t>(kind & ~kAnswerBit));
  Decoder decoder(in);
  AnswerFields(decoder, *answer);
  return in.Finished();
}

Answer ErrorFor(uint32_t tag, ErrorCode code, const std::string& message) {
  Answer answer;
  answer.kind = Kind::kError;
  answer.tag = tag;
  answer.error.code = code;
  // The message is cut to kMaxCallText so the answer stays within the encoder's limit for that
  // field.
  answer.error.message = message.substr(0, kMaxCallText);
  return answer;
}

}  // namespace rvproto
