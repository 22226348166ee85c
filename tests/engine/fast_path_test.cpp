#include "engine/curfit_fast.h"
#include "engine/tovdriv.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Every allocation of the program, Eigen's included, passes through malloc:
// count those made on this thread while asked to. A sanitizer's runtime owns
// malloc (a replacement would hand its free blocks it never gave out, and
// stops it before main), so there the count comes from its allocation hook.
namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_HWADDRESS__)
#define VEXA_SANITIZER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(hwaddress_sanitizer)
#define VEXA_SANITIZER_MALLOC 1
#endif
#endif

#ifdef VEXA_SANITIZER_MALLOC
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                        void (*)(const volatile void*));
namespace {
bool installCounter() {
  static const int installed = __sanitizer_install_malloc_and_free_hooks(
      [](const volatile void*, std::size_t) {
        if (tCounting) ++tAllocations;
      },
      [](const volatile void*) {});
  return installed != 0;
}
}  // namespace
#else
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* malloc(std::size_t n) {
  if (tCounting) ++tAllocations;
  return __libc_malloc(n);
}
namespace {
bool installCounter() { return true; }
}  // namespace
#endif

namespace vexa {
namespace {

struct Spectrum {
  std::vector<double> x, i, w;
  FitData data() const { return {x, i, w}; }
};

// Ten peaks on a sloped background with reproducible noise; the table holds
// starts a few percent off.
Spectrum tenPeaks(int model) {
  records() = Records{};
  auto& st = records().fitstate;
  auto& t = records().peaktab;
  st.IMODEL = model;
  st.NPEAK = 10;
  st.NBCG = 2;
  st.BCGX0 = 0.0;
  st.BCG(1) = 9.0;
  st.BCG(2) = 0.01;
  st.IFIRST = 1;
  st.ILAST = 2000;
  records().fitcontrol.MAXITER = 30;
  t.FWHMC = 3.0;
  t.FWHMLC = 1.0;
  for (int k = 1; k <= 10; ++k) {
    t.PKPOS(k) = 20.0 * k - 10.0 + 0.3 * std::sin(k);
    t.PKINT(k) = (k % 3 == 0) ? 1500.0 : 200.0 + 40.0 * k;  // some above 1000
    t.PKFWHM(k) = 2.5 + 0.1 * k;
    t.PKFWHML(k) = 0.8 + 0.05 * k;
  }
  std::vector<double> a = packParameters();
  records().fixsep.NPF = 10;
  Spectrum s;
  std::uint64_t seed = 12345;
  for (int j = 0; j < 2000; ++j) {
    const double x = j * 0.1;
    int err;
    double y = FUNCTN(x, a, model, static_cast<int>(a.size()), err);
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double u = static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5;
    y += 2.0 * u * std::sqrt(std::max(y, 1.0));
    s.x.push_back(x);
    s.i.push_back(y);
    s.w.push_back(1.0 / std::max(std::fabs(y), 1.0));
  }
  for (int k = 1; k <= 10; ++k) {
    t.PKPOS(k) += 0.15;
    t.PKINT(k) *= 0.95;
    t.PKFWHM(k) *= 1.05;
    t.PKFWHML(k) *= 1.05;
  }
  t.FWHMC *= 1.05;
  t.FWHMLC *= 1.05;
  return s;
}

struct Result {
  int niter, ierr;
  double chisqr;
  std::vector<double> values, sigmas;
};

Result runFit(int model, const FitOptions& opt) {
  const Spectrum s = tenPeaks(model);
  Result r;
  FitHooks hooks;
  TOVDRIV(r.niter, r.ierr, r.chisqr, s.data(), false, hooks, opt);
  const auto& t = records().peaktab;
  const auto& st = records().fitstate;
  for (int j = 1; j <= st.NBCG; ++j) {
    r.values.push_back(st.BCG(j));
    r.sigmas.push_back(j == 1 ? t.DBCGCONST : st.DBCG(j));
  }
  r.values.push_back(t.FWHMC);
  r.sigmas.push_back(t.DFWHMC);
  for (int k = 1; k <= st.NPEAK; ++k) {
    for (double v : {t.PKPOS(k), t.PKINT(k), t.PKFWHM(k), t.PKFWHML(k)}) r.values.push_back(v);
    for (double v : {t.PKDPOS(k), t.PKDINT(k), t.PKDFWHM(k), t.PKDFWHML(k)}) r.sigmas.push_back(v);
  }
  return r;
}

TEST(FastPath, SumsEqualThePlainStepBitForBit) {
  for (int model : {5, 1, 13}) {
    const Spectrum s = tenPeaks(model);
    std::vector<double> a = packParameters();
    const int n = static_cast<int>(a.size());
    const auto& st = records().fitstate;

    std::vector<double> a1 = a, s1(a.size(), 0.0), a2 = a, s2(a.size(), 0.0);
    double f1 = sp(0.001f), f2 = f1, c1 = 0, c2 = 0;
    int e1 = 0, e2 = 0, ar1 = 0, ar2 = 0;
    CurfitWork plain;
    CURFIT(s.data(), st.IFIRST, st.ILAST, n, a1, s1, f1, c1, model, e1, ar1, plain);
    FastCurfit fast;
    fast.prepare(s.data(), st.IFIRST, st.ILAST, n, model, /*factorise=*/false);
    EXPECT_EQ(fast.windowed(), model != 13);
    fast.step(a2, s2, f2, c2, e2, ar2);
    SCOPED_TRACE("model " + std::to_string(model));
    EXPECT_TRUE(plain.ALPHA == fast.work().ALPHA);
    EXPECT_TRUE(plain.BETA == fast.work().BETA);
    EXPECT_TRUE(plain.ASCALE == fast.work().ASCALE);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(f1, f2);
    EXPECT_TRUE(a1 == a2);
    EXPECT_TRUE(s1 == s2);
    int err;
    EXPECT_EQ(fast.chisq(a, err), FCHISQ(s.data(), st.IFIRST, st.ILAST, n, a, model, err));
  }
}

TEST(FastPath, WholeFitsAgreeWithThePlainPath) {
  for (int model : {5, 1, 13}) {
    SCOPED_TRACE("model " + std::to_string(model));
    const Result plain = runFit(model, {false, false});
    const Result sums = runFit(model, {true, false});
    const Result dense = runFit(model, {true, true, 100000});
    const Result sparse = runFit(model, {true, true, 1});
    EXPECT_EQ(plain.ierr, 0);
    EXPECT_GT(plain.niter, 2);
    // Windows and sparse sums: identical.
    EXPECT_EQ(sums.niter, plain.niter);
    EXPECT_EQ(sums.ierr, plain.ierr);
    EXPECT_EQ(sums.chisqr, plain.chisqr);
    EXPECT_TRUE(sums.values == plain.values);
    EXPECT_TRUE(sums.sigmas == plain.sigmas);
    // Factorised solves, dense and sparse: equal to rounding.
    for (const Result* fact : {&dense, &sparse}) {
      SCOPED_TRACE(fact == &dense ? "dense" : "sparse");
      EXPECT_EQ(fact->niter, plain.niter);
      EXPECT_EQ(fact->ierr, plain.ierr);
      EXPECT_NEAR(fact->chisqr, plain.chisqr, 1e-8 * plain.chisqr);
      for (std::size_t j = 0; j < plain.values.size(); ++j) {
        EXPECT_NEAR(fact->values[j], plain.values[j], 1e-8 * std::fabs(plain.values[j])) << j;
        EXPECT_NEAR(fact->sigmas[j], plain.sigmas[j], 1e-8 * std::fabs(plain.sigmas[j])) << j;
      }
    }
  }
}

// The sparse path's results, bit for bit, as it gave them before it kept the
// matrix in its pattern: a digest of the bits of every value and uncertainty.
std::uint64_t digest(const Result& r) {
  std::uint64_t h = 14695981039346656037ULL;
  auto add = [&](double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    for (int i = 0; i < 8; ++i) h = (h ^ ((b >> (8 * i)) & 0xffU)) * 1099511628211ULL;
  };
  for (double v : r.values) add(v);
  for (double v : r.sigmas) add(v);
  add(r.chisqr);
  return h;
}

TEST(FastPath, SparseFitsKeepTheirBits) {
  struct Case {
    int model;
    int niter;
    double chisqr;
    std::uint64_t digest;
  };
  for (const Case& c : {Case{5, 3, 0x1.5a180ed08e616p-2, 0xf1755990c4b98355ULL},
                      Case{1, 3, 0x1.5993f2e284a3bp-2, 0x65d6cec98d83d4daULL},
                      Case{13, 3, 0x1.5590197758dbp-2, 0xc218a070cb8bcccbULL}}) {
    SCOPED_TRACE("model " + std::to_string(c.model));
    const Result r = runFit(c.model, {true, true, 1});
    EXPECT_EQ(r.niter, c.niter);
    EXPECT_EQ(r.chisqr, c.chisqr);
    EXPECT_EQ(digest(r), c.digest);
  }
}

// The sparse path clears and scales only where its matrix can be non-zero.
// A negative weight makes scales NaN and so the whole matrix NaN: the step
// after it must start from a matrix cleared whole. (Its pattern has grown to
// the whole matrix, so its solves round apart from a fresh fit's.)
TEST(FastPath, ASparseStepAfterANaNScaleStartsClean) {
  Spectrum s = tenPeaks(5);
  const std::vector<double> a = packParameters();
  const int n = static_cast<int>(a.size());
  const auto& st = records().fitstate;
  const double keep = s.w[700];
  s.w[700] = -1e9;
  FastCurfit fast;
  fast.prepare(s.data(), st.IFIRST, st.ILAST, n, 5, true, 1);
  std::vector<double> a1 = a, s1(a.size(), 0.0);
  double f1 = sp(0.001f), c1 = 0;
  int e1 = 0, ar1 = 0;
  fast.step(a1, s1, f1, c1, e1, ar1);
  EXPECT_NE(e1, 0);
  bool nanScale = false;
  for (double v : fast.work().ASCALE) nanScale = nanScale || std::isnan(v);
  ASSERT_TRUE(nanScale);
  s.w[700] = keep;

  FastCurfit fresh;
  fresh.prepare(s.data(), st.IFIRST, st.ILAST, n, 5, true, 1);
  std::vector<double> a2 = a, s2(a.size(), 0.0), a3 = a, s3(a.size(), 0.0);
  double f2 = sp(0.001f), f3 = f2, c2 = 0, c3 = 0;
  int e2 = 0, e3 = 0, ar = 0;
  fast.step(a2, s2, f2, c2, e2, ar);
  fresh.step(a3, s3, f3, c3, e3, ar);
  EXPECT_EQ(e2, 0);
  EXPECT_EQ(e2, e3);
  EXPECT_EQ(f2, f3);
  EXPECT_NEAR(c2, c3, 1e-10 * c3);
  for (std::size_t j = 0; j < a.size(); ++j) {
    EXPECT_NEAR(a2[j], a3[j], 1e-9 * std::fabs(a3[j])) << j;
    EXPECT_NEAR(s2[j], s3[j], 1e-9 * std::fabs(s3[j])) << j;
  }
  fast.accumulate(a2, ar);
  fresh.accumulate(a2, ar);
  EXPECT_TRUE(fast.work().ALPHA == fresh.work().ALPHA);
}

// A NaN intensity of weight 0 makes every chi-square NaN: no trial is accepted,
// which is ten rejected trials, not a matrix that cannot be inverted.
TEST(FastPath, ANaNPointOfWeightZeroRejectsEveryTrialOnBothPaths) {
  Spectrum s = tenPeaks(5);
  s.i[700] = std::nan("");
  s.w[700] = 0.0;
  const std::vector<double> a = packParameters();
  const int n = static_cast<int>(a.size());
  const auto& st = records().fitstate;
  const double entry = sp(0.001f);
  double rejected = entry;
  for (int t = 1; t < 10; ++t) rejected *= 10.0;

  std::vector<double> a1 = a, s1(a.size(), -5.0);
  double f1 = entry, c1 = 0;
  int e1 = 0, ar1 = 0;
  CurfitWork plain;
  CURFIT(s.data(), st.IFIRST, st.ILAST, n, a1, s1, f1, c1, 5, e1, ar1, plain);
  EXPECT_EQ(e1, -1);
  EXPECT_EQ(ar1, 0);
  EXPECT_EQ(f1, rejected);
  EXPECT_TRUE(std::isnan(c1));
  EXPECT_TRUE(a1 == a);

  struct Way {
    const char* name;
    bool factorise;
    int sparseFrom;
  };
  for (const Way& way : {Way{"inverse", false, 100000}, Way{"dense", true, 100000}, Way{"sparse", true, 1}}) {
    SCOPED_TRACE(way.name);
    FastCurfit fast;
    fast.prepare(s.data(), st.IFIRST, st.ILAST, n, 5, way.factorise, way.sparseFrom);
    std::vector<double> a2 = a, s2(a.size(), -5.0);
    double f2 = entry, c2 = 0;
    int e2 = 0, ar2 = 0;
    fast.step(a2, s2, f2, c2, e2, ar2);
    EXPECT_EQ(e2, e1);
    EXPECT_EQ(ar2, ar1);
    EXPECT_EQ(f2, f1);
    EXPECT_TRUE(std::isnan(c2));
    EXPECT_TRUE(a2 == a1);
    EXPECT_TRUE(s2 == s1);
  }
}

TEST(FastPath, LaterStepsAllocateNothing) {
  ASSERT_TRUE(installCounter());
  tAllocations = 0;
  tCounting = true;
  Eigen::VectorXd probe(64);
  tCounting = false;
  ASSERT_EQ(tAllocations, 1) << "allocations are not seen";
  for (int sparseFrom : {100000, 1}) {
    SCOPED_TRACE(sparseFrom == 1 ? "sparse" : "dense");
    const Spectrum s = tenPeaks(5);
    const std::vector<double> a = packParameters();
    const int n = static_cast<int>(a.size());
    const auto& st = records().fitstate;
    FastCurfit fast;
    fast.prepare(s.data(), st.IFIRST, st.ILAST, n, 5, true, sparseFrom);
    std::vector<double> a1 = a, s1(a.size(), 0.0), a2 = a, s2(a.size(), 0.0);
    double f1 = 1.0, f2 = 1.0, c1 = 0, c2 = 0;  // damping 1: the uncertainties are refactorised
    int e1 = 0, e2 = 0, ar = 0;
    fast.step(a1, s1, f1, c1, e1, ar);
    tAllocations = 0;
    tCounting = true;
    fast.step(a2, s2, f2, c2, e2, ar);
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
    EXPECT_EQ(e2, 0);
    EXPECT_TRUE(a1 == a2);
  }
}

}  // namespace
}  // namespace vexa
