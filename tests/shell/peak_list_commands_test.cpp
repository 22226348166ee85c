#include "shell/editor_sessions.h"

#include "editor_fixture.h"

namespace vexa {
namespace {

class PeakListCommands : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    usePeakListCommands();
    records().editorwords.EDPEAKMODE = 1;
  }
  // Rows r1..r2 selected by a drag down the first columns.
  void selectRows(int r1, int r2) {
    press(1, r1);
    dragTo(2, r2);
    release(2, r2);
  }
};

TEST_F(PeakListCommands, TabMakesAReferenceLine) {
  const struct {
    const char* what;
    std::string line;
    std::string after;
  } cases[] = {
      {"20 characters", "12345678901234567890", "12345678901234567890" + std::string(34, ' ') + "R"},
      {"a reference line", std::string(54, '1') + "R 1234.5678901", std::string(54, '1') + "R"},
      {"60 characters", std::string(60, '2'), std::string(54, '2') + "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    start({c.line, "2.0"});
    key(9);
    EXPECT_EQ(line(1), c.after);
    EXPECT_EQ(caret().col, 57);
    EXPECT_EQ(screen_->row(1), c.after);
    text("1.3");
    EXPECT_EQ(line(1), c.after + " 1.3");
    EXPECT_EQ(finish(), kEditCancelled);
    TearDown();
    SetUp();
  }
}

TEST_F(PeakListCommands, SortByTheFirstNumberOnly) {
  start({"3.5  30", "1.25 10" + std::string(47, ' ') + "R 1.3", "2.0  20"}, 2);
  key(kKeyF12);
  EXPECT_EQ(line(1).substr(0, 4), "1.25");
  EXPECT_EQ(line(2), "2.0  20");
  EXPECT_EQ(line(3), "3.5  30");
  expectScreenShowsLines();
  EXPECT_EQ(caret().row, 3) << "the caret stays in its row";
  EXPECT_EQ(caret().col, 8);
}

TEST_F(PeakListCommands, EqualPositionsKeepTheirOrder) {
  start({"2 b", "1 a", "2 a", "2 c"});
  key(kKeyF12);
  EXPECT_EQ(line(2), "2 b");
  EXPECT_EQ(line(3), "2 a");
  EXPECT_EQ(line(4), "2 c");
}

TEST_F(PeakListCommands, AnUnreadableLineStopsTheSort) {
  const struct {
    const char* what;
    std::string bad;
  } cases[] = {{"blank", ""}, {"text", "peaks of run 7"}, {"a null value", ",5.0 1"}, {"a slash", "/ 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = {"9", "8", "7", "6", "5", "4", c.bad, "3"};
    start(lines);
    key(kKeyF12);
    ASSERT_EQ(screen_->messages().size(), 1u);
    EXPECT_EQ(screen_->messages()[0],
              "Internal Read Error: Invalid X-Value Found in Line     7 - Sorting Aborted");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(line(k), test::trimmedLine(test::line80(lines[k - 1])));
    finish();
    TearDown();
    SetUp();
  }
}

TEST_F(PeakListCommands, DeletingSelectedRows) {
  const struct {
    int r1, r2;
    std::vector<std::string> left;
    int caretRow;
  } cases[] = {{2, 3, {"1.0 a", "4.0 d", "5.0 e"}, 2}, {4, 5, {"1.0 a", "2.0 b", "3.0 c"}, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r1);
    start({"1.0 a", "2.0 b", "3.0 c", "4.0 d", "5.0 e"});
    selectRows(c.r1, c.r2);
    key(8);
    ASSERT_EQ(n_, 3);
    EXPECT_EQ(records().editorwords.NEDLINES, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(line(k), c.left[k - 1]);
    expectScreenShowsLines();
    EXPECT_EQ(screen_->row(4), "");
    EXPECT_EQ(screen_->row(5), "");
    EXPECT_EQ(caret().row, c.caretRow);
    EXPECT_EQ(caret().col, 6);
    finish();
    TearDown();
    SetUp();
  }
}

TEST_F(PeakListCommands, WithEveryLineDeletedOnlySaveAndCancelAct) {
  start({"1.0 a", "2.0 b"});
  selectRows(1, 2);
  key(kKeyDelete);
  ASSERT_EQ(n_, 0);
  EXPECT_EQ(caret().row, 1) << "after delete";
  for (int k : {kKeyUp, kKeyUp, int('x'), 9, kKeyF12, kKeyDown}) {
    key(k);
    EXPECT_EQ(caret().row, 1) << k;
  }
  EXPECT_EQ(caret().row, 1);
  EXPECT_EQ(screen_->row(1), "");
  EXPECT_TRUE(screen_->messages().empty());
  EXPECT_EQ(finish(136), 27);
}

TEST_F(PeakListCommands, TabAndF12DoNothingInTheSetFixEditor) {
  records().editorwords.EDPEAKMODE = 0;
  start({"  Bcgr  1.00  1", "  FWHM  0.5  1"}, 0, {"title", "header"});
  key(9);
  key(kKeyF12);
  EXPECT_EQ(line(1), "  Bcgr  1.00  1");
  EXPECT_EQ(line(2), "  FWHM  0.5  1");
  EXPECT_TRUE(screen_->messages().empty());
}

}  // namespace
}  // namespace vexa
