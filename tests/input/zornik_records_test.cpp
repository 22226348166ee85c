// What the session codes leave in the records, compared whole: after a start with
// the shipped initialisation file, code 18 and the stand-ins of later commands
// change nothing, and the codes without a body of their own do what code 0 does.

#include <memory>

#include "session_fixture.h"

namespace vexa::test {
namespace {

class ZornikRecords : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    write("VEXA.INI", shippedIni());
    ZORNIK(2);
    ZORNIK(0);
    ZORNIK(1);
    ASSERT_TRUE(boxes().empty());
    // Values the start defaults put back, and some they leave alone, so that a
    // code running them by mistake shows.
    Records& r = records();
    r.plotframe.IX0 = 7;
    r.fitcontrol.MAXITER = 99;
    r.colscheme.ISCHEME = 2;
    r.publayout.XLABEL = "Energy / eV";
    r.pubsettings.PSFILE = "plot.ps";
    r.binrange.RANGEMODE = 2;
    r.dataset.XDATA.allocate(3, 1.5);
    r.dataset.NDATA = 3;
    r.inputchoice.DATAFILE = "/data/a.dat";
    zornikState().freeFormat.XCOL = 2;
    start = std::make_unique<Records>(r);
    startState = zornikState();
    testmode::enable();
  }

  void restart() {
    records() = *start;
    zornikState() = startState;
  }

  std::unique_ptr<Records> start;
  ZornikState startState;
};

TEST_F(ZornikRecords, CodeEighteenLeavesEveryRecordAsItWas) {
  ZORNIK(18);
  EXPECT_TRUE(records() == *start);
  EXPECT_TRUE(zornikState() == startState);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ZornikRecords, CodesWithoutABodyLeaveWhatCodeZeroLeaves) {
  ZORNIK(0);
  const auto afterZero = std::make_unique<Records>(records());
  const ZornikState stateAfterZero = zornikState();
  ASSERT_FALSE(*afterZero == *start) << "code 0 must change the start for this test to show anything";
  EXPECT_EQ(afterZero->plotframe.IX0, 234);
  EXPECT_EQ(afterZero->dataset.NDATA, 3);

  for (int code : {3, 16, 17, 21, 32, 33, 37, 38, 48, 53, 1000, -1}) {
    restart();
    ZORNIK(code);
    EXPECT_TRUE(records() == *afterZero) << code;
    EXPECT_TRUE(zornikState() == stateAfterZero) << code;
  }
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace vexa::test
