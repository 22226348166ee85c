// Images read through session command 5: the row dialogs and their buttons, the image
// window with its marks, Info, Binning and Save, the reduction into the working data set,
// and files refused with the earlier data kept.

#include "image_session.h"

#include <QImage>

#include <cstdint>
#include <fstream>
#include <functional>

#include "common/byte_order.h"
#include "common/colscheme.h"
#include "platform/msgbox.h"

namespace vexa::test {
namespace {

constexpr int kRowDialog = 170;

std::string fixture(const std::string& name) {
  return std::string(VEXA_SOURCE_DIR) + "/tests/formats/data/images/" + name;
}

class ImageInputTest : public ImageSession {
 protected:
  void read(int IFORM, const std::string& file) {
    records().inputchoice.IFORM = IFORM;
    records().inputchoice.DATAFILE = file;
    ZORNIK(5);
  }
  // A working set that a refused image must not replace.
  void loadOld() {
    DATASET& d = records().dataset;
    d.NDATA = 2;
    d.XDATA.allocate(2, 1.0);
    d.IDATA.allocate(2, 5.0);
    d.WDATA.allocate(2, 1.0);
  }
  // The row dialog answered with rows a..b typed, then `button`.
  void rows(int id, const std::string& a, const std::string& b, int button) {
    fake.answer(id, [=](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1274, a);
      f.typeText(d, 1275, b);
      f.click(d, button);
    });
  }
  void click(int id, int button) {
    fake.answer(id, [=](FakeDlgBackend& f, DLGREC& d) { f.click(d, button); });
  }
  const DATASET& data() { return records().dataset; }
};

TEST_F(ImageInputTest, EveryGoodFixtureLoadsAsASpectrum) {
  const struct {
    const char* file;
    int IFORM;
    int dialog;
    int width;
    const char* caption;
  } cases[] = {
      {"spe_u16.spe", 9, 170, 5, "Spe Image (2b uns. int.)"},
      {"spe_i16.spe", 9, 170, 5, "Spe Image (2b int.)"},
      {"spe_i32.spe", 9, 170, 5, "Spe Image (4b int.)"},
      {"spe_f32.spe", 9, 170, 5, "Spe Image (4b real)"},
      {"lynx.zee", 10, 170, 192, "Lynx Image"},
      {"fits_8.fits", 11, 170, 4, "FITS Image (1b uns. int.)"},
      {"fits_16.fits", 11, 170, 4, "FITS Image (2b int.)"},
      {"fits_u16.fits", 11, 170, 4, "FITS Image (2 byte unsigned integer data)"},
      {"fits_32.fits", 11, 170, 4, "FITS Image (4b int.)"},
      {"fits_m32.fits", 11, 170, 4, "FITS Image (4b real)"},
      {"fits_m64.fits", 11, 170, 4, "FITS Image (8b real)"},
      {"fits_twoblock.fits", 11, 170, 4, "FITS Image (2b int.)"},
      {"fits_cube.fits", 11, 179, 4, "3D FITS (2b int.)"},
      {"bmp_8.bmp", 13, 170, 3, "Bitmap Image (8 b/p)"},
      {"bmp_16.bmp", 13, 170, 3, "Bitmap Image (16 b/p)"},
      {"bmp_24.bmp", 13, 170, 3, "Bitmap Image (24 b/p)"},
      {"bmp_32.bmp", 13, 170, 2, "Bitmap Image (32 b/p)"},
      {"bmp_v5.bmp", 13, 170, 5, "Bitmap Image (8 b/p)"},
      {"bmp_topdown.bmp", 13, 170, 3, "Bitmap Image (24 b/p)"},
  };
  for (const auto& c : cases) {
    std::string caption;
    fake.answer(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      caption = f.window(d.window).text;
      f.click(d, 1278);  // full vertical binning
      f.click(d, 1);
    });
    if (std::string(c.file) == "fits_m64.fits") testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
    read(c.IFORM, fixture(c.file));
    EXPECT_FALSE(records().inputchoice.NEWDATA) << c.file;
    EXPECT_EQ(caption, c.caption) << c.file;
    ASSERT_EQ(data().NDATA, c.width) << c.file;
    EXPECT_EQ(data().XDATA(c.width), c.width) << c.file;
    EXPECT_FALSE(records().imgdata.IMGDATA.allocated()) << c.file << ": freed after the reduction";
  }
  EXPECT_TRUE(fake.unanswered.empty());
  ZORNIK(6);
  EXPECT_EQ(data().NDATA, 3);
}

