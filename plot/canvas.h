#pragma once

// What the plot needs of a graphics window: pen, lines, shapes, colours, line style and
// graphics text, in window pixels (x from the left, y downward from the top). The plot draws
// into unit 0 through plotCanvas(); tests put a recording or raster canvas in its place.

#include <any>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/pixel_pair.h"

namespace vexa {

struct CanvasFont {
  int height = 0;  // pixel height of the cell
  int ascent = 0;  // top of the cell to the baseline
};

class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;

  virtual void clear() = 0;
  virtual void setColor(int colorRef) = 0;
  virtual void setTextColor(int colorRef) = 0;
  virtual void setBkColor(int colorRef) = 0;
  virtual void setLineStyle(std::uint16_t mask) = 0;

  virtual void moveTo(int x, int y) = 0;
  virtual void lineTo(int x, int y) = 0;
  virtual void polyline(std::span<const PixelPair> points) = 0;
  virtual void polygon(bool filled, std::span<const PixelPair> points) = 0;
  virtual void rectangle(bool filled, int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(bool filled, int x1, int y1, int x2, int y2) = 0;

  // Font by option string, e.g. "T'Times new roman'H24W12I"; 0 or -1 when unreadable.
  virtual int setFont(std::string_view options) = 0;
  virtual CanvasFont fontInfo() const = 0;
  virtual int textExtent(std::string_view text) const = 0;
  virtual void setTextRotation(int tenthsOfDegree) = 0;
  // Text with its cell's top left at the pen; the pen moves on along the text.
  virtual void outGText(std::string_view text) = 0;

  // The pixels of a rectangle (both corners included), and putting them back unchanged.
  virtual std::any saveRect(int, int, int, int) { return {}; }
  virtual void restoreRect(const std::any&) {}

  // A batch of drawing shows as one change of the window.
  virtual void beginBatch() {}
  virtual void endBatch() {}
};

// The canvas of the graphics window; a canvas that draws nothing until one is installed.
PlotCanvas& plotCanvas();
// Installs `canvas` (not owned); nullptr restores the empty one.
void setPlotCanvas(PlotCanvas* canvas);

class CanvasBatch {
 public:
  explicit CanvasBatch(PlotCanvas& c) : c_(c) { c_.beginBatch(); }
  ~CanvasBatch() { c_.endBatch(); }
  CanvasBatch(const CanvasBatch&) = delete;
  CanvasBatch& operator=(const CanvasBatch&) = delete;

 private:
  PlotCanvas& c_;
};

}  // namespace vexa
