// A station's initialization file read line by line as the driver reads it
// (in pieces of kInitLineSize, the first accepted HostName line wins, by
// the driver's own rule in link/init_file_rules.h), with the reason each
// line that names nothing is ignored.
#pragma once

#include <string>
#include <vector>

namespace vpicheck {

struct IgnoredLine {
  int number;        // 1 for the file's first line
  std::string text;  // the piece as read, without its line break
  std::string reason;
};

struct StationFile {
  bool opened = false;
  bool sawHostNameLine = false;  // a piece that begins with "HostName"
  bool accepted = false;
  int acceptedLine = 0;
  std::string hostName;              // the name the driver takes, when accepted
  std::vector<IgnoredLine> ignored;  // blank lines and plain comments left out
};

// Reads the file at `path`; `opened` false when it cannot be opened.
StationFile ReadStationFile(const std::string& path);

}  // namespace vpicheck
