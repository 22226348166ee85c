#include "dialog_fixture.h"

#include "common/sp.h"
#include "common/write_seam.h"
#include "input/binary_export.h"
#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "tests/four_points.h"

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <unistd.h>
#include <fstream>

namespace vexa {
namespace {

using V = std::vector<std::string>;
namespace fs = std::filesystem;

class DataDialogs : public test::DialogCommandTest {};

// The weights dialog, answered by clicking boxes, typing and pressing a button.
TEST_F(DataDialogs, WeightValuesByTheirSize) {
  const struct {
    double v;
    const char* shown;
  } cases[] = {
      {0.0, " 0"},          {5.5, "    5.50"},     {0.05, "  5.000E-02"},
      {250000, "  2.500E+05"}, {0.1, "  1.000E-01"}, {99900, "99900.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    records().weightmode.WCONST = c.v;
    std::string shown;
    answerNoting(203, 1339, shown, 2);
    hookproc(HookMessage::Command, 50024);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(DataDialogs, WeightChoiceIsReadFromItsBox) {
  const struct {
    const char* name;
    int click;  // 0: none
    int box;    // edit typed in
    const char* typed;
    bool accepted;
    int mode;  // WEIGHTMODE afterwards
    int checkedAgain;  // the box checked when the dialog comes back
  } cases[] = {
      {"poisson", 1337, 0, "", true, 1, 0},
      {"constant typed", 0, 1339, "4.5", true, 2, 0},
      {"constant 0", 1338, 1339, "0", false, 2, 1338},
      {"sigma", 1334, 1333, "2.5", true, 3, 0},
      {"percent 0", 1336, 1335, "0", false, 4, 1336},
      {"percent nan", 0, 1335, "nan", false, 4, 1336},
      {"percent typed", 0, 1335, "3", true, 4, 0},
      {"none checked", 1336, 0, "", false, 4, 1336},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    clearCalls();
    records().weightmode.WEIGHTMODE = 4;
    fake.answer(203, [&](FakeDlgBackend& f, DLGREC& d) {
      EXPECT_EQ(f.control(d, 1336).check, 1);
      if (c.click) f.click(d, c.click);
      if (c.box) f.typeText(d, c.box, c.typed);
      f.click(d, 1);
    });
    std::vector<int> checked;
    if (!c.accepted)
      fake.answer(203, [&](FakeDlgBackend& f, DLGREC& d) {
        for (int id : {1337, 1338, 1334, 1336})
          if (f.control(d, id).check) checked.push_back(id);
        f.click(d, 2);
      });
    hookproc(HookMessage::Command, 50024);
    EXPECT_EQ(ran(), c.accepted ? V{"Z43"} : V{});
    EXPECT_EQ(records().weightmode.WEIGHTMODE, c.mode);
    if (!c.accepted) {
      EXPECT_EQ(checked, std::vector<int>{c.checkedAgain});
    }
  }
}

TEST_F(DataDialogs, WeightsOfSeveralSetsSayOnlyTheActiveSetChanges) {
  records().setstate.MULTISET = true;
  std::string note;
  answerNoting(203, 1340, note, 2);
  hookproc(HookMessage::Command, 50024);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(note, "Transformation apply only to the active set");
}

class BinaryExport : public DataDialogs {
 protected:
  void SetUp() override {
    DataDialogs::SetUp();
    cwd = fs::current_path();
    dir = fs::path(::testing::TempDir()) /
          ("binary_export_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::current_path(cwd);
    fs::remove_all(dir);
    DataDialogs::TearDown();
  }
  // Session command 42 writes for real, into `target` made as a case has it: absent, or
  // holding `old`.
  std::string exportTarget(const std::optional<std::string>& old) {
    menuHooks().ZORNIK = [this](int code) {
      note("Z" + std::to_string(code));
      if (code == 42) writeBinaryCommand();
    };
    const std::string target = (dir / "out.vxbin").string();
    clearCalls();
    fs::remove(target);
    if (old) std::ofstream(target, std::ios::binary) << *old;
    records().inputchoice.DATAFILE = (dir / "run.dat").string();
    return target;
  }
  static std::string content(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path cwd, dir;
};

TEST_F(BinaryExport, DefaultNameFromTheDataFile) {
  const struct {
    const char* data;
    const char* name;
    const char* title;
  } cases[] = {
      {"/data/run.12.spe", "/data/run.12.vxbin", ""},
      {"/data/run", "/data/run.vxbin", "old title"},
      {"/data/v1.2/run", "/data/v1.2/run.vxbin", "old title"},
      {"/data/run.dat   ", "/data/run.vxbin", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    records().inputchoice.DATAFILE = c.data;
    records().binfile.BINTITLE = "old title";
    std::string name, title;
    fake.answer(200, [&](FakeDlgBackend& f, DLGREC& d) {
      name = f.control(d, 1143).text;
      title = f.control(d, 1314).text;
      f.click(d, 2);
    });
    SUBWBINARY(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(title, c.title);
  }
}

TEST_F(BinaryExport, ANewFileIsCreatedThenWritten) {
  records().inputchoice.DATAFILE = (dir / "run.dat").string();
  const std::string target = (dir / "out.vxbin").string();
  answer(200, {{1314, "Neon lines"}, {1143, target}}, 1315);
  SUBWBINARY(false);
  EXPECT_EQ(ran(), V{"Z42"});
  EXPECT_TRUE(busy[0]);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(records().binfile.BINFILE, target);
  EXPECT_EQ(records().binfile.BINTITLE, "Neon lines");
  EXPECT_EQ(fs::current_path(), fs::path(dir));
}

TEST_F(BinaryExport, AnExistingFileAsksBeforeItIsOverwritten) {
  records().inputchoice.DATAFILE = (dir / "run.dat").string();
  const std::string target = (dir / "old.vxbin").string();
  std::ofstream(target) << "kept";
  answer(200, {{1143, target}}, 1315);
  answer(190, {}, 1307);  // "New File"
  std::string kept;
  fake.answer(200, [&](FakeDlgBackend& f, DLGREC& d) {
    kept = f.control(d, 1143).text;
    f.click(d, 1315);
  });
  answer(190, {}, 1306);  // "Overwrite"
  SUBWBINARY(false);
  EXPECT_EQ(ran(), V{"Z42"});
  EXPECT_EQ(kept, target);
  EXPECT_EQ(records().binfile.BINFILE, target);
}

TEST_F(BinaryExport, AFileThatCannotBeCreatedAsksForAnother) {
  records().inputchoice.DATAFILE = (dir / "run.dat").string();
  const std::string plain = (dir / "plain").string();
  std::ofstream(plain) << "x";
  answer(200, {{1143, plain + "/out.vxbin"}}, 1315);
  answer(200, {}, 2);
  SUBWBINARY(false);
  EXPECT_TRUE(ran().empty());
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Open file error");
  EXPECT_EQ(shown[0].text, "Please select a different file");
}

// The export makes its file when the typed name is taken, before there is anything to write: a
// write that fails takes that empty file away again. A file that was there stays as it was.
TEST_F(BinaryExport, AFailedWriteLeavesNoFileItMade) {
  const struct Case {
    const char* what;
    std::optional<std::string> old;  // the file before the export
    const char* said;
  } cases[] = {
      {"a new file", std::nullopt, "The file was not created."},
      {"an empty file overwritten", "", "The file is unchanged."},
      {"an old file overwritten", "old content", "The file is unchanged."},
  };
  test::fourPoints();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = exportTarget(c.old);
    answer(200, {{1143, target}}, 1315);
    if (c.old) answer(190, {}, 1306);  // "Overwrite"
    const std::size_t before = boxes().size();
    writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
      return WriteFault{bytes.size() / 2, ENOSPC};
    };
    SUBWBINARY(false);
    EXPECT_EQ(ran(), V{"Z42"});
    writeFault() = nullptr;
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().caption, "Vexa Binary File Error");
    EXPECT_EQ(shown.back().text, "Could not write the input data to the binary file " + target + " (Cannot write " +
                                     target + ": No space left on device. " + c.said + ")");
    EXPECT_EQ(fs::exists(target), c.old.has_value());
    if (c.old) {
      EXPECT_EQ(content(target), *c.old);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), c.old ? 1 : 0) << "nothing left beside it";
  }
}

// An export refused for its data never begins its write: the empty file made when the name
// was typed stays as it was made, an old file chosen for overwriting keeps its bytes, and a
// name from the save dialog makes no file; the box says which.
TEST_F(BinaryExport, AnExportRefusedForItsDataKeepsTheFileMadeWhenChosen) {
  const struct Case {
    const char* what;
    std::optional<std::string> old;  // the file before the export
    bool saveDialog;                 // the name chosen in the save dialog, not typed
    const char* said;                // after the file's name
  } cases[] = {
      {"a typed new name", std::nullopt, false, " is left empty."},
      {"an old file overwritten", "old content", false, " is unchanged."},
      {"a new name from the save dialog", std::nullopt, true, " was not created."},
  };
  test::fourPoints();
  records().dataset.XDATA(4) = 409.0;  // its last X-value below its first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = exportTarget(c.old);
    menuHooks().FILESAVE = [target] { return FileChoice{0, target}; };
    if (c.saveDialog) {
      fake.answer(200, [](FakeDlgBackend& f, DLGREC& d) {
        f.click(d, 1142);
        f.click(d, 1315);
      });
    } else {
      answer(200, {{1143, target}}, 1315);
    }
    if (c.old) answer(190, {}, 1306);  // "Overwrite"
    const std::size_t before = boxes().size();
    SUBWBINARY(false);
    EXPECT_EQ(ran(), V{"Z42"});
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().caption, "Vexa Binary File Error");
    EXPECT_EQ(shown.back().text, "This data set cannot be written: its first X-value is not below its last. The file " +
                                     target + c.said);
    EXPECT_EQ(fs::exists(target), !c.saveDialog);
    if (!c.saveDialog) {
      EXPECT_EQ(content(target), c.old.value_or(""));
    }
  }
}

TEST_F(BinaryExport, TheSaveDialogChoosesTheName) {
  records().inputchoice.DATAFILE = "/data/run.dat";
  const struct {
    std::optional<std::string> chosen;
    V calls;
  } cases[] = {{std::nullopt, {}}, {std::string("/elsewhere/a.vxbin"), {"Z42"}}};
  for (const auto& c : cases) {
    clearCalls();
    menuHooks().FILESAVE = [&] { return c.chosen ? FileChoice{0, *c.chosen} : FileChoice{}; };
    fake.answer(200, [](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, 1142);
      f.click(d, 1315);
    });
    SUBWBINARY(false);
    EXPECT_EQ(ran(), c.calls);
    EXPECT_EQ(records().filedlg.FDTITLE, "Save to Binary Direct Access File");
    EXPECT_EQ(records().filedlg.FDNAME, "/data/run.vxbin");
    if (c.chosen) {
      EXPECT_EQ(records().binfile.BINFILE, *c.chosen);
    }
  }
}

TEST_F(DataDialogs, SmoothingDialogShowsTheLastWidth) {
  const struct {
    int NSMOOTHED;
    bool SMOOTHED;
    const char* shown;
  } cases[] = {{4, true, "  9"}, {0, false, "3"}, {-1, true, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.NSMOOTHED);
    records().smoothing.NSMOOTHED = c.NSMOOTHED;
    records().smoothing.SMOOTHED = c.SMOOTHED;
    std::string shown;
    bool unsmooth = false;
    fake.answer(149, [&](FakeDlgBackend& f, DLGREC& d) {
      shown = f.control(d, 1190).text;
      unsmooth = f.control(d, 1192).enabled;
      EXPECT_TRUE(records().menustate.MENUSBUSY.load());
      f.click(d, 2);
    });
    SUBZORAPPJ(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(unsmooth, c.SMOOTHED);
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }
}

TEST_F(DataDialogs, SmoothingWidthAndWhereItStarts) {
  const struct {
    const char* name;
    bool SMOOTHED;
    int NSMOOTHED;
    const char* points;
    V calls;
    int NSMOOTH;
    bool SMOOTHCOPY;
    int NSMOOTHEDafter;
  } cases[] = {
      {"4 points, not smoothed", false, 0, "4", {"F574"}, 1, false, 0},
      {"7 points", false, 0, "7", {"F574"}, 3, false, 0},
      {"1 point", false, 0, "1", {"F574"}, 1, false, 0},
      {"most negative", false, 0, "-2147483648", {"F574"}, 1, false, 0},
      {"as smoothed", true, 2, "5", {}, 2, false, 2},
      {"more", true, 2, "9", {"F574"}, 4, true, 2},
      {"less starts again", true, 4, "5", {"F574"}, 2, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    clearCalls();
    auto& s = records().smoothing;
    s.SMOOTHED = c.SMOOTHED;
    s.NSMOOTHED = c.NSMOOTHED;
    answer(149, {{1190, c.points}}, 1);
    SUBZORAPPJ(false);
    EXPECT_EQ(ran(), c.calls);
    for (bool b : busy) EXPECT_FALSE(b) << "the menus come back before the smoothing";
    EXPECT_EQ(s.NSMOOTH, c.NSMOOTH);
    EXPECT_EQ(s.SMOOTHCOPY, c.SMOOTHCOPY);
    EXPECT_EQ(s.NSMOOTHED, c.NSMOOTHEDafter);
    EXPECT_EQ(menuState(kMainMenu, 14), MenuState::Checked);
  }
}

TEST_F(DataDialogs, PermanentSmoothingIsConfirmedFirst) {
  fake.answer(149, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1190, "5");
    f.click(d, 1193);
    f.click(d, 1);
  });
  answer(151, {}, 7);  // "No": back to the smoothing dialog
  fake.answer(149, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1193).check, 0);
    f.click(d, 1193);
    f.click(d, 1);
  });
  answer(151, {}, 6);
  SUBZORAPPJ(false);
  EXPECT_EQ(ran(), V{"F575"});
  EXPECT_FALSE(busy[0]);
  EXPECT_EQ(records().smoothing.NSMOOTH, 1);
  EXPECT_EQ(menuState(kMainMenu, 14), MenuState::Unchecked);
}

