// Data generator, Vexa runner and the one WSSR of the fit_peers benchmark.
//   driver generate NPEAKS NPOINTS SEED DIR [spaced|overlapping]
//                                             writes DIR/data.dat, truth.txt, start.txt
//   driver fit DIR fast|faithful REPS         fits model 5, NBCG 2, MAXITER 100, prints
//                                             "seconds NITER chisq_evaluations WSSR IERR" and
//                                             writes the final parameters to DIR/vexa_<path>.txt
//   driver wssr DIR PARAMS                    the WSSR of parameters ("a0 a1", then "height
//                                             centre FWHM" per peak) on DIR/data.dat with the
//                                             exact Gaussian, every peak over every point

#include "common/records.h"
#include "engine/tovdriv.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vexa;

struct Peak {
  double h, c, w;  // height, centre, FWHM
};

double gaussian(const Peak& p, double x) {
  const double d = (x - p.c) / p.w;
  return p.h * std::exp(-4.0 * std::log(2.0) * d * d);
}

// Evenly spaced peaks, or overlapping ones: half widths 0.8-2, centres at least 2 apart.
std::vector<Peak> truePeaks(int npeaks, double span, bool overlapping, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  std::vector<Peak> peaks;
  if (!overlapping) {
    const double spacing = span / (npeaks + 1);
    for (int k = 1; k <= npeaks; ++k) {
      const double w = 1.6 + 2.4 * uni(rng);
      const double h = 50.0 * std::pow(100.0, uni(rng));  // 50 .. 5000
      const double c = spacing * k + (uni(rng) - 0.5) * 0.3 * spacing;
      peaks.push_back({h, c, w});
    }
    return peaks;
  }
  const double margin = 5.0, gap = 2.0;
  std::vector<double> c(static_cast<std::size_t>(npeaks));
  for (double& v : c) v = margin + uni(rng) * (span - 2 * margin - gap * (npeaks - 1));
  std::sort(c.begin(), c.end());
  for (int k = 0; k < npeaks; ++k) {
    const double hwhm = 0.8 + 1.2 * uni(rng);
    const double h = 50.0 * std::pow(100.0, uni(rng));
    peaks.push_back({h, c[static_cast<std::size_t>(k)] + gap * k, 2.0 * hwhm});
  }
  return peaks;
}

int generate(int npeaks, int npoints, unsigned seed, const std::string& dir, bool overlapping) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  const double step = 0.1;
  const double span = npoints * step;
  const std::vector<Peak> peaks = truePeaks(npeaks, span, overlapping, rng);
  const double a0 = 20.0, a1 = 10.0 / span;
  std::ofstream data(dir + "/data.dat"), truth(dir + "/truth.txt"), start(dir + "/start.txt");
  for (int i = 0; i < npoints; ++i) {
    const double x = i * step;
    double y = a0 + a1 * x;
    for (const Peak& p : peaks) y += gaussian(p, x);
    std::poisson_distribution<long> poisson(y);
    const double counts = static_cast<double>(poisson(rng));
    data << x << ' ' << counts << ' ' << std::sqrt(std::max(counts, 1.0)) << '\n';
  }
  truth.precision(17);
  start.precision(17);
  truth << a0 << ' ' << a1 << '\n';
  start << a0 * 1.05 << ' ' << a1 * 0.95 << '\n';
  for (const Peak& p : peaks) {
    truth << p.h << ' ' << p.c << ' ' << p.w << '\n';
    const double f = 0.95 + 0.1 * uni(rng);
    const double g = 0.95 + 0.1 * uni(rng);
    // The centre moves by up to 10 % of the half width.
    start << p.h * f << ' ' << p.c + (uni(rng) - 0.5) * 0.1 * p.w << ' ' << p.w * g << '\n';
  }
  return data && truth && start ? 0 : 1;
}

struct Data {
  std::vector<double> x, y, w;
};

Data readData(const std::string& dir) {
  Data d;
  std::ifstream in(dir + "/data.dat");
  double a, b, s;
  while (in >> a >> b >> s) {
    d.x.push_back(a);
    d.y.push_back(b);
    d.w.push_back(1.0 / (s * s));
  }
  return d;
}

