#include "shell/dialog_titles.h"

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/fake_backend.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

// Any template of the program will do: the callbacks touch only the dialog's own window.
constexpr int kAnyDialog = 164;
constexpr const char* kTemplateCaption = "Set fixed parameters free";

class DialogTitles : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    setDlgBackend(&fake);
    ASSERT_TRUE(DLGINIT(kAnyDialog, dlg));
    fake.open(dlg);
  }
  void TearDown() override {
    DLGUNINIT(dlg);
    setDlgBackend(nullptr);
  }
  std::string caption() { return fake.window(dlg.window).text; }

  FakeDlgBackend fake;
  DLGREC dlg;
};

TEST_F(DialogTitles, CaptionsComeFromTheCaptionCode) {
  const struct {
    int code;
    const char* image;  // CBTITLE
    const char* cube;   // CBTITLE3D
  } cases[] = {
      {10, "Lynx Image", kTemplateCaption},
      {93, "Spe Image (2b uns. int.)", kTemplateCaption},
      {111, "FITS Image (1b uns. int.)", "3D FITS (1b uns. int.)"},
      {113, "FITS Image (2 byte unsigned integer data)", "3D FITS (2b uns. int.)"},
      {116, "FITS Image (8b real)", "3D FITS (8b real)"},
      {134, "Bitmap Image (16 b/p)", kTemplateCaption},
      {202, "Y - Maximum (Linear Value)", kTemplateCaption},
      {204, "Y - Minimum (Linear Value)", kTemplateCaption},
      {0, kTemplateCaption, kTemplateCaption},
      {117, kTemplateCaption, kTemplateCaption},
  };
  for (const auto& c : cases) {
    records().imagedlg.IDLGCAP = c.code;
    fake.setText(dlg.window, kTemplateCaption);
    CBTITLE(dlg, 0, 0);
    EXPECT_EQ(caption(), c.image) << c.code;
    fake.setText(dlg.window, kTemplateCaption);
    CBTITLE3D(dlg, 0, 0);
    EXPECT_EQ(caption(), c.cube) << c.code;
  }
}

TEST_F(DialogTitles, DialogGoesBelowTheImageAndStaysInTheGraphicsWindow) {
  auto& w = records().winmetrics;
  w.IROWH = 16;
  w.IWINHPX = 592;
  auto& img = records().imagedlg.IMGRECT;
  img(1) = 10;
  img(2) = 0;
  img(3) = 210;
  const struct {
    const char* what;
    int imageBottom;
    int left, top;
  } cases[] = {
      // left 100 + 10 + 1 + (200 - 100) / 2; top 50 + 16 + 20 + bottom
      {"image high up", 300, 161, 386},
      {"image near the bottom: pulled up", 500, 161, 50 + 36 + 592 - 200},
  };
  for (const auto& c : cases) {
    img(4) = c.imageBottom;
    fake.window(dlg.window).geometry = DlgRect{100, 50, 100, 200};
    CBINIT(dlg, 0, 0);
    const DlgRect r = fake.window(dlg.window).geometry;
    EXPECT_EQ(r.x, c.left) << c.what;
    EXPECT_EQ(r.y, c.top) << c.what;
    EXPECT_EQ(r.w, 100) << c.what;
    EXPECT_EQ(r.h, 200) << c.what;
  }
}

}  // namespace
}  // namespace vexa
