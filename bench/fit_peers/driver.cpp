// Data generator and Vexa runner of the fit_peers benchmark.
//   driver generate NPEAKS NPOINTS SEED DIR   writes DIR/data.dat, truth.txt, start.txt
//   driver fit DIR fast|faithful REPS         fits model 5, NBCG 2, MAXITER 100 and prints
//                                             "seconds NITER chisq_evaluations WSSR IERR"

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

int generate(int npeaks, int npoints, unsigned seed, const std::string& dir) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> uni(0.0, 1.0);
  const double step = 0.1;
  const double span = npoints * step;
  const double spacing = span / (npeaks + 1);
  struct Peak {
    double h, c, w;
  };
  std::vector<Peak> peaks;
  for (int k = 1; k <= npeaks; ++k) {
    const double w = 1.6 + 2.4 * uni(rng);
    const double h = 50.0 * std::pow(100.0, uni(rng));  // 50 .. 5000
    const double c = spacing * k + (uni(rng) - 0.5) * 0.3 * spacing;
    peaks.push_back({h, c, w});
  }
  const double a0 = 20.0, a1 = 10.0 / span;
  std::ofstream data(dir + "/data.dat"), truth(dir + "/truth.txt"), start(dir + "/start.txt");
  for (int i = 0; i < npoints; ++i) {
    const double x = i * step;
    double y = a0 + a1 * x;
    for (const Peak& p : peaks) {
      const double d = (x - p.c) / p.w;
      y += p.h * std::exp(-4.0 * std::log(2.0) * d * d);
    }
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
    start << p.h * f << ' ' << p.c + (uni(rng) - 0.5) * 0.1 * p.w << ' ' << p.w * g << '\n';
  }
  return data && truth && start ? 0 : 1;
}

int fit(const std::string& dir, bool fast, int reps) {
  std::vector<double> x, y, w;
  {
    std::ifstream in(dir + "/data.dat");
    double a, b, s;
    while (in >> a >> b >> s) {
      x.push_back(a);
      y.push_back(b);
      w.push_back(1.0 / (s * s));
    }
  }
  double a0, a1;
  std::vector<double> h, c, fw;
  {
    std::ifstream in(dir + "/start.txt");
    in >> a0 >> a1;
    double p, q, r;
    while (in >> p >> q >> r) {
      h.push_back(p);
      c.push_back(q);
      fw.push_back(r);
    }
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
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "generate" && argc == 6)
    return generate(std::atoi(argv[2]), std::atoi(argv[3]), static_cast<unsigned>(std::atoi(argv[4])), argv[5]);
  if (cmd == "fit" && argc == 5) return fit(argv[2], std::string(argv[3]) == "fast", std::atoi(argv[4]));
  std::fprintf(stderr, "usage: driver generate NPEAKS NPOINTS SEED DIR | driver fit DIR fast|faithful REPS\n");
  return 2;
}
