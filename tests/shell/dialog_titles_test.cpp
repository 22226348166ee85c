#include "shell/dialog_titles.h"

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fixture.h"
#include "input/image_window.h"
#include "platform/surface.h"
#include "platform/unit_view.h"
#include "shell/window_setup.h"
#include "tests/fake_backend.h"

#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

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

// The bar "Image" under a picture on the real frame and graphics window, measured in screen
// pixels from the widgets. The frame slides about the screen so that each picture's bottom and
// the bar lie where the row wants them.
class ImageBar : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(ZORWSETUP());
    settle();
    installQtDialogs();
    dlgScript().reset();
    imageDialogHooks() = {CBINIT, CBTITLE, CBTITLE3D};
    placed_ = framePlacement();
  }
  void TearDown() override {
    imageDialogHooks() = {};
    setDlgBackend(nullptr);
    // The frame is shared with the tests after this one.
    setFramePlacement(placed_.x(), placed_.y(), placed_.width(), placed_.height());
    ShellTest::TearDown();
  }

  // Slides the frame until the graphics window's client area begins at `at` on the screen; the
  // offscreen platform may land a move of the frame a border's width beside where it was sent.
  static void putGraphicsClientAt(QPoint at) {
    QWidget* canvas = detail::canvasOf(kGraphicsUnit);
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(waitOnGui(
        [&] {
          const QPoint by = at - canvas->mapToGlobal(QPoint(0, 0));
          const QRect f = framePlacement();
          if (by.isNull()) return true;
          setFramePlacement(f.x() + by.x(), f.y() + by.y(), f.width(), f.height());
          return false;
        },
        kMustHappenMs));
  }

  // The picture as drawn: an image whose pixels are all alike shows uniform grey on white.
  static QRect pictureInClient() {
    const Surface& s = surface(kGraphicsUnit);
    const ColorRef grey = rgb(128, 128, 128);
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < s.height(); ++y) {
      if (s.getPixel(s.width() / 2, y) != grey) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    for (int x = 0; top >= 0 && x < s.width(); ++x) {
      if (s.getPixel(x, top) != grey) continue;
      if (left < 0) left = x;
      right = x;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
  }

  static std::string spans(QRect r) {
    return "columns " + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " rows " +
           std::to_string(r.top()) + ".." + std::to_string(r.bottom());
  }

  QRect placed_;
};

TEST_F(ImageBar, TheBarLiesBelowThePictureAndWithinTheGraphicsWindow) {
  enum class Sits {
    Below,       // one text row and 20 pixels below the picture's last row
    Raised,      // that would leave the graphics window: its bottom on the window's, still clear
    RaisedOver,  // the tallest picture leaves no room: the window's bottom wins
    OnScreen,    // that would leave the screen: its bottom on the screen's
  };
  constexpr int kNearScreenBottom = std::numeric_limits<int>::min();
  const struct {
    const char* what;
    int rows;       // of the image
    int clientTop;  // where the graphics window's client area begins on the screen
    Sits sits;
  } cases[] = {
      {"2 rows", 2, 200, Sits::Below},
      {"20 rows", 20, 200, Sits::Below},
      {"512 rows", 512, -300, Sits::Below},
      {"830 rows: the bar is raised", 830, -560, Sits::Raised},
      {"2000 rows, shown with rows left out", 2000, -600, Sits::RaisedOver},
      {"20 rows at the screen's bottom", 20, kNearScreenBottom, Sits::OnScreen},
  };
  const WINMETRICS& w = records().winmetrics;
  QWidget* canvas = detail::canvasOf(kGraphicsUnit);
  ASSERT_NE(canvas, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect area = canvas->screen()->availableGeometry();
    const int clientTop = c.clientTop == kNearScreenBottom ? area.bottom() - 50 : c.clientTop;
    ASSERT_NO_FATAL_FAILURE(putGraphicsClientAt(QPoint(area.center().x() - w.IWINWPX / 2, clientTop)));
    records().imgstate = {};
    records().imgstate.width = 300;
    records().imgstate.height = c.rows;
    records().imgdata.IMGDATA.allocate(300, c.rows, 7.0f);
    std::optional<QRect> shown, movedAgain;
    QRect picture, client;
    dlgScript()
        .dialog(187)
        .look([&](DLGREC& d) {
          QWidget* bar = dlgWidget(d.window);
          shown = bar->frameGeometry();
          const QPoint origin = canvas->mapToGlobal(QPoint(0, 0));
          picture = pictureInClient().translated(origin);
          // The graphics window's client area is the viewport the picture's canvas lies in.
          client = QRect(canvas->parentWidget()->mapToGlobal(QPoint(0, 0)), canvas->parentWidget()->size());
          // The same move once the bar is shown, its frame known, lands it in the same place.
          CBINIT(d, 0, 0);
          movedAgain = bar->frameGeometry();
        })
        .click(1299);
    EXPECT_TRUE(imageWindow());
    EXPECT_TRUE(dlgScript().failures().empty());
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(picture.isValid());
    const QRect bar = *shown;
    auto at = [&] {
      return "bar " + spans(bar) + ", picture " + spans(picture) + ", window rows " +
             std::to_string(client.top()) + ".." + std::to_string(client.bottom()) + ", screen rows " +
             std::to_string(area.top()) + ".." + std::to_string(area.bottom());
    };
    EXPECT_EQ(spans(*movedAgain), spans(bar)) << "moved again once shown";
    EXPECT_LE(std::abs((bar.left() + bar.right()) - (picture.left() + picture.right())), 1)
        << "centred on the picture: " << at();
    EXPECT_TRUE(client.contains(bar)) << at();
    switch (c.sits) {
      case Sits::Below:
        EXPECT_EQ(bar.top() - picture.bottom(), w.IROWH + 20) << "no picture row under the bar: " << at();
        break;
      case Sits::Raised:
        EXPECT_GT(bar.top(), picture.bottom()) << "no picture row under the bar: " << at();
        EXPECT_LT(bar.top() - picture.bottom(), w.IROWH + 20) << at();
        EXPECT_EQ(bar.bottom(), client.bottom()) << at();
        break;
      case Sits::RaisedOver:
        EXPECT_EQ(bar.bottom(), client.bottom()) << at();
        break;
      case Sits::OnScreen:
        EXPECT_TRUE(area.contains(bar)) << at();
        EXPECT_EQ(bar.bottom(), area.bottom()) << at();
        break;
    }
  }
}

}  // namespace
}  // namespace vexa