TEST_F(DataDialogs, PermanentSmoothingWarningClosedByItsCloseBoxGoesBack) {
  fake.answer(149, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1193);
    f.click(d, 1);
  });
  fake.answer(151, [](FakeDlgBackend& f, DLGREC& d) { f.clickCloseBox(d); });
  answer(149, {}, 2);
  SUBZORAPPJ(false);
  EXPECT_TRUE(ran().empty()) << "nothing smoothed";
}

TEST_F(DataDialogs, UnsmoothRemovesTheMark) {
  modifyMenuState(kMainMenu, 14, MenuState::Checked);
  records().smoothing.SMOOTHED = true;
  records().smoothing.SMOOTHCOPY = true;
  answer(149, {}, 1192);
  SUBZORAPPJ(false);
  EXPECT_EQ(ran(), V{"F74"});
  EXPECT_FALSE(busy[0]);
  EXPECT_FALSE(records().smoothing.SMOOTHCOPY);
  EXPECT_EQ(menuState(kMainMenu, 14), MenuState::Unchecked);
}

TEST_F(DataDialogs, SmoothingAsksAgainForAnUnreadableWidth) {
  answer(149, {{1190, "abc"}}, 1);
  answer(149, {{1190, "5.5"}}, 1);
  answer(149, {}, 2);
  SUBZORAPPJ(false);
  EXPECT_TRUE(ran().empty());
}

