#include "formats/maps_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/text_code.h"

namespace vexa {

namespace {

constexpr std::size_t kHeaderBytes = 34;
constexpr std::size_t kAcquisitionWords = 17;
constexpr std::uint8_t kFieldSeparator = 255;
constexpr std::size_t kLineLength = 80;

std::int16_t word16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

std::int32_t word32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) |
                                   (static_cast<std::uint32_t>(p[3]) << 24));
}

float real32(const std::uint8_t* p) {
  const std::uint32_t bits = static_cast<std::uint32_t>(word32(p));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool readBytes(ByteSource& unit, std::vector<std::uint8_t>& out, std::int64_t n) {
  if (n < 0 || n > unit.remaining()) return false;
  out.resize(static_cast<std::size_t>(n));
  return unit.read(out) == ReadStatus::Ok;
}

std::int32_t clamped32(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// The parameter-block fields the program keeps and the room each has.
struct MapsFields {
  std::string exposureType, time, unit, position23, grooves, position34, word50, mmp, comment;
  char gain = ' ';

  std::string* field(int k, std::size_t& capacity) {
    switch (k) {
      case 5: capacity = 15; return &exposureType;
      case 6: capacity = 10; return &time;
      case 7: capacity = 10; return &unit;
      case 23: capacity = 10; return &position23;
      case 30: capacity = 20; return &grooves;
      case 34: capacity = 10; return &position34;
      case 50: capacity = 10; return &word50;
      case 52: capacity = 10; return &mmp;
      case 56: capacity = 500; return &comment;
      default: return nullptr;
    }
  }
};

bool sameText(const std::string& field, std::string_view word, std::size_t length) {
  return padded(field, length) == padded(word, length);
}

int integerOf(const std::string& text) {
  int v = 0;
  return readList(text, v).ok() ? v : 0;
}

double realOf(const std::string& text) {
  double v = 0.0;
  return readList(text, v).ok() ? v : 0.0;
}

std::string line80(std::string s) {
  if (s.size() > kLineLength) s.resize(wholeCharacters(s, kLineLength));
  return s;
}

int exposureCode(const std::string& field) {
  static constexpr const char* kTypes[] = {" bias", " dark", " exposure", " expoBiasSub", " expoDarkSub",
                                           " expoBiasOnly", " expoDarkOnly"};
  for (int k = 0; k < 7; ++k)
    if (sameText(field, kTypes[k], 15)) return k + 1;
  return 0;
}

}  // namespace

void GETMAPS1(ByteSource& unit, int& NPTS, IMGINFO& INFO, MapsText& TEXT, MapsGrating& grating,
              const MapsMessage& message) {
  auto refuse = [&](std::string_view text) {
    if (message) message(kWrongMapsCaption, text);
    NPTS = -2;
  };
  NPTS = -1;
  std::vector<std::uint8_t> h;
  if (!readBytes(unit, h, kHeaderBytes)) return;
  if (std::memcmp(h.data(), "MAPS", 4) != 0) return refuse("This is Not a MAPS Binary Data File!");
  if (word16(&h[6]) != 1) return refuse("This File does not Contain Measured Data");
  const int layout = word16(&h[14]);
  if (layout == 5) return refuse("This is an Image File !");
  if (layout != 1) return refuse("This is Not a Single Spectrum");
  INFO(10) = word16(&h[18]);
  INFO(11) = word16(&h[16]);
  const int L = word16(&h[22]);
  if (L < 1) return refuse("This MAPS File has an invalid header");

  // Every value of the previous file goes: a field this file lacks reads as blank.
  MapsFields f;
  std::vector<std::uint8_t> block;
  if (!readBytes(unit, block, L)) return;
  int fieldNo = 1;
  for (int count = 1; count < L; ++count) {
    const std::uint8_t c = block[static_cast<std::size_t>(count - 1)];
    if (c == kFieldSeparator) {
      ++fieldNo;
      continue;
    }
    if (fieldNo == 53) {
      f.gain = static_cast<char>(c);
      continue;
    }
    std::size_t capacity = 0;
    std::string* text = f.field(fieldNo, capacity);
    if (text && text->size() < capacity) text->push_back(static_cast<char>(c));
  }

  INFO(1) = exposureCode(f.exposureType);
  INFO(5) = f.gain == '1' ? 1 : 4;
  const int time = integerOf(f.time);
  INFO(4) = integerOf(f.word50);
  double centre = realOf(f.position23);
  if (!trimRight(f.position34).empty()) centre = realOf(f.position34);
  INFO(12) = 37000;
  grating.MAPSCENTRE = centre;
  INFO(13) = clamped32(centre * 1000.0);
  INFO(14) = integerOf(f.grooves);
  grating.MAPSGROOVES = INFO(14);
  double factor = 1.0;
  if (sameText(f.unit, " sec", 10)) factor = 1000.0;
  if (sameText(f.unit, " min", 10)) factor = 60000.0;
  if (sameText(f.unit, " hours", 10)) factor = 3600000.0;
  INFO(2) = clamped32(time * factor);

  std::vector<std::uint8_t> a;
  if (!readBytes(unit, a, 2 * kAcquisitionWords)) return;
  auto word = [&a](int k) { return int{word16(&a[static_cast<std::size_t>(2 * (k - 1))])}; };
  if (word(1) != 0) return refuse("Calibrated x-values Cannot be Handled");
  INFO(3) = word(4);
  INFO(6) = word(6);
  INFO(7) = word(6) + word(7);
  INFO(8) = word(8);
  INFO(9) = word(8) + word(9);
  if (word(15) > 1) return refuse("Sorry - Can Only Handle One Track Data");

  std::vector<std::uint8_t> tail;
  if (!readBytes(unit, tail, 10)) return;
  const int N = word16(&tail[8]);
  if (N < 1) return refuse("This MAPS File has an invalid header");
  if (std::int64_t{4} * N > unit.remaining()) return;

  const int code = INFO(10);
  TEXT(1) = code == 10 || code == 11 || code == 12 ? "Added Exposures Corrected For Cosmic Rays" : "EMPTY";
  if (code == 11) TEXT(1) += " and Background Subtracted";
  TEXT(2) = code == 12 ? editWrite("(' ** EXPOSURE NUMBER',I3,' HAS BEEN SKIPPED **')", std::int64_t{INFO(11)})
                       : "EMPTY";
  TEXT(3) = line80(editWrite("('Exposure Mode:',A,'   Number of Cycles:',I3,'  Exposure Time:',A,A)",
                             std::string(trimRight(f.exposureType)), std::int64_t{INFO(3)},
                             std::string(trimRight(f.time)), std::string(trimRight(f.unit))));
  TEXT(4) = line80(editWrite("('Gain: ',A,'  Columns:',I4,' - ',I4,'  Rows:',I3,' - ',I3)", std::string(1, f.gain),
                             std::int64_t{INFO(6)}, std::int64_t{INFO(7)}, std::int64_t{INFO(8)},
                             std::int64_t{INFO(9)}));
  TEXT(5) = editWrite("('Number of Data Points: ',I5)", std::int64_t{N});
  TEXT(6) = line80(f.comment);
  TEXT(7) = sameText(f.mmp, " True", 10) ? "EMPTY" : "***** NOTE MMP MODE IS OFF *****";
  NPTS = N;
}

bool GETMAPS2(ByteSource& unit, std::span<double> A, std::span<double> B, std::span<double> C, int N,
              int MODE, const IMGINFO& INFO) {
  if (N < 1) return false;
  const auto n = static_cast<std::size_t>(N);
  std::vector<std::uint8_t> bytes;
  if (MODE == -1) {
    if (A.size() < n || !readBytes(unit, bytes, std::int64_t{4} * N)) return false;
    for (std::size_t i = 0; i < n; ++i) A[i] = real32(&bytes[4 * i]);
    return true;
  }
  std::vector<std::uint8_t> head;
  if (!readBytes(unit, head, 10)) return false;
  const int M = word16(&head[8]);
  if (M < 0 || M > unit.remaining() || !unit.seek(unit.position() + M)) return false;
  if (!readBytes(unit, head, 2) || word16(head.data()) != N) return false;
  const bool second = MODE == 0 && INFO(10) != 0;
  if (B.size() < n || (second && C.size() < n)) return false;
  if (!readBytes(unit, bytes, std::int64_t{(second ? 8 : 4)} * N)) return false;
  for (std::size_t i = 0; i < n; ++i) B[i] = word32(&bytes[4 * i]);
  if (second)
    for (std::size_t i = 0; i < n; ++i) C[i] = word32(&bytes[4 * (n + i)]);
  return true;
}

int readMapsBias(const LineSource& lines, int N, std::vector<double>& BIAS, std::vector<double>& BIASVAR) {
  std::vector<double> bias(static_cast<std::size_t>(std::max(N, 0))), var(bias.size());
  for (int i = 1; i <= N; ++i) {
    double x = 0.0, b = 0.0, s = 0.0;
    if (!readList(lines, x, b, s).ok() || !std::isfinite(b) || !std::isfinite(s * s)) return i;
    bias[static_cast<std::size_t>(i - 1)] = b;
    var[static_cast<std::size_t>(i - 1)] = s * s;
  }
  BIAS = std::move(bias);
  BIASVAR = std::move(var);
  return 0;
}

}  // namespace vexa
