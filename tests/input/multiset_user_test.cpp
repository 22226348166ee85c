// A user's multiple input: three spectra in three formats chosen in "Input Format
// Selection" and "Multiple Input Data", drawn together, stacked with an offset, stepped
// with "Next" and combined. The graphics window is kept in the build tree for a look.

#include "session_fixture.h"

#include <QDir>
#include <QImage>
#include <set>

#include "input/zornik_state.h"
#include "platform/executor.h"
#include "platform/surface.h"
#include "plot/canvas.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "tests/reference_window.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

class MultipleInputUser : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
    test::setUpReferenceWindow();
    records().pixbuf.PIXBUF.allocate(2 * 1264);
  }
  void TearDown() override {
    resetMenuHooks();
    setPlotCanvas(nullptr);
    Session::TearDown();
  }
  // A menu item chosen: its command runs on the executor with the real session routine.
  static void choose(MenuRoutine routine) {
    menuHooks().ZORNIK = [](int code) { ZORNIK(code); };
    routine(false);
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
  void next(const std::string& file, int formatItem) {
    fake.answer(900, [=](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1502, file);
      f.chooseItem(d, 1283, formatItem);
      f.click(d, 1);
    });
  }
  // The three spectra read in their three formats and drawn together.
  void readThree() {
    fake.answer(122, [&](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1151, "3");
      f.chooseItem(d, 1283, 9);  // "Zornik (.zor)"
      f.typeText(d, 1502, fixture("multi_a.zor"));
      if (f.control(d, 1142).check) f.click(d, 1142);
      f.click(d, 1);
    });
    ZORNIK(4);
    ASSERT_TRUE(records().setstate.MULTISET);
    ASSERT_EQ(records().setstate.NSETS, 3);

    fake.answer(125, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
    next(fixture("multi_b.dat"), 10);  // "JET data"
    fake.answer(126, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); });
    next(fixture("multi_c.dat"), 0);   // "Free format (X, I, (dI))"
    ZORNIK(5);
    ASSERT_FALSE(records().inputchoice.NEWDATA);
    ZORNIK(6);
    EXPECT_TRUE(fake.unanswered.empty());
  }
  // Colours other than the background inside the plot frame.
  static std::set<unsigned> plotColours(const QImage& img) {
    const PLOTFRAME& f = records().plotframe;
    std::set<unsigned> colours;
    for (int y = f.IWINH - f.IY0 - f.IPLOTH + 2; y < f.IWINH - f.IY0 - 1; ++y)
      for (int x = f.IX0 + 2; x < f.IX0 + f.IPLOTW - 1; ++x) colours.insert(img.pixel(x, y) & 0xffffffu);
    colours.erase(0);
    return colours;
  }
  static void save(const QImage& img, const char* name) { savePicture(img, name); }
};

TEST_F(MultipleInputUser, ThreeFormatsStackedSteppedAndCombined) {
  readThree();

  Records& r = records();
  EXPECT_EQ(r.inputchoice.DATANAME, "**MULTI**");
  EXPECT_TRUE(r.setstate.SAMEX);
  EXPECT_EQ(r.menustate.MULTISETITEMS, 3);
  EXPECT_EQ(menuText(13, 0), "Multip&le Sets");
  const char* names[] = {"multi_a  ", "multi_b  ", "multi_c  "};
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.setnames.SETNAME(k), names[k - 1]);
  const QImage overlapping = surface(0).snapshot();
  save(overlapping, "overlapping.png");
  EXPECT_GE(plotColours(overlapping).size(), 3u) << "each set in its own colour";

  fake.answer(904, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1231);  // "Completely Separated (1)"
    f.click(d, 1233);  // "Exit"
  });
  choose(&SUBOFF);
  EXPECT_EQ(r.setstate.SETOFFSET, 1.0);
  const QImage stacked = surface(0).snapshot();
  save(stacked, "stacked.png");
  EXPECT_NE(stacked, overlapping);

  choose(&SUBACTN);
  EXPECT_EQ(r.setstate.IACTSET, 2);
  EXPECT_EQ(r.dataset.IDATA(20), r.setdata.SETI(2, 20));
  save(surface(0).snapshot(), "next.png");

  choose(&SUBACTSHOW);  // "Show Only Active Set / Show All Sets"
  EXPECT_TRUE(r.setstate.ONLYACTIVE);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(zornikState().ISETSEL, -2);
  choose(&SUBACTN);
  EXPECT_EQ(r.setstate.IACTSET, 3);
  EXPECT_TRUE(r.setstate.ONLYACTIVE) << "Next keeps showing one set";
  save(surface(0).snapshot(), "only_active.png");
  choose(&SUBACTP);
  choose(&SUBACTSHOW);
  EXPECT_TRUE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.IACTSET, 2);

  const double peak2 = r.setdata.SETI(2, 20);
  fake.answer(901, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1212, "2");
    f.typeText(d, 1213, "-1");
    f.click(d, 1);
  });
  choose(&SUBSHIFTSET);
  EXPECT_EQ(r.setdata.SETI(2, 22), peak2);
  EXPECT_EQ(r.dataset.IDATA(22), peak2) << "the active set's working copy follows";
  EXPECT_EQ(r.setdata.SETI(3, 40), 0.0);
  save(surface(0).snapshot(), "shifted.png");

  const double a = r.setdata.SETI(1, 12), b = r.setdata.SETI(2, 12);
  fake.answer(902, [](FakeDlgBackend& f, DLGREC& d) {
    f.chooseItem(d, 1220, 0);
    f.chooseItem(d, 1221, 1);  // " -"
    f.chooseItem(d, 1222, 1);
    f.click(d, 1);
  });
  choose(&SUBARIO);
  EXPECT_TRUE(r.setstate.ONLYACTIVE);
  EXPECT_EQ(r.setstate.IACTSET, 1);
  EXPECT_EQ(r.dataset.IDATA(12), a - b);
  save(surface(0).snapshot(), "difference.png");
  EXPECT_TRUE(fake.unanswered.empty());
}

// "Select Active Set" with the three sets: set 2 chosen becomes the working set, shown alone.
TEST_F(MultipleInputUser, SelectActiveSetMakesTheChosenSetTheWorkingSet) {
  readThree();
  Records& r = records();
  ASSERT_EQ(r.setstate.IACTSET, 1);
  std::vector<std::string> items;
  fake.answer(108, [&](FakeDlgBackend& f, DLGREC& d) {
    items = f.control(d, 1019).items;
    f.chooseItem(d, 1019, 1);
    f.click(d, 1020);  // "Plot only this"
    f.click(d, 1);
  });
  choose(&SUBACT);
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(items, (std::vector<std::string>{"   1", "   2", "   3"}));
  EXPECT_EQ(r.setstate.IACTSET, 2);
  EXPECT_TRUE(r.setstate.ONLYACTIVE);
  EXPECT_EQ(r.dataset.IDATA(20), r.setdata.SETI(2, 20));
  save(surface(0).snapshot(), "active-set-2.png");
}

}  // namespace
}  // namespace vexa::test