struct Params {
  double a0 = 0, a1 = 0;
  std::vector<Peak> peaks;
};

Params readParams(const std::string& path) {
  Params p;
  std::ifstream in(path);
  in >> p.a0 >> p.a1;
  for (Peak k; in >> k.h >> k.c >> k.w;) p.peaks.push_back(k);
  return p;
}

int wssr(const std::string& dir, const std::string& path) {
  const Data d = readData(dir);
  const Params p = readParams(path);
  if (d.x.empty() || p.peaks.empty()) return 1;
  double sum = 0;
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    double f = p.a0 + p.a1 * (d.x[i] - d.x[0]);
    for (const Peak& k : p.peaks) f += gaussian(k, d.x[i]);
    sum += d.w[i] * (d.y[i] - f) * (d.y[i] - f);
  }
  std::printf("%.12g\n", sum);
  return 0;
}

int fit(const std::string& dir, bool fast, int reps) {
  const Data data = readData(dir);
  const std::vector<double>&x = data.x, &y = data.y, &w = data.w;
  const Params startParams = readParams(dir + "/start.txt");
  const double a0 = startParams.a0, a1 = startParams.a1;
  std::vector<double> h, c, fw;
  for (const Peak& k : startParams.peaks) {
    h.push_back(k.h);
    c.push_back(k.c);
    fw.push_back(k.w);
  }
  const int n = static_cast<int>(x.size()), np = static_cast<int>(h.size());
  std::vector<double> times;
  int niter = 0, ierr = 0;
  double chisqr = 0;
  long evals = 0;
  for (int r = 0; r < reps; ++r) {
    records() = Records{};
    auto& st = records().fitstate;
    auto& t = records().peaktab;
    st.IMODEL = 5;
    st.NPEAK = np;
    st.NBCG = 2;
    st.IFIRST = 1;
    st.ILAST = n;
    st.BCGX0 = x[0];
    st.BCG(1) = a0;
    st.BCG(2) = a1;
    records().fitcontrol.MAXITER = 100;
    for (int k = 1; k <= np; ++k) {
      t.PKINT(k) = h[static_cast<std::size_t>(k - 1)];
      t.PKPOS(k) = c[static_cast<std::size_t>(k - 1)];
      t.PKFWHM(k) = fw[static_cast<std::size_t>(k - 1)];
    }
    FitHooks hooks;
    FitOptions opt;
    opt.fast = fast;
    opt.chisqEvaluations = &evals;
    const auto t0 = std::chrono::steady_clock::now();
    TOVDRIV(niter, ierr, chisqr, FitData{x, y, w}, false, hooks, opt);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  const int nterms = 2 + 3 * np;
  std::printf("%.6f %d %ld %.10g %d\n", times[times.size() / 2], niter, evals, chisqr * (n - nterms), ierr);
  std::ofstream out(dir + "/vexa_" + (fast ? "fast" : "faithful") + ".txt");
  out.precision(17);
  out << records().fitstate.BCG(1) << ' ' << records().fitstate.BCG(2) << '\n';
  for (int k = 1; k <= np; ++k)
    out << records().peaktab.PKINT(k) << ' ' << records().peaktab.PKPOS(k) << ' ' << records().peaktab.PKFWHM(k) << '\n';
  return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "generate" && (argc == 6 || argc == 7))
    return generate(std::atoi(argv[2]), std::atoi(argv[3]), static_cast<unsigned>(std::atoi(argv[4])), argv[5],
                    argc == 7 && std::string(argv[6]) == "overlapping");
  if (cmd == "fit" && argc == 5) return fit(argv[2], std::string(argv[3]) == "fast", std::atoi(argv[4]));
  if (cmd == "wssr" && argc == 4) return wssr(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: driver generate NPEAKS NPOINTS SEED DIR [spaced|overlapping] | driver fit DIR fast|faithful REPS"
               " | driver wssr DIR PARAMS\n");
  return 2;
}
