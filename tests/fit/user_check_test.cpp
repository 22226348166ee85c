// A user's first fit set-up on the example spectrum: Start, End and Pe&ak clicked in the
// graphics window through the command door, ending with Shift+right at the fit. The window
// is kept in the build tree for a look.


#include <fstream>
#include <sstream>

#include "input/free_format.h"
#include "platform/executor.h"
#include "plot/curves.h"
#include "session_fixture.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

class UserCheck : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::ifstream file(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
    std::stringstream text;
    text << file.rdbuf();
    std::istringstream in(text.str());
    StreamLines src(in);
    FreeFormatSession session;
    TextReaderHooks hooks;
    hooks.message = [](std::string_view, std::string_view) {};
    hooks.showStatus = [](std::string_view) {};
    hooks.restoreStatus = [] {};
    hooks.waitCursor = [](bool) {};
    const TextReadResult read = readFreeFormat(src, session, {}, hooks, {});
    ASSERT_EQ(read.exit, ReadExit::Done);
    ASSERT_EQ(read.NDATA, 401);
    DATASET& d = records().dataset;
    d.NDATA = read.NDATA;
    d.XDATA.v = read.XDATA;
    d.IDATA.v = read.IDATA;
    d.WDATA.v = read.WDATA;
    records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
    records().pixbuf.PIXBUF.allocate(2 * 1264);
    records().plottypes.IPLOTTYPE(1) = 1;
    ZORAPP(1);
    show(1, 401);
  }
  void TearDown() override {
    waitExecutorIdle(kMustHappenMs);
    SessionTest::TearDown();
  }
  static int index(double x) { return static_cast<int>(std::lround((x - 400.0) * 10.0)) + 1; }
};

TEST_F(UserCheck, StartEndAndPeaksMarkedWithTheMouse) {
  Records& r = records();
  // The fit of a later part: here the curves of the marked peaks stand for its result.
  fitSessionHooks().fit = [this](int code) {
    fits.push_back({code, records().fitstate.NPEAK, records().fitstate.IMODEL});
    records().fitstate.IMODEL = 1;
    DRAWF2(-1);
  };

  clickAt(404.0, 200.0);
  ASSERT_TRUE(runFitCommand('S', CommandOrigin::Menu));
  clickAt(430.0, 200.0, 2);
  ASSERT_TRUE(runFitCommand('E', CommandOrigin::Menu));
  clickAt(410.02, 1100.0);
  clickAt(421.98, 2500.0, 5);   // Shift+left adds a peak too
  clickAt(423.5, 850.0, 2);     // right: the last peak, the marking ends
  ASSERT_TRUE(runFitCommand('P', CommandOrigin::Menu));
  clickAt(426.0, 300.0, 6);     // a second Pe&ak ended at once with Shift+right: the fit
  ASSERT_TRUE(runFitCommand('P', CommandOrigin::Menu));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(testmode::unanswered(), 0);

  EXPECT_EQ(r.fitstate.IFIRST, index(404.0));
  EXPECT_EQ(r.fitstate.ILAST, index(430.0));
  ASSERT_EQ(r.fitstate.NPEAK, 3);
  const double pos[] = {410.0, 422.0, 423.5};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(r.peaktab.PKPOS(k), pos[k - 1], 1e-9) << k;
    EXPECT_DOUBLE_EQ(r.peaktab.PKINT(k), r.dataset.IDATA(index(pos[k - 1])) - r.peaktab.BCGCONST) << k;
    EXPECT_DOUBLE_EQ(r.peaktab.PKFWHM(k), r.peaktab.FWHMC);
  }
  EXPECT_GT(r.peaktab.BCGCONST, 0.0);
  EXPECT_LT(r.peaktab.BCGCONST, 150.0);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].code, 'F');
  EXPECT_EQ(fits[0].npeak, 3);
  EXPECT_TRUE(r.curvevis.CURVESON);

  // Five marker lines in the foreground colour: start, end and the three peaks.
  const QImage img = surface(0).snapshot();
  const PLOTFRAME& f = r.plotframe;
  int markers = 0;
  for (double x : {404.0, 430.0, 410.02, 421.98, 423.5}) {
    const int px = f.IX0 + static_cast<int>(std::trunc((x - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5));
    int run = 0, longest = 0;
    for (int y = 0; y < img.height(); ++y) {
      run = img.pixelColor(px, y) == QColor(255, 255, 255) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    markers += longest >= 20;
  }
  EXPECT_EQ(markers, 5);
  savePicture(img, "marked.png");
}

}  // namespace
}  // namespace vexa::test
