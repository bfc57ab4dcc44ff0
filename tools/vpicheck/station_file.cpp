/*
 * Reads a station file as the driver does: fgets pieces of at most kInitLineSize-1 characters,
 * each handed to the driver's own ApplyHostNameLine until one is accepted. Pieces that continue an
 * over-long line go to the rule as lines of their own, but keep the number of the line they came
 * from. Every piece that is not accepted gets a reason from IgnoredReason. Pieces whose reason is
 * empty (blank lines, and comments that do not mention the key) are left out of the list.
 */
#include "vpicheck/station_file.h"

#include <cstdio>
#include <cstring>

#include "core/driver_data.h"
#include "link/init_file_rules.h"

namespace vpicheck {
namespace {

// sizeof kKey - 1 is the key's length without its terminating NUL.
constexpr char kKey[] = "HostName";

struct Piece {
  std::string raw;   // as read, the line break with it
  std::string text;  // without the line break
  bool continued;    // the rest of a line longer than one piece
  bool cut;          // the line goes on in the next piece
};

// Exact, case-sensitive match at column 0, so a leading blank makes it fail.
bool StartsWithKey(const std::string& text) {
  return text.compare(0, sizeof kKey - 1, kKey) == 0;
}

bool MentionsKeyLoosely(const std::string& text) {
  std::string lower;
  // ASCII-only lowering: only A to Z move, by 32, to a to z.
  for (char c : text) lower.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
  return lower.find("hostname") != std::string::npos;
}

// Why a HostName line the rule refused was refused.
std::string RefusedReason(const Piece& piece) {
  const size_t end = piece.text.find(';');
  if (end == std::string::npos) {
    // A cut piece without ";" means the terminator, if there is one, fell beyond the first piece.
    return piece.cut ? "longer than " + std::to_string(vpi::kInitLineSize - 1) +
                           " characters, and its first part holds no \";\""
                     : "no \";\" ends the value";
  }
  const size_t equals = piece.text.find('=');
  // An "=" that comes after the ";" counts as missing.
  if (equals == std::string::npos || equals > end) return "no \"=\" before the \";\"";
  size_t value = equals + 1;
  while (value < end && piece.text[value] == ' ') ++value;
  // With both marks in place, the refusal is put down to the value's length.
  return "the value has " + std::to_string(end - value) + " characters, more than the " +
         std::to_string(kHostNameSize - 1) + " that fit: refused whole";
}

// Why a line that is not an accepted HostName line is ignored; empty for
// blank lines and comments that do not mention the key.
std::string IgnoredReason(const Piece& piece, bool afterAccepted) {
  // Continuation is tested first, so the tail of a long line is never taken for a HostName line or
  // a comment.
  if (piece.continued) {
    return "the rest of a line longer than " + std::to_string(vpi::kInitLineSize - 1) +
           " characters, read as a line of its own";
  }
  if (piece.text.empty()) return "";
  if (piece.text[0] == ';') {
    return MentionsKeyLoosely(piece.text) ? "a comment (it begins with \";\")" : "";
  }
  if (!StartsWithKey(piece.text)) {
    return MentionsKeyLoosely(piece.text)
               ? "not a HostName line: the line must begin with \"HostName\", spelt so"
               : "not a HostName line";
  }
  // Once a line has been accepted, later HostName lines are reported as ignored rather than given
  // a refusal reason.
  if (afterAccepted) return "after the accepted HostName line: only the first counts";
  return RefusedReason(piece);
}

bool ReadPiece(std::FILE* file, bool continued, Piece* piece) {
  // The buffer matches the driver's line size, so fgets splits long lines at the same points.
  char buffer[vpi::kInitLineSize];
  if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
  piece->raw.assign(buffer, std::strlen(buffer));
  piece->text = piece->raw;
  piece->continued = continued;
  // A piece without a trailing newline is marked cut: either a long line, or a last line that
  // lacks a newline, after which the next read ends the loop.
  piece->cut = piece->text.empty() || piece->text.back() != '\n';
  if (!piece->cut) piece->text.pop_back();
  // A carriage return before the newline is dropped from text, while raw keeps it for the driver's
  // rule.
  if (!piece->text.empty() && piece->text.back() == '\r') piece->text.pop_back();
  return true;
}

void TakePiece(const Piece& piece, int number, StationFile* station, char* hostName) {
  // Set for any piece that begins with the key, whether accepted or not, but never for a
  // continuation piece.
  if (!piece.continued && StartsWithKey(piece.text)) station->sawHostNameLine = true;
  if (!station->accepted) {
    // The raw piece, line break included, is passed as a NUL-terminated copy, so the rule sees
    // what the driver's read gives it.
    std::vector<char> copy(piece.raw.begin(), piece.raw.end());
    copy.push_back('\0');
    // hostName is the caller's buffer, reused for every piece; once a line is accepted, no later
    // piece reaches the rule.
    if (vpi::ApplyHostNameLine(copy.data(), hostName)) {
      station->accepted = true;
      station->acceptedLine = number;
      station->hostName = hostName;
      return;
    }
  }
  const std::string reason = IgnoredReason(piece, station->accepted);
  if (!reason.empty()) station->ignored.push_back({number, piece.text, reason});
}

}  // namespace

StationFile ReadStationFile(const std::string& path) {
  StationFile station;
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return station;
  station.opened = true;
  // Zeroed, so the buffer starts as an empty name.
  char hostName[kHostNameSize] = {};
  Piece piece{};
  int number = 0;
  bool continued = false;
  while (ReadPiece(file, continued, &piece)) {
    // The number advances only for a piece that begins a line; continuation pieces share the
    // number of their line.
    if (!continued) ++number;
    TakePiece(piece, number, &station, hostName);
    // The next piece is a continuation exactly when this one was cut.
    continued = piece.cut;
  }
  std::fclose(file);
  return station;
}

}  // namespace vpicheck
