// The program's own binary data file: its layout, the export (session command 42), the
// format-6 reader with its checks and the choice of a range by index or X value.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "common/byte_order.h"
#include "input/binary_export.h"
#include "input/binary_range.h"
#include "input/binary_reader.h"
#include "plot/zorce.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

std::string fixture(const std::string& name) { return std::string(VEXA_TEST_DATA) + "/" + name; }

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An in-memory file of the given points, built with the layout, and a source that
// counts the data records it is asked for.
struct MemoryFile {
  BinHeader h;
  std::vector<std::vector<BinPoint>> records;
  mutable std::vector<int> fetched;
  BinRecordFetch fetch() const {
    return [this](int r) -> std::optional<std::vector<BinPoint>> {
      fetched.push_back(r);
      return records.at(static_cast<std::size_t>(r - 1));
    };
  }
};

MemoryFile memoryFile(const std::vector<double>& X, bool equidistant) {
  MemoryFile f;
  f.h.N = static_cast<int>(X.size());
  f.h.NREC = binRecordCount(f.h.N);
  f.h.flag = equidistant ? 1 : 0;
  f.h.firstX = static_cast<float>(X.front());
  f.h.lastX = static_cast<float>(X.back());
  for (int r = 1; r <= f.h.NREC; ++r) {
    std::vector<BinPoint> points;
    for (int k = (r - 1) * 1024; k < std::min(f.h.N, r * 1024); ++k) points.push_back({X[static_cast<std::size_t>(k)], 1.0, 1.0});
    if (!equidistant) f.h.startX.push_back(static_cast<float>(points.front().X));
    f.records.push_back(points);
  }
  return f;
}

std::vector<double> steps(int n, double first = 0.0) {
  std::vector<double> X(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) X[static_cast<std::size_t>(i)] = first + i;
  return X;
}

TEST(BinaryLayout, RecordCountsAndPointsOfTheLastRecord) {
  struct Case { int N, NREC, last; } cases[] = {{1, 1, 1}, {1024, 1, 1024}, {1025, 2, 1}, {3000, 3, 952}};
  for (const Case& c : cases) {
    EXPECT_EQ(binRecordCount(c.N), c.NREC) << c.N;
    EXPECT_EQ(binRecordPoints(c.N, c.NREC), c.last) << c.N;
  }
}

TEST(BinaryLayout, ExportPlanChoosesTheFlagAndTheTable) {
  const auto identity = [](double x) { return x; };
  auto jittered = [](double jitter) {
    std::vector<double> X = steps(10, 100.0);
    X[5] += jitter;
    return X;
  };
  struct Case { const char* what; std::vector<double> X; bool cubic; int flag; } cases[] = {
      {"equidistant", steps(1025), false, 1},
      {"cubic calibration", steps(1025), true, 0},
      {"jitter 5e-14", jittered(5e-14), false, 1},
      {"jitter 2e-13", jittered(2e-13), false, 0},
  };
  for (const Case& c : cases) {
    const auto cubic = [](double x) { return 2.0 + x + 1e-6 * x * x * x; };
    const BinExportPlan p = c.cubic ? planBinExport(c.X, cubic, true, "t") : planBinExport(c.X, identity, false, "t");
    EXPECT_TRUE(p.refusal.empty()) << c.what;
    EXPECT_EQ(p.header.flag, c.flag) << c.what;
    EXPECT_EQ(p.header.startX.size(), c.flag == 1 ? 0u : static_cast<std::size_t>(p.header.NREC)) << c.what;
  }
  const BinExportPlan cal = planBinExport(steps(1025), [](double x) { return 2.0 + x + 1e-6 * x * x * x; }, true, "");
  EXPECT_EQ(cal.header.firstX, 2.0f);
  EXPECT_EQ(cal.header.startX.at(1), static_cast<float>(2.0 + 1024 + 1e-6 * 1024.0 * 1024 * 1024));
}

