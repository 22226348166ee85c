// The log file: its lines column by column, appending and overwriting, and failed writes
// that leave the log as it was.

#include <cstdint>
#include <string>
#include <vector>

#include "common/edit_format.h"
#include "fit/log_lines.h"
#include "formats/openutfil.h"
#include "result_files_fixture.h"

namespace vexa::test {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class LogFile : public ResultFiles {
 protected:
  void SetUp() override {
    ResultFiles::SetUp();
    Records& r = records();
    r.inputchoice.DATAFILE = path("run7.spe");
    r.logstate.LOGON = true;
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 3;
    PEAKTAB& t = r.peaktab;
    t.PKRESULTS = true;
    const double pos[] = {410.5, 420.25, 430.0}, dpos[] = {0.01234, 0.5, 0.0};
    const double h[] = {1000.5, 500.25, -250.0}, dh[] = {3.5, 2.25, 1.0};
    for (int i = 1; i <= 3; ++i) {
      t.PKPOS(i) = pos[i - 1];
      t.PKDPOS(i) = dpos[i - 1];
      t.PKINT(i) = h[i - 1];
      t.PKDINT(i) = dh[i - 1];
      t.PKFWHM(i) = 1.5;
      t.PKFWHML(i) = 0.75;
    }
    t.FWHMC = 1.5;
    t.DFWHMC = 0.02;
    t.FWHMLC = 0.75;
    t.DFWHMLC = 0.03;
    t.BCGCONST = 12.34;
    t.DBCGCONST = 0.56;
    fitWords().FITCHI2 = 1.234;
  }

