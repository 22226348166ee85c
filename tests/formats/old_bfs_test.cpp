// The Old BFS header layouts PAN and PAO: the words, title and point count they give, where
// they leave the file, and the one message for every file they cannot take.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "formats/old_bfs.h"

namespace vexa {
namespace {

std::vector<std::string> fixtureLines(const std::string& name) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/input/data/maps/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\n";
  return t;
}

std::string pairOf(std::int32_t w) {
  return {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF)};
}

struct Read {
  BfsWords IH;
  BfsValues R;
  int IUNIT = 4;
  std::string TITLE;
  int NPTS = 0;
  std::vector<std::string> messages;
  std::string nextLine;  // the line after the layout
};

Read read(const std::string& text, Read r = {}) {
  BfsLines lines = memoryBfsLines(text);
  r.messages.clear();
  GETSET(r.IH, r.R, r.IUNIT, r.TITLE, r.NPTS, lines, [&r](std::string_view c, std::string_view t) {
    r.messages.push_back(std::string(c) + ": " + std::string(t));
  });
  lines.next(r.nextLine);
  return r;
}

const std::vector<std::string> kRefused = {"Error reading BFS header block: This is not a BFS data file!"};

TEST(OldBfs, PanLayout) {
  const Read r = read(joined(fixtureLines("bfs_pan.dat")));
  ASSERT_TRUE(r.messages.empty());
  EXPECT_EQ(r.IUNIT, 4);
  EXPECT_EQ(r.NPTS, 4) << "IH(11), the first integer of line 5";
  EXPECT_EQ(r.IH(1), 30);
  EXPECT_EQ(r.IH(33), 92);
  EXPECT_EQ(pairOf(r.IH(34)), "AB");
  EXPECT_EQ(static_cast<std::uint32_t>(r.IH(34)) >> 16, 0x2020u) << "blanks after the two characters";
  EXPECT_EQ(r.IH(35), 94);
  EXPECT_EQ(r.IH(70), 164);
  EXPECT_EQ(r.TITLE, std::string("PAN title in columns 1-60").append(35, ' '));
  EXPECT_FLOAT_EQ(r.R(2), 1.5f);
  EXPECT_FLOAT_EQ(r.R(100), 148.5f);
  EXPECT_EQ(r.nextLine, "           100.0    50.0    10.0") << "left at the first data line";
}

TEST(OldBfs, PaoLayout) {
  const Read r = read(joined(fixtureLines("bfs_pao.dat")));
  ASSERT_TRUE(r.messages.empty());
  EXPECT_EQ(r.NPTS, 3) << "IH(5), the fourth integer of line 3";
  EXPECT_EQ(pairOf(r.IH(1)), "BF");
  EXPECT_EQ(pairOf(r.IH(28)), "CD");
  EXPECT_EQ(r.IH(30), 30);
  EXPECT_EQ(r.IH(100), 100);
  EXPECT_EQ(r.TITLE, std::string("PAO title in columns 2-61").append(35, ' '));
  EXPECT_FLOAT_EQ(r.R(75), 37.0f);
  EXPECT_EQ(r.nextLine, "           200.0     8.0     1.0");
}

TEST(OldBfs, PanPointCountRightAlignedInLineFive) {
  std::vector<std::string> l = fixtureLines("bfs_pan.dat");
  l[4] = "      42";
  const Read r = read(joined(l));
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.NPTS, 42);
  EXPECT_EQ(r.IH(12), 0) << "blank fields of a short line read as 0";
}

TEST(OldBfs, BfInLineThreeChoosesPaoWhateverFollows) {
  std::vector<std::string> pan = fixtureLines("bfs_pan.dat");
  pan[2].replace(5, 2, "BF");
  EXPECT_EQ(read(joined(pan)).messages, kRefused) << "PAN's title line is no PAO value line";
  std::vector<std::string> pao = fixtureLines("bfs_pao.dat");
  EXPECT_EQ(read(joined(pao)).NPTS, 3);
}

TEST(OldBfs, EveryFileItCannotTakeGetsTheOneMessage) {
  const std::vector<std::string> pan = fixtureLines("bfs_pan.dat");
  const std::vector<std::string> pao = fixtureLines("bfs_pao.dat");
  auto first = [](const std::vector<std::string>& l, std::size_t n) {
    return joined(std::vector<std::string>(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(n)));
  };
  auto patched = [](std::vector<std::string> l, std::size_t k, const std::string& line) {
    l[k] = line;
    return joined(l);
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"two lines", first(pan, 2)},
      {"PAN ending at line 20", first(pan, 20)},
      {"PAN layout without data lines", first(pan, 37)},
      {"PAN NPTS 0", patched(pan, 4, "       0")},
      {"PAN NPTS -3", patched(pan, 4, "      -3")},
      {"PAN NPTS beyond the bytes left", patched(pan, 4, "  999999")},
      {"PAN letters in an integer field", patched(pan, 5, "     abc")},
      {"PAN letters in a value field", patched(pan, 20, "   x")},
      {"PAO ending at line 6", first(pao, 6)},
      {"PAO ending at line 7", first(pao, 7)},
      {"PAO ending at line 24", first(pao, 24)},
      {"PAO NPTS 0", [&] {
         std::vector<std::string> l = pao;
         l[2].replace(25, 6, "     0");
         return joined(l);
       }()},
  };
  for (const auto& c : cases) {
    const Read r = read(c.text);
    EXPECT_EQ(r.messages, kRefused) << c.what;
    EXPECT_EQ(r.IUNIT, -1) << c.what;
  }
}

TEST(OldBfs, ASecondFileKeepsNothingOfTheFirst) {
  const Read pao = read(joined(fixtureLines("bfs_pao.dat")));
  ASSERT_EQ(pao.NPTS, 3);
  std::vector<std::string> l = fixtureLines("bfs_pan.dat");
  const Read cut = read(joined(std::vector<std::string>(l.begin(), l.begin() + 5)), pao);
  EXPECT_EQ(cut.IUNIT, -1);
  EXPECT_EQ(cut.NPTS, 0);
  EXPECT_TRUE(cut.TITLE.empty());
  EXPECT_EQ(cut.IH(41), 0) << "the PAO title";
  EXPECT_EQ(cut.R(1), 0.0f);
  EXPECT_EQ(cut.IH(1), 30) << "the lines read before the end are kept";
}

}  // namespace
}  // namespace vexa
