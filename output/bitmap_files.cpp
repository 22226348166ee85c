#include "output/bitmap_files.h"

#include "common/byte_order.h"
#include "common/paths.h"

namespace vexa {

namespace {

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { storeValue(b.data() + at, v, Endian::Little); }

struct Bgr {
  std::uint8_t b, g, r;
};
constexpr Bgr kColours4[16] = {
    {255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 255},   {255, 255, 0}, {128, 128, 128}, {0, 0, 176},   {0, 176, 0},     {0, 176, 176},
    {176, 0, 176},   {176, 176, 0}, {255, 255, 255}, {255, 255, 255},
};

int padded4(int bytes) { return (bytes + 3) / 4 * 4; }

// The capture's pixel rows, in the order they lie.
class SourceRows {
 public:
  SourceRows(std::span<const std::uint8_t> src, int width, bool is32)
      : src_(src), step_(is32 ? 4 : 3), stride_(is32 ? 4 * width : padded4(3 * width)) {}
  const std::uint8_t* pixel(int row, int x) const {
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) +
                           static_cast<std::size_t>(x) * static_cast<std::size_t>(step_);
    return at + 3 <= src_.size() ? src_.data() + at : kNone;
  }

 private:
  // A capture shorter than its size claims reads as black beyond its end.
  static constexpr std::uint8_t kNone[3] = {0, 0, 0};
  std::span<const std::uint8_t> src_;
  int step_;
  int stride_;
};

}  // namespace

std::vector<std::uint8_t> IMHEADER(int WIDTH, int HEIGHT, int NBYTES, int BITS) {
  const int palette = BITS == 1 ? 8 : BITS == 4 ? 64 : BITS == 8 ? 1024 : 0;
  std::vector<std::uint8_t> h(54 + static_cast<std::size_t>(palette), 0);
  h[0] = 'B';
  h[1] = 'M';
  put32(h, 2, NBYTES + 54 + palette);
  put32(h, 10, 54 + palette);
  put32(h, 14, 40);
  put32(h, 18, WIDTH);
  put32(h, 22, HEIGHT);
  h[26] = 1;
  h[28] = static_cast<std::uint8_t>(BITS);
  put32(h, 34, NBYTES);
  std::uint8_t* p = h.data() + 54;
  if (BITS == 1) {
    p[0] = p[1] = p[2] = 255;
  } else if (BITS == 4) {
    for (const Bgr& c : kColours4) {
      *p++ = c.b;
      *p++ = c.g;
      *p++ = c.r;
      ++p;
    }
  } else if (BITS == 8) {
    for (int k = 0; k < 256; ++k, p += 4) p[0] = p[1] = p[2] = static_cast<std::uint8_t>(k);
  }
  return h;
}

int ITOTSIZE_BMP1(int WIDTH, int HEIGHT) { return HEIGHT * padded4((WIDTH + 7) / 8) + 62; }

int ITOTSIZE_BMP4(int WIDTH, int HEIGHT) { return HEIGHT * padded4((WIDTH + 1) / 2) + 118; }

int I1COLINDEX(std::uint8_t B, std::uint8_t G, std::uint8_t R) {
  for (int k = 0; k < 14; ++k)
    if (kColours4[k].b == B && kColours4[k].g == G && kColours4[k].r == R) return k;
  return 0;
}

std::vector<std::uint8_t> BMP32_TO_1(std::span<const std::uint8_t> SRC, int WIDTH, int HEIGHT,
                                     bool BLACKBG, bool IS32) {
  const int R = padded4((WIDTH + 7) / 8);
  std::vector<std::uint8_t> dst = IMHEADER(WIDTH, HEIGHT, HEIGHT * R, 1);
  const std::size_t head = dst.size();
  dst.resize(head + static_cast<std::size_t>(HEIGHT) * static_cast<std::size_t>(R), 0);
  const std::uint8_t bg = BLACKBG ? 0 : 255;
  const SourceRows src(SRC, WIDTH, IS32);
  for (int row = 0; row < HEIGHT; ++row) {
    std::uint8_t* out = dst.data() + head + static_cast<std::size_t>(row) * static_cast<std::size_t>(R);
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint8_t* p = src.pixel(row, x);
      if (p[0] != bg || p[1] != bg || p[2] != bg) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return dst;
}

std::vector<std::uint8_t> BMP32_TO_4(std::span<const std::uint8_t> SRC, int WIDTH, int HEIGHT,
                                     bool IS32) {
  const int R = padded4((WIDTH + 1) / 2);
  std::vector<std::uint8_t> dst = IMHEADER(WIDTH, HEIGHT, HEIGHT * R, 4);
  const std::size_t head = dst.size();
  dst.resize(head + static_cast<std::size_t>(HEIGHT) * static_cast<std::size_t>(R), 0);
  const SourceRows src(SRC, WIDTH, IS32);
  for (int row = 0; row < HEIGHT; ++row) {
    std::uint8_t* out = dst.data() + head + static_cast<std::size_t>(row) * static_cast<std::size_t>(R);
    for (int x = 0; x < WIDTH; ++x) {
      const std::uint8_t* p = src.pixel(row, x);
      const int index = I1COLINDEX(p[0], p[1], p[2]);
      out[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
  return dst;
}

std::string defaultBitmapName(const std::string& DATAFILE) { return withExtension(DATAFILE, "bmp"); }

int SAVEBITIM(const std::string& DATAFILE, std::string& NAME, const SaveDialog& save) {
  FILEDLG request;
  request.FDNAME = defaultBitmapName(DATAFILE);
  request.FDTITLE = std::string("Save as BitMap File") + '\0';
  request.FDFILTER = std::string("Bit Map Files\0*.bmp\0All Files\0*.*\0\0", 35);
  NAME = save(request);
  const auto end = NAME.find_last_not_of(' ');
  NAME = end == std::string::npos ? std::string() : NAME.substr(0, end + 1);
  return NAME.empty() ? 1 : 0;
}

}  // namespace vexa
