// The result files as a user meets them on the started program and the example spectrum:
// logging switched on and two fits logged under one header, the fitted peaks added to a
// new peak file that the history then lists, and the plotted data exported and read back.
// The three file dialogs are kept in the build tree for a look.

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/records.h"
#include "formats/history.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fit/command_door.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"
#include "shell/editor_handover.h"
#include "platform/keys.h"
#include "platform/textgrid.h"
#include "fit/peak_file.h"
#include "tests/started_program.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

class ResultFilesUser : public test::StartedProgram {
 protected:
  // A copy of the example, so that the result files' default names lie beside it.
  std::string dataFile() override {
    data_ = fs::temp_directory_path() / ("vexa-result-files-" + std::to_string(::getpid()));
    fs::create_directories(data_);
    fs::copy_file(example(), data_ / "three-peaks.dat", fs::copy_options::overwrite_existing);
    return (data_ / "three-peaks.dat").string();
  }
  void TearDown() override {
    StartedProgram::TearDown();
    fs::remove_all(data_);
  }

  fs::path data_;

  static void fitCommand(int code) {
    ASSERT_TRUE(runFitCommand(code, CommandOrigin::Menu));
    ASSERT_TRUE(waitOnGui([] { return waitExecutorIdle(0); }, kMustHappenMs));
  }
  static void sessionCommand(int code) {
    ASSERT_TRUE(runSessionCommand(code, CommandOrigin::Menu));
    ASSERT_TRUE(waitOnGui([] { return waitExecutorIdle(0); }, kMustHappenMs));
  }
  // One peak at 410 over 408..412 (the example's X step is 0.1).
  static void markPeak() {
    Records& r = records();
    r.fitstate.IFIRST = 81;
    r.fitstate.ILAST = 121;
    r.fitstate.NPEAK = 1;
    r.peaktab.PKPOS(1) = 410.0;
    r.peaktab.PKINT(1) = 900.0;
    r.peaktab.FWHMC = 0.5;
    r.peaktab.PKFWHM(1) = 0.5;
  }
  // The open dialog, saved as a picture.
  DlgAnswer& pictured(int id) {
    return dlgScript().dialog(id).look([id](DLGREC&) {
      if (QWidget* w = QApplication::activeModalWidget())
        test::savePicture(w->grab().toImage(), "dialog_" + std::to_string(id) + ".png");
    });
  }
};

TEST_F(ResultFilesUser, TwoLoggedFitsThenQuitNamesTheLog) {
  sessionCommand(10);
  EXPECT_TRUE(records().logstate.LOGON);
  EXPECT_EQ(menuState(1, 5), MenuState::Checked);
  const std::string log = (data_ / "three-peaks.log").string();
  std::string offered;
  pictured(141)
      .look([&](DLGREC& d) { DLGGETCHAR(d, 1143, offered); })
      .click(1);
  markPeak();
  fitCommand('F');
  markPeak();
  records().peaktab.PKPOS(1) = 410.05;
  fitCommand('F');
  EXPECT_EQ(std::string(offered.substr(0, offered.find_last_not_of(' ') + 1)), log);
  const std::vector<std::string> text = lines(readFile(log));
  ASSERT_EQ(text.size(), 10u) << readFile(log);
  EXPECT_EQ(text[1], " INPUT DATA FILE: " + (data_ / "three-peaks.dat").string());
  for (int k : {6, 8}) {
    double pos = 0.0;
    ASSERT_EQ(std::sscanf(text[static_cast<std::size_t>(k)].c_str(), "%lf", &pos), 1);
    EXPECT_NEAR(pos, 410.0, 0.05) << text[static_cast<std::size_t>(k)];
    EXPECT_EQ(text[static_cast<std::size_t>(k)].substr(127, 4), "   1");
  }
  EXPECT_EQ(text[9], " ");

  std::vector<std::string> named;
  dlgScript().dialog(905).look([&](DLGREC& d) {
    for (int id = 1801; id <= 1804; ++id) {
      std::string s;
      DLGGETCHAR(d, id, s);
      named.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
    }
  }).click(2);  // the files dialog of Quit, cancelled: the program goes on
  sessionCommand(9);
  EXPECT_EQ(named, (std::vector<std::string>{"Log Results Written to:", log, "", ""}));
}

