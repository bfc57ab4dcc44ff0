// The wall picture, its SVG form and the window list, drawn from a known
// simulator state.
#include "vpihost/wall_picture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console_fixture.h"
#include "vpihost/wall_svg.h"

namespace {

using consoletest::Contains;
using consoletest::SplitLines;
using vpihost::WallWindow;

// Builds a window record from scratch so each test states only position, size, z-order, state and
// texts; unset simulator fields stay zero.
WallWindow Window(const char* label, int32_t state, const char* source, int x, int y, int width,
                  int height, int z, const char* caption = "") {
  WallWindow w;
  // Zeroing first means the strncpy calls below, which copy at most size minus one bytes, always
  // leave a terminating NUL even when the text is cut short.
  std::memset(&w.sim, 0, sizeof w.sim);
  w.label = label;
  w.sim.state = state;
  // The id is 100 plus the source's last digit, so "CAM1" gives 101 and "CAM6" gives 106, the ids
  // the list test expects; an empty source gives -1.
  w.sim.sourceId = source[0] != '\0' ? 100 + source[std::strlen(source) - 1] - '0' : -1;
  std::strncpy(w.sim.sourceName, source, sizeof w.sim.sourceName - 1);
  std::strncpy(w.sim.caption, caption, sizeof w.sim.caption - 1);
  w.sim.x = static_cast<int16_t>(x);
  w.sim.y = static_cast<int16_t>(y);
  w.sim.width = static_cast<int16_t>(width);
  w.sim.height = static_cast<int16_t>(height);
  w.sim.zOrder = z;
  w.sim.brightness = w.sim.contrast = w.sim.saturation = 128;
  return w;
}

// One glyph per cell: the line split into UTF-8 characters.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t i = 0; i < line.size();) {
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    cells.push_back(line.substr(i, length));
    i += length;
  }
  return cells;
}

// A column past the end of a line reads as a blank, so a check does not depend on whether trailing
// spaces were kept; at() makes a missing row fail the test instead of reading past the vector.
std::string Cell(const std::vector<std::string>& lines, int row, int column) {
  const std::vector<std::string> cells = Cells(lines.at(static_cast<size_t>(row)));
  return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : " ";
}

std::string Row(const std::vector<std::string>& lines, int row) {
  return lines.at(static_cast<size_t>(row));
}

TEST(WallPicture, WindowsSitInTheirRegionsAndHiddenOnesAreNotDrawn) {
  const std::vector<WallWindow> wall = {
      Window("W1", RVSIM_LIVE, "CAM1", 0, 0, 640, 480, 1, "CAM1 Gate"),
      Window("W2", RVSIM_HIDDEN, "CAM2", 640, 0, 640, 480, 1),
      Window("W6", RVSIM_STILL, "CAM6", 1280, 480, 640, 480, 1, "CAM6 Dock"),
  };
  const auto lines = SplitLines(vpihost::DrawWall(wall, false));
  ASSERT_EQ(lines.size(), static_cast<size_t>(vpihost::kPictureRows + 1));
  // Live: single lines just inside region 0, label and caption inside.
  EXPECT_EQ(Cell(lines, 0, 0), "┌");
  EXPECT_EQ(Cell(lines, 0, 23), "┐");
  EXPECT_EQ(Cell(lines, 7, 0), "└");
  EXPECT_EQ(Cell(lines, 7, 23), "┘");
  EXPECT_EQ(Row(lines, 1).find("│W1 CAM1"), 0u);
  EXPECT_TRUE(Contains(Row(lines, 2), "CAM1 Gate"));
  // Still: double lines just inside region 5, marked "still".
  EXPECT_EQ(Cell(lines, 8, 48), "╔");
  EXPECT_EQ(Cell(lines, 15, 71), "╝");
  // The label begins in the first cell inside the frame, one row and one column in from the
  // corner.
  EXPECT_EQ(Cell(lines, 9, 49), "W");
  EXPECT_TRUE(Contains(Row(lines, 9), "W6 CAM6"));
  EXPECT_TRUE(Contains(Row(lines, 11), "still"));
  // Hidden: region 1 shows only the grid.
  for (const std::string& line : lines) EXPECT_FALSE(Contains(line, "W2")) << line;
  EXPECT_TRUE(Contains(Row(lines, 7), "region 1"));
}

