#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <vector>

#include "output/ps_dash.h"
#include "output/ps_number.h"
#include "output/ps_text.h"
#include "ps_test_util.h"
#include "tests/common/other_user.h"

namespace vexa {
namespace {

using test::readFile;
using test::splitLines;

class PsFileTest : public test::PsTest {};

// The small portrait plot of the golden file: a circle, a curve, a dashed
// curve, Times-Roman, a markup text and a number.
void smallPlot() {
  CIRCLE(50, 50, 10, true);
  const std::vector<float> x{10, 60, 110}, y{20, 40, 20};
  DRWCRV(x, y, 0.3f, false);
  const std::vector<float> dx{10, 40}, dy{100, 100};
  DSHCRV(dx, dy, 10.0, 10.0, 0.0f);
  SETFNT(33);
  SRENDER(1.0f, 5.0f, 12 * 0.6f / 2.8346457f, "x<U>2</U> <G>l</G>", 0.0f, 18, 0.0f);
  QUVNUM(20, 30, 4, 12.345f, 0, 2, 1);
}

TEST_F(PsFileTest, GoldenPortraitPlot) {
  const std::string file = writeFile("small.ps", smallPlot);
  const std::string expected = readFile(std::filesystem::path(VEXA_TEST_DATA) / "small_portrait.ps");
  const auto got = splitLines(file);
  const auto want = splitLines(expected);
  ASSERT_FALSE(want.empty());
  // The title holds the path of the test's own directory, cut to 80 characters.
  ASSERT_GT(got.size(), 2u);
  EXPECT_EQ(got[1], "%%Title: " + path("small.ps").string().substr(0, 80));
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    if (i == 1) continue;
    ASSERT_LT(i, got.size());
    ASSERT_LT(i, want.size());
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  }
  EXPECT_EQ(file.find('\r'), std::string::npos);
  EXPECT_EQ(file.back(), '\n');
}


TEST_F(PsFileTest, LandscapeDiffersOnlyByRotationAndSecondOriginMove) {
  const auto portrait = splitLines(writeFile("p.ps", smallPlot, true));
  const auto landscape = splitLines(writeFile("l.ps", smallPlot, false));
  ASSERT_EQ(landscape.size(), portrait.size() + 1);
  const auto rotate = std::find(landscape.begin(), landscape.end(), "90 rotate 0 -8.5 inch translate");
  ASSERT_NE(rotate, landscape.end());
  EXPECT_EQ(*(rotate - 1), " 0.000 0.000 0.000 Sc");
  const auto at = static_cast<std::size_t>(rotate - landscape.begin());
  for (std::size_t i = 2; i < portrait.size(); ++i) {
    const std::string& l = landscape[i < at ? i : i + 1];
    if (i == at + 2) {
      EXPECT_EQ(portrait[i], " 18.00 0.00 SM");
      EXPECT_EQ(l, " 0.00 18.00 SM");
    } else if (i == at + 3) {
      EXPECT_EQ(portrait[i], " 18.00 0.00 translate");
      EXPECT_EQ(l, " 0.00 18.00 translate");
    } else {
      EXPECT_EQ(l, portrait[i]) << "line " << i + 1;
    }
  }
}

TEST_F(PsFileTest, DefaultNameIsWrittenAgainByASecondOpen) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  ASSERT_TRUE(PSINIT(true).ok());
  CIRCLE(1, 1, 1, false);
  ASSERT_TRUE(YRPLOT(0, 0, 999).ok());
  const std::string first = readFile(dir_ / "psplot.ps");
  ASSERT_TRUE(PSINIT(true).ok());
  ASSERT_TRUE(YRPLOT(0, 0, 999).ok());
  const std::string second = readFile(dir_ / "psplot.ps");
  std::filesystem::current_path(previous);
  EXPECT_NE(first.find("%%Title: psplot.ps\n"), std::string::npos);
  EXPECT_NE(first.find(" C stroke\n"), std::string::npos);
  EXPECT_EQ(second.find(" C stroke\n"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(PsFileTest, LongNameGivesAShortTitleButTheWholeFileName) {
  std::string name(100 - 3, 'n');
  name += ".ps";
  const std::string full = path(name).string();
  ASSERT_GT(full.size(), 100u);
  NEWDEV(full + "   ");
  ASSERT_TRUE(PSINIT(true).ok());
  ASSERT_TRUE(YRPLOT(0, 0, 999).ok());
  const auto lines = splitLines(readFile(full));
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[1], "%%Title: " + full.substr(0, 80));
  EXPECT_EQ(lines.back(), "%%EOF");
  EXPECT_EQ(lines[lines.size() - 2], "%%Pages: 1");
  EXPECT_EQ(lines[2], "%%CreationDate: 20240307 09:05:03");
}

TEST_F(PsFileTest, FillerSqueezesBlanksOutsideStrings) {
  struct Case {
    const char* what;
    std::string line;
    std::string written;
  };
  const Case cases[] = {
      {"blanks between words", "    1.000   1.000  scale", " 1.000 1.000 scale"},
      {"blanks inside a string", "(a  b)   show", "(a  b) show"},
      {"escaped parenthesis keeps the string open", "(a\\)  b)   x", "(a\\)  b) x"},
      {"bytes above 127 and control codes dropped", "(\xe9t\xe9)\t x", "(t) x"},
      {"all blank", "", ""},
  };
  for (const Case& c : cases) {
    const auto lines = drawn([&] {
      records().psstate.setLine(c.line);
      FILLER();
    });
    EXPECT_EQ(lines, std::vector<std::string>{c.written}) << c.what;
  }
}

TEST_F(PsFileTest, FactorUndoesThePreviousScale) {
  const auto lines = drawn([] {
    FACTOR(2.0f);
    FACTOR(0.5f);
  });
  EXPECT_EQ(lines, (std::vector<std::string>{" 1.000 1.000 scale", " 2.000 2.000 scale",
                                             " 0.500 0.500 scale", " 0.500 0.500 scale"}));
}

TEST_F(PsFileTest, LengthAndBlankStripping) {
  EXPECT_EQ(LENSTR("ab c  ", 6), 4);
  EXPECT_EQ(LENSTR("ab c  ", 2), 2);
  EXPECT_EQ(LENSTR("    ", 4), 0);
  EXPECT_EQ(BLKSTP("  1.5 E+0 3 "), "1.5E+03");
}

TEST_F(PsFileTest, EndWithoutAnOpenFileIsReported) {
  EXPECT_NE(YRPLOT(0, 0, 999).error.find("not open"), std::string::npos);
  NEWDEV(path("once.ps").string());
  ASSERT_TRUE(PSINIT(true).ok());
  EXPECT_TRUE(YRPLOT(0, 0, 999).ok());
  EXPECT_NE(YRPLOT(0, 0, 999).error.find("not open"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// As root the attempts run with another user's file rights, in a folder those rights reach.
TEST_F(PsFileTest, FileThatCannotBeCreatedGivesAStatusAndNoFile) {
  struct Case {
    const char* what;
    std::filesystem::path dir;
    const char* reason;
  };
  test::OtherUserDir scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::filesystem::path locked = scratch.file("locked");
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  const std::filesystem::path missing = scratch.file("missing");
  const std::filesystem::path plainFile = scratch.file("plain");
  std::ofstream(plainFile) << "x";
  const Case cases[] = {
      {"read-only directory", locked, "Permission denied"},
      {"missing directory", missing, "No such file or directory"},
      {"a file in place of the directory", plainFile, "Not a directory"},
  };
  for (const Case& c : cases) {
    const std::string target = (c.dir / "plot.ps").string();
    NEWDEV(target);
    PsStatus status;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok()) << "cannot test without the file rights of root";
      status = PSINIT(true);
    }
    EXPECT_FALSE(status.ok()) << c.what;
    EXPECT_NE(status.error.find(target), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(c.reason), std::string::npos) << status.error;
    // Later calls write nothing and the end finds no open file.
    CIRCLE(1, 1, 1, true);
    EXPECT_NE(YRPLOT(0, 0, 999).error.find("not open"), std::string::npos) << c.what;
  }
  // A blank name opens nothing, here or anywhere else.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  NEWDEV("   ");
  const PsStatus blank = PSINIT(true);
  std::filesystem::current_path(previous);
  EXPECT_NE(blank.error.find("No name"), std::string::npos) << blank.error;
  EXPECT_NE(YRPLOT(0, 0, 999).error.find("not open"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));

  EXPECT_TRUE(std::filesystem::is_empty(locked));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(readFile(plainFile), "x");
}

TEST_F(PsFileTest, FailureMidwayKeepsTheOldFile) {
  const auto target = path("plot.ps");
  const std::string old = writeFile("plot.ps", [] { CIRCLE(1, 1, 1, true); });
  // Files of this process cannot grow past 3000 bytes while the plot is written.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 3000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  NEWDEV(target.string());
  const PsStatus opened = P_PSINIT(true);
  for (int i = 0; i < 200; ++i) CIRCLE(float(i), 1, 1, false);
  const PsStatus status = YRPLOT(0, 0, 999);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(opened.ok()) << opened.error;
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error.find(target.string()), std::string::npos) << status.error;
  EXPECT_NE(status.error.find("File too large"), std::string::npos) << status.error;
  EXPECT_EQ(readFile(target), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
}  // namespace vexa
