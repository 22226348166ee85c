#pragma once

// The shown range, the scales and the Y-limit requests.

namespace vexa {

struct PLOTSCALE {
  bool operator==(const PLOTSCALE&) const = default;
  double RCH1 = 0.0, RCH2 = 0.0;  // requested first and last channel
  int XUNITS = 0;                 // 1: XLOW and XHIGH were set in X units by the caller
  int IPLOT1 = 0, IPLOT2 = 0;     // first and last channel shown
  double XLOW = 0.0, XHIGH = 0.0;
  double XSCALE = 0.0;            // pixels per X unit
  double YLOW = 0.0, YHIGH = 0.0; // ln Y on a log plot
  double YSCALE = 0.0;            // pixels per Y unit
  double YMAXREQ = 0.0;           // 0 automatic
  double YMINREQ = 0.0;           // -9 automatic; 0 a fixed zero
  bool LOGPLOT = false;           // the Y axis shows ln(max(y, 1))
};

}  // namespace vexa