TEST_F(ImageInputTest, RowDialogTextsAndDefaultBand) {
  std::string size, row1, row2;
  bool eightEnabled = true;
  fake.answer(kRowDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    size = f.control(d, 1120).text;
    row1 = f.control(d, 1274).text;
    row2 = f.control(d, 1275).text;
    eightEnabled = f.control(d, 1276).enabled;
    f.click(d, 1);
  });
  read(9, fixture("spe_u16.spe"));
  EXPECT_EQ(size, "You have read a     5 x     4 image.");
  EXPECT_EQ(row1, "     1");
  EXPECT_EQ(row2, "     2");
  EXPECT_FALSE(eightEnabled) << "4 rows";
  EXPECT_EQ(data().IDATA(1), 0.0 + 100.0);
  EXPECT_EQ(records().imgstate.BGVAR, 18.0);
  EXPECT_EQ(data().WDATA(1), 1.0 / (100.0 + 18.0));
}

TEST_F(ImageInputTest, EightBandsOfferedFromFortyRows) {
  for (int H : {39, 40}) {
    bool enabled = false;
    fake.answer(kRowDialog, [&](FakeDlgBackend& f, DLGREC& d) {
      enabled = f.control(d, 1276).enabled;
      f.click(d, 1);
    });
    read(9, spe("rows" + std::to_string(H) + ".spe", 12, H, [](int c, int r) { return c + r; }));
    EXPECT_EQ(enabled, H >= 40) << H;
  }
}

TEST_F(ImageInputTest, EightBandsBecomeEightSets) {
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1276);
    f.click(d, 1);
  });
  read(9, spe("bands.spe", 12, 40, [](int c, int r) { return c + 100 * r; }));
  const Records& r = records();
  EXPECT_FALSE(r.inputchoice.NEWDATA);
  EXPECT_TRUE(r.setstate.MULTISET);
  EXPECT_EQ(r.setstate.NSETS, 8);
  EXPECT_EQ(r.setdata.SETI(1, 1), 5.0 * 1 + 100.0 * (1 + 2 + 3 + 4 + 5));
  EXPECT_EQ(data().NDATA, 12);
  EXPECT_FALSE(r.imgdata.IMGDATA.allocated());
}

// A file whose background is already subtracted gets none subtracted, whatever an earlier input
// ticked; the setting stays for the inputs after it.
TEST_F(ImageInputTest, BackgroundAlreadySubtractedIsNotSubtractedAgain) {
  const auto pixel = [](int c, int r) { return 200 * r + c; };  // column sums 600 + 2c
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1278);
    f.click(d, 1300);
    f.click(d, 1);
  });
  read(9, spe("plain.spe", 12, 2, pixel));
  ASSERT_EQ(data().NDATA, 12);
  EXPECT_EQ(data().IDATA(1), 602.0 - 606.0) << "the third-lowest subtracted";
  ASSERT_EQ(records().imgstate.IBGCORR, 1);

  bool enabled = true;
  fake.answer(kRowDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    enabled = f.control(d, 1300).enabled;
    f.click(d, 1278);
    f.click(d, 1);
  });
  read(9, spe("subtracted.spe", 12, 2, pixel, 1));
  EXPECT_FALSE(enabled);
  ASSERT_EQ(data().NDATA, 12);
  EXPECT_EQ(data().IDATA(1), 602.0);
  EXPECT_EQ(data().WDATA(1), 1.0 / (602.0 + 18.0));
  EXPECT_EQ(records().imgstate.IBGCORR, 1) << "kept for later inputs";

  // Eight bands of such a file: none subtracted either.
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1276);
    f.click(d, 1);
  });
  read(9, spe("bands.spe", 12, 40, [](int c, int r) { return c + 100 * r; }, 1));
  ASSERT_EQ(records().setstate.NSETS, 8);
  EXPECT_EQ(records().setdata.SETI(1, 1), 5.0 * 1 + 100.0 * (1 + 2 + 3 + 4 + 5));
  EXPECT_EQ(records().imgstate.IBGCORR, 1);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ImageInputTest, RowsOutOfOrderBringTheDialogBack) {
  loadOld();
  rows(kRowDialog, "3", "2", 1);
  rows(kRowDialog, "0", "2", 1);
  rows(kRowDialog, "x", "2", 1);
  rows(kRowDialog, "1", "5", 1);
  std::string shown;
  fake.answer(kRowDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    shown = f.control(d, 1274).text;
    f.click(d, 2);
  });
  read(9, fixture("spe_u16.spe"));
  EXPECT_EQ(shown, "     1") << "shown again without a message";
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_FALSE(data().XDATA.allocated()) << "cancel abandons the input";
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ImageInputTest, NewFileButtonAsksForAnotherFile) {
  click(kRowDialog, 1154);
  std::string line;
  fake.answer(124, [&](FakeDlgBackend& f, DLGREC& d) {
    line = f.control(d, 1120).text;
    f.click(d, 2);
  });
  read(9, fixture("spe_u16.spe"));
  EXPECT_EQ(line, "Select a New File");
  EXPECT_TRUE(records().inputchoice.NEWDATA);
}

