#include <cmath>
#include <fstream>
#include <sstream>

#include "common/edit_format.h"
#include "fit/fit_branch.h"
#include "fit_fixture.h"

// The user's road over the twelve fit functions: a spectrum from its file, the range over the
// whole file, peaks marked near the true ones, the fit with the real driver, and the values and
// the result block against the truth the spectrum was made from.

namespace vexa::test {
namespace {

struct TruePeak {
  double pos, h, wg, wl;
};
struct Truth {
  double background = 0.0;
  std::vector<TruePeak> peaks;
};

Truth readTruth(const std::string& path) {
  Truth t;
  std::ifstream in(path);
  std::string word;
  while (in >> word) {
    if (word == "background") in >> t.background;
    if (word == "peak") {
      TruePeak p{};
      in >> p.pos >> p.h >> p.wg >> p.wl;
      t.peaks.push_back(p);
    }
  }
  return t;
}

// X, I, dI per line; weights 1/dI^2.
void loadSpectrum(const std::string& path) {
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::vector<double> x, y, w;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    double a, b, c;
    if (s >> a >> b >> c) {
      x.push_back(a);
      y.push_back(b);
      w.push_back(1.0 / (c * c));
    }
  }
  DATASET& d = records().dataset;
  d.NDATA = static_cast<int>(x.size());
  d.XDATA.v = x;
  d.IDATA.v = y;
  d.WDATA.v = w;
  records().plotscale.YHIGH = *std::max_element(y.begin(), y.end());
}

// Start and End at the ends of the file, a flat background from the lowest point.
void markRange() {
  FITSTATE& st = records().fitstate;
  st.IFIRST = 1;
  st.ILAST = records().dataset.NDATA;
  st.NBCG = 1;
  double lo = fitY(1);
  for (int i = 1; i <= st.ILAST; ++i) lo = std::min(lo, fitY(i));
  records().peaktab.BCGCONST = lo;
  st.BCG(1) = lo;
  records().peaktab.FWHMC = 0.4;  // four channels
  records().peaktab.FWHMLC = 0.2;
}

// Pe&ak at x: the data point nearest to it, its height above the background.
void markPeak(double x) {
  FITSTATE& st = records().fitstate;
  PEAKTAB& t = records().peaktab;
  const int i = nearestFitPoint(x);
  ++st.NPEAK;
  t.PKPOS(st.NPEAK) = fitX(i);
  t.PKINT(st.NPEAK) = fitY(i) - t.BCGCONST;
  t.PKFWHM(st.NPEAK) = t.FWHMC;
  t.PKFWHML(st.NPEAK) = t.FWHMLC;
}

struct Road {
  const char* name;
  int number;
  int code;
  int model;            // IMODEL the fit leaves
  const char* fixture;  // noisy spectrum; the noiseless one adds "-exact"
  int setUpDialog;      // 0 none
  const char* answer;
};

const Road kRoads[] = {
    {"1 common FWHM", 1, 'F', 1, "three-peaks", 0, nullptr},
    {"2 fixed separations", 2, 'L', 3, "three-peaks", 110, "12.0, 13.5"},
    {"3 separations and intensities", 3, 'I', 4, "three-peaks", 231, "12.0, 2.5, 13.5, 0.8"},
    {"4 mix of 1 and 2", 4, 12, 6, "three-peaks", 144, "12.0"},
    {"5 free FWHM", 5, 'K', 5, "gauss-free", 0, nullptr},
    {"6 free FWHM and separations", 6, 'H', 7, "gauss-free", 110, "12.0, 13.5"},
    {"7 Lorentz common", 7, 'Z', 8, "lorentz", 0, nullptr},
    {"8 Lorentz free", 8, 'z', 9, "lorentz", 0, nullptr},
    {"9 Voigt common", 9, 31, 10, "voigt-common", 0, nullptr},
    {"10 Voigt free G", 10, 32, 11, "voigt-free-g", 0, nullptr},
    {"11 Voigt free L", 11, 33, 12, "voigt-free-l", 0, nullptr},
    {"12 Voigt free", 12, 34, 13, "voigt-free", 0, nullptr},
};

class RoadTest : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    records().outformats.OUTFMT = "(F12.4,I8)";
    records().outformats.INTFMTI = true;
  }

  // Runs the road; the fixture's truth.
  Truth run(const Road& r, bool exact) {
    std::string file = r.fixture;
    if (exact) file = file == "three-peaks" ? "gauss-common-exact" : file + "-exact";
    const std::string data = file == "three-peaks"
                                 ? std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat"
                                 : std::string(VEXA_TEST_DATA) + "/" + file + ".dat";
    loadSpectrum(data);
    const Truth truth = readTruth(std::string(VEXA_TEST_DATA) + "/" + file + ".truth");
    markRange();
    for (const auto& p : truth.peaks) markPeak(p.pos + 0.05);
    if (r.setUpDialog) dlgScript().dialog(r.setUpDialog).setText(1032, r.answer).click(1);
    fitBranch(r.code);
    if (r.code == 12) {  // the set-up only; a free peak joins, then the fit
      markPeak(truth.peaks[2].pos);
      fitBranch(12);
    }
    // Fit again ("Fit &1/Repeat") until the block stands: two free widths per Voigt peak
    // settle slowly.
    for (int again = 0; again < 4 && records().peaktab.PKRESULTS; ++again) {
      const auto before = lastBlock();
      fitBranch(r.code);
      if (sameButIterations(before, lastBlock())) break;
    }
    return truth;
  }

  // The newest block in the panel, from its "Function Number:" line.
  static std::vector<std::string> lastBlock() {
    const auto lines = panelFrom(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("Function Number:", 0) == 0) start = i;
    return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
  }
  static bool sameButIterations(std::vector<std::string> a, std::vector<std::string> b) {
    if (a.size() < 2 || b.size() < 2) return false;
    a.erase(a.begin() + 1);
    b.erase(b.begin() + 1);
    return a == b;
  }
};

