// The text export: what dialog 118 offers, the sections and their lines, the calibration of
// each section, and files that cannot be written.

#include <string>
#include <vector>

#include "fit/text_export.h"
#include "result_files_fixture.h"

namespace vexa::test {
namespace {

constexpr int kDialog = 118;

class TextExport : public ResultFiles {
 protected:
  void SetUp() override {
    ResultFiles::SetUp();
    Records& r = records();
    r.inputchoice.DATAFILE = path("spec1.spe");
    fourPoints();
    r.plotscale.IPLOT1 = 1;
    r.plotscale.IPLOT2 = 3;
    r.plotscale.XLOW = 410.0;
    r.plotscale.XHIGH = 412.0;
    r.plotscale.XSCALE = 1.0;  // half a pixel: half a unit
    r.fitstate.IFIRST = 1;
    r.fitstate.ILAST = 3;
  }

  // Answers dialog 118: the boxes clicked, then OK (1) or Cancel (2).
  void answerDialog(std::vector<int> clicks, int button = 1) {
    fake.answer(kDialog, [this, clicks, button](FakeDlgBackend& f, DLGREC& d) {
      shown.clear();
      for (int id : {1241, 1344, 1345, 1242, 1243, 1429})
        shown.push_back(std::to_string(id) + (f.control(d, id).check ? " on" : " off") +
                        (f.control(d, id).enabled ? "" : " disabled"));
      setNote = f.control(d, 1438).text;
      for (int id : clicks) f.click(d, id);
      f.click(d, button);
    });
  }
  void fitOfThreePeaks() {
    Records& r = records();
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 3;
    r.peaktab.PKRESULTS = true;
    r.peaktab.BCGCONST = 5.0;
    r.peaktab.FWHMC = 1.0;
    for (int k = 1; k <= 3; ++k) {
      r.peaktab.PKPOS(k) = 409.5 + k;
      r.peaktab.PKINT(k) = 100.0;
    }
    r.curvevis.CURVESON = true;
    for (int k = -1; k <= 3; ++k) r.curvevis.ICURVIS(k) = 1;
  }
  void calibrate() {
    XCalibration& c = records().xcal;
    c.XCAL(1) = 1.0;
    c.XCAL(2) = 2.0;
    c.XCAL(3) = 0.001;
    c.XCALDEG = 2;
    c.XCALON = true;
  }
  std::vector<std::string> exported() { return linesOf(read(path("spec1.dat"))); }

  std::vector<std::string> shown;
  std::string setNote;
};

TEST_F(TextExport, DefaultsWriteTheShownPointsInTwoColumns) {
  answerDialog({});
  ui.fileAnswer = path("spec1.dat");
  textExport();
  EXPECT_EQ(shown, (std::vector<std::string>{"1241 on", "1344 on", "1345 off", "1242 off disabled",
                                             "1243 off disabled", "1429 off disabled"}));
  EXPECT_EQ(setNote, "") << "a single blank";
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_TRUE(ui.fileRequests[0].save);
  EXPECT_EQ(ui.fileRequests[0].title, "Save to ascii file");
  EXPECT_EQ(ui.fileRequests[0].name, path("spec1.dat"));
  EXPECT_EQ(exported(), (std::vector<std::string>{"   4.10000000E+02   1.00000000E+03",
                                                  "   4.11000000E+02   2.00000000E+03",
                                                  "   4.12000000E+02   3.00000000E+03"}));
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(TextExport, SeveralSetsGiveTheActiveSetAndNoDefaultName) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 2;
  r.setstate.IACTSET = 2;
  r.setdata.SETFIRST.allocate(2, 1);
  r.setdata.SETLAST.allocate(2, 4);
  r.setdata.SETFIRST(2) = 3;
  r.setdata.SETLAST(2) = 4;
  records().dataset.WDATA(4) = 0.0;
  answerDialog({1345});
  ui.fileAnswer = path("spec1.dat");
  textExport();
  EXPECT_EQ(setNote, "Only the active set will be exported.");
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].name, "");
  EXPECT_EQ(exported(), (std::vector<std::string>{"   4.12000000E+02   3.00000000E+03   2.00000000E+00",
                                                  "   4.13000000E+02   4.00000000E+03*****************"}))
      << "a weight of 0: an infinite uncertainty";
}

