// The MAPS file readers: the header words and information lines they hand back, the frames,
// and each refusal, on generated fixtures cut and patched in memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "formats/maps_file.h"

namespace vexa {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes fixture(const std::string& name) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/input/data/maps/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::int16_t get16(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8)); }
void put16(Bytes& b, std::size_t at, std::int16_t v) { storeValue(b.data() + at, v, Endian::Little); }

constexpr std::size_t kBlockAt = 34;
std::size_t blockLength(const Bytes& b) { return static_cast<std::size_t>(get16(b, 22)); }
// Where the point count N lies: after the block, the 17 acquisition words and four more.
std::size_t countAt(const Bytes& b) { return kBlockAt + blockLength(b) + 34 + 8; }

// The file with its parameter block made of `fields` (numbered from 1).
Bytes withFields(Bytes b, const std::map<int, std::string>& fields) {
  std::string block;
  const int last = fields.rbegin()->first;
  for (int k = 1; k <= last; ++k) {
    if (fields.count(k)) block += fields.at(k);
    block += '\xff';
  }
  std::string text(b.begin(), b.end());
  text.replace(kBlockAt, blockLength(b), block);
  Bytes out(text.begin(), text.end());
  put16(out, 22, static_cast<std::int16_t>(block.size()));
  return out;
}

const std::map<int, std::string> kBase = {{5, " exposure"}, {6, " 2"},     {7, " min"},   {23, " 500.5"},
                                          {30, " 1200"},    {50, " 7"},    {52, " True"}, {53, " x1"},
                                          {56, " comment"}};

struct Header {
  int NPTS = 0;
  IMGINFO INFO;
  MapsText TEXT;
  MapsGrating grating;
  std::vector<std::string> messages;  // "caption: text"
  std::int64_t position = 0;
};

Header header(const Bytes& b, IMGINFO INFO = {}) {
  Header h;
  h.INFO = INFO;
  MemorySource src(b);
  GETMAPS1(src, h.NPTS, h.INFO, h.TEXT, h.grating, [&h](std::string_view c, std::string_view t) {
    h.messages.push_back(std::string(c) + ": " + std::string(t));
  });
  h.position = src.position();
  return h;
}

TEST(MapsHeader, WordsLinesAndTheFileLeftAtTheXValues) {
  const Bytes b = fixture("one.mps");
  const Header h = header(b);
  ASSERT_EQ(h.NPTS, 5);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.position, static_cast<std::int64_t>(countAt(b) + 2));
  const int expected[] = {3, 120000, 1, 7, 1, 12, 512, 3, 43, 0, 0, 37000, 500500, 1200};
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(h.INFO(k), expected[k - 1]) << "INFO(" << k << ")";
  EXPECT_EQ(h.grating.MAPSGROOVES, 1200);
  EXPECT_DOUBLE_EQ(h.grating.MAPSCENTRE, 500.5);
  EXPECT_EQ(h.TEXT(1), "EMPTY");
  EXPECT_EQ(h.TEXT(2), "EMPTY");
  EXPECT_EQ(h.TEXT(3), "Exposure Mode: exposure   Number of Cycles:  1  Exposure Time: 2 min");
  EXPECT_EQ(h.TEXT(4), "Gain: 1  Columns:  12 -  512  Rows:  3 -  43");
  EXPECT_EQ(h.TEXT(5), "Number of Data Points:     5");
  EXPECT_EQ(h.TEXT(6), " first light on the test lamp");
  EXPECT_EQ(h.TEXT(7), "EMPTY");
}

TEST(MapsHeader, ParameterFieldsAsTheyAreUsed) {
  const Bytes one = fixture("one.mps");
  auto with = [&](std::map<int, std::string> changes) {
    std::map<int, std::string> f = kBase;
    for (auto& [k, v] : changes) f[k] = v;
    return header(withFields(one, f));
  };
  EXPECT_EQ(with({{6, " 3"}, {7, " sec"}}).INFO(2), 3000);
  EXPECT_EQ(with({{6, " 2"}, {7, " hours"}}).INFO(2), 7200000);
  EXPECT_EQ(with({{6, " 2"}, {7, " days"}}).INFO(2), 2) << "another unit leaves the number";
  EXPECT_EQ(with({{34, " 501.25"}}).INFO(13), 501250) << "field 34 before field 23";
  EXPECT_EQ(with({{34, "   "}}).INFO(13), 500500) << "a blank field 34 leaves field 23";
  EXPECT_EQ(with({{52, ""}}).TEXT(7), "***** NOTE MMP MODE IS OFF *****");
  EXPECT_EQ(with({{52, " False"}}).TEXT(7), "***** NOTE MMP MODE IS OFF *****");
  EXPECT_EQ(with({{53, " gain 4"}}).INFO(5), 4);
  EXPECT_EQ(with({{5, " expoDarkOnly"}}).INFO(1), 7);
  // Characters past a field's room are dropped, never written beyond it.
  EXPECT_EQ(with({{5, " exposure      overflowing"}}).INFO(1), 3);
  EXPECT_EQ(with({{56, std::string(600, 'c')}}).TEXT(6), std::string(80, 'c'));
  // The 80th byte is the first of "é": the line keeps the letters whole before it.
  EXPECT_EQ(with({{56, "\xCE\xBB" + std::string(77, 'c') + "\xC3\xA9z"}}).TEXT(6), "\xCE\xBB" + std::string(77, 'c'));
  EXPECT_EQ(with({{30, std::string(40, '9')}}).INFO(14), 0) << "cut to 20 digits: no integer";
}

