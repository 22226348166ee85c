// MAPS files read by session command 5: the dialog "MAPS Input Format" and its options,
// the bias file, the weights of each kind of file, the exposures as data sets, and the
// damaged files that end in a message with the loaded data kept.

#include <cmath>

#include "common/sp.h"
#include "input/file_series.h"
#include "input/maps_dialog.h"
#include "input/session_end.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/maps/" + name; }


class MapsInput : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
  }
  void read(const std::string& file) {
    records().inputchoice.IFORM = 8;
    records().inputchoice.DATAFILE = file;
    ZORNIK(5);
  }
  // OK in dialog `id` after `act`.
  void answer(int id, std::function<void(FakeDlgBackend&, DLGREC&)> act = {}) {
    fake.answer(id, [act](FakeDlgBackend& f, DLGREC& d) {
      if (act) act(f, d);
      f.click(d, 1);
    });
  }
  std::vector<double> I() const { return records().dataset.IDATA.v; }
  std::vector<double> W() const { return records().dataset.WDATA.v; }
  void loadOneExposure() {
    answer(kMapsNoOptions);
    read(fixture("one.mps"));
    ASSERT_EQ(records().dataset.NDATA, 5);
  }
};

TEST_F(MapsInput, OneExposureShowsTheLinesWithoutOptionsAndEndsEarly) {
  std::map<int, std::string> shown;
  std::map<int, bool> enabled;
  fake.answer(kMapsNoOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    for (int id : {1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, kMapsBiasFiles}) {
      shown[id] = f.control(d, id).text;
      enabled[id] = f.control(d, id).enabled;
    }
    EXPECT_EQ(f.control(d, kMapsBias).check, 0);
    EXPECT_EQ(f.control(d, kMapsOpenDialog).check, 1) << "no recent bias files";
    f.click(d, 1);
  });
  read(fixture("one.mps"));
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(shown[1121], fixture("one.mps")) << "TEXT(1) EMPTY: the data file";
  EXPECT_FALSE(enabled[1122]);
  EXPECT_EQ(shown[1123], "Exposure Mode: exposure   Number of Cycles:  1  Exposure Time: 2 min");
  EXPECT_EQ(shown[1125], "Number of Data Points:     5");
  EXPECT_FALSE(enabled[1127]) << "MMP on: TEXT(7) EMPTY";
  EXPECT_EQ(shown[1128], "Foil Position in mm:    3.7000  Spectrometer Position in Å:   500.500");
  EXPECT_EQ(shown[kMapsBiasFiles], "");
  const Records& r = records();
  EXPECT_FALSE(r.inputchoice.NEWDATA);
  EXPECT_EQ(r.dataset.XDATA.v, (std::vector<double>{500.0, 500.25, 500.5, 500.75, 501.0}));
  EXPECT_EQ(I(), (std::vector<double>{3, 7, 12, 5, 9}));
  // Exposure mode without bias: 1/max(I - min, 2).
  EXPECT_EQ(W(), (std::vector<double>{0.5, 0.25, 1.0 / 9, 0.5, 1.0 / 6}));
  EXPECT_DOUBLE_EQ(r.logstate.MAPSFOIL, sp(3.7f));
  EXPECT_EQ(r.mapsgrating.MAPSGROOVES, 1200);
  EXPECT_EQ(r.history.NHISTDATA, 0) << "the early end: no recent file";
}

TEST_F(MapsInput, OtherExposureModesWeighByTheGain) {
  const struct {
    const char* file;
    double w0;
  } cases[] = {
      {"dark_gain4.mps", 1.0 / (3 + sp(90.24f))},
      {"dark_gain1.mps", 1.0 / (0.25 * 3 + sp(12.690001f))},
  };
  for (const auto& c : cases) {
    answer(kMapsNoOptions);
    read(fixture(c.file));
    ASSERT_EQ(records().dataset.NDATA, 5) << c.file;
    EXPECT_DOUBLE_EQ(W()[0], c.w0) << c.file;
  }
}

