#include "vpihost/banner_text.h"

#include <algorithm>
#include <vector>

namespace vpihost {
namespace {

struct Glyph {
  const char* utf8;
  unsigned char code;
  char ascii;
};

const Glyph kGlyphs[] = {
    {"░", 0xB0, '.'}, {"▒", 0xB1, ':'}, {"▓", 0xB2, '#'}, {"│", 0xB3, '|'}, {"┐", 0xBF, '+'},
    {"└", 0xC0, '+'}, {"─", 0xC4, '-'}, {"┘", 0xD9, '+'}, {"┌", 0xDA, '+'}, {"█", 0xDB, '#'},
};

constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kRule = '\xC4', kSide = '\xB3';
constexpr size_t kTabWidth = 8;

// The line with each tab turned into the blanks up to the next tab stop.
std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    } else {
      out += c;
    }
  }
  return out;
}

// A line of the frame: its top or bottom rule, or a side-to-side line.
bool IsRule(const std::string& line) {
  return line.size() >= 2 && ((line.front() == kTopLeft && line.back() == kTopRight) ||
                              (line.front() == kBottomLeft && line.back() == kBottomRight));
}

bool IsFramed(const std::string& line) {
  return IsRule(line) || (line.size() >= 2 && line.front() == kSide && line.back() == kSide);
}

// The columns a framed line needs inside the frame: a rule all it has; a side
// line its text and one blank after it, or its whole width when that is less.
size_t InnerWidth(const std::string& line) {
  const std::string inner = line.substr(1, line.size() - 2);
  if (IsRule(line)) return inner.size();
  const size_t text = inner.find_last_not_of(' ') + 1;  // npos + 1 == 0: no text
  return std::min(inner.size(), text + 1);
}

// Draws each run of framed lines again at the width of its widest line, so
// the right edge lines up however the tabs fell.
void Reframe(std::vector<std::string>* lines) {
  for (size_t first = 0; first < lines->size();) {
    size_t end = first;
    size_t width = 0;
    for (; end < lines->size() && IsFramed((*lines)[end]); ++end) {
      width = std::max(width, InnerWidth((*lines)[end]));
    }
    for (size_t i = first; i < end; ++i) {
      std::string& line = (*lines)[i];
      const char rightEdge = line.back();
      if (IsRule(line)) {
        line.resize(1);
        line.append(width, kRule);
      } else {
        line.pop_back();
        line.erase(line.find_last_not_of(' ') + 1);  // the left edge stays
        line.resize(1 + width, ' ');
      }
      line += rightEdge;
    }
    first = std::max(end, first + 1);
  }
}

std::string ToTerminal(const std::string& cp437, bool ascii) {
  std::string out;
  for (char c : cp437) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    const Glyph* found = nullptr;
    for (const Glyph& g : kGlyphs) {
      if (g.code == byte) found = &g;
    }
    if (found == nullptr) {
      out += '?';
    } else if (ascii) {
      out += found->ascii;
    } else {
      out += found->utf8;
    }
  }
  return out;
}

}  // namespace

std::string BannerToTerminal(const std::string& cp437, bool ascii) {
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    const size_t end = cp437.find('\n', start);
    lines.push_back(ExpandTabs(cp437.substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Reframe(&lines);
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += ToTerminal(lines[i], ascii);
  }
  return out;
}

}  // namespace vpihost
