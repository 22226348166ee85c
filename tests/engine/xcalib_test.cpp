#include "engine/xcalib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/repeated_text.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(VEXA_TEST_DATA) + "/reference.peak";

std::string refLine(const std::string& prefix, const std::string& tail) {
  std::string s = prefix;
  s.resize(54, ' ');
  return s + "R" + tail;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path tempDir() {
  // One directory per process: test programs of several builds may run at once.
  const fs::path d = fs::path(::testing::TempDir()) / ("vexa_xcalib_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

struct RemoveTempDir : ::testing::Environment {
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(tempDir(), ec);
  }
};
[[maybe_unused]] ::testing::Environment* const kRemoveTempDir =
    ::testing::AddGlobalTestEnvironment(new RemoveTempDir);

fs::path writeTemp(const std::string& name, const std::vector<std::string>& lines) {
  const fs::path p = tempDir() / name;
  std::ofstream out(p);
  for (const auto& l : lines) out << l << '\n';
  return p;
}

// Scripted answers for every dialog; every request is recorded.
struct FakeUi : XCalUi {
  using Script = std::function<bool(CalDialogState&, const std::function<std::optional<CalFitTexts>(int)>&)>;
  std::vector<std::string> calls;
  std::deque<std::optional<bool>> noPeakFileAnswers;
  std::deque<std::optional<std::string>> openAnswers, saveAnswers;
  std::deque<Script> dialogScripts;
  std::vector<CalDialogState> shown;
  FILEDLG lastOpen, lastSave;

  void grayMenus() override { calls.push_back("gray"); }
  void enableMenus() override { calls.push_back("enable"); }
  std::optional<bool> noPeakFileDialog() override {
    calls.push_back("169");
    auto a = noPeakFileAnswers.front();
    noPeakFileAnswers.pop_front();
    return a;
  }
  std::optional<std::string> fileOpen(const FILEDLG& dlg) override {
    calls.push_back("open");
    lastOpen = dlg;
    auto a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
  std::optional<std::string> fileSave(const FILEDLG& dlg) override {
    calls.push_back("save");
    lastSave = dlg;
    auto a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  void setPeakFileItem(const std::string& text) override { calls.push_back("item " + text); }
  void messageBox(const std::string& caption, const std::string& text) override {
    calls.push_back("box " + caption + ": " + text);
  }
  void readErrorDialog(const std::string& text) override { calls.push_back("142 " + text); }
  void setDefDir(const std::string& path) override { calls.push_back("cd " + path); }
  bool calibrationDialog(CalDialogState& state,
                         const std::function<std::optional<CalFitTexts>(int)>& degree) override {
    calls.push_back("168");
    auto script = dialogScripts.front();
    dialogScripts.pop_front();
    const bool exit = script(state, degree);
    shown.push_back(state);
    return exit;
  }
  void redrawWithPanel() override { calls.push_back("redraw"); }
};

// Presses the degree buttons in turn, then ticks the boxes and ends with Exit.
FakeUi::Script press(std::vector<int> ids, bool use, bool write, bool exit = true) {
  return [=](CalDialogState& s, const std::function<std::optional<CalFitTexts>(int)>& degree) {
    for (int id : ids) {
      if (auto t = degree(id)) {
        s.results = *t;
        s.fitted = true;
      }
    }
    s.useChecked = use;
    s.writeChecked = write;
    return exit;
  };
}

Records& freshRecords(const std::string& peakFile) {
  resetRecords();
  Records& r = records();
  r.inputchoice.DATAFILE = "/data/neon.zor";
  if (!peakFile.empty()) {
    r.peakfilestate.PEAKFILE = peakFile;
    r.peakfilestate.PEAKFILEOPEN = true;
  }
  return r;
}

TEST(XCalibration, WorkedExample) {
  Records& r = freshRecords(kFixture);
  REFLINES ref;
  FakeUi ui;
  const fs::path out = tempDir() / "worked.peak";
  fs::remove(out);
  ui.dialogScripts = {press({kCalButton1}, true, true)};
  ui.saveAnswers = {out.string()};
  SUBPOLYREF(r, ref, ui);

  ASSERT_EQ(ui.shown.size(), 1u);
  const CalDialogState& s = ui.shown[0];
  EXPECT_EQ(s.countText, "  4  Reference lines found out of    7 lines totally");
  EXPECT_TRUE(s.enable2);
  EXPECT_TRUE(s.enable3);
  EXPECT_EQ(s.results.chi2, "Chi2:  3.50E-01");
  EXPECT_EQ(s.results.a, "          a:   1.00000E+00 +- 7.2E-01");
  EXPECT_EQ(s.results.b, "          b:   2.10000E+00 +- 2.6E-01");
  EXPECT_EQ(s.results.c, "");
  EXPECT_EQ(s.results.d, "");

  EXPECT_NEAR(r.xcal.XCAL(1), 1.0, 1e-14);
  EXPECT_NEAR(r.xcal.XCAL(2), 2.1, 1e-14);
  EXPECT_EQ(r.xcal.XCAL(3), 0.0);
  EXPECT_EQ(r.xcal.XCAL(4), 0.0);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_TRUE(r.xcal.XCALON);
  EXPECT_EQ(ui.lastSave.FDTITLE, "Save as Calibrated Peak File");
  EXPECT_EQ(ui.lastSave.FDFILTER, std::string("All Files\0*.*\0\0", 15));
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "168", "redraw", "save", "cd /data/neon.zor", "enable"}));

  auto to54 = [](std::string s) {
    s.resize(54, ' ');
    return s;
  };
  const std::string expected = "Peak list of the neon lamp\n" + to54("   3.10000    120.5") + "\n" +
                               to54("   5.20000     80.0") + "\n" +
                               "   6.25000     10.0   unmarked line\n" + to54("   7.30000     60.0") + "\n" +
                               to54("   9.40000     40.0") + "\n";
  EXPECT_EQ(slurp(out.string()), expected);
}

TEST(XCalibration, TwoLinesFitExactly) {
  const auto p = writeTemp("two.peak", {refLine(" 10.0", "20.0"), refLine(" 30.0", "60.0 0.5")});
  Records& r = freshRecords(p.string());
  REFLINES ref;
  FakeUi ui;
  ui.dialogScripts = {press({kCalButton1}, false, false)};
  SUBPOLYREF(r, ref, ui);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_FALSE(ui.shown[0].enable2);
  EXPECT_FALSE(ui.shown[0].enable3);
  EXPECT_EQ(ui.shown[0].results.chi2, "Chi2:  0.00E+00");
  EXPECT_EQ(ui.shown[0].results.a, "          a:   0.00000E+00 +- 0.0E+00");
  EXPECT_EQ(ui.shown[0].results.b, "          b:   2.00000E+00 +- 0.0E+00");
  EXPECT_EQ(ref.REFWT(1), 1.0);
  EXPECT_EQ(ref.REFWT(2), 4.0);  // u 0.5
  EXPECT_FALSE(r.xcal.XCALON);
}

TEST(XCalibration, LastDegreeFittedIsApplied) {
  const auto p = writeTemp("three.peak", {refLine("1", "1.5"), refLine("2", "4.5"), refLine("3", "9.0")});
  Records& r = freshRecords(p.string());
  REFLINES ref;
  FakeUi ui;
  ui.dialogScripts = {press({kCalButton2, kCalButton1}, true, false)};
  SUBPOLYREF(r, ref, ui);
  EXPECT_TRUE(ui.shown[0].enable2);
  EXPECT_FALSE(ui.shown[0].enable3);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_EQ(r.xcal.XCAL(3), 0.0);
  EXPECT_EQ(r.xcal.XCAL(4), 0.0);
  EXPECT_NEAR(r.xcal.XCAL(2), 3.75, 1e-12);
  EXPECT_EQ(ref.REFDEG, 1);
}

TEST(XCalibration, CubicFillsAllFourTexts) {
  const auto p = writeTemp("four.peak", {refLine("1", "2"), refLine("2", "9"), refLine("3", "28"),
                                         refLine("4", "65"), refLine("5", "126")});
  Records& r = freshRecords(p.string());
  REFLINES ref;
  FakeUi ui;
  ui.dialogScripts = {press({kCalButton3}, true, false)};
  SUBPOLYREF(r, ref, ui);
  const CalFitTexts& t = ui.shown[0].results;
  EXPECT_EQ(t.c.substr(0, 13), "          c: ");
  EXPECT_EQ(t.d.substr(0, 26), "          d:   1.00000E+00");
  EXPECT_EQ(r.xcal.XCALDEG, 3);
  EXPECT_NEAR(r.xcal.XCAL(1), 1.0, 1e-9);  // x^3 + 1
  EXPECT_NEAR(r.xcal.XCAL(4), 1.0, 1e-12);
}

TEST(XCalibration, CountsThatEndTheCommand) {
  std::vector<std::string> many;
  for (int i = 1; i <= 101; ++i) many.push_back(refLine(std::to_string(i), std::to_string(2 * i)));
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string box;
  } cases[] = {
      {"none", {"  1.0  2.0", ""}, "box Too few reference lines: No reference lines found - terminate and close Peak File"},
      {"one", {refLine("1.0", "2.0")}, "box Too few reference lines: Only one reference line found - terminate and close Peak File"},
      {"101", many, "box Too many reference lines: Sorry, max 100 references"},
  };
  for (const auto& c : cases) {
    const auto p = writeTemp("count.peak", c.lines);
    Records& r = freshRecords(p.string());
    REFLINES ref;
    FakeUi ui;
    SUBPOLYREF(r, ref, ui);
    EXPECT_TRUE(ui.shown.empty()) << c.name;
    EXPECT_EQ(ui.calls[1], c.box) << c.name;
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "item Open an Old Peak File"), ui.calls.end()) << c.name;
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "enable"), ui.calls.end()) << c.name;
    EXPECT_FALSE(r.peakfilestate.PEAKFILEOPEN) << c.name;
  }
}