TEST_F(MapsInput, ReadOptionsOfThreeExposures) {
  answer(kMapsThreeOptions);
  read(fixture("three.mps"));
  EXPECT_EQ(I(), (std::vector<double>{1, 10, 6, 7, 6})) << "the sum starts checked";
  EXPECT_DOUBLE_EQ(W()[0], 0.5);
  EXPECT_DOUBLE_EQ(W()[1], 0.1);

  std::string positionLine = "unset";
  answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    positionLine = f.control(d, 1128).text;
    f.click(d, kMapsSumAndAll);
  });
  read(fixture("three.mps"));
  EXPECT_EQ(positionLine, "") << "300 grooves: no position line";
  const Records& r = records();
  ASSERT_EQ(r.setstate.NSETS, 4);
  EXPECT_TRUE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.IACTSET, 1);
  EXPECT_EQ(r.setstate.SETOFFSET, 1.0);
  EXPECT_EQ(zornikState().MAPSMODE, -2);
  EXPECT_EQ(I(), (std::vector<double>{1, 10, 6, 7, 6})) << "set 1, the sum, is active";
  EXPECT_EQ(r.setdata.SETI(2, 3), 2.0) << "set 2 is exposure 1";
  EXPECT_EQ(r.setdata.SETI(4, 2), 6.0) << "set 4 is exposure 3";
  EXPECT_EQ(r.setdata.SETX(4, 5), 501.0);
}

TEST_F(MapsInput, AllExposuresAndOneByNumber) {
  answer(kMapsThreeOptions, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, kMapsAllExposures); });
  read(fixture("three.mps"));
  ASSERT_EQ(records().setstate.NSETS, 3);
  EXPECT_EQ(I(), (std::vector<double>{1, 0, 2, 4, 3})) << "set 1 is exposure 1";

  const struct {
    const char* typed;
    double i0;
  } cases[] = {{"4", 40}, {"9", 10}, {"", 150}, {"x", 150}};
  for (const auto& c : cases) {
    resetRecords();
    answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kMapsNumber, c.typed); });
    read(fixture("five.mps"));
    ASSERT_EQ(records().dataset.NDATA, 5) << c.typed;
    EXPECT_EQ(I()[0], c.i0) << "number '" << c.typed << "'";
  }
}

TEST_F(MapsInput, TwoOptionsWithinAMultipleInput) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 1;
  r.setstate.ISET = 1;
  answer(kMapsTwoOptions, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kMapsNumber, "2"); });
  read(fixture("three.mps"));
  EXPECT_TRUE(fake.unanswered.empty());
  ASSERT_EQ(r.setdata.SETNPTS(1), 5);
  EXPECT_EQ(r.setdata.SETI(1, 2), 4.0) << "exposure 2 stored as the set";
}

TEST_F(MapsInput, ProcessedSumWeighsByItsUncertainty) {
  answer(kMapsThreeOptions);
  read(fixture("proc11.mps"));
  EXPECT_EQ(W(), (std::vector<double>{0.25, 1.0 / 9, 1.0, 1.0 / 16, 1.0}));
}

TEST_F(MapsInput, BiasFileIsSubtractedAndRecorded) {
  answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, kMapsBias);
    f.click(d, kMapsOpenDialog);
    f.typeText(d, kMapsBiasFiles, fixture("bias.txt"));
  });
  read(fixture("three.mps"));
  // Sum of three: I - 3 B, 1/max(g |I| + 3 var, 2) with g = 1 for gain 4.
  const std::vector<double> B = {1, 2, 1, 0, 3}, var = {0.25, 1, 4, 1, 0.25}, sum = {1, 10, 6, 7, 6};
  for (std::size_t i = 0; i < 5; ++i) {
    const double v = sum[i] - 3 * B[i];
    EXPECT_DOUBLE_EQ(I()[i], v) << i;
    EXPECT_DOUBLE_EQ(W()[i], 1.0 / std::max(std::fabs(v) + 3 * var[i], 2.0)) << i;
  }
  const Records& r = records();
  ASSERT_EQ(r.history.NHISTBIAS, 1);
  EXPECT_EQ(r.history.HISTBIAS(1), fixture("bias.txt"));
  EXPECT_TRUE(zornikState().maps.BIAS.empty()) << "a single file's bias is freed";

  // One raw exposure with bias: I - B, 1/max(g |I| + var, 2), g = 0.25 for gain 1; the recent
  // bias file is offered first.
  std::string offered;
  answer(kMapsNoOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    offered = f.control(d, kMapsBiasFiles).text;
    EXPECT_EQ(f.control(d, kMapsOpenDialog).check, 0);
    f.click(d, kMapsBias);
  });
  read(fixture("one.mps"));
  EXPECT_EQ(offered, fixture("bias.txt"));
  EXPECT_DOUBLE_EQ(I()[1], 7 - 2.0);
  EXPECT_DOUBLE_EQ(W()[1], 1.0 / std::max(0.25 * 5 + 1, 2.0));
  EXPECT_DOUBLE_EQ(W()[0], 1.0 / std::max(0.25 * 2 + 0.25, 2.0));
}

