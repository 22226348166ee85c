#include "plot/surface_canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/symbol_font.h"
#include "common/text_code.h"
#include "platform/surface.h"
#include "plot/screen_font.h"

namespace vexa {

namespace {

std::vector<QPoint> toPoints(std::span<const PixelPair> p) {
  std::vector<QPoint> q;
  q.reserve(p.size());
  for (const PixelPair& a : p) q.emplace_back(a.x, a.y);
  return q;
}

// The font the page prints its Symbol face with: where it is installed, the screen draws the
// codes themselves in it and shows the page's very glyphs.
constexpr const char* kPageSymbolFamily = "Standard Symbols PS";

// What the Symbol face shows for a text: each character by its code in the Symbol font,
// as the page writes it; a character without a code is '?' on both.
QString greekText(std::string_view text, bool pageFont) {
  QString s;
  for (char32_t c : decodeText(text)) {
    const unsigned char code = symbolCode(c);
    const char32_t u = code == 0 ? U'?' : pageFont ? code : symbolToUnicode(code);
    s += QString::fromUcs4(&u, 1);
  }
  return s;
}

// The Symbol face at the size of the serif face whose cell is height pixels high, as the
// back buffer fits its own fonts, so that a Greek letter stands beside a Latin one as on the
// page. Without the page's font, a serif font shows each code's character.
QFont greekFont(int height, bool italic) {
  QFont f("Liberation Serif");
  f.setStyleStrategy(QFont::NoAntialias);
  f.setPixelSize(height > 0 ? height : 16);
  const int h = QFontMetrics(f).height();
  if (h > 0 && h != height && height > 0) f.setPixelSize(std::max(1, (height * height + h / 2) / h));
  if (QFontDatabase::hasFamily(kPageSymbolFamily)) f.setFamily(kPageSymbolFamily);
  f.setItalic(italic);
  return f;
}

}  // namespace

void SurfaceCanvas::clear() { s_.clear(); }
void SurfaceCanvas::setColor(int c) { s_.setColorRGB(static_cast<ColorRef>(c)); }
void SurfaceCanvas::setTextColor(int c) { s_.setTextColorRGB(static_cast<ColorRef>(c)); }
void SurfaceCanvas::setBkColor(int c) { s_.setBkColorRGB(static_cast<ColorRef>(c)); }
void SurfaceCanvas::setLineStyle(std::uint16_t mask) { s_.setLineStyle(mask); }
void SurfaceCanvas::moveTo(int x, int y) { s_.moveTo(x, y); }
void SurfaceCanvas::lineTo(int x, int y) { s_.lineTo(x, y); }

void SurfaceCanvas::polyline(std::span<const PixelPair> p) {
  const auto q = toPoints(p);
  s_.polyline(q);
}

void SurfaceCanvas::polygon(bool filled, std::span<const PixelPair> p) {
  const auto q = toPoints(p);
  s_.polygon(filled, q);
}

void SurfaceCanvas::rectangle(bool filled, int x1, int y1, int x2, int y2) {
  s_.rectangle(filled, x1, y1, x2, y2);
}

void SurfaceCanvas::ellipse(bool filled, int x1, int y1, int x2, int y2) {
  s_.ellipse(filled, x1, y1, x2, y2);
}

int SurfaceCanvas::setFont(std::string_view options) {
  std::string o(options);
  symbol_ = isSymbolFace(o);
  if (symbol_) {
    const auto h = o.find('H');
    const int height = h == std::string::npos ? 16 : std::atoi(o.c_str() + h + 1);
    greek_ = greekFont(height, !o.empty() && o.back() == 'I');
    pageSymbol_ = greek_.family() == kPageSymbolFamily;
    o.replace(o.find("SYMBOL"), 6, "Times new roman");
  }
  return s_.setFont(o);
}

CanvasFont SurfaceCanvas::fontInfo() const {
  if (symbol_) {
    const QFontMetrics fm(greek_);
    return {fm.height(), fm.ascent()};
  }
  const FontInfo f = s_.fontInfo();
  return {f.height, f.ascent};
}

int SurfaceCanvas::textExtent(std::string_view text) const {
  if (symbol_) return QFontMetrics(greek_).horizontalAdvance(greekText(text, pageSymbol_));
  return s_.textExtent(text);
}

void SurfaceCanvas::setTextRotation(int tenths) {
  rotation_ = tenths;
  s_.setTextRotation(tenths);
}

void SurfaceCanvas::outGText(std::string_view text) {
  if (!symbol_) {
    s_.outGText(text);
    return;
  }
  // The back buffer writes Latin-1 only: Greek letters are painted into a copy of the
  // cell area and put back.
  const QString g = greekText(text, pageSymbol_);
  const QFontMetrics fm(greek_);
  const int adv = fm.horizontalAdvance(g), h = fm.height();
  const QPoint pos = s_.position();
  const bool turned = rotation_ == 900;
  const int x1 = pos.x(), y1 = turned ? pos.y() - adv : pos.y();
  const int x2 = turned ? pos.x() + h - 1 : pos.x() + adv - 1;
  const int y2 = turned ? pos.y() - 1 : pos.y() + h - 1;
  QImage cell = s_.getImage(x1, y1, x2, y2);
  {
    QPainter p(&cell);
    p.setFont(greek_);
    p.setPen(toQColor(s_.colorRGB()));
    if (turned) {
      p.translate(0, cell.height());
      p.rotate(-90);
    }
    p.drawText(QPoint(0, fm.ascent()), g);
  }
  s_.putImage(x1, y1, cell);
  s_.moveTo(turned ? pos.x() : pos.x() + adv, turned ? pos.y() - adv : pos.y());
}

void useGraphicsWindowCanvas() {
  static SurfaceCanvas canvas(surface(0));
  setPlotCanvas(&canvas);
}

namespace {
struct SavedRect {
  int x = 0, y = 0;
  QImage image;
};
}  // namespace

std::any SurfaceCanvas::saveRect(int x1, int y1, int x2, int y2) {
  const int x = std::min(x1, x2), y = std::min(y1, y2);
  return SavedRect{x, y, s_.getImage(x, y, std::max(x1, x2), std::max(y1, y2))};
}

void SurfaceCanvas::restoreRect(const std::any& saved) {
  if (const auto* r = std::any_cast<SavedRect>(&saved)) s_.putImage(r->x, r->y, r->image);
}

void SurfaceCanvas::beginBatch() { s_.holdRepaint(); }
void SurfaceCanvas::endBatch() { s_.releaseRepaint(); }

}  // namespace vexa