TEST(XCalibration, LinesInError) {
  struct Case {
    const char* name;
    std::string bad;
  } cases[] = {
      {"no true value", refLine("3.0", "")},
      {"true value not a number", refLine("3.0", "abc")},
      {"measured position not a number", refLine("peak", "5.0")},
      {"uncertainty 0", refLine("3.0", "5.0 0")},
  };
  for (const auto& c : cases) {
    const auto p = writeTemp("bad.peak", {refLine("1.0", "2.0"), "", c.bad, refLine("4.0", "8.0")});
    Records& r = freshRecords(p.string());
    REFLINES ref;
    FakeUi ui;
    SUBPOLYREF(r, ref, ui);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "142 Read Error in Line     3", "enable"})) << c.name;
    EXPECT_TRUE(r.peakfilestate.PEAKFILEOPEN) << c.name;
  }
  // A second word that is no number is no uncertainty.
  REFLINES ref;
  const auto read = readReferenceLines({refLine("1", "2 comment"), refLine("2", "4")}, ref);
  EXPECT_EQ(read.status, RefReadResult::Status::Ok);
  EXPECT_EQ(ref.REFWT(1), 1.0);
}

// Column 55 and the value after it count letters as the editor shows them: an older file's
// Latin-1 byte is one column, a UTF-8 letter one, a wide letter two.
TEST(XCalibration, ReferenceColumnsCountLetters) {
  const std::vector<std::string> lines = {
      "1.0 gr\xFCn" + std::string(46, ' ') + "R 2.0",
      "2.0 grün" + std::string(46, ' ') + "R 4.0",
      "3.0 光谱" + std::string(46, ' ') + "R 6.0 0.5",
      "4.0 grün" + std::string(45, ' ') + "R 9.0",  // its R stands in column 54
      "5.0 光" + std::string(47, ' ') + "R 9.0",     // and here in 54 too
  };
  REFLINES ref;
  const RefReadResult read = readReferenceLines(lines, ref);
  ASSERT_EQ(read.status, RefReadResult::Status::Ok);
  EXPECT_EQ(read.nref, 3);
  EXPECT_EQ(ref.REFMEAS(1), 1.0);
  EXPECT_EQ(ref.REFVAL(1), 2.0);
  EXPECT_EQ(ref.REFVAL(2), 4.0);
  EXPECT_EQ(ref.REFMEAS(3), 3.0);
  EXPECT_EQ(ref.REFVAL(3), 6.0);
  EXPECT_EQ(ref.REFWT(3), 4.0);
}

