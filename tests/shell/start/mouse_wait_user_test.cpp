// "Zoom" on the example waits for two clicks in the plot and holds the mouse for it meanwhile. A
// window on top of the plot stays usable: its button clicks, its slider drags, and the zoom
// takes the next two clicks in the plot.

#include "tests/started_program.h"

#include "platform/statusbar.h"
#include "platform/unit_view.h"
#include "tests/wait_bound.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QWindow>

#include <memory>
#include <string>

namespace vexa {
namespace {

// As the window system hands them to the frame, which holds the mouse during the wait: the
// press, and then the moves and the release, go to its window wherever they fall.
void sendToFrame(QEvent::Type type, QPoint global, Qt::MouseButtons held) {
  QMainWindow* top = frameWindow();
  const QPointF at(top->mapFromGlobal(global));
  QMouseEvent e(type, at, at, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                held, Qt::NoModifier);
  QCoreApplication::sendEvent(top->windowHandle(), &e);
}

void press(QPoint global) { sendToFrame(QEvent::MouseButtonPress, global, Qt::LeftButton); }
void moveHeld(QPoint global) { sendToFrame(QEvent::MouseMove, global, Qt::LeftButton); }
void release(QPoint global) { sendToFrame(QEvent::MouseButtonRelease, global, Qt::NoButton); }

class MouseWaitUser : public test::StartedProgram {
 protected:
  void SetUp() override {
    StartedProgram::SetUp();
    limit_ = testmode::waitLimitMs();
    testmode::setWaitLimitMs(kMustHappenMs);  // the clicks below answer it; this only ends a lost wait
    for (int m = 1; m <= menuCount() && !zoomMenu_; ++m)
      for (int i = 0; i <= menuItemCount(m); ++i)
        if (menuText(m, i) == "Zoom") zoomMenu_ = m, zoomItem_ = i;
    ASSERT_NE(zoomMenu_, 0);
  }
  void TearDown() override {
    window.reset();
    testmode::setWaitLimitMs(limit_);
    StartedProgram::TearDown();
  }

  // Chooses "Zoom" and returns once it waits with the mouse held.
  void startZoom() {
    ASSERT_TRUE(chooseMenuItem(zoomMenu_, zoomItem_));
    ASSERT_TRUE(waitOnGui([] { return mouseWaitPending() && QWidget::mouseGrabber(); }, kMustHappenMs));
  }
  // A dialog of the frame, shown over the middle of the plot.
  void showWindowOverThePlot(QWidget* content) {
    window = std::make_unique<QDialog>(frameWindow());
    content->setParent(window.get());
    content->setGeometry(10, 10, 160, 40);
    QWidget* canvas = detail::canvasOf(kGraphicsUnit);
    window->setGeometry(QRect(canvas->mapToGlobal(canvas->rect().center()), QSize(180, 60)));
    window->show();
    ASSERT_TRUE(waitOnGui([this] { return window->isVisible(); }, kMustHappenMs));
  }
  // The zoom's two clicks, in the plot left of the window, each once its wait has begun.
  void finishZoom() {
    QWidget* canvas = detail::canvasOf(kGraphicsUnit);
    const QPoint mid = canvas->rect().center();
    const struct {
      std::string prompt;
      int dx;
    } clicks[] = {{"Click Mouse to the Left or Right of the Desired Structure", -200}, {"Select Next Point", -100}};
    for (const auto& c : clicks) {
      ASSERT_TRUE(waitOnGui([&c] { return statusText(StatusText::MouseWait) == c.prompt && mouseWaitPending(); },
                            kMustHappenMs))
          << c.prompt;
      const QPoint at = canvas->mapToGlobal(mid + QPoint(c.dx, 0));
      press(at);
      release(at);
    }
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
  static int shownPoints() { return records().plotscale.IPLOT2 - records().plotscale.IPLOT1 + 1; }

  std::unique_ptr<QDialog> window;
  int zoomMenu_ = 0, zoomItem_ = 0, limit_ = 0;
};

TEST_F(MouseWaitUser, AButtonOverThePlotClicksAndTheZoomGoesOn) {
  auto* ok = new QPushButton("OK");
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
  const int before = shownPoints();
  startZoom();
  showWindowOverThePlot(ok);

  const QPoint at = ok->mapToGlobal(ok->rect().center());
  press(at);
  release(at);
  EXPECT_EQ(clicks, 1) << "the button was clicked";
  EXPECT_FALSE(ok->isDown()) << "and is up again";
  EXPECT_TRUE(mouseWaitPending()) << "the zoom still waits";
  EXPECT_EQ(shownPoints(), before);

  finishZoom();
  EXPECT_LT(shownPoints(), before) << "the zoom took the clicks in the plot";
  EXPECT_EQ(clicks, 1);
}

TEST_F(MouseWaitUser, ASliderOverThePlotDragsAndTheZoomGoesOn) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(0);
  const int before = shownPoints();
  startZoom();
  showWindowOverThePlot(slider);

  // The handle sits at the left end; drag it to the right end.
  const QPoint from = slider->mapToGlobal(QPoint(4, slider->height() / 2));
  const QPoint to = slider->mapToGlobal(QPoint(slider->width() - 4, slider->height() / 2));
  press(from);
  for (int k = 1; k <= 4; ++k) moveHeld(from + (to - from) * k / 4);
  release(to);
  EXPECT_GT(slider->value(), 80) << "the handle followed the mouse";
  EXPECT_FALSE(slider->isSliderDown());
  EXPECT_TRUE(mouseWaitPending()) << "the zoom still waits";
  EXPECT_EQ(shownPoints(), before);

  finishZoom();
  EXPECT_LT(shownPoints(), before) << "the zoom took the clicks in the plot";
}

}  // namespace
}  // namespace vexa
