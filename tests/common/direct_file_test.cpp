#include "common/direct_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/byte_order.h"
#include "temp_dir.h"

namespace vexa {
namespace {

constexpr std::size_t kLen = 24;  // one point of X, intensity and weight

std::vector<std::uint8_t> point(double x, double i, double w) {
  std::vector<std::uint8_t> r(kLen);
  storeValue(r.data(), x, Endian::Little);
  storeValue(r.data() + 8, i, Endian::Little);
  storeValue(r.data() + 16, w, Endian::Little);
  return r;
}

TEST(DirectFile, RecordsRoundTripInAnyOrder) {
  test::TempDir dir;
  const std::string path = dir.file("set.vxbin");
  DirectFileWriter w;
  ASSERT_TRUE(w.begin(path, kLen)) << w.error();
  ASSERT_TRUE(w.writeRecord(3, point(3.0, 30.0, 0.3)));
  ASSERT_TRUE(w.writeRecord(1, std::vector<std::uint8_t>{'V', 'e', 'x', 'a'}));  // padded
  ASSERT_TRUE(w.writeRecord(2, point(2.0, 20.0, 0.2)));
  ASSERT_TRUE(w.commit()) << w.error();

  DirectFileReader r;
  ASSERT_TRUE(r.open(path, kLen)) << r.error();
  EXPECT_EQ(r.recordCount(), 3);
  std::vector<std::uint8_t> buf(kLen);
  ASSERT_EQ(r.readRecord(2, buf), ReadStatus::Ok);
  EXPECT_EQ(loadValue<double>(buf.data(), Endian::Little), 2.0);
  EXPECT_EQ(loadValue<double>(buf.data() + 8, Endian::Little), 20.0);
  ASSERT_EQ(r.readRecord(1, buf), ReadStatus::Ok);
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 4), "Vexa");
  EXPECT_EQ(buf[23], 0);
  ASSERT_EQ(r.readRecord(3, buf), ReadStatus::Ok);
  EXPECT_EQ(loadValue<double>(buf.data() + 16, Endian::Little), 0.3);
  EXPECT_EQ(r.readRecord(4, buf), ReadStatus::EndOfFile);
}

TEST(DirectFile, ShortLastRecordIsEndOfFile) {
  test::TempDir dir;
  const std::string path = dir.write("cut.vxbin", std::string(kLen + 10, 'x'));
  DirectFileReader r;
  ASSERT_TRUE(r.open(path, kLen));
  EXPECT_EQ(r.recordCount(), 1);
  std::vector<std::uint8_t> buf(kLen);
  EXPECT_EQ(r.readRecord(1, buf), ReadStatus::Ok);
  EXPECT_EQ(r.readRecord(2, buf), ReadStatus::EndOfFile);
}

TEST(DirectFile, OversizedRecordIsRefusedAndNothingIsWritten) {
  test::TempDir dir;
  const std::string path = dir.write("old.vxbin", "old");
  DirectFileWriter w;
  ASSERT_TRUE(w.begin(path, 4));
  EXPECT_FALSE(w.writeRecord(1, std::vector<std::uint8_t>(5, 1)));
  EXPECT_FALSE(w.error().empty());
  EXPECT_FALSE(w.commit());
  EXPECT_EQ(test::readAll(path), "old");
  EXPECT_EQ(dir.entries().size(), 1u);
}

}  // namespace
}  // namespace vexa
