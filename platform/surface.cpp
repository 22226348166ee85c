#include "platform/surface.h"

#include "platform/fonts.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace vexa {

namespace {

constexpr ColorRef kPalette[16] = {
    rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255)};

}  // namespace

QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

Surface::Surface(int unit) : unit_(unit) {
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::black);
  gfont_ = detail::fittedFont("Liberation Sans", 16, 0);
  makeTextFontLocked();
}

void Surface::changed() {
  if (!repaintPending_.exchange(true)) detail::surfaceChanged(unit_);
}

void Surface::holdRepaint() {
  std::lock_guard lock(m_);
  if (holds_++ == 0) shown_ = image_;
}

void Surface::releaseRepaint() {
  {
    std::lock_guard lock(m_);
    if (holds_ == 0) return;
    if (--holds_ > 0) return;
    shown_ = QImage();
  }
  changed();
}

void Surface::resize(int width, int height) {
  {
    std::lock_guard lock(m_);
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == image_.width() && height == image_.height()) return;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(toQColor(bk_));
    QPainter p(&img);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = std::move(img);
  }
  changed();
}

int Surface::width() const {
  std::lock_guard lock(m_);
  return image_.width();
}

int Surface::height() const {
  std::lock_guard lock(m_);
  return image_.height();
}

QImage Surface::snapshot() const {
  std::lock_guard lock(m_);
  return image_.copy();
}

ColorRef Surface::setColorRGB(ColorRef c) {
  std::lock_guard lock(m_);
  ColorRef old = color_;
  color_ = c & 0xFFFFFF;
  colorIndex_ = -1;
  return old;
}

ColorRef Surface::colorRGB() const {
  std::lock_guard lock(m_);
  return color_;
}

int Surface::setColor(int index) {
  std::lock_guard lock(m_);
  int old = colorIndex_;
  colorIndex_ = std::clamp(index, 0, 15);
  color_ = kPalette[colorIndex_];
  return old;
}

ColorRef Surface::paletteColor(int index) { return kPalette[std::clamp(index, 0, 15)]; }

ColorRef Surface::setBkColorRGB(ColorRef c) {
  std::lock_guard lock(m_);
  ColorRef old = bk_;
  bk_ = c & 0xFFFFFF;
  return old;
}

ColorRef Surface::bkColorRGB() const {
  std::lock_guard lock(m_);
  return bk_;
}

ColorRef Surface::setTextColorRGB(ColorRef c) {
  std::lock_guard lock(m_);
  ColorRef old = textColor_;
  textColor_ = c & 0xFFFFFF;
  return old;
}

ColorRef Surface::textColorRGB() const {
  std::lock_guard lock(m_);
  return textColor_;
}

std::uint16_t Surface::setLineStyle(std::uint16_t mask) {
  std::lock_guard lock(m_);
  std::uint16_t old = style_;
  style_ = mask;
  stylePhase_ = 0;
  return old;
}

std::uint16_t Surface::lineStyle() const {
  std::lock_guard lock(m_);
  return style_;
}

void Surface::clear() {
  {
    std::lock_guard lock(m_);
    image_.fill(toQColor(bk_));
    for (auto& r : cells_) r.assign(static_cast<std::size_t>(cols_), U' ');
    textPos_ = TextPos{};
  }
  changed();
}

QPoint Surface::moveTo(int x, int y) {
  std::lock_guard lock(m_);
  QPoint old = pos_;
  pos_ = QPoint(x, y);
  return old;
}

QPoint Surface::position() const {
  std::lock_guard lock(m_);
  return pos_;
}

void Surface::plotLocked(int x, int y, QRgb c) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = c;
}

// Bresenham, both ends included; the line-style mask runs on from line to line so that a
// curve made of short pieces keeps its dash pattern.
void Surface::lineLocked(int x0, int y0, int x1, int y1) {
  const long long steps = std::max(std::llabs(static_cast<long long>(x1) - x0),
                                   std::llabs(static_cast<long long>(y1) - y0));
  if (steps > kLongLine) {
    clippedLineLocked(x0, y0, x1, y1, steps);
    return;
  }
  bresenhamLocked(x0, y0, x1, y1);
}