  // The first record of the fit above up to the Gauss group's end, column 73.
  static std::string firstPeak() {
    return " " + std::string("    410.50000") + " +-" + "   0.01234" + "  " + "   1000.50" + " +- " +
           "  3.50";
  }
  static std::string tail(const std::string& code, const std::string& label) {
    return "   12.34" + std::string(" +-") + "    0.56" + " " + " 1.23E+00" + "  " + code + " " + label;
  }
  static std::string gaussGroup() { return "  " + std::string("   1.50000") + " +-" + "  0.02000"; }
  static std::vector<std::string> header(const std::string& datafile) {
    return {"",
            " INPUT DATA FILE: " + datafile,
            "",
            "           WAVELENGTH            INTENSITY               FWHM-G                   FWHM-L"
            "             BCG-CONST       RED.XI2   FIT TYPE",
            " " + std::string(134, '='),
            ""};
  }
};

TEST_F(LogFile, TitlesAndFieldsEndInTheirColumns) {
  const std::vector<std::string> h = logHeader(records());
  ASSERT_EQ(h.size(), 6u);
  for (const char* title : {"WAVELENGTH", "INTENSITY", "FWHM-G ", "FWHM-L", "BCG-CONST", "RED.XI2", "FIT TYPE"}) {
    SCOPED_TRACE(title);
    const std::size_t at = h[3].find(title);
    ASSERT_NE(at, std::string::npos);
    static const std::vector<std::size_t> ends = {21, 42, 64, 88, 110, 124, 135};
    EXPECT_NE(std::find(ends.begin(), ends.end(), at + std::string(title).size()), ends.end());
  }
  const std::vector<std::string> block = logBlock(records(), fitWords().FITCHI2);
  ASSERT_EQ(block.size(), 4u);
  const std::string& first = block[0];
  EXPECT_EQ(first, firstPeak() + gaussGroup() + blanks(23) + tail("   1", blanks(5)));
  ASSERT_EQ(first.size(), 137u);
  for (std::size_t end : {14u, 27u, 39u, 49u, 61u, 73u, 104u, 115u, 125u, 131u})
    EXPECT_NE(first[end - 1], ' ') << "a field ends in column " << end;
  EXPECT_EQ(block[1], " " + std::string("    420.25000") + " +-" + "   0.50000" + "  " + "    500.25" +
                          " +- " + "  2.25");
  EXPECT_EQ(block[2].size(), 49u);
  EXPECT_EQ(block[2].substr(29), "    250.00 +-   1.00") << "absorption peaks are listed by size";
  EXPECT_EQ(block[3], " ");
}

TEST_F(LogFile, TypeCodesAndSetLabels) {
  const struct {
    const char* name;
    int IMODEL;
    bool areas;
    bool multiset;
    int set;
    std::string code, label;
  } cases[] = {
      {"function 1", 1, false, false, 1, "   1", "     "},
      {"set 2 of several", 1, false, true, 2, "   1", "SET 2"},
      {"set 12 of several", 1, false, true, 12, "   1", "SET *"},
      {"area mode", 1, true, false, 1, "  A1", "     "},
      {"function 12 in area mode", 13, true, false, 1, " A12", "     "},
      {"centre of gravity", 20, false, false, 1, "  CG", "     "},
      {"peaks found, area mode", -1, true, false, 1, "  -1", "     "},
      {"a model outside the table", 2, false, false, 1, "    ", "     "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Records& r = records();
    r.fitstate.IMODEL = c.IMODEL;
    r.outformats.AREAMODE = c.areas ? 1 : 0;
    r.setstate.MULTISET = c.multiset;
    r.setstate.IACTSET = c.set;
    const std::string first = logBlock(r, 1.234).front();
    ASSERT_EQ(first.size(), 137u);
    EXPECT_EQ(first.substr(127), c.code + " " + c.label);
  }
}

TEST_F(LogFile, LayoutsOfTheModels) {
  Records& r = records();
  r.fitstate.IMODEL = -1;
  r.outformats.AREAMODE = 1;
  std::vector<std::string> block = logBlock(r, 1.234);
  EXPECT_EQ(block[0], firstPeak() + blanks(78) + "  -1" + blanks(6)) << "heights, not areas";
  EXPECT_EQ(block[1].size(), 49u);

  r.outformats.AREAMODE = 0;
  r.fitstate.IMODEL = 13;
  r.peaktab.PKFWHML(1) = 0.8;
  r.peaktab.PKDFWHML(1) = 0.04;
  block = logBlock(r, 1.234);
  EXPECT_EQ(block[0], firstPeak() + gaussGroup() + "   0.80000 +-  0.04000 " + tail("  12", blanks(5)))
      << "the Lorentz width copied from the first peak";
  EXPECT_EQ(r.peaktab.FWHMLC, 0.8);
  EXPECT_EQ(block[1].size(), 95u) << "both width groups";
  EXPECT_EQ(block[1].substr(73), "   0.75000 +-  0.00000");

  r.fitstate.IMODEL = 9;
  block = logBlock(r, 1.234);
  EXPECT_EQ(block[0], firstPeak() + blanks(24) + "   1.50000 +-  0.00000 " + tail("   8", blanks(5)));
  EXPECT_EQ(block[1].substr(49), blanks(24) + "   1.50000 +-  0.00000");

  r.fitstate.IMODEL = 20;
  block = logBlock(r, 1.234);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[0], firstPeak() + blanks(51) + "   12.34" + blanks(19) + "  CG" + blanks(6));
}

TEST_F(LogFile, SeriesRecord) {
  Records& r = records();
  r.fileseries.FSMODE = 2;
  r.fileseries.FILENUM = 7;
  r.fileseries.FSCORE = "/d/run";
  r.fitstate.NPEAK = 2;
  r.peaktab.PKDINT(1) = 12.9;
  EXPECT_EQ(logHeader(r)[0], " READING CONSEQUTIVE FILES");
  EXPECT_EQ(logHeader(r)[4], " File number, Fit Type, Bcg, FWHM, (peak, area/intensity, uncertainty,i=1,npeak)");
  EXPECT_EQ(logBlock(r, 1.0), std::vector<std::string>{"   7     1    12.34   1.50  410.50   1000.5 +-   12    "
                                                       "420.25    500.2 +-    2"});
  r.outformats.AREAMODE = 1;
  r.inputchoice.IFORM = 8;
  r.logstate.MAPSFOIL = 3.25;
  const std::string line = logBlock(r, 1.0).front();
  EXPECT_EQ(line.substr(0, 29), "   7    3.2500    A1    12.34");
  EXPECT_EQ(logHeader(r)[0], " READING CONSEQUTIVE FILES - MAPS");
}

TEST_F(LogFile, SeriesRecordsHoldAHundredPeaksEach) {
  const struct {
    int NPEAK;
    std::vector<int> perRecord;
  } cases[] = {{101, {100, 1}}, {250, {100, 100, 50}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.NPEAK);
    Records& r = records();
    r.fileseries.FSMODE = 2;
    r.fileseries.FILENUM = 7;
    r.fitstate.NPEAK = c.NPEAK;
    for (int i = 1; i <= c.NPEAK; ++i) {
      r.peaktab.PKPOS(i) = 100.0 + i;
      r.peaktab.PKINT(i) = 10.0 * i;
      r.peaktab.PKDINT(i) = 3.0;
    }
    const std::vector<std::string> block = logBlock(r, 1.0);
    ASSERT_EQ(block.size(), c.perRecord.size());
    const std::string lead = "   7     1    12.34   1.50";
    EXPECT_EQ(block[0].substr(0, lead.size()), lead);
    int peak = 0;
    for (std::size_t k = 0; k < block.size(); ++k) {
      const int n = c.perRecord[k];
      ASSERT_EQ(block[k].size(), lead.size() + 25u * n + 2u * (n - 1)) << "record " << k + 1;
      if (k > 0) {
        EXPECT_EQ(block[k].substr(0, lead.size()), blanks(static_cast<int>(lead.size())));
      }
      for (int j = 0; j < n; ++j) {
        ++peak;
        const std::string group = block[k].substr(lead.size() + 27u * j, 27u).substr(0, 25u);
        EXPECT_EQ(group, editWrite("(F8.2,F9.1,' +-',I5)", 100.0 + peak, 10.0 * peak, std::int64_t{3}))
            << "peak " << peak << " in the columns of its place";
      }
    }
    EXPECT_EQ(peak, c.NPEAK);
  }
}

TEST_F(LogFile, SeriesAreasOfModel12BeforeItsWidthIsCopied) {
  Records& r = records();
  r.fileseries.FSMODE = 2;
  r.fileseries.FILENUM = 7;
  r.fitstate.IMODEL = 12;
  r.fitstate.NPEAK = 1;
  r.outformats.AREAMODE = 1;
  r.plotscale.IPLOT1 = 1;
  r.plotscale.IPLOT2 = 11;
  r.plotscale.XLOW = 0.0;
  r.plotscale.XHIGH = 10.0;  // one X unit per channel
  r.peaktab.PKVOIGT0(1) = 1.0;
  r.peaktab.PKFWHM(1) = 3.0;  // the common Gauss width FWHMC stays 1.5 for the area
  // A = 1.5 x 1.064467 x 1000.5 = 1597.5; DA = A x sqrt((3.5 / 1000.5)^2 + (0.02 / 1.5)^2) = 22.02
  EXPECT_EQ(logBlock(r, 1.0), std::vector<std::string>{"   7   A11    12.34   3.00  410.50   1597.5 +-   22"});
  EXPECT_EQ(r.peaktab.FWHMC, 3.0);
}

TEST_F(LogFile, TwoFitsGiveOneHeaderAndTwoBlocks) {
  ui.outputAnswers = {okOutput(path("run7.log"))};
  W2LOGFILE(0);
  records().peaktab.PKPOS(1) = 411.0;
  W2LOGFILE(0);
  EXPECT_EQ(ui.outputRequests.size(), 1u);
  EXPECT_EQ(ui.outputRequests[0].name, path("run7.log")) << "the data file's name with .log";
  EXPECT_TRUE(ui.outputRequests[0].log);
  const std::vector<std::string> lines = linesOf(read(path("run7.log")));
  ASSERT_EQ(lines.size(), 14u);
  const std::vector<std::string> h = header(path("run7.spe"));
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), h);
  EXPECT_EQ(lines[6].substr(0, 14), "     410.50000");
  EXPECT_EQ(lines[10].substr(0, 14), "     411.00000");
  EXPECT_TRUE(records().logstate.LOGWRITTEN);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(LogFile, OverwriteOnlyWithItsConfirmation) {
  const struct {
    const char* name;
    bool confirm;
    bool keepsOld;
  } cases[] = {{"without confirmation: appended", false, true}, {"confirmed: overwritten", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(path("run7.log"), "old log\n");
    ui.outputAnswers = {okOutput(path("run7.log"), true, c.confirm)};
    W2LOGFILE(0);
    const std::string text = read(path("run7.log"));
    EXPECT_EQ(text.rfind("old log\n", 0) == 0, c.keepsOld) << text;
    EXPECT_EQ(linesOf(text).size(), 10u + (c.keepsOld ? 1u : 0u));
    closeLogFile();
  }
}

TEST_F(LogFile, CancelledChoiceTurnsAutomaticLoggingOff) {
  W2LOGFILE(1);
  EXPECT_TRUE(records().logstate.LOGON) << "a request from the result window";
  W2LOGFILE(0);
  EXPECT_FALSE(records().logstate.LOGON);
  EXPECT_FALSE(records().logstate.LOGOPEN);
  EXPECT_FALSE(fs::exists(path("run7.log")));
}

TEST_F(LogFile, FailedAppendLeavesTheLogAsItWas) {
  const struct {
    int MODE;
    bool logonAfter;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.MODE);
    testmode::reset();
    records().logstate.LOGON = true;
    ui.outputAnswers = {okOutput(path("run7.log"))};
    W2LOGFILE(0);
    const std::string before = read(path("run7.log"));
    writeFault() = [](std::string_view bytes) { return std::optional<WriteFault>({bytes.size() / 2, 28}); };
    W2LOGFILE(c.MODE);
    writeFault() = nullptr;
    EXPECT_EQ(read(path("run7.log")), before) << "half a block is taken back";
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].caption, "Write Error");
    EXPECT_EQ(b[0].text, "Could not write the last result to the log file " + path("run7.log") +
                             " (Cannot write " + path("run7.log") + ": No space left on device. The file is unchanged.)");
    EXPECT_EQ(records().logstate.LOGON, c.logonAfter);
    EXPECT_FALSE(records().logstate.LOGOPEN);
  }
}