TEST(WallPicture, HigherZOrderIsDrawnOnTop) {
  const WallWindow low = Window("W1", RVSIM_LIVE, "CAM1", 0, 0, 640, 480, 1);
  const WallWindow high = Window("W2", RVSIM_LIVE, "CAM2", 320, 0, 640, 480, 5);
  // Both list orders must give the same picture: stacking follows z-order, not the order of the
  // vector.
  for (bool highFirst : {true, false}) {
    const std::vector<WallWindow> wall =
        highFirst ? std::vector<WallWindow>{high, low} : std::vector<WallWindow>{low, high};
    const auto lines = SplitLines(vpihost::DrawWall(wall, false));
    // W2 starts at x 320, so its left edge falls in column 320/640*24 = 12, inside W1's box.
    EXPECT_EQ(Cell(lines, 3, 12), "│") << "W2's left edge lies over W1";
    // W1's right edge in column 23 lies inside W2's interior (columns 12 to 35) and is painted
    // over with blanks.
    EXPECT_EQ(Cell(lines, 3, 23), " ") << "W1's right edge is covered";
    EXPECT_TRUE(Contains(Row(lines, 1), "W2 CAM2"));
  }
}

// Every cell of a box's edge holds that box's glyph: corners, then the rows
// and columns between them.
void ExpectFullBorder(const std::vector<std::string>& lines, int top, int left, int bottom,
                      int right, const std::vector<std::string>& g, const std::string& what) {
  // The glyph list is ordered top-left, top-right, bottom-left, bottom-right, horizontal,
  // vertical.
  EXPECT_EQ(Cell(lines, top, left), g[0]) << what;
  EXPECT_EQ(Cell(lines, top, right), g[1]) << what;
  EXPECT_EQ(Cell(lines, bottom, left), g[2]) << what;
  EXPECT_EQ(Cell(lines, bottom, right), g[3]) << what;
  for (int c = left + 1; c < right; ++c) {
    EXPECT_EQ(Cell(lines, top, c), g[4]) << what << " top, column " << c;
    EXPECT_EQ(Cell(lines, bottom, c), g[4]) << what << " bottom, column " << c;
  }
  for (int r = top + 1; r < bottom; ++r) {
    EXPECT_EQ(Cell(lines, r, left), g[5]) << what << " left, row " << r;
    EXPECT_EQ(Cell(lines, r, right), g[5]) << what << " right, row " << r;
  }
}

TEST(WallPicture, AdjacentWindowsEachKeepTheirWholeBorder) {
  const std::vector<std::string> live = {"┌", "┐", "└", "┘", "─", "│"};
  const std::vector<std::string> still = {"╔", "╗", "╚", "╝", "═", "║"};
  const WallWindow left = Window("W1", RVSIM_LIVE, "CAM1", 0, 0, 640, 480, 1);
  const WallWindow right = Window("W2", RVSIM_STILL, "CAM2", 640, 0, 640, 480, 1);
  const WallWindow below = Window("W4", RVSIM_LIVE, "CAM4", 0, 480, 640, 480, 1);
  // Drawing the same wall in both orders shows that a box drawn later does not overwrite the edge
  // of a neighbour that touches it.
  for (bool reversed : {false, true}) {
    const std::vector<WallWindow> wall = reversed ? std::vector<WallWindow>{below, right, left}
                                                  : std::vector<WallWindow>{left, right, below};
    const auto lines = SplitLines(vpihost::DrawWall(wall, false));
    ASSERT_EQ(lines.size(), static_cast<size_t>(vpihost::kPictureRows + 1));
    // Each box keeps to its own region's cells: the left and top edges on the
    // region's grid lines, the right and bottom edges one cell inside.
    ExpectFullBorder(lines, 0, 0, 7, 23, live, "W1");
    // W2 at x 640 starts one region over, at column 24, so its box spans columns 24 to 47, right
    // beside W1's right edge at 23.
    ExpectFullBorder(lines, 0, 24, 7, 47, still, "W2");
    // W4 at y 480 starts in row 8, directly below W1's bottom edge in row 7.
    ExpectFullBorder(lines, 8, 0, 15, 23, live, "W4");
    EXPECT_EQ(Row(lines, 1).find("│W1 CAM1"), 0u);
    EXPECT_TRUE(Contains(Row(lines, 1), "║W2 CAM2"));
    EXPECT_EQ(Row(lines, 9).find("│W4 CAM4"), 0u);
  }
}

