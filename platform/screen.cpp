#include "platform/screen.h"

#include "platform/decorations.h"
#include "platform/frame.h"
#include "platform/gui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

#include <mutex>

namespace vexa {

namespace {
std::mutex gMutex;
std::optional<ScreenMetrics> gOverride;
}  // namespace

ScreenMetrics screenMetrics() {
  {
    std::lock_guard lock(gMutex);
    if (gOverride) return *gOverride;
  }
  return runOnGui([] {
    ScreenMetrics m;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      m.width = s->geometry().width();
      m.height = s->geometry().height();
      m.workArea = s->availableGeometry();
    }
    m.windowSystemPlaces = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QStyle* style = QApplication::style();
    m.border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    m.caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
    QMenuBar probe;
    m.menu = probe.sizeHint().height();
    m.captionFontHeight = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).height();
    if (QMainWindow* f = frameWindow(); f && f->isVisible()) m.frameMargins = windowDecorations(f);
    return m;
  });
}

void setScreenMetricsOverride(std::optional<ScreenMetrics> metrics) {
  std::lock_guard lock(gMutex);
  gOverride = std::move(metrics);
}

}  // namespace vexa