TEST_F(ImageInputTest, OneRowFileWithPlanesAsksForTheSpectrum) {
  std::string count;
  fake.answer(180, [&](FakeDlgBackend& f, DLGREC& d) {
    count = f.control(d, 1286).text;
    EXPECT_EQ(f.control(d, 1288).text, " 1");
    f.typeText(d, 1288, "6");
    f.click(d, 1);
  });
  fake.answer(180, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1288, "0");
    f.click(d, 1);
  });
  fake.answer(180, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1288, "4");
    f.click(d, 1);
  });
  click(172, 1277);
  read(11, fixture("fits_row5.fits"));
  EXPECT_EQ(count, "FITS input file containes  5 fully binned spectra");
  ASSERT_EQ(data().NDATA, 6);
  EXPECT_EQ(data().IDATA(1), 30.0) << "plane 4";
  EXPECT_EQ(records().imgstate.IBGCORR, 0);
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ImageInputTest, CubePlaneChosenInTheRowDialog) {
  fake.answer(179, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1120).text, "You have read a     4 x     3 image repeated  3 times");
    f.typeText(d, 1285, "4");
    f.click(d, 1);
  });
  fake.answer(179, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1285, "2");
    f.click(d, 1278);
    f.click(d, 1);
  });
  read(11, fixture("fits_cube.fits"));
  ASSERT_EQ(data().NDATA, 4);
  EXPECT_EQ(data().IDATA(1), 3000.0 + 0 + 4 + 8) << "plane 2, rows 1 to 3";
}

TEST_F(ImageInputTest, LaterSetOfAMultipleInputIsCutToTheFirst) {
  SETSTATE& st = records().setstate;
  st.MULTISET = true;
  st.ISET = 2;
  st.NSETS = 2;
  st.NPTS1 = 512;
  records().imgstate.IROW1 = 1;  // the band of set 1
  records().imgstate.IROW2 = 2;
  inputHooks().storeSet = [] { return false; };
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  click(182, 1);
  read(9, spe("wide.spe", 600, 2, [](int c, int) { return c; }));
  ASSERT_EQ(data().NDATA, 512);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Multiple Data Input");
  EXPECT_EQ(shown[0].text, "This Set Contains More Points Than The First! Some Data Will Be Lost");
}

