#include "input/binary_range.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {

constexpr double kSameX = 1.0e-20;

// INT of a quotient that may be far outside the file.
int truncated(double v) {
  if (!std::isfinite(v)) return v > 0 ? 1 << 30 : -(1 << 30);
  return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9));
}

int firstPointOf(int r) { return (r - 1) * kBinRecordPoints + 1; }

// The record r with T(r) <= x < T(r + 1), searched from record `from` on.
int recordHolding(const std::vector<float>& T, double x, int from) {
  int r = std::max(from, 1);
  while (r < static_cast<int>(T.size()) && !(x < T[static_cast<std::size_t>(r)])) ++r;
  return r;
}

// First point of record r at or beyond x, or the first point of record r + 1.
std::optional<int> firstAtOrBeyond(const BinRecordFetch& fetch, int r, double x) {
  const auto points = fetch(r);
  if (!points) return std::nullopt;
  for (std::size_t k = 0; k < points->size(); ++k)
    if ((*points)[k].X >= x) return firstPointOf(r) + static_cast<int>(k);
  return firstPointOf(r + 1);
}

}  // namespace

std::optional<std::pair<int, int>> indexRange(int start, int end, int N, BINRANGE& b) {
  const int s = (start <= 0 || start > N) ? 1 : start;
  b.RANGEI1 = s;
  const int e = (end <= 0 || end > N) ? N : end;
  const int I1 = std::min(s, e), I2 = std::max(s, e);
  if (I1 == I2) {
    b.RANGEI2 = e;
    return std::nullopt;
  }
  b.RANGEI1 = I1;
  b.RANGEI2 = I2;
  return std::pair{I1, I2};
}

std::optional<std::pair<int, int>> xRange(double start, double end, const BinHeader& h, BINRANGE& b,
                                          const BinRecordFetch& fetch) {
  const double first = h.firstX, last = h.lastX;
  auto inFile = [&](double v) { return v > first && v <= last; };
  const double v = inFile(start) ? start : first;
  b.RANGEX1 = v;
  const double w = inFile(end) ? end : last;
  b.RANGEX2 = w;
  const double XA = std::min(v, w), XB = std::max(v, w);
  if (std::fabs(XA - XB) <= kSameX) return std::nullopt;
  return xRangeToPoints(h, XA, XB, fetch);
}

std::optional<std::pair<int, int>> xRangeToPoints(const BinHeader& h, double XA, double XB,
                                                  const BinRecordFetch& fetch) {
  const int N = h.N;
  int I1 = 0, I2 = 0;
  if (h.flag == 1) {
    const double first = h.firstX;
    const double dx = (static_cast<double>(h.lastX) - first) / (N - 1);
    I1 = std::max(1, truncated((XA - first) / dx) + 1);
    I2 = std::min(N, truncated((XB - first) / dx) + 1);
  } else {
    const std::vector<float>& T = h.startX;
    const int NREC = h.NREC;
    const double TL = T.back();
    const int lastFirst = firstPointOf(NREC);
    int startRecord = 1;
    if (XA <= T.front()) {
      I1 = 1;
    } else if (std::fabs(XA - TL) <= kSameX) {
      I1 = lastFirst;
      startRecord = NREC;
    } else if (XA > TL) {
      const auto points = fetch(NREC);
      if (!points) return std::nullopt;
      I1 = N;
      for (std::size_t k = 0; k < points->size(); ++k)
        if ((*points)[k].X >= XA) {
          I1 = lastFirst + static_cast<int>(k);
          break;
        }
      startRecord = NREC;
    } else {
      startRecord = recordHolding(T, XA, 1);
      const auto p = firstAtOrBeyond(fetch, startRecord, XA);
      if (!p) return std::nullopt;
      I1 = *p;
    }
    if (XB <= T.front()) return std::nullopt;
    if (std::fabs(XB - TL) <= kSameX) {
      I2 = lastFirst;
    } else if (std::fabs(XB - static_cast<double>(h.lastX)) <= kSameX) {
      I2 = N;
    } else if (XB > TL) {
      const auto points = fetch(NREC);
      if (!points) return std::nullopt;
      I2 = lastFirst;
      for (std::size_t k = 0; k < points->size(); ++k)
        if ((*points)[k].X <= XB) I2 = lastFirst + static_cast<int>(k);
    } else {
      const auto p = firstAtOrBeyond(fetch, recordHolding(T, XB, startRecord), XB);
      if (!p) return std::nullopt;
      I2 = *p;
    }
  }
  if (I1 < 1 || I2 > N || I1 > I2) return std::nullopt;
  return std::pair{I1, I2};
}

std::optional<std::pair<int, int>> storedRange(const BinHeader& h, const BINRANGE& b,
                                               const BinRecordFetch& fetch) {
  if (b.RANGEMODE == 2) {
    const double XA = std::min(b.RANGEX1, b.RANGEX2), XB = std::max(b.RANGEX1, b.RANGEX2);
    if (!(XA < XB)) return std::nullopt;
    return xRangeToPoints(h, XA, XB, fetch);
  }
  if (b.RANGEMODE != 1) return std::pair{1, h.N};
  const int I1 = std::min(b.RANGEI1, b.RANGEI2), I2 = std::max(b.RANGEI1, b.RANGEI2);
  if (I1 < 1 || I2 > h.N || I1 >= I2) return std::nullopt;
  return std::pair{I1, I2};
}

int readBinPoints(int I1, int I2, const BinRecordFetch& fetch, std::vector<double>& X,
                  std::vector<double>& I, std::vector<double>& W) {
  const std::size_t n = static_cast<std::size_t>(I2 - I1 + 1);
  X.assign(n, 0.0);
  I.assign(n, 0.0);
  W.assign(n, 0.0);
  const int R1 = (I1 + kBinRecordPoints - 1) / kBinRecordPoints;
  const int R2 = (I2 + kBinRecordPoints - 1) / kBinRecordPoints;
  std::size_t out = 0;
  for (int r = R1; r <= R2; ++r) {
    const auto points = fetch(r);
    if (!points) return std::max(I1, firstPointOf(r));
    const int from = r == R1 ? I1 - firstPointOf(r) : 0;
    const int to = r == R2 ? I2 - firstPointOf(r) : kBinRecordPoints - 1;
    if (to >= static_cast<int>(points->size())) return firstPointOf(r) + static_cast<int>(points->size());
    for (int k = from; k <= to; ++k) {
      const BinPoint& p = (*points)[static_cast<std::size_t>(k)];
      if (!std::isfinite(p.X) || !std::isfinite(p.I) || !std::isfinite(p.W)) return firstPointOf(r) + k;
      X[out] = p.X;
      I[out] = p.I;
      W[out] = p.W;
      ++out;
    }
  }
  return 0;
}

}  // namespace vexa