TEST_F(MapsInput, EachExposureAsASetHasTheBiasSubtractedOnce) {
  answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, kMapsBias);
    f.click(d, kMapsOpenDialog);
    f.typeText(d, kMapsBiasFiles, fixture("bias.txt"));
    f.click(d, kMapsSumAndAll);
  });
  read(fixture("three.mps"));
  const Records& r = records();
  ASSERT_EQ(r.setstate.NSETS, 4);
  EXPECT_DOUBLE_EQ(r.setdata.SETI(1, 2), 10 - 3 * 2.0) << "the sum: NEXP times the bias";
  EXPECT_DOUBLE_EQ(r.setdata.SETI(2, 2), 0 - 2.0) << "exposure 1: the bias once";
  EXPECT_DOUBLE_EQ(r.setdata.SETW(2, 2), 1.0 / std::max(2.0 + 1.0, 2.0));
  EXPECT_DOUBLE_EQ(r.setdata.SETI(4, 3), 1 - 1.0);
  EXPECT_DOUBLE_EQ(r.setdata.SETW(4, 3), 1.0 / std::max(0.0 + 4.0, 2.0));
  EXPECT_TRUE(zornikState().maps.BIAS.empty());
}

TEST_F(MapsInput, BiasCancelledOrUnreadableReadsWithoutBias) {
  // Bias ticked with the open dialog, which is cancelled.
  answer(kMapsThreeOptions, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, kMapsBias); });
  read(fixture("three.mps"));
  EXPECT_EQ(I(), (std::vector<double>{1, 10, 6, 7, 6}));
  EXPECT_FALSE(zornikState().maps.BIASON);

  // A bias file one record short: its message, no bias, not recorded.
  answer(kMapsThreeOptions, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, kMapsBias);
    f.click(d, kMapsOpenDialog);
    f.typeText(d, kMapsBiasFiles, fixture("bias_short.txt"));
  });
  read(fixture("three.mps"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "MAPS Bias File");
  EXPECT_NE(boxes()[0].text.find("Record     5 of the bias file"), std::string::npos) << boxes()[0].text;
  EXPECT_EQ(I(), (std::vector<double>{1, 10, 6, 7, 6}));
  EXPECT_FALSE(zornikState().maps.BIASON);
  EXPECT_EQ(records().history.NHISTBIAS, 0);
}

TEST_F(MapsInput, ALaterSeriesFileKeepsTheFirstFilesCountAndBias) {
  Records& r = records();
  FILESERIES& fs = r.fileseries;
  fs.FSCORE = fixture("mapsrun");
  fs.FILENUM = 1;
  fs.FSEXT = "mps";
  fs.FSINCR = 1;
  fs.FSMODE = 0;
  addSeriesMenus();
  answer(kMapsNoOptions, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, kMapsBias);
    f.click(d, kMapsOpenDialog);
    f.typeText(d, kMapsBiasFiles, fixture("bias.txt"));
  });
  read(fixture("mapsrun-1.mps"));
  ASSERT_EQ(r.dataset.NDATA, 5);
  ZORNIK(6);
  ASSERT_EQ(zornikState().maps.BIAS.size(), 5u) << "kept for the series";
  std::vector<std::string> status;
  inputHooks().WRITESTATUSWIN = [&status](int, std::string_view t) { status.emplace_back(t); };
  getNextInputFile();
  EXPECT_TRUE(fake.unanswered.empty()) << "no dialog for a later file";
  ASSERT_EQ(r.dataset.NDATA, 5);
  EXPECT_EQ(I(), (std::vector<double>{19, 19, 21, 23, 21})) << "the first file's bias subtracted";
  EXPECT_DOUBLE_EQ(W()[0], 1.0 / std::max(0.25 * 19 + 0.25, 2.0));
  EXPECT_EQ(status, std::vector<std::string>{seriesCutNote(5)});
}

