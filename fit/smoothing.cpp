#include "fit/smoothing.h"

#include <algorithm>
#include <utility>

#include "common/records.h"
#include "platform/menus.h"
#include "plot/curves.h"

namespace vexa {

namespace {

constexpr int kMainMenu = 3, kSmoothingItem = 14;

// Session-private: the unsmoothed intensities of the smoothed range and the set they belong to.
struct SmoothCopy {
  std::vector<double> SMCOPY;
  int SMSET = 1;
};
SmoothCopy& copy() {
  static SmoothCopy c;
  return c;
}

// The smoothed channel range: the shown channels, or the whole of set s with several sets.
std::pair<int, int> channelRange(int s) {
  const Records& r = records();
  if (r.setstate.MULTISET) return {r.setdata.SETFIRST(s), r.setdata.SETLAST(s)};
  return {r.plotscale.IPLOT1, r.plotscale.IPLOT2};
}

void passes(int first, int last, int from, int to) {
  auto& I = records().dataset.IDATA;
  std::vector<double> y(I.v.begin() + (first - 1), I.v.begin() + last);
  for (int k = from; k <= to; ++k) binomialPass(y);
  std::copy(y.begin(), y.end(), I.v.begin() + (first - 1));
}

void intoSetColumn(int first, int last) {
  Records& r = records();
  if (!r.setstate.MULTISET) return;
  for (int j = first; j <= last; ++j) r.setdata.SETI(r.setstate.IACTSET, j) = r.dataset.IDATA(j);
}

}  // namespace

void binomialPass(std::vector<double>& y) {
  const std::size_t n = y.size();
  if (n == 0) return;
  double before = y[0];
  for (std::size_t j = 0; j < n; ++j) {
    const double here = y[j];
    const double after = j + 1 < n ? y[j + 1] : here;
    y[j] = (before + 2.0 * here + after) / 4.0;
    before = here;
  }
}

void smoothCommand() {
  Records& r = records();
  SMOOTHING& s = r.smoothing;
  SmoothCopy& c = copy();
  // The copy belongs to the set it was taken from: give that set back its data first.
  if (s.SMOOTHED && c.SMSET != r.setstate.IACTSET) {
    unsmooth(false);
    s.SMOOTHCOPY = false;
  }
  const auto [first, last] = channelRange(s.SMOOTHED ? c.SMSET : r.setstate.IACTSET);
  auto& I = r.dataset.IDATA;
  s.SMOOTHED = true;
  c.SMSET = r.setstate.IACTSET;
  const bool haveCopy = s.SMOOTHCOPY && c.SMCOPY.size() == static_cast<std::size_t>(last - first + 1);
  int from = 1;
  if (haveCopy && s.NSMOOTHED != -1) {
    from = s.NSMOOTHED + 1;
  } else if (haveCopy) {
    for (int j = first; j <= last; ++j) I(j) = c.SMCOPY[static_cast<std::size_t>(j - first)];
  } else {
    c.SMCOPY.assign(I.v.begin() + (first - 1), I.v.begin() + last);
  }
  passes(first, last, from, s.NSMOOTH);
  s.NSMOOTHED = s.NSMOOTH;
  intoSetColumn(first, last);
  CLEAR02(2);
}

void permanentSmoothing() {
  Records& r = records();
  if (r.smoothing.SMOOTHED) unsmooth(false);
  const int n = r.setstate.MULTISET ? r.setdata.SETNPTS(r.setstate.IACTSET) : r.dataset.NDATA;
  passes(1, n, 1, r.smoothing.NSMOOTH);
  intoSetColumn(1, n);
  CLEAR02(2);
}

void unsmoothedView(std::span<double> I) {
  const Records& r = records();
  if (!r.smoothing.SMOOTHED) return;
  const SmoothCopy& c = copy();
  if (r.setstate.MULTISET && c.SMSET != r.setstate.IACTSET) return;
  const auto [first, last] = channelRange(c.SMSET);
  const int n = static_cast<int>(I.size());
  for (int j = std::max(first, 1); j <= std::min(last, n) && j - first < static_cast<int>(c.SMCOPY.size()); ++j)
    I[static_cast<std::size_t>(j - 1)] = c.SMCOPY[static_cast<std::size_t>(j - first)];
}

void unsmooth(bool redraw) {
  Records& r = records();
  SMOOTHING& s = r.smoothing;
  // Without smoothing in force there is no copy to give back.
  if (!s.SMOOTHED) return;
  SmoothCopy& c = copy();
  const auto [first, last] = channelRange(c.SMSET);
  const bool multi = r.setstate.MULTISET;
  for (int j = first; j <= last && j - first < static_cast<int>(c.SMCOPY.size()); ++j) {
    const double v = c.SMCOPY[static_cast<std::size_t>(j - first)];
    if (!multi || c.SMSET == r.setstate.IACTSET) r.dataset.IDATA(j) = v;
    if (multi) r.setdata.SETI(c.SMSET, j) = v;
  }
  s.SMOOTHED = false;
  modifyMenuState(kMainMenu, kSmoothingItem, MenuState::Unchecked);
  c.SMCOPY.clear();
  if (redraw) CLEAR02(2);
}

}  // namespace vexa
