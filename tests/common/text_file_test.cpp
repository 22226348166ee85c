#include "common/text_file.h"

#include "common/free_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <string_view>
#include <vector>

#include "temp_dir.h"
#include "tests/repeated_text.h"

namespace vexa {
namespace {

TEST(TextReader, LinesAreCutAt256AndTheCutIsReported) {
  test::TempDir dir;
  const std::string l256(256, 'a');
  const std::string l257 = std::string(256, 'b') + "c";
  const std::string path = dir.write(
      "lines.txt", "short\r\n" + l256 + "\n" + l256 + "\r\n" + l257 + "\n" + std::string(1000, 'd') +
                       "\n\nlast without end");
  struct Expect {
    const char* what;
    LineStatus status;
    std::string line;
  } cases[] = {
      {"CR LF removed", LineStatus::Ok, "short"},
      {"exactly 256", LineStatus::Ok, l256},
      {"256 with CR LF", LineStatus::Ok, l256},
      {"257 cut", LineStatus::Cut, std::string(256, 'b')},
      {"1000 cut", LineStatus::Cut, std::string(256, 'd')},
      {"empty line", LineStatus::Ok, ""},
      {"last line without end", LineStatus::Ok, "last without end"},
      {"end of file", LineStatus::EndOfFile, ""},
      {"still end of file", LineStatus::EndOfFile, ""},
  };
  TextReader r;
  ASSERT_TRUE(r.open(path)) << r.error();
  for (const Expect& c : cases) {
    std::string line = "junk";
    EXPECT_EQ(r.readLine(line), c.status) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
  }
  EXPECT_EQ(r.lineNumber(), 7);
  ASSERT_TRUE(r.rewind());
  std::string line;
  EXPECT_EQ(r.readLine(line), LineStatus::Ok);
  EXPECT_EQ(line, "short");
}

using test::repeated;

// A cut never splits a letter: the letter that would reach past the limit goes whole, in a
// line read as a copy and as a view alike. A reader may ask for a longer line.
TEST(TextReader, ACutFallsBetweenWholeLetters) {
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
  const struct {
    const char* what;
    std::size_t limit;
    std::string written;
    LineStatus status;
    std::string read;
  } cases[] = {
      {"a and 65 clefs, 261 bytes", 256, "a" + repeated(clef, 65), LineStatus::Cut, "a" + repeated(clef, 63)},
      {"a and 64 clefs, 257 bytes", 256, "a" + repeated(clef, 64), LineStatus::Cut, "a" + repeated(clef, 63)},
      {"a 4-byte letter from byte 255", 256, std::string(254, 'a') + clef, LineStatus::Cut, std::string(254, 'a')},
      {"a 4-byte letter from byte 256", 256, std::string(255, 'a') + clef, LineStatus::Cut, std::string(255, 'a')},
      {"a 2-byte letter across 256", 256, std::string(255, 'a') + "é", LineStatus::Cut, std::string(255, 'a')},
      {"a 3-byte letter across 256", 256, std::string(254, 'a') + "€x", LineStatus::Cut, std::string(254, 'a')},
      {"a 3-byte letter ending at 256", 256, std::string(253, 'a') + "€x", LineStatus::Cut,
       std::string(253, 'a') + "€"},
      {"a 4-byte letter ending at 256 with CR LF", 256, std::string(252, 'a') + clef + "\r", LineStatus::Ok,
       std::string(252, 'a') + clef},
      {"a stray Latin-1 byte at 256 is a letter", 256, std::string(255, 'a') + "\xE9\x80x", LineStatus::Cut,
       std::string(255, 'a') + "\xE9"},
      {"a and 65 clefs in 320 bytes", 320, "a" + repeated(clef, 65) + "\r", LineStatus::Ok, "a" + repeated(clef, 65)},
      {"80 clefs in 320 bytes", 320, repeated(clef, 80), LineStatus::Ok, repeated(clef, 80)},
      {"a and 80 clefs in 320 bytes", 320, "a" + repeated(clef, 80), LineStatus::Cut, "a" + repeated(clef, 79)},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // After a first line the block is read ahead: the view points into it.
    const std::string path = dir.write("letters.txt", "first\n" + c.written + "\nnext\n");
    TextReader copies(c.limit), views(c.limit);
    ASSERT_TRUE(copies.open(path));
    ASSERT_TRUE(views.open(path));
    std::string copy, storage;
    std::string_view view;
    ASSERT_EQ(copies.readLine(copy), LineStatus::Ok);
    ASSERT_EQ(views.readLine(view, storage), LineStatus::Ok);
    EXPECT_EQ(copies.readLine(copy), c.status);
    EXPECT_EQ(copy, c.read);
    EXPECT_EQ(views.readLine(view, storage), c.status);
    EXPECT_EQ(view, c.read);
    EXPECT_EQ(copies.readLine(copy), LineStatus::Ok);
    EXPECT_EQ(copy, "next");
  }
}

// A text in a file, open in two readers that go through it side by side.
struct TwoReaders {
  explicit TwoReaders(const std::string& text) {
    const std::string path = dir.write("lines.txt", text);
    EXPECT_TRUE(first.open(path));
    EXPECT_TRUE(second.open(path));
  }
  test::TempDir dir;
  TextReader first, second;
};

TEST(TextReader, ViewsReadTheSameLinesAsCopies) {
  // Forms near the cut and the CR, repeated past several blocks so that lines straddle them.
  const std::string forms[] = {"1 2 3", "", "\r", " \t ", std::string(255, 'a') + "\r",
                               std::string(256, 'b') + "\r", std::string(257, 'c') + "\r",
                               std::string(256, 'd'), std::string(257, 'e'), std::string(300, 'f'),
                               "x\ry", "\r\r", std::string(1000, ' ') + "g"};
  std::string text;
  for (int k = 0; text.size() < 300'000; ++k) text += forms[k % std::size(forms)] + std::string(k % 3, 'h') + "\n";
  text += "last without end\r";
  TwoReaders two(text);
  TextReader& copies = two.first;
  TextReader& views = two.second;
  for (int n = 1;; ++n) {
    std::string copy, storage;
    std::string_view view;
    const LineStatus a = copies.readLine(copy);
    ASSERT_EQ(views.readLine(view, storage), a) << "line " << n;
    ASSERT_EQ(view, copy) << "line " << n;
    ASSERT_EQ(views.lineNumber(), copies.lineNumber());
    ASSERT_EQ(views.bytesLeft(), copies.bytesLeft()) << "line " << n;
    if (a == LineStatus::EndOfFile) break;
  }
}

TEST(TextReader, PlainRowsReadTheSameLinesAndValuesAsLineByLine) {
  // Plain lines with others between them, past several blocks; CR LF on some.
  const std::string forms[] = {"400.0100 1234.567", "  -1.5\t+2.25 7", "1e5 2", "1 2\r", "", "3*1 2",
                               ".5 5.", std::string(70, ' ') + "1 2", "8 9 x"};
  std::string text;
  for (int k = 0; text.size() < 300'000; ++k) text += forms[(k * 7 / 5) % std::size(forms)] + "\n";
  text += "3 4";
  TwoReaders two(text);
  TextReader& lines = two.first;
  TextReader& rows = two.second;
  std::vector<double> a(2), b(2);
  std::size_t straight = 0;
  for (int n = 1;; ++n) {
    std::string line;
    const LineStatus s = lines.readLine(line);
    double* const at[] = {&b[0], &b[1]};
    if (rows.readPlainRows(2, at, 1) == 1) {
      ++straight;
      ASSERT_EQ(s, LineStatus::Ok) << "line " << n;
      ASSERT_TRUE(readList(line, std::span<double>(a)).ok()) << "line " << n;
      for (int k = 0; k < 2; ++k)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a[k]), std::bit_cast<std::uint64_t>(b[k])) << "line " << n;
    } else {
      std::string other;
      ASSERT_EQ(rows.readLine(other), s) << "line " << n;
      ASSERT_EQ(other, line) << "line " << n;
    }
    ASSERT_EQ(rows.lineNumber(), lines.lineNumber());
    ASSERT_EQ(rows.bytesLeft(), lines.bytesLeft()) << "line " << n;
    if (s == LineStatus::EndOfFile) break;
  }
  EXPECT_GT(straight, 10'000u);
}

TEST(TextReader, BytesLeftCountFromTheLastLineRead) {
  test::TempDir dir;
  const std::string text = "first\r\n" + std::string(70000, 'x') + "\nlast";
  TextReader r;
  ASSERT_TRUE(r.open(dir.write("left.txt", text)));
  EXPECT_EQ(r.bytesLeft(), static_cast<std::int64_t>(text.size()));
  std::string line;
  r.readLine(line);
  EXPECT_EQ(r.bytesLeft(), static_cast<std::int64_t>(text.size() - 7));
  r.readLine(line);  // past the first block read
  EXPECT_EQ(r.bytesLeft(), 4);
  r.readLine(line);
  EXPECT_EQ(r.bytesLeft(), 0);
}

TEST(TextReader, EndOfFileAndErrorAreDistinct) {
  test::TempDir dir;
  TextReader empty;
  ASSERT_TRUE(empty.open(dir.write("empty.txt", "")));
  std::string line;
  EXPECT_EQ(empty.readLine(line), LineStatus::EndOfFile);

  TextReader missing;
  EXPECT_FALSE(missing.open(dir.file("missing.txt")));
  EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
  EXPECT_EQ(missing.readLine(line), LineStatus::Error);

  TextReader directory;
  EXPECT_FALSE(directory.open(dir.path()));
  EXPECT_EQ(directory.readLine(line), LineStatus::Error);
}

TEST(TextWriter, CreateReplacesAndAppendAdds) {
  test::TempDir dir;
  const std::string path = dir.write("run.log", "old content\n");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(path, OpenMode::CreateOrReplace)) << w.error();
    EXPECT_TRUE(w.writeLine("first"));
    EXPECT_TRUE(w.close());
  }
  EXPECT_EQ(test::readAll(path), "first\n");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(path, OpenMode::Append));
    EXPECT_TRUE(w.writeLine("second"));
    EXPECT_TRUE(w.close());
  }
  EXPECT_EQ(test::readAll(path), "first\nsecond\n");
  TextWriter w;
  ASSERT_TRUE(w.open(dir.file("new.log"), OpenMode::Append));
  EXPECT_TRUE(w.close());
  EXPECT_EQ(test::readAll(dir.file("new.log")), "");
}

TEST(TextWriter, SecondWriterDenyingWritesIsRefused) {
  test::TempDir dir;
  const std::string path = dir.write("peaks.peak", "line 1\n");
  TextWriter first;
  ASSERT_TRUE(first.open(path, OpenMode::Append, Share::DenyWrite));
  TextWriter second;
  EXPECT_FALSE(second.open(path, OpenMode::CreateOrReplace, Share::DenyWrite));
  EXPECT_EQ(second.openStatus(), OpenStatus::Locked);
  EXPECT_TRUE(first.close());
  EXPECT_EQ(test::readAll(path), "line 1\n");
}

TEST(TextWriter, WritingIntoAMissingDirectoryFails) {
  test::TempDir dir;
  TextWriter w;
  EXPECT_FALSE(w.open(dir.file("no/such/dir/x.log"), OpenMode::CreateOrReplace));
  EXPECT_EQ(w.openStatus(), OpenStatus::NotFound);
  EXPECT_NE(w.error().find("x.log"), std::string::npos);
  EXPECT_FALSE(w.writeLine("lost"));
}

}  // namespace
}  // namespace vexa
