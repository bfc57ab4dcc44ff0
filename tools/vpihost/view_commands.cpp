// Console commands that show state without calling a slot, and init.
#include <cstdio>
#include <fstream>

#include "vpihost/block_view.h"
#include "vpihost/console.h"
#include "vpihost/init_file.h"
#include "vpihost/result_names.h"
#include "vpihost/wall_picture.h"
#include "vpihost/wall_svg.h"

namespace vpihost {
namespace {

// Each row is a four-digit hex offset followed by up to 16 bytes. For example, a 40-byte block
// gives rows 0000, 0010 and 0020, and the last row holds 8 bytes. The 80-char row fits the 7-char
// head plus 48 chars of bytes.
void HexDump(const unsigned char* bytes, int size, std::ostream& out) {
  for (int i = 0; i < size; i += 16) {
    char row[80];
    int at = std::snprintf(row, sizeof row, "  %04X ", i);
    for (int j = i; j < size && j < i + 16; ++j) {
      at += std::snprintf(row + at, sizeof row - static_cast<size_t>(at), " %02X", bytes[j]);
    }
    out << row << "\n";
  }
}

}  // namespace

LineOutcome Console::Block(const CommandLine& line) {
  // block takes no arguments.
  if (!line.args.empty()) return InputError("usage: block");
  out_ << "station " << session_.station() << " block, " << session_.instanceSize() << " bytes\n";
  // A typed description is shown only when Data() returns non-null; otherwise the block is dumped
  // raw, sized by the driver's instance size.
  if (const DriverData* data = session_.Data()) {
    out_ << DescribeBlock(*data);
  } else {
    out_ << "  (the driver's block size differs from this console's DriverData of "
         << sizeof(DriverData) << " bytes: raw bytes)\n";
    HexDump(session_.Block(), session_.instanceSize(), out_);
  }
  return LineOutcome::kDone;
}

LineOutcome Console::Log(const CommandLine& line) {
  // Without the library behind libraries_.hasStandin there is no level mask to set, so the command
  // is refused.
  if (!libraries_.hasStandin) return InputError("log: the host stand-in is not loaded");
  if (line.args.size() > 1) return InputError("usage: log [off|all|8|32|MASK]");
  // With no argument the current mask is only printed.
  if (!line.args.empty()) {
    const std::string& level = line.args[0];
    long long mask = 0;
    if (level == "off") {
      logMask_ = 0;
    } else if (level == "all") {
      logMask_ = 0xFFFFFFFFu;
    } else if (ParseInteger(level, 0, 0xFFFFFFFFLL, &mask)) {
      logMask_ = static_cast<uint32_t>(mask);
    } else {
      return InputError("log: \"" + level + "\" is not off, all or a level mask");
    }
    // The mask is sent only after a valid argument, so a rejected word leaves the library's mask
    // as it was.
    libraries_.standin.setLevelMask(logMask_);
  }
  char mask[16];
  std::snprintf(mask, sizeof mask, "0x%X", static_cast<unsigned>(logMask_));
  // 0 and all-bits get names; any other mask prints in hex, for example 0x28.
  out_ << "log levels shown: "
       << (logMask_ == 0 ? "none" : (logMask_ == 0xFFFFFFFFu ? "all" : mask)) << "\n";
  return LineOutcome::kDone;
}

LineOutcome Console::Wall(const CommandLine& line) {
  // The windows are collected before the arguments are checked, and serve both the text form and
  // the SVG form.
  const std::vector<WallWindow> windows = CollectWall(libraries_.simulator, session_.Data());
  if (!line.args.empty() && line.args[0] == "svg") {
    if (line.args.size() != 2) return InputError("usage: wall svg FILE");
    std::ofstream file(line.args[1], std::ios::binary | std::ios::trunc);
    file << WallSvg(windows);
    // Closing flushes the stream, so the check below also catches a failed final write, not only a
    // failed open.
    file.close();
    if (!file) return InputError("wall: cannot write " + line.args[1]);
    out_ << "wrote " << line.args[1] << " (" << windows.size() << " windows)\n";
    return LineOutcome::kDone;
  }
  // The ascii setting forces ASCII even when no argument is given.
  const bool ascii = settings_.ascii || (!line.args.empty() && line.args[0] == "ascii");
  // The only argument the text form accepts is a single "ascii".
  if (line.args.size() > 1 || (!line.args.empty() && line.args[0] != "ascii")) {
    return InputError("usage: wall [ascii] | wall svg FILE");
  }
  out_ << DrawWall(windows, ascii) << DescribeWallWindows(windows);
  return LineOutcome::kDone;
}

LineOutcome Console::Init(const CommandLine& line) {
  bool force = false;
  std::string host = "simulator";
  size_t at = 0;
  // --force is recognised only in first place, so "init simulator --force" is a usage error.
  if (at < line.args.size() && line.args[at] == "--force") {
    force = true;
    ++at;
  }
  // At most one host name may follow; it defaults to "simulator".
  if (at < line.args.size()) host = line.args[at++];
  if (at != line.args.size()) return InputError("usage: init [--force] [HOST]");
  std::string message;
  if (!CheckHostName(host, &message)) return InputError("init: " + message);
  const InitOutcome outcome = WriteInitFile(session_.station(), host, force, &message);
  // Only kFailed is an error; any other outcome prints WriteInitFile's message.
  if (outcome == InitOutcome::kFailed) return InputError("init: " + message);
  out_ << message << "\n";
  return LineOutcome::kDone;
}

}  // namespace vpihost