void Surface::bresenhamLocked(int x0, int y0, int x1, int y1) {
  const QRgb c = toQColor(color_).rgb();
  // The pixels are reached through one pointer: scanLine() per pixel checks for a detach each time.
  uchar* const bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  const int w = image_.width(), h = image_.height();
  auto plot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    reinterpret_cast<QRgb*>(bits + y * stride)[x] = c;
  };
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    const bool on = (style_ >> (15 - stylePhase_)) & 1;
    stylePhase_ = (stylePhase_ + 1) & 15;
    if (on) plot(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// A wild coordinate must not cost billions of steps: the segment is cut to the image (with a
// pixel to spare) and the dash pattern moves on by the steps cut away.
void Surface::clippedLineLocked(int x0, int y0, int x1, int y1, long long steps) {
  const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const double xmin = -1, ymin = -1, xmax = image_.width(), ymax = image_.height();
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const bool inside = edge(-dx, x0 - xmin) && edge(dx, xmax - x0) && edge(-dy, y0 - ymin) &&
                      edge(dy, ymax - y0);
  const auto total = steps + 1;
  if (!inside) {
    stylePhase_ = static_cast<int>((stylePhase_ + total) & 15);
    return;
  }
  const auto before = std::llround(t0 * static_cast<double>(steps));
  stylePhase_ = static_cast<int>((stylePhase_ + before) & 15);
  const int cx0 = static_cast<int>(std::lround(x0 + t0 * dx));
  const int cy0 = static_cast<int>(std::lround(y0 + t0 * dy));
  const int cx1 = static_cast<int>(std::lround(x0 + t1 * dx));
  const int cy1 = static_cast<int>(std::lround(y0 + t1 * dy));
  bresenhamLocked(cx0, cy0, cx1, cy1);
  const long long drawn = std::max(std::abs(cx1 - cx0), std::abs(cy1 - cy0)) + 1;
  const long long after = total - before - drawn;
  if (after > 0) stylePhase_ = static_cast<int>((stylePhase_ + after) & 15);
}

void Surface::lineTo(int x, int y) {
  {
    std::lock_guard lock(m_);
    lineLocked(pos_.x(), pos_.y(), x, y);
    pos_ = QPoint(x, y);
  }
  changed();
}

void Surface::polyline(std::span<const QPoint> points) {
  if (points.size() < 2) return;
  {
    std::lock_guard lock(m_);
    for (std::size_t i = 1; i < points.size(); ++i)
      lineLocked(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
    pos_ = points.back();
  }
  changed();
}

void Surface::polygon(bool filled, std::span<const QPoint> points) {
  if (points.empty()) return;
  {
    std::lock_guard lock(m_);
    if (filled) {
      QPainter p(&image_);
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(toQColor(color_), 0));
      p.setBrush(toQColor(color_));
      p.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())));
    } else {
      for (std::size_t i = 0; i < points.size(); ++i) {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        lineLocked(a.x(), a.y(), b.x(), b.y());
      }
    }
  }
  changed();
}

void Surface::rectangle(bool filled, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  {
    std::lock_guard lock(m_);
    if (filled) {
      QPainter p(&image_);
      p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), toQColor(color_));
    } else {
      lineLocked(x1, y1, x2, y1);
      lineLocked(x2, y1, x2, y2);
      lineLocked(x2, y2, x1, y2);
      lineLocked(x1, y2, x1, y1);
    }
  }
  changed();
}

void Surface::ellipse(bool filled, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  {
    std::lock_guard lock(m_);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(toQColor(color_), 0));
    if (filled)
      p.setBrush(toQColor(color_));
    else
      p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRect(x1, y1, x2 - x1, y2 - y1));
  }
  changed();
}

ColorRef Surface::setPixel(int x, int y) {
  ColorRef old = kNoPixel;
  {
    std::lock_guard lock(m_);
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kNoPixel;
    old = fromQColor(image_.pixelColor(x, y));
    image_.setPixelColor(x, y, toQColor(color_));
  }
  changed();
  return old;
}

ColorRef Surface::getPixel(int x, int y) const {
  std::lock_guard lock(m_);
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kNoPixel;
  return fromQColor(image_.pixelColor(x, y));
}

void Surface::setPixels(std::span<const QPoint> points, std::span<const ColorRef> colors) {
  {
    std::lock_guard lock(m_);
    const std::size_t n = std::min(points.size(), colors.size());
    for (std::size_t i = 0; i < n; ++i)
      plotLocked(points[i].x(), points[i].y(), toQColor(colors[i]).rgb());
  }
  changed();
}

std::vector<ColorRef> Surface::getPixels(std::span<const QPoint> points) const {
  std::lock_guard lock(m_);
  std::vector<ColorRef> out;
  out.reserve(points.size());
  for (const QPoint& p : points) {
    if (p.x() < 0 || p.y() < 0 || p.x() >= image_.width() || p.y() >= image_.height())
      out.push_back(kNoPixel);
    else
      out.push_back(fromQColor(image_.pixelColor(p)));
  }
  return out;
}

QImage Surface::getImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  std::lock_guard lock(m_);
  return image_.copy(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void Surface::putImage(int x, int y, const QImage& image) {
  {
    std::lock_guard lock(m_);
    QPainter p(&image_);
    p.drawImage(x, y, image);
  }
  changed();
}

Surface& surface(int unit) {
  static std::mutex m;
  static std::map<int, std::unique_ptr<Surface>> all;
  std::lock_guard lock(m);
  auto& s = all[unit];
  if (!s) s = std::make_unique<Surface>(unit);
  return *s;
}

}  // namespace vexa
