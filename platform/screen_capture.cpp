#include "platform/screen_capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <mutex>

#include "platform/gui.h"

namespace vexa {

namespace {

std::mutex gMutex;
std::optional<int> gDepth;

int rowBytes(int width, int depth) { return (width * depth / 8 + 3) / 4 * 4; }

}  // namespace

int GET_COMPUTER_COLOR() {
  {
    std::lock_guard lock(gMutex);
    if (gDepth) return *gDepth;
  }
  return runOnGui([] {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 0;
  });
}

void setDisplayDepthOverride(std::optional<int> bits) {
  std::lock_guard lock(gMutex);
  gDepth = bits;
}

int channel5(int c) { return static_cast<int>(std::lround(c * 31.0 / 255.0 + 0.49)); }

ScreenCapture captureRect(int x1, int y1, int x2, int y2, int depth) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Surface& s = surface(0);
  QImage image(x2 - x1 + 1, y2 - y1 + 1, QImage::Format_RGB32);
  image.fill(toQColor(s.bkColorRGB()));
  const QRect inside = QRect(QPoint(x1, y1), QPoint(x2, y2)) & QRect(0, 0, s.width(), s.height());
  if (!inside.isEmpty()) {
    QPainter p(&image);
    p.drawImage(inside.topLeft() - QPoint(x1, y1),
                s.getImage(inside.left(), inside.top(), inside.right(), inside.bottom()));
  }
  ScreenCapture c;
  c.width = image.width();
  c.height = image.height();
  c.depth = depth;
  const int stride = rowBytes(c.width, depth);
  c.pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.height), 0);
  QImage indexed;
  if (depth == 8) {
    indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    c.palette.assign(1024, 0);
    const QList<QRgb> table = indexed.colorTable();
    // Entries beyond the image's colours repeat the first, so they add no colour of their own.
    for (int k = 0; k < 256; ++k) {
      const QRgb e = table.isEmpty() ? 0 : table[k < table.size() ? k : 0];
      c.palette[4 * k] = static_cast<std::uint8_t>(qBlue(e));
      c.palette[4 * k + 1] = static_cast<std::uint8_t>(qGreen(e));
      c.palette[4 * k + 2] = static_cast<std::uint8_t>(qRed(e));
    }
  }
  for (int row = 0; row < c.height; ++row) {
    const int y = c.height - 1 - row;
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* out = c.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride);
    for (int x = 0; x < c.width; ++x) {
      const QRgb p = line[x];
      switch (depth) {
        case 32:
        case 24:
          *out++ = static_cast<std::uint8_t>(qBlue(p));
          *out++ = static_cast<std::uint8_t>(qGreen(p));
          *out++ = static_cast<std::uint8_t>(qRed(p));
          if (depth == 32) *out++ = 0;
          break;
        case 16: {
          const int v = channel5(qRed(p)) << 10 | channel5(qGreen(p)) << 5 | channel5(qBlue(p));
          *out++ = static_cast<std::uint8_t>(v & 0xFF);
          *out++ = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        default:
          *out++ = indexed.constScanLine(y)[x];
          break;
      }
    }
  }
  return c;
}

}  // namespace vexa