TEST(XCalibration, NoPeakFileOpen) {
  Records& r = freshRecords("");
  REFLINES ref;
  FakeUi ui;
  const std::string missing = (tempDir() / "missing.peak").string();
  ui.noPeakFileAnswers = {true, true, false, std::nullopt};
  ui.openAnswers = {std::nullopt, missing, kFixture};
  ui.dialogScripts = {press({}, false, false, false)};
  SUBPOLYREF(r, ref, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "169", "open", "169", "open", "169", "open",
                                                "cd /data/neon.zor", "168", "enable"}));
  EXPECT_EQ(ui.lastOpen.FDTITLE, "Open Old Peak List File");
  EXPECT_EQ(ui.lastOpen.FDNAME, ".peak");
  EXPECT_EQ(ui.lastOpen.FDFILTER, std::string("Peak Files\0*.peak\0All Files\0*.*\0\0", 33));
  EXPECT_FALSE(r.peakfilestate.PEAKFILEOPEN);  // "Closed" chosen last

  Records& r2 = freshRecords("");
  FakeUi ui2;
  ui2.noPeakFileAnswers = {true};
  ui2.openAnswers = {kFixture};
  ui2.dialogScripts = {press({}, false, false, false)};
  SUBPOLYREF(r2, ref, ui2);
  EXPECT_TRUE(r2.peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(r2.peakfilestate.PEAKFILE, kFixture);
  EXPECT_EQ(ui2.calls[3], "item Close Current Peak File");

  FakeUi ui3;
  ui3.noPeakFileAnswers = {std::nullopt};
  SUBPOLYREF(freshRecords(""), ref, ui3);
  EXPECT_EQ(ui3.calls, (std::vector<std::string>{"gray", "169", "enable"}));
}