// The fitted widths of peak k: Gauss (or only) width and its uncertainty, Lorentz likewise.
struct Widths {
  double wg, dwg, wl, dwl;
};
Widths widthsOf(int model, int k) {
  const PEAKTAB& t = records().peaktab;
  const bool freeG = model == 5 || model == 7 || model == 9 || model == 11 || model == 13;
  const bool freeL = model == 12 || model == 13;
  Widths w{};
  w.wg = freeG ? t.PKFWHM(k) : t.FWHMC;
  w.dwg = freeG ? t.PKDFWHM(k) : t.DFWHMC;
  w.wl = freeL ? t.PKFWHML(k) : t.FWHMLC;
  w.dwl = freeL ? t.PKDFWHML(k) : t.DFWHMLC;
  return w;
}

class FitRoad : public RoadTest, public ::testing::WithParamInterface<std::tuple<Road, bool>> {};
class FitRoadBlock : public RoadTest, public ::testing::WithParamInterface<Road> {};

TEST_P(FitRoad, FitsTheTruth) {
  const Road& road = std::get<0>(GetParam());
  const bool exact = std::get<1>(GetParam());
  const Truth truth = run(road, exact);
  SCOPED_TRACE(std::string(road.name) + (exact ? " noiseless" : " noisy"));
  EXPECT_TRUE(boxes().empty()) << boxes().front();
  const FITSTATE& st = records().fitstate;
  const PEAKTAB& t = records().peaktab;
  ASSERT_TRUE(t.PKRESULTS);
  ASSERT_EQ(st.NPEAK, 3);
  EXPECT_EQ(st.IMODEL, road.model);
  const bool voigt = road.number >= 9;

  // Noisy: 3 reported uncertainties (a fixed separation or ratio carries peak 1's); noiseless:
  // 1e-4 relative, positions relative to the width.
  auto near = [&](const char* what, int k, double got, double sigma, double want, double scale) {
    const double tol = exact ? 1e-4 * scale : 3.0 * sigma;
    EXPECT_NEAR(got, want, tol) << what << " of peak " << k;
  };
  for (int k = 1; k <= 3; ++k) {
    const TruePeak& p = truth.peaks[static_cast<std::size_t>(k - 1)];
    const Widths w = widthsOf(st.IMODEL, k);
    near("position", k, t.PKPOS(k), std::max(t.PKDPOS(k), t.PKDPOS(1)), p.pos, p.wg);
    near("height", k, t.PKINT(k), std::max(t.PKDINT(k), t.PKDINT(1) * t.PKINT(k) / t.PKINT(1)), p.h, p.h);
    near("width", k, w.wg, w.dwg, p.wg, p.wg);
    if (voigt) near("Lorentz width", k, w.wl, w.dwl, p.wl, p.wl);
  }
  if (exact) EXPECT_NEAR(t.BCGCONST, truth.background, 1e-4 * truth.background);
  else EXPECT_NEAR(t.BCGCONST, truth.background, 3.0 * t.DBCGCONST);
}

