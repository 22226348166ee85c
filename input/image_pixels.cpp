#include "input/image_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/byte_order.h"
#include "common/sp.h"

namespace vexa {

namespace {

std::int64_t bytesPerValue(const ImageHeader& h) {
  switch (h.IFORM) {
    case kSpeFormat: return h.speType <= 1 ? 4 : 2;
    case kFitsFormat:
      switch (h.bitpix) {
        case 8: return 1;
        case 16:
        case 17: return 2;
        case -64: return 8;
        default: return 4;
      }
    default: return 0;
  }
}

template <class T>
T bigEndian(const std::uint8_t* p) {
  return loadValue<T>(p, Endian::Big);
}

template <class T>
T littleEndian(const std::uint8_t* p) {
  return loadValue<T>(p, Endian::Little);
}

// One pass over the stored values: out[i] = convert(bytes + i * size).
template <std::size_t Size, class Convert>
void decodeValues(std::span<const std::uint8_t> bytes, float* out, std::size_t n, Convert convert) {
  const std::uint8_t* p = bytes.data();
  for (std::size_t i = 0; i < n; ++i, p += Size) out[i] = convert(p);
}

constexpr std::size_t kStreamBytes = std::size_t{4} << 20;
constexpr std::size_t kStreamChunk = 4096;  // pixels decoded in the first-level cache

// Copies decoded pixels to an image too big for the cache, past the cache: nothing of it is
// read back before it is written whole, so reading it in first would only cost time.
void streamPixels(const float* from, float* to, std::size_t n) {
#if defined(__SSE2__)
  std::size_t i = 0;
  for (; i < n && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i) to[i] = from[i];
  for (; i + 4 <= n; i += 4) _mm_stream_ps(to + i, _mm_loadu_ps(from + i));
  for (; i < n; ++i) to[i] = from[i];
  _mm_sfence();
#else
  std::memcpy(to, from, n * sizeof(float));
#endif
}

}  // namespace

std::int64_t storedRowBytes(const ImageHeader& h) {
  const std::int64_t w = h.W;
  switch (h.IFORM) {
    case kLynxFormat: return w / 2 * 3;
    case kBmpFormat: return (w * h.bmpBits + 31) / 32 * 4;
    default: return w * bytesPerValue(h);
  }
}

std::int64_t storedImageBytes(const ImageHeader& h) { return storedRowBytes(h) * h.H; }

bool pixelsPresent(const ImageHeader& h, int plane, std::int64_t fileSize) {
  const std::int64_t image = storedImageBytes(h);
  const std::int64_t k = plane < 1 ? 1 : plane;
  if (h.W < 1 || h.H < 1 || h.dataOffset < 0 || fileSize < h.dataOffset) return false;
  return image <= (fileSize - h.dataOffset) / k;
}

void decodeSpe(std::span<const std::uint8_t> bytes, int type, std::span<float> pixels) {
  const std::size_t n = pixels.size();
  float* out = pixels.data();
  switch (type) {
    case 0: decodeValues<4>(bytes, out, n, [](const std::uint8_t* p) { return littleEndian<float>(p); }); break;
    case 1:
      decodeValues<4>(bytes, out, n,
                      [](const std::uint8_t* p) { return static_cast<float>(littleEndian<std::int32_t>(p)); });
      break;
    case 2:
      decodeValues<2>(bytes, out, n,
                      [](const std::uint8_t* p) { return static_cast<float>(littleEndian<std::int16_t>(p)); });
      break;
    default:
      // b0 + 256 b1 on any machine: the bytes are little-endian.
      decodeValues<2>(bytes, out, n,
                      [](const std::uint8_t* p) { return static_cast<float>(littleEndian<std::uint16_t>(p)); });
      break;
  }
}

void decodeLynx(std::span<const std::uint8_t> bytes, Matrix1<float>& img) {
  const std::uint8_t* p = bytes.data();
  float* out = img.v.data();
  const std::size_t pairs = img.v.size() / 2;
  for (std::size_t k = 0; k < pairs; ++k, p += 3) {
    out[2 * k] = static_cast<float>(p[0] + 256 * (p[1] % 16));
    out[2 * k + 1] = static_cast<float>(p[2] + 256 * (p[1] / 16));
  }
}

void decodeFits(std::span<const std::uint8_t> bytes, int bitpix, bool scaled, double bzero, double bscale,
                std::span<float> pixels) {
  const std::size_t n = pixels.size();
  float* out = pixels.data();
  switch (bitpix) {
    case 8: decodeValues<1>(bytes, out, n, [](const std::uint8_t* p) { return static_cast<float>(*p); }); break;
    case 16:
      decodeValues<2>(bytes, out, n,
                      [](const std::uint8_t* p) { return static_cast<float>(bigEndian<std::int16_t>(p)); });
      break;
    case 17:
      decodeValues<2>(bytes, out, n, [](const std::uint8_t* p) {
        return static_cast<float>(static_cast<int>(bigEndian<std::int16_t>(p)) + 32768);
      });
      break;
    case 32:
      decodeValues<4>(bytes, out, n,
                      [](const std::uint8_t* p) { return static_cast<float>(bigEndian<std::int32_t>(p)); });
      break;
    case -32: decodeValues<4>(bytes, out, n, [](const std::uint8_t* p) { return bigEndian<float>(p); }); break;
    default:
      decodeValues<8>(bytes, out, n, [](const std::uint8_t* p) { return static_cast<float>(bigEndian<double>(p)); });
      break;
  }
  if (!scaled) return;
  // BZERO + BSCALE x stored value; BITPIX 17's 32768 is its BZERO and was added in decoding.
  const double shift = bitpix == 17 ? 32768.0 : 0.0;
  const double offset = bzero + shift;
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<float>(offset + bscale * (static_cast<double>(out[i]) - shift));
}

float bmpGrey(int r, int g, int b) {
  const long double grey = static_cast<long double>(sp(0.299f)) * r + static_cast<long double>(sp(0.587f)) * g +
                           static_cast<long double>(sp(0.114f)) * b;
  return static_cast<float>(grey);
}

int bmp16Level(int c) { return static_cast<int>(std::lround(static_cast<float>(c) * 8.225806f)); }

void decodeBmp(std::span<const std::uint8_t> bytes, int bits, bool topDown, std::span<const std::uint8_t> palette,
               Matrix1<float>& img) {
  const int W = img.n1;
  const int H = img.n2;
  const std::size_t rowBytes = static_cast<std::size_t>((static_cast<std::int64_t>(W) * bits + 31) / 32 * 4);
  // An index past the palette is black.
  std::array<float, 256> greys{};
  for (std::size_t k = 0; k < 256 && 4 * k + 3 <= palette.size(); ++k)
    greys[k] = bmpGrey(palette[4 * k + 2], palette[4 * k + 1], palette[4 * k]);
  for (int stored = 0; stored < H; ++stored) {
    const std::uint8_t* p = bytes.data() + static_cast<std::size_t>(stored) * rowBytes;
    const int row = topDown ? stored + 1 : H - stored;
    float* out = &img(1, row);
    for (int i = 0; i < W; ++i) {
      switch (bits) {
        case 8: out[i] = greys[p[i]]; break;
        case 16: {
          const int v = p[2 * i] + 256 * p[2 * i + 1];
          out[i] = bmpGrey(bmp16Level((v >> 10) & 31), bmp16Level((v >> 5) & 31), bmp16Level(v & 31));
          break;
        }
        case 24: out[i] = bmpGrey(p[3 * i + 2], p[3 * i + 1], p[3 * i]); break;
        default: out[i] = bmpGrey(p[4 * i + 2], p[4 * i + 1], p[4 * i]); break;
      }
    }
  }
}

ReadStatus readPixels(ByteSource& unit, const ImageHeader& h, int plane, Matrix1<float>& IMGDATA) {
  const int k = plane < 1 ? 1 : plane;
  if (!pixelsPresent(h, k, unit.size())) return ReadStatus::End;
  std::vector<std::uint8_t> palette;
  if (h.IFORM == kBmpFormat && h.bmp.paletteCount > 0) {
    palette.resize(4 * static_cast<std::size_t>(h.bmp.paletteCount));
    if (!unit.seek(14 + static_cast<std::int64_t>(h.bmp.headerSize))) return ReadStatus::End;
    if (const ReadStatus s = unit.read(palette); s != ReadStatus::Ok) return s;
  }
  const std::int64_t size = storedImageBytes(h);
  if (!unit.seek(h.dataOffset + (k - 1) * size)) return ReadStatus::End;
  if (h.IFORM == kBmpFormat || h.IFORM == kLynxFormat) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (const ReadStatus s = unit.read(bytes); s != ReadStatus::Ok) return s;
    IMGDATA.release();
    IMGDATA.allocate(h.W, h.H);
    if (h.IFORM == kLynxFormat)
      decodeLynx(bytes, IMGDATA);
    else
      decodeBmp(bytes, h.bmpBits, h.topDown, palette, IMGDATA);
    return ReadStatus::Ok;
  }
  // Stored in pixel order: decoded a block of rows at a time, so the bytes stay in the cache.
  // The pixels are known to be there: an earlier image's storage is reused.
  Matrix1<float>& img = IMGDATA;
  if (img.n1 != h.W || img.n2 != h.H || !img.allocated()) img.allocate(h.W, h.H);
  const std::int64_t rowBytes = storedRowBytes(h);
  const std::int64_t rowsPerBlock = std::max<std::int64_t>(1, (std::int64_t{1} << 16) / rowBytes);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::int64_t>(size, rowsPerBlock * rowBytes)));
  const bool stream = img.v.size() * sizeof(float) >= kStreamBytes;
  std::vector<float> decoded(stream ? kStreamChunk : 0);
  for (std::int64_t row = 0; row < h.H; row += rowsPerBlock) {
    const std::int64_t rows = std::min<std::int64_t>(rowsPerBlock, h.H - row);
    const std::span<std::uint8_t> block(bytes.data(), static_cast<std::size_t>(rows * rowBytes));
    if (const ReadStatus s = unit.read(block); s != ReadStatus::Ok) return s;
    float* const to = img.v.data() + row * h.W;
    const std::size_t count = static_cast<std::size_t>(rows * h.W);
    const std::size_t value = static_cast<std::size_t>(bytesPerValue(h));
    const std::size_t chunk = stream ? decoded.size() : count;
    for (std::size_t at = 0; at < count; at += chunk) {
      const std::size_t m = std::min(chunk, count - at);
      const std::span<const std::uint8_t> in = block.subspan(at * value, m * value);
      const std::span<float> out(stream ? decoded.data() : to + at, m);
      if (h.IFORM == kSpeFormat)
        decodeSpe(in, h.speType, out);
      else
        decodeFits(in, h.bitpix, h.scaled, h.bzero, h.bscale, out);
      if (stream) streamPixels(out.data(), to + at, m);
    }
  }
  return ReadStatus::Ok;
}