TEST(XCalibration, SaveCancelledOrFailedShowsTheDialogAgain) {
  Records& r = freshRecords(kFixture);
  REFLINES ref;
  FakeUi ui;
  const fs::path out = tempDir() / "again.peak";
  fs::remove(out);
  ui.saveAnswers = {std::nullopt, (tempDir() / "no_such_dir" / "x.peak").string(), out.string()};
  auto keep = [](CalDialogState&, const std::function<std::optional<CalFitTexts>(int)>&) { return true; };
  ui.dialogScripts = {press({kCalButton1}, false, true), keep, keep};
  SUBPOLYREF(r, ref, ui);
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[2].results.chi2, "Chi2:  3.50E-01");  // the results stay
  EXPECT_TRUE(ui.shown[2].fitted);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "168", "save", "168", "save", "cd /data/neon.zor",
                                                ui.calls[6], "168", "save", "cd /data/neon.zor", "enable"}));
  EXPECT_EQ(ui.calls[6], "box Error Writing Calibrated Peak File: Cannot write " +
                            (tempDir() / "no_such_dir" / "x.peak").string() +
                            ": No such file or directory. The file was not created.");
  EXPECT_FALSE(fs::exists(tempDir() / "no_such_dir"));
  EXPECT_TRUE(fs::exists(out));
  EXPECT_FALSE(r.xcal.XCALON);
}

TEST(XCalibration, CancelChangesNothing) {
  Records& r = freshRecords(kFixture);
  REFLINES ref;
  FakeUi ui;
  ui.dialogScripts = {press({kCalButton2}, true, true, false)};
  SUBPOLYREF(r, ref, ui);
  EXPECT_FALSE(r.xcal.XCALON);
  EXPECT_EQ(r.xcal.XCAL(2), 1.0);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "168", "enable"}));
}

TEST(XCalibration, CoincidentPositionsAreRefused) {
  const auto p = writeTemp("same.peak", {refLine("5.0", "1.0"), refLine("5.0", "2.0")});
  Records& r = freshRecords(p.string());
  REFLINES ref;
  FakeUi ui;
  ui.dialogScripts = {press({kCalButton1}, true, true)};
  SUBPOLYREF(r, ref, ui);
  EXPECT_FALSE(ui.shown[0].fitted);
  EXPECT_EQ(ui.calls[2], "box Error Polynomial Fit: Not enough data points for the selected degree");
  EXPECT_FALSE(r.xcal.XCALON);
}

