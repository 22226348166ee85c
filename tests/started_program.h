#pragma once

// The program already started on the example spectrum (or a data file of the test's choice),
// the dialogs answered on the real widgets by script.

#include "tests/program_fixture.h"
#include "tests/wait_bound.h"

#include <filesystem>
#include <string>

namespace vexa::test {

class StartedProgram : public StartUp {
 protected:
  static std::filesystem::path example() { return kExample; }
  // The data file the program starts on.
  virtual std::string dataFile() { return example().string(); }

  void SetUp() override {
    StartUp::SetUp();
    start({dataFile()});
    ASSERT_EQ(records().dataset.NDATA, 401);
  }

  void TearDown() override {
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_TRUE(dlgScript().failures().empty());
    StartUp::TearDown();
  }
};

}  // namespace vexa::test
