#pragma once

// The pixel step of the image input: one image (or one plane of a FITS cube) decoded from
// its stored form into IMGDATA(column, row), single precision, row 1 the top of the picture.

#include <cstdint>
#include <span>
#include <vector>

#include "common/array1.h"
#include "common/matrix1.h"
#include "formats/byte_source.h"
#include "formats/image_headers.h"

namespace vexa {

inline constexpr int kSpeFormat = 9;
inline constexpr int kLynxFormat = 10;
inline constexpr int kFitsFormat = 11;
inline constexpr int kBmpFormat = 13;

inline constexpr int kLynxWidth = 192;
inline constexpr int kLynxHeight = 165;
inline constexpr std::int64_t kLynxBytes = 47520;

// What the header step found: enough to find, size and decode the pixels.
struct ImageHeader {
  int IFORM = 0;
  int W = 0;
  int H = 0;               // rows, always positive
  int speType = 0;         // WinView/WinSpec data type 0-3
  int bitpix = 0;          // FITS BITPIX, 17 for 16 bits with BZERO 32768
  bool scaled = false;     // FITS INFO(10) = 1
  double bzero = 0.0;
  double bscale = 1.0;
  int planes = 0;          // FITS NAXIS3 (0 when not a cube)
  int bmpBits = 0;
  bool topDown = false;    // a bitmap of negative height: row 1 stored first
  BmpLayout bmp;
  std::int64_t dataOffset = 0;  // where the pixels of plane 1 begin
};

// Bytes of one stored row and of one image (plane), as stored.
std::int64_t storedRowBytes(const ImageHeader& h);
std::int64_t storedImageBytes(const ImageHeader& h);

// Whether `plane` (1-based; 0 counts as 1) lies wholly in a file of `fileSize` bytes.
bool pixelsPresent(const ImageHeader& h, int plane, std::int64_t fileSize);

// Decoders of stored values in pixel order into `pixels`, one per value.
void decodeSpe(std::span<const std::uint8_t> bytes, int type, std::span<float> pixels);
void decodeFits(std::span<const std::uint8_t> bytes, int bitpix, bool scaled, double bzero, double bscale,
                std::span<float> pixels);
// Decoders of one stored image into img (allocated W x H by the caller).
void decodeLynx(std::span<const std::uint8_t> bytes, Matrix1<float>& img);
// palette: entries of four bytes blue, green, red, reserved.
void decodeBmp(std::span<const std::uint8_t> bytes, int bits, bool topDown,
               std::span<const std::uint8_t> palette, Matrix1<float>& img);

// The grey level of a bitmap pixel, 0.299 R + 0.587 G + 0.114 B.
float bmpGrey(int r, int g, int b);
// A 5-bit colour of a 16-bit bitmap pixel as 0..255.
int bmp16Level(int c);

// Reads and decodes the pixels of plane `plane` of the file, which may stand anywhere.
// Nothing is allocated unless the file holds them all; End or Error otherwise.
ReadStatus readPixels(ByteSource& unit, const ImageHeader& h, int plane, Matrix1<float>& IMGDATA);

// How a step of the image input ends: Next goes on.
enum class ImageStep { Next, ReadError, Abandon, NewFile };

// The header step of format IFORM: the header read and put into the normal form (INFO(3)
// width, INFO(5) background flag, INFO(6) height), the image's pixels known to be in the file
// (ReadError otherwise, before anything is allocated), refusals shown through `message`.
ImageStep readImageHeader(ByteSource& src, int IFORM, ImageHeader& h, IMGINFO& INFO, const ImageMessage& message);
// The FITS part of it; also when another plane of a cube is asked for.
ImageStep readFitsHeader(ByteSource& src, ImageHeader& h, IMGINFO& INFO, const ImageMessage& message);

}  // namespace vexa
