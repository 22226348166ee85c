// Image pixels as the image input decodes them: every FITS fixture against cfitsio, every
// 8-, 24- and 32-bit bitmap against QImage, the decoding tables' edge values, and files
// refused before anything is allocated.

#include <gtest/gtest.h>
#include <fitsio.h>

#include <QImage>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/sp.h"
#include "input/image_input.h"
#include "input/image_pixels.h"
#include "input/image_reduce.h"

namespace vexa {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string fixturePath(const std::string& name) {
  return std::string(VEXA_SOURCE_DIR) + "/tests/formats/data/images/" + name;
}

Bytes fixture(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Loaded {
  ImageStep header = ImageStep::Abandon;
  ReadStatus pixels = ReadStatus::Error;
  ImageHeader h;
  IMGINFO INFO;
  Matrix1<float> img;
  std::vector<std::string> messages;
};

Loaded load(const Bytes& b, int IFORM, int plane = 0) {
  Loaded l;
  MemorySource src(b);
  l.header = readImageHeader(src, IFORM, l.h, l.INFO,
                             [&l](std::string_view, std::string_view text) { l.messages.emplace_back(text); });
  if (l.header == ImageStep::Next) l.pixels = readPixels(src, l.h, plane, l.img);
  return l;
}

TEST(ImagePixels, FitsFixturesEqualCfitsio) {
  const struct {
    const char* file;
    int planes;
  } cases[] = {
      {"fits_8.fits", 1},        {"fits_16.fits", 1},      {"fits_u16.fits", 1},     {"fits_32.fits", 1},
      {"fits_m32.fits", 1},      {"fits_m64.fits", 1},     {"fits_bzero100.fits", 1}, {"fits_scaled.fits", 1},
      {"fits_32_bzero.fits", 1}, {"fits_twoblock.fits", 1}, {"fits_cube.fits", 3},    {"fits_row5.fits", 5},
      {"fits_u16_bscale2.fits", 1}, {"fits_u16_bscale2_first.fits", 1}, {"fits_u16_bscale1.fits", 1},
  };
  for (const auto& c : cases) {
    fitsfile* f = nullptr;
    int status = 0;
    ASSERT_EQ(fits_open_file(&f, fixturePath(c.file).c_str(), READONLY, &status), 0) << c.file;
    int naxis = 0;
    long n[3] = {1, 1, 1};
    fits_get_img_dim(f, &naxis, &status);
    fits_get_img_size(f, 3, n, &status);
    for (int p = 1; p <= c.planes; ++p) {
      const Loaded l = load(fixture(c.file), kFitsFormat, c.planes > 1 ? p : 0);
      ASSERT_EQ(l.pixels, ReadStatus::Ok) << c.file;
      ASSERT_EQ(l.img.n1, n[0]) << c.file;
      ASSERT_EQ(l.img.n2, n[1]) << c.file;
      std::vector<double> ref(static_cast<std::size_t>(n[0] * n[1]));
      long first[3] = {1, 1, p};
      fits_read_pix(f, TDOUBLE, first, static_cast<LONGLONG>(ref.size()), nullptr, ref.data(), nullptr, &status);
      ASSERT_EQ(status, 0) << c.file;
      for (int r = 1; r <= n[1]; ++r)
        for (int col = 1; col <= n[0]; ++col)
          EXPECT_EQ(l.img(col, r), static_cast<float>(ref[static_cast<std::size_t>((r - 1) * n[0] + col - 1)]))
              << c.file << " plane " << p << " (" << col << ", " << r << ")";
    }
    fits_close_file(f, &status);
  }
}

TEST(ImagePixels, BitmapFixturesEqualQImageGreys) {
  for (const char* file : {"bmp_8.bmp", "bmp_24.bmp", "bmp_32.bmp", "bmp_v5.bmp", "bmp_topdown.bmp"}) {
    QImage q;
    ASSERT_TRUE(q.load(QString::fromStdString(fixturePath(file)))) << file;
    const Loaded l = load(fixture(file), kBmpFormat);
    ASSERT_EQ(l.pixels, ReadStatus::Ok) << file;
    ASSERT_EQ(l.img.n1, q.width()) << file;
    ASSERT_EQ(l.img.n2, q.height()) << file;
    for (int y = 0; y < q.height(); ++y)
      for (int x = 0; x < q.width(); ++x) {
        const QRgb p = q.pixel(x, y);
        EXPECT_EQ(l.img(x + 1, y + 1), bmpGrey(qRed(p), qGreen(p), qBlue(p))) << file << " (" << x << ", " << y << ")";
      }
  }
}

TEST(ImagePixels, SixteenBitBitmapByItsRule) {
  const Loaded l = load(fixture("bmp_16.bmp"), kBmpFormat);
  ASSERT_EQ(l.pixels, ReadStatus::Ok);
  // Stored rows bottom-up: the first row in the file (red, green, blue) is row 2.
  EXPECT_EQ(l.img(1, 2), static_cast<float>(sp(0.299f) * 255)) << "all five red bits";
  EXPECT_EQ(l.img(2, 2), static_cast<float>(sp(0.587f) * 255));
  EXPECT_EQ(l.img(3, 2), static_cast<float>(sp(0.114f) * 255));
  EXPECT_EQ(l.img(1, 1), bmpGrey(255, 255, 255));
  EXPECT_EQ(l.img(3, 1), bmpGrey(132, 132, 132)) << "c = 16 gives NINT(16 x 8.225806) = 132";
}

TEST(ImagePixels, DecodingEdgeValues) {
  Loaded l = load(fixture("spe_u16.spe"), kSpeFormat);
  EXPECT_EQ(l.img(5, 4), 65535.0f) << "type 3: 0xFF 0xFF";
  EXPECT_EQ(l.img(2, 1), 1.0f);
  EXPECT_EQ(l.img(1, 2), 100.0f) << "row 1 first, column first within a row";
  l = load(fixture("spe_i16.spe"), kSpeFormat);
  EXPECT_EQ(l.img(5, 4), -1.0f) << "type 2: 0xFF 0xFF";
  l = load(fixture("spe_i32.spe"), kSpeFormat);
  EXPECT_EQ(l.img(1, 1), -70000.0f);
  l = load(fixture("spe_f32.spe"), kSpeFormat);
  EXPECT_EQ(l.img(1, 1), -3.25f);
  l = load(fixture("fits_u16.fits"), kFitsFormat);
  EXPECT_EQ(l.img(1, 1), 0.0f) << "-32768 with BZERO 32768";
  EXPECT_EQ(l.img(2, 1), 65535.0f);
  // BZERO + BSCALE x raw, whichever card comes first; BSCALE 1 changes nothing.
  for (const char* file : {"fits_u16_bscale2.fits", "fits_u16_bscale2_first.fits"}) {
    l = load(fixture(file), kFitsFormat);
    EXPECT_EQ(l.img(1, 1), -32768.0f) << file;
    EXPECT_EQ(l.img(2, 1), 98302.0f) << file;
    EXPECT_EQ(l.img(3, 1), 32768.0f) << file;
  }
  l = load(fixture("fits_u16_bscale1.fits"), kFitsFormat);
  EXPECT_EQ(l.img(1, 1), 0.0f);
  EXPECT_EQ(l.img(2, 1), 65535.0f);
  l = load(fixture("fits_8.fits"), kFitsFormat);
  EXPECT_EQ(l.img(2, 2), 255.0f) << "bytes are never negative";
  l = load(fixture("fits_bzero100.fits"), kFitsFormat);
  EXPECT_EQ(l.img(1, 1), 100.0f);
  l = load(fixture("bmp_8.bmp"), kBmpFormat);
  EXPECT_EQ(l.img(1, 2), static_cast<float>(sp(0.114f) * 255)) << "palette entry blue 255";
  l = load(fixture("bmp_24.bmp"), kBmpFormat);
  EXPECT_EQ(l.img(1, 2), bmpGrey(255, 255, 255)) << "the first stored row is the bottom row";
  l = load(fixture("bmp_topdown.bmp"), kBmpFormat);
  EXPECT_EQ(l.img(1, 1), bmpGrey(255, 255, 255)) << "a negative height stores the top row first";
  Bytes lynx = fixture("lynx.zee");
  lynx[0] = 0x34, lynx[1] = 0xA2, lynx[2] = 0x56;
  l = load(lynx, kLynxFormat);
  EXPECT_EQ(l.img(1, 1), static_cast<float>(0x34 + 256 * 2));
  EXPECT_EQ(l.img(2, 1), static_cast<float>(0x56 + 256 * 10));
  Bytes v5 = fixture("bmp_v5.bmp");
  v5[v5.size() - 16] = 20;  // the bottom row's first index, past the 16 entries
  l = load(v5, kBmpFormat);
  EXPECT_EQ(l.img(1, 2), 0.0f) << "an index past the palette is black";
}

TEST(ImagePixels, CubePlanes) {
  Loaded l = load(fixture("fits_cube.fits"), kFitsFormat, 3);
  ASSERT_EQ(l.pixels, ReadStatus::Ok);
  EXPECT_EQ(l.img(1, 1), 2000.0f) << "two planes skipped";
  Bytes two = fixture("fits_cube.fits");
  two.resize(2880 + 2 * 4 * 3 * 2);
  l = load(two, kFitsFormat, 3);
  EXPECT_EQ(l.header, ImageStep::Next);
  EXPECT_EQ(l.pixels, ReadStatus::End) << "plane 3 of a file holding two";
  EXPECT_FALSE(l.img.allocated());
}

Bytes speOf(int W, int H, int type) {
  Bytes b(4100 + static_cast<std::size_t>(W) * static_cast<std::size_t>(H) * 2, 0);
  storeValue(b.data() + 42, static_cast<std::int16_t>(W), Endian::Little);
  storeValue(b.data() + 108, static_cast<std::int16_t>(type), Endian::Little);
  storeValue(b.data() + 656, static_cast<std::int16_t>(H), Endian::Little);
  return b;
}

TEST(ImagePixels, SpeSizesAccepted) {
  const struct {
    int W, H, type;
    ImageStep step;
  } cases[] = {
      {3000, 3000, 3, ImageStep::Next},     {3001, 2, 3, ImageStep::ReadError}, {2, 3001, 3, ImageStep::ReadError},
      {0, 2, 3, ImageStep::ReadError},      {2, 0, 3, ImageStep::ReadError},    {2, 2, 4, ImageStep::ReadError},
      {2, 2, -1, ImageStep::ReadError},
  };
  for (const auto& c : cases) {
    const Bytes b = speOf(c.W, c.H, c.type);
    EXPECT_EQ(load(b, kSpeFormat).header, c.step) << c.W << " x " << c.H << " type " << c.type;
  }
}

// Images of several MiB are decoded in blocks and stored past the cache, into storage kept from
// the last read of the same size: every pixel as the plain decoder gives it, on a first read
// and a second, and a band's sums as rows added one after another.
TEST(ImagePixels, LargeSpeImagesEqualThePlainDecoder) {
  const int W = 1503, H = 1031;  // rows not a multiple of 16 bytes
  const struct {
    int type, bytes;
  } types[] = {{0, 4}, {1, 4}, {2, 2}, {3, 2}};
  std::mt19937 random(12345);
  for (const auto& t : types) {
    Bytes b(4100 + static_cast<std::size_t>(W) * H * t.bytes);
    for (std::size_t k = 4100; k < b.size(); ++k) b[k] = static_cast<std::uint8_t>(random());
    if (t.type == 0)  // finite floats only, so that pixels compare by value
      for (std::size_t k = 4100 + 3; k < b.size(); k += 4) b[k] &= 0x3F;
    storeValue(b.data() + 42, static_cast<std::int16_t>(W), Endian::Little);
    storeValue(b.data() + 108, static_cast<std::int16_t>(t.type), Endian::Little);
    storeValue(b.data() + 656, static_cast<std::int16_t>(H), Endian::Little);
    std::vector<float> plain(static_cast<std::size_t>(W) * H);
    decodeSpe(std::span(b).subspan(4100), t.type, plain);

    Loaded l = load(b, kSpeFormat);
    ASSERT_EQ(l.pixels, ReadStatus::Ok) << t.type;
    for (int pass = 1; pass <= 2; ++pass) {
      bool same = true;
      for (int r = 1; r <= H && same; ++r)
        for (int c = 1; c <= W && same; ++c)
          same = l.img(c, r) == plain[static_cast<std::size_t>(r - 1) * W + static_cast<std::size_t>(c - 1)];
      EXPECT_TRUE(same) << "type " << t.type << ", read " << pass;
      MemorySource again(b);
      ASSERT_EQ(readPixels(again, l.h, 0, l.img), ReadStatus::Ok);
    }
    for (int rows = 1; rows <= 8; ++rows) {
      const ReducedSpectrum s = reduceImage(l.img, W, 1, 5, 4 + rows, false, false);
      bool same = true;
      for (int c = 1; c <= W && same; ++c) {
        double sum = 0.0;
        for (int r = 5; r <= 4 + rows; ++r) sum += static_cast<double>(l.img(c, r));
        same = s.I[static_cast<std::size_t>(c - 1)] == sum;
      }
      EXPECT_TRUE(same) << "type " << t.type << ", " << rows << " rows";
    }
  }
}

TEST(ImagePixels, LynxBySize) {
  for (std::size_t size : {47519u, 47521u, 0u}) {
    Bytes b = fixture("lynx.zee");
    b.resize(size);
    const Loaded l = load(b, kLynxFormat);
    EXPECT_EQ(l.header, ImageStep::Abandon) << size;
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_EQ(l.messages[0], "This is not a SpectraSource/Lynx file with 192 x 165 pixels");
  }
  Bytes b(47520, 0xFF);
  const Loaded l = load(b, kLynxFormat);
  EXPECT_EQ(l.pixels, ReadStatus::Ok) << "47520 bytes are read whatever they hold";
  EXPECT_EQ(l.img(192, 165), 4095.0f);
}

TEST(ImagePixels, HostileFilesRefusedBeforeAllocating) {
  auto be32 = [](Bytes& b, std::size_t card, const char* text) {
    std::string c = text;
    c.resize(80, ' ');
    std::memcpy(b.data() + (card - 1) * 80, c.data(), 80);
  };
  const struct {
    const char* name;
    const char* file;
    int IFORM;
    std::function<void(Bytes&)> patch;
    ImageStep step;
  } cases[] = {
      {"SPE cut in the pixels", "spe_u16.spe", kSpeFormat, [](Bytes& b) { b.resize(b.size() - 1); },
       ImageStep::ReadError},
      {"SPE cut in the header", "spe_u16.spe", kSpeFormat, [](Bytes& b) { b.resize(4000); }, ImageStep::ReadError},
      {"SPE width 3000 height 3000 of a small file", "spe_u16.spe", kSpeFormat,
       [](Bytes& b) {
         storeValue(b.data() + 42, std::int16_t{3000}, Endian::Little);
         storeValue(b.data() + 656, std::int16_t{3000}, Endian::Little);
       },
       ImageStep::ReadError},
      {"FITS cut in the data", "fits_16.fits", kFitsFormat, [](Bytes& b) { b.resize(2880 + 10); },
       ImageStep::ReadError},
      {"FITS NAXIS1 10^9", "fits_16.fits", kFitsFormat,
       [&](Bytes& b) { be32(b, 4, "NAXIS1  =           1000000000"); }, ImageStep::ReadError},
      {"FITS NAXIS2 2^31-1", "fits_16.fits", kFitsFormat,
       [&](Bytes& b) { be32(b, 5, "NAXIS2  =           2147483647"); }, ImageStep::ReadError},
      {"FITS header only", "fits_16.fits", kFitsFormat, [](Bytes& b) { b.resize(2880); }, ImageStep::ReadError},
      {"BMP width 65535", "bmp_24.bmp", kBmpFormat,
       [](Bytes& b) { storeValue(b.data() + 18, std::int32_t{65535}, Endian::Little); }, ImageStep::Abandon},
      {"BMP height 2^31-1", "bmp_24.bmp", kBmpFormat,
       [](Bytes& b) { storeValue(b.data() + 22, std::int32_t{2147483647}, Endian::Little); }, ImageStep::Abandon},
      {"BMP offset past the end", "bmp_24.bmp", kBmpFormat,
       [](Bytes& b) { storeValue(b.data() + 10, std::int32_t{1 << 30}, Endian::Little); }, ImageStep::Abandon},
  };
  for (const auto& c : cases) {
    Bytes b = fixture(c.file);
    c.patch(b);
    const Loaded l = load(b, c.IFORM);
    EXPECT_EQ(l.header, c.step) << c.name;
    EXPECT_FALSE(l.img.allocated()) << c.name;
  }
}

}  // namespace
}  // namespace vexa
