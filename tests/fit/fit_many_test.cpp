#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "fit/fit_branch.h"
#include "engine/tovdriv.h"
#include "fit_fixture.h"
#include "platform/executor.h"
#include "platform/gui.h"
#include "tests/wait_bound.h"

// A fit of 200 peaks with free widths on the command thread, while the GUI thread goes on.

namespace vexa::test {
namespace {

constexpr int kPeaks = 200;

struct TruePeak {
  double pos, h, w;
};

class ManyPeaks : public FitTest {
 protected:
  std::vector<TruePeak> truth;
  std::mutex m;
  std::vector<std::string> status;
  std::atomic<int> inCommand{0};
  std::atomic<int> mostInCommand{0};
  std::atomic<int> fits{0};
  // The first fit waits at its first status line until the probe has been answered by the
  // GUI thread, so the answer surely falls while the command holds the executor.
  std::mutex gate;
  std::condition_variable gateCv;
  bool fitRunning = false;
  bool answered = false;
  bool gatePassed = false;
  bool answeredWhileBusy = false;

  void SetUp() override {
    FitTest::SetUp();
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < kPeaks; ++k)
      truth.push_back({100.0 + 5.0 * k + 0.5 * u(rng), 500.0 + 1000.0 * u(rng), 0.8 + 0.4 * u(rng)});
    std::normal_distribution<double> noise(0.0, 1.0);
    const int n = 10200;
    std::vector<double> y(static_cast<std::size_t>(n));
    setData(n, 95.0, 0.1, [&](double x) {
      double v = 100.0;
      for (const auto& p : truth) {
        const double d = (x - p.pos) * 2.354820045 / p.w;
        if (std::abs(d) < 12.0) v += p.h * std::exp(-0.5 * d * d);
      }
      return std::max(1.0, v + std::sqrt(v) * noise(rng));
    });
    records().fitstate.NBCG = 1;
    records().peaktab.BCGCONST = 100.0;
    records().peaktab.FWHMC = 0.9;
    records().fitcontrol.MAXITER = 30;
    for (const auto& p : truth) {
      FITSTATE& st = records().fitstate;
      ++st.NPEAK;
      const int i = nearestFitPoint(p.pos + 0.1);
      records().peaktab.PKPOS(st.NPEAK) = fitX(i);
      records().peaktab.PKINT(st.NPEAK) = fitY(i) - 100.0;
      records().peaktab.PKFWHM(st.NPEAK) = 0.9;
    }
    fitBranchHooks().TOVDRIV = [this](int& NITER, int& IERR, double& CHISQR) {
      FitHooks hooks;
      hooks.status = [this](const std::string& text, int flag) {
        {
          std::lock_guard lock(m);
          status.push_back(flag == 0 ? std::string("default") : text);
        }
        std::unique_lock lock(gate);
        if (gatePassed) return;
        gatePassed = true;
        fitRunning = true;
        gateCv.notify_all();
        answeredWhileBusy =
            gateCv.wait_for(lock, std::chrono::milliseconds(kMustHappenMs), [this] { return answered; });
      };
      hooks.cursor = [](int) {};
      TOVDRIV(NITER, IERR, CHISQR, hooks);
    };
  }

  void submitFit() {
    submitCommand(7, [this](int) {
      CommandLock lock;
      mostInCommand = std::max(mostInCommand.load(), ++inCommand);
      fitBranch('K');
      ++fits;
      --inCommand;
    });
  }
};

TEST_F(ManyPeaks, FitsOnTheCommandThreadWhileTheWindowServesItsWork) {
  submitFit();
  submitFit();  // queued behind the first
  // A worker asks the GUI thread for work while the fit runs.
  std::thread probe([&] {
    {
      std::unique_lock lock(gate);
      if (!gateCv.wait_for(lock, std::chrono::milliseconds(kMustHappenMs), [&] { return fitRunning; })) return;
    }
    const bool busy = inCommand.load() == 1;
    if (runOnGui([] { return 42; }) == 42 && busy) {
      std::lock_guard lock(gate);
      answered = true;
      gateCv.notify_all();
    }
  });
  EXPECT_TRUE(waitOnGui([&] { return fits.load() == 2; }, kMustHappenMs));
  // The count rises inside the second command: the next test must not find it still running.
  EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
  probe.join();
  {
    std::lock_guard lock(gate);
    EXPECT_TRUE(fitRunning) << "the fit reported no iteration";
    EXPECT_TRUE(answeredWhileBusy) << "the GUI thread did not serve a worker while the fit ran";
  }
  EXPECT_EQ(mostInCommand.load(), 1);
  EXPECT_TRUE(boxes().empty()) << boxes().front();

  const PEAKTAB& t = records().peaktab;
  ASSERT_EQ(records().fitstate.NPEAK, kPeaks);
  int outside = 0;
  for (int k = 1; k <= kPeaks; ++k) {
    const TruePeak& p = truth[static_cast<std::size_t>(k - 1)];
    if (std::abs(t.PKPOS(k) - p.pos) > 3.0 * t.PKDPOS(k)) ++outside;
  }
  EXPECT_LE(outside, 2) << "positions outside 3 sigma";  // 0.27% of 200 is expected

  // The status line counts the iterations of each fit and is given back at its end.
  std::lock_guard lock(m);
  ASSERT_GE(status.size(), 3u);
  EXPECT_EQ(status[0], "Iteration:  1");
  EXPECT_EQ(status[1], "Iteration:  2");
  EXPECT_EQ(status.back(), "default");
  EXPECT_TRUE(records().peaktab.PKRESULTS);
  EXPECT_GT(records().textpanel.TBCOUNT, 2 * kPeaks);
}

}  // namespace
}  // namespace vexa::test
