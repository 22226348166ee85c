// The peak file commands: the file's name and its creation, the lines handed to the editor,
// the format of a peak line, and the files that cannot be used.

#include <string>
#include <vector>

#include "fit/peak_file.h"
#include "fit/setfix_command.h"
#include "result_files_fixture.h"

namespace vexa::test {
namespace {

class PeakFile : public ResultFiles {
 protected:
  void SetUp() override {
    ResultFiles::SetUp();
    resetEditorStartHooks();
    editorStartHooks().peakList = [this](std::vector<std::string> lines) {
      editors.push_back(std::move(lines));
    };
    Records& r = records();
    r.inputchoice.DATAFILE = path("spec1.spe");
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 2;
    r.peaktab.PKRESULTS = true;
    r.peaktab.PKPOS(1) = 410.25;
    r.peaktab.PKINT(1) = 12.9;
    r.peaktab.PKPOS(2) = 420.5;
    r.peaktab.PKINT(2) = -40.2;
    OUTFORMATS& f = r.outformats;
    f.OUTFMT = "(F12.4,I8)";
    f.OUTFMTF = "(F12.4,F10.6)";
    f.OUTFMTE = "(F10.4,1PE11.3)";
    f.INTFMTI = true;
    r.plotscale.YHIGH = 1000.0;
  }
  void TearDown() override {
    resetEditorStartHooks();
    ResultFiles::TearDown();
  }
  static std::string pad80(const std::string& s) {
    std::string t = s;
    t.resize(80, ' ');
    return t;
  }
  std::vector<std::vector<std::string>> editors;
};

TEST_F(PeakFile, DefaultNameFromTheDataFile) {
  const struct {
    const char* datafile;
    const char* peakfile;
  } cases[] = {
      {"/d/spec1.spe", "/d/spec1.peak"},
      {"/d/spec1", "/d/spec1.peak"},
      {"/d.v2/spec1", "/d.v2/spec1.peak"},
      {"", ".peak"},
  };
  for (const auto& c : cases) {
    ui.outputRequests.clear();
    records().inputchoice.DATAFILE = c.datafile;
    peakFileCommand('Y');
    ASSERT_EQ(ui.outputRequests.size(), 1u);
    EXPECT_EQ(ui.outputRequests[0].name, c.peakfile) << c.datafile;
    EXPECT_FALSE(ui.outputRequests[0].log);
  }
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN) << "cancelled: nothing chosen";
  EXPECT_TRUE(editors.empty());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(PeakFile, NewFileGetsThePeaksThenShowsEmpty) {
  ui.outputAnswers = {okOutput(path("spec1.peak"))};
  peakFileCommand('Y');
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors[0], (std::vector<std::string>{pad80("    410.2500      12"), pad80("    420.5000      40")}));
  const EditorWords& ed = records().editorwords;
  EXPECT_EQ(ed.EDSTARTLINE, 0);
  EXPECT_EQ(ed.NEDLINES, 2);
  EXPECT_EQ(ed.EDFILEUNIT, 13);
  EXPECT_TRUE(fs::exists(path("spec1.peak")));
  EXPECT_EQ(read(path("spec1.peak")), "") << "only the editor writes the lines";
  EXPECT_TRUE(records().peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(records().history.NHISTPEAK, 1);
  EXPECT_EQ(records().history.HISTPEAK(1), path("spec1.peak"));
  EXPECT_EQ(menuText(1, 4), "Close Current Peak File");

  peakFileCommand(-89);
  EXPECT_EQ(ui.outputRequests.size(), 1u) << "the chosen file is kept";
  EXPECT_EQ(editors.size(), 1u);
  const auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Empty peak file");
  EXPECT_EQ(b[0].text, "Sorry, but there are no lines in the peak file");
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(menuText(1, 4), "Open an Old Peak File");
}

TEST_F(PeakFile, ExistingFileIsShownAndLeftAsItWas) {
  std::string text;
  for (int i = 1; i <= 12000; ++i) text += "line " + std::to_string(i) + "\n";
  text += std::string(100, 'x') + "\n";
  write(path("spec1.peak"), text);
  ui.outputAnswers = {okOutput(path("spec1.peak"))};
  peakFileCommand('Y');
  ASSERT_EQ(editors.size(), 1u);
  ASSERT_EQ(editors[0].size(), 10002u) << "10000 old lines and the two peaks";
  EXPECT_EQ(editors[0][9999], pad80("line 10000"));
  EXPECT_EQ(records().editorwords.EDSTARTLINE, 10000);
  EXPECT_EQ(read(path("spec1.peak")), text);

  records().peaktab.PKRESULTS = false;  // nothing to add: shown
  peakFileCommand('Y');
  ASSERT_EQ(editors.size(), 2u);
  EXPECT_EQ(editors[1].size(), 10000u);
  EXPECT_EQ(records().editorwords.EDSTARTLINE, 0);
  EXPECT_EQ(read(path("spec1.peak")), text);
}

TEST_F(PeakFile, LineFormatByThePlotTop) {
  const struct {
    const char* name;
    double YHIGH;
    double intensity;
    const char* line;
  } cases[] = {
      {"top 5.0: real, even for 500", 5.0, 500.0, "    410.2500500.000000"},
      {"top 2e7: exponent", 2.0e7, 500.0, "  410.2500  5.000E+02"},
      {"top 1000, I8: truncated", 1000.0, 12.9, "    410.2500      12"},
      {"absorption peak by its size", 1000.0, -40.2, "    410.2500      40"},
      {"beyond 32 bits: truncated in 64", 1000.0, 5.0e9 + 0.7, "    410.25005000000000"},
      {"beyond 64 bits: asterisks", 1000.0, 1.0e19, "    410.2500**********"},
  };
  for (const auto& c : cases) {
    records().plotscale.YHIGH = c.YHIGH;
    records().peaktab.PKINT(1) = c.intensity;
    if (c.intensity > 1e9) records().outformats.OUTFMT = "(F12.4,I10)";
    EXPECT_EQ(peakFileLine(1), pad80(c.line)) << c.name;
  }
}

TEST_F(PeakFile, UnusableFilesAreReportedAndStartNoEditor) {
  ui.outputAnswers = {okOutput(path("missing/dir/spec1.peak"))};
  peakFileCommand('Y');
  auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Error Opening Peak File");
  EXPECT_NE(b[0].text.find(path("missing/dir/spec1.peak")), std::string::npos) << b[0].text;
  EXPECT_NE(b[0].text.find("No such file or directory"), std::string::npos) << b[0].text;
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
  EXPECT_TRUE(editors.empty());

  // Chosen, then gone (a directory now stands in its place) before the command reads it.
  testmode::reset();
  ui.outputAnswers = {okOutput(path("spec1.peak"))};
  peakFileCommand(-89);
  EXPECT_EQ(boxes().size(), 1u) << "empty";
  records().peakfilestate.PEAKFILEOPEN = true;
  fs::remove(path("spec1.peak"));
  fs::create_directory(path("spec1.peak"));
  testmode::reset();
  peakFileCommand('Y');
  b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Error Opening Peak File");
  EXPECT_TRUE(editors.empty());
}

TEST_F(PeakFile, WithoutAnEditorWiredNothingOpens) {
  resetEditorStartHooks();
  ui.outputAnswers = {okOutput(path("spec1.peak"))};
  const int menus = menuCount();
  peakFileCommand('Y');
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(menuCount(), menus);
  EXPECT_EQ(records().menustate.IEDITMODE.load(), 0);
}

}  // namespace
}  // namespace vexa::test
