// Several data sets: labels, the shared-X test, the 8-band binning and a multiple
// input of files in different formats read through session command 5.

#include "session_fixture.h"

#include <cmath>

#include "input/set_store.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

TEST(SetLabel, NameWithoutDirectoryAndExtension) {
  const struct {
    const char* file;
    const char* name;
    int length;
  } cases[] = {
      {"/spectra/run12.dat", "run12  ", 7},
      {"/spectra/noext", "noext  ", 7},
      {"plain.zor   ", "plain  ", 7},
      {"/d/abcdefghijklmnopqrstuvwxyzA.dat", "abcdefghijklmnopqrstuvwxyzA  ", 29},
      {"/d/abcdefghijklmnopqrstuvwxyzAB.dat", "abcdefghijklmnopqrstuvwxyzAB  ", 30},
      {"/d/abcdefghijklmnopqrstuvwxyzABC.dat", "abcdefghijklmnopqrstuvwxyzAB  ", 30},  // 29 cut to 28
      // Counted in the text cells the legend gives them, a wide letter two, not in UTF-8 bytes.
      {"/d/spé.dat", "spé  ", 5},
      {"/d/光谱.dat", "光谱  ", 6},
      {"/d/光谱一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未.dat", "光谱一二三四五六七八九十甲乙  ", 30},
      {"/d/a光谱一二三四五六七八九十甲乙丙.dat", "a光谱一二三四五六七八九十甲  ", 29},  // no half letter
      {"/d/ééééééééééééééééééééééééééééé.dat", "éééééééééééééééééééééééééééé  ", 30},  // 29 cut to 28
  };
  for (const auto& c : cases) {
    const SetLabel l = setLabel(c.file);
    EXPECT_EQ(l.name, c.name) << c.file;
    EXPECT_EQ(l.length, c.length) << c.file;
  }
}

// Two sets of three points; set 2's first X moved by dx, its count n2.
bool twoSetsShareX(double dx, int n2) {
  SETSTATE st;
  st.NSETS = 2;
  SETDATA sd;
  sd.SETX.allocate(2, 3);
  sd.SETNPTS.v = {3, n2};
  for (int i = 1; i <= 3; ++i) sd.SETX(1, i) = sd.SETX(2, i) = 10.0 * i;
  sd.SETX(2, 2) = 15.0;  // the spacing between is not compared
  sd.SETX(2, 1) += dx;
  return sameX(st, sd);
}

TEST(SameX, FirstAndLastXWithinTheSinglePrecisionTolerance) {
  EXPECT_TRUE(twoSetsShareX(9e-5, 3));
  EXPECT_FALSE(twoSetsShareX(1e-4, 3));
  EXPECT_FALSE(twoSetsShareX(0.0, 2)) << "a shorter set";
  SETSTATE one;
  SETDATA sd;
  sd.SETX.allocate(1, 2);
  sd.SETNPTS.v = {2};
  EXPECT_TRUE(sameX(one, sd)) << "one set";
}

TEST(EightBands, RowsPerBandLabelsAndWeights) {
  const struct {
    int width, height;
    bool background;
    const char* first;
    const char* last;
  } cases[] = {
      {12, 40, false, "Row: 1-5  ", "Row: 36-40  "},
      {12, 70, true, "Row: 1-8  ", "Row: 57-64  "},
      {10, 16, true, "Row: 1-2  ", "Row: 15-16  "},
  };
  for (const auto& c : cases) {
    resetRecords();
    Records& r = records();
    std::vector<float> px(static_cast<std::size_t>(c.width * c.height));
    for (int row = 1; row <= c.height; ++row)
      for (int i = 1; i <= c.width; ++i) px[static_cast<std::size_t>((row - 1) * c.width + i - 1)] = float(i + row);
    binEightBands(r, {c.width, c.height, c.background, px});
    const int b = c.height / 8;
    EXPECT_EQ(r.setstate.NSETS, 8);
    EXPECT_TRUE(r.setstate.MULTISET);
    EXPECT_TRUE(r.setstate.SAMEX);
    EXPECT_EQ(r.setstate.SETOFFSET, 1.0);
    EXPECT_EQ(r.setnames.SETNAME(1), c.first);
    EXPECT_EQ(r.setnames.SETNAME(8), c.last);
    EXPECT_EQ(r.setnames.SETNAMELEN(1), static_cast<int>(std::string(c.first).size()));
    // Band 1, column i: sum over rows 1..b of (i + row).
    auto sum = [&](int i) { return double(b * i + b * (b + 1) / 2); };
    const bool subtract = c.background && c.width > 10;
    const double bg = subtract ? sum(3) : 0.0;  // the third-lowest
    EXPECT_EQ(r.setdata.SETI(1, 5), sum(5) - bg) << c.height;
    EXPECT_EQ(r.setdata.SETW(1, 5), 1.0 / (std::fabs(sum(5) - bg) + 9.0 * b));
    EXPECT_EQ(r.setdata.SETX(8, c.width), double(c.width));
    EXPECT_EQ(r.dataset.NDATA, c.width);
    EXPECT_EQ(r.dataset.IDATA(5), r.setdata.SETI(1, 5)) << "band 1 is the working set";
  }
}

