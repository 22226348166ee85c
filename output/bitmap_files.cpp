#include "output/bitmap_files.h"

#include "common/byte_order.h"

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

std::string defaultBitmapName(const std::string& DATAFILE) {
  const auto dot = DATAFILE.rfind('.');
  if (dot != std::string::npos) return DATAFILE.substr(0, dot + 1) + "bmp";
  const auto end = DATAFILE.find_last_not_of(' ');
  return (end == std::string::npos ? std::string() : DATAFILE.substr(0, end + 1)) + ".bmp";
}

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
