// DriverData: the whole per-station state, in a host-allocated block whose
// layout is shared with the host (byte-packed, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/video_library.h"

constexpr int kWindowRows = 10;       // rows of windowShown and regionMap
constexpr int kOpenConnections = 6;   // connections opened; windows 0 to 5
constexpr int kConnectionSlots = 10;  // entries of connections
constexpr int kRegionCount = 6;       // 3 columns by 2 rows
constexpr int kSourceRecords = 10;    // records of sources
constexpr int kHostNameSize = 30;
constexpr int kAddressSize = 32;
constexpr int kCaptionSize = 30;

#pragma pack(push, 1)
// Byte packing puts numSources at 328 and sources at 329, which leaves later fields unaligned.
// Each field's size and order fix the offsets the host relies on; for example, 10 source records
// of 84 bytes take 329 to 1169, where stationNumber begins.
struct DriverData {
  int32_t connected;
  int32_t windowShown[kWindowRows];
  int32_t connections[kConnectionSlots];
  // Ten rows of six 4-byte entries are 240 bytes, which runs from 84 up to numConnections at 324.
  int32_t regionMap[kWindowRows][kRegionCount];
  int32_t numConnections;
  uint8_t numSources;
  VideoSourceInfo sources[kSourceRecords];
  int32_t stationNumber;
  // These 32 bytes hold hostName at 1205 and every later offset in place.
  uint8_t reserved[32];
  char hostName[kHostNameSize];
  // ExtractAddressName clears all 32 bytes and then writes at most 30 folded characters without
  // the "!", so bytes 30 and 31 stay zero and the name always ends in a NUL.
  char address[kAddressSize];
  int16_t window;
  int16_t source;
  int16_t x;
  int16_t y;
  int16_t width;
  int16_t height;
  int16_t zOrder;
  int16_t zoomX;
  int16_t zoomY;
  int16_t zoomWidth;
  int16_t zoomHeight;
  int16_t brightness;
  int16_t contrast;
  int16_t saturation;
  int16_t hue;
  int16_t mode;
  int32_t color;
  char caption[kCaptionSize];
  int32_t lastResult;
  // The library's functions as bound, one pointer each in binding order.
#define VPI_DRIVER_POINTER(name, field, type, args) type field;
  VPI_VIDEO_FUNCTIONS(VPI_DRIVER_POINTER)
#undef VPI_DRIVER_POINTER
};
#pragma pack(pop)

// Every field before the function pointers keeps its offset on every build.
static_assert(offsetof(DriverData, windowShown) == 4, "DriverData layout");
static_assert(offsetof(DriverData, connections) == 44, "DriverData layout");
static_assert(offsetof(DriverData, regionMap) == 84, "DriverData layout");
static_assert(offsetof(DriverData, numConnections) == 324, "DriverData layout");
static_assert(offsetof(DriverData, numSources) == 328, "DriverData layout");
static_assert(offsetof(DriverData, sources) == 329, "DriverData layout");
static_assert(offsetof(DriverData, stationNumber) == 1169, "DriverData layout");
static_assert(offsetof(DriverData, reserved) == 1173, "DriverData layout");
static_assert(offsetof(DriverData, hostName) == 1205, "DriverData layout");
static_assert(offsetof(DriverData, address) == 1235, "DriverData layout");
static_assert(offsetof(DriverData, window) == 1267, "DriverData layout");
static_assert(offsetof(DriverData, source) == 1269, "DriverData layout");
static_assert(offsetof(DriverData, x) == 1271, "DriverData layout");
static_assert(offsetof(DriverData, y) == 1273, "DriverData layout");
static_assert(offsetof(DriverData, width) == 1275, "DriverData layout");
static_assert(offsetof(DriverData, height) == 1277, "DriverData layout");
static_assert(offsetof(DriverData, zOrder) == 1279, "DriverData layout");
static_assert(offsetof(DriverData, zoomX) == 1281, "DriverData layout");
static_assert(offsetof(DriverData, zoomY) == 1283, "DriverData layout");
static_assert(offsetof(DriverData, zoomWidth) == 1285, "DriverData layout");
static_assert(offsetof(DriverData, zoomHeight) == 1287, "DriverData layout");
static_assert(offsetof(DriverData, brightness) == 1289, "DriverData layout");
static_assert(offsetof(DriverData, contrast) == 1291, "DriverData layout");
static_assert(offsetof(DriverData, saturation) == 1293, "DriverData layout");
static_assert(offsetof(DriverData, hue) == 1295, "DriverData layout");
static_assert(offsetof(DriverData, mode) == 1297, "DriverData layout");
static_assert(offsetof(DriverData, color) == 1299, "DriverData layout");
static_assert(offsetof(DriverData, caption) == 1303, "DriverData layout");
static_assert(offsetof(DriverData, lastResult) == 1333, "DriverData layout");
// caption runs from 1303 for 30 bytes to 1333, and lastResult's 4 bytes end at 1337, where the
// first pointer begins.
static_assert(offsetof(DriverData, OpenVideoConnection) == 1337, "DriverData layout");

// The function pointers are pointer-sized: 4 bytes on the host's 32-bit build.
constexpr size_t kPointerField = sizeof(void (*)());
// Each pointer sits at its position in the list (the binding reaches them so).
#define VPI_POINTER_AT_POSITION(name, field, type, args)                                   \
  static_assert(                                                                           \
      offsetof(DriverData, field) ==                                                       \
          1337 + static_cast<size_t>(VideoPosition(VideoFunction::field)) * kPointerField, \
      "layout");
// This expands to one check per function; for example, SetHue is at position 15, so on a 32-bit
// build it must sit at 1337 + 15 × 4 = 1397.
VPI_VIDEO_FUNCTIONS(VPI_POINTER_AT_POSITION)
#undef VPI_POINTER_AT_POSITION
static_assert(sizeof(DriverData) == 1337 + kVideoFunctionCount * kPointerField, "layout");
// On 32-bit builds, 18 pointers × 4 bytes add 72 to give 1409; on 64-bit builds this check is
// skipped, and the size is 1337 + 144 = 1481.
static_assert(sizeof(void*) != 4 || sizeof(DriverData) == 1409, "1409 bytes on 32-bit");

// Slot 14 reports this value as instanceSize, which is the block size the host allocates for each
// station.
constexpr int32_t kDriverDataSize = static_cast<int32_t>(sizeof(DriverData));
