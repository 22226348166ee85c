// The bitmap header and palettes of every depth, the default bitmap name of a data file,
// and the save choice of the image window.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/bitmap_files.h"

namespace vexa {
namespace {

TEST(BitmapHeader, DepthsAndPalettes) {
  std::vector<std::uint8_t> h = IMHEADER(100, 50, 5200, 8);
  ASSERT_EQ(h.size(), 1078u);
  EXPECT_EQ(h[10] + 256 * h[11], 1078);
  EXPECT_EQ(h[2] + 256 * h[3], 5200 + 1078);
  EXPECT_EQ(h[28], 8);
  EXPECT_EQ(h[54 + 4 * 200], 200);
  EXPECT_EQ(h[54 + 4 * 200 + 3], 0);
  h = IMHEADER(10, 10, 400, 24);
  EXPECT_EQ(h.size(), 54u);
  EXPECT_EQ(h[10], 54);
  h = IMHEADER(8, 1, 4, 1);
  EXPECT_EQ(h.size(), 62u);
  EXPECT_EQ(h[54], 255) << "entry 0 white";
  h = IMHEADER(8, 1, 4, 4);
  ASSERT_EQ(h.size(), 118u);
  // Blue, green, red and 0 of each entry: the program's 14 colours, then white twice.
  const struct {
    const char* colour;
    std::array<std::uint8_t, 4> entry;
  } palette4[16] = {
      {"white", {255, 255, 255, 0}},      {"black", {0, 0, 0, 0}},
      {"blue", {255, 0, 0, 0}},           {"red", {0, 0, 255, 0}},
      {"green", {0, 255, 0, 0}},          {"yellow", {0, 255, 255, 0}},
      {"purple", {255, 0, 255, 0}},       {"turquoise", {255, 255, 0, 0}},
      {"gray", {128, 128, 128, 0}},       {"dark red", {0, 0, 176, 0}},
      {"dark green", {0, 176, 0, 0}},     {"dark yellow", {0, 176, 176, 0}},
      {"dark purple", {176, 0, 176, 0}},  {"dark turquoise", {176, 176, 0, 0}},
      {"white", {255, 255, 255, 0}},      {"white", {255, 255, 255, 0}},
  };
  for (std::size_t k = 0; k < 16; ++k) {
    const std::array<std::uint8_t, 4> entry{h[54 + 4 * k], h[55 + 4 * k], h[56 + 4 * k], h[57 + 4 * k]};
    EXPECT_EQ(entry, palette4[k].entry) << "entry " << k << ", " << palette4[k].colour;
  }
}

TEST(BitmapHeader, DefaultNames) {
  const struct {
    const char* data;
    const char* bmp;
  } cases[] = {
      {"/data/run.7.spe", "/data/run.7.bmp"},
      {"/data/run", "/data/run.bmp"},
      {"/my.dir/run", "/my.dir/run.bmp"},  // the dot of a directory is no extension
      {"/data/run.spe   ", "/data/run.bmp"},
      {"   ", ".bmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultBitmapName(c.data), c.bmp) << c.data;
}

TEST(BitmapHeader, SaveChoiceFillsTheRequest) {
  FILEDLG seen;
  std::string name;
  EXPECT_EQ(SAVEBITIM("/d/run.spe", name, [&](const FILEDLG& r) { seen = r; return std::string("/d/out.bmp "); }), 0);
  EXPECT_EQ(name, "/d/out.bmp");
  EXPECT_EQ(seen.FDNAME, "/d/run.bmp");
  EXPECT_EQ(seen.FDTITLE, std::string("Save as BitMap File") + '\0');
  EXPECT_EQ(seen.FDFILTER, std::string("Bit Map Files\0*.bmp\0All Files\0*.*\0\0", 35));
  EXPECT_EQ(SAVEBITIM("/d/run.spe", name, [](const FILEDLG&) { return std::string(); }), 1);
}

}  // namespace
}  // namespace vexa
