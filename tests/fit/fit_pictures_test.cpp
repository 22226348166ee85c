// Pictures of a fit for a look by eye, saved as PNGs in the test's working directory: the
// shipped example fitted with function 1 (the data, the total curve drawn here as the curve
// routine would, the block in the panel) and the "Output Format" dialog.

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <sstream>

#include "engine/model.h"
#include "engine/tovdriv.h"
#include "fit/output_format.h"
#include "fit/text_panel.h"
#include "fit_fixture.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/pixel_map.h"

namespace vexa::test {
namespace {

class FitPicture : public FitTest {};

void loadExample() {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
  DATASET& d = records().dataset;
  d.XDATA.v.clear();
  d.IDATA.v.clear();
  d.WDATA.v.clear();
  double x, y, dy;
  while (in >> x >> y >> dy) {
    d.XDATA.v.push_back(x);
    d.IDATA.v.push_back(y);
    d.WDATA.v.push_back(1.0 / (dy * dy));
  }
  d.NDATA = d.XDATA.size();
  records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
  PLOTSCALE& ps = records().plotscale;
  ps.IPLOT1 = ps.RCH1 = 1;
  ps.IPLOT2 = d.NDATA;
  ps.RCH2 = d.NDATA;
  ps.XLOW = 400.0;
  ps.XHIGH = 440.0;
}

TEST_F(FitPicture, ExampleFittedWithFunctionOne) {
  loadExample();
  ZORHIS();
  FITSTATE& st = records().fitstate;
  st.IFIRST = 1;
  st.ILAST = records().dataset.NDATA;
  st.NBCG = 1;
  records().peaktab.BCGCONST = 120.0;
  records().peaktab.FWHMC = 0.4;
  for (double p : {410.1, 422.1, 423.4}) {
    ++st.NPEAK;
    const int i = nearestFitPoint(p);
    records().peaktab.PKPOS(st.NPEAK) = fitX(i);
    records().peaktab.PKINT(st.NPEAK) = fitY(i) - 120.0;
    records().peaktab.PKFWHM(st.NPEAK) = 0.4;
  }
  fitBranchHooks().DRAWF2 = [](int) {
    const auto a = packParameters();
    records().fixsep.NPF = records().fitstate.NPEAK;
    const PLOTFRAME& f = records().plotframe;
    const PLOTSCALE& s = records().plotscale;
    PlotCanvas& c = plotCanvas();
    c.setColor(COLORTAB(4));
    bool first = true;
    for (int px = xPixel(s.XLOW, f, s); px <= xPixel(s.XHIGH, f, s); ++px) {
      int err = 0;
      const double y = FUNCTN(xOfPixel(px, f, s), a, 1, static_cast<int>(a.size()), err);
      const int py = records().winmetrics.PLOTLIBH - yPixel(y, f, s);  // the canvas counts down
      if (first) c.moveTo(px, py);
      else c.lineTo(px, py);
      first = false;
    }
  };
  fitBranch('F');
  EXPECT_TRUE(records().peaktab.PKRESULTS);
  window().snapshot().save("fit_function1.png");
}

TEST_F(FitPicture, OutputFormatDialog) {
  records().plotscale.YHIGH = 500.0;
  dlgScript().dialog(286).look([](DLGREC&) {
    if (QWidget* w = QApplication::activeModalWidget()) w->grab().save("output_format_286.png");
  }).click(2);
  OUTFORMAT_dialog();
}

void grabInto(int id, const char* file, int button) {
  dlgScript().dialog(id).look([file](DLGREC&) {
    if (QWidget* w = QApplication::activeModalWidget()) w->grab().save(file);
  }).click(button);
}

TEST_F(FitPicture, SetUpAndSingularMatrixDialogs) {
  setData(10, 400.0, 1.0, [](double) { return 100.0; });
  setPeaks({402, 404, 406});
  grabInto(110, "fixed_separations_110.png", 2);
  fitBranch('L');
  setPeaks({402, 404}, 100.0, 0.5);
  fitBranchHooks().TOVDRIV = [](int&, int& IERR, double&) { IERR = -2; };
  grabInto(218, "singular_matrix_218.png", 2);
  fitBranch(31);
}

}  // namespace
}  // namespace vexa::test
