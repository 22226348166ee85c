#include "input/binary_layout.h"

#include <algorithm>
#include <cmath>

#include "common/byte_order.h"

namespace vexa {

namespace {

constexpr std::size_t kTitleOffset = 8;
constexpr std::size_t kFieldsEnd = 284;  // magic .. last X

template <class T>
T load(std::span<const std::uint8_t> b, std::size_t at) {
  std::uint8_t v[sizeof(T)] = {};
  for (std::size_t k = 0; k < sizeof(T) && at + k < b.size(); ++k) v[k] = b[at + k];
  return loadValue<T>(v, Endian::Little);
}

template <class T>
void store(std::vector<std::uint8_t>& b, std::size_t at, T v) {
  storeValue<T>(b.data() + at, v, Endian::Little);
}

}  // namespace

int binRecordCount(std::int64_t N) {
  return N <= 0 ? 0 : static_cast<int>((N + kBinRecordPoints - 1) / kBinRecordPoints);
}

int binRecordPoints(std::int64_t N, int r) {
  const std::int64_t before = static_cast<std::int64_t>(r - 1) * kBinRecordPoints;
  return static_cast<int>(std::clamp<std::int64_t>(N - before, 0, kBinRecordPoints));
}

std::vector<std::uint8_t> encodeBinHeader(const BinHeader& h) {
  std::vector<std::uint8_t> b(kBinRecordLength, 0);
  for (std::size_t k = 0; k < 4 && k < h.magic.size(); ++k) b[k] = static_cast<std::uint8_t>(h.magic[k]);
  store<std::int32_t>(b, 4, h.version);
  for (std::size_t k = 0; k < kBinTitleLength; ++k)
    b[kTitleOffset + k] = static_cast<std::uint8_t>(k < h.title.size() ? h.title[k] : ' ');
  store<std::int32_t>(b, 264, h.N);
  store<std::int32_t>(b, 268, h.NREC);
  store<std::int32_t>(b, 272, h.flag);
  store<float>(b, 276, h.firstX);
  store<float>(b, 280, h.lastX);
  if (h.flag == 0) {
    const std::size_t n = std::min<std::size_t>(h.startX.size(), kBinMaxTableRecords);
    for (std::size_t j = 0; j < n; ++j) store<float>(b, kBinTableOffset + 4 * j, h.startX[j]);
  }
  return b;
}

BinHeader decodeBinHeader(std::span<const std::uint8_t> bytes) {
  BinHeader h;
  h.magic.assign(4, '\0');
  for (std::size_t k = 0; k < 4 && k < bytes.size(); ++k) h.magic[k] = static_cast<char>(bytes[k]);
  h.version = load<std::int32_t>(bytes, 4);
  h.title.assign(kBinTitleLength, ' ');
  for (std::size_t k = 0; k < kBinTitleLength && kTitleOffset + k < bytes.size(); ++k)
    h.title[k] = static_cast<char>(bytes[kTitleOffset + k]);
  h.N = load<std::int32_t>(bytes, 264);
  h.NREC = load<std::int32_t>(bytes, 268);
  h.flag = load<std::int32_t>(bytes, 272);
  h.firstX = load<float>(bytes, 276);
  h.lastX = load<float>(bytes, 280);
  if (h.flag == 0 && h.NREC >= 1 && h.NREC <= kBinMaxTableRecords) {
    h.startX.resize(static_cast<std::size_t>(h.NREC));
    for (std::size_t j = 0; j < h.startX.size(); ++j) h.startX[j] = load<float>(bytes, kBinTableOffset + 4 * j);
  }
  return h;
}

std::vector<std::uint8_t> encodeBinRecord(std::span<const BinPoint> points) {
  std::vector<std::uint8_t> b(kBinRecordLength, 0);
  const std::size_t n = std::min<std::size_t>(points.size(), kBinRecordPoints);
  for (std::size_t k = 0; k < n; ++k) {
    store<double>(b, k * kBinPointBytes, points[k].X);
    store<double>(b, k * kBinPointBytes + 8, points[k].I);
    store<double>(b, k * kBinPointBytes + 16, points[k].W);
  }
  return b;
}

std::vector<BinPoint> decodeBinRecord(std::span<const std::uint8_t> record, int count) {
  std::vector<BinPoint> p(static_cast<std::size_t>(std::clamp(count, 0, kBinRecordPoints)));
  for (std::size_t k = 0; k < p.size(); ++k) {
    p[k].X = load<double>(record, k * kBinPointBytes);
    p[k].I = load<double>(record, k * kBinPointBytes + 8);
    p[k].W = load<double>(record, k * kBinPointBytes + 16);
  }
  return p;
}

std::optional<std::string> binHeaderProblem(const BinHeader& h, std::size_t headerBytes,
                                            std::int64_t fileSize) {
  if (headerBytes < 4 || h.magic != "Vexa") return "This is not a Vexa Binary File";
  if (headerBytes < 8) return kBinDamagedText;
  if (h.version != 1) return "This is not a Vexa Binary File Version 1";
  if (headerBytes < kFieldsEnd) return kBinDamagedText;
  if (!(h.firstX < h.lastX)) return "Start X-value in parameter block > end value";
  // What a file must hold before anything is allocated or sought after.
  if (h.N < 1 || h.NREC != binRecordCount(h.N)) return kBinDamagedText;
  if (h.flag != 0 && h.flag != 1) return kBinDamagedText;
  if (h.flag == 0 && h.NREC > kBinMaxTableRecords) return kBinDamagedText;
  if (!std::isfinite(h.firstX) || !std::isfinite(h.lastX)) return kBinDamagedText;
  const std::int64_t need = static_cast<std::int64_t>(h.NREC) * static_cast<std::int64_t>(kBinRecordLength) +
                            static_cast<std::int64_t>(kBinPointBytes) * binRecordPoints(h.N, h.NREC);
  if (fileSize < need) return kBinDamagedText;
  if (h.flag == 0) {
    if (h.startX.size() != static_cast<std::size_t>(h.NREC)) return kBinDamagedText;
    for (std::size_t j = 0; j < h.startX.size(); ++j) {
      if (!std::isfinite(h.startX[j])) return kBinDamagedText;
      if (j > 0 && h.startX[j] < h.startX[j - 1]) return kBinDamagedText;
    }
  }
  return std::nullopt;
}

}  // namespace vexa