struct Coefficients {
  double a, b, c, d;
};

TEST_F(DataDialogs, CalibrationDegreeFromTheCoefficients) {
  const struct {
    const char* name;
    const char* typed[4];
    Coefficients want;
    int degree;
    bool on;
  } cases[] = {
      {"b = c = d = 0", {"7", "0", "0", "0"}, {0, 1, 0, 0}, 1, false},
      {"b = 2", {"0", "2", "0", "0"}, {0, 2, 0, 0}, 1, true},
      {"quadratic", {"1", "1", "1e-3", "0"}, {1, 1, 1e-3, 0}, 2, true},
      {"cubic", {"0", "1", "0", "1e-9"}, {0, 1, 0, 1e-9}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    clearCalls();
    fake.answer(105, [&](FakeDlgBackend& f, DLGREC& d) {
      EXPECT_EQ(f.control(d, 1002).text, " 1.00000E+00");
      int k = 0;
      for (int id : {1013, 1002, 1003, 1004}) f.typeText(d, id, c.typed[k++]);
      f.click(d, 1);
    });
    SUBCAL(false);
    EXPECT_EQ(ran(), c.on ? V{"CLEAR02 2"} : V{});
    const auto& x = records().xcal;
    EXPECT_EQ(x.XCAL(1), c.want.a);
    EXPECT_EQ(x.XCAL(2), c.want.b);
    EXPECT_EQ(x.XCAL(3), c.want.c);
    EXPECT_EQ(x.XCAL(4), c.want.d);
    EXPECT_EQ(x.XCALDEG, c.degree);
    EXPECT_EQ(x.XCALON, c.on);
  }
}

// A coefficient that cannot be read leaves XCAL as it was; the dialog shows the ones read.
TEST_F(DataDialogs, CalibrationChangesOnlyWhenAllFourRead) {
  auto& x = records().xcal;
  x.XCAL(1) = 5.0;
  answer(105, {{1013, "7"}, {1002, "abc"}}, 1);
  std::string a, b;
  fake.answer(105, [&](FakeDlgBackend& f, DLGREC& d) {
    a = f.control(d, 1013).text;
    b = f.control(d, 1002).text;
    EXPECT_EQ(records().xcal.XCAL(1), 5.0);
    f.click(d, 2);
  });
  SUBCAL(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(a, " 7.00000E+00");
  EXPECT_EQ(b, " 1.00000E+00");
  EXPECT_EQ(x.XCAL(1), 5.0);
  EXPECT_EQ(x.XCAL(2), 1.0);
  EXPECT_EQ(x.XCALDEG, 1);
}

TEST_F(DataDialogs, NoCalibrationRedrawsOnlyWhenOneWasInForce) {
  for (bool was : {true, false}) {
    SCOPED_TRACE(was);
    resetRecords();
    clearCalls();
    auto& x = records().xcal;
    if (was) {
      x.XCAL(3) = 0.5;
      x.XCALDEG = 2;
      x.XCALON = true;
    }
    answer(105, {}, 3);
    SUBCAL(false);
    EXPECT_EQ(ran(), was ? V{"CLEAR02 2"} : V{});
    EXPECT_EQ(x.XCAL(3), 0.0);
    EXPECT_EQ(x.XCALDEG, 1);
    EXPECT_FALSE(x.XCALON);
  }
}

TEST_F(DataDialogs, RoughCalibrationOfAMapsImage) {
  records().inputchoice.IFORM = 8;
  records().mapsgrating.MAPSGROOVES = 1200;
  records().mapsgrating.MAPSCENTRE = 500.0;
  fake.answer(139, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1130);
    f.click(d, 1);
  });
  SUBCAL(false);
  EXPECT_EQ(ran(), V{"CLEAR02 2"});
  const auto& x = records().xcal;
  EXPECT_EQ(x.XCAL(2), sp(0.225f));
  EXPECT_EQ(x.XCAL(1), 500.0 - 512.0 * sp(0.225f));
  EXPECT_EQ(x.XCALDEG, 1);
  EXPECT_TRUE(x.XCALON);
}

}  // namespace
}  // namespace vexa
