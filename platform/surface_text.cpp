#include "platform/surface.h"

#include "common/text_code.h"
#include "platform/fonts.h"
#include "platform/qt_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vexa {

using detail::fittedFont;
using detail::installedFamily;

int Surface::setFont(std::string_view options) {
  std::string family;
  int h = 16, w = 0;
  bool bold = false, italic = false, underline = false;
  std::size_t i = 0;
  while (i < options.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(options[i])));
    if (c == 't') {
      if (i + 1 >= options.size() || options[i + 1] != '\'') return -1;
      const std::size_t end = options.find('\'', i + 2);
      if (end == std::string_view::npos) return -1;
      family = std::string(options.substr(i + 2, end - i - 2));
      i = end + 1;
    } else if (c == 'h' || c == 'w') {
      std::size_t j = i + 1;
      int v = 0;
      while (j < options.size() && std::isdigit(static_cast<unsigned char>(options[j])))
        v = v * 10 + (options[j++] - '0');
      if (j == i + 1) return -1;
      (c == 'h' ? h : w) = v;
      i = j;
    } else if (c == 'e') {
      bold = true, ++i;
    } else if (c == 'i') {
      italic = true, ++i;
    } else if (c == 'u') {
      underline = true, ++i;
    } else if (c == 'f' || c == 'p' || c == 'v' || c == 'r' || c == 'b' || c == ' ') {
      ++i;  // pitch and type preferences: the mapped family decides
    } else {
      return -1;
    }
  }
  QFont f = fittedFont(installedFamily(family), h, w);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  std::lock_guard lock(m_);
  gfont_ = f;
  return 0;
}

FontInfo Surface::fontInfo() const {
  std::lock_guard lock(m_);
  QFontMetrics fm(gfont_);
  return FontInfo{fm.height(), fm.ascent(), fm.averageCharWidth(), fm.maxWidth(),
                  QFontInfo(gfont_).family().toStdString()};
}

int Surface::textExtent(std::string_view text) const {
  std::lock_guard lock(m_);
  return QFontMetrics(gfont_).horizontalAdvance(toQt(text));
}

int Surface::setTextRotation(int tenthsOfDegree) {
  std::lock_guard lock(m_);
  int old = rotation_;
  rotation_ = tenthsOfDegree;
  return old;
}

void Surface::outGText(std::string_view text) {
  {
    std::lock_guard lock(m_);
    const QString s = toQt(text);
    QFontMetrics fm(gfont_);
    QPainter p(&image_);
    p.setFont(gfont_);
    p.setPen(toQColor(color_));
    p.translate(pos_);
    p.rotate(-rotation_ / 10.0);
    p.drawText(QPoint(0, fm.ascent()), s);
    p.end();
    const int adv = fm.horizontalAdvance(s);
    const double a = rotation_ / 10.0 * M_PI / 180.0;
    pos_ += QPoint(static_cast<int>(std::lround(adv * std::cos(a))),
                   -static_cast<int>(std::lround(adv * std::sin(a))));
  }
  changed();
}

void Surface::makeTextFontLocked() { tfont_ = fittedFont("Liberation Mono", cellH_, cellW_); }

void Surface::setCellSize(int charWidth, int rowHeight) {
  std::lock_guard lock(m_);
  cellW_ = std::max(1, charWidth);
  cellH_ = std::max(1, rowHeight);
  makeTextFontLocked();
}

int Surface::cellWidth() const {
  std::lock_guard lock(m_);
  return cellW_;
}

int Surface::cellHeight() const {
  std::lock_guard lock(m_);
  return cellH_;
}

void Surface::setTextGrid(int cols, int rows) {
  std::lock_guard lock(m_);
  cols_ = std::max(0, cols);
  rows_ = std::max(0, rows);
  cells_.resize(static_cast<std::size_t>(rows_));
  for (auto& r : cells_) {
    r.resize(static_cast<std::size_t>(cols_), U' ');
    if (!r.empty() && r.back() != kWideRest && characterCells(r.back()) == 2) r.back() = U' ';  // lost its half
  }
}

