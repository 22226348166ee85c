// The fixed-layout formats read by session command 5 through their dialogs, and their
// bad files ending in their messages.

#include "session_fixture.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

class FixedFormatInput : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
  }
  void read(int IFORM, const std::string& file) {
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = fixture(file);
    ZORNIK(5);
  }
};

TEST_F(FixedFormatInput, EachFormatLoadsThroughItsDialog) {
  using Answer = FakeDlgBackend::Answer;
  const struct {
    const char* name;
    int IFORM;
    const char* file;
    int dialog;
    Answer answer;
    int NDATA;
    double x1, x2, i1, w1;
  } cases[] = {
      {"Zornik", 1, "zornik.zor", 125,
       [](FakeDlgBackend& f, DLGREC& d) {
         EXPECT_EQ(f.control(d, 1121).text, "Zornik test spectrum");
         EXPECT_EQ(f.control(d, 1123).text, "a =    100,   b =    0");
         f.click(d, 1);
       },
       23, 100.0, 100.5, 1.0, 1.0},
      {"JET", 2, "jet.dat", 126, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); }, 5, 1.0, 2.0, 5.0, 0.2},
      {"Old BFS", 3, "maps/bfs_pan.dat", 134,
       [](FakeDlgBackend& f, DLGREC& d) {
         EXPECT_EQ(f.control(d, 1121).text, "PAN title in columns 1-60");
         EXPECT_EQ(f.control(d, 1168).text, "0.0");
         EXPECT_EQ(f.control(d, 1122).text, "Number of Data Points:       4");
         f.typeText(d, 1168, "20");
         f.click(d, 3);
       },
       4, 100.0, 101.0, 48.0, 1.0 / 50},
      {"Bochum start and step", 4, "bochum.dat", 136,
       [](FakeDlgBackend& f, DLGREC& d) {
         EXPECT_EQ(f.control(d, 1173).check, 1);
         EXPECT_EQ(f.control(d, 1174).check, 0);
         f.typeText(d, 1109, "2.0");
         f.typeText(d, 1170, "0.5");
         f.click(d, 3);
       },
       3, 2.0, 2.5, 5.0, 0.2},
      {"Bochum length gauge", 4, "bochum.dat", 136,
       [](FakeDlgBackend& f, DLGREC& d) {
         f.click(d, 1174);
         f.typeText(d, 1110, "2.0");
         f.click(d, 3);
       },
       3, 2.0, 3.0, 5.0, 0.2},
      {"Gremlin", 12, "gremlin.dat", 137,
       [](FakeDlgBackend& f, DLGREC& d) {
         EXPECT_EQ(f.control(d, 1123).text, "a =   1.00050000E+03, b =   2.50000000E-01");
         EXPECT_EQ(f.control(d, 1124).text, "Number of Data Points:      10");
         f.click(d, 1);
       },
       10, 1000.5, 1000.75, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    fake.answer(c.dialog, c.answer);
    read(c.IFORM, c.file);
    const DATASET& d = records().dataset;
    EXPECT_FALSE(records().inputchoice.NEWDATA) << c.name;
    ASSERT_EQ(d.NDATA, c.NDATA) << c.name;
    EXPECT_DOUBLE_EQ(d.XDATA(1), c.x1) << c.name;
    EXPECT_DOUBLE_EQ(d.XDATA(2), c.x2) << c.name;
    EXPECT_DOUBLE_EQ(d.IDATA(1), c.i1) << c.name;
    EXPECT_DOUBLE_EQ(d.WDATA(1), c.w1) << c.name;
    EXPECT_TRUE(fake.unanswered.empty()) << c.name;
  }
}

TEST_F(FixedFormatInput, BadFilesEndInTheirMessage) {
  const struct {
    int IFORM;
    const char* file;
    int dialog;       // the format dialog to pass, 0 none
    int okButton;
    const char* line;  // of "Error Reading Input Data"; empty: the box `box`
    const char* box;
  } cases[] = {
      {1, "zornik_empty.zor", 125, 1, "", "This file contains at most 1 data point - abort"},
      {1, "zornik_nan.zor", 125, 1, "Read Error in Data Line       1", ""},
      {1, "garbage.dat", 0, 0, "Read Error in Data Line       2", ""},
      {4, "bochum_empty.dat", 0, 0, "", "This file contains at most 1 data point - abort"},
      {12, "gremlin_huge.dat", 137, 1, "Read Error in Data Line       9", ""},
  };
  for (const auto& c : cases) {
    testmode::reset();
    if (c.dialog) fake.answer(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) { f.click(d, c.okButton); });
    if (c.IFORM == 4)
      fake.answer(136, [](FakeDlgBackend& f, DLGREC& d) {
        f.typeText(d, 1109, "1");
        f.typeText(d, 1170, "1");
        f.click(d, 3);
      });
    std::string shown;
    if (*c.line)
      fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
        shown = f.control(d, 1120).text;
        f.click(d, 1);
      });
    read(c.IFORM, c.file);
    EXPECT_TRUE(records().inputchoice.NEWDATA) << c.file;
    if (*c.line) {
      EXPECT_EQ(shown, c.line) << c.file;
    } else {
      ASSERT_EQ(boxes().size(), 1u) << c.file;
      EXPECT_EQ(boxes()[0].text, c.box) << c.file;
    }
  }
}

TEST_F(FixedFormatInput, AZornikFileEndingEarlyGivesTheValuesItHolds) {
  // A short middle line: 13 values counted, 8 there.
  fake.answer(125, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  read(1, "zornik_short_line.zor");
  EXPECT_FALSE(records().inputchoice.NEWDATA);
  ASSERT_EQ(records().dataset.NDATA, 8);
  EXPECT_EQ(records().dataset.IDATA(8), 13.0);
  EXPECT_EQ(records().dataset.XDATA(8), 7.0);
}

TEST_F(FixedFormatInput, GremlinWithoutPointsEndsSilently) {
  // a and b in columns 12-80, as the format has them: the dialog shows before the count ends it.
  const std::string file = write("zero.grm", "t\na  =       0\nb  =       1\nnpts= 0\nfifth\n");
  fake.answer(137, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1124).text, "Number of Data Points:       0");
    f.click(d, 1);
  });
  records().inputchoice.IFORM = 12;
  records().inputchoice.DATAFILE = file;
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(fake.unanswered.empty()) << "no error message either";
}

}  // namespace
}  // namespace vexa::test
