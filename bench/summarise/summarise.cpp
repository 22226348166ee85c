#include "bench/summarise/summarise.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace vexa::bench {

namespace {

std::string trim(std::string_view s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const auto at = s.find(sep, from);
    out.push_back(trim(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::optional<double> number(const std::string& s) {
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> secondsPer(const std::string& unit) {
  if (unit == "s") return 1.0;
  if (unit == "ms") return 1e-3;
  if (unit == "us") return 1e-6;
  if (unit == "ns") return 1e-9;
  return std::nullopt;
}

// "<label> <value> <unit>", the value possibly after ">" (a peer cut at a time limit).
struct Measure {
  double seconds = 0;
  bool atLeast = false;
};
std::optional<Measure> measure(const std::string& field) {
  const std::vector<std::string> w = words(field);
  if (w.size() < 3) return std::nullopt;
  const auto v = number(w[w.size() - 2]);
  const auto unit = secondsPer(w.back());
  if (!v || !unit) return std::nullopt;
  return Measure{*v * *unit, w[w.size() - 3] == ">"};
}

std::string fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, v < 0.01 ? "%.2g" : v < 100 ? "%.3g" : "%.0f", v);
  return buf;
}

Row failedRow(const std::string& bench, std::string kase, std::string note) {
  Row r;
  r.bench = bench;
  r.kase = std::move(kase);
  r.ratio = "failed";
  r.note = std::move(note);
  r.failed = true;
  return r;
}

// One "ratio:" line; a line it cannot use is a failed row quoting it.
Row ratioRow(const std::string& bench, const std::string& line) {
  const std::vector<std::string> f = split(line.substr(line.find(':') + 1), '|');
  if (f.size() < 4) return failedRow(bench, "", "\"" + line + "\"");
  Row r;
  r.bench = f[0].empty() ? bench : f[0];
  r.kase = f[1];
  r.ours = f[2];
  r.reference = f[3];
  const auto ours = measure(f[2]), ref = measure(f[3]);
  if (!ours || !ref || !(ref->seconds > 0)) return failedRow(r.bench, r.kase, "\"" + line + "\"");
  // A path of ours cut at the time limit: a bound, or no ratio when the peer was cut too.
  if (ours->atLeast) {
    r.ratio = ref->atLeast ? "both cut" : "> " + fixed(ours->seconds / ref->seconds);
    return r;
  }
  double ratio = ours->seconds / ref->seconds;
  if (f.size() >= 5) {
    const std::vector<std::string> p = words(f[4]);
    if (p.size() == 4 && p[0] == "pairs") {
      const auto lo = number(p[1]), mid = number(p[2]), hi = number(p[3]);
      if (lo && mid && hi) {
        ratio = *mid;
        r.spread = fixed(*lo) + " - " + fixed(*hi);
      }
    }
  }
  r.ratio = (ref->atLeast ? "< " : "") + fixed(ratio);
  return r;
}

std::string cell(const std::string& s, std::size_t w) { return s + std::string(w > s.size() ? w - s.size() : 0, ' '); }

using Columns = std::vector<std::vector<std::string>>;

Columns columnsOf(const std::vector<Row>& rows) {
  Columns c{{"benchmark", "case", "ours", "reference", "ours / reference", "pairs min - max", "note"}};
  for (const Row& r : rows) c.push_back({r.bench, r.kase, r.ours, r.reference, r.ratio, r.spread, r.note});
  return c;
}

}  // namespace

std::vector<SuiteEntry> parseSuite(std::string_view text) {
  std::vector<SuiteEntry> out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> f = split(t, '|');
    f.resize(3);
    out.push_back({f[0], f[1], f[2]});
  }
  return out;
}

std::vector<Row> rowsOf(const std::string& bench, const std::optional<std::string>& output) {
  std::vector<Row> rows;
  if (!output) {
    Row r = failedRow(bench, "", "");
    r.ratio = "not built";
    return {r};
  }
  std::string exit;
  std::istringstream in(*output);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("ratio:", 0) == 0) {
      rows.push_back(ratioRow(bench, line));
    } else if (line.rfind("peer missing:", 0) == 0) {
      const std::vector<std::string> f = split(line.substr(line.find(':') + 1), '|');
      Row r;
      r.bench = f[0].empty() ? bench : f[0];
      r.kase = f.size() > 1 ? f[1] : "";
      r.reference = f.size() > 2 ? f[2] : "";
      r.ratio = "peer missing";
      rows.push_back(r);
    } else if (line.rfind("exit:", 0) == 0) {
      exit = trim(line.substr(5));
    }
  }
  if (exit == "not built") {
    Row r = failedRow(bench, "", "");
    r.ratio = "not built";
    return {r};
  }
  if (!exit.empty() && exit != "0") rows.push_back(failedRow(bench, "", "exit status " + exit));
  else if (rows.empty()) rows.push_back(failedRow(bench, "", "no result line"));
  return rows;
}

bool anyFailed(const std::vector<Row>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.failed; });
}

std::string textTable(const std::vector<Row>& rows) {
  const Columns c = columnsOf(rows);
  std::vector<std::size_t> w(c[0].size(), 0);
  for (const auto& row : c)
    for (std::size_t k = 0; k < row.size(); ++k) w[k] = std::max(w[k], row[k].size());
  std::string out;
  for (const auto& row : c) {
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k) line += cell(row[k], w[k] + 2);
    out += trim(line) + "\n";
  }
  return out;
}

std::string markdownTable(const std::vector<Row>& rows) {
  const Columns c = columnsOf(rows);
  std::string out;
  for (std::size_t i = 0; i < c.size(); ++i) {
    out += "|";
    for (const std::string& s : c[i]) out += " " + s + " |";
    out += "\n";
    if (i == 0) {
      out += "|";
      for (std::size_t k = 0; k < c[0].size(); ++k) out += "---|";
      out += "\n";
    }
  }
  return out;
}

}  // namespace vexa::bench
