#include "input/image_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/edit_format.h"
#include "common/sp.h"
#include "output/bitmap_files.h"

namespace vexa {

namespace {

// The skip step of an extent larger than the room: a division in single precision.
int skipStep(int n, int room) {
  const float q = static_cast<float>(n) / static_cast<float>(n - room);
  return static_cast<int>(static_cast<double>(q) + sp(0.9999999f));
}

}  // namespace

ImageView imageView(int W, int H, int IWINWPX, int IWINHPX, int IROWH) {
  ImageView v;
  v.m = IROWH + 4;
  const int AW = std::max(IWINWPX - 2 * v.m, 1);
  const int AH = std::max(IWINHPX - 2 * v.m, 1);
  if (W <= AW) {
    v.SW = W;
    v.left = (IWINWPX - W) / 2;
  } else {
    v.kx = skipStep(W, AW);
    v.SW = AW;
    v.left = v.m;
  }
  if (H <= AH) {
    v.SH = H;
  } else {
    v.ky = skipStep(H, AH);
    v.SH = AH;
  }
  return v;
}

GreyPicture greyPicture(const Matrix1<float>& IMGDATA, const ImageView& v, bool LOGDISP) {
  GreyPicture g;
  std::vector<int> cols(static_cast<std::size_t>(v.SW));
  for (int j = 1; j <= v.SW; ++j) cols[static_cast<std::size_t>(j - 1)] = v.column(j);
  bool first = true;
  for (int j = 1; j <= v.SH; ++j) {
    const float* row = &IMGDATA(1, v.row(j));
    for (int c : cols) {
      const float x = row[c - 1];
      if (!std::isfinite(x)) continue;  // blank FITS pixels
      if (first || x < g.min) g.min = x;
      if (first || x > g.max) g.max = x;
      first = false;
    }
  }
  auto L = [](float x) { return std::log(std::max(x, 0.01f)); };
  const float offset = LOGDISP ? L(g.min) : g.min;
  const float span = LOGDISP ? L(g.max) - offset : g.max - g.min;
  // Uniform pixels would divide by zero: they show mid-grey.
  const bool uniform = !(span > 0.0f);
  const float factor = uniform ? 0.0f : 255.0f / span;
  g.levels.resize(static_cast<std::size_t>(v.SW) * static_cast<std::size_t>(v.SH));
  std::uint8_t* out = g.levels.data();
  for (int j = 1; j <= v.SH; ++j) {
    const float* row = &IMGDATA(1, v.row(j));
    for (int c : cols) {
      int level = 128;
      if (!uniform) {
        const float x = LOGDISP ? L(row[c - 1]) : row[c - 1];
        const float l = (x - offset) * factor;
        level = l >= 255.0f ? 255 : l > 0.0f ? static_cast<int>(l) : 0;  // a blank pixel is black
      }
      *out++ = static_cast<std::uint8_t>(level);
    }
  }
  return g;
}

std::vector<std::uint8_t> pictureBuffer(const GreyPicture& g, const ImageView& v) {
  const int stride = (v.SW + 3) / 4 * 4;
  std::vector<std::uint8_t> b = IMHEADER(v.SW, v.SH, stride * v.SH, 8);
  const std::size_t head = b.size();
  b.resize(head + static_cast<std::size_t>(stride) * static_cast<std::size_t>(v.SH), 0);
  for (int j = 1; j <= v.SH; ++j) {
    const std::uint8_t* src = g.levels.data() + static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(v.SW);
    std::copy(src, src + v.SW, b.begin() + static_cast<std::ptrdiff_t>(head) +
                                    static_cast<std::ptrdiff_t>(v.SH - j) * stride);
  }
  return b;
}

int markY(const ImageView& v, int r) { return v.m + r - (v.ky ? r / v.ky : 0); }

int rowAt(const ImageView& v, int y) {
  const int r = y - v.m;
  return v.ky ? r * v.ky / (v.ky - 1) : r;
}

ImagePixel pixelAt(const ImageView& v, int x, int y, int W, int H) {
  int c = x - v.left;
  if (v.kx) c = c * v.kx / (v.kx - 1);
  return {std::clamp(c, 1, W), std::clamp(rowAt(v, y), 1, H)};
}

std::string infoLine(int c, int r, float value, float min, float max) {
  if (std::fabs(min) < 1e6f && std::fabs(max) < 1e6f && std::fabs(value) < 1e9f)
    return editWrite("('COL:',I4,' ROW:',I4,' I:',I7)", std::int64_t{c}, std::int64_t{r},
                     static_cast<std::int64_t>(value));
  return editWrite("('COL:',I4,' ROW:',I4,' I:',1P,E10.3)", std::int64_t{c}, std::int64_t{r},
                   static_cast<double>(value));
}

}  // namespace vexa
