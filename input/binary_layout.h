#pragma once

// The program's own binary data file (.vxbin): a header record and data records of
// 1024 points (X, intensity, weight as little-endian doubles), every record 24576
// bytes. Pure over byte buffers; the writer, the reader and the fuzz target share it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexa {

inline constexpr std::size_t kBinRecordLength = 24576;
inline constexpr int kBinRecordPoints = 1024;
inline constexpr std::size_t kBinPointBytes = 24;
inline constexpr int kBinTitleLength = 256;
inline constexpr std::size_t kBinTableOffset = 568;
inline constexpr int kBinMaxTableRecords = 6002;  // the start-X table ends inside the header

struct BinHeader {
  std::string magic = "Vexa";
  std::int32_t version = 1;
  std::string title;  // blank-padded to 256 characters in the file
  std::int32_t N = 0;
  std::int32_t NREC = 0;
  std::int32_t flag = 1;  // 1 equidistant X
  float firstX = 0.0f;
  float lastX = 0.0f;
  std::vector<float> startX;  // flag 0: X of each record's first point
};

struct BinPoint {
  double X = 0.0, I = 0.0, W = 0.0;
};

// Data records for N points, N / 1024 rounded up.
int binRecordCount(std::int64_t N);
// Points held by data record r (1-based) of a file of N points.
int binRecordPoints(std::int64_t N, int r);

// The whole header record; unused bytes are zero.
std::vector<std::uint8_t> encodeBinHeader(const BinHeader& h);
// The fields of a header record, or of its first bytes when the file is shorter;
// missing bytes read as zero. The start-X table is read only for flag 0 with
// 1 <= NREC <= 6002.
BinHeader decodeBinHeader(std::span<const std::uint8_t> bytes);

// A data record of up to 1024 points; the rest is zero.
std::vector<std::uint8_t> encodeBinRecord(std::span<const BinPoint> points);
// The first `count` points of a data record.
std::vector<BinPoint> decodeBinRecord(std::span<const std::uint8_t> record, int count);

inline constexpr const char* kBinErrorCaption = "Vexa Binary File Error";
inline constexpr const char* kBinDamagedText = "This Vexa Binary File is damaged or truncated";

// Why a header cannot be read as a file of `fileSize` bytes (bytes the header had),
// in the order the checks run; nullopt when it is sound.
std::optional<std::string> binHeaderProblem(const BinHeader& h, std::size_t headerBytes,
                                            std::int64_t fileSize);

}  // namespace vexa
