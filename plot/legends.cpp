#include "plot/legends.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/edit_format.h"
#include "common/records.h"
#include "common/text_code.h"
#include "platform/textgrid.h"
#include "plot/canvas.h"
#include "plot/axis_format.h"
#include "plot/colors.h"
#include "plot/dishis.h"
#include "plot/pen.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr int kUnit = 0;
constexpr int kFirstCol = 27;  // the first column right of the text panel

void writeAt(int row, int col, std::string_view text, int colour) {
  setTextPosition(kUnit, row, col);
  setTextColor(kUnit, static_cast<ColorRef>(colour));
  outText(kUnit, text);
}

int foreground() {
  const COLSCHEME& cs = records().colscheme;
  return cs.PLOTBW ? COLORTAB(2) : cs.IFGCOL;
}

// Text colour of set k; black in the black-and-white plot.
int setTextColour(int k) {
  if (records().colscheme.PLOTBW) return COLORTAB(2);
  return setColour(k).value_or(foreground());
}

std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string cutAfterLast(std::string s) {
  const auto e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// A limit written with the descriptor of FMTSETX into 20 characters.
std::string limitText(double v, int mode, const std::string& format) {
  std::string t = mode == -1 ? editWrite(format, static_cast<std::int64_t>(std::trunc(v)))
                             : editWrite(format, v);
  t.resize(20, ' ');
  return trimmed(t);
}

// One limit row: first value at c0 + 3, the caption, last value ending in column ICOLS - 2.
void limitRow(int row, double low, double high, bool integers, std::string_view caption,
              int captionWidth) {
  const int cols = records().winmetrics.ICOLS;
  std::string a, b;
  if (integers) {
    a = trimmed(editWrite("(I7)", static_cast<std::int64_t>(low)));
    b = trimmed(editWrite("(I7)", static_cast<std::int64_t>(high)));
  } else {
    int mode = 0;
    std::string format;
    FMTSETX(low, high, mode, format);
    a = limitText(low, mode, format);
    b = limitText(high, mode, format);
  }
  const int fg = foreground();
  writeAt(row, kFirstCol + 3, a, fg);
  writeAt(row, kFirstCol + (cols - kFirstCol - captionWidth) / 2, caption, fg);
  writeAt(row, cols - 2 - static_cast<int>(b.size()) + 1, b, fg);
}

void limitRows() {
  const Records& r = records();
  const WINMETRICS& w = r.winmetrics;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  const bool several = st.MULTISET || st.ONLYACTIVE;
  const int rows = w.IROWS, cols = w.ICOLS;
  const std::string blanks(static_cast<std::size_t>(std::max(0, cols - kFirstCol + 1)), ' ');
  for (int row = rows - 3; row <= rows - 1; ++row) writeAt(row, kFirstCol, blanks, foreground());

  const int quarter = (cols - kFirstCol - 1) / 4;
  if (r.smoothing.SMOOTHED) {
    const int colour = r.colscheme.PLOTBW ? COLORTAB(2)
                       : several          ? setTextColour(st.IACTSET)
                                          : r.colscheme.IHICOL;
    writeAt(rows - 3, kFirstCol + quarter - 4, " Smoothed", colour);
  }
  if (several)
    writeAt(rows - 3, cols - quarter - 7, editWrite("(' Active Set:',I3)", st.IACTSET),
            setTextColour(st.IACTSET));
  limitRow(rows - 3, ps.IPLOT1, ps.IPLOT2, true, " Index", 6);
  limitRow(rows - 2, ps.XLOW, ps.XHIGH, false, " Input x-units", 14);
  if (r.xcal.XCALON)
    limitRow(rows - 1, ZORCE(ps.XLOW), ZORCE(ps.XHIGH), false, " Calibrated x-units", 19);
}

void yLabels() {
  const Records& r = records();
  const SETSTATE& st = r.setstate;
  if (st.MULTISET && std::fabs(st.SETOFFSET) > 0.001) return;
  const PLOTFRAME& f = r.plotframe;
  const WINMETRICS& w = r.winmetrics;
  const PLOTSCALE& ps = r.plotscale;
  const int F = r.boxtable.FRAMEOFF, cw = w.ICHARW;
  PlotCanvas& c = plotCanvas();
  c.setTextRotation(900);
  c.setFont("T'COURIER NEW'H14W7");
  c.setColor(foreground());  // black on the black-and-white plot, which keeps a white IFGCOL
  const int x = f.IX0 - F - 2 - (w.IROWH == 14 ? 10 : 11);
  auto label = [&](int y, const std::string& text) {
    MOVABS(x, y);
    c.outGText(text);
  };
  label(4 * w.IROWH + F, yLimitLabel(ps.YLOW, true, ps.LOGPLOT));
  if (ps.LOGPLOT)
    label(f.IY0 + (f.IPLOTH - 14 * cw) / 2, "log(Intensity)");
  else
    label(f.IY0 + (f.IPLOTH - 9 * cw) / 2, " Intensity");

  const double v = plotYTop(), a = std::fabs(v);
  const int top = f.IY0 + f.IPLOTH;
  int y;
  if (ps.LOGPLOT || (a > 0.001 && a <= 9.0))
    y = top - 3 * cw - 4;
  else if (a > 0.0 && a < 0.001)
    y = top - 6 * cw - 4;
  else if (a >= 10.0)
    y = top - (a > 100000.0 ? 6 : 3) * cw - 4;
  else
    y = top - cw - 4;
  label(y, yLimitLabel(v, false, ps.LOGPLOT));
  c.setTextRotation(0);
}

}  // namespace

