#include "calcspec/decoders.h"

#include <gtest/gtest.h>

#include "line_lists.h"

// The three decoders on small line lists: what they keep, where they stop, which line they
// name when a line does not read.

namespace vexa {
namespace {

using test::cowanFile;
using test::cowanLine;
using test::htransLine;
using Lines = std::vector<std::string>;
using Values = std::vector<double>;

CspRange range(double lo, double hi) { return {false, lo, hi}; }

TEST(FreeFormatDecoder, BlankLinesAnywhereGiveExactlyThePairs) {
  const CspDecoded d = decodeFreeFormat(linesOf({"", "410 1000", "", "422, 2500 extra", "423.5", "800", "", ""}), {});
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{410, 422, 423.5}));
  EXPECT_EQ(d.i, (Values{1000, 2500, 800}));
}

TEST(FreeFormatDecoder, Failures) {
  struct Case {
    const char* name;
    Lines file;
    CspRange range;
    int status, line;
  };
  const Case cases[] = {
      {"text header", {"position intensity", "410 1000"}, {}, -1, 1},
      {"nan", {"410 1000", "nan 5"}, {}, -1, 2},
      {"overflow", {"410 1000", "422 2500", "1e999 5"}, {}, -1, 3},
      {"nan in range", {"410 1000", "nan 5"}, range(0, 1000), -1, 2},
      {"range above all", {"410 1000", "422 2500"}, range(500, 600), -2, 0},
      {"empty file", {}, {}, -2, 0},
      {"only blank lines", {"", "  ", ""}, {}, -2, 0},
  };
  for (const Case& c : cases) {
    const CspDecoded d = decodeFreeFormat(linesOf(c.file), c.range);
    EXPECT_EQ(d.status, c.status) << c.name;
    EXPECT_EQ(d.errorLine, c.line) << c.name;
    EXPECT_TRUE(d.x.empty()) << c.name;
  }
}

TEST(FreeFormatDecoder, RangeSkipsBelowAndEndsAbove) {
  const CspDecoded d = decodeFreeFormat(linesOf({"1 1", "5 2", "6 3", "9 4", "5.5 5"}), range(4, 8));
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{5, 6}));
  EXPECT_EQ(d.i, (Values{2, 3}));
}

TEST(CowanDecoder, Header) {
  const Lines data = {cowanLine(3, 7, 25000, 400, 0.1, 1e5), ""};
  for (const char* words : {"E      J   CONF", "e      j   conf"}) {
    Lines f = {"title", test::cowanHeader(words), "---"};
    f.insert(f.end(), data.begin(), data.end());
    const CspDecoded d = decodeCowan(linesOf(f), {});
    EXPECT_EQ(d.status, 0) << words;
    EXPECT_EQ(d.x, (Values{400})) << words;
    EXPECT_EQ(d.i, (Values{1e5})) << words;
  }
  Lines other = {"title", test::cowanHeader("E     J    CONF"), "---"};
  other.insert(other.end(), data.begin(), data.end());
  const CspDecoded d = decodeCowan(linesOf(other), {});
  EXPECT_EQ(d.status, -1);
  EXPECT_TRUE(d.noHeader);
}

TEST(CowanDecoder, WavelengthRangeSkipsAboveAndStopsBelow) {
  Lines data;
  for (double w : {450.0, 401.0, 380.0, 310.0, 299.0, 350.0}) data.push_back(cowanLine(1, 2, 1e7 / w, w, 0.5, w));
  CowanChoice c;
  c.range = range(300, 400);
  const CspDecoded d = decodeCowan(linesOf(cowanFile(data)), c);
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{380, 310}));
}

TEST(CowanDecoder, WaveNumbersAndGfFromTheirColumns) {
  const Lines data = {cowanLine(1, 2, 100.5, 900, 0.25, 7), cowanLine(1, 2, 200.5, 800, 0.75, 8),
                      cowanLine(1, 2, 300.5, 700, 0.5, 9)};
  CowanChoice c;
  c.wavelength = false;
  c.gA = false;
  c.range = range(150, 250);
  const CspDecoded d = decodeCowan(linesOf(cowanFile(data)), c);
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{200.5}));
  EXPECT_EQ(d.i, (Values{0.75}));
}