TEST(BinaryLayout, ExportRefusesWhatTheReaderWouldRefuse) {
  const auto identity = [](double x) { return x; };
  EXPECT_EQ(planBinExport(std::vector<double>{5.0}, identity, false, "").refusal, kBinNotAscendingText);
  EXPECT_EQ(planBinExport(std::vector<double>{5.0, 5.0 + 1e-9}, identity, false, "").refusal, kBinNotAscendingText)
      << "equal after single-precision rounding";
  std::vector<double> many(6002u * 1024u + 1u);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i) + (i % 2 ? 0.25 : 0.0);
  EXPECT_EQ(planBinExport(many, identity, false, "").refusal, kBinTooManyText);
  many.pop_back();
  EXPECT_TRUE(planBinExport(many, identity, false, "").refusal.empty());
}

TEST(BinaryRange, IndexRangeOfAThousandPoints) {
  struct Case { int start, end; int I1, I2; } cases[] = {
      {0, 0, 1, 1000}, {1500, 50, 1, 50}, {500, 100, 100, 500}, {7, 7, 0, 0}, {-3, 2000, 1, 1000}};
  for (const Case& c : cases) {
    BINRANGE b;
    const auto r = indexRange(c.start, c.end, 1000, b);
    if (c.I1 == 0) {
      EXPECT_FALSE(r) << c.start;
      EXPECT_EQ(b.RANGEI2, 7) << "the end typed is kept";
    } else {
      ASSERT_TRUE(r) << c.start;
      EXPECT_EQ(*r, std::pair(c.I1, c.I2)) << c.start << " " << c.end;
    }
  }
}

TEST(BinaryRange, XRangeOfAnEquidistantFile) {
  const MemoryFile f = memoryFile(steps(1024), true);
  struct Case { double start, end; int I1, I2; } cases[] = {
      {2.5, 10.5, 3, 11}, {2.3, 2.7, 3, 3}, {-5.0, 10.5, 1, 11}, {2000.0, 10.5, 1, 11},
      {10.5, 2.5, 3, 11}, {4.0, 4.0, 0, 0}, {3.0, 5000.0, 4, 1024}};
  for (const Case& c : cases) {
    BINRANGE b;
    const auto r = xRange(c.start, c.end, f.h, b, f.fetch());
    if (c.I1 == 0) {
      EXPECT_FALSE(r) << c.start;
    } else {
      ASSERT_TRUE(r) << c.start << " " << c.end;
      EXPECT_EQ(*r, std::pair(c.I1, c.I2)) << c.start << " " << c.end;
    }
  }
  EXPECT_TRUE(f.fetched.empty()) << "the formula needs no data record";
}

TEST(BinaryRange, XRangeOfUnequalSpacingReadsOnlyTheRecordsOfItsEnds) {
  std::vector<double> X(50 * 1024);
  for (std::size_t i = 0; i < X.size(); ++i) X[i] = static_cast<double>(i) + static_cast<double>(i % 3) * 0.1;
  const MemoryFile f = memoryFile(X, false);
  struct Case { double XA, XB; int I1, I2; std::vector<int> records; } cases[] = {
      // Inside a full record the range ends at the first point at or beyond XB.
      {2000.05, 5000.05, 2001, 5001, {2, 5}},
      // Inside the last record it ends at the last point not beyond XB.
      {2000.05, 50500.05, 2001, 50500, {2, 50}},
      {-1.0, 1500.0, 1, 1501, {2}},
  };
  for (const Case& c : cases) {
    f.fetched.clear();
    const auto r = xRangeToPoints(f.h, c.XA, c.XB, f.fetch());
    ASSERT_TRUE(r) << c.XA;
    EXPECT_EQ(*r, std::pair(c.I1, c.I2)) << c.XA << " " << c.XB;
    EXPECT_EQ(f.fetched, c.records) << c.XA << " " << c.XB;
  }
  f.fetched.clear();
  std::vector<double> Xs, Is, Ws;
  EXPECT_EQ(readBinPoints(2001, 5001, f.fetch(), Xs, Is, Ws), 0);
  EXPECT_EQ(f.fetched, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(Xs.front(), X[2000]);
  EXPECT_EQ(Xs.back(), X[5000]);
}

class BinaryFileSession : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    ZORNIK(0);
    ZORNIK(1);
  }
  void readWhole(const std::string& path) {
    records().inputchoice.IFORM = 6;
    records().inputchoice.DATAFILE = path;
    records().inputchoice.CMDLINEFILE = true;
    ZORNIK(5);
  }
  void exportTo(const std::string& path) {
    records().binfile.BINFILE = path;
    ZORNIK(42);
  }
};

