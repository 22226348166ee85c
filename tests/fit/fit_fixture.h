#pragma once

// The panel's window with the fit branch's stand-ins, the dialogs on the offscreen Qt side
// answered by script, and a spectrum of n points set as the working data.

#include <functional>
#include <string>
#include <vector>

#include "common/records.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fit/fit_branch.h"
#include "fit/fit_words.h"
#include "panel_fixture.h"
#include "platform/test_mode.h"

namespace vexa::test {

class FitTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    resetFitBranchHooks();
    resetFitWords();
    testmode::reset();
    installQtDialogs();
    dlgScript().reset();
    OUTFORMATS& f = records().outformats;
    f.OUTFMT = "(F12.4,I8)";
    f.OUTFMTF = "(F12.4,F10.6)";
    f.OUTFMTE = "(F10.4,1PE11.3)";
    f.INTFMTI = true;
    records().plotscale.YHIGH = 500.0;
  }
  void TearDown() override {
    EXPECT_TRUE(dlgScript().failures().empty())
        << "unanswered dialog: " << dlgScript().failures().front();
    resetFitBranchHooks();
    PanelTest::TearDown();
  }

  // n points x0, x0 + dx, ... with y(x); the fit range is the whole set.
  static void setData(int n, double x0, double dx, const std::function<double(double)>& y) {
    DATASET& d = records().dataset;
    d.NDATA = n;
    d.XDATA.allocate(n);
    d.IDATA.allocate(n);
    d.WDATA.allocate(n, 1.0);
    for (int i = 1; i <= n; ++i) {
      d.XDATA(i) = x0 + dx * (i - 1);
      d.IDATA(i) = y(d.XDATA(i));
      d.WDATA(i) = 1.0 / std::max(1.0, std::abs(d.IDATA(i)));
    }
    records().fitstate.IFIRST = 1;
    records().fitstate.ILAST = n;
  }

  static void setPeaks(std::vector<double> positions, double height = 100.0, double width = 1.0) {
    FITSTATE& st = records().fitstate;
    PEAKTAB& t = records().peaktab;
    st.NPEAK = static_cast<int>(positions.size());
    t.FWHMC = width;
    t.FWHMLC = width;
    for (int k = 1; k <= st.NPEAK; ++k) {
      t.PKPOS(k) = positions[static_cast<std::size_t>(k - 1)];
      t.PKINT(k) = height;
      t.PKFWHM(k) = width;
      t.PKFWHML(k) = width;
    }
  }

  // The message boxes shown, as "caption|text".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& r : testmode::records(testmode::kBox)) out.push_back(r.caption + "|" + r.text);
    return out;
  }

  // The panel's lines from `from` on, trailing blanks cut.
  static std::vector<std::string> panelFrom(int from) {
    std::vector<std::string> out;
    const TextPanel& p = records().textpanel;
    for (int i = from; i <= p.TBCOUNT; ++i) {
      std::string s = p.TBLINE(i);
      s.erase(s.find_last_not_of(' ') + 1);
      out.push_back(s);
    }
    return out;
  }

  static bool called(const std::string& what) {
    for (const auto& c : fitBranchHooks().calls)
      if (c == what) return true;
    return false;
  }
};

}  // namespace vexa::test
