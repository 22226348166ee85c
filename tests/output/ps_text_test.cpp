#include <gtest/gtest.h>

#include <vector>

#include "output/ps_text.h"
#include "ps_test_util.h"

namespace vexa {
namespace {

class PsTextTest : public test::PsTest {};

TEST_F(PsTextTest, TextLines) {
  const float hgt = 10 * 0.6f / 2.8346457f;
  const auto lines = drawn([&] { SRENDER(1.5f, 2.0f, hgt, "x<U>2</U>", 90.0f, 9, 0.5f); });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " gsave",
                       "  1.5  inch  2  inch translate",
                       "  90  rotate",
                       " 0 0 moveto",
                       " /cfont currentfont def",
                       " /setbasefont{  10 ",
                       "  Setf /fak 1.0 def} bind def",
                       " /setnsma{0.6  10 ",
                       "   mul Setf /fak 0.6 def} bind def",
                       " /setnti  { fak  10 ",
                       "  mul  Setf} bind def",
                       " /setgreek{/Symbol      findfont fak  10 ",
                       "  mul scalefont setfont} bind def",
                       " /ulift  10  0.5 mul def",
                       " /dlift  10  0.2 mul def",
                       " /isp    10  0.1 mul def",
                       " (x<U>2</U>!)",
                       "  0.5  shows",
                       " grestore",
                   }));
}

TEST_F(PsTextTest, TextIsCutAtNAndEscapedButNotSqueezed) {
  struct Case {
    const char* what;
    std::string text;
    int n;
    std::string line;
  };
  const Case cases[] = {
      {"parentheses and backslash escaped", "a(b)\\c", 7, " (a\\(b\\)\\\\c!)"},
      {"blanks kept", "a   b", 5, " (a   b!)"},
      {"cut at N", "abcdef", 3, " (abc!)"},
      {"80 characters in a line of 84", std::string(80, 'w'), 80,
       " (" + std::string(80, 'w') + "!)"},
      {"Latin-1 bytes pass", "\xe5ngstr\xf6m", 8, " (\xe5ngstr\xf6m!)"},
      {"the Greek face writes the Symbol font's codes, escaped as any",
       "<G>\xce\xbb\xc3\x85\xe2\x88\x9e\xe2\x88\xb4\xe5\x85\x89</G>\xc3\x85", 22,
       " (<G>l\xc5\xa5\\\\?</G>\xc5!)"},
      {"a script size leaves the Greek face", "<G>\xc3\xbf<U>\xc3\xbf</U>\xc3\xbf</G>", 20,
       " (<G>?<U>\xff</U>\xff</G>!)"},
  };
  for (const Case& c : cases) {
    const auto lines = drawn([&] { SRENDER(0, 0, 4, c.text, 0, c.n, 0); });
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[16], c.line) << c.what;
  }
}

TEST_F(PsTextTest, TextProceduresFollowThePageSetUp) {
  const auto lines = test::splitLines(writeFile("t.ps", [] {}));
  const auto first = std::find(lines.begin(), lines.end(), " /indp 0 def");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(*(first - 1), " 18.00 0.00 translate");
  EXPECT_EQ(lines.end() - first, 56 + 4);
  EXPECT_EQ(*(first + 14), "  bind def");
  EXPECT_EQ(*(first + 55), " } bind def");
}

}  // namespace
}  // namespace vexa