TEST(CowanDecoder, ConfigurationsInTheirOrder) {
  const Lines data = {cowanLine(3, 7, 1, 500, 1, 10), cowanLine(7, 3, 1, 400, 1, 20),
                      cowanLine(3, 7, 1, 300, 1, 30)};
  CowanChoice c;
  c.allConfigurations = false;
  c.lowConf = 3;
  c.highConf = 7;
  const CspDecoded d = decodeCowan(linesOf(cowanFile(data)), c);
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.i, (Values{10, 30}));
}

TEST(CowanDecoder, OnlyTheFirst5000Lines) {
  Lines data;
  for (int k = 0; k < 6000; ++k) data.push_back(cowanLine(1, 2, 1, 6000.0 - k, 1, k));
  const CspDecoded d = decodeCowan(linesOf(cowanFile(data)), {});
  ASSERT_EQ(d.status, 0);
  EXPECT_TRUE(d.tooMany);
  ASSERT_EQ(d.x.size(), 5000u);
  EXPECT_EQ(d.i.back(), 4999);
}

TEST(CowanDecoder, Failures) {
  const std::string good = cowanLine(1, 2, 1, 500, 1, 10);
  std::string blankGA = good;
  test::put(blankGA, 115, 123, "");
  std::string nanGA = good;
  test::put(nanGA, 115, 123, "nan");
  struct Case {
    const char* name;
    Lines file;
    int status, line;
  };
  const Case cases[] = {
      {"no final blank line", cowanFile({good, good}, false), -1, 3},
      {"header only", {"title", test::cowanHeader()}, -1, 1},
      {"blank gA", cowanFile({good, blankGA}), -1, 2},
      {"nan gA", cowanFile({nanGA}), -1, 1},
      {"no header", {"title", "data"}, -1, 0},
      {"nothing taken", cowanFile({}), -2, 0},
  };
  for (const Case& c : cases) {
    const CspDecoded d = decodeCowan(linesOf(c.file), {});
    EXPECT_EQ(d.status, c.status) << c.name;
    EXPECT_EQ(d.errorLine, c.line) << c.name;
    EXPECT_TRUE(d.x.empty()) << c.name;
  }
}

TEST(HtransDecoder, OnlyTransitionLines) {
  const Lines f = {"HTRANS", "  no colon here", "   :not", htransLine(410, "1000"), "x", htransLine(422, "2500")};
  const CspDecoded d = decodeHtrans(linesOf(f), {});
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{410, 422}));
  EXPECT_EQ(d.i, (Values{1000, 2500}));
}

TEST(HtransDecoder, FirstPositionAboveTheRangeEnds) {
  const Lines f = {htransLine(1, "1"), htransLine(5, "2"), htransLine(9, "3"), htransLine(6, "4")};
  const CspDecoded d = decodeHtrans(linesOf(f), range(4, 8));
  ASSERT_EQ(d.status, 0);
  EXPECT_EQ(d.x, (Values{5}));
}

TEST(HtransDecoder, Failures) {
  struct Case {
    const char* name;
    Lines file;
    CspRange range;
    int status, line;
  };
  const Case cases[] = {
      {"blank intensity", {"title", htransLine(410, "1"), htransLine(420, "")}, {}, -1, 3},
      {"1e999 intensity", {htransLine(410, "1e999")}, {}, -1, 1},
      {"nan position in range", {"t", htransLine(410, "1"), "  17:              nan"}, range(0, 500), -1, 3},
      {"no transitions", {"title", "text"}, {}, -2, 0},
      {"none in range", {htransLine(410, "1")}, range(500, 600), -2, 0},
  };
  for (const Case& c : cases) {
    const CspDecoded d = decodeHtrans(linesOf(c.file), c.range);
    EXPECT_EQ(d.status, c.status) << c.name;
    EXPECT_EQ(d.errorLine, c.line) << c.name;
  }
}

}  // namespace
}  // namespace vexa
