// Pictures of a fit and of its dialogs, each checked for what it must show and kept in the
// build tree for a look by eye: the shipped example fitted with function 1 (the data, the total
// curve drawn here as the curve routine would, the block in the panel), "Output Format",
// "Fixed separations" and "Singular Matrix".

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <map>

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
#include "dialogs/qt/dlg_window.h"
#include "tests/pictures.h"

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
  const QImage shot = window().snapshot();
  savePicture(shot, "fit_function1.png");
  // The total curve in red reaches each fitted peak at its fitted height.
  const PLOTFRAME& f = records().plotframe;
  const PLOTSCALE& s = records().plotscale;
  const PEAKTAB& t = records().peaktab;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const int px = xPixel(t.PKPOS(k), f, s);
    int top = shot.height();
    for (int y = 0; y < shot.height(); ++y)
      if ((shot.pixel(px, y) & 0xFFFFFFu) == 0xFF0000u) top = std::min(top, y);
    EXPECT_NEAR(top, records().winmetrics.PLOTLIBH - yPixel(t.PKINT(k) + t.BCGCONST, f, s), 4);
  }
  EXPECT_EQ(textRow(0, 1).substr(0, 19), "Function Number:  1");
}

// What a dialog window shows: its caption, the texts and enabled states of its controls, and
// its picture.
struct Shown {
  std::string caption;
  std::map<int, std::string> text;
  std::map<int, bool> enabled;
  QImage picture;
};

DlgAnswer& show(int id, Shown& into, const std::string& file) {
  return dlgScript().dialog(id).look([&into, file](DLGREC& d) {
    auto* w = dynamic_cast<DlgWindow*>(dlgWidget(d.window));
    ASSERT_TRUE(w);
    into.caption = w->windowTitle().toStdString();
    for (const auto& c : w->controls()) {
      QString t;
      if (auto* e = qobject_cast<QLineEdit*>(c.widget.data())) t = e->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(c.widget.data())) t = b->text();
      else if (auto* l = qobject_cast<QLabel*>(c.widget.data())) t = l->text();
      into.text[c.id] = t.toStdString();
      into.enabled[c.id] = c.widget->isEnabled();
    }
    into.picture = w->grab().toImage();
    savePicture(into.picture, file);
  });
}

// Pixels of the picture that are not the dialog's background: the drawn texts and frames.
int ink(const QImage& img) {
  const QRgb background = img.pixel(1, img.height() / 2);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != background;
  return n;
}

TEST_F(FitPicture, OutputFormatDialog) {
  records().plotscale.YHIGH = 500.0;
  records().outformats.OUTFMT = "(F11.3,I9)";
  Shown shown;
  show(286, shown, "output_format_286.png").click(2);
  OUTFORMAT_dialog();
  EXPECT_EQ(shown.caption, "Output Format");
  EXPECT_EQ(shown.text[1518], "F11.3");
  EXPECT_EQ(shown.text[1519], "I9");
  EXPECT_EQ(shown.text[1], "OK");
  EXPECT_EQ(shown.text[2], "Cancel");
  EXPECT_EQ(shown.text[1488], "Help");
  for (int id : {1518, 1519, 1, 2, 1488}) EXPECT_TRUE(shown.enabled[id]) << id;
  EXPECT_GT(ink(shown.picture), 2000) << "six lines of text, two labels and five controls";
  EXPECT_EQ(records().outformats.OUTFMT, "(F11.3,I9)") << "Cancel keeps the format";
}

TEST_F(FitPicture, SetUpAndSingularMatrixDialogs) {
  setData(10, 400.0, 1.0, [](double) { return 100.0; });
  setPeaks({402, 404, 406});
  Shown setUp;
  show(110, setUp, "fixed_separations_110.png").click(2);
  fitBranch('L');
  EXPECT_EQ(setUp.caption, "Fixed separations");
  EXPECT_EQ(setUp.text[1033].substr(0, 54), "Several peaks selected, the first is used as reference");
  EXPECT_EQ(setUp.text[1479], "Use this data for a direkt fit.");
  EXPECT_EQ(setUp.text[1], "Fit");
  EXPECT_EQ(setUp.text[2], "Cancel");
  EXPECT_GT(ink(setUp.picture), 1000);

  setPeaks({402, 404}, 100.0, 0.5);
  fitBranchHooks().TOVDRIV = [](int&, int& IERR, double&) { IERR = -2; };
  Shown singular;
  show(218, singular, "singular_matrix_218.png").click(2);
  fitBranch(31);
  EXPECT_EQ(singular.caption, "Singular Matrix");
  EXPECT_EQ(singular.text[1423], "Try Again");
  EXPECT_EQ(singular.text[1425], "Reset");
  EXPECT_EQ(singular.text[1426], "All Start Values");
  EXPECT_EQ(singular.text[1422], "0.50000") << "the Gauss width";
  EXPECT_EQ(singular.text[1427], "0.50000") << "the Lorentz width";
  EXPECT_NE(singular.text[1424].find("2 Voigt profiles"), std::string::npos) << singular.text[1424];
  EXPECT_GT(ink(singular.picture), 1000);
}

}  // namespace
}  // namespace vexa::test
