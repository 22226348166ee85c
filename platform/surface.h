#pragma once

// Back buffers. Each unit owns a surface: an image with its own mutex and drawing state.
// Every primitive may be called from any thread; the unit's window paints the image under the
// same mutex and is told to repaint after each change. Coordinates are window pixels, x from
// the left and y downward from the top. Colours are COLORREF values 0x00BBGGRR.

#include <QImage>
#include <QPoint>
#include <QFont>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

using ColorRef = std::uint32_t;
constexpr ColorRef rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr ColorRef kNoPixel = 0xFFFFFFFFu;  // a pixel outside the image

inline constexpr std::uint16_t kSolid = 0xFFFF;
inline constexpr std::uint16_t kDashed = 0xECCC;
inline constexpr std::uint16_t kDotted = 0xAAAA;

struct FontInfo {
  int height = 0;  // cell height in pixels
  int ascent = 0;
  int avgWidth = 0;
  int maxWidth = 0;
  std::string family;  // the installed family actually used
};

struct TextPos {
  int row = 1;
  int col = 1;
};

class Surface {
 public:
  explicit Surface(int unit);
  int unit() const { return unit_; }

  // Size; content that still fits is kept, new area is cleared to the background.
  void resize(int width, int height);
  int width() const;
  int height() const;
  QImage snapshot() const;

  // Colours. Each setter returns the previous value.
  ColorRef setColorRGB(ColorRef c);
  ColorRef colorRGB() const;
  int setColor(int index);             // the 16-colour palette; -1 when the previous colour was RGB
  ColorRef setBkColorRGB(ColorRef c);  // clearing and text cells
  ColorRef bkColorRGB() const;
  ColorRef setTextColorRGB(ColorRef c);
  ColorRef textColorRGB() const;
  static ColorRef paletteColor(int index);

  std::uint16_t setLineStyle(std::uint16_t mask);
  std::uint16_t lineStyle() const;

  void clear();
  QPoint moveTo(int x, int y);  // returns the previous pen position
  QPoint position() const;
  void lineTo(int x, int y);
  void polyline(std::span<const QPoint> points);
  void polygon(bool filled, std::span<const QPoint> points);
  void rectangle(bool filled, int x1, int y1, int x2, int y2);
  void ellipse(bool filled, int x1, int y1, int x2, int y2);

  ColorRef setPixel(int x, int y);  // in the drawing colour; returns the previous pixel
  ColorRef getPixel(int x, int y) const;
  void setPixels(std::span<const QPoint> points, std::span<const ColorRef> colors);
  std::vector<ColorRef> getPixels(std::span<const QPoint> points) const;
  // Rectangle with both corners included.
  QImage getImage(int x1, int y1, int x2, int y2) const;
  void putImage(int x, int y, const QImage& image);

  // Graphics text, drawn in the drawing colour with its top left corner at the pen position;
  // the pen moves on along the text. Options such as "T'Times new roman'H16W8": t'family',
  // hN cell height, wN average width, e bold, i italic, u underline; families map onto
  // installed fonts with Liberation as the fallback. Returns 0, or -1 for options it cannot read.
  int setFont(std::string_view options);
  FontInfo fontInfo() const;
  int textExtent(std::string_view text) const;  // width in pixels along the text
  int setTextRotation(int tenthsOfDegree);      // 0 or 900; returns the previous
  void outGText(std::string_view text);

  // Text cells of the unit (see textgrid.h for the public face).
  void setCellSize(int charWidth, int rowHeight);
  int cellWidth() const;
  int cellHeight() const;
  void setTextGrid(int cols, int rows);
  int textCols() const;
  int textRows() const;
  TextPos setTextPosition(int row, int col);
  TextPos textPosition() const;
  void outText(std::string_view text);
  std::string textRow(int row) const;  // what the cells of a row hold, trailing blanks kept
  void clearRow(int row);

  // Caret, painted by the window over the image.
  void setCaret(bool visible, int x, int y, int w, int h);
  // While on, the caret stands at the text position (x and y of setCaret are not used).
  void setCaretFollowsText(bool on);
  QRect caret() const;  // empty when hidden

  // The window clears this before it repaints; drawing sets it and asks for one repaint.
  void repaintDone() { repaintPending_.store(false); }
  std::mutex& mutex() const { return m_; }
  // What the window shows: the image, or while a redraw is held the picture from before it,
  // so a plot drawn on a worker never appears half done. Nests; the last release repaints.
  const QImage& imageLocked() const { return holds_ > 0 ? shown_ : image_; }
  void holdRepaint();
  void releaseRepaint();

 private:
  void changed();
  void plotLocked(int x, int y, QRgb c);
  void lineLocked(int x0, int y0, int x1, int y1);
  void bresenhamLocked(int x0, int y0, int x1, int y1);
  void clippedLineLocked(int x0, int y0, int x1, int y1, long long steps);
  static constexpr long long kLongLine = 1 << 16;
  void makeTextFontLocked();

  const int unit_;
  mutable std::mutex m_;
  QImage image_;
  QImage shown_;  // shallow copy taken when a hold begins
  int holds_ = 0;
  ColorRef color_ = rgb(255, 255, 255);
  int colorIndex_ = 15;
  ColorRef bk_ = 0;
  ColorRef textColor_ = rgb(255, 255, 255);
  std::uint16_t style_ = kSolid;
  int stylePhase_ = 0;
  QPoint pos_{0, 0};
  QFont gfont_;
  int rotation_ = 0;
  int cellW_ = 8;
  int cellH_ = 16;
  int cols_ = 0;
  int rows_ = 0;
  TextPos textPos_;
  std::vector<std::u32string> cells_;  // a character a cell
  QFont tfont_;
  QRect caret_;
  bool caretOn_ = false;
  bool caretFollows_ = false;
  std::atomic<bool> repaintPending_{false};
};

// Installed font families; 0 means graphics text has no font to draw with.
int fontFamilyCount();

// The surface of a unit, made on first use; it lives for the whole run.
Surface& surface(int unit);

QColor toQColor(ColorRef c);
ColorRef fromQColor(const QColor& c);

namespace detail {
void surfaceChanged(int unit);  // the frame schedules a repaint of the unit's window
}

}  // namespace vexa