TEST(MapsHeader, ValuesAFileLacksDoNotComeFromThePreviousFile) {
  IMGINFO before;
  before.fill(77);
  const Header h = header(withFields(fixture("one.mps"), {{6, " 1"}}), before);
  ASSERT_EQ(h.NPTS, 5);
  EXPECT_EQ(h.INFO(1), 0) << "exposure type";
  EXPECT_EQ(h.INFO(5), 4) << "no gain character";
  EXPECT_EQ(h.INFO(13), 0) << "centre";
  EXPECT_EQ(h.INFO(14), 0) << "grooves";
  EXPECT_EQ(h.TEXT(4).substr(0, 16), "Gain:    Columns") << "no gain character";
}

TEST(MapsHeader, ProcessedDataDescribeThemselves) {
  EXPECT_EQ(header(fixture("proc11.mps")).TEXT(1),
            "Added Exposures Corrected For Cosmic Rays and Background Subtracted");
  EXPECT_EQ(header(fixture("proc11.mps")).TEXT(2), "EMPTY");
  const Header h12 = header(fixture("proc12.mps"));
  EXPECT_EQ(h12.TEXT(1), "Added Exposures Corrected For Cosmic Rays");
  EXPECT_EQ(h12.TEXT(2), " ** EXPOSURE NUMBER  7 HAS BEEN SKIPPED **");
  EXPECT_EQ(h12.INFO(10), 12);
  EXPECT_EQ(h12.INFO(11), 7);
}

TEST(MapsHeader, RefusalsAndReadErrors) {
  const Bytes one = fixture("one.mps");
  auto patched16 = [&](std::size_t at, std::int16_t v) {
    Bytes b = one;
    put16(b, at, v);
    return b;
  };
  auto cut = [&](std::size_t n) { return Bytes(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(n)); };
  const std::string wrong = "Wrong MAPS File: ";
  const struct {
    const char* what;
    Bytes bytes;
    int NPTS;
    std::string message;  // empty: none
  } cases[] = {
      {"not MAPS", fixture("not_maps.mps"), -2, wrong + "This is Not a MAPS Binary Data File!"},
      {"no measured data", fixture("no_data.mps"), -2, wrong + "This File does not Contain Measured Data"},
      {"image", fixture("image.mps"), -2, wrong + "This is an Image File !"},
      {"not single", fixture("not_single.mps"), -2, wrong + "This is Not a Single Spectrum"},
      {"calibrated", fixture("calibrated.mps"), -2, wrong + "Calibrated x-values Cannot be Handled"},
      {"two tracks", fixture("two_tracks.mps"), -2, wrong + "Sorry - Can Only Handle One Track Data"},
      {"L 0", patched16(22, 0), -2, wrong + "This MAPS File has an invalid header"},
      {"L -5", patched16(22, -5), -2, wrong + "This MAPS File has an invalid header"},
      {"N 0", patched16(countAt(one), 0), -2, wrong + "This MAPS File has an invalid header"},
      {"L 30000 in a short file", patched16(22, 30000), -1, ""},
      {"N 32767", patched16(countAt(one), 32767), -1, ""},
      {"cut in the header", cut(20), -1, ""},
      {"cut in the block", cut(kBlockAt + 10), -1, ""},
      {"cut in the acquisition words", cut(kBlockAt + blockLength(one) + 20), -1, ""},
      {"cut before N", cut(countAt(one) + 1), -1, ""},
      {"cut in the X values", cut(countAt(one) + 2 + 12), -1, ""},
  };
  ASSERT_EQ(one.size(), 256u);
  for (const auto& c : cases) {
    const Header h = header(c.bytes);
    EXPECT_EQ(h.NPTS, c.NPTS) << c.what;
    if (c.message.empty())
      EXPECT_TRUE(h.messages.empty()) << c.what;
    else
      EXPECT_EQ(h.messages, std::vector<std::string>{c.message}) << c.what;
  }
}

struct Frames {
  std::vector<double> X = std::vector<double>(5), I = std::vector<double>(5), W = std::vector<double>(5, -1.0);
};

