#include "input/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

TEST(TextLines, NumbersOnCutLines) {
  struct Row {
    const char* name;
    std::string line;
    std::size_t n;
    NumberRead result;
  } rows[] = {
      {"short line", "1 2", 2, NumberRead::Ok},
      {"too few", "1", 2, NumberRead::Short},
      {"not a number", "1 x", 2, NumberRead::Bad},
      {"number across column 256", std::string(250, ' ') + "1 123456789", 2, NumberRead::Bad},
      {"wanted value past column 256", std::string(254, ' ') + "1" + std::string(10, ' ') + "2", 2,
       NumberRead::Bad},
      {"values before the cut", "1 2 " + std::string(250, ' ') + "77777777", 2, NumberRead::Ok},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::istringstream in(row.line + "\r\n");
    StreamLines src(in);
    std::string line;
    const InputLine st = src.readLine(line);
    EXPECT_EQ(st, row.line.size() > 256 ? InputLine::Cut : InputLine::Ok);
    std::vector<double> v;
    EXPECT_EQ(readNumbers(line, st, row.n, v), row.result);
  }
}

// A stream tells the bytes left as a file does: the readers bound the counts they allocate by it.
TEST(TextLines, FileAndStreamAgree) {
  const test::TempDir dir;
  const std::string path = dir.file("lines.dat");
  const std::string text = "a b\r\n" + std::string(300, '7') + "\n\nlast";
  std::ofstream(path, std::ios::binary) << text;
  TextReader file;
  ASSERT_TRUE(file.open(path));
  FileLines fromFile(file);
  std::istringstream in(text);
  StreamLines fromStream(in);
  for (int pass = 0; pass < 2; ++pass) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(fromFile.bytesLeft(), fromStream.bytesLeft()) << k;
      std::string a, b;
      const InputLine sa = fromFile.readLine(a);
      const InputLine sb = fromStream.readLine(b);
      EXPECT_EQ(sa, sb) << k;
      EXPECT_EQ(a, b) << k;
    }
    ASSERT_TRUE(fromFile.rewind());
    ASSERT_TRUE(fromStream.rewind());
  }
  file.close();
}

}  // namespace
}  // namespace vexa