POLYFIT linearFit(double a, double b) {
  REFLINES ref;
  ref.NREF = 2;
  ref.REFMEAS(1) = 0.0;
  ref.REFMEAS(2) = 1.0;
  ref.REFVAL(1) = a;
  ref.REFVAL(2) = a + b;
  ref.REFWT(1) = ref.REFWT(2) = 1.0;
  POLYFIT pf;
  EXPECT_TRUE(SUBLSQBUTT(ref, pf, kCalButton1).has_value());
  return pf;
}

TEST(CalibratedPeakList, DescriptorFromTheFirstLine) {
  struct Case {
    const char* name;
    double a, b;  // calibration a + b x
    std::vector<std::string> lines;
    std::string out;
  } cases[] = {
      {"150 fixes F10.5 throughout", 0, 1, {"150 a", "300 b"}, " 150.00000 a\n 300.00000 b\n"},
      {"above 200: F10.4", 0, 1, {"250 a", "2 b"}, "  250.0000 a\n    2.0000 b\n"},
      {"at most 1: E13.5", 0, 1, {"1 a"}, "  1.00000E+00 a\n"},
      {"above 99999: E13.5", 0, 1, {"123456 a"}, "  1.23456E+05 a\n"},
      {"blank lines left out", 0, 2, {"", "1.5 x", "   ", "2"}, "   3.00000 x\n   4.00000\n"},
      // Columns to 54 are kept, blanks included, when the line goes on beyond them.
      {"P Q R T", 1, 2, {refLine("  2.5  7.25  note", "6.0 0.1")},
       "   6.00000  7.25  note" + std::string(37, ' ') + "\n"},
      {"no number copied", 0, 1, {"  lamp: neon  ", "5 a"}, "  lamp: neon  \n   5.00000 a\n"},
  };
  for (const auto& c : cases) {
    const POLYFIT pf = linearFit(c.a, c.b);
    EXPECT_EQ(calibratedPeakList(c.lines, pf, 1), c.out) << c.name;
  }
  // Columns count letters as shown: ü is one column, 光 two; the line runs to column 54.
  const std::string blanks43(43, ' ');
  EXPECT_EQ(calibratedPeakList({"  2.5  grün" + blanks43 + "R 6.0"}, linearFit(1, 2), 1),
            "   6.00000  grün" + blanks43 + "\n");
  EXPECT_EQ(calibratedPeakList({"  2.5  光谱" + blanks43 + "R 6.0"}, linearFit(1, 2), 1),
            "   6.00000  光谱" + blanks43 + "\n");
  // Columns beyond 54 are dropped even without a reference mark.
  const std::string out = calibratedPeakList({"1.5 " + std::string(60, 'y')}, linearFit(0, 1), 1);
  EXPECT_EQ(out, "   1.50000 " + std::string(50, 'y') + "\n");
}

using test::repeated;

TEST(PeakFileReader, CutsLinesAndStopsAt10000) {
  std::vector<std::string> lines(10005, "1.0");
  lines[0] = std::string(90, 'a');
  // 80 letters as the editor shows them, whole: UTF-8, an older file's Latin-1, a wide letter.
  lines[1] = repeated("é", 90);
  lines[2] = std::string(90, '\xE9');
  lines[3] = std::string(79, 'b') + "光";
  // Letters of four bytes: 80 of them are 320 bytes, more than a line of another file holds.
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E
  lines[4] = repeated(clef, 90);
  lines[5] = "a" + repeated(clef, 65);
  const auto p = writeTemp("long.peak", lines);
  const PeakFileText text = readPeakFile(p.string());
  EXPECT_TRUE(text.error.empty());
  ASSERT_EQ(text.lines.size(), 10000u);
  EXPECT_EQ(text.lines[0], std::string(80, 'a'));
  EXPECT_EQ(text.lines[1], repeated("é", 80));
  EXPECT_EQ(text.lines[2], std::string(80, '\xE9'));
  EXPECT_EQ(text.lines[3], std::string(79, 'b'));
  EXPECT_EQ(text.lines[4], repeated(clef, 80));
  EXPECT_EQ(text.lines[5], "a" + repeated(clef, 65));
  EXPECT_FALSE(readPeakFile((tempDir() / "absent.peak").string()).error.empty());
}

}  // namespace
}  // namespace vexa
