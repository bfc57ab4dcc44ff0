/*
 * Reads the four-byte little-endian length at the start of a buffer and decides whether a whole
 * frame has arrived yet.
 */
#include "proto/frame_split.h"

#include "proto/protocol.h"

namespace rvproto {

FrameStatus SplitFrame(const uint8_t* data, size_t size, size_t* payloadSize) {
  if (size < kFrameHeaderSize) return FrameStatus::kNeedMore;
  const uint32_t length = static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                          static_cast<uint32_t>(data[2]) << 16 |
                          static_cast<uint32_t>(data[3]) << 24;
  if (length == 0 || length > kMaxPayload) return FrameStatus::kTooLarge;
  // Here size is at least the header size, so the subtraction cannot wrap. With size 10 and length
  // 8, 6 < 8 gives kNeedMore.
  if (size - kFrameHeaderSize < length) return FrameStatus::kNeedMore;
  *payloadSize = length;
  return FrameStatus::kFrame;
}

}  // namespace rvproto