TEST_F(ImageInputTest, DamagedFilesKeepTheEarlierSpectrum) {
  const struct {
    const char* name;
    int IFORM;
    std::function<std::string()> bytes;
    bool readErrorDialog;
    const char* box;
  } cases[] = {
      {"SPE cut", 9,
       [] {
         std::ifstream in(fixture("spe_u16.spe"), std::ios::binary);
         std::string b(std::istreambuf_iterator<char>(in), {});
         b.pop_back();
         return b;
       },
       true, ""},
      {"SPE of type 4", 9,
       [] {
         std::ifstream in(fixture("spe_u16.spe"), std::ios::binary);
         std::string b(std::istreambuf_iterator<char>(in), {});
         b[108] = 4;
         return b;
       },
       true, ""},
      {"FITS NAXIS1 10^9", 11,
       [] {
         std::ifstream in(fixture("fits_16.fits"), std::ios::binary);
         std::string b(std::istreambuf_iterator<char>(in), {});
         b.replace(3 * 80, 30, "NAXIS1  =           1000000000");
         return b;
       },
       true, ""},
      {"Lynx of 47519 bytes", 10, [] { return std::string(47519, '\0'); },
       false, "This is not a SpectraSource/Lynx file with 192 x 165 pixels"},
      {"BMP cut", 13,
       [] {
         std::ifstream in(fixture("bmp_24.bmp"), std::ios::binary);
         std::string b(std::istreambuf_iterator<char>(in), {});
         b.resize(b.size() - 2);
         return b;
       },
       false, "Unexpected end-of-file"},
  };
  for (const auto& c : cases) {
    loadOld();
    records().history.NHISTDATA = 0;
    testmode::reset();
    std::string first;
    if (c.readErrorDialog)
      fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
        first = f.control(d, 1120).text;
        f.click(d, 1);
      });
    else
      testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
    read(c.IFORM, write(std::string("damaged") + (c.IFORM == 13 ? ".bmp" : ".dat"), c.bytes()));
    EXPECT_TRUE(records().inputchoice.NEWDATA) << c.name;
    EXPECT_EQ(records().history.NHISTDATA, 0) << c.name;
    if (c.readErrorDialog) {
      EXPECT_EQ(first, "    Binary file read error") << c.name;
    }
    if (*c.box) {
      ASSERT_EQ(boxes().size(), 1u) << c.name;
      EXPECT_EQ(boxes()[0].text, c.box) << c.name;
    }
    EXPECT_FALSE(records().imgdata.IMGDATA.allocated()) << c.name;
  }
  EXPECT_TRUE(fake.unanswered.empty());
}

TEST_F(ImageInputTest, LaterSeriesFileWithFewerRowsIsAReadError) {
  records().fileseries.FSMODE = 1;
  IMGSTATE& st = records().imgstate;
  st.IREDMODE = 1;
  st.IROW1 = 2;
  st.IROW2 = 6;
  std::string first;
  fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
    first = f.control(d, 1120).text;
    f.click(d, 1);
  });
  read(9, spe("short.spe", 8, 5, [](int c, int) { return c; }));
  EXPECT_EQ(first, "    Binary file read error");
  EXPECT_FALSE(records().imgdata.IMGDATA.allocated());
  std::string again;
  st.IROW2 = 5;
  records().fileseries.FSMODE = 1;
  read(9, spe("fits.spe", 8, 5, [](int c, int) { return c; }));
  EXPECT_EQ(data().NDATA, 8) << "no dialog: the first file's band";
  EXPECT_EQ(data().IDATA(3), 12.0);
}

TEST_F(ImageInputTest, LaterSeriesFileWithFewerPlanesIsAReadError) {
  records().fileseries.FSMODE = 1;
  IMGSTATE& st = records().imgstate;
  st.IREDMODE = 1;
  st.IROW1 = 1;
  st.IROW2 = 3;
  st.IPLANEREQ = 4;  // the cube holds three
  std::string first;
  fake.answer(142, [&](FakeDlgBackend& f, DLGREC& d) {
    first = f.control(d, 1120).text;
    f.click(d, 1);
  });
  read(11, fixture("fits_cube.fits"));
  EXPECT_EQ(first, "    Binary file read error");
  EXPECT_FALSE(records().imgdata.IMGDATA.allocated());
  st.IPLANEREQ = 3;
  records().fileseries.FSMODE = 1;
  read(11, fixture("fits_cube.fits"));
  ASSERT_EQ(data().NDATA, 4);
  EXPECT_EQ(data().IDATA(1), 6000.0 + 0 + 4 + 8) << "no dialog: plane 3, rows 1 to 3";
}

}  // namespace
}  // namespace vexa::test
