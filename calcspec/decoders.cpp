#include "calcspec/decoders.h"

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/free_read.h"

namespace vexa {

namespace {

constexpr int kMaxHeaderSearch = 1000000;
constexpr int kMaxCowanExamined = 100000;

CspDecoded readError(int line) {
  CspDecoded d;
  d.status = -1;
  d.errorLine = line;
  return d;
}

CspDecoded noPeaks() {
  CspDecoded d;
  d.status = -2;
  return d;
}

bool blank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// Columns first..last (from 1) of a line; what lies beyond its end is empty.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// One value in free format from the field alone; an empty field does not read.
template <class T>
bool field(std::string_view line, std::size_t first, std::size_t last, T& value) {
  T v{};
  const ReadResult r = readList(columns(line, first, last), v);
  if (!r.ok() || r.count < 1) return false;
  value = v;
  return true;
}

}  // namespace

RewindableLines linesOf(std::vector<std::string> lines) {
  auto held = std::make_shared<std::vector<std::string>>(std::move(lines));
  auto at = std::make_shared<std::size_t>(0);
  RewindableLines r;
  r.next = [held, at](std::string& line) {
    if (*at >= held->size()) {
      line.clear();
      return ReadStatus::End;
    }
    line = (*held)[(*at)++];
    return ReadStatus::Ok;
  };
  r.rewind = [at] {
    *at = 0;
    return true;
  };
  return r;
}

CspDecoded decodeFreeFormat(const RewindableLines& src, const CspRange& range) {
  const LineSource lines = src.next;
  int count = 0;
  if (range.whole) {
    std::string line;
    int n = 0;
    for (; n < kMaxCspFileLines; ++n) {
      const ReadStatus s = src.next(line);
      if (s == ReadStatus::End) break;
      if (s == ReadStatus::Error) return readError(n + 1);
    }
    if (n == 0) return noPeaks();
    count = n;
  } else {
    for (int k = 1; k <= kMaxCspFileLines; ++k) {
      double x = 0.0, y = 0.0;
      const ReadResult r = readList(lines, x, y);
      if (r.status == ReadStatus::End) break;
      if (r.status == ReadStatus::Error) return readError(k);
      if (x < range.lo) continue;
      if (x > range.hi) break;
      ++count;
    }
    if (count == 0) return noPeaks();
  }
  if (!src.rewind()) return readError(1);
  CspDecoded d;
  d.x.reserve(static_cast<std::size_t>(count));
  d.i.reserve(static_cast<std::size_t>(count));
  for (int k = 1; static_cast<int>(d.x.size()) < count; ++k) {
    double x = 0.0, y = 0.0;
    const ReadResult r = readList(lines, x, y);
    if (r.status == ReadStatus::End) break;
    if (r.status == ReadStatus::Error) return readError(k);
    if (!range.whole) {
      if (x < range.lo) continue;
      if (x > range.hi) break;
    }
    d.x.push_back(x);
    d.i.push_back(y);
  }
  // A file of blank lines holds lines but no pair: nothing to draw.
  if (d.x.empty()) return noPeaks();
  return d;
}

CspDecoded decodeCowan(const RewindableLines& src, const CowanChoice& c) {
  std::string line;
  bool found = false;
  for (int n = 0; n < kMaxHeaderSearch && !found; ++n) {
    const ReadStatus s = src.next(line);
    if (s != ReadStatus::Ok) break;
    const std::string_view h = columns(line, 13, 27);
    found = h == "E      J   CONF" || h == "e      j   conf";
  }
  if (!found) {
    CspDecoded d;
    d.status = -1;
    d.noHeader = true;
    return d;
  }
  // The line under the header; a file that ends here has no first data line.
  if (src.next(line) != ReadStatus::Ok) return readError(1);

  const std::size_t posFirst = c.wavelength ? 79 : 65, posLast = c.wavelength ? 88 : 76;
  const std::size_t intFirst = c.gA ? 115 : 99, intLast = c.gA ? 123 : 105;
  CspDecoded d;
  for (int L = 1;; ++L) {
    if (L > kMaxCowanExamined) return readError(L);
    if (src.next(line) != ReadStatus::Ok) return readError(L);
    if (blank(line)) break;
    if (!c.range.whole) {
      double v = 0.0;
      if (!field(line, posFirst, posLast, v)) return readError(L);
      // Wavelengths run from long to short, wave numbers from low to high.
      if (c.wavelength) {
        if (v > c.range.hi) continue;
        if (v < c.range.lo) break;
      } else {
        if (v < c.range.lo) continue;
        if (v > c.range.hi) break;
      }
    }
    if (!c.allConfigurations) {
      int lower = 0, upper = 0;
      if (!field(line, 23, 24, lower) || !field(line, 53, 54, upper)) return readError(L);
      if (lower != c.lowConf || upper != c.highConf) continue;
    }
    double x = 0.0, y = 0.0;
    if (!field(line, posFirst, posLast, x) || !field(line, intFirst, intLast, y))
      return readError(L);
    d.x.push_back(x);
    d.i.push_back(y);
    if (static_cast<int>(d.x.size()) == kMaxCowanLines) {
      d.tooMany = true;
      break;
    }
  }
  if (d.x.empty()) return noPeaks();
  return d;
}

CspDecoded decodeHtrans(const RewindableLines& src, const CspRange& range) {
  auto transition = [](std::string_view l) { return l.size() >= 5 && l[4] == ':'; };
  // One walk over the file; `take` gets each transition line in range with its number.
  auto walk = [&](const std::function<bool(std::string_view, int)>& take) -> int {
    std::string line;
    for (int n = 1; n <= kMaxCspFileLines; ++n) {
      const ReadStatus s = src.next(line);
      if (s == ReadStatus::End) return 0;
      if (s == ReadStatus::Error) return n;
      if (!transition(line)) continue;
      if (!range.whole) {
        double v = 0.0;
        if (!field(line, 20, 32, v)) return n;
        if (v < range.lo) continue;
        if (v > range.hi) return 0;
      }
      if (!take(line, n)) return n;
    }
    return 0;
  };
  int count = 0;
  if (const int bad = walk([&](std::string_view, int) { return ++count, true; })) return readError(bad);
  if (count == 0) return noPeaks();
  if (!src.rewind()) return readError(1);
  CspDecoded d;
  d.x.reserve(static_cast<std::size_t>(count));
  d.i.reserve(static_cast<std::size_t>(count));
  const int bad = walk([&](std::string_view l, int) {
    double x = 0.0, y = 0.0;
    if (!field(l, 20, 32, x) || !field(l, 66, 78, y)) return false;
    if (static_cast<int>(d.x.size()) < count) {
      d.x.push_back(x);
      d.i.push_back(y);
    }
    return true;
  });
  if (bad) return readError(bad);
  return d;
}

}  // namespace vexa
