#include "fit/setfix_lines.h"

#include "common/records.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

class SetFixLines : public ::testing::Test {
 protected:
  void SetUp() override { resetRecords(); }

  // A fitted table of the model: peak i at 10 i with intensity 100 i, widths 0.5 and 0.25.
  static Records& table(int model, int nbcg, int npeak) {
    Records& r = records();
    r.fitstate.IMODEL = model;
    r.fitstate.NBCG = nbcg;
    r.fitstate.NPEAK = npeak;
    r.peaktab.BCGCONST = 12.5;
    for (int i = 1; i <= nbcg; ++i) r.fitstate.BCG(i) = 1234.5678 / i;
    r.peaktab.FWHMC = 0.5;
    r.peaktab.FWHMLC = 0.25;
    for (int i = 1; i <= npeak; ++i) {
      r.peaktab.PKPOS(i) = 10.0 * i;
      r.peaktab.PKINT(i) = 100.0 * i;
      r.peaktab.PKFWHM(i) = 0.5;
      r.peaktab.PKFWHML(i) = 0.25;
    }
    return r;
  }
  static std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
};

TEST_F(SetFixLines, CountOfEveryModel) {
  // B + 1 + 2N, B + 2 + N, B + 3, B + 3N, B + 2N - K + 3, B + 2N + 1, B + 2N + 2, B + 3N + 1, B + 4N
  const struct {
    int model, count;
  } cases[] = {{1, 3 + 1 + 8}, {8, 12}, {3, 3 + 2 + 4}, {4, 3 + 3}, {5, 3 + 12}, {9, 15},
               {6, 3 + 8 - 2 + 3}, {7, 3 + 8 + 1}, {10, 3 + 8 + 2}, {11, 3 + 12 + 1},
               {12, 16}, {13, 3 + 16}, {2, 0}, {20, 0}, {0, 0}};
  for (const auto& c : cases) {
    Records& r = table(c.model, 3, 4);
    r.fixsep.SEP(200) = 2.0;
    EXPECT_EQ(setFixLineCount(r), c.count) << "model " << c.model;
    EXPECT_EQ(setFixLines(r).size(), static_cast<std::size_t>(c.count));
  }
}

TEST_F(SetFixLines, OnePeakOfModelOneWithAConstantBackground) {
  Records& r = table(1, 1, 1);
  const auto lines = setFixLines(r);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(trimmed(lines[0]), "  Bcgr           12.50          1");
  EXPECT_EQ(trimmed(lines[1]), "  FWHM            0.5000        1");
  EXPECT_EQ(trimmed(lines[2]), "  I( 1)         100.00          1");
  EXPECT_EQ(trimmed(lines[3]), "  X( 1)          10.00000       1");
  for (const auto& l : lines) {
    EXPECT_EQ(l.size(), 80u);
    EXPECT_EQ(l[32], '1');
  }
  EXPECT_EQ(setFixTitle(1), "                     Function: Gauss with common FWHM");
  EXPECT_EQ(setFixTitle(6), "    Gauss with common FWHM, fixed separations mixed with free peaks");
}

TEST_F(SetFixLines, FlagAndGroupSizeRoundWithTheWidenedConstants) {
  Records& r = table(1, 1, 1);
  r.fixsep.FIX(2) = 0.9900000001;  // INT(FIX + 0.01): 0 with the widened 0.01, 1 with a double one
  EXPECT_EQ(setFixLines(r)[1][32], '0');
  table(6, 1, 4);
  r.fixsep.SEP(200) = 2.899999999;  // INT(SEP(200) + 0.1): 3 with the widened 0.1
  EXPECT_EQ(setFixGroupSize(r), 3);
}

TEST_F(SetFixLines, AnUnchangedReadRoundsToTheShownDecimals) {
  Records& r = table(1, 3, 1);
  r.peaktab.PKINT(1) = 100.126;
  r.peaktab.PKPOS(1) = 10.1234567;
  const auto lines = setFixLines(r);
  EXPECT_EQ(trimmed(lines[0]), " Bg( 1)       1.23E+03          1");
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_DOUBLE_EQ(r.fitstate.BCG(1), 1230.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(1), 100.13);
  EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(1), 10.12346);
  EXPECT_EQ(r.fitsession.HOLDMODE, 0);
}

TEST_F(SetFixLines, AFixedWidthSetsHoldModeAndAllFreeClearsIt) {
  Records& r = table(1, 1, 1);
  auto lines = setFixLines(r);
  lines[1][32] = '0';
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.fixsep.FIX(2), 0.0);
  EXPECT_EQ(r.fitsession.HOLDMODE, 1);
  lines[1][32] = '1';
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.fitsession.HOLDMODE, 0);
}

