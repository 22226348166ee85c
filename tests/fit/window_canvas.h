#pragma once

// The plot's drawing interface over the graphics window's back buffer, so that the tests
// see the panel, the scroll bar and the plot in one picture.

#include <QPoint>

#include <string>
#include <vector>

#include "platform/surface.h"
#include "plot/canvas.h"

namespace vexa::test {

class WindowCanvas final : public PlotCanvas {
 public:
  explicit WindowCanvas(Surface& s) : s_(s) {}
  void clear() override { s_.clear(); }
  void setColor(int c) override { s_.setColorRGB(static_cast<ColorRef>(c)); }
  void setTextColor(int c) override { s_.setTextColorRGB(static_cast<ColorRef>(c)); }
  void setBkColor(int c) override { s_.setBkColorRGB(static_cast<ColorRef>(c)); }
  void setLineStyle(std::uint16_t m) override { s_.setLineStyle(m); }
  void moveTo(int x, int y) override { s_.moveTo(x, y); }
  void lineTo(int x, int y) override { s_.lineTo(x, y); }
  void polyline(std::span<const PixelPair> p) override { s_.polyline(points(p)); }
  void polygon(bool filled, std::span<const PixelPair> p) override { s_.polygon(filled, points(p)); }
  void rectangle(bool f, int x1, int y1, int x2, int y2) override { s_.rectangle(f, x1, y1, x2, y2); }
  void ellipse(bool f, int x1, int y1, int x2, int y2) override { s_.ellipse(f, x1, y1, x2, y2); }
  int setFont(std::string_view o) override { return s_.setFont(o); }
  CanvasFont fontInfo() const override {
    const FontInfo f = s_.fontInfo();
    return {f.height, f.ascent};
  }
  int textExtent(std::string_view t) const override { return s_.textExtent(t); }
  void setTextRotation(int r) override { s_.setTextRotation(r); }
  void outGText(std::string_view t) override { s_.outGText(t); }

 private:
  static std::vector<QPoint> points(std::span<const PixelPair> p) {
    std::vector<QPoint> q;
    for (const PixelPair& a : p) q.emplace_back(a.x, a.y);
    return q;
  }
  Surface& s_;
};

}  // namespace vexa::test