TEST(WallPicture, AsciiDrawingAndWindowsOffTheWall) {
  const std::vector<WallWindow> wall = {
      Window("W1", RVSIM_LIVE, "CAM1", 0, 0, 640, 480, 1),
      Window("W3", RVSIM_STILL, "CAM3", 1280, 0, 640, 480, 1),
      Window("W4", RVSIM_LIVE, "CAM4", 2000, 100, 300, 200, 1),
      Window("W5", RVSIM_LIVE, "CAM5", 100, 100, 0, 200, 1),
  };
  const std::string picture = vpihost::DrawWall(wall, true);
  // With the ASCII flag, every byte of the picture is below 0x80, so no UTF-8 glyph is left.
  for (unsigned char c : picture) EXPECT_LT(c, 0x80);
  const auto lines = SplitLines(picture);
  // In ASCII, a live box's corner is "+" and its horizontal edge is "-".
  EXPECT_EQ(Row(lines, 0).substr(0, 2), "+-");
  // W3 is still and starts at x 1280, so column 48 holds its corner "#", row 1 holds its vertical
  // edge "#", and column 50 on the top row holds its horizontal edge "=".
  EXPECT_EQ(Cell(lines, 0, 48), "#");
  EXPECT_EQ(Cell(lines, 1, 48), "#");
  EXPECT_EQ(Cell(lines, 0, 50), "=");
  EXPECT_FALSE(Contains(picture, "W4"));  // entirely right of the wall
  EXPECT_FALSE(Contains(picture, "W5"));  // no width
}

TEST(WallPicture, ListNamesEveryWindowWithTheDriversRegions) {
  std::vector<WallWindow> wall = {
      Window("W1", RVSIM_LIVE, "CAM1", 320, 0, 640, 480, 2, "CAM1 Yard"),
      Window("W2", RVSIM_HIDDEN, "", 0, 0, 0, 0, 0),
      Window("h1009", RVSIM_STILL, "CAM3", 0, 480, 640, 480, 1),
  };
  // Bits 0 and 1 are set, so the list names regions 0 and 1; zero prints as "none".
  wall[0].driverRegions = 0x3;
  wall[1].driverRegions = 0;
  const auto lines = SplitLines(vpihost::DescribeWallWindows(wall));
  ASSERT_EQ(lines.size(), 3u);
  // The id 101 comes from the Window helper's digit rule, and the position, size and z-order are
  // printed as staged.
  EXPECT_TRUE(Contains(lines[0], "W1   live   CAM1 (id 101)  at 320,0 640x480  z 2"));
  EXPECT_TRUE(Contains(lines[0], "caption \"CAM1 Yard\""));
  EXPECT_TRUE(Contains(lines[0], "[driver regions 0,1]"));
  EXPECT_TRUE(Contains(lines[1], "hidden no source  [driver regions none]"));
  EXPECT_TRUE(Contains(lines[2], "still"));
  EXPECT_TRUE(Contains(lines[2], "[not a driver window]"));
  // An empty list still returns a line of text rather than nothing.
  EXPECT_TRUE(Contains(vpihost::DescribeWallWindows({}), "the wall is dark"));
}

TEST(WallSvg, ShownWindowsInZOrderWithEscapedTexts) {
  const std::vector<WallWindow> wall = {
      Window("W1", RVSIM_STILL, "CAM1", 0, 0, 640, 480, 3, "A<B & \"C\""),
      Window("W2", RVSIM_HIDDEN, "CAM2", 640, 0, 640, 480, 1),
      Window("W3", RVSIM_LIVE, "CAM3", 320, 0, 640, 480, 1),
  };
  const std::string svg = vpihost::WallSvg(wall);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_TRUE(Contains(svg, "</svg>"));
  // The caption's <, & and double quotes must come out as entities, so the raw text never appears.
  EXPECT_TRUE(Contains(svg, "A&lt;B &amp; &quot;C&quot;"));
  EXPECT_FALSE(Contains(svg, "A<B"));
  // A hidden window gets no drawn label, but the window list embedded in the SVG still names it.
  EXPECT_FALSE(Contains(svg, ">W2 CAM2<"));  // hidden: only in the list below
  EXPECT_TRUE(Contains(svg, "W2   hidden"));
  const size_t live = svg.find(">W3 CAM3<");
  const size_t still = svg.find(">W1 CAM1<");
  ASSERT_NE(live, std::string::npos);
  ASSERT_NE(still, std::string::npos);
  // W3 (z 1) must be emitted before W1 (z 3), so W1 is painted later and ends up on top.
  EXPECT_LT(live, still) << "the higher z-order comes later, on top";
  // The dash pattern "24 12" must appear in the part of the document before W1's label.
  EXPECT_TRUE(Contains(svg.substr(0, still), "stroke-dasharray=\"24 12\""));
}

}  // namespace
