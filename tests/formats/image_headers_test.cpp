// The header readers of bitmap, FITS and WinView/WinSpec files: the words they hand back,
// where they leave the file, and their refusals, on generated fixtures cut and patched in memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "formats/image_headers.h"

namespace vexa {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fixture(const std::string& name) {
  std::ifstream in(std::string(VEXA_TEST_DATA) + "/images/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void put32(Bytes& b, std::size_t at, std::int32_t v) { storeValue(b.data() + at, v, Endian::Little); }
void put16(Bytes& b, std::size_t at, std::int16_t v) { storeValue(b.data() + at, v, Endian::Little); }

// Replaces FITS card k (1-based) by `text`, blank-padded to 80 characters.
void setCard(Bytes& b, int k, std::string text) {
  text.resize(80, ' ');
  std::memcpy(b.data() + static_cast<std::size_t>(k - 1) * 80, text.data(), 80);
}
std::string card(const std::string& key, const std::string& value) {
  std::string k = key;
  k.resize(8, ' ');
  std::string v = value;
  if (v.size() < 20) v.insert(0, 20 - v.size(), ' ');
  return k + "= " + v;
}

struct Shown {
  std::vector<std::string> captions, texts;
  ImageMessage sink() {
    return [this](std::string_view c, std::string_view t) {
      captions.emplace_back(c);
      texts.emplace_back(t);
    };
  }
};

TEST(Bmp, HeaderWordsAndPlaceOfThePalette) {
  const Bytes b = fixture("bmp_8.bmp");
  MemorySource src(b);
  IMGINFO INFO;
  BmpLayout layout;
  Shown shown;
  EXPECT_EQ(GETBMP1(src, INFO, layout, shown.sink()), 3);
  EXPECT_EQ(INFO(1), 8);
  EXPECT_EQ(INFO(3), 3);
  EXPECT_EQ(INFO(6), 2);
  EXPECT_EQ(layout.paletteCount, 256) << "colours used 0 means 256";
  EXPECT_EQ(layout.pixelOffset, 1078);
  EXPECT_EQ(src.position(), 54);
  EXPECT_TRUE(shown.texts.empty());
}

TEST(Bmp, V5HeaderWithSixteenColoursAndAGap) {
  const Bytes b = fixture("bmp_v5.bmp");
  MemorySource src(b);
  IMGINFO INFO;
  BmpLayout layout;
  Shown shown;
  EXPECT_EQ(GETBMP1(src, INFO, layout, shown.sink()), 5);
  EXPECT_EQ(layout.headerSize, 124);
  EXPECT_EQ(layout.paletteCount, 16);
  EXPECT_EQ(layout.pixelOffset, 14 + 124 + 64 + 10);
  EXPECT_EQ(INFO(4), 16);
  EXPECT_EQ(src.position(), 14 + 124) << "left where the palette begins";
}

TEST(Bmp, NegativeHeightIsHandedOn) {
  const Bytes b = fixture("bmp_topdown.bmp");
  MemorySource src(b);
  IMGINFO INFO;
  BmpLayout layout;
  Shown shown;
  EXPECT_EQ(GETBMP1(src, INFO, layout, shown.sink()), 3);
  EXPECT_EQ(INFO(6), -2);
}

TEST(Bmp, RefusalsTable) {
  const std::string notBitmap = "This is not a bitmap file!";
  const std::string cut = "Unexpected end-of-file";
  const struct {
    const char* name;
    std::function<void(Bytes&)> patch;
    int NPTS;
    std::string text;
  } cases[] = {
      {"lower-case bm accepted", [](Bytes& b) { b[0] = 'b', b[1] = 'm'; }, 3, ""},
      {"MB is not a bitmap", [](Bytes& b) { b[0] = 'M', b[1] = 'B'; }, -1, notBitmap},
      {"4 bits", [](Bytes& b) { put16(b, 28, 4); }, -3,
       "File does not contain 8,16,24 or 32 bit colors  - cannot be handled"},
      {"compressed", [](Bytes& b) { put32(b, 30, 1); }, -2, "bmp-file contains compressed data - cannot be handled"},
      {"information header below 40", [](Bytes& b) { put32(b, 14, 12); }, -1, notBitmap},
      {"empty file", [](Bytes& b) { b.clear(); }, -4, cut},
      {"cut in the width", [](Bytes& b) { b.resize(20); }, -4, cut},
      {"cut in the colour counts", [](Bytes& b) { b.resize(50); }, -4, cut},
      {"cut in the palette", [](Bytes& b) { b.resize(600); }, -4, cut},
      {"cut in the pixels", [](Bytes& b) { b.resize(b.size() - 1); }, -4, cut},
      {"width 65535", [](Bytes& b) { put32(b, 18, 65535); }, -4, cut},
      {"height 2^31-1", [](Bytes& b) { put32(b, 22, 2147483647); }, -4, cut},
      // Found by fuzzing: the pixel bytes of both at their largest overflowed before the compare.
      {"32 bits, width and height 2^31-1",
       [](Bytes& b) { put16(b, 28, 32); put32(b, 18, 2147483647); put32(b, 22, 2147483647); }, -4, cut},
      {"offset past the end", [](Bytes& b) { put32(b, 10, 100000); }, -4, cut},
      {"pixels inside the palette", [](Bytes& b) { put32(b, 10, 60); }, -1, notBitmap},
      {"width 0", [](Bytes& b) { put32(b, 18, 0); }, -1, notBitmap},
  };
  for (const auto& c : cases) {
    Bytes b = fixture("bmp_8.bmp");
    c.patch(b);
    MemorySource src(b);
    IMGINFO INFO;
    BmpLayout layout;
    Shown shown;
    EXPECT_EQ(GETBMP1(src, INFO, layout, shown.sink()), c.NPTS) << c.name;
    if (c.text.empty()) {
      EXPECT_TRUE(shown.texts.empty()) << c.name;
    } else {
      ASSERT_EQ(shown.texts.size(), 1u) << c.name;
      EXPECT_EQ(shown.texts[0], c.text) << c.name;
      EXPECT_EQ(shown.captions[0], "Bitmap input file error") << c.name;
    }
  }
}

TEST(Bmp, FourBitFileReportsItsDepth) {
  Bytes b = fixture("bmp_8.bmp");
  put16(b, 28, 4);
  MemorySource src(b);
  IMGINFO INFO;
  BmpLayout layout;
  Shown shown;
  GETBMP1(src, INFO, layout, shown.sink());
  EXPECT_EQ(INFO(1), 4);
}

TEST(ByteHelpers, UnsignedWordAndSignedLong) {
  const Bytes b = {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x01};
  MemorySource src(b);
  int IERR = 5;
  EXPECT_EQ(IGETUNSIGNEDINT(src, IERR), 65535);
  EXPECT_EQ(IERR, 0);
  EXPECT_EQ(XGETUNSI4(src), -2147483648.0) << "bit 31 counts as minus 2^31";
  EXPECT_EQ(XGETUNSI4(src), -1.0) << "the end of the file";
}

struct FitsRead {
  int IERR = -1;
  IMGINFO INFO;
  Array1<double, 20> SCALE;
  std::int64_t at = 0;
  Shown shown;
};

FitsRead readFits(const Bytes& b) {
  FitsRead f;
  MemorySource src(b);
  f.IERR = GETFITS1(src, f.INFO, f.SCALE, f.shown.sink());
  f.at = src.position();
  return f;
}

TEST(Fits, WordsScaleAndPosition) {
  const struct {
    const char* file;
    int word3, word10;
    double bzero, bscale;
    std::int64_t at;
  } cases[] = {
      {"fits_16.fits", 16, 0, 0.0, 1.0, 2880},
      {"fits_u16.fits", 17, 0, 0.0, 1.0, 2880},
      {"fits_bzero100.fits", 16, 1, 100.0, 1.0, 2880},
      {"fits_scaled.fits", 16, 1, 10.0, 2.5, 2880},
      {"fits_32_bzero.fits", 32, 1, 32768.0, 1.0, 2880},
      {"fits_twoblock.fits", 16, 0, 0.0, 1.0, 5760},
      {"fits_m32.fits", -32, 0, 0.0, 1.0, 2880},
  };
  for (const auto& c : cases) {
    const FitsRead f = readFits(fixture(c.file));
    EXPECT_EQ(f.IERR, 0) << c.file;
    EXPECT_EQ(f.INFO(1), 4) << c.file;
    EXPECT_EQ(f.INFO(2), 3) << c.file;
    EXPECT_EQ(f.INFO(3), c.word3) << c.file;
    EXPECT_EQ(f.INFO(10), c.word10) << c.file;
    EXPECT_EQ(f.SCALE(1), c.bzero) << c.file;
    EXPECT_EQ(f.SCALE(2), c.bscale) << c.file;
    EXPECT_EQ(f.at, c.at) << c.file;
  }
}

TEST(Fits, CubeAndOneRowPlanes) {
  FitsRead f = readFits(fixture("fits_cube.fits"));
  EXPECT_EQ(f.IERR, 0);
  EXPECT_EQ(f.INFO(4), 3);
  f = readFits(fixture("fits_row5.fits"));
  EXPECT_EQ(f.INFO(1), 6);
  EXPECT_EQ(f.INFO(2), 1);
  EXPECT_EQ(f.INFO(4), 5);
}

TEST(Fits, DoublePrecisionNote) {
  const FitsRead f = readFits(fixture("fits_m64.fits"));
  EXPECT_EQ(f.IERR, 0);
  ASSERT_EQ(f.shown.captions.size(), 1u);
  EXPECT_EQ(f.shown.captions[0], "Double precision data");
  EXPECT_EQ(f.shown.texts[0], "Note! Double precision input will be converted to single precision");
}

TEST(Fits, HeaderCasesTable) {
  const struct {
    const char* name;
    std::function<void(Bytes&)> patch;
    int IERR;
    std::string text;
  } cases[] = {
      {"BSCALE exactly 1", [](Bytes& b) { setCard(b, 6, card("BSCALE", "1.0")), setCard(b, 7, "END"); }, 0, ""},
      {"not SIMPLE", [](Bytes& b) { setCard(b, 1, card("SIMPLEX", "T")); }, 2, "This is not a FITS binary data file!"},
      {"SIMPLE F", [](Bytes& b) { setCard(b, 1, card("SIMPLE", "F")); }, 3, "This file has an unsupported structure"},
      {"BITPIX 12", [](Bytes& b) { setCard(b, 2, card("BITPIX", "12")); }, 3, "This file has an unsupported structure"},
      {"BITPIX unreadable", [](Bytes& b) { setCard(b, 2, card("BITPIX", "x16")); }, 4, "Keywords not as expected"},
      {"keyword where BITPIX belongs", [](Bytes& b) { setCard(b, 2, card("BITPIY", "16")); }, 4,
       "Keywords not as expected"},
      {"NAXIS 0", [](Bytes& b) { setCard(b, 3, card("NAXIS", "0")); }, 5, "This file contains no data"},
      {"NAXIS 4", [](Bytes& b) { setCard(b, 3, card("NAXIS", "4")); }, 6,
       "Sorry - cannot handle more than 3-dimensional data"},
      {"NAXIS1 0", [](Bytes& b) { setCard(b, 4, card("NAXIS1", "0")); }, 5, "This file contains no data"},
      {"NAXIS2 -3", [](Bytes& b) { setCard(b, 5, card("NAXIS2", "-3")); }, 5, "This file contains no data"},
      {"NAXIS1 10^10", [](Bytes& b) { setCard(b, 4, card("NAXIS1", "10000000000")); }, 4, "Keywords not as expected"},
      {"BZERO unreadable", [](Bytes& b) { setCard(b, 6, card("BZERO", "abc")); }, 4, "Keywords not as expected"},
      {"ENDTIME does not end the header",
       [](Bytes& b) { setCard(b, 6, card("ENDTIME", "'12:00'")), setCard(b, 7, "END"); }, 0, ""},
      {"ENDTIME without END card", [](Bytes& b) { setCard(b, 6, card("ENDTIME", "'12:00'")); }, 1, ""},
      {"no END card", [](Bytes& b) { setCard(b, 6, ""); b.resize(2880); }, 1, ""},
      {"shorter than a block", [](Bytes& b) { b.resize(2000); }, 1, ""},
  };
  for (const auto& c : cases) {
    Bytes b = fixture("fits_16.fits");
    c.patch(b);
    const FitsRead f = readFits(b);
    EXPECT_EQ(f.IERR, c.IERR) << c.name;
    if (c.text.empty()) {
      EXPECT_TRUE(f.shown.texts.empty()) << c.name;
    } else {
      ASSERT_EQ(f.shown.texts.size(), 1u) << c.name;
      EXPECT_EQ(f.shown.texts[0], c.text) << c.name;
      EXPECT_EQ(f.shown.captions[0], "FITS input error") << c.name;
    }
  }
}

TEST(Fits, EndTimeCardKeepsTheRestOfTheHeader) {
  Bytes b = fixture("fits_16.fits");
  setCard(b, 6, card("ENDTIME", "'12:00'"));
  setCard(b, 7, card("BZERO", "100.0"));
  setCard(b, 8, "END");
  const FitsRead f = readFits(b);
  EXPECT_EQ(f.IERR, 0);
  EXPECT_EQ(f.SCALE(1), 100.0) << "a card after ENDTIME still counts";
}

TEST(Fits, BzeroWithEqualsInColumnEightIsNotRecognised) {
  Bytes b = fixture("fits_16.fits");
  setCard(b, 6, "BZERO  =              32768.0");
  EXPECT_EQ(readFits(b).INFO(3), 16);
}

TEST(Spe, HeaderWordsAndDate) {
  const Bytes b = fixture("spe_u16.spe");
  MemorySource src(b);
  IMGINFO INFO;
  std::string TEXT;
  EXPECT_EQ(GETSPE1(src, INFO, TEXT), 5);
  EXPECT_EQ(INFO(3), 5);
  EXPECT_EQ(INFO(4), 3);
  EXPECT_EQ(INFO(6), 4);
  EXPECT_EQ(INFO(2), 7);
  EXPECT_EQ(TEXT.size(), 80u);
  EXPECT_EQ(TEXT.substr(0, 9), "12Dec2026");
  EXPECT_EQ(src.position(), 4100);
}

TEST(Spe, CountFromByte660WhenByte4IsMinusOne) {
  const Bytes b = fixture("spe_count660.spe");
  MemorySource src(b);
  IMGINFO INFO;
  std::string TEXT;
  GETSPE1(src, INFO, TEXT);
  EXPECT_EQ(INFO(2), 70000);
}

TEST(Spe, ShortHeaderGivesMinusOne) {
  Bytes b = fixture("spe_u16.spe");
  b.resize(4099);
  MemorySource src(b);
  IMGINFO INFO;
  std::string TEXT;
  EXPECT_EQ(GETSPE1(src, INFO, TEXT), -1);
}

}  // namespace
}  // namespace vexa