TEST(MapsFrames, XValuesFramesAndTheSecondArrayOfProcessedData) {
  for (const char* name : {"one.mps", "proc11.mps"}) {
    const Bytes b = fixture(name);
    MemorySource src(b);
    Header h;
    GETMAPS1(src, h.NPTS, h.INFO, h.TEXT, h.grating, {});
    ASSERT_EQ(h.NPTS, 5) << name;
    Frames f;
    ASSERT_TRUE(GETMAPS2(src, f.X, f.I, f.W, 5, -1, h.INFO)) << name;
    EXPECT_EQ(f.X, (std::vector<double>{500.0, 500.25, 500.5, 500.75, 501.0})) << name;
    ASSERT_TRUE(GETMAPS2(src, f.X, f.I, f.W, 5, 0, h.INFO)) << name;
    if (h.INFO(10) == 0) {
      EXPECT_EQ(f.I, (std::vector<double>{3, 7, 12, 5, 9})) << name;
      EXPECT_EQ(f.W, std::vector<double>(5, -1.0)) << "raw data have no second array";
      EXPECT_EQ(src.remaining(), 0);
    } else {
      EXPECT_EQ(f.I, (std::vector<double>{1, 10, 6, 7, 6})) << name;
      EXPECT_EQ(f.W, (std::vector<double>{2, 3, 1, 4, 0})) << name;
      ASSERT_TRUE(GETMAPS2(src, f.X, f.I, f.W, 5, 1, h.INFO)) << name;
      EXPECT_EQ(f.I, (std::vector<double>{1, 0, 2, 4, 3})) << "exposure 1";
    }
  }
}

TEST(MapsFrames, ACountOtherThanNOrACutFrameIsAReadErrorThatStoresNothing) {
  const Bytes one = fixture("one.mps");
  const std::size_t frameAt = countAt(one) + 2 + 20;
  const std::size_t kAt = frameAt + 8 + 2 + 5;  // after the two integers, M and the label "frame"
  ASSERT_EQ(get16(one, kAt), 5);
  auto withK = [&](std::int16_t k) {
    Bytes b = one;
    put16(b, kAt, k);
    return b;
  };
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"K = N + 1", withK(6)},
      {"K = N - 1", withK(4)},
      {"label past the end", [&] {
         Bytes b = one;
         put16(b, frameAt + 8, 3000);
         return b;
       }()},
      {"cut in the label", Bytes(one.begin(), one.begin() + static_cast<std::ptrdiff_t>(frameAt + 12))},
      {"cut in the values", Bytes(one.begin(), one.end() - 3)},
  };
  for (const auto& c : cases) {
    MemorySource src(c.bytes);
    Header h;
    GETMAPS1(src, h.NPTS, h.INFO, h.TEXT, h.grating, {});
    ASSERT_EQ(h.NPTS, 5) << c.what;
    Frames f;
    ASSERT_TRUE(GETMAPS2(src, f.X, f.I, f.W, 5, -1, h.INFO)) << c.what;
    f.I.assign(5, -7.0);
    EXPECT_FALSE(GETMAPS2(src, f.X, f.I, f.W, 5, 0, h.INFO)) << c.what;
    EXPECT_EQ(f.I, std::vector<double>(5, -7.0)) << c.what;
  }
}

TEST(MapsBias, RecordsOfXBiasAndSigmaOrTheFirstRecordThatCannotBeRead) {
  struct Case {
    const char* text;
    int n;
    int bad;
    double bias1, var1;  // of the first point when read
  };
  const Case cases[] = {
      {"1 10.5 2\n2 11 0.5\n", 2, 0, 10.5, 4.0},
      {"1 10.5\n2\n2 11 0.5\n", 2, 0, 10.5, 4.0},  // a record may go on in the next line
      {"1 10.5 2\n2 11\n", 3, 2, 0, 0},           // the file ends inside the second record
      {"1 10.5 2\nx 11 0.5\n", 2, 2, 0, 0},       // not a number
      {"1 1e200 2\n", 1, 0, 1e200, 4.0},
      {"1 10 1e200\n", 1, 1, 0, 0},                // sigma squared is not finite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    std::vector<double> bias{-1.0}, var{-1.0};
    EXPECT_EQ(readMapsBias(lineSource(in), c.n, bias, var), c.bad);
    if (c.bad != 0) {
      EXPECT_EQ(bias, std::vector<double>{-1.0});
      EXPECT_EQ(var, std::vector<double>{-1.0});
    } else {
      ASSERT_EQ(bias.size(), static_cast<std::size_t>(c.n));
      EXPECT_EQ(bias[0], c.bias1);
      EXPECT_EQ(var[0], c.var1);
    }
  }
}

}  // namespace
}  // namespace vexa
