#pragma once

// The program as the run command starts it, on the real wiring and dialogs.

#include "common/paths.h"
#include "formats/history.h"
#include "common/records.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"
#include "tests/wait_bound.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vexa::test {

namespace fs = std::filesystem;

inline const std::string kExample = std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat";

// The program as the run command starts it, with the initialisation file beside it.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The start-up makes the data file's directory current; the test's own comes back after.
    start_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("vexa-start-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data/VEXA.INI", dir_ / "VEXA.INI",
                  fs::copy_options::overwrite_existing);
    setProgramDir(dir_.string());
    newProgram();
  }
  // The runtime, bar, records and dialogs of a program not yet started; a frame closed by the
  // last start gives way to a fresh one.
  static void newProgram() {
    createFrame();
    showFrame();
    testmode::enable();
    resetRecords();
    resetMenus();
    INITIALSETTINGS();
    installQtDialogs();
    dlgScript().reset();
    wireProgram();
    setStartupHooks({.zornik = &ZORNIK, .popupDispatch = {}});
  }
  void TearDown() override {
    setStartupHooks({});
    setDlgBackend(nullptr);
    setProgramDir("");
    fs::current_path(start_);
    fs::remove_all(dir_);
  }

  // Chooses the bar's item of that text, as a user would, and waits for its command. A user
  // waits for a grayed item to come back: the bar is enabled again by the GUI thread after the
  // last command's end, which may come after the executor is idle.
  static void choose(const std::string& text) {
    for (int m = 1; m <= menuCount(); ++m)
      for (int i = 0; i <= menuItemCount(m); ++i)
        if (menuText(m, i) == text) {
          ASSERT_TRUE(waitOnGui([m, i] { return chooseMenuItem(m, i); }, kMustHappenMs))
              << text << ": " << menuStateName(menuState(m, i)) << " in its menu, " << happened();
          ASSERT_TRUE(waitExecutorIdle(kMustHappenMs)) << text;
          return;
        }
    FAIL() << "no item " << text;
  }

  void start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vexa");
    ProgramThread program(arguments);
    program.start();
    ASSERT_TRUE(waitOnGui([&] { return program.finished(); }, kMustHappenMs));
    // The program thread may end before the GUI thread has come to what the start-up handed it,
    // a stop's close among it; the start is over once that is done too. Its tasks run in order.
    auto handed = std::make_shared<bool>(false);
    postToGui([handed] { *handed = true; });
    ASSERT_TRUE(waitOnGui([handed] { return *handed; }, kMustHappenMs)) << happened();
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }

  // What the program did so far, for a failure's message: the dialogs and how each ended, the
  // boxes, the bar, and whether the program is stopping.
  static std::string happened() {
    std::ostringstream out;
    out << "dialogs:";
    for (const DlgRun& r : dlgScript().runs())
      out << " " << r.id << " \"" << r.caption << "\" returned " << r.returnValue << ";";
    for (const std::string& f : dlgScript().failures()) out << " " << f << ";";
    out << " boxes:";
    for (const auto& b : testmode::records(testmode::kBox))
      out << " \"" << b.caption << ": " << b.text << "\";";
    out << " bar:";
    for (int m = 1; m <= menuCount(); ++m)
      out << " " << menuText(m, 0) << " " << menuStateName(menuState(m, 0)) << ";";
    out << " MENUSBUSY " << records().menustate.MENUSBUSY.load() << ", frame "
        << (frameExists() ? "open" : "closed") << (shuttingDown() ? ", stopping" : "");
    return out.str();
  }

  // The data lines of Vexa.hist as written.
  std::vector<std::string> writtenDataFiles() {
    HISTOWRITE();
    std::ifstream in(dir_ / "Vexa.hist");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line) && line.rfind("DATA", 0) != 0) {
    }
    while (std::getline(in, line) && line.rfind("PEAK", 0) != 0) names.push_back(line);
    return names;
  }

  // What the user sees once the example is in.
  static void expectExampleShown() {
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_EQ(records().dataset.NDATA, 401);
    EXPECT_NE(unitTitle(kGraphicsUnit).find("three-peaks.dat"), std::string::npos);
    for (int m = 1; m <= 13; ++m)
      EXPECT_EQ(menuState(m, 0), m == 10 ? MenuState::Grayed : MenuState::Enabled)
          << m << " " << menuText(m, 0) << " " << menuStateName(menuState(m, 0));
    EXPECT_EQ(menuState(14, 0), MenuState::Enabled);
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }

  fs::path start_, dir_;
};

}  // namespace vexa::test