TEST_F(BinaryFileSession, FixturesReadBackWholeAndTheWriterReproducesThemByteForByte) {
  for (const char* name : {"eq1024.vxbin", "uneq2100.vxbin"}) {
    testmode::reset();
    readWhole(fixture(name));
    ASSERT_FALSE(records().inputchoice.NEWDATA) << name;
    const std::string out = (dir / name).string();
    exportTo(out);
    EXPECT_TRUE(boxes().empty()) << name;
    EXPECT_EQ(bytesOf(out), bytesOf(fixture(name))) << name;
  }
  EXPECT_EQ(records().binfile.BINTITLE, "Unequal spacing");
  EXPECT_EQ(records().dataset.NDATA, 2100);
  EXPECT_EQ(records().binrange.RANGEI2, 2100);
  EXPECT_FALSE(records().inputchoice.CMDLINEFILE);
}

TEST_F(BinaryFileSession, ExportWritesCalibratedXAndUnsmoothedIntensities) {
  readWhole(fixture("eq1024.vxbin"));
  Records& r = records();
  r.xcal.XCALDEG = 3;
  r.xcal.XCAL(4) = 1e-6;
  r.smoothing.SMOOTHED = true;
  std::vector<int> fits;
  inputHooks().ZORAPP = [&](int c) { fits.push_back(c == 4 ? records().cmdword.ICMD : -c); };
  exportTo((dir / "cal.vxbin").string());
  EXPECT_EQ(fits, (std::vector<int>{74}));
  const auto bytes = bytesOf((dir / "cal.vxbin").string());
  const BinHeader h = decodeBinHeader(bytes);
  EXPECT_EQ(h.flag, 0);
  ASSERT_EQ(h.startX.size(), 1u);
  EXPECT_EQ(h.lastX, static_cast<float>(ZORCE(1023.0)));
  EXPECT_NEAR(ZORCE(1023.0), 1023 + 1e-6 * 1023.0 * 1023 * 1023, 1e-9);
  EXPECT_EQ(loadValue<double>(bytes.data() + kBinRecordLength + 1023 * 24, Endian::Little), ZORCE(1023.0));
}

TEST_F(BinaryFileSession, ExportFailuresAreShownAndLeaveTheOldFile) {
  readWhole(fixture("eq1024.vxbin"));
  const std::string plain = write("plain.txt", "not a folder");
  exportTo(plain + "/x.vxbin");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Vexa Binary File Error");
  EXPECT_NE(boxes()[0].text.find(plain), std::string::npos) << boxes()[0].text;

  const std::string old = write("old.vxbin", "old content");
  BinRecordSink sink = directFileSink();
  auto write = sink.writeRecord;
  sink.writeRecord = [write](std::int64_t k, std::span<const std::uint8_t> b) { return k < 2 && write(k, b); };
  setBinRecordSink(sink);
  exportTo(old);
  setBinRecordSink(std::nullopt);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text,
            "Could not write the input data to the binary file " + old + " (Cannot write " + old + ". The file is unchanged.)")
      << "a failure without a reason still says what the file holds";
  const std::string kept = "old content";
  EXPECT_EQ(bytesOf(old), std::vector<std::uint8_t>(kept.begin(), kept.end()));
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "no temporary left";
  EXPECT_EQ(records().binfile.BINFILE, old);

  records().dataset.XDATA(1024) = -1.0;
  exportTo((dir / "desc.vxbin").string());
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[2].text, "This data set cannot be written: its first X-value is not below its last. The file " +
                                (dir / "desc.vxbin").string() + " was not created.");
  EXPECT_FALSE(fs::exists(dir / "desc.vxbin"));
}

