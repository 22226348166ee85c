#include <string>

#include "common/colscheme.h"
#include "common/records.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/menus.h"

namespace vexa {

namespace {

constexpr int kFitControlMenu = 6;
constexpr int kAbsorptionItem = 10;

std::string blankLabel(const char* text) {
  std::string s(text);
  s.resize(PUBLAYOUT::kLabelLength, ' ');
  return s;
}

}  // namespace

void startDefaults() {
  Records& r = records();
  ZornikState& z = zornikState();
  inputHooks().ZORWSETUP();
  z.freeFormat.XCOL = z.freeFormat.YCOL = z.freeFormat.SCOL = -1;
  r.xcal.XCALON = false;
  r.setstate.SETOFFSET = 0.0;

  const WINMETRICS& m = r.winmetrics;
  PLOTFRAME& f = r.plotframe;
  f.IX0 = 27 * m.ICHARW + 18;
  f.IY0 = 4 * m.IROWH + 18;
  f.IPLOTW = m.IWINWPX - f.IX0 - 20;
  f.IWINH = m.IWINHPX;

  COLSCHEME& c = r.colscheme;
  c.ISCHEME = 1;
  c.IBKCOL = COLORTAB(2);
  c.IFGCOL = COLORTAB(1);
  c.IHICOL = COLORTAB(6);
  c.PLOTBW = false;
  r.plottypes.EXCLOUT = true;
  r.boxtable.FRAMEOFF = 16;
  r.boxtable.TICKLEN = 10;

  r.plotscale.YMAXREQ = 0.0;
  r.plotscale.YMINREQ = 0.0;
  z.freeFormat.a = 1.0;
  z.freeFormat.b = 1.0;

  CALCSPEC& cs = r.calcspec;
  cs.ICSPTYPE = -1;
  cs.ICSPPROF = 0;
  cs.CSPFWHMG = 1.0;
  cs.CSPFWHML = 1.0;
  cs.CSPBCG = 0.0;

  r.fitcontrol.CONVFAC = 5.0;
  r.fitcontrol.MAXITER = 10;
  r.binrange.RANGEMODE = -1;

  PUBLAYOUT& p = r.publayout;
  p.IPUBSCREEN = 0;
  p.IPUBFRAME = 16;
  p.IPUBLONGTIC = 10;
  p.IPUBSHORTTIC = 5;
  p.NXTICKS = p.NYTICKS = 4;
  p.NXNUMEVERY = p.NYNUMEVERY = 1;
  p.NXDEC = p.NYDEC = 0;
  p.NAXES = 4;
  p.INORMX0 = f.IX0;
  p.INORMY0 = f.IY0;
  p.INORMW = f.IPLOTW;
  p.IPUBNUMFONT = 2;
  p.IPUBNUMSIZE = 10;
  p.IPUBLABFONT = 2;
  p.IPUBLABSIZE = 12;
  p.ITXTFONT = 2;
  p.XLABEL = blankLabel("Wavelength / Å");
  p.YLABEL = blankLabel("Intensity");
  p.IYLABCORR = 0;
  r.plottexts.NTXT = 0;
  r.plottexts.NRECENTTXT = 0;
  r.plottexts.TXTCUR.clear();
  r.plottexts.TXTSIZECUR = 0;

  PUBSETTINGS& ps = r.pubsettings;
  ps.PSLANDSCAPE = false;
  ps.PSFILE = "****";
  ps.PSTOTALW = 160.0;
  ps.PSTOTALH = 120.0;
  ps.PSX0 = 20.0;
  ps.PSY0 = 25.0;
  ps.PSFRAME = 4.0;
  ps.PSLONGTIC = 2.0;
  ps.PSSHORTTIC = 1.0;
  ps.PSSYMBOL = 1.0;
  ps.PSLWFRAME = 0.25;
  ps.PSLWGRAPH = ps.PSLWFUNC = ps.PSLWCALC = sp(0.15f);
  ps.IPSLABFONT = 19;
  ps.IPSLABSIZE = 12;
  ps.IPSNUMFONT = 20;
  ps.IPSNUMSIZE = 10;
  ps.IPSTXTFONT = 20;
  ps.DASHLEN.fill(1.0);
  ps.SPACELEN.fill(1.0);
}

void resetBeforeInput() {
  Records& r = records();
  ZornikState& z = zornikState();
  r.pubsettings.PSFUNC = r.pubsettings.PSCALC = false;
  r.pubsettings.PSFUNCDASH = r.pubsettings.PSCALCDASH = false;
  r.pubsettings.PSBW = true;
  r.plottexts.NTXT = 0;

  r.menustate.MULTISETITEMS = 0;
  r.polyfit.NDEG = 1;
  r.fitstate.IMODEL = 0;
  r.peaktab.PKRESULTS = false;
  r.menustate.IEDITMODE = 0;
  r.menustate.MENUSBUSY = false;
  r.editorwords.BTNSHOWN = false;
  r.editorwords.BTNRESUME = 0;

  r.plotscale.YMAXREQ = 0.0;
  const bool absorption = r.absorption.ABSORPTION;
  r.plotscale.YMINREQ = absorption ? -9.0 : 0.0;
  modifyMenuState(kFitControlMenu, kAbsorptionItem, absorption ? MenuState::Checked : MenuState::Unchecked);

  r.plotcontrol.KEEPFIT = 0;
  r.smoothing.SMOOTHED = r.smoothing.SMOOTHCOPY = false;
  r.smoothing.NSMOOTHED = 0;
  r.plotcontrol.CURVEDUMP = false;
  r.plotscale.LOGPLOT = false;
  r.plotscale.XUNITS = 0;

  if (r.logstate.LOGOPEN) inputHooks().closeLog();
  r.logstate.LOGON = r.logstate.LOGOPEN = r.logstate.LOGWRITTEN = false;
  r.peakfilestate.PEAKFILEOPEN = false;
  r.peakfilestate.PEAKWRITTEN.clear();

  FILESERIES& fs = r.fileseries;
  fs.AUTOFIT = 0;
  fs.FSMODE = -1;
  fs.FSFAIL = false;
  fs.AUTOMENU = 2000;
  fs.FSINCR = 1;
  fs.FSZEROS = false;

  z.PROMPTTEXT.clear();
  z.MESSAGELINE.clear();

  SETSTATE& s = r.setstate;
  s.MULTISET = false;
  s.ONLYACTIVE = false;
  s.NSETS = 1;
  s.NPTS1 = 1;

  r.outformats.AREAMODE = 0;
  r.xundostack.NXUNDO = 0;
  r.xundostack.NXMOVES = 0;
  r.plotscale.IPLOT2 = 0;
  r.imgstate.LOGDISP = false;

  WeightMode& w = r.weightmode;
  w.WEIGHTMODE = 4;
  w.WCONST = 0.0;
  w.WSIGMA = 0.0;
  w.WPERCENT = 10.0;

  r.textpanel.TBCOUNT = 0;
  r.textpanel.TBBUSY = false;
  r.textpanel.TBLOCK = false;
  inputHooks().CLEARVIS();
}

}  // namespace vexa