// FITS header into the normal form; also when another plane is asked for.
ImageStep readFitsHeader(ByteSource& src, ImageHeader& h, IMGINFO& INFO, const ImageMessage& message) {
  Array1<double, 20> SCALE;
  const int IERR = GETFITS1(src, INFO, SCALE, message);
  if (IERR == 1) return ImageStep::ReadError;
  if (IERR > 1) return ImageStep::Abandon;
  h.bitpix = INFO(3);
  h.scaled = INFO(10) == 1;
  h.bzero = SCALE(1);
  h.bscale = SCALE(2);
  h.planes = INFO(4);
  INFO(3) = INFO(1);
  INFO(6) = INFO(2);
  INFO(5) = 0;
  h.W = INFO(1);
  h.H = INFO(2);
  h.dataOffset = src.position();
  return pixelsPresent(h, 1, src.size()) ? ImageStep::Next : ImageStep::ReadError;
}

ImageStep readImageHeader(ByteSource& src, int IFORM, ImageHeader& h, IMGINFO& INFO, const ImageMessage& message) {
  h.IFORM = IFORM;
  switch (h.IFORM) {
    case kSpeFormat: {
      std::string TEXT;
      h.W = GETSPE1(src, INFO, TEXT);
      h.H = INFO(6);
      h.speType = INFO(4);
      h.dataOffset = kSpeHeaderBytes;
      // A type without a decoding is as unreadable as a short file.
      if (h.W < 1 || h.W > 3000 || h.H < 1 || h.H > 3000 || h.speType < 0 || h.speType > 3)
        return ImageStep::ReadError;
      return pixelsPresent(h, 1, src.size()) ? ImageStep::Next : ImageStep::ReadError;
    }
    case kLynxFormat:
      if (src.size() != kLynxBytes) {
        message("Error reading SpectraSource/Lynx file", "This is not a SpectraSource/Lynx file with 192 x 165 pixels");
        return ImageStep::Abandon;
      }
      INFO(3) = h.W = kLynxWidth;
      INFO(6) = h.H = kLynxHeight;
      INFO(5) = 0;
      return ImageStep::Next;
    case kFitsFormat: return readFitsHeader(src, h, INFO, message);
    default: {
      const int NPTS = GETBMP1(src, INFO, h.bmp, message);
      if (NPTS < 0) return ImageStep::Abandon;
      h.W = NPTS;
      h.topDown = INFO(6) < 0;
      h.H = h.topDown ? -INFO(6) : INFO(6);
      INFO(6) = h.H;
      INFO(5) = 0;
      h.bmpBits = INFO(1);
      h.dataOffset = h.bmp.pixelOffset;
      return ImageStep::Next;
    }
  }
}

}  // namespace vexa
