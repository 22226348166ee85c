#pragma once

// A canvas for the plot tests: it rasterises lines and polylines into a colour grid (both
// ends of a line included, the line-style mask running on along the path) and records every
// call, with fonts whose metrics follow from their option strings.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text_code.h"
#include "plot/canvas.h"

namespace vexa::test {

struct Op {
  std::string kind;  // "line", "polyline", "polygon", "rect", "ellipse", "text", "clear", "font"
  std::vector<PixelPair> pts;
  bool filled = false;
  int colour = 0;
  std::string text;
  int rotation = 0;
};

class FakeCanvas : public PlotCanvas {
 public:
  FakeCanvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), -1) {}

  void clear() override {
    std::fill(px_.begin(), px_.end(), -1);
    ops.clear();
    ops.push_back(op("clear", {}));
  }
  void setColor(int c) override { colour_ = c; }
  void setTextColor(int c) override { textColour_ = c; }
  void setBkColor(int) override {}
  void setLineStyle(std::uint16_t m) override {
    style_ = m;
    phase_ = 0;
  }
  void moveTo(int x, int y) override { pos_ = {x, y}; }
  void lineTo(int x, int y) override {
    ops.push_back(op("line", {pos_, {x, y}}, false));
    raster(pos_.x, pos_.y, x, y);
    pos_ = {x, y};
  }
  void polyline(std::span<const PixelPair> p) override {
    ops.push_back(op("polyline", {p.begin(), p.end()}, false));
    for (std::size_t i = 1; i < p.size(); ++i) raster(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
    if (p.size() == 1) raster(p[0].x, p[0].y, p[0].x, p[0].y);
  }
  void polygon(bool filled, std::span<const PixelPair> p) override {
    ops.push_back(op("polygon", {p.begin(), p.end()}, filled));
  }
  void rectangle(bool filled, int x1, int y1, int x2, int y2) override {
    ops.push_back(op("rect", {{x1, y1}, {x2, y2}}, filled));
  }
  void ellipse(bool filled, int x1, int y1, int x2, int y2) override {
    ops.push_back(op("ellipse", {{x1, y1}, {x2, y2}}, filled));
  }
  int setFont(std::string_view options) override {
    font = std::string(options);
    const auto h = font.find('H'), w = font.find('W', h);
    height_ = std::atoi(font.c_str() + h + 1);
    width_ = std::atoi(font.c_str() + w + 1);
    return 0;
  }
  // Ascent three quarters of the cell; every character as wide as the font's width.
  CanvasFont fontInfo() const override { return {height_, height_ * 3 / 4}; }
  int textExtent(std::string_view t) const override { return width_ * static_cast<int>(decodeText(t).size()); }
  void setTextRotation(int r) override { rotation_ = r; }
  void outGText(std::string_view t) override {
    Op o = op("text", {pos_});
    o.text = std::string(t) + "@" + font;
    o.rotation = rotation_;
    ops.push_back(o);
    if (rotation_ == 0) pos_.x += textExtent(t); else pos_.y -= textExtent(t);
  }

  Op op(const char* kind, std::vector<PixelPair> pts, bool filled = false) const {
    Op o;
    o.kind = kind;
    o.pts = std::move(pts);
    o.filled = filled;
    o.colour = colour_;
    return o;
  }

  int pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -2;
    return px_[static_cast<std::size_t>(y * w_ + x)];
  }
  const std::vector<int>& pixels() const { return px_; }
  std::vector<Op> of(const std::string& kind) const {
    std::vector<Op> r;
    for (const Op& o : ops)
      if (o.kind == kind) r.push_back(o);
    return r;
  }

  std::vector<Op> ops;
  std::string font;

 private:
  void plot(int x, int y) {
    const bool on = (style_ >> (15 - phase_)) & 1;
    phase_ = (phase_ + 1) % 16;
    if (!on || x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<std::size_t>(y * w_ + x)] = colour_;
  }
  void raster(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      plot(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }

  int w_, h_;
  std::vector<int> px_;
  int colour_ = 0, textColour_ = 0;
  std::uint16_t style_ = 0xFFFF;
  int phase_ = 0;
  PixelPair pos_;
  int height_ = 16, width_ = 8, rotation_ = 0;
};

}  // namespace vexa::test
