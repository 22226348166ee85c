#include "formats/image_headers.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/byte_order.h"
#include "common/free_read.h"
#include "common/sp.h"

namespace vexa {

int IGETUNSIGNEDINT(ByteSource& unit, int& IERR) {
  std::array<std::uint8_t, 2> b{};
  const ReadStatus s = unit.read(b);
  IERR = s == ReadStatus::Error ? 1 : 0;
  if (s != ReadStatus::Ok) return 0;
  return b[0] + 256 * b[1];
}

double XGETUNSI4(ByteSource& unit) {
  std::array<std::uint8_t, 4> b{};
  for (std::uint8_t& x : b)
    if (unit.read(std::span<std::uint8_t>(&x, 1)) != ReadStatus::Ok) return -1.0;
  return static_cast<double>(loadValue<std::int32_t>(b.data(), Endian::Little));
}

namespace {

constexpr const char* kBmpCaption = "Bitmap input file error";

// Fields of a bitmap header; any of them cut by the end of the file marks the header cut.
struct BmpFields {
  ByteSource& unit;
  bool cut = false;
  std::int32_t i32() {
    if (unit.remaining() < 4) cut = true;
    return cut ? 0 : static_cast<std::int32_t>(XGETUNSI4(unit));
  }
  int u16() {
    int ierr = 0;
    if (unit.remaining() < 2) cut = true;
    const int v = cut ? 0 : IGETUNSIGNEDINT(unit, ierr);
    if (ierr != 0) cut = true;
    return v;
  }
};

int bmpError(int code, const ImageMessage& message) {
  static constexpr const char* kTexts[] = {
      "This is not a bitmap file!",
      "bmp-file contains compressed data - cannot be handled",
      "File does not contain 8,16,24 or 32 bit colors  - cannot be handled",
      "Unexpected end-of-file",
  };
  message(kBmpCaption, kTexts[-code - 1]);
  return code;
}

}  // namespace

int GETBMP1(ByteSource& unit, IMGINFO& INFO, BmpLayout& layout, const ImageMessage& message) {
  std::array<std::uint8_t, 2> sig{};
  if (unit.read(sig) != ReadStatus::Ok) return bmpError(-4, message);
  const bool known = (sig[0] == 'B' && (sig[1] == 'M' || sig[1] == 'A')) ||
                     (sig[0] == 'b' && (sig[1] == 'm' || sig[1] == 'a'));
  if (!known) return bmpError(-1, message);
  BmpFields f{unit};
  f.i32();  // file size
  f.i32();  // reserved words
  const std::int64_t offBits = static_cast<std::uint32_t>(f.i32());
  const std::int32_t biSize = f.i32();
  const std::int32_t width = f.i32();
  const std::int32_t height = f.i32();
  f.u16();  // planes
  const int bits = f.u16();
  if (f.cut) return bmpError(-4, message);
  INFO(3) = width;
  INFO(6) = height;
  INFO(1) = bits;
  if (biSize < 40) return bmpError(-1, message);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return bmpError(-3, message);
  const std::int32_t compression = f.i32();
  if (f.cut) return bmpError(-4, message);
  if (compression != 0) return bmpError(-2, message);
  f.i32();  // image size
  f.i32();  // resolutions
  f.i32();
  const std::int32_t used = f.i32();
  const std::int32_t important = f.i32();
  if (f.cut) return bmpError(-4, message);
  INFO(4) = used;
  INFO(2) = important;
  if (width < 1 || height == 0 || height == std::numeric_limits<std::int32_t>::min())
    return bmpError(-1, message);

  layout.headerSize = biSize;
  layout.pixelOffset = offBits;
  layout.paletteCount = bits != 8 ? 0 : (used <= 0 || used > 256) ? 256 : used;
  const std::int64_t paletteAt = 14 + static_cast<std::int64_t>(biSize);
  const std::int64_t paletteEnd = paletteAt + 4 * static_cast<std::int64_t>(layout.paletteCount);
  // The pixels may not overlap the headers or the palette.
  if (offBits < paletteEnd) return bmpError(-1, message);
  const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
  const std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  // Divided, not multiplied: the largest width and height would overflow the product.
  if (offBits > unit.size() || rowBytes > (unit.size() - offBits) / rows) return bmpError(-4, message);
  if (!unit.seek(paletteAt)) return bmpError(-4, message);
  return width;
}

namespace {

constexpr const char* kFitsCaption = "FITS input error";
constexpr int kCards = 36;
constexpr int kCardLength = 80;
using Card = std::string_view;

int fitsError(int IERR, const ImageMessage& message) {
  static constexpr const char* kTexts[] = {
      "This is not a FITS binary data file!",
      "This file has an unsupported structure",
      "Keywords not as expected",
      "This file contains no data",
      "Sorry - cannot handle more than 3-dimensional data",
  };
  message(kFitsCaption, kTexts[IERR - 2]);
  return IERR;
}

bool keyword(Card card, std::string_view key8) { return card.substr(0, 8) == key8; }

// Columns 11 to 30 in free format.
bool intValue(Card card, std::int32_t& v) {
  std::int64_t x = 0;
  const ReadResult r = readList(card.substr(10, 20), x);
  if (!r.ok() || r.count != 1 || x < std::numeric_limits<std::int32_t>::min() ||
      x > std::numeric_limits<std::int32_t>::max())
    return false;
  v = static_cast<std::int32_t>(x);
  return true;
}

bool realValue(Card card, float& v) {
  double x = 0.0;
  const ReadResult r = readList(card.substr(10, 20), x);
  if (!r.ok() || r.count != 1 || !std::isfinite(static_cast<float>(x))) return false;
  v = static_cast<float>(x);
  return true;
}

bool endCard(Card card) { return card.substr(0, 8) == "END     "; }

// One card after the axes: 0 go on, 4 an unreadable value.
int examine(Card card, IMGINFO& INFO, Array1<double, 20>& SCALE, int bitpix) {
  float v = 0.0f;
  if (keyword(card, "BZERO   ")) {
    if (!realValue(card, v)) return 4;
    if (bitpix == 16 && std::fabs(static_cast<double>(v) - 32768.0) < sp(0.00001f)) {
      INFO(3) = 17;
    } else if (std::fabs(static_cast<double>(v)) > sp(1e-20f)) {
      SCALE(1) = v;
      INFO(10) = 1;
    }
  } else if (keyword(card, "BSCALE  ")) {
    if (!realValue(card, v)) return 4;
    if (std::fabs(static_cast<double>(v) - 1.0) > sp(1e-20f)) {
      SCALE(2) = v;
      INFO(10) = 1;
    }
  }
  return 0;
}

}  // namespace

int GETFITS1(ByteSource& unit, IMGINFO& INFO, Array1<double, 20>& SCALE, const ImageMessage& message) {
  std::array<std::uint8_t, kFitsBlock> block{};
  if (unit.read(block) != ReadStatus::Ok) return 1;
  INFO.fill(0);
  SCALE.fill(0.0);
  SCALE(2) = 1.0;
  const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
  auto card = [&text](int k) { return text.substr(static_cast<std::size_t>(k - 1) * kCardLength, kCardLength); };

  if (!keyword(card(1), "SIMPLE  ")) return fitsError(2, message);
  if (card(1)[29] != 'T') return fitsError(3, message);
  std::int32_t bitpix = 0;
  if (!keyword(card(2), "BITPIX  ") || !intValue(card(2), bitpix)) return fitsError(4, message);
  if (bitpix != 8 && bitpix != 16 && bitpix != 32 && bitpix != -32 && bitpix != -64)
    return fitsError(3, message);
  INFO(3) = bitpix;
  if (bitpix == -64)
    message("Double precision data", "Note! Double precision input will be converted to single precision");
  std::int32_t naxis = 0;
  if (!keyword(card(3), "NAXIS   ") || !intValue(card(3), naxis)) return fitsError(4, message);
  if (naxis == 0) return fitsError(5, message);
  if (naxis > 3) return fitsError(6, message);
  if (naxis < 0) return fitsError(3, message);
  static constexpr std::string_view kAxes[] = {"NAXIS1  ", "NAXIS2  ", "NAXIS3  "};
  static constexpr int kWords[] = {1, 2, 4};
  for (int a = 0; a < naxis; ++a) {
    std::int32_t n = 0;
    if (!keyword(card(4 + a), kAxes[a]) || !intValue(card(4 + a), n)) return fitsError(4, message);
    if (n < 1) return fitsError(5, message);
    INFO(kWords[a]) = n;
  }
  if (naxis == 1) INFO(2) = 1;

  for (int k = 4 + naxis; k <= kCards; ++k) {
    if (endCard(card(k))) return 0;
    if (examine(card(k), INFO, SCALE, bitpix) != 0) return fitsError(4, message);
  }
  // Further blocks card by card; the block with the END card is read whole.
  for (;;) {
    bool ended = false;
    for (int k = 1; k <= kCards; ++k) {
      std::array<std::uint8_t, kCardLength> raw{};
      if (unit.read(raw) != ReadStatus::Ok) return 1;
      if (ended) continue;
      const Card c(reinterpret_cast<const char*>(raw.data()), raw.size());
      if (endCard(c)) {
        ended = true;
      } else if (examine(c, INFO, SCALE, bitpix) != 0) {
        return fitsError(4, message);
      }
    }
    if (ended) return 0;
  }
}

int GETSPE1(ByteSource& unit, IMGINFO& INFO, std::string& TEXT) {
  std::array<std::uint8_t, kSpeHeaderBytes> h{};
  if (unit.read(h) != ReadStatus::Ok) return -1;
  auto i16 = [&h](std::size_t at) { return static_cast<int>(loadValue<std::int16_t>(h.data() + at, Endian::Little)); };
  INFO(1) = i16(2);
  INFO(2) = i16(4);
  if (INFO(2) == -1) INFO(2) = loadValue<std::int32_t>(h.data() + 660, Endian::Little);
  TEXT.assign(reinterpret_cast<const char*>(h.data() + 20), 10);
  TEXT.resize(80, ' ');
  INFO(3) = i16(42);
  INFO(4) = i16(108);
  INFO(5) = i16(150);
  INFO(6) = i16(656);
  return INFO(3);
}

}  // namespace vexa