TEST_F(SetFixLines, UnreadableLinesKeepWhatWasStoredBefore) {
  const struct {
    const char* what;
    int line;
    const char* text;
  } cases[] = {
      {"a letter in the value", 2, "  I( 1)       1x0.00          1"},
      {"the flag deleted", 2, "  I( 1)       200.00"},
      {"a flag of 0.05", 2, "  I( 1)       200.00          0.05"},
      {"a flag of -1", 2, "  I( 1)       200.00          -1"},
      {"a flag of 2", 2, "  I( 1)       200.00          2"},
      {"an infinite value", 2, "  I( 1)       1e999           1"},
      {"not a number", 2, "  I( 1)       nan             1"},
      {"asterisks", 2, "  I( 1)   *************         1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Records& r = table(1, 1, 1);
    auto lines = setFixLines(r);
    lines[0] = "  Bcgr           20.00          1";
    lines[c.line] = c.text;
    EXPECT_FALSE(readSetFixLines(lines, r));
    EXPECT_EQ(r.peaktab.BCGCONST, 20.0) << "lines before it are stored";
    EXPECT_EQ(r.peaktab.PKINT(1), 100.0);
    EXPECT_EQ(r.fixsep.FIX(3), 1.0);
    rewriteModelLines(r, lines);
    EXPECT_EQ(trimmed(lines[0]), "  Bcgr           20.00          1") << "the background as typed";
    EXPECT_EQ(trimmed(lines[2]), "  I( 1)         100.00          1");
  }
}

TEST_F(SetFixLines, SlashAndSeparatorRules) {
  Records& r = table(3, 1, 2);
  r.fixsep.SEP(1) = 10.0;
  auto lines = setFixLines(r);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(trimmed(lines[4]), "  I( 2)         200.00          1   Separation:    10.00000");
  lines[4] = "  I( 2)       250 /          0   Separation   11.5";  // colon removed
  lines[3] = "  I( 1)  12.5 / 0";
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.peaktab.PKINT(1), 12.5);
  EXPECT_EQ(r.fixsep.FIX(4), 1.0) << "the slash keeps the flag";
  EXPECT_EQ(r.peaktab.PKINT(2), 250.0);
  EXPECT_EQ(r.fixsep.SEP(1), 10.0) << "no colon keeps the separation";
  lines[4] = "  I( 2)       250 1      Separation: 9.75";
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.fixsep.SEP(1), 9.75);
  lines[4] = "  I( 2)       250 1      Separation: x";
  EXPECT_FALSE(readSetFixLines(lines, r));
  EXPECT_EQ(r.fixsep.SEP(1), 9.75);
}

TEST_F(SetFixLines, ModelSixFreePeaksAfterTheSeparator) {
  Records& r = table(6, 1, 4);
  r.fixsep.SEP(200) = 2.0;
  auto lines = setFixLines(r);
  ASSERT_EQ(lines.size(), 1u + 8 - 2 + 3);
  EXPECT_EQ(trimmed(lines[5]), kSetFixSeparator);
  EXPECT_EQ(lines[6].substr(0, 7), "  I( 1)");
  EXPECT_EQ(lines[7].substr(0, 7), "  X( 1)");
  EXPECT_EQ(lines[8].substr(0, 7), "  I( 2)");
  lines[6] = "  I( 1)       333.00          0";
  lines[9] = "  X( 2)       44.5            1";
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.peaktab.PKINT(3), 333.0);
  EXPECT_EQ(r.peaktab.PKPOS(4), 44.5);
  EXPECT_EQ(r.fixsep.FIX(6), 0.0) << "line 7 is parameter 6";
  EXPECT_EQ(r.fitsession.HOLDMODE, 6);
}

TEST_F(SetFixLines, ModelSixGroupLargerThanThePeaksIsCut) {
  Records& r = table(6, 1, 2);
  r.fixsep.SEP(200) = 5.0;
  EXPECT_EQ(setFixGroupSize(r), 2);
  const auto lines = setFixLines(r);
  EXPECT_EQ(lines.size(), 1u + 4 - 2 + 3);
  EXPECT_EQ(trimmed(lines.back()), kSetFixSeparator);
}

TEST_F(SetFixLines, VoigtWidthsReadFromColumnEleven) {
  Records& r = table(13, 1, 1);
  auto lines = setFixLines(r);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(trimmed(lines[3]), "  FW-G( 1)        0.5000        1");
  lines[3] = "  FW-G( 1)  0.75 0";
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.peaktab.PKFWHM(1), 0.75);
  EXPECT_EQ(r.fixsep.FIX(4), 0.0);
}

TEST_F(SetFixLines, ColumnsCountLettersAsTheEditorShowsThem) {
  Records& r = table(13, 1, 1);
  auto lines = setFixLines(r);
  lines[3] = "  FW-γ( 1)  0.75 0";  // a letter typed into the label: the value keeps its columns
  ASSERT_TRUE(readSetFixLines(lines, r));
  EXPECT_EQ(r.peaktab.PKFWHM(1), 0.75);
  EXPECT_EQ(r.fixsep.FIX(4), 0.0);
}

}  // namespace
}  // namespace vexa
