#include "common/records.h"

#include <gtest/gtest.h>

#include "common/sp.h"

namespace vexa {
namespace {

TEST(Records, FreshRecordsHoldTheStartValues) {
  resetRecords();
  const Records& r = records();
  // Sets and input
  EXPECT_EQ(r.setstate.NSETS, 1);
  EXPECT_EQ(r.setstate.NPTS1, 1);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_FALSE(r.setstate.ONLYACTIVE);
  EXPECT_EQ(r.fmtnames.NFMT, 14);
  EXPECT_EQ(r.fmtnames.FMTNAME(1), "Free format (X, I, (dI))");
  EXPECT_EQ(r.fmtnames.FMTNAME(14), "Gremlin");
  EXPECT_EQ(r.fmtnames.FMTPOS(14), 14);
  EXPECT_EQ(r.xcal.XCAL(2), 1.0);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_FALSE(r.xcal.XCALON);
  EXPECT_EQ(r.inifile.POSFMTX, "F13.4");
  EXPECT_EQ(r.inifile.POSFMTPIX, "F9.3");
  EXPECT_EQ(r.inifile.INTFMTINI, "I8");
  EXPECT_EQ(r.fileseries.FSMODE, -1);
  EXPECT_EQ(r.fileseries.AUTOMENU, 2000);
  EXPECT_EQ(r.fileseries.FSINCR, 1);
  EXPECT_EQ(r.weightmode.WEIGHTMODE, 4);
  EXPECT_EQ(r.weightmode.WPERCENT, 10.0);
  EXPECT_EQ(r.binrange.RANGEMODE, -1);
  // Plot
  EXPECT_EQ(r.boxtable.FRAMEOFF, 16);
  EXPECT_EQ(r.boxtable.TICKLEN, 10);
  EXPECT_EQ(r.plottypes.ISYMSIZE, 3);
  EXPECT_TRUE(r.plottypes.EXCLOUT);
  EXPECT_EQ(r.colscheme.ISCHEME, 1);
  EXPECT_EQ(r.colscheme.IBKCOL, 0x000000);
  EXPECT_EQ(r.colscheme.IFGCOL, 0xFFFFFF);
  EXPECT_EQ(r.colscheme.IHICOL, 0x00FFFF);  // yellow as 0x00BBGGRR
  EXPECT_EQ(COLORTAB(10), 176);             // dark red
  EXPECT_EQ(COLORTAB(14), 0xB0B000);        // dark turquoise
  // Editors and panel
  EXPECT_EQ(r.editorwords.IEDUNIT, 30);
  EXPECT_EQ(r.editorwords.EDMAXLEN, 74);
  EXPECT_EQ(r.textpanel.TBCOUNT, 0);
  EXPECT_FALSE(r.textpanel.TBBUSY.load());
  // Calculated spectrum and publication plot
  EXPECT_EQ(r.calcspec.ICSPTYPE, -1);
  EXPECT_EQ(r.calcspec.CSPFWHMG, 1.0);
  EXPECT_EQ(r.calcspec.CSPFWHML, 1.0);
  EXPECT_EQ(r.pubsettings.PSFILE, "****");
  EXPECT_TRUE(r.pubsettings.PSBW);
  EXPECT_EQ(r.pubsettings.PSTOTALW, 160.0);
  EXPECT_EQ(r.pubsettings.PSTOTALH, 120.0);
  EXPECT_EQ(r.pubsettings.PSLWGRAPH, 0.15000000596046448);
  EXPECT_EQ(r.pubsettings.IPSLABFONT, 19);
  EXPECT_EQ(r.publayout.NAXES, 4);
  EXPECT_EQ(r.publayout.ITXTFONT, 2);
  EXPECT_EQ(r.publayout.YLABEL, "Intensity");
  EXPECT_EQ(r.plottexts.NTXT, 0);
}

TEST(Records, CapacitiesAreTheProgramsLimits) {
  resetRecords();
  const Records& r = records();
  EXPECT_EQ(r.textpanel.TBLINE.size(), 2100);
  EXPECT_EQ(r.textpanel.TBCOLOR.size(), 2100);
  EXPECT_EQ(r.textpanel.TBLINE(2100), std::string(22, ' '));
  EXPECT_EQ(r.setnames.SETNAME.size(), 150);
  EXPECT_EQ(r.plottypes.IPLOTTYPE.size(), 150);
  EXPECT_EQ(r.xundostack.IXUFIRST.size(), 500);
  EXPECT_EQ(r.fzstack.FZFIRST.size(), 100);
  EXPECT_EQ(r.plottexts.TXTSTR.size(), 40);
  EXPECT_EQ(r.history.HISTDATA.size(), 10);
  EXPECT_EQ(r.history.HISTPEAK.size(), 10);
  EXPECT_EQ(r.history.HISTCALC.size(), 5);
  EXPECT_EQ(r.history.HISTBIAS.size(), 5);
  EXPECT_EQ(r.imginfo.size(), 20);
  EXPECT_EQ(r.fmtnames.FMTNAME.size(), 40);
  EXPECT_EQ(r.fmtnames.FMTPOS.size(), 30);
  EXPECT_EQ(r.pubsettings.DASHLEN.size(), 152);
  EXPECT_EQ(r.pubsettings.SPACELEN(152), 1.0);
  EXPECT_EQ(r.curvevis.ICURVIS(MINMODEL), 0);
  EXPECT_EQ(r.curvevis.ICURVIS(1000), 0);
}

TEST(Records, ResetGivesAFreshObject) {
  records().dataset.NDATA = 5;
  records().dataset.XDATA.allocate(5, 1.0);
  records().setdata.SETI.allocate(3, 4, 2.0);
  records().setdata.SETI(3, 4) = 7.0;
  EXPECT_EQ(records().setdata.SETI(3, 4), 7.0);
  EXPECT_EQ(records().setdata.SETI(1, 4), 2.0);
  resetRecords();
  EXPECT_EQ(records().dataset.NDATA, 0);
  EXPECT_FALSE(records().dataset.XDATA.allocated());
  EXPECT_FALSE(records().setdata.SETI.allocated());
}

}  // namespace
}  // namespace vexa
