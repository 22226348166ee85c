// A whole start as the main program runs it: 2, 0, 1, the input loop of 4 and 5,
// then 6; and the next start offering the file read last.

#include "session_fixture.h"

#include "formats/history.h"
#include "platform/executor.h"
#include "tests/wait_bound.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vexa::test {
namespace {

using SessionFlow = Session;

const std::string kExample = std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat";

void startUp() {
  ZORNIK(2);
  ZORNIK(0);
  ZORNIK(1);
  // A bounded loop: a test that forgets an answer fails instead of hanging.
  for (int tries = 0; tries < 5; ++tries) {
    ZORNIK(4);
    ZORNIK(5);
    if (!records().inputchoice.NEWDATA) break;
    ZORNIK(1);
  }
  ZORNIK(6);
}

TEST_F(SessionFlow, ExampleLoadsThroughTheFormatDialogAndIsOfferedAtTheNextStart) {
  write("VEXA.INI", shippedIni());
  std::string title;
  inputHooks().CHILDWINTITLE = [&] { title = records().inputchoice.DATANAME; };
  // The first try names a file that is not there and gives up; the second reads the example.
  fake.answer(122, [this](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1142);  // checked while no file is named: the name typed is wanted instead
    f.typeText(d, 1502, (dir / "nothing.dat").string());
    f.click(d, 1);
  });
  bool offeredAnother = false;
  fake.answer(124, [&](FakeDlgBackend& f, DLGREC& d) {
    offeredAnother = true;
    f.click(d, 2);
  });
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1142).check, 0) << "a name is given now";
    f.typeText(d, 1502, kExample);
    f.click(d, 1);
  });
  startUp();
  EXPECT_TRUE(fake.unanswered.empty()) << fake.unanswered.size() << " " << fake.unanswered.front();
  EXPECT_TRUE(offeredAnother);
  EXPECT_TRUE(boxes().empty());
  const Records& r = records();
  EXPECT_EQ(r.dataset.NDATA, 401);
  EXPECT_EQ(r.dataset.XDATA(1), 400.0);
  EXPECT_EQ(title, kExample);
  EXPECT_EQ(r.plotscale.IPLOT1, 1);
  EXPECT_EQ(r.plotscale.IPLOT2, 401);
  EXPECT_EQ(testmode::texts("zornik"),
            (std::vector<std::string>{"2", "0", "1", "4", "5", "1", "4", "5", "6"}));

  HISTOWRITE();
  resetRecords();
  resetZornikState();
  records().inputchoice.PROGDIR = dir.string() + "/";
  ZORNIK(2);
  EXPECT_EQ(records().inputchoice.DATAFILE, kExample);
  EXPECT_EQ(records().inputchoice.IFORM, 5);
}

TEST_F(SessionFlow, EachGoodFixtureLoadsThroughTheDialogAndTitlesTheWindow) {
  using Answer = FakeDlgBackend::Answer;
  const Answer skipp = [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1522); };
  const Answer columns = [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1514, "1");
    f.typeText(d, 1171, "2");
    f.typeText(d, 1515, "3");
    f.click(d, 1);
  };
  const Answer ab = [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 3); };
  const struct {
    const char* file;
    int formatItem;  // 0 free format, 1 general column, 2 intensities only
    std::vector<std::pair<int, Answer>> dialogs;
    int points;
  } cases[] = {
      {"free_title.dat", 0, {{287, skipp}}, 4},
      {"free_di.dat", 0, {}, 4},
      {"only_i.dat", 2, {{138, ab}}, 4},
      {"column_semicolons.csv", 1, {{282, skipp}, {282, skipp}, {282, columns}}, 3},
  };
  write("VEXA.INI", shippedIni());
  ZORNIK(2);
  ZORNIK(0);
  for (const auto& c : cases) {
    const std::string file = std::string(VEXA_SOURCE_DIR) + "/tests/input/data/" + c.file;
    std::string title;
    inputHooks().CHILDWINTITLE = [&] { title = records().inputchoice.DATANAME; };
    ZORNIK(1);
    fake.answer(122, [&](FakeDlgBackend& f, DLGREC& d) {
      if (f.control(d, 1142).check) f.click(d, 1142);
      f.chooseItem(d, 1283, c.formatItem);
      f.typeText(d, 1502, file);
      f.click(d, 1);
    });
    for (const auto& [id, answer] : c.dialogs) fake.answer(id, answer);
    ZORNIK(4);
    ZORNIK(5);
    ASSERT_FALSE(records().inputchoice.NEWDATA) << c.file;
    ZORNIK(6);
    EXPECT_EQ(records().dataset.NDATA, c.points) << c.file;
    EXPECT_EQ(title, file);
  }
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().history.NHISTDATA, 4);
}

TEST_F(SessionFlow, CommandLineFileIsReadWithoutADialog) {
  write("VEXA.INI", shippedIni());
  records().inputchoice.CMDLINEFILE = true;
  records().inputchoice.DATAFILE = kExample;
  ZORNIK(2);
  ZORNIK(0);
  ZORNIK(1);
  ZORNIK(5);
  ASSERT_FALSE(records().inputchoice.NEWDATA);
  ZORNIK(6);
  EXPECT_FALSE(records().inputchoice.CMDLINEFILE);
  EXPECT_EQ(records().dataset.NDATA, 401);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(SessionFlow, CallsFromInsideTheRunningCommandNest) {
  int nested = 0;
  inputHooks().ZORWSETUP = [&] {
    ZORNIK(18);
    ++nested;
  };
  ASSERT_TRUE(submitCommand(1, [](int) { ZORNIK(0); }));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(testmode::texts("zornik"), (std::vector<std::string>{"0", "18"}));
}

TEST_F(SessionFlow, StopInsideACommandEndsItQuietly) {
  int stops = 0;
  bool after = false;
  inputHooks().stop = [&] { ++stops; };
  fake.answer(122, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1153); });
  ASSERT_TRUE(submitCommand(1, [&](int) {
    ZORNIK(4);
    after = true;
  }));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(after) << "nothing after the stop runs";
  EXPECT_TRUE(boxes().empty()) << boxes().front().text;
}

TEST_F(SessionFlow, ACallFromAnotherThreadWaitsForTheRunningCommand) {
  std::mutex m;
  std::condition_variable cv;
  bool secondDone = false;
  bool secondRanEarly = true;
  std::thread other;
  inputHooks().ZORWSETUP = [&] {
    other = std::thread([&] {
      ZORNIK(18);
      std::lock_guard lock(m);
      secondDone = true;
      cv.notify_all();
    });
    std::unique_lock lock(m);
    // The second call must not run meanwhile.
    secondRanEarly = cv.wait_for(lock, std::chrono::milliseconds(300), [&] { return secondDone; });
  };
  ASSERT_TRUE(submitCommand(1, [](int) { ZORNIK(0); }));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  other.join();
  EXPECT_FALSE(secondRanEarly);
  EXPECT_TRUE(secondDone);
  EXPECT_EQ(testmode::texts("zornik"), (std::vector<std::string>{"0", "18"}));
}

}  // namespace
}  // namespace vexa::test
