#include "tests/program_fixture.h"
#include "tests/wait_bound.h"

#include "input/input_hooks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <functional>

namespace vexa {
namespace {

using test::StartUp;
using test::kExample;
namespace fs = std::filesystem;

TEST_F(StartUp, ReadsTheExampleWithoutAnyDialog) {
  start({kExample});
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_TRUE(dlgScript().runs().empty());
  expectExampleShown();
}

// The start-up makes the file's directory current; a name relative to where the
// program was started still reads.
TEST_F(StartUp, ANameRelativeToTheStartDirectoryReads) {
  const fs::path before = fs::current_path();
  fs::current_path(VEXA_SOURCE_DIR);
  start({"data/examples/three-peaks.dat"});
  fs::current_path(before);
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(records().inputchoice.DATAFILE.substr(0, 1), "/");
  expectExampleShown();
}

// A relative name on the command line is opened in its absolute form, after the start-up has
// moved the working directory: that form's length decides. From a folder of 17 characters
// (with its "/") the relative lengths are 239, 240, 256 and 257.
struct LongName {
  const char* what;
  int length;
  bool ofAbsoluteName;  // else of the relative name as given
  bool opens;
};

void PrintTo(const LongName& c, std::ostream* os) { *os << c.what; }

class CommandLineLength : public StartUp, public ::testing::WithParamInterface<LongName> {};

// A relative name of `length` characters made of folders of 100 characters and a data file.
std::string relativeName(std::size_t length) {
  std::string name;
  while (length - name.size() > 110) name += std::string(99, 'd') + '/';
  const std::size_t rest = length - name.size();
  return name + std::string(rest - 4, 'n') + ".dat";
}

TEST_P(CommandLineLength, TheNameOpenedMustFit) {
  const LongName& c = GetParam();
  const fs::path from = dir_ / "from";
  fs::create_directories(from);
  fs::current_path(from);
  const std::size_t folder = fs::current_path().string().size() + 1;
  if (folder > 140) GTEST_SKIP() << "the build tree's folder is too long for the case";
  const std::size_t length = c.ofAbsoluteName ? c.length - folder : c.length;
  const std::string relative = relativeName(length);
  ASSERT_EQ(relative.size(), length);
  const fs::path file = fs::current_path() / relative;
  fs::create_directories(file.parent_path());
  fs::copy_file(kExample, file);
  // A refused name leads to the format choice, where the user stops. Should the start-up ask
  // for another file instead ("Open Error - Please Select a New File"), the user cancels.
  if (!c.opens) {
    dlgScript().dialog(122).click(1153);
    dlgScript().dialog(124).click(2);
  }
  start({relative});
  // "Stop" closes the frame; it is gone before the next test makes its own.
  if (!c.opens) {
    EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
  }

  const auto boxes = testmode::records(testmode::kBox);
  std::string shown;
  for (const auto& b : boxes) shown += b.caption + ": " + b.text + "\n";
  SCOPED_TRACE(c.what);
  if (c.opens) {
    EXPECT_TRUE(boxes.empty()) << shown;
    EXPECT_TRUE(dlgScript().runs().empty());
    EXPECT_EQ(records().inputchoice.DATAFILE, file.string());
    EXPECT_EQ(records().inputchoice.DATAFILE.size(), 256u);
    EXPECT_EQ(records().dataset.NDATA, 401);
  } else {
    ASSERT_EQ(boxes.size(), 1u) << shown;
    EXPECT_EQ(boxes[0].caption, "Open Error");
    EXPECT_EQ(boxes[0].text, "Sorry, the file name on the command line is longer than 256 characters!");
    ASSERT_EQ(dlgScript().runs().size(), 1u);
    EXPECT_EQ(dlgScript().runs()[0].caption, "Input Format Selection");
    EXPECT_TRUE(dlgScript().failures().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, CommandLineLength,
    ::testing::Values(LongName{"opened name of 256 characters", 256, true, true},
                      LongName{"opened name of 257 characters", 257, true, false},
                      LongName{"relative name of 256 characters", 256, false, false},
                      LongName{"relative name of 257 characters", 257, false, false}),
    [](const ::testing::TestParamInfo<LongName>& i) {
      return std::string(i.param.ofAbsoluteName ? "Opened" : "Relative") + std::to_string(i.param.length);
    });

// An initialisation file that cannot be read is named in its dialog while the frame is still
// small in the corner; that dialog and the format choice after it open whole on the screen.
TEST_F(StartUp, TheStartUpDialogsLieWholeOnTheScreen) {
  fs::remove(dir_ / "VEXA.INI");
  fs::create_directories(dir_ / "VEXA.INI");
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_TRUE(setFramePlacement(area.left(), area.top(), 196, 109));
  std::vector<std::pair<std::string, QRect>> seen;
  auto where = [&](DLGREC& d) {
    const QWidget* w = dlgWidget(d.window);
    seen.emplace_back(w->windowTitle().toStdString(), w->frameGeometry());
  };
  dlgScript().dialog(990).look(where).click(1);
  dlgScript().dialog(122).look(where).click(1);
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(kExample));
  start({});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Can't Open the Vexa.ini File");
  EXPECT_EQ(seen[1].first, "Input Format Selection");
  for (const auto& [title, at] : seen) {
    EXPECT_TRUE(area.contains(at)) << title << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                   << at.height() << " on " << area.width() << "x" << area.height();
  }
  EXPECT_TRUE(dlgScript().failures().empty());
  EXPECT_EQ(records().dataset.NDATA, 401);
}

// Without a file the format choice comes first; until the first data are in, only
// "Help" answers and a double click on the plot starts nothing.
TEST_F(StartUp, WithoutAFileTheBarStaysInertUntilTheFirstInput) {
  std::vector<MenuState> whileAsking;
  dlgScript()
      .dialog(122)
      .look([&](DLGREC&) {
        for (int m = 1; m <= 14; ++m) whileAsking.push_back(menuState(m, 0));
        deliverMouseEvent(kGraphicsUnit, kLeftDouble, 0, 600, 300);
      })
      .click(1);
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(kExample));
  start({});

  ASSERT_EQ(dlgScript().runs().size(), 1u);
  EXPECT_EQ(dlgScript().runs()[0].caption, "Input Format Selection");
  ASSERT_EQ(whileAsking.size(), 14u);
  for (int m = 1; m <= 13; ++m) EXPECT_NE(whileAsking[m - 1], MenuState::Enabled) << m;
  EXPECT_EQ(whileAsking[13], MenuState::Enabled);
  // The quick fit of the double click would have run once the start-up released the
  // command guard.
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_TRUE(dlgScript().failures().empty());
  expectExampleShown();
}

// "Stop" in the format choice at the start, the GUI thread held from the stop until the program
// thread has ended: the close reaches it after the start-up, as on a busy machine. The start is
// over once the frame has closed, and the start after it reads its file and gives the bar back.
TEST_F(StartUp, AStopClosedAfterTheStartUpEndedIsDoneBeforeTheNextStart) {
  {
    struct KeepStop {
      std::function<void()> platformStop = inputHooks().stop;
      ~KeepStop() { inputHooks().stop = platformStop; }
    } keep;
    inputHooks().stop = [&keep] {
      // The thread object goes with the start; a hold that comes later has nothing to wait for.
      QPointer<QThread> program(QThread::currentThread());
      postToGui([program] {
        if (program) program->wait(QDeadlineTimer(kMustHappenMs));
      });
      keep.platformStop();
    };
    dlgScript().dialog(122).click(1153);
    start({});
  }
  EXPECT_FALSE(frameExists()) << "the start-up ended, its stop not yet done; " << happened();
  EXPECT_TRUE(shuttingDown());

  newProgram();
  start({kExample});
  expectExampleShown();
  if (HasFailure()) ADD_FAILURE() << "After the stopped start, " << happened();
}

}  // namespace
}  // namespace vexa