int Surface::textCols() const {
  std::lock_guard lock(m_);
  return cols_;
}

int Surface::textRows() const {
  std::lock_guard lock(m_);
  return rows_;
}

TextPos Surface::setTextPosition(int row, int col) {
  TextPos old;
  bool moveCaret;
  {
    std::lock_guard lock(m_);
    old = textPos_;
    textPos_ = TextPos{row, col};
    moveCaret = caretOn_ && caretFollows_;
  }
  if (moveCaret) changed();
  return old;
}

TextPos Surface::textPosition() const {
  std::lock_guard lock(m_);
  return textPos_;
}

void Surface::outText(std::string_view text) {
  {
    std::lock_guard lock(m_);
    QPainter p(&image_);
    p.setFont(tfont_);
    const int ascent = QFontMetrics(tfont_).ascent();
    const QColor fg = toQColor(textColor_), bg = toQColor(bk_);
    const int row = textPos_.row, y = (row - 1) * cellH_;
    const bool gridRow = row >= 1 && row <= rows_;
    auto inGrid = [&](int c) { return gridRow && c >= 1 && c <= cols_; };
    auto cell = [&](int c) -> char32_t& {
      return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)];
    };
    auto blank = [&](int c) {
      p.fillRect(QRect((c - 1) * cellW_, y, cellW_, cellH_), bg);
      cell(c) = U' ';
    };
    int col = textPos_.col;
    for (char32_t ch : decodeText(text)) {
      const int advance = characterCells(ch);
      int w = advance;
      // The row does not wrap: a wide letter with no room for its second cell shows as a blank.
      if (w == 2 && inGrid(col) && !inGrid(col + 1)) ch = U' ', w = 1;
      // A wide letter of which one half is overwritten goes whole.
      if (inGrid(col) && cell(col) == kWideRest && inGrid(col - 1)) blank(col - 1);
      if (inGrid(col + w) && cell(col + w) == kWideRest) blank(col + w);
      const int x = (col - 1) * cellW_;
      p.fillRect(QRect(x, y, w * cellW_, cellH_), bg);
      if (ch < 32 || (ch >= 127 && ch < 160)) {
        // Control bytes have no glyph of their own: a small box shows that one is there.
        p.setPen(fg);
        p.drawRect(QRect(x + 1, y + cellH_ / 4, std::max(1, cellW_ - 3), std::max(1, cellH_ / 2)));
      } else if (ch != U' ') {
        p.setPen(fg);
        p.drawText(QPoint(x, y + ascent), QString::fromUcs4(&ch, 1));
      }
      if (inGrid(col)) cell(col) = ch;
      if (w == 2 && inGrid(col + 1)) cell(col + 1) = inGrid(col) ? kWideRest : U' ';
      col += advance;
    }
    textPos_.col = col;
  }
  changed();
}

std::string Surface::textRow(int row) const {
  std::lock_guard lock(m_);
  if (row < 1 || row > rows_) return {};
  return cellsToText(cells_[static_cast<std::size_t>(row - 1)]);
}

void Surface::clearRow(int row) {
  {
    std::lock_guard lock(m_);
    if (row >= 1 && row <= rows_)
      cells_[static_cast<std::size_t>(row - 1)].assign(static_cast<std::size_t>(cols_), U' ');
    QPainter p(&image_);
    p.fillRect(QRect(0, (row - 1) * cellH_, image_.width(), cellH_), toQColor(bk_));
  }
  changed();
}

void Surface::setCaret(bool visible, int x, int y, int w, int h) {
  {
    std::lock_guard lock(m_);
    caretOn_ = visible;
    caret_ = QRect(x, y, w, h);
  }
  changed();
}

void Surface::setCaretFollowsText(bool on) {
  {
    std::lock_guard lock(m_);
    caretFollows_ = on;
  }
  changed();
}

QRect Surface::caret() const {
  std::lock_guard lock(m_);
  if (!caretOn_) return QRect();
  if (!caretFollows_) return caret_;
  return QRect((textPos_.col - 1) * cellW_, (textPos_.row - 1) * cellH_, caret_.width(),
               caret_.height());
}

}  // namespace vexa