class MultipleInput : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
  }
  void start(int nsets, int IFORM, const std::string& file) {
    SETSTATE& st = records().setstate;
    st.NSETS = nsets;
    st.MULTISET = true;
    st.ISET = 1;
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = file;
  }
  // The next file in "Multiple Input Data", with the format at list position `item`.
  void next(const std::string& file, int item, std::string* shown = nullptr) {
    fake.answer(900, [=](FakeDlgBackend& f, DLGREC& d) {
      if (shown) *shown = f.control(d, 1120).text;
      f.typeText(d, 1502, file);
      f.chooseItem(d, 1283, item);
      f.click(d, 1);
    });
  }
};

TEST_F(MultipleInput, ThreeFormatsBecomeThreeLabelledSets) {
  start(3, 1, fixture("zornik.zor"));
  fake.answer(125, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1123).text, "a =    100,   b =    0");
    f.click(d, 1);
  });
  std::string line2, line3;
  next(fixture("free_di.dat"), 0, &line2);
  next(fixture("jet.dat"), 10, &line3);
  fake.answer(126, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); });
  ZORNIK(5);
  const Records& r = records();
  EXPECT_EQ(line2, "Input Set  2  Out of  3");
  EXPECT_EQ(line3, "Input Set  3  Out of  3");
  EXPECT_FALSE(r.inputchoice.NEWDATA);
  EXPECT_TRUE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NPTS1, 23);
  EXPECT_EQ(r.setdata.SETNPTS.v, (std::vector<int>{23, 4, 5}));
  EXPECT_EQ(r.setnames.SETNAME(1), "zornik  ");
  EXPECT_EQ(r.setnames.SETNAME(2), "free_di  ");
  EXPECT_EQ(r.setnames.SETNAME(3), "jet  ");
  EXPECT_EQ(r.setdata.SETX(1, 3), 101.0);
  EXPECT_EQ(r.setdata.SETI(3, 2), -3.0);
  EXPECT_FALSE(r.setstate.SAMEX);
  EXPECT_EQ(r.setstate.IACTSET, 1);
  EXPECT_EQ(r.setstate.SETOFFSET, 0.0);
  EXPECT_EQ(r.dataset.NDATA, 23) << "set 1 is the working set";
  EXPECT_EQ(r.inputchoice.IFORM, 2);
}

TEST_F(MultipleInput, ALongerLaterSetIsCutToTheFirst) {
  start(2, 2, fixture("jet.dat"));
  fake.answer(126, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); });
  next(fixture("zornik.zor"), 9);
  fake.answer(125, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  ZORNIK(5);
  const Records& r = records();
  ASSERT_FALSE(boxes().empty());
  EXPECT_NE(boxes().front().text.find("This Set Contains More Points Than The First! Some Data Will Be Lost"),
            std::string::npos);
  EXPECT_EQ(r.setdata.SETNPTS.v, (std::vector<int>{5, 5}));
  EXPECT_EQ(r.setdata.SETI(2, 5), 5.0);
}

TEST_F(MultipleInput, ALongerSetReachingTheStoreIsCutNotFatal) {
  Records& r = records();
  start(2, 5, "/maps/frame2.mps");
  r.setstate.ISET = 2;
  r.setstate.NPTS1 = 3;
  r.setdata.SETX.allocate(2, 3);
  r.setdata.SETI.allocate(2, 3);
  r.setdata.SETW.allocate(2, 3);
  r.setdata.SETNPTS.v = {3, 0};
  r.setdata.SETFIRST.v = {1, 1};
  r.setdata.SETLAST.v = {3, 3};
  r.dataset.XDATA.v = {1, 2, 3, 4, 5};
  r.dataset.IDATA.v = {6, 7, 8, 9, 10};
  r.dataset.WDATA.v = {1, 1, 1, 1, 1};
  r.dataset.NDATA = 5;
  EXPECT_EQ(storeSet(r), SetStore::Done);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Multiple Data Input");
  EXPECT_EQ(r.setdata.SETNPTS(2), 3);
  EXPECT_EQ(r.setdata.SETI(2, 3), 8.0);
  EXPECT_EQ(r.setnames.SETNAME(2), "frame2  ");
}

TEST_F(MultipleInput, OneSetIsStillAMultipleInput) {
  start(1, 5, fixture("free_di.dat"));
  ZORNIK(5);
  EXPECT_TRUE(records().setstate.MULTISET);
  EXPECT_TRUE(records().setstate.SAMEX);
  EXPECT_EQ(records().setnames.SETNAMELEN(1), 9);
}

TEST_F(MultipleInput, AFailedLaterFileGivesTheWholeInputUp) {
  start(2, 5, fixture("free_di.dat"));
  next(fixture("garbage.dat"), 0);
  fake.answer(142, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  ZORNIK(5);
  const Records& r = records();
  EXPECT_TRUE(r.inputchoice.NEWDATA);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NSETS, 1);
  EXPECT_EQ(r.setstate.ISET, 1);
  EXPECT_FALSE(r.setdata.SETX.allocated());
}

}  // namespace
}  // namespace vexa::test
