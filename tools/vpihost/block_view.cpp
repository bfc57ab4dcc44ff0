/*
 * Renders the driver's DriverData block as indented text: link state and connection arrays, source
 * records, station and host fields, the staged window parameters, and a count of bound library
 * functions. Text fields go through FieldText, which keeps within the field's capacity and shows
 * control bytes as \xNN escapes, so an unterminated field does not run past its end.
 */
#include "vpihost/block_view.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/video_library.h"

namespace vpihost {
namespace {

std::string Quoted(const char* field, size_t capacity) {
  return "\"" + FieldText(field, capacity) + "\"";
}

std::string Hex(uint32_t value, int digits) {
  char text[16];
  // Zero-padded, upper-case, with at least the given number of digits: Hex(0x1234, 6) gives
  // "0x001234".
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// The block is packed: its arrays are copied out before they are walked.
std::string Row(const void* field, int count, int used) {
  // The buffer holds the longer of the two array lengths, so count must not exceed it.
  int32_t values[kWindowRows > kConnectionSlots ? kWindowRows : kConnectionSlots];
  // Only count values of 4 bytes each are copied.
  std::memcpy(values, field, sizeof(int32_t) * static_cast<size_t>(count));
  std::ostringstream row;
  for (int i = 0; i < count; ++i) {
    // A bar marks where the used slots end: with used 2 and values 5 6 0 0 the row reads " 5 6 | 0
    // 0".
    if (i == used) row << " |";
    row << ' ' << values[i];
  }
  return row.str();
}

std::string RegionList(const void* field) {
  int32_t row[kRegionCount];
  std::memcpy(row, field, sizeof row);
  std::string list;
  for (int r = 0; r < kRegionCount; ++r) {
    // Zero entries are skipped, a 1 prints just the index, and any other value adds "(=value)":
    // {0,1,0,3} gives "1,3(=3)".
    if (row[r] == 0) continue;
    if (!list.empty()) list += ",";
    list += std::to_string(r);
    if (row[r] != 1) list += "(=" + std::to_string(row[r]) + ")";
  }
  return list;
}

void DescribeLink(const DriverData& d, std::ostream& out) {
  out << "  connected " << d.connected << "   numConnections " << d.numConnections
      << "   lastResult " << d.lastResult << "\n";
  out << "  connections" << Row(d.connections, kConnectionSlots, kOpenConnections) << "\n";
  // windowShown is split at kOpenConnections as well.
  out << "  windowShown" << Row(d.windowShown, kWindowRows, kOpenConnections) << "\n";
  out << "  regionMap  ";
  bool any = false;
  for (int w = 0; w < kWindowRows; ++w) {
    const std::string regions = RegionList(d.regionMap[w]);
    if (regions.empty()) continue;
    // Windows are shown from 1, so row 0 is W1; windows with no region are left out.
    out << " W" << (w + 1) << ":" << regions;
    any = true;
  }
  out << (any ? "" : " (no window holds a region)") << "\n";
}

void DescribeSources(const DriverData& d, std::ostream& out) {
  out << "  numSources " << static_cast<int>(d.numSources);
  // numSources may exceed the stored records, so only the first kSourceRecords are listed,
  // numbered from 1.
  const int stored = d.numSources < kSourceRecords ? d.numSources : kSourceRecords;
  for (int i = 0; i < stored; ++i) {
    out << (i == 0 ? ":" : ",") << " " << (i + 1) << "="
        << Quoted(d.sources[i].name, kSourceNameSize) << " (id " << d.sources[i].id << ")";
  }
  out << "\n";
}

void DescribeStaged(const DriverData& d, std::ostream& out) {
  // Each is shown both ways: the 1-based number and the 0-based index the block holds.
  out << "  staged     WINDOW " << (d.window + 1) << " (window " << d.window << ")  SOURCE "
      << (d.source + 1) << " (source " << d.source << ")\n";
  out << "             X " << d.x << "  Y " << d.y << "  WIDTH " << d.width << "  HEIGHT "
      << d.height << "  ZORDER " << d.zOrder << "\n";
  out << "             ZX " << d.zoomX << "  ZY " << d.zoomY << "  ZWIDTH " << d.zoomWidth
      << "  ZHEIGHT " << d.zoomHeight << "\n";
  out << "             BRIGHTNESS " << d.brightness << "  CONTRAST " << d.contrast
      << "  SATURATION " << d.saturation << "  HUE " << d.hue << "  MODE " << d.mode << "\n";
  const uint32_t color = static_cast<uint32_t>(d.color);
  // Red is read from the low byte: 0xFF8040 gives r 64, g 128, b 255.
  out << "             COLOR " << Hex(color, 6) << " (r " << (color & 0xFF) << ", g "
      << ((color >> 8) & 0xFF) << ", b " << ((color >> 16) & 0xFF) << ")  CAPTION "
      << Quoted(d.caption, kCaptionSize) << "\n";
}

int BoundFunctions(const DriverData& d) {
  // The order here does not matter, only how many pointers are set.
  const void* const pointers[] = {
      reinterpret_cast<const void*>(d.OpenVideoConnection),
      reinterpret_cast<const void*>(d.CloseVideoConnection),
      reinterpret_cast<const void*>(d.GetNumVideoSources),
      reinterpret_cast<const void*>(d.GetVideoSourceInfo),
      reinterpret_cast<const void*>(d.SelectVideoSource),
      reinterpret_cast<const void*>(d.MotionVideo),
      reinterpret_cast<const void*>(d.StillVideo),
      reinterpret_cast<const void*>(d.HideVideo),
      reinterpret_cast<const void*>(d.SetVideoPosition),
      reinterpret_cast<const void*>(d.SetZOrder),
      reinterpret_cast<const void*>(d.SetVideoCaption),
      reinterpret_cast<const void*>(d.SetZoom),
      reinterpret_cast<const void*>(d.SetBrightness),
      reinterpret_cast<const void*>(d.SetContrast),
      reinterpret_cast<const void*>(d.SetSaturation),
      reinterpret_cast<const void*>(d.SetHue),
      reinterpret_cast<const void*>(d.ColorKey),
      reinterpret_cast<const void*>(d.InsertionMode),
  };
  int bound = 0;
  for (const void* p : pointers) bound += p != nullptr ? 1 : 0;
  return bound;
}

}  // namespace

// Stops at the first NUL or at capacity; bytes outside 0x20 to 0x7E become \xNN, so a tab shows as
// "\x09".
std::string FieldText(const char* field, size_t capacity) {
  std::string text;
  for (size_t i = 0; i < capacity && field[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    if (c >= 0x20 && c < 0x7F) {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return text;
}

std::string DescribeBlock(const DriverData& d) {
  std::ostringstream out;
  DescribeLink(d, out);
  DescribeSources(d, out);
  // Station number, host name and address share one line, each text field held to its own
  // capacity.
  out << "  stationNumber " << d.stationNumber << "  hostName " << Quoted(d.hostName, kHostNameSize)
      << "  address " << Quoted(d.address, kAddressSize) << "\n";
  DescribeStaged(d, out);
  // The count of non-null pointers out of the 18 listed in BoundFunctions, shown against
  // kVideoFunctionCount.
  out << "  library functions bound: " << BoundFunctions(d) << " of " << kVideoFunctionCount
      << "\n";
  return out.str();
}

}  // namespace vpihost
