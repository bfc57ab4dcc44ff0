/*
 * Renders the wall model as a standalone SVG document. WallSvg draws a dark wall rectangle on a
 * white margin, then the dashed region grid from Regions, then each non-hidden window from Window
 * in ascending z-order inside a clip path, and finally the text of DescribeWallWindows as a legend
 * below. Coordinates are in wall pixels throughout; only the document's width and height
 * attributes are halved, so the picture displays at half size. All text taken from the windows or
 * the legend passes through XmlEscape.
 */
#include "vpihost/wall_svg.h"

#include <algorithm>
#include <sstream>

#include "vpihost/block_view.h"

namespace vpihost {
namespace {

// Space around the wall on all four sides, in wall pixels.
constexpr int kMargin = 20;
// Vertical distance between legend lines.
constexpr int kLegendLine = 28;
// Eight colours, cycled by source id.
const char* const kPalette[] = {"#2e7d32", "#1565c0", "#c62828", "#6a1b9a",
                                "#ef6c00", "#00838f", "#5d4037", "#ad1457"};

void Regions(std::ostream& svg) {
  for (int region = 0; region < kRegionCount; ++region) {
    // Regions are numbered row by row from left to right, kWallColumns per row.
    const int x = (region % kWallColumns) * kRegionWidth;
    const int y = (region / kWallColumns) * kRegionHeight;
    svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kRegionWidth << "\" height=\""
        << kRegionHeight << "\""
        << " fill=\"none\" stroke=\"#777\" stroke-width=\"2\" stroke-dasharray=\"10 10\"/>\n"
        << "<text x=\"" << x + kRegionWidth - 10 << "\" y=\"" << y + kRegionHeight - 15
        << "\" fill=\"#999\" font-size=\"26\" text-anchor=\"end\">region " << region << "</text>\n";
  }
}

void Window(const WallWindow& w, std::ostream& svg) {
  const RvSimWindow& s = w.sim;
  // A window with no area draws nothing, not even its label.
  if (s.width <= 0 || s.height <= 0) return;
  // Negative ids use the first colour; otherwise ids repeat every eight, so id 10 and id 2 share a
  // colour.
  const size_t colour = static_cast<size_t>(s.sourceId < 0 ? 0 : s.sourceId) % 8;
  const bool still = s.state == RVSIM_STILL;
  svg << "<g>\n<rect x=\"" << s.x << "\" y=\"" << s.y << "\" width=\"" << s.width << "\" height=\""
      << s.height << "\" fill=\"" << kPalette[colour]
      << "\" fill-opacity=\"0.9\" stroke=\"#fff\" stroke-width=\"4\""
      << (still ? " stroke-dasharray=\"24 12\"" : "") << "/>\n";
  const std::string source = s.sourceId == -1 ? "-" : FieldText(s.sourceName, sizeof s.sourceName);
  std::vector<std::string> lines = {w.label + " " + source};
  if (s.caption[0] != '\0') lines.push_back(FieldText(s.caption, sizeof s.caption));
  if (still) lines.push_back("still");
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines start 42 pixels below the window's top and step down 38 pixels each, leaving room for
    // the 32-pixel font.
    svg << "<text x=\"" << s.x + 14 << "\" y=\"" << s.y + 42 + static_cast<int>(i) * 38
        << "\" fill=\"#fff\" font-size=\"32\">" << XmlEscape(lines[i]) << "</text>\n";
  }
  svg << "</g>\n";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline yields no empty entry after the final newline, so the legend has no blank last line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string XmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Every other byte, non-ASCII included, passes through unchanged.
        out += c;
    }
  }
  return out;
}

std::string WallSvg(const std::vector<WallWindow>& windows) {
  const std::vector<std::string> legend = Lines(DescribeWallWindows(windows));
  // For example, a legend of 3 lines adds 84 pixels below the wall, on top of both margins and 20
  // spare pixels.
  const int height = kWallHeight + 2 * kMargin + 20 + static_cast<int>(legend.size()) * kLegendLine;
  const int width = kWallWidth + 2 * kMargin;
  std::ostringstream svg;
  // The viewBox starts at -kMargin so the wall's own origin stays at 0,0.
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width / 2 << "\" height=\""
      << height / 2 << "\" viewBox=\"" << -kMargin << " " << -kMargin << " " << width << " "
      << height << "\" font-family=\"monospace\">\n"
      << "<defs><clipPath id=\"wall\"><rect x=\"0\" y=\"0\" width=\"" << kWallWidth
      << "\" height=\"" << kWallHeight << "\"/></clipPath></defs>\n"
      << "<rect x=\"" << -kMargin << "\" y=\"" << -kMargin << "\" width=\"" << width
      << "\" height=\"" << height << "\" fill=\"#fff\"/>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << kWallWidth << "\" height=\"" << kWallHeight
      << "\" fill=\"#1b1b1b\"/>\n";
  Regions(svg);
  std::vector<const WallWindow*> shown;
  for (const WallWindow& w : windows) {
    // Hidden windows are left out, the same filter the text picture uses.
    if (w.sim.state != RVSIM_HIDDEN) shown.push_back(&w);
  }
  // stable_sort keeps opening order among equal z-orders, and later windows paint over earlier
  // ones.
  std::stable_sort(shown.begin(), shown.end(), [](const WallWindow* a, const WallWindow* b) {
    return a->sim.zOrder < b->sim.zOrder;
  });
  // The clip path trims any window that reaches past the wall's edges.
  svg << "<g clip-path=\"url(#wall)\">\n";
  for (const WallWindow* w : shown) Window(*w, svg);
  svg << "</g>\n";
  for (size_t i = 0; i < legend.size(); ++i) {
    // The legend starts 50 pixels below the wall; xml:space="preserve" keeps its padded columns
    // aligned.
    svg << "<text x=\"0\" y=\"" << kWallHeight + 50 + static_cast<int>(i) * kLegendLine
        << "\" font-size=\"20\" fill=\"#000\" xml:space=\"preserve\">" << XmlEscape(legend[i])
        << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace vpihost
