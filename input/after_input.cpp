#include "input/after_input.h"

#include <cmath>
#include <string>

#include "common/records.h"
#include "common/sp.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/menus.h"
#include "plot/boxes.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string field20(std::string s) {
  s.resize(OUTFORMATS::kFormatLength, ' ');
  return s;
}

bool pixelFormat(int IFORM) {
  switch (IFORM) {
    case 2: case 8: case 9: case 10: case 11: case 13: return true;
    default: return false;
  }
}

}  // namespace

OUTFORMATS outputFormats(int IFORM, std::string_view POSFMTX, std::string_view POSFMTPIX,
                         std::string_view INTFMTINI) {
  OUTFORMATS f;
  const std::string intensity = trimmed(INTFMTINI);
  f.INTFMTI = intensity.find_first_of("Ii") != std::string::npos;
  const std::string position = trimmed(pixelFormat(IFORM) ? POSFMTPIX : POSFMTX);
  f.OUTFMTF = field20("(" + position + ",F10.6)");
  f.OUTFMTE = field20("(" + position + ",1PE11.3)");
  f.OUTFMT = field20("(" + position + "," + intensity + ")");
  return f;
}

bool equidistant(std::span<const double> X) {
  if (X.size() < 3) return true;
  const double d = X[1] - X[0];
  const double tolerance = sp(0.001f);
  for (std::size_t i = 2; i < X.size(); ++i)
    if (std::abs(X[i] - X[i - 1] - d) > tolerance) return false;
  return true;
}

void afterInputCommand() {
  Records& r = records();
  ZornikState& z = zornikState();
  const int n = r.dataset.NDATA;
  r.plotbuf.PLOTBUF.release();
  r.plotbuf.PLOTBUF.allocate(2 * n);
  z.DLGSKIP = 0;
  r.inputchoice.CMDLINEFILE = false;
  inputHooks().ZORAPP(1);

  const SETSTATE& sets = r.setstate;
  if (sets.MULTISET)
    for (int k = 1; k <= sets.NSETS; ++k) r.plottypes.IPLOTTYPE(k) = r.inifile.DEFPLOTTYPE;

  const int areaMode = r.outformats.AREAMODE;
  r.outformats = outputFormats(r.inputchoice.IFORM, r.inifile.POSFMTX, r.inifile.POSFMTPIX,
                               r.inifile.INTFMTINI);
  r.outformats.AREAMODE = areaMode;

  r.plotscale.RCH1 = 1.0;
  r.plotscale.RCH2 = n;

  PUBLAYOUT& pub = r.publayout;
  const bool pubOnScreen = pub.IPUBSCREEN == 1;
  const double keptAspect = pub.PUBASPECT;
  const int keptHeight = r.plotframe.IPLOTH;

  const int Y0 = pub.INORMY0;
  const int frameOff = r.boxtable.FRAMEOFF;
  const WINMETRICS& m = r.winmetrics;
  const bool mapsExposures = z.MAPSMODE == -1 || z.MAPSMODE == -2;
  if (sets.MULTISET && !mapsExposures) {
    r.inputchoice.DATANAME = "**MULTI**";
    r.plotframe.IPLOTH = m.IWINHPX - Y0 - m.IROWH - 3 - frameOff;
  } else {
    r.inputchoice.DATANAME = trimmed(r.inputchoice.DATAFILE);
    r.plotframe.IPLOTH = m.IWINHPX - Y0 - 4 - frameOff;
  }
  inputHooks().CHILDWINTITLE();

  pub.INORMH = r.plotframe.IPLOTH;
  if (pub.INORMW != 0) pub.PUBASPECT = static_cast<double>(pub.INORMH) / pub.INORMW;
  if (pubOnScreen) {
    pub.PUBASPECT = keptAspect;
    r.plotframe.IPLOTH = keptHeight;
  }

  DEFINEBOXES();
  ZORLIM();

  if (trimmed(z.STATUSTEXT).size() > 1) inputHooks().WRITESTATUSWIN(1, z.STATUSTEXT);
  z.STATUSTEXT.clear();

  for (int menu : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}) modifyMenuState(menu, 0, MenuState::Enabled);
  r.cmdword.FITREADY = false;

  if (!sets.MULTISET) return;
  z.ISETSEL = sets.IACTSET;
  int items = 1;
  if (sets.SAMEX) {
    items = 2;
    if (sets.NSETS <= 4 && equidistant(std::span<const double>(r.dataset.XDATA.v.data(), static_cast<std::size_t>(n))))
      items = 3;
  }
  r.menustate.MULTISETITEMS = items;
  inputHooks().addSetMenus(items);
}

}  // namespace vexa