std::string yLimitLabel(double v, bool lower, bool logPlot) {
  const double a = std::fabs(v);
  const double fixedTop = lower ? 2.0 : 9.0;  // where the label turns to integers
  // A limit that is not a number is written as the F field writes it, never cut to an integer.
  const bool fixed =
      !std::isfinite(v) || logPlot || (a > 0.001 && (lower ? a < fixedTop : a <= fixedTop));
  std::string t;
  if (fixed)
    t = editWrite("(F6.3)", v);
  else if (a > 0.0 && a < 0.001)
    t = editWrite("(1P,E9.2)", v);
  else if (a >= 10.0)
    t = a > 100000.0 ? editWrite("(1P,E9.2)", v)
                     : editWrite("(I6)", static_cast<std::int64_t>(std::trunc(v)));
  else
    t = editWrite("(I2)", static_cast<std::int64_t>(std::trunc(v)));
  t.resize(15, ' ');
  return cutAfterLast(t);
}

void drawSetNameLegend() {
  const Records& r = records();
  if (r.inputchoice.DATANAME != "**MULTI**") return;
  const WINMETRICS& w = r.winmetrics;
  const PLOTFRAME& f = r.plotframe;
  const SETSTATE& st = r.setstate;
  const SETNAMES& sn = r.setnames;
  const int F = r.boxtable.FRAMEOFF;
  const int m = (2 * F + f.IPLOTW) / w.ICHARW;
  const int left = (f.IX0 - F) / w.ICHARW;
  auto name = [&](int k, int n) {
    return std::string(cellsHead(sn.SETNAME(k), static_cast<std::size_t>(std::max(0, n))));
  };
  if (st.ONLYACTIVE) {
    const int n = std::min(sn.SETNAMELEN(st.IACTSET), m);
    writeAt(1, left + (m - n) / 2, name(st.IACTSET, n), setTextColour(st.IACTSET));
    return;
  }
  int sum = 0;
  for (int k = 1; k <= st.NSETS; ++k) sum += sn.SETNAMELEN(k);
  const int t = std::min(sum, m);
  const int start = left + 1 + (m - t) / 2;
  int before = 0;
  for (int k = 1; k <= st.NSETS; ++k) {
    const int len = sn.SETNAMELEN(k);
    if (before + len > t) {
      if (m - (before - 2) > 3) writeAt(1, start + before - 2, " ...", foreground());
      return;
    }
    writeAt(1, start + before, name(k, len), setTextColour(k));
    before += len;
  }
}

void drawLimitTexts() {
  limitRows();
  yLabels();
}

}  // namespace vexa
