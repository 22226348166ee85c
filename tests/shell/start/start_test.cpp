#include "common/paths.h"
#include "common/records.h"
#include "input/zornik.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vexa {
namespace {

namespace fs = std::filesystem;

// The program as the run command starts it: the initialisation file beside it and the
// example spectrum on the command line.
void startOn(const std::string& example);

TEST(StartWithExample, ReadsTheExampleWithoutAnyDialog) {
  startOn(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
}

// The start-up makes the file's directory current; a name relative to where the
// program was started still reads.
TEST(StartWithExample, ANameRelativeToTheStartDirectoryReads) {
  const fs::path before = fs::current_path();
  fs::current_path(VEXA_SOURCE_DIR);
  startOn("data/examples/three-peaks.dat");
  EXPECT_EQ(records().inputchoice.DATAFILE.substr(0, 1), "/");
  fs::current_path(before);
}

void startOn(const std::string& example) {
  const fs::path dir = fs::temp_directory_path() / "vexa-start-test";
  fs::create_directories(dir);
  fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data/VEXA.INI", dir / "VEXA.INI",
                fs::copy_options::overwrite_existing);
  setProgramDir(dir.string());
  createFrame();
  showFrame();
  testmode::enable();
  resetRecords();
  resetMenus();
  INITIALSETTINGS();
  wireProgram();
  setStartupHooks({.zornik = &ZORNIK, .popupDispatch = {}});

  ProgramThread program({"vexa", example});
  program.start();
  ASSERT_TRUE(waitOnGui([&] { return program.finished(); }, 60000));

  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_EQ(records().dataset.NDATA, 401);
  EXPECT_NE(unitTitle(kGraphicsUnit).find("three-peaks.dat"), std::string::npos);
  for (int m = 1; m <= 13; ++m)
    EXPECT_EQ(menuState(m, 0), m == 10 ? MenuState::Grayed : MenuState::Enabled) << m;
  EXPECT_EQ(menuState(14, 0), MenuState::Enabled);
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());

  setStartupHooks({});
  setProgramDir("");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vexa