TEST_F(ResultFilesUser, PeakFileIsListedInTheHistory) {
  markPeak();
  fitCommand('F');
  const std::string peaks = (data_ / "three-peaks.peak").string();
  pictured(140).click(1);
  fitCommand('Y');
  EXPECT_TRUE(fs::exists(peaks));
  // The peak-list editor shows the new line; its save is what writes the file.
  constexpr int kEditorUnit = 30;
  ASSERT_TRUE(waitOnGui([] { return editorRunning() && unitOpen(kEditorUnit); }, kMustHappenMs));
  ASSERT_TRUE(waitEditorIdle(kMustHappenMs));
  EXPECT_EQ(records().menustate.IEDITMODE.load(), 1);
  EXPECT_EQ(records().editorwords.NEDLINES, 1);
  const std::string shown = textRow(kEditorUnit, 1);
  const std::string line = peakFileLine(1);
  const std::string written = line.substr(0, line.find_last_not_of(' ') + 1);
  EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), written);
  EXPECT_EQ(readFile(peaks), "");
  deliverKey(kEditorUnit, kKeySave);
  ASSERT_TRUE(waitOnGui(
      [] { return !editorRunning() && !unitOpen(kEditorUnit) && records().menustate.IEDITMODE == 0; },
      kMustHappenMs));
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(readFile(peaks), written + "\n");
  // The main bar comes back with the item's new text.
  ASSERT_TRUE(waitOnGui([] { return !menuText(1, 4).empty(); }, kMustHappenMs));
  EXPECT_EQ(menuText(1, 4), "Close Current Peak File");

  HISTOWRITE();
  const std::string history = readFile(dir_ / "Vexa.hist");
  EXPECT_NE(history.find(peaks), std::string::npos) << history;
}

// Quit after the peak list was saved from the editor's "Save and Exit": the files dialog names
// the list, and its OK ends the program at once.
TEST_F(ResultFilesUser, QuitAfterSaveAndExitEndsTheProgram) {
  markPeak();
  fitCommand('F');
  const std::string peaks = (data_ / "three-peaks.peak").string();
  dlgScript().dialog(140).click(1);
  fitCommand('Y');
  constexpr int kEditorUnit = 30;
  ASSERT_TRUE(waitOnGui([] { return editorRunning() && unitOpen(kEditorUnit); }, kMustHappenMs));
  ASSERT_TRUE(waitEditorIdle(kMustHappenMs));
  choose("Save and Exit \t (Ctrl S)");
  ASSERT_TRUE(waitOnGui(
      [] { return !editorRunning() && !unitOpen(kEditorUnit) && records().menustate.IEDITMODE == 0; },
      kMustHappenMs));
  ASSERT_TRUE(waitOnGui([] { return menuText(1, 13) == "Quit"; }, kMustHappenMs)) << "the main bar is back";
  EXPECT_FALSE(readFile(peaks).empty());
  std::string named;
  dlgScript().dialog(905).look([&](DLGREC& d) { DLGGETCHAR(d, 1802, named); }).click(1);
  choose("Quit");
  EXPECT_EQ(named.substr(0, named.find_last_not_of(' ') + 1), peaks);
  EXPECT_TRUE(waitOnGui([] { return shuttingDown(); }, kMustHappenMs)) << "the program goes on after Quit";
  EXPECT_TRUE(fs::exists(dir_ / "Vexa.hist"));
}

TEST_F(ResultFilesUser, ExportReadsBackEqualToTheData) {
  const std::string out = (data_ / "three-peaks.dat.export").string();
  pictured(118).click(1);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>(out));
  fitCommand('O');
  const std::vector<std::string> text = lines(readFile(out));
  const Records& r = records();
  const int first = r.plotscale.IPLOT1, last = r.plotscale.IPLOT2;
  ASSERT_EQ(static_cast<int>(text.size()), last - first + 1);
  for (int i = first; i <= last; ++i) {
    double x = 0.0, y = 0.0;
    const std::string& l = text[static_cast<std::size_t>(i - first)];
    ASSERT_EQ(std::sscanf(l.c_str(), "%lf %lf", &x, &y), 2) << l;
    EXPECT_DOUBLE_EQ(x, r.dataset.XDATA(i)) << l;
    EXPECT_DOUBLE_EQ(y, r.dataset.IDATA(i)) << l;
  }
}

}  // namespace
}  // namespace vexa
