#pragma once

// The plot's drawing interface over a unit's back buffer.

#include <QFont>

#include <string>

#include "plot/canvas.h"

namespace vexa {

class Surface;

class SurfaceCanvas final : public PlotCanvas {
 public:
  explicit SurfaceCanvas(Surface& s) : s_(s) {}

  void clear() override;
  void setColor(int colorRef) override;
  void setTextColor(int colorRef) override;
  void setBkColor(int colorRef) override;
  void setLineStyle(std::uint16_t mask) override;
  void moveTo(int x, int y) override;
  void lineTo(int x, int y) override;
  void polyline(std::span<const PixelPair> points) override;
  void polygon(bool filled, std::span<const PixelPair> points) override;
  void rectangle(bool filled, int x1, int y1, int x2, int y2) override;
  void ellipse(bool filled, int x1, int y1, int x2, int y2) override;
  int setFont(std::string_view options) override;
  CanvasFont fontInfo() const override;
  int textExtent(std::string_view text) const override;
  void setTextRotation(int tenthsOfDegree) override;
  void outGText(std::string_view text) override;
  std::any saveRect(int x1, int y1, int x2, int y2) override;
  void restoreRect(const std::any& saved) override;
  void beginBatch() override;
  void endBatch() override;

 private:
  Surface& s_;
  bool symbol_ = false;  // the Symbol face: letters stand for Greek ones
  QFont greek_;
  bool pageSymbol_ = false;  // greek_ is the page's Symbol font and takes its codes
  int rotation_ = 0;
};

// Installs unit 0's back buffer as the plot's canvas.
void useGraphicsWindowCanvas();

}  // namespace vexa