TEST_F(TextExport, DefaultNameNeverNamesTheOpenDataFile) {
  const struct {
    const char* name;
    std::string DATAFILE;
    std::vector<std::string> existing;
    bool multiset;
    std::string shownSet;  // the label of the set shown of two loaded; empty: one set
    std::string proposed;
  } cases[] = {
      {"a .dat data file: a new name beside it", "run.dat", {"run.dat"}, false, "", "run-export.dat"},
      {"that name taken too", "run.dat", {"run.dat", "run-export.dat"}, false, "", "run-export-2.dat"},
      {"another extension: the usual default", "run.txt", {"run.txt", "run.dat"}, false, "", "run.dat"},
      {"several sets shown: blank", "run.dat", {"run.dat"}, true, "", ""},
      {"the set shown read from run.dat", "run.txt", {"run.txt", "run.dat"}, false, "run  ", "run-export.dat"},
      {"the set shown read elsewhere", "run.txt", {"run.txt", "run.dat"}, false, "spec  ", "run.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& f : c.existing) write(path(f), "1 2\n");
    Records& r = records();
    r.inputchoice.DATAFILE = path(c.DATAFILE);
    r.setstate.MULTISET = c.multiset;
    r.setstate.NSETS = c.shownSet.empty() && !c.multiset ? 1 : 2;
    r.setstate.IACTSET = 1;
    r.setnames.SETNAME(1) = c.shownSet;
    ui.fileRequests.clear();
    answerDialog({});
    textExport();  // the save dialog cancelled
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].name, c.proposed.empty() ? "" : path(c.proposed));
    EXPECT_EQ(read(path(c.DATAFILE)), "1 2\n");
  }
}

TEST_F(TextExport, CurvesInOrderWithTheirLabels) {
  fitOfThreePeaks();
  records().curvevis.ICURVIS(2) = 0;  // removed from the screen
  answerDialog({1241, 1242});
  ui.fileAnswer = path("spec1.dat");
  textExport();
  std::vector<std::string> labels;
  for (const std::string& l : exported())
    if (l.rfind(" Dump", 0) == 0) labels.push_back(l);
  EXPECT_EQ(labels, (std::vector<std::string>{" Dump of fitted function", " Dump of fitted background",
                                              " Dump of component   1", " Dump of component   3"}));
  const std::vector<std::string> lines = exported();
  ASSERT_EQ(lines.size(), 4u * 5u) << "four points of half a unit, from half a channel before 410";
  EXPECT_EQ(lines[1].substr(0, 17), "   0.40950000E+03");
  EXPECT_EQ(lines[2].substr(0, 17), "   0.41000000E+03");
  EXPECT_EQ(dumpLabel(1000), " Dump of component ***");
  EXPECT_FALSE(records().plotcontrol.CURVEDUMP);
}

TEST_F(TextExport, CalibrationOfEverySection) {
  fitOfThreePeaks();
  calibrate();
  const XCalibration before = records().xcal;
  const struct {
    const char* name;
    bool calibrated;
    const char* x;
  } cases[] = {{"unchecked: stored units", false, "4.10000000E+02"},
               {"checked: calibrated", true, "9.89100000E+02"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> clicks = {1242};
    if (c.calibrated) clicks.push_back(1429);
    answerDialog(clicks);
    ui.fileAnswer = path("spec1.dat");
    textExport();
    const std::vector<std::string> lines = exported();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(shown.back(), "1429 off");
    EXPECT_EQ(lines[0].substr(3, 14), c.x) << "data";
    const std::string dumpX = lines[4].substr(3, 14);
    EXPECT_EQ(dumpX, c.calibrated ? "0.98769025E+03" : "0.40950000E+03") << "the first curve point";
    EXPECT_EQ(records().xcal, before);
  }
}

TEST_F(TextExport, FailedWriteLeavesNoFileAndAsksAgain) {
  fitOfThreePeaks();
  calibrate();
  const XCalibration before = records().xcal;
  int writes = 0;
  writeFault() = [&writes](std::string_view) -> std::optional<WriteFault> {
    if (++writes == 6) return WriteFault{3, 28};  // in the first curve section
    return std::nullopt;
  };
  answerDialog({1242});
  answerDialog({}, 2);
  ui.fileAnswer = path("spec1.dat");
  textExport();
  EXPECT_FALSE(fs::exists(path("spec1.dat")));
  for (const auto& e : fs::directory_iterator(dir)) ADD_FAILURE() << "left behind: " << e.path();
  const auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Write Error");
  EXPECT_EQ(b[0].text, "Could not write " + path("spec1.dat") + " (Cannot write " + path("spec1.dat") +
                           ": No space left on device. The file was not created.)");
  EXPECT_EQ(records().xcal, before);
  EXPECT_FALSE(records().plotcontrol.CURVEDUMP);
  EXPECT_TRUE(fake.unanswered.empty()) << "dialog 118 came again";
}

TEST_F(TextExport, UnopenableFileSaysSoAndAsksAgain) {
  answerDialog({});
  answerDialog({}, 2);
  ui.fileAnswer = path("missing/dir/spec1.dat");
  textExport();
  const auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Open Error");
  EXPECT_EQ(b[0].text.rfind("Could not Open Requested File", 0), 0u);
  EXPECT_NE(b[0].text.find("No such file or directory"), std::string::npos) << b[0].text;
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(TextExport, NothingChosenOrCancelledWritesNothing) {
  answerDialog({}, 2);
  textExport();
  answerDialog({1241});
  textExport();
  EXPECT_TRUE(ui.fileRequests.empty());
  answerDialog({});
  textExport();  // the save dialog cancelled
  EXPECT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace vexa::test
