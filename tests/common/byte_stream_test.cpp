#include "common/byte_stream.h"
#include "common/free_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "temp_dir.h"

namespace vexa {
namespace {

// The same 8 bytes read as every type in both byte orders.
const std::vector<unsigned char> kBytes = {0x80, 0x01, 0xFF, 0xFE, 0x3F, 0xF0, 0x00, 0x00};

struct EndianCase {
  const char* what;
  Endian endian;
  std::function<ReadStatus(ByteStream&, double&)> read;
  double expected;
};

template <class T>
std::function<ReadStatus(ByteStream&, double&)> as(ReadStatus (ByteStream::*f)(T&)) {
  return [f](ByteStream& s, double& out) {
    T v{};
    const ReadStatus st = (s.*f)(v);
    out = static_cast<double>(v);
    return st;
  };
}

TEST(ByteStream, ReadsEveryTypeInBothByteOrders) {
  test::TempDir dir;
  const std::string path = dir.write("numbers.bin", kBytes);
  const EndianCase cases[] = {
      {"u8", Endian::Little, as(&ByteStream::readU8), 128},
      {"i8 negative", Endian::Little, as(&ByteStream::readI8), -128},
      {"u16 little", Endian::Little, as(&ByteStream::readU16), 0x0180},
      {"u16 big", Endian::Big, as(&ByteStream::readU16), 0x8001},
      {"i16 little", Endian::Little, as(&ByteStream::readI16), 0x0180},
      {"i16 big negative", Endian::Big, as(&ByteStream::readI16), -32767},
      {"u32 little", Endian::Little, as(&ByteStream::readU32), 0xFEFF0180u},
      {"u32 big", Endian::Big, as(&ByteStream::readU32), 0x8001FFFEu},
      {"i32 little negative", Endian::Little, as(&ByteStream::readI32), -16842368},
      {"i32 big negative", Endian::Big, as(&ByteStream::readI32), -2147352578},
  };
  for (const EndianCase& c : cases) {
    ByteStream s;
    ASSERT_TRUE(s.open(path, c.endian)) << s.error();
    double v = 0;
    EXPECT_EQ(c.read(s, v), ReadStatus::Ok) << c.what;
    EXPECT_EQ(v, c.expected) << c.what;
  }
}

TEST(ByteStream, ReadsFloatsInBothByteOrders) {
  test::TempDir dir;
  // 1.5f and 1.5 big-endian, then the same little-endian.
  const std::string path = dir.write(
      "floats.bin", std::vector<unsigned char>{0x3F, 0xC0, 0x00, 0x00,                          //
                                               0x3F, 0xF8, 0, 0, 0, 0, 0, 0,                    //
                                               0x00, 0x00, 0xC0, 0x3F,                          //
                                               0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
  ByteStream s;
  ASSERT_TRUE(s.open(path, Endian::Big));
  float f = 0;
  double d = 0;
  EXPECT_EQ(s.readF32(f), ReadStatus::Ok);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(s.readF64(d), ReadStatus::Ok);
  EXPECT_EQ(d, 1.5);
  s.setEndian(Endian::Little);
  EXPECT_EQ(s.readF32(f), ReadStatus::Ok);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(s.readF64(d), ReadStatus::Ok);
  EXPECT_EQ(d, 1.5);
  EXPECT_EQ(s.position(), 24);
}

TEST(ByteStream, EndOfFileInsideAValueLeavesTheTargetAlone) {
  test::TempDir dir;
  const std::string path = dir.write("short.bin", std::vector<unsigned char>{1, 2, 3});
  ByteStream s;
  ASSERT_TRUE(s.open(path));
  std::uint16_t u16 = 0;
  EXPECT_EQ(s.readU16(u16), ReadStatus::Ok);
  EXPECT_EQ(u16, 0x0201);
  std::int32_t i32 = 77;
  EXPECT_EQ(s.readI32(i32), ReadStatus::EndOfFile);
  EXPECT_EQ(i32, 77);
  std::uint8_t u8 = 0;
  EXPECT_EQ(s.readU8(u8), ReadStatus::EndOfFile);
  // A reader mixing bytes and text lines tests one end status.
  EXPECT_EQ(s.readU8(u8), ReadStatus::End);
}

TEST(ByteStream, SeekRewindAndPosition) {
  test::TempDir dir;
  const std::string path = dir.write("pos.bin", std::vector<unsigned char>{10, 20, 30, 40});
  ByteStream s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.size(), 4);
  ASSERT_TRUE(s.seek(2));
  std::uint8_t b = 0;
  EXPECT_EQ(s.readU8(b), ReadStatus::Ok);
  EXPECT_EQ(b, 30);
  EXPECT_EQ(s.position(), 3);
  ASSERT_TRUE(s.rewind());
  EXPECT_EQ(s.readU8(b), ReadStatus::Ok);
  EXPECT_EQ(b, 10);
  EXPECT_FALSE(s.seek(-1));
}

TEST(ByteStream, MissingFileIsReportedWithItsPath) {
  test::TempDir dir;
  ByteStream s;
  EXPECT_FALSE(s.open(dir.file("absent.spe")));
  EXPECT_NE(s.error().find("absent.spe"), std::string::npos);
  std::uint8_t b = 0;
  EXPECT_EQ(s.readU8(b), ReadStatus::Error);
}

}  // namespace
}  // namespace vexa
