#pragma once

// Every shared record of the program lives in one object, reached through
// records(); tests make a fresh one with resetRecords().

#include "common/absorption.h"
#include "common/binfile.h"
#include "common/binrange.h"
#include "common/boxtable.h"
#include "common/calcspec.h"
#include "common/cmdword.h"
#include "common/colscheme.h"
#include "common/cspderiv.h"
#include "common/curvevis.h"
#include "common/dataset.h"
#include "common/editorwords.h"
#include "common/filedlg.h"
#include "common/fileseries.h"
#include "common/fitsession.h"
#include "common/fmtnames.h"
#include "common/fzstack.h"
#include "common/history.h"
#include "common/imagedlg.h"
#include "common/imgdata.h"
#include "common/imginfo.h"
#include "common/imgstate.h"
#include "common/inifile.h"
#include "common/inputchoice.h"
#include "common/logstate.h"
#include "common/mapswords.h"
#include "common/menustate.h"
#include "common/outformats.h"
#include "common/peakfilestate.h"
#include "common/pixbuf.h"
#include "common/plot31.h"
#include "common/plotbuf.h"
#include "common/plotcontrol.h"
#include "common/plotframe.h"
#include "common/plotscale.h"
#include "common/plottexts.h"
#include "common/plottypes.h"
#include "common/publayout.h"
#include "common/pubsettings.h"
#include "common/selrect.h"
#include "common/setdata.h"
#include "common/setnames.h"
#include "common/setstate.h"
#include "common/smoothing.h"
#include "common/textpanel.h"
#include "common/weightmode.h"
#include "common/winmetrics.h"
#include "common/xcal.h"
#include "common/xundostack.h"
#include "common/fitcontrol.h"
#include "common/fitstate.h"
#include "common/fixsep.h"
#include "common/peaktab.h"
#include "common/polyfit.h"
#include "common/psstate.h"

namespace vexa {

struct Records {
  // Data sets and input control
  DATASET dataset;
  InputChoice inputchoice;
  FMTNAMES fmtnames;
  IniFileSettings inifile;
  XCalibration xcal;
  AbsorptionMode absorption;
  FILESERIES fileseries;
  SETSTATE setstate;
  SETDATA setdata;
  SETNAMES setnames;
  WeightMode weightmode;
  BINRANGE binrange;
  BinaryFile binfile;
  ImageData imgdata;
  IMGSTATE imgstate;
  IMAGEDLG imagedlg;

  // Screen plot
  PLOTFRAME plotframe;
  PLOTSCALE plotscale;
  PlotControl plotcontrol;
  XUNDOSTACK xundostack;
  CURVEVIS curvevis;
  CurveBuffer pixbuf;
  PlotBuffer plotbuf;
  BOXTABLE boxtable;
  FZSTACK fzstack;
  PLOT31 plot31;
  SELRECT selrect;
  PlotTypes plottypes;
  COLSCHEME colscheme;

  // Fit session and result output
  CMDWORD cmdword;
  FitSession fitsession;
  TextPanel textpanel;
  SMOOTHING smoothing;
  LOGSTATE logstate;
  PEAKFILESTATE peakfilestate;
  OUTFORMATS outformats;

  // Shell
  WINMETRICS winmetrics;
  MenuWords menustate;
  EditorWords editorwords;

  // Input formats and history
  FILEDLG filedlg;
  HistoryLists history;
  IMGINFO imginfo;
  MapsGrating mapsgrating;

  // Calculated spectrum
  CALCSPEC calcspec;
  CSPDERIV cspderiv;

  // Publication plot
  PUBSETTINGS pubsettings;
  PUBLAYOUT publayout;
  PLOTTEXTS plottexts;
  PSSTATE psstate;

  // Fit engine
  PEAKTAB peaktab;
  FITSTATE fitstate;
  FIXSEP fixsep;
  FITCONTROL fitcontrol;
  POLYFIT polyfit;
};

Records& records();
void resetRecords();

}  // namespace vexa