// A damaged copy of the one-record fixture: each refused with its message, nothing kept.
TEST_F(BinaryFileSession, DamagedFilesAreRefusedBeforeAnythingIsRead) {
  const auto good = bytesOf(fixture("eq1024.vxbin"));
  auto put32 = [](std::vector<std::uint8_t> b, std::size_t at, std::int32_t v) {
    storeValue<std::int32_t>(b.data() + at, v, Endian::Little);
    return b;
  };
  auto putF = [](std::vector<std::uint8_t> b, std::size_t at, float v) {
    storeValue<float>(b.data() + at, v, Endian::Little);
    return b;
  };
  auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
  const std::string notVexa = "This is not a Vexa Binary File";
  const std::string damaged = kBinDamagedText;
  struct Case { const char* what; std::vector<std::uint8_t> bytes; std::string text; } cases[] = {
      {"magic", [&] { auto b = put32(good, 4, 7); b[0] = 'v'; return b; }(), notVexa},
      {"version 2", put32(good, 4, 2), "This is not a Vexa Binary File Version 1"},
      {"first X not below last", putF(good, 276, 2000.0f), "Start X-value in parameter block > end value"},
      {"N 10^9 in three records", put32(put32(good, 264, 1000000000), 268, 3), damaged},
      {"wrong NREC", put32(good, 268, 2), damaged},
      {"flag 7", put32(good, 272, 7), damaged},
      {"infinite last X", putF(good, 280, INFINITY), damaged},
      {"cut at 2", cut(2), notVexa},
      {"cut at 100", cut(100), damaged},
      {"cut in the data", cut(kBinRecordLength + 1000), damaged},
      {"cut before the last point", cut(good.size() - 1), damaged},
  };
  for (const Case& c : cases) {
    testmode::reset();
    BINRANGE before;
    before.RANGEMODE = 2;
    records().binrange = before;
    records().binfile.BINTITLE = "kept";
    const std::string path = write("bad.vxbin", std::string(c.bytes.begin(), c.bytes.end()));
    records().inputchoice.IFORM = 6;
    records().inputchoice.DATAFILE = path;
    ZORNIK(5);
    ASSERT_EQ(boxes().size(), 1u) << c.what;
    EXPECT_EQ(boxes()[0].caption, "Vexa Binary File Error") << c.what;
    EXPECT_EQ(boxes()[0].text, c.text) << c.what;
    EXPECT_TRUE(records().inputchoice.NEWDATA) << c.what;
    EXPECT_TRUE(records().binrange == before) << c.what;
    EXPECT_EQ(records().binfile.BINTITLE, "kept") << c.what;
    EXPECT_TRUE(fake.unanswered.empty()) << c.what << ": no range dialog";
  }
}

TEST_F(BinaryFileSession, ANonFiniteValueIsAReadErrorAtItsPoint) {
  auto b = bytesOf(fixture("eq1024.vxbin"));
  storeValue<double>(b.data() + kBinRecordLength + 99 * 24 + 8, NAN, Endian::Little);
  const std::string path = write("nan.vxbin", std::string(b.begin(), b.end()));
  std::string line;
  fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
    line = f.control(d, 1120).text;
    f.click(d, 1);
  });
  records().binfile.BINTITLE = "kept";
  readWhole(path);
  EXPECT_EQ(line, "Read Error in Data Line     100");
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_EQ(records().binfile.BINTITLE, "kept");
}

