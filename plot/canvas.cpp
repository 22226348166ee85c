#include "plot/canvas.h"

namespace vexa {

namespace {

class NullCanvas final : public PlotCanvas {
 public:
  void clear() override {}
  void setColor(int) override {}
  void setTextColor(int) override {}
  void setBkColor(int) override {}
  void setLineStyle(std::uint16_t) override {}
  void moveTo(int, int) override {}
  void lineTo(int, int) override {}
  void polyline(std::span<const PixelPair>) override {}
  void polygon(bool, std::span<const PixelPair>) override {}
  void rectangle(bool, int, int, int, int) override {}
  void ellipse(bool, int, int, int, int) override {}
  int setFont(std::string_view) override { return 0; }
  CanvasFont fontInfo() const override { return {}; }
  int textExtent(std::string_view) const override { return 0; }
  void setTextRotation(int) override {}
  void outGText(std::string_view) override {}
};

NullCanvas gNull;
PlotCanvas* gCanvas = &gNull;

}  // namespace

PlotCanvas& plotCanvas() { return *gCanvas; }

void setPlotCanvas(PlotCanvas* canvas) { gCanvas = canvas ? canvas : &gNull; }

}  // namespace vexa