TEST_F(LogFile, FailedOverwriteKeepsTheOldLog) {
  write(path("run7.log"), "old log\nof yesterday\n");
  ui.outputAnswers = {okOutput(path("run7.log"), true, true)};
  writeFault() = [](std::string_view bytes) { return std::optional<WriteFault>({bytes.size() / 2, 28}); };
  W2LOGFILE(0);
  writeFault() = nullptr;
  EXPECT_EQ(read(path("run7.log")), "old log\nof yesterday\n");
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_FALSE(records().logstate.LOGOPEN);
  EXPECT_FALSE(records().logstate.LOGWRITTEN);
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "run7.log");
}

// A result to log while the log counts as open but no file is: nothing is written, and the
// box says what the file holds.
TEST_F(LogFile, AResultWithoutAnOpenFileSaysWhatTheFileHolds) {
  const struct {
    const char* what;
    bool there;
    const char* said;
  } cases[] = {{"a log there", true, "The file is unchanged."}, {"no log there", false, "The file was not created."}};
  const std::string log = path("run7.log");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testmode::reset();
    fs::remove(log);
    if (c.there) write(log, "old log\n");
    records().logstate.LOGNAME = log;
    records().logstate.LOGOPEN = true;
    W2LOGFILE(1);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].caption, "Write Error");
    EXPECT_EQ(b[0].text, "Could not write the last result to the log file " + log + " (Cannot write " + log +
                             ": Bad file descriptor. " + c.said + ")");
    EXPECT_EQ(fs::exists(log), c.there);
    if (c.there) {
      EXPECT_EQ(read(log), "old log\n");
    }
  }
}

}  // namespace
}  // namespace vexa::test