TEST_F(BinaryFileSession, RangeDialogShowsTheFileAndItsRadioButtonsRefillFromTheKeptRange) {
  records().winmetrics.SMALLFONT = 1;
  records().inputchoice.IFORM = 6;
  records().inputchoice.DATAFILE = fixture("uneq2100.vxbin");
  std::vector<std::string> shown;
  fake.answer(907, [&](FakeDlgBackend& f, DLGREC& d) {
    for (int id : {1120, 1121, 1122, 1013, 1014}) shown.push_back(f.control(d, id).text);
    f.typeText(d, 1013, "300");
    f.click(d, 1151);  // X-value range: BINRANGE's X values, not the typed ones
    shown.push_back(f.control(d, 1013).text);
    shown.push_back(f.control(d, 1014).text);
    f.typeText(d, 1013, "1030");
    f.typeText(d, 1014, "1100.5");
    f.click(d, 1);
  });
  ZORNIK(5);
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[0], "Unequal spacing");
  EXPECT_EQ(shown[1], "Number of Data Points:    2100");
  EXPECT_EQ(shown[2].substr(0, 9), "X-range: ");
  EXPECT_EQ(shown[3], "       1");
  EXPECT_EQ(shown[4], "    2100");
  EXPECT_EQ(shown[5], " 0.000E+00");
  const Records& r = records();
  ASSERT_FALSE(r.inputchoice.NEWDATA);
  EXPECT_EQ(r.binrange.RANGEMODE, 2);
  // X = i + i*i/1e5 for i = 0..: 1030 lies at i = 1020 (1030.404), 1100.5 in the next record.
  EXPECT_EQ(r.dataset.XDATA(1), 1020 + 1020.0 * 1020 / 1e5);
  EXPECT_GE(r.dataset.XDATA(r.dataset.NDATA), 1100.5);
  EXPECT_LT(r.dataset.XDATA(r.dataset.NDATA - 1), 1100.5);
  EXPECT_EQ(r.binfile.BINTITLE, "Unequal spacing");
}

// The kept kind of range is offered checked alone; an index range before any was chosen.
TEST_F(BinaryFileSession, TheKeptKindOfRangeIsCheckedAlone) {
  struct Case {
    int RANGEMODE, checked;
  };
  const Case cases[] = {{-1, 1150}, {1, 1150}, {2, 1151}};
  for (const Case& c : cases) {
    Records& r = records();
    r.binrange = {c.RANGEMODE, 1, 10, 0.0, 9.0};
    r.inputchoice.IFORM = 6;
    r.inputchoice.DATAFILE = fixture("eq1024.vxbin");
    fake.answer(907, [c](FakeDlgBackend& f, DLGREC& d) {
      for (int radio : {1150, 1151})
        EXPECT_EQ(f.control(d, radio).check, radio == c.checked ? 1 : 0)
            << "RANGEMODE " << c.RANGEMODE << ", button " << radio;
      f.click(d, 2);
    });
    ZORNIK(5);
  }
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(BinaryFileSession, UnreadableOrEmptyRangesBringTheDialogBack) {
  records().inputchoice.IFORM = 6;
  records().inputchoice.DATAFILE = fixture("eq1024.vxbin");
  for (const char* start : {"2.5", "", "7"}) {
    fake.answer(907, [start](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1013, start);
      f.typeText(d, 1014, "7");
      f.click(d, 1);
    });
  }
  fake.answer(907, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1014).text, "       7") << "the end typed comes back";
    f.typeText(d, 1013, "10");
    f.typeText(d, 1014, "19");
    f.click(d, 1);
  });
  ZORNIK(5);
  EXPECT_TRUE(fake.unanswered.empty());
  EXPECT_EQ(records().dataset.NDATA, 10);
  EXPECT_EQ(records().dataset.XDATA(1), 9.0);
}

TEST_F(BinaryFileSession, ALaterSetGetsAtMostThePointsOfSetOne) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.ISET = 2;
  r.setstate.NSETS = 2;
  r.setstate.NPTS1 = 40;
  r.inputchoice.IFORM = 6;
  r.inputchoice.DATAFILE = fixture("eq1024.vxbin");
  fake.answer(907, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1013, "1");
    f.typeText(d, 1014, "41");
    f.click(d, 1);
  });
  fake.answer(907, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  ZORNIK(5);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, " Too large index range with multiple sets");
  EXPECT_EQ(boxes()[0].text, "You can have at most the same number of points as in set 1 !");
  EXPECT_TRUE(fake.unanswered.empty());
}

}  // namespace
}  // namespace vexa::test
