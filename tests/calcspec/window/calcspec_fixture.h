#pragma once

// A loaded plot for the calculated-spectrum commands: the frame and scale of the overlay
// tests, the dialogs on the in-memory window side, message boxes and mouse from the script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calcspec/readers.h"
#include "calcspec/window/calcspec_window.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/test_mode.h"
#include "plot/hooks.h"
#include "tests/common/temp_dir.h"
#include "tests/fake_backend.h"
#include "../test_plot.h"

namespace vexa::test {

class CalcSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    testmode::reset();
    setDlgBackend(&fake);
    installCalcSpectrum();
    calcSpecHooks().menuItems = [this] { menuItems.push_back(records().calcspec.ICSPTYPE); };
    plotHooks().CLEAR02 = [this](int mode) {
      redraws.push_back(mode);
      qualities.push_back(records().calcspec.ICSPQUAL);
    };
    setTestPlot();
  }
  void TearDown() override {
    setDlgBackend(nullptr);
    resetCalcSpecUi();
    resetPlotHooks();
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_EQ(testmode::pendingMouse(), 0u);
  }

  // A spectrum as the input command leaves it: bars drawn, "Use Default" on.
  void load(std::vector<double> x, std::vector<double> i, int mode = 1) {
    CALCSPEC& cs = records().calcspec;
    cs.CSPX.v = std::move(x);
    cs.CSPI.v = std::move(i);
    cs.NCSPPEAK = cs.CSPX.size();
    cs.ICSPTYPE = 1;
    cs.ICSPMODE = mode;
    cs.CSPA = 0;
    cs.CSPB = 1;
    cs.CSPDEFNORM = true;
    cs.CSPFWHMG = cs.CSPFWHML = 5;
    cs.CSPCURVE.allocate(1264);
    CSPPLOT();
    redraws.clear();
    qualities.clear();
  }
  std::string file(const std::string& name, const std::string& text) {
    return scratch.write(name, text);
  }
  static void mouse(int event, int keystate, int x, int y) {
    testmode::pushMouse({0, event, keystate, x, y});
  }
  static void ok() { testmode::pushAnswer(testmode::kMessageBox, Button::Ok); }
  static std::vector<std::string> boxes() {
    std::vector<std::string> b;
    for (const auto& r : testmode::records(testmode::kBox)) b.push_back(r.caption + ": " + r.text);
    return b;
  }

  FakeDlgBackend fake;
  test::TempDir scratch;  // this test's own files
  std::vector<int> menuItems;
  std::vector<int> redraws;
  std::vector<int> qualities;
};

}  // namespace vexa::test