// The noiseless blocks as the truth prints: "IT#" stands for the iterations line, '#' for a
// character of an uncertainty field (a digit, point, sign, exponent letter or blank).
const std::vector<std::string> kPeakLines = {" Peak. Pos.  Intensity", "    410.0123    1000",
                                             "    422.0123    2500", "    423.5123     800"};
const std::string kBcg = "Bcg      120 +-#######";

std::vector<std::string> golden(int number) {
  auto common = [&](std::vector<std::string> widths) {
    std::vector<std::string> g = {"Function Number:" + editWrite("I3", std::int64_t{number}), "IT#"};
    g.insert(g.end(), widths.begin(), widths.end());
    g.push_back(kBcg);
    g.insert(g.end(), kPeakLines.begin(), kPeakLines.end());
    g.push_back("");
    return g;
  };
  auto perPeak = [&](const std::string& header, std::vector<std::string> widths,
                     std::vector<std::string> lead) {
    std::vector<std::string> g = {"Function Number:" + editWrite("I3", std::int64_t{number}), "IT#"};
    g.insert(g.end(), lead.begin(), lead.end());
    g.push_back(kBcg);
    g.push_back(header);
    for (std::size_t k = 0; k < 3; ++k) {
      g.push_back(widths[k]);
      g.push_back(kPeakLines[k + 1]);
    }
    g.push_back("");
    return g;
  };
  const std::string fwhm = "FWHM 0.50333 +-#######";
  switch (number) {
    case 1: case 2: case 3: case 4: case 7: return common({fwhm});
    case 5: case 6:
      return perPeak("   FWHM,  Peak , Int.",
                     {"0.30333 +- #######", "0.50333 +- #######", "0.80333 +- #######"}, {});
    case 8:
      return perPeak("   FWHM,  Peak , Int.",
                     {"0.50333 +- #######", "0.50333 +- #######", "0.50333 +- #######"}, {});
    case 9: return common({"FW-G 0.50333 +-#######", "FW-L 0.30333 +-#######"});
    case 10:
      return perPeak("   FW-G,  Peak , Int.",
                     {"0.40333 +- #######", "0.50333 +- #######", "0.70333 +- #######"},
                     {"FW-L 0.30333 +-#######"});
    case 11:
      return perPeak("   FW-L,  Peak , Int.",
                     {"0.20333 +- #######", "0.30333 +- #######", "0.50333 +- #######"},
                     {"FW-G 0.50333 +-#######"});
    default:
      return perPeak("W-G, W-L  Peak , Int.",
                     {"0.40333   0.20333", "0.50333   0.30333", "0.70333   0.50333"}, {});
  }
}

bool matches(const std::string& want, const std::string& got) {
  if (want == "IT#") return got.rfind("IT#", 0) == 0;
  if (want.size() != got.size()) return false;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i] == '#') {
      if (std::string_view("0123456789.+-E ").find(got[i]) == std::string_view::npos) return false;
    } else if (want[i] != got[i]) {
      return false;
    }
  }
  return true;
}

TEST_P(FitRoadBlock, NoiselessBlockIsTheTruthInPrint) {
  const Road& road = GetParam();
  run(road, true);
  const auto block = lastBlock();
  const auto want = golden(road.number);
  ASSERT_EQ(block.size(), want.size()) << road.name;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(matches(want[i], block[i])) << road.name << ": \"" << block[i] << "\" for \"" << want[i] << "\"";
}

std::string rowName(const ::testing::TestParamInfo<std::tuple<Road, bool>>& info) {
  return "function" + std::to_string(std::get<0>(info.param).number) +
         (std::get<1>(info.param) ? "_noiseless" : "_noisy");
}

INSTANTIATE_TEST_SUITE_P(TwelveFunctions, FitRoad,
                         ::testing::Combine(::testing::ValuesIn(kRoads), ::testing::Bool()), rowName);
INSTANTIATE_TEST_SUITE_P(TwelveFunctions, FitRoadBlock, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) {
                           return "function" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace vexa::test