TEST_F(MapsInput, TheFirstFileOfAProcessedSeriesReadsNoBiasAndKeepsNone) {
  Records& r = records();
  r.fileseries.FSMODE = 0;
  addSeriesMenus();
  answer(kMapsNoOptions, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, kMapsBias);
    f.click(d, kMapsOpenDialog);
    f.typeText(d, kMapsBiasFiles, fixture("bias.txt"));
  });
  read(fixture("proc11.mps"));
  ASSERT_EQ(r.dataset.NDATA, 5);
  EXPECT_FALSE(zornikState().maps.BIASON) << "no bias file was read";
  EXPECT_EQ(r.history.NHISTBIAS, 0);
  EXPECT_EQ(W(), (std::vector<double>{0.25, 1.0 / 9, 1.0, 1.0 / 16, 1.0}));
}

TEST_F(MapsInput, ACommandLineFileSkipsTheDialogOnce) {
  zornikState().DLGSKIP = 1;
  read(fixture("one.mps"));
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().dataset.NDATA, 5);
  EXPECT_EQ(zornikState().DLGSKIP, 0);
}

TEST_F(MapsInput, DamagedFilesEndInTheirMessageAndKeepTheLoadedData) {
  loadOneExposure();
  const std::vector<char> one = [] {
    std::ifstream in(fixture("one.mps"), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }();
  auto patched = [&](std::size_t at, std::int16_t v) {
    std::string b(one.begin(), one.end());
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    return b;
  };
  const std::size_t L = static_cast<unsigned char>(one[22]) | (static_cast<unsigned char>(one[23]) << 8);
  const std::size_t nAt = 34 + L + 34 + 8;
  const std::size_t kAt = nAt + 2 + 20 + 8 + 2 + 5;
  const struct {
    const char* what;
    std::string bytes;
    const char* box;  // empty: the read-error dialog
    bool dialog;      // the header is read and the dialog shown before the damage
  } cases[] = {
      {"not MAPS", std::string("MAPX") + std::string(one.begin() + 4, one.end()), "This is Not a MAPS Binary Data File!", false},
      {"L 0", patched(22, 0), "This MAPS File has an invalid header", false},
      {"L 30000", patched(22, 30000), "", false},
      {"N 32767", patched(nAt, 32767), "", false},
      {"K = N + 1", patched(kAt, 6), "", true},
      {"cut frame", std::string(one.begin(), one.end() - 6), "", true},
      {"no exposures", patched(34 + L + 6, 0), "", false},
  };
  for (const auto& c : cases) {
    testmode::reset();
    std::string readError;
    if (c.dialog) answer(kMapsNoOptions);
    if (!*c.box)
      fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
        readError = f.control(d, 1120).text;
        f.click(d, 1);
      });
    read(write("damaged.mps", c.bytes));
    EXPECT_TRUE(fake.unanswered.empty()) << c.what;
    fake.unanswered.clear();
    if (*c.box) {
      ASSERT_EQ(boxes().size(), 1u) << c.what;
      EXPECT_EQ(boxes()[0].caption, "Wrong MAPS File") << c.what;
      EXPECT_EQ(boxes()[0].text, c.box) << c.what;
    } else {
      EXPECT_EQ(readError, "    Binary file read error") << c.what;
    }
    EXPECT_TRUE(records().inputchoice.NEWDATA) << c.what << ": the input is given up";
    EXPECT_EQ(records().history.NHISTDATA, 0) << c.what;
  }
}

TEST_F(MapsInput, MoreExposuresThanTheSetTablesHoldAsksAgain) {
  answer(kMapsThreeOptions, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, kMapsAllExposures); });
  bool askedAgain = false;
  fake.answer(kMapsThreeOptions, [&](FakeDlgBackend& f, DLGREC& d) {
    askedAgain = true;
    f.click(d, 2);
  });
  read(fixture("many.mps"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Multiple Data Input");
  EXPECT_EQ(boxes()[0].text, "Sorry, at most 150 data sets can be read together!");
  EXPECT_TRUE(askedAgain);
  EXPECT_FALSE(records().setstate.MULTISET);
}

TEST_F(MapsInput, EndOfSessionFreesTheBias) {
  zornikState().maps.BIAS = {1, 2};
  zornikState().maps.BIASVAR = {1, 2};
  endOfSession();
  EXPECT_TRUE(zornikState().maps.BIAS.empty());
  EXPECT_TRUE(zornikState().maps.BIASVAR.empty());
}

}  // namespace
}  // namespace vexa::test
